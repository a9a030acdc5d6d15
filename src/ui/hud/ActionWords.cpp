/*
 * Keeps one table of translated verbs for the whole process and answers lookups from it by enum
 * value or by name. Rebuild asks the language manager for each verb's text under a shared key base
 * plus the verb's suffix, and then replaces the table. Lookups return copies, so a text obtained
 * earlier does not change with the language.
 */
#include "ui/hud/ActionWords.h"

#include "core/StringExtensions.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedKeys.h"

#include <map>

namespace Brakk::Game::UI {

namespace {

// Built on first use, so the table exists whenever another static asks for it.
std::map<ActionString, std::string>& Table() {
    static std::map<ActionString, std::string> table;
    return table;
}

constexpr std::array<std::pair<std::string_view, ActionString>, 9> kNames{{{"Examine", ActionString::Examine},
                                                                           {"Goto", ActionString::Goto},
                                                                           {"Hide", ActionString::Hide},
                                                                           {"Look", ActionString::Look},
                                                                           {"Open", ActionString::Open},
                                                                           {"Take", ActionString::Take},
                                                                           {"UnHide", ActionString::UnHide},
                                                                           {"Use", ActionString::Use},
                                                                           {"With", ActionString::With}}};

}  // namespace

const std::array<std::pair<ActionString, std::string_view>, 9>& ActionWords::KeySuffixes() {
    static const std::array<std::pair<ActionString, std::string_view>, 9> suffixes{
        {{ActionString::Examine, "|examine"},
         {ActionString::Goto, "|goto"},
         {ActionString::Hide, "|hide"},
         {ActionString::Look, "|look"},
         {ActionString::Open, "|open"},
         {ActionString::Take, "|take"},
         {ActionString::Use, "|use"},
         {ActionString::With, "|with"},
         {ActionString::UnHide, "|unhide"}}};
    return suffixes;
}

// A verb that is not in the table reads as empty text; the lookup adds no entry.
std::string ActionWords::GetText(ActionString word) {
    auto it = Table().find(word);
    return it == Table().end() ? std::string() : it->second;
}

// An unknown name gives no value, while a known verb without a translation gives an empty text, so
// callers can tell the two apart.
std::optional<std::string> ActionWords::TryGetText(std::string_view baseName) {
    for (const auto& [name, word] : kNames) {
        if (Core::StringExtensions::EqualsIgnoreCase(name, baseName)) return GetText(word);
    }
    return std::nullopt;
}

void ActionWords::Clear() {
    Table().clear();
}

void ActionWords::Rebuild(const Localization::LanguageManager& manager) {
    // Filled aside, so the old words stay readable until the new set is complete.
    std::map<ActionString, std::string> table;
    using Localization::GenericNames;
    using Localization::LocalizedKeyProvider;
    // "GENERIC|STRING", then the verb's suffix.
    std::string category = LocalizedKeyProvider::ToKey(GenericNames::TextCategory::String);
    std::string base = LocalizedKeyProvider::ToGenericKey({category});
    // For Use the key is the base followed by "|use". A missing translation is stored as empty
    // text, so every listed verb has an entry.
    for (const auto& [word, suffix] : KeySuffixes())
        table[word] = manager.GetTextValue(base + std::string(suffix), true).value_or(std::string());
    Table() = std::move(table);
}

}  // namespace Brakk::Game::UI
