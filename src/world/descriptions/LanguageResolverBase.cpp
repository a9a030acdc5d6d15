/*
 * Writes the texts of the loaded language into description records. Each of the two localising
 * methods pairs five text categories with record setters, builds a key per category and calls the
 * setter only if the key exists, so a missing translation leaves the earlier text in place. The
 * overloads for shared pointers choose between changing the record and changing a copy. As a
 * component, the resolver catches up with the loaded language on creation and follows changes
 * while enabled.
 */
#include "world/descriptions/LanguageResolverBase.h"

#include "core/StringExtensions.h"
#include "localization/LanguageManager.h"

#include <array>
#include <functional>
#include <utility>

namespace Brakk::Game {

using Localization::GenericNames;
using Localization::LanguageManager;
using Localization::LocalizedKeyProvider;

namespace {

using Setter = void (DescriptionRecord::*)(std::string);

// The text of `key` in the current language, when the loaded table has it.
bool TryText(const LanguageManager& manager, const std::string& key, std::string& text) {
    // Tells a missing key from an empty text: a key without a value still succeeds and blanks the
    // field.
    if (!manager.HasKey(key)) return false;
    text = manager.GetTextValue(key).value_or(std::string());
    return true;
}

}  // namespace

void LanguageResolverBase::LocalizeLevelDescription(DescriptionRecord& record, std::string_view levelName) {
    if (!LanguageManager::HasInstance()) return;
    const LanguageManager& manager = *LanguageManager::Instance();
    const std::string level = Core::StringExtensions::ToUpperInvariant(levelName);
    // These setters write the same five fields as the ones in LocalizeDescription, so if both
    // methods run on one record, the later one overwrites what the earlier one found.
    static constexpr std::array<std::pair<GenericNames::TextCategory, Setter>, 5> fields{{
        {GenericNames::TextCategory::Title, &DescriptionRecord::SetLevelTitle},
        {GenericNames::TextCategory::Briefing, &DescriptionRecord::SetBriefingText},
        {GenericNames::TextCategory::PicText, &DescriptionRecord::SetSubTitleText},
        {GenericNames::TextCategory::HintText, &DescriptionRecord::SetHintText},
        {GenericNames::TextCategory::LockedText, &DescriptionRecord::SetLevelLockedText},
    }};
    for (const auto& [category, set] : fields) {
        std::string text;
        // For level "cellar" the first key is made of "CELLAR" and the word for Title, and its
        // text ends up as the pretty name. The record's logic name plays no part.
        std::string key = LocalizedKeyProvider::BuildKey({level, LocalizedKeyProvider::ToKey(category)});
        if (TryText(manager, key, text)) (record.*set)(std::move(text));
    }
}

void LanguageResolverBase::LocalizeDescription(DescriptionRecord& record, std::string_view baseKey) {
    if (!LanguageManager::HasInstance()) return;
    const LanguageManager& manager = *LanguageManager::Instance();
    static constexpr std::array<std::pair<GenericNames::TextCategory, Setter>, 5> fields{{
        {GenericNames::TextCategory::Name, &DescriptionRecord::SetPrettyName},
        {GenericNames::TextCategory::Description, &DescriptionRecord::SetDescriptionText},
        {GenericNames::TextCategory::With, &DescriptionRecord::SetWithText},
        {GenericNames::TextCategory::Wrong, &DescriptionRecord::SetWrongText},
        {GenericNames::TextCategory::Hide, &DescriptionRecord::SetHideText},
    }};
    // The logic name must be set on the record beforehand, as it is the last part of every key
    // below.
    const std::string logicName = record.LogicName();
    for (const auto& [category, set] : fields) {
        const std::string word = LocalizedKeyProvider::ToKey(category);
        std::string key = LocalizedKeyProvider::BuildKey({baseKey, word, logicName});
        // The fallback is decided per category. With base key "CELLAR" and logic name "fridge",
        // the name can come from the cellar's own texts while the description comes from the
        // generic ones. If neither key exists, the field keeps its text.
        if (!manager.HasKey(key))
            key = LocalizedKeyProvider::BuildKey({LocalizedKeyProvider::CategoryGeneric, word, logicName});
        std::string text;
        if (TryText(manager, key, text)) (record.*set)(std::move(text));
    }
}

std::shared_ptr<DescriptionRecord> LanguageResolverBase::LocalizeLevelDescription(
    const std::shared_ptr<DescriptionRecord>& record, std::string_view levelName, bool clone) {
    if (!record) return nullptr;
    // Without `clone` the caller gets the same object back, and everyone who holds it sees the new
    // texts; with it the source stays as it was. Without a language manager the result is returned
    // with its texts unchanged.
    auto target = clone ? std::make_shared<DescriptionRecord>(*record) : record;
    LocalizeLevelDescription(*target, levelName);
    return target;
}

std::shared_ptr<DescriptionRecord> LanguageResolverBase::LocalizeDescription(
    const std::shared_ptr<DescriptionRecord>& record, std::string_view baseKey, bool clone) {
    if (!record) return nullptr;
    // A clone carries the logic name over, which the keys depend on.
    auto target = clone ? std::make_shared<DescriptionRecord>(*record) : record;
    LocalizeDescription(*target, baseKey);
    return target;
}

void LanguageResolverBase::OnCreated() {
    // A language loaded before this component existed raises no event for it, so it is handled
    // here once.
    if (LanguageManager::HasInstance()) HandleLanguageChanged(*LanguageManager::Instance());
}

void LanguageResolverBase::OnEnabled() {
    if (!LanguageManager::HasInstance()) return;
    auto& event = LanguageManager::Instance()->OnChangeLanguage;
    // Removing first leaves a single subscription however often the component is enabled.
    event.Remove(this, &LanguageResolverBase::OnLanguageChanged);
    event.Add(this, &LanguageResolverBase::OnLanguageChanged);
}

void LanguageResolverBase::OnDisabled() {
    // The manager may already be gone when the component is disabled, and then there is nothing to
    // unsubscribe from.
    if (LanguageManager::HasInstance())
        LanguageManager::Instance()->OnChangeLanguage.Remove(this, &LanguageResolverBase::OnLanguageChanged);
}

}  // namespace Brakk::Game
