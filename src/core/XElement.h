#pragma once
// A small XML element tree: names with their namespace, attributes, text and child elements. Parsing and
// printing happen in the .cpp, so no XML library shows in headers.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Brakk::Core {

// An element or attribute name: the namespace URI (empty for none) and the local name.
struct XName {
    std::string Namespace;
    std::string LocalName;
    XName() = default;
    XName(std::string localName) : LocalName(std::move(localName)) {}  // NOLINT: names convert from texts
    XName(const char* localName) : LocalName(localName) {}             // NOLINT
    XName(std::string ns, std::string localName)
        : Namespace(std::move(ns)), LocalName(std::move(localName)) {}
    friend bool operator==(const XName&, const XName&) = default;
};

class XElement {
  public:
    explicit XElement(XName name) : mName(std::move(name)) {}

    // Raises FormatException for text that is not well-formed XML.
    static std::shared_ptr<XElement> Parse(std::string_view xml);

    const XName& Name() const { return mName; }
    // The text of this element and all its descendants, in document order.
    std::string Value() const;
    // Replaces the content by a text.
    void SetValue(std::string text);

    std::optional<std::string> Attribute(const XName& name) const;
    void SetAttribute(const XName& name, std::string value);
    const std::vector<std::pair<XName, std::string>>& Attributes() const { return mAttributes; }

    // The child elements in document order.
    std::vector<std::shared_ptr<XElement>> Elements() const;
    void Add(std::shared_ptr<XElement> child);
    void AddText(std::string text);
    // Removes that child element; false when it is not a child.
    bool Remove(const XElement* child);

    // The element as XML text (its outer XML).
    std::string ToString() const;

  private:
    using Content = std::variant<std::string, std::shared_ptr<XElement>>;
    XName mName;
    std::string mPrefix;  // as written, to print the name back
    std::vector<std::pair<XName, std::string>> mAttributes;
    std::vector<Content> mContent;

    friend struct XElementBuilder;
};

// Lookups of child elements by name, ignoring case.
class XElementExtensions {
  public:
    // Equal namespaces and local names equal by EqualsIgnoreCase.
    static bool EqualsIgnoreCase(const XName& name1, const XName& name2);
    static std::vector<std::shared_ptr<XElement>> EnumerateChildren(const XElement& e, const XName& name);
    static std::shared_ptr<XElement> GetChild(const XElement& e, const XName& name);
    // Removes every child element whose name equals `name` exactly (case-sensitive).
    static void DeleteChildren(XElement& e, const XName& name);
};

}  // namespace Brakk::Core
