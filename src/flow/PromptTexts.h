#pragma once
// The words of the flow's own message boxes (leaving the game, a damaged save) in the player's language.

#include <string>
#include <string_view>

namespace Brakk::Game::Prompts {

// A title or body; the marked key when the language has no such key.
std::string PromptText(std::string_view key);
// A button's label; the key itself when the language has none.
std::string ButtonText(std::string_view key);

}  // namespace Brakk::Game::Prompts
