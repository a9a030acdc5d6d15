#pragma once
// The localised action verbs from which the level logic builds its hover and status texts ("Use saw
// with ..."). The table is shared by every HUD and rebuilt on each language change; before the first
// build every verb is the empty text.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Brakk::Game::Localization {
class LanguageManager;
}

namespace Brakk::Game::UI {

enum class ActionString : int { Examine = 0, Goto, Hide, Look, Open, Take, UnHide, Use, With };

class ActionWords {
  public:
    // The verbs in the order the table is filled, with the suffix of each one's key.
    static const std::array<std::pair<ActionString, std::string_view>, 9>& KeySuffixes();

    static std::string GetText(ActionString word);
    // The verb named by `baseName` (an ActionString name, ignoring case), or none.
    static std::optional<std::string> TryGetText(std::string_view baseName);
    static std::string GenericExamine() { return GetText(ActionString::Examine); }
    static std::string GenericGoto() { return GetText(ActionString::Goto); }
    static std::string GenericHide() { return GetText(ActionString::Hide); }
    static std::string GenericLook() { return GetText(ActionString::Look); }
    static std::string GenericOpen() { return GetText(ActionString::Open); }
    static std::string GenericTake() { return GetText(ActionString::Take); }
    static std::string GenericUnHide() { return GetText(ActionString::UnHide); }
    static std::string GenericUse() { return GetText(ActionString::Use); }
    static std::string GenericWith() { return GetText(ActionString::With); }
    static std::string GenericEllipsis() { return "..."; }

    // Clears the table and fills it from the manager's texts (with the fallback language allowed).
    static void Rebuild(const Localization::LanguageManager& manager);
    static void Clear();
};

}  // namespace Brakk::Game::UI
