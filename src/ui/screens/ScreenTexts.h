#pragma once
// The texts of the flow screens: looked up by key in the current language whenever they are shown, with
// the built-in text when there is no language manager or no such key. And the screens' progress bars.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Brakk::Engine::UI {
class Image;
class Text;
}  // namespace Brakk::Engine::UI

namespace Brakk::Game::UI {

std::string ScreenText(std::string_view key, std::string_view fallback);
// The same with "{0}", "{1}" ... filled from the arguments (in the fallback too).
std::string ScreenTextWith(std::string_view key, std::string_view fallback,
                           std::initializer_list<std::string_view> args);
// Sets the element's text from the key; nothing without an element.
void SetScreenText(Engine::UI::Text* element, std::string_view key, std::string_view fallback);
// Sets a text that is already in the current language (a level title, a number).
void SetShownText(Engine::UI::Text* element, std::string text);
// A progress bar's fill: the fill image spans that share of its track (0..1) from the left, so that a
// sliced bar keeps its rounded ends.
void SetBarFill(Engine::UI::Image* fill, float amount);
float BarFill(const Engine::UI::Image* fill);

}  // namespace Brakk::Game::UI
