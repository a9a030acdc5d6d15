/*
 * Reads the list of offered cultures from XML and keeps it as a plain vector that can be searched,
 * extended and shortened. Parse turns each culture element into one entry, using the small tree
 * walkers at the top, and returns a new collection. Both searches go through the vector from the
 * front, so the order of the XML decides between entries that match alike. The pointers they
 * return lead into that vector and hold only until it is changed.
 */
#include "localization/Cultures.h"

#include "core/StringExtensions.h"
#include "core/XElement.h"
#include "engine/base/Log.h"

#include <functional>

namespace Brakk::Game::Localization {

using Core::StringExtensions;
using Core::XElement;

namespace {
std::string Lower(std::string_view text) {
    return StringExtensions::ToLowerInvariant(text);
}

// Appends matches in document order, an element before the matches inside it. A match is searched
// as well, so nested elements of the same name are found too. The starting element itself is not
// tested.
void Descendants(const XElement& element, std::string_view name,
                 std::vector<std::shared_ptr<XElement>>& out) {
    for (auto& child : element.Elements()) {
        if (child->Name().LocalName == name) out.push_back(child);
        Descendants(*child, name, out);
    }
}

// The first descendant named `name` (depth first), or none.
std::shared_ptr<XElement> FirstDescendant(const XElement& element, std::string_view name) {
    std::vector<std::shared_ptr<XElement>> found;
    Descendants(element, name, found);
    return found.empty() ? nullptr : found.front();
}
}  // namespace

void LexivoCultureInfoCollection::AddCultureInfo(const LexivoCultureInfo* cultureInfo) {
    if (!cultureInfo) {
        Engine::Log::Warning("LexivoCultureInfoCollection: cannot add a culture that is none");
        return;
    }
    // The entry is copied, so the caller keeps its own object. Duplicates are not looked for: a
    // second equal entry is stored behind the first.
    cultureInfos.push_back(*cultureInfo);
}

void LexivoCultureInfoCollection::RemoveCultureInfo(const LexivoCultureInfo* cultureInfo) {
    if (!cultureInfo) {
        Engine::Log::Error("LexivoCultureInfoCollection: cannot remove a culture that is none");
        return;
    }
    // Code and English name must match exactly here, case included. Only the first match goes, and
    // the loop is left at once because erase invalidates the iterator.
    for (auto it = cultureInfos.begin(); it != cultureInfos.end(); ++it) {
        if (it->languageCode == cultureInfo->languageCode && it->englishName == cultureInfo->englishName) {
            cultureInfos.erase(it);
            return;
        }
    }
    Engine::Log::Error("LexivoCultureInfoCollection: failed to remove the culture '{0}'",
                       cultureInfo->languageCode);
}

const LexivoCultureInfo* LexivoCultureInfoCollection::FindCulture(
    const LexivoCultureInfo& cultureInfo) const {
    for (auto& culture : cultureInfos) {
        if (Lower(culture.englishName) == Lower(cultureInfo.englishName) &&
            Lower(culture.languageCode) == Lower(cultureInfo.languageCode)) {
            return &culture;
        }
    }
    return nullptr;
}

const LexivoCultureInfo* LexivoCultureInfoCollection::FindCulture(std::string_view languageCode) const {
    if (languageCode.empty()) return nullptr;
    std::string code = Lower(languageCode);
    for (auto& culture : cultureInfos) {
        if (culture.languageCode == code) return &culture;
    }
    return nullptr;
}

std::optional<LexivoCultureInfoCollection> LexivoCultureInfoCollection::Parse(std::string_view xml) {
    std::shared_ptr<XElement> root;
    try {
        root = XElement::Parse(xml);
    } catch (const std::exception& error) {
        Engine::Log::Error("LexivoCultureInfoCollection: {0}", error.what());
        return std::nullopt;
    }
    LexivoCultureInfoCollection collection;
    std::vector<std::shared_ptr<XElement>> cultures;
    // Descendants does not test its starting element, so a text whose root is itself a culture
    // needs this line.
    if (root->Name().LocalName == "CultureInfo") cultures.push_back(root);
    Descendants(*root, "CultureInfo", cultures);
    for (auto& element : cultures) {
        LexivoCultureInfo culture;
        // The code, then the following siblings in order.
        auto code = FirstDescendant(*element, "languageCode");
        if (code) {
            culture.languageCode = code->Value();
            std::vector<std::shared_ptr<XElement>> siblings;
            // The parent of the code element holds the siblings; find it.
            std::function<const XElement*(const XElement&)> parentOf =
                [&](const XElement& e) -> const XElement* {
                for (auto& child : e.Elements()) {
                    if (child == code) return &e;
                    if (auto* found = parentOf(*child)) return found;
                }
                return nullptr;
            };
            // Not null here, since the code element was found below this same element.
            const XElement* parent = parentOf(*element);
            auto children = parent->Elements();
            auto at = std::find(children.begin(), children.end(), code);
            // Searches only after the last hit and moves the position only on a hit. If nativeName
            // is missing, its search runs to the end, the position stays on englishName, and
            // isRightToLeft is still found after it. Fields out of this order are passed over.
            auto nextNamed = [&](std::string_view name) -> std::shared_ptr<XElement> {
                for (auto it = at + 1; it != children.end(); ++it) {
                    if ((*it)->Name().LocalName == name) {
                        at = it;
                        return *it;
                    }
                }
                return nullptr;
            };
            if (auto english = nextNamed("englishName")) culture.englishName = english->Value();
            if (auto native = nextNamed("nativeName")) culture.nativeName = native->Value();
            if (auto rtl = nextNamed("isRightToLeft")) {
                // An XML boolean: white space around the word does not count.
                std::string value = Lower(rtl->Value());
                // For " true\n" the first kept character is at 1 and the last at 4, so 4 - 1 + 1 =
                // 4 characters remain. A text of nothing but white space becomes empty and so
                // counts as false.
                const auto first = value.find_first_not_of(" \t\r\n");
                value = first == std::string::npos
                            ? std::string()
                            : value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
                culture.isRightToLeft = value == "true" || value == "1";
            }
        }
        // An element without a code is still added, with empty strings and isRightToLeft false.
        collection.cultureInfos.push_back(std::move(culture));
    }
    return collection;
}

}  // namespace Brakk::Game::Localization
