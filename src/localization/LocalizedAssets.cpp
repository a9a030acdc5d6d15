/*
 * Connects the localisation layer to the engine. One call enters the font asset and the localised
 * components in the class registry under full string names, then adds a loader that turns a
 * content file into a TextAsset. A font asset changes only those properties of a text element for
 * which it holds a value.
 */
#include "localization/LocalizedAssets.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"
#include "localization/UIPanelResolver.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace Brakk::Game::Localization {

void FontAsset::ApplyTo(Engine::UI::Text& text) const {
    // Family and size are tested separately, so an empty family with size 24 changes the size and
    // keeps the element's own font.
    if (!family.empty()) text.SetFont(family);
    if (size > 0) text.SetFontSize(size);
}

void RegisterLocalizationTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    registry.RegisterAsset<FontAsset>("Brakk.Game.Localization.FontAsset");
    registry.RegisterComponent<LocalizedKeyProvider>("Brakk.Game.Localization.LocalizedKeyProvider");
    registry.RegisterComponent<LocalizedGlyphset>("Brakk.Game.Localization.LocalizedGlyphset");
    registry.RegisterComponent<GlyfFontKeyProvider>("Brakk.Game.Localization.GlyfFontKeyProvider");
    registry.RegisterComponent<LocalizedText>("Brakk.Game.Localization.LocalizedText");
    registry.RegisterComponent<LocalizedImage>("Brakk.Game.Localization.LocalizedImage");
    registry.RegisterComponent<LocalizedSprite>("Brakk.Game.Localization.LocalizedSprite");
    registry.RegisterComponent<LocalizedAudioSource>("Brakk.Game.Localization.LocalizedAudioSource");
    registry.RegisterComponent<UIPanelResolver>("Brakk.Game.Localization.UIPanelResolver");
    // The engine owns the registry, so its folders outlive the loader.
    registry.AddLoader(
        typeid(TextAsset),
        [&engine](std::string_view path, std::string& error) -> std::shared_ptr<Engine::Asset> {
            auto file = engine.GetPaths().Content(path);
            std::ifstream in;
            // Binary mode keeps the bytes as stored, with no line-ending translation on Windows.
            if (file) in.open(*file, std::ios::binary);
            if (!in) {
                error = fmt::format("{0}:0: cannot read the text", path);
                return nullptr;
            }
            std::ostringstream text;
            // Copies everything in one go, line breaks included; an empty file yields a TextAsset
            // with empty text, not an error.
            text << in.rdbuf();
            return std::make_shared<TextAsset>(text.str());
        });
}

}  // namespace Brakk::Game::Localization
