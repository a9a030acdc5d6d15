/*
 * Turns texts into textures cached by text and style. A draw enters through Texture, which on a
 * cache miss takes a bitmap laid out ahead or renders one at once, then uploads it. Keys asked for
 * ahead go from mQueued to mRendering while a worker has the second layouter, and their bitmaps
 * reach mAhead through CollectBatch. One batch runs at a time, and the worker touches only its own
 * layouter and copies of the keys, so the members need no lock as long as callers stay on one
 * thread.
 */
#include "engine/text/TextService.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <chrono>

namespace Brakk::Engine {

TextService::TextService(std::size_t textureBudgetBytes) : mTextures(textureBudgetBytes) {}
TextService::~TextService() = default;

void TextService::OnFrameEnd(Engine&) {
    mDrawnThisFrame.clear();
    // Four times a second, the texts not drawn for ten seconds go.
    constexpr std::uint64_t kUnusedFrames = 600;
    // Both counts take 60 frames a second: 600 frames are ten seconds, and 15 a quarter of one.
    mTextures.Tick();
    if (++mFrame % 15 == 0) mTextures.DropUnused(kUnusedFrames);
    CollectBatch(false);
    // A text laid out ahead for a draw that did not come (the screen went, or laid it out otherwise).
    constexpr std::uint64_t kAheadFrames = 120;
    // A bitmap collected at frame 1000 goes when mFrame reaches 1121.
    std::erase_if(mAhead, [&](const auto& entry) { return entry.second.frame + kAheadFrames < mFrame; });
}

void TextService::OnShutdown(Engine&) {
    CollectBatch(true);
    mAhead.clear();
    mDrawnThisFrame.clear();
    mTextures.Clear();
}

void TextService::RenderAhead(std::string_view text, const TextStyle& style) {
    // An empty mAheadLayouter may also mean that the worker has it; a valid mBatch tells the two
    // apart, and the text can then queue.
    if (!mAheadLayouter && !mBatch.valid()) return;
    TextKey key{std::string(text), SanitizedStyle(style)};
    if (mTextures.Contains(key) || mAhead.contains(key) ||
        std::find(mQueued.begin(), mQueued.end(), key) != mQueued.end() ||
        std::find(mRendering.begin(), mRendering.end(), key) != mRendering.end())
        return;
    mQueued.push_back(std::move(key));
    StartBatch();
}

// Hands the whole queue to the worker. While the layouter is away this does nothing, so later
// requests gather in mQueued until CollectBatch calls here again.
void TextService::StartBatch() {
    if (!mAheadLayouter || mQueued.empty()) return;
    mRendering = std::move(mQueued);
    mQueued.clear();
    mBatch =
        std::async(std::launch::async, [layouter = std::move(*mAheadLayouter), keys = mRendering]() mutable {
            Batch batch{std::move(layouter), {}};
            for (TextKey& key : keys) {
                TextBitmap bitmap = batch.layouter.Render(key.text, key.style);
                batch.made.emplace_back(std::move(key), std::move(bitmap));
            }
            return batch;
        });
    // Moving out of the optional leaves it holding a moved-from layouter; only the reset marks it
    // as away.
    mAheadLayouter.reset();
}

void TextService::CollectBatch(bool wait) {
    if (!mBatch.valid()) return;
    // A wait of zero seconds only asks whether the worker is done, so the frame is not held up.
    if (!wait && mBatch.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // This also makes mBatch invalid, which is how the worker is known to be idle.
    Batch batch = mBatch.get();
    mAheadLayouter = std::move(batch.layouter);
    mRendering.clear();
    for (auto& [key, bitmap] : batch.made)
        mAhead.insert_or_assign(std::move(key), Ahead{std::move(bitmap), mFrame});
    StartBatch();
}

std::optional<TextBitmap> TextService::TakeAhead(const TextKey& key) {
    // The wait lasts until the whole batch is done, not just this text, and puts the bitmap into
    // mAhead for the lookup below.
    if (std::find(mRendering.begin(), mRendering.end(), key) != mRendering.end()) CollectBatch(true);
    // Asked for and not begun: it is laid out here, not again on the worker.
    std::erase(mQueued, key);
    auto it = mAhead.find(key);
    if (it == mAhead.end()) return std::nullopt;
    TextBitmap bitmap = std::move(it->second.bitmap);
    mAhead.erase(it);
    return bitmap;
}

TextService& TextService::Install(Engine& engine) {
    // A second call returns the same service and does not register the component again.
    if (auto* existing = engine.GetService<TextService>()) return *existing;
    engine.GetRegistry().RegisterComponent<TextRenderer>("Brakk.Engine.TextRenderer");
    return *engine.AddService(std::make_unique<TextService>());
}

std::shared_ptr<const TextTexture> TextService::Texture(Renderer& renderer, std::string_view text,
                                                        const TextStyle& style) {
    auto drawn = mTextures.Get(text, style, [&](const std::string& t, const TextStyle& s) {
        std::optional<TextBitmap> ahead = TakeAhead(TextKey{t, s});
        TextBitmap bitmap = ahead ? std::move(*ahead) : mLayouter.Render(t, s);
        TextTexture made{nullptr,     bitmap.Width(),  bitmap.Height(), bitmap.boxX,
                         bitmap.boxY, bitmap.boxWidth, bitmap.boxHeight};
        if (!bitmap.Empty()) made.texture = renderer.CreateTexture(bitmap.image);
        return made;
    });
    if (drawn->texture) mDrawnThisFrame.push_back(drawn);
    return drawn;
}

}  // namespace Brakk::Engine
