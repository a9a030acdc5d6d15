/*
 * Converts between XML text and a tree of elements, with pugixml doing the reading and printing.
 * Parsing loads a temporary pugixml document and copies it recursively into XElement nodes,
 * resolving prefixes to namespace URIs on the way down; printing copies the tree back into such a
 * document and saves it. Text and child elements share one content list, which is what preserves
 * their relative order. The name lookups at the end work on top of the public element methods.
 */
#include "core/XElement.h"

#include "core/Exception.h"
#include "core/StringExtensions.h"

#include <pugixml.hpp>

#include <map>
#include <sstream>

namespace Brakk::Core {

struct XElementBuilder {
    using Scope = std::map<std::string, std::string>;  // prefix -> namespace URI

    // Splits at the first colon and looks the prefix up in scope. With "a" bound to "urn:x", "a:b"
    // becomes namespace "urn:x" and local name "b"; an unknown prefix gives an empty namespace.
    static XName Resolve(std::string_view qualified, const Scope& scope, bool isAttribute,
                         std::string* prefix) {
        auto colon = qualified.find(':');
        std::string pre = colon == std::string_view::npos ? "" : std::string(qualified.substr(0, colon));
        std::string local(colon == std::string_view::npos ? qualified : qualified.substr(colon + 1));
        if (prefix) *prefix = pre;
        // A default namespace applies to elements only, so an attribute without a prefix has none.
        if (pre.empty() && isAttribute) return XName(local);
        auto it = scope.find(pre);
        return XName(it == scope.end() ? "" : it->second, local);
    }

    // The scope is taken by value: declarations made here reach the descendants but not the
    // siblings of this node.
    static std::shared_ptr<XElement> Build(const pugi::xml_node& node, Scope scope) {
        // Declarations are gathered in a pass of their own because the element's name and its
        // earlier attributes may use a prefix declared further along in the same tag.
        for (auto attribute : node.attributes()) {
            std::string_view name = attribute.name();
            if (name == "xmlns") scope[""] = attribute.value();
            if (name.starts_with("xmlns:")) scope[std::string(name.substr(6))] = attribute.value();
        }
        std::string prefix;
        auto element = std::make_shared<XElement>(Resolve(node.name(), scope, false, &prefix));
        element->mPrefix = prefix;
        for (auto attribute : node.attributes()) {
            element->mAttributes.emplace_back(Resolve(attribute.name(), scope, true, nullptr),
                                              attribute.value());
        }
        // Comments and processing instructions are skipped. CDATA is kept as ordinary text, so it
        // is printed back escaped rather than as a CDATA section.
        for (auto child : node.children()) {
            if (child.type() == pugi::node_element) {
                element->mContent.emplace_back(Build(child, scope));
            } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                element->mContent.emplace_back(std::string(child.value()));
            }
        }
        return element;
    }

    static void Write(const XElement& element, pugi::xml_node parent) {
        std::string name = element.mPrefix.empty() ? element.mName.LocalName
                                                   : element.mPrefix + ":" + element.mName.LocalName;
        pugi::xml_node node = parent.append_child(name.c_str());
        for (auto& [key, value] : element.mAttributes) {
            node.append_attribute(key.LocalName.c_str()).set_value(value.c_str());
        }
        for (auto& content : element.mContent) {
            if (auto* text = std::get_if<std::string>(&content)) {
                node.append_child(pugi::node_pcdata).set_value(text->c_str());
            } else {
                Write(*std::get<std::shared_ptr<XElement>>(content), node);
            }
        }
    }
};

std::shared_ptr<XElement> XElement::Parse(std::string_view xml) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!result) throw FormatException(std::string("XML: ") + result.description());
    // The pugixml document ends with this function, which is fine because Build copies every
    // string it keeps.
    pugi::xml_node root = document.document_element();
    if (!root) throw FormatException("XML: the document has no root element.");
    return XElementBuilder::Build(root, {});
}

std::string XElement::Value() const {
    std::string text;
    for (auto& content : mContent) {
        if (auto* part = std::get_if<std::string>(&content)) {
            text += *part;
        } else {
            text += std::get<std::shared_ptr<XElement>>(content)->Value();
        }
    }
    return text;
}

// Child elements are dropped along with the old text; they live on only where someone else holds a
// pointer to them.
void XElement::SetValue(std::string text) {
    mContent.clear();
    mContent.emplace_back(std::move(text));
}

std::optional<std::string> XElement::Attribute(const XName& name) const {
    for (auto& [key, value] : mAttributes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// An existing attribute keeps its position; a new one goes to the end.
void XElement::SetAttribute(const XName& name, std::string value) {
    for (auto& [key, existing] : mAttributes) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    mAttributes.emplace_back(name, std::move(value));
}

std::vector<std::shared_ptr<XElement>> XElement::Elements() const {
    std::vector<std::shared_ptr<XElement>> children;
    for (auto& content : mContent) {
        if (auto* child = std::get_if<std::shared_ptr<XElement>>(&content)) children.push_back(*child);
    }
    return children;
}

// The child is shared, not copied. It must not be null or contain this element, since Value and
// Write follow the pointers recursively.
void XElement::Add(std::shared_ptr<XElement> child) {
    mContent.emplace_back(std::move(child));
}

void XElement::AddText(std::string text) {
    mContent.emplace_back(std::move(text));
}

bool XElement::Remove(const XElement* child) {
    for (auto it = mContent.begin(); it != mContent.end(); ++it) {
        // Matched by identity, not by name or content. Returning right after the erase matters, as
        // the erase invalidates the iterator.
        auto* element = std::get_if<std::shared_ptr<XElement>>(&*it);
        if (element && element->get() == child) {
            mContent.erase(it);
            return true;
        }
    }
    return false;
}

std::string XElement::ToString() const {
    pugi::xml_document document;
    XElementBuilder::Write(*this, document);
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, which would otherwise become part of the
    // text.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

bool XElementExtensions::EqualsIgnoreCase(const XName& name1, const XName& name2) {
    return name1.Namespace == name2.Namespace &&
           StringExtensions::EqualsIgnoreCase(name1.LocalName, name2.LocalName);
}

std::vector<std::shared_ptr<XElement>> XElementExtensions::EnumerateChildren(const XElement& e,
                                                                             const XName& name) {
    std::vector<std::shared_ptr<XElement>> found;
    for (auto& child : e.Elements()) {
        if (EqualsIgnoreCase(child->Name(), name)) found.push_back(child);
    }
    return found;
}

// The first match in document order wins; null means there is none.
std::shared_ptr<XElement> XElementExtensions::GetChild(const XElement& e, const XName& name) {
    for (auto& child : e.Elements()) {
        if (EqualsIgnoreCase(child->Name(), name)) return child;
    }
    return nullptr;
}

void XElementExtensions::DeleteChildren(XElement& e, const XName& name) {
    // Elements() returns a separate list of shared pointers, so Remove can change the content
    // during the loop and each child stays alive until the loop ends.
    for (auto& child : e.Elements()) {
        if (child->Name() == name) e.Remove(child.get());
    }
}

}  // namespace Brakk::Core
