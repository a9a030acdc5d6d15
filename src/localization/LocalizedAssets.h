#pragma once
// The per-language assets that the language tables name and that the engine has no class of its own
// for: a font (the engine's text takes font family names) and a plain text file. Each language keeps its
// assets in the content folder under text/<code>/<folder>/<key> (LanguageRuntimeData names the folders).

#include "engine/scene/Asset.h"

#include <string>

namespace Brakk::Engine {
class Engine;
class Registry;
namespace UI {
class Text;
}
}  // namespace Brakk::Engine

namespace Brakk::Game::Localization {

// A font for text elements: a data asset naming a font family (several may be listed, separated by
// commas) and a size.
class FontAsset : public Engine::Asset {
  public:
    const std::string& Family() const { return family; }
    // In canvas units; 0 leaves each element its own size.
    float Size() const { return size; }

    // Gives the element this font.
    void ApplyTo(Engine::UI::Text& text) const;

    std::string family;
    float size = 0;

    template <class F>
    static void Reflect(F& f) {
        f.Field("family", &FontAsset::family);
        f.Field("size", &FontAsset::size);
    }
};

// The whole text of a file of the content folder.
class TextAsset : public Engine::Asset {
  public:
    explicit TextAsset(std::string text = {}) : mText(std::move(text)) {}
    const std::string& Text() const { return mText; }

  private:
    std::string mText;
};

// Registers the localisation layer's components and data assets with the class registry
// ("Brakk.Game.Localization.LocalizedGlyphset", "Brakk.Game.Localization.FontAsset" ...) and gives it the
// loader of text assets. Call it once the engine's own classes are registered.
void RegisterLocalizationTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::Localization
