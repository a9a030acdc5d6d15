/*
 * Builds the "|"-separated keys under which texts are looked up, and finds the text element that
 * belongs to a key holder. Most builders put a fixed prefix or suffix around what BuildKey makes
 * of the parts. Category words and level names are turned to upper case, while other parts keep
 * the caller's spelling. The builders are static and hold no state; only ObjectToLocalize
 * remembers something, the handle of the element it found.
 */
#include "localization/LocalizedKeys.h"

#include "core/StringExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <array>

namespace Brakk::Game::Localization {

std::string_view GenericNames::ToString(TextCategory category) {
    // The order must follow the enum, because the value is the index: LevelStart is 8 and names[8]
    // is "LevelStart". A new category needs its name at the same place here.
    static constexpr std::array<std::string_view, 17> names = {
        "String", "Name",    "Briefing",   "Description", "With",      "Wrong",
        "Camera", "Loading", "LevelStart", "GameOver",    "Caption",   "Content",
        "Hide",   "Title",   "HintText",   "PicText",     "LockedText"};
    // A negative value becomes a very large index in this cast, so the one upper bound check
    // catches it as well.
    auto index = static_cast<std::size_t>(category);
    return index < names.size() ? names[index] : "String";
}

Engine::UI::Text* LocalizedKeyProvider::ObjectToLocalize() const {
    // The handle is mutable so that a const call can fill it. A failed search is not remembered,
    // so an element added later is found by a later call.
    if (!_objectToLocalize) {
        if (auto* text = GetNode().GetComponent<Engine::UI::Text>())
            _objectToLocalize = text->GetHandle<Engine::UI::Text>();
    }
    return _objectToLocalize.Get();
}

std::string LocalizedKeyProvider::BuildKey(std::initializer_list<std::string_view> parts) {
    std::string key;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        key += part;
        key += Separator;
    }
    // Each kept part was followed by a separator, so the last one is dropped: {"A", "", "B"} gives
    // "A|B|" and then "A|B". Removing one character is right only while Separator is one character
    // long.
    if (!key.empty()) key.pop_back();
    return key;
}

std::string LocalizedKeyProvider::ToKey(GenericNames::TextCategory category) {
    return Core::StringExtensions::ToUpperInvariant(GenericNames::ToString(category));
}

std::string LocalizedKeyProvider::ToGenericKey(std::initializer_list<std::string_view> parts) {
    return std::string(CategoryGeneric) + "|" + BuildKey(parts);
}

std::string LocalizedKeyProvider::ToUIKey(std::initializer_list<std::string_view> parts) {
    return std::string(CategoryUI) + "|" + BuildKey(parts);
}

std::string LocalizedKeyProvider::ToLevelKey(std::string_view levelName,
                                             std::initializer_list<std::string_view> parts) {
    // Only the level name changes case: "Cave" with the part "Name" gives "CAVE|Name".
    return Core::StringExtensions::ToUpperInvariant(levelName) + "|" + BuildKey(parts);
}

std::string LocalizedKeyProvider::ToHintIconKey(std::string_view iconName) {
    return std::string(CategoryHintIcon) + "|" + std::string(iconName);
}

std::string LocalizedKeyProvider::ToAlternativeKey(std::initializer_list<std::string_view> parts) {
    return BuildKey(parts) + "|" + std::string(AltKeyAppendix);
}

std::string LocalizedKeyProvider::ToTutorialTitleKey(std::string_view tutorialName, bool alternative) {
    std::string key = "TUTORIAL|" + std::string(tutorialName) + "|Title";
    return alternative ? key + "|ALT" : key;
}

std::string LocalizedKeyProvider::ToTutorialDescriptionKey(std::string_view tutorialName, bool alternative) {
    std::string key = "TUTORIAL|" + std::string(tutorialName) + "|Descr";
    return alternative ? key + "|ALT" : key;
}

std::string LocalizedKeyProvider::ToTutorialKey(std::string_view tutorialName, bool alternative) {
    // Here ALT replaces Descr instead of following it: "TUTORIAL|Jump|ALT", where
    // ToTutorialDescriptionKey gives "TUTORIAL|Jump|Descr|ALT".
    return "TUTORIAL|" + std::string(tutorialName) + (alternative ? "|ALT" : "|Descr");
}

}  // namespace Brakk::Game::Localization
