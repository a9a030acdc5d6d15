#pragma once
// The engine's text service: one layouter (and so one font map) for the engine, and the textures of
// drawn texts, cached by text and look. Texts that are no longer shown leave the cache ten seconds
// after they were last drawn (a clock's every second is a text of its own), and least recently used
// first once its textures pass the budget.
//
// With a second layouter, texts can be laid out ahead of their first draw on a worker (a screen just
// made, which draws in the next frame): the draw takes the picture, waiting for the worker when it is
// not done yet. What no draw takes within two seconds is let go of.

#include "engine/scene/Engine.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brakk::Engine {

class Renderer;
class Texture;

// A drawn text in the renderer: the texture and where the layout box lies in it (pixels from the
// texture's top-left corner). The texture is none when the text has no pixels or the upload failed.
struct TextTexture {
    std::shared_ptr<Texture> texture;
    int width = 0;
    int height = 0;
    int boxX = 0;
    int boxY = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    std::size_t ByteSize() const { return static_cast<std::size_t>(width) * height * 4; }
};

class TextService : public EngineService {
  public:
    explicit TextService(std::size_t textureBudgetBytes = 64u << 20);
    ~TextService() override;
    // The engine's text service, added on first use, with the text components registered.
    static TextService& Install(Engine& engine);

    TextLayouter& Layouter() { return mLayouter; }
    // Takes over a layouter made elsewhere, whose fonts have been looked up already.
    void AdoptLayouter(TextLayouter&& layouter) { mLayouter = std::move(layouter); }
    // The layouter of the texts laid out ahead; without one, RenderAhead does nothing.
    void AdoptAheadLayouter(TextLayouter&& layouter) { mAheadLayouter = std::move(layouter); }
    // Has the text laid out on the worker for its coming first draw with this style, unless it is drawn
    // already or asked for.
    void RenderAhead(std::string_view text, const TextStyle& style);
    // Laid out ahead and not drawn yet.
    std::size_t AheadCount() const { return mAhead.size(); }
    TextMetrics Measure(std::string_view text, const TextStyle& style) {
        return mLayouter.Measure(text, style);
    }
    // The texture of the text drawn with this style (sizes in pixels of the texture).
    std::shared_ptr<const TextTexture> Texture(Renderer& renderer, std::string_view text,
                                               const TextStyle& style);

    std::size_t CachedTextureCount() const { return mTextures.Count(); }
    TextCacheOf<TextTexture>& Textures() { return mTextures; }
    // The frame's draws name their textures without owning them: a text that leaves the cache while
    // the frame is drawn (another one pushing it over the budget) lives on until the frame has ended.
    void OnFrameEnd(Engine&) override;
    // Textures belong to the renderer: they go before it does.
    void OnShutdown(Engine&) override;

  private:
    struct Ahead {
        TextBitmap bitmap;
        std::uint64_t frame = 0;  // when it was laid out
    };
    struct Batch {
        TextLayouter layouter;
        std::vector<std::pair<TextKey, TextBitmap>> made;
    };
    // The next texts asked for go to the worker, when it is free.
    void StartBatch();
    // The worker's texts join those laid out ahead (`wait`: once it is done).
    void CollectBatch(bool wait);
    // The text's picture laid out ahead, if it was; waits for the worker that lays it out.
    std::optional<TextBitmap> TakeAhead(const TextKey& key);

    TextLayouter mLayouter;
    std::optional<TextLayouter> mAheadLayouter;  // none while the worker has it
    std::vector<TextKey> mQueued;
    std::vector<TextKey> mRendering;
    std::future<Batch> mBatch;
    std::unordered_map<TextKey, Ahead, TextKeyHash> mAhead;
    TextCacheOf<TextTexture> mTextures;
    std::vector<std::shared_ptr<const TextTexture>> mDrawnThisFrame;
    std::uint64_t mFrame = 0;
};

}  // namespace Brakk::Engine
