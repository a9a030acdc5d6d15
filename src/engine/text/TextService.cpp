#include "engine/text/TextService.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/text/TextRenderer.h"

namespace Brakk::Engine {

TextService::TextService(std::size_t textureBudgetBytes) : mTextures(textureBudgetBytes) {}
TextService::~TextService() = default;

void TextService::OnFrameEnd(Engine&) {
    mDrawnThisFrame.clear();
    // Four times a second, the texts not drawn for ten seconds go.
    constexpr std::uint64_t kUnusedFrames = 600;
    mTextures.Tick();
    if (++mFrame % 15 == 0) mTextures.DropUnused(kUnusedFrames);
}

TextService& TextService::Install(Engine& engine) {
    if (auto* existing = engine.GetService<TextService>()) return *existing;
    engine.GetRegistry().RegisterComponent<TextRenderer>("Brakk.Engine.TextRenderer");
    return *engine.AddService(std::make_unique<TextService>());
}

std::shared_ptr<const TextTexture> TextService::Texture(Renderer& renderer, std::string_view text,
                                                        const TextStyle& style) {
    auto drawn = mTextures.Get(text, style, [&](const std::string& t, const TextStyle& s) {
        TextBitmap bitmap = mLayouter.Render(t, s);
        TextTexture made{nullptr,     bitmap.Width(),  bitmap.Height(), bitmap.boxX,
                         bitmap.boxY, bitmap.boxWidth, bitmap.boxHeight};
        if (!bitmap.Empty()) made.texture = renderer.CreateTexture(bitmap.image);
        return made;
    });
    if (drawn->texture) mDrawnThisFrame.push_back(drawn);
    return drawn;
}

}  // namespace Brakk::Engine
