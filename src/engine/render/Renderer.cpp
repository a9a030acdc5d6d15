#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/ProcessMemory.h"

#include <SDL.h>
#include <cairo.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Brakk::Engine {

static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// The drawing library's renderer and what it draws into. Textures hold it weakly: destroying the
// renderer frees its textures, so a texture outliving it must not free itself again.
struct Device {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen only
    std::shared_ptr<SDL_Window> window;
    // The textures made on it and their pixels' bytes, as the renderer keeps them.
    std::size_t textures = 0;
    std::size_t textureBytes = 0;
    ~Device() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Scales are rounded to steps of 2^(1/8): about 9% apart, so a sprite is never shown more than
// about 4.5% away from the scale it was rasterised at.
constexpr float kStepsPerOctave = 8;
int ScaleStep(float pixelsPerUnit) {
    return static_cast<int>(std::lround(std::log2(pixelsPerUnit) * kStepsPerOctave));
}
float StepScale(int step) {
    return std::exp2(static_cast<float>(step) / kStepsPerOctave);
}

struct SpriteKey {
    std::uint64_t id;
    bool silhouette;
    bool operator==(const SpriteKey&) const = default;
};
struct SpriteKeyHash {
    std::size_t operator()(const SpriteKey& k) const {
        return std::hash<std::uint64_t>{}(k.id * 2 + k.silhouette);
    }
};

// Rasterises sprites on worker threads. Threads start with the first job. The pictures made wait for the
// main thread to put them up, a few a frame; while those waiting hold `kWaitingBytes` or more, the workers
// take no new job, so that a scene's hundred pictures made during its load are not all held at once beside
// the textures they become.
class RasterWorkers {
  public:
    static constexpr std::size_t kWaitingBytes = std::size_t{4} << 20;

    struct Job {
        std::shared_ptr<const Sprite> sprite;
        float scale;
        bool silhouette;
        int step;
    };
    struct Result {
        std::weak_ptr<const Sprite> sprite;
        SpriteKey key;
        int step;
        std::optional<Image> image;
        std::string error;
    };

    ~RasterWorkers() {
        {
            std::lock_guard lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        for (auto& t : mThreads) t.join();
    }

    void Push(Job job) {
        {
            std::lock_guard lock(mMutex);
            mJobs.push_back(std::move(job));
            ++mPending;
        }
        if (mThreads.empty()) {
            unsigned n = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 2u);
            for (unsigned i = 0; i < n; ++i) mThreads.emplace_back([this] { Run(); });
        }
        mWake.notify_one();
    }
    std::vector<Result> TakeResults() {
        std::lock_guard lock(mMutex);
        std::vector<Result> out;
        out.swap(mResults);
        return out;
    }
    // Waits until every job is done, or until there are results to take (which the workers may be waiting
    // for); true when every job is done.
    bool WaitIdleOrResults() {
        std::unique_lock lock(mMutex);
        mIdle.wait(lock, [&] { return mPending == 0 || !mResults.empty(); });
        return mPending == 0;
    }
    // Pictures made that have been taken and then put up or dropped: the workers may go on.
    void Done(std::size_t bytes) {
        {
            std::lock_guard lock(mMutex);
            mWaiting -= std::min(mWaiting, bytes);
        }
        mWake.notify_all();
    }
    // Bytes of the pictures made and not yet put up or dropped.
    std::size_t WaitingBytes() const {
        std::lock_guard lock(mMutex);
        return mWaiting;
    }
    // Takes back a job that no worker has begun, so that the caller can do it at once; false when there
    // is none.
    bool TakeBack(const SpriteKey& key, int step) {
        {
            std::lock_guard lock(mMutex);
            auto it =
                std::find_if(mJobs.begin(), mJobs.end(), [&](const Job& job) { return Is(job, key, step); });
            if (it == mJobs.end()) return false;
            mJobs.erase(it);
            --mPending;
        }
        mIdle.notify_all();
        return true;
    }
    // Waits until no worker is busy with that job (its result is then among the results).
    void WaitFor(const SpriteKey& key, int step) {
        std::unique_lock lock(mMutex);
        mIdle.wait(lock, [&] {
            return std::find(mRunning.begin(), mRunning.end(), std::pair(key, step)) == mRunning.end();
        });
    }
    // Queued, running, or finished and not yet taken.
    std::size_t Pending() const {
        std::lock_guard lock(mMutex);
        return mPending + mResults.size();
    }

    static std::size_t Bytes(const Result& result) {
        return result.image ? result.image->pixels.size() * sizeof(std::uint32_t) : 0;
    }

  private:
    static bool Is(const Job& job, const SpriteKey& key, int step) {
        return job.step == step && job.silhouette == key.silhouette && job.sprite->Id() == key.id;
    }

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mMutex);
                mWake.wait(lock, [&] { return mStop || (!mJobs.empty() && mWaiting < kWaitingBytes); });
                if (mStop) return;
                job = std::move(mJobs.front());
                mJobs.pop_front();
                mRunning.emplace_back(SpriteKey{job.sprite->Id(), job.silhouette}, job.step);
            }
            Result result{job.sprite, {job.sprite->Id(), job.silhouette}, job.step, std::nullopt, {}};
            result.image = job.sprite->Rasterise(job.scale, job.silhouette, &result.error);
            job.sprite.reset();
            {
                std::lock_guard lock(mMutex);
                mRunning.erase(
                    std::find(mRunning.begin(), mRunning.end(), std::pair(result.key, result.step)));
                mWaiting += Bytes(result);
                mResults.push_back(std::move(result));
                --mPending;
            }
            mIdle.notify_all();
        }
    }

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<Job> mJobs;
    std::vector<std::pair<SpriteKey, int>> mRunning;  // the jobs the workers are on: key and step
    std::vector<Result> mResults;
    std::size_t mPending = 0;
    std::size_t mWaiting = 0;  // bytes of the pictures made and not yet put up
    bool mStop = false;
    std::vector<std::thread> mThreads;
};

// The picture with a frame of one pixel that repeats its edge pixels.
Image Framed(const Image& image) {
    Image framed;
    framed.width = image.width + 2;
    framed.height = image.height + 2;
    framed.pixels.resize(static_cast<std::size_t>(framed.width) * framed.height);
    for (int y = 0; y < framed.height; ++y) {
        int sy = std::clamp(y - 1, 0, image.height - 1);
        const std::uint32_t* from = image.pixels.data() + static_cast<std::size_t>(sy) * image.width;
        std::uint32_t* to = framed.pixels.data() + static_cast<std::size_t>(y) * framed.width;
        to[0] = from[0];
        std::copy_n(from, image.width, to + 1);
        to[framed.width - 1] = from[image.width - 1];
    }
    return framed;
}

bool IsOpaque(const Image& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(),
                       [](std::uint32_t p) { return (p & 0xff000000u) == 0xff000000u; });
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
    std::vector<std::uint32_t> opaque(image.pixels);
    for (auto& p : opaque) p |= 0xff000000u;  // the screen has no transparency
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(opaque.data()),
                                            CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
    std::string bytes;
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return WriteFileAtomically(path, bytes, error);
}

}  // namespace

struct Texture::Native {
    std::weak_ptr<Device> device;
    SDL_Texture* texture = nullptr;
    // Every pixel fully opaque: drawn at full alpha it needs no blending, which costs less a pixel.
    bool opaque = false;
    std::size_t bytes = 0;  // of its pixels; none for a picture on an atlas page
    ~Native() {
        std::shared_ptr<Device> alive = device.lock();
        if (!texture || !alive) return;
        SDL_DestroyTexture(texture);
        --alive->textures;
        alive->textureBytes -= bytes;
    }
};

Texture::Texture(std::unique_ptr<Native> native, int width, int height)
    : mNative(std::move(native)), mWidth(width), mHeight(height) {}

Texture::~Texture() = default;

struct Renderer::Impl {
    struct CachedTexture {
        std::shared_ptr<Texture> texture;  // none when rasterising failed
        std::uint64_t lastUsedFrame = 0;
        // The last frame that asked for this scale itself, not for one it stands in for while that is made.
        std::uint64_t lastAskedFrame = 0;
        // Held from before the last scene that loaded (the scene before it, the loading screen).
        bool beforeScene = false;
    };
    // A scale a sprite is asked for, and the frames it has been asked for without a break.
    struct Asked {
        std::uint64_t since = 0;
        std::uint64_t last = 0;
    };
    struct SpriteTextures {
        std::weak_ptr<const Sprite> sprite;
        std::map<int, CachedTexture> steps;
        std::unordered_set<int> pending;
        std::map<int, Asked> asked;  // the scales it has no picture of
    };
    struct DrawItem {
        int layer;
        int order;
        Drawable* drawable;
    };

    std::shared_ptr<Device> device;
    bool offscreen = false;
    bool accelerated = false;
    bool async = true;
    // Whether presenting waits for the display's refresh (windowed), and whether the drawing library
    // refused to switch that, so that it is not asked again every frame.
    bool vsync = false;
    bool vsyncFixed = false;
    // Quads that have a rectangle copy are drawn with it in software, whose triangles tear, wrap and
    // read past the texture on large pictures. Graphics cards draw batched triangles faster.
    bool copyQuads = true;
    // Small sprite pictures share the atlas's pages (graphics cards only, where batches are triangles).
    bool atlasOn = false;
    // The GL renderer, which may draw without shader programs (see Upload).
    bool fixedPipeline = false;
    SpriteAtlas atlas;
    std::string backend;
    int maxTextureSize = 8192;

    std::vector<std::string> layers{"Background", "Default", "SpriteAnimation", "Foreground"};
    std::unordered_map<std::string, int, NameHash, NameEqual> layerIndex;
    std::unordered_set<std::string, NameHash, NameEqual> warnedLayers;

    // While the scale moves, a picture this many steps from it is shown rather than a new one made...
    static constexpr int kNearSteps = 2;
    // ...until the sprite has been shown at the new step for this many frames.
    static constexpr std::uint64_t kSettleFrames = 15;
    // A scale that another one of the sprite has taken over goes after this many frames unshown.
    static constexpr std::uint64_t kUnusedFrames = 6;
    // Everything of a sprite goes after this many frames neither shown nor near a view...
    static constexpr std::uint64_t kForgetFrames = 600;
    // ...and what was held from before a scene loaded, for as long after the load, after this many.
    static constexpr std::uint64_t kLeftOverFrames = 60;
    std::uint64_t sceneFrame = 0;  // the frame the last scene loaded in
    bool sceneLoaded = false;
    std::unordered_map<SpriteKey, SpriteTextures, SpriteKeyHash> cache;
    // The pictures SetAsideUnshown let go of, to be made again.
    struct SetAside {
        std::weak_ptr<const Sprite> sprite;
        bool silhouette;
        int step;
    };
    std::vector<SetAside> setAside;
    // RestoreSetAside was asked for: done in the next frame that draws the scenes.
    bool restorePending = false;
    std::unique_ptr<RasterWorkers> workers;
    // Made on the workers, not yet put up (in the order they were finished).
    std::deque<RasterWorkers::Result> made;
    std::chrono::steady_clock::duration uploadBudget = std::chrono::milliseconds(4);
    std::uint64_t frame = 0;

    Engine* lastEngine = nullptr;
    Engine* watchedScenes = nullptr;  // whose loaded scenes are preloaded
    std::unordered_set<const Drawable*> failedDrawables;
    bool warnedNoCamera = false;
    std::vector<DrawItem> items;
    // This frame's enabled cameras and drawables on active nodes, in scene order.
    std::vector<Camera*> cameras;
    std::vector<Drawable*> drawables;
    // A frame's views and layers are gathered into contexts of their own and sent to the driver together
    // at the frame's end, so that every picture the frame puts up is written before any of it is drawn:
    // a texture written while queued drawing reads from it makes a GL driver finish that drawing first,
    // and each new picture of the HUD would wait so on the world's.
    struct Pass {
        RenderContext* context = nullptr;  // or, with none, a fill of `fill` with `color`
        PixelRect fill;
        Color color;
    };
    std::vector<std::unique_ptr<RenderContext>> contexts;
    std::size_t contextsUsed = 0;
    std::vector<Pass> passes;
    std::vector<ScreenLayer*> screenLayers;

    RenderContext& NextContext(Renderer& renderer, const CameraView& view, const Camera* camera) {
        if (contextsUsed == contexts.size())
            contexts.push_back(std::make_unique<RenderContext>(renderer, CameraView{}));
        RenderContext& next = *contexts[contextsUsed++];
        next.Reset(view, camera);
        passes.push_back({&next, {}, {}});
        return next;
    }

    // A layer over the scene hides the whole output: nothing of the cameras would show.
    bool Covered() const {
        return std::any_of(screenLayers.begin(), screenLayers.end(),
                           [](ScreenLayer* layer) { return layer->CoversOutput(); });
    }

    RasterWorkers& Workers() {
        if (!workers) workers = std::make_unique<RasterWorkers>();
        return *workers;
    }

    // One walk of the loaded scenes' active nodes for both; nothing runs during it that could change the
    // tree, so the children are not copied on the way. The walk is bound by memory: a node's components
    // and children are asked for together, and a component's class is known before the rest of it is read.
    void CollectDrawn(Engine& engine) {
        cameras.clear();
        drawables.clear();
        auto visit = [&](auto& self, const Node& node) -> void {
            // What is being destroyed is not drawn in the frame it goes in.
            if (!node.ActiveSelf() || node.IsDestroyed() || node.IsDestroyRequested()) return;
            for (const auto& c : node.Components()) __builtin_prefetch(c.get());
            for (const auto& child : node.Children()) __builtin_prefetch(child.get());
            for (const auto& c : node.Components()) {
                auto* camera = ComponentCast<Camera>(c.get());
                auto* drawable = ComponentCast<Drawable>(c.get());
                if ((!camera && !drawable) || !c->Enabled() || c->IsDestroyed() || c->IsDestroyRequested())
                    continue;
                if (camera) cameras.push_back(camera);
                if (drawable) drawables.push_back(drawable);
            }
            for (const auto& child : node.Children()) self(self, *child);
        };
        for (Scene* scene : engine.Scenes().LoadedScenes()) {
            for (const auto& root : scene->Roots()) visit(visit, *root);
        }
    }

    void IndexLayers() {
        layerIndex.clear();
        for (int i = 0; i < static_cast<int>(layers.size()); ++i) layerIndex.emplace(layers[i], i);
    }

    std::shared_ptr<Texture> Upload(const Image& image) {
        return MakeTexture(image.width, image.height, &image);
    }

    // A texture of `width` x `height` pixels holding `image`'s, or with no pixels of its own yet (an atlas
    // page, blended): what it holds then is undefined until pictures are written into it.
    std::shared_ptr<Texture> MakeTexture(int width, int height, const Image* image) {
        // The drawing library's GL renderer, drawing without shader programs, switches texturing off
        // when it makes a texture yet remembers it as on: every picture after it would draw as a white
        // block. What is queued goes out first, under the state it was queued with; then binding and
        // unbinding the new texture leaves texturing off where the renderer knows it is off, and its next
        // picture switches it on again. (A draw of nothing without a texture would do as much, but
        // makes a software driver compile its untextured pipeline, which nothing else uses, while the
        // first frame waits.)
        if (fixedPipeline) SDL_RenderFlush(device->renderer);
        SDL_Texture* t = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
        if (fixedPipeline && t) {
            SDL_GL_BindTexture(t, nullptr, nullptr);
            SDL_GL_UnbindTexture(t);
        } else if (fixedPipeline) {
            SDL_Vertex nothing[3]{};
            SDL_RenderGeometry(device->renderer, nullptr, nothing, 3, nullptr, 0);
        }
        if (!t) {
            Log::Error("Renderer: cannot make a {0}x{1} texture: {2}", width, height, SDL_GetError());
            return nullptr;
        }
        if (image) SDL_UpdateTexture(t, nullptr, image->pixels.data(), image->width * 4);
        bool opaque = image && IsOpaque(*image);
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        auto native = std::make_unique<Texture::Native>();
        native->device = device;
        native->texture = t;
        native->opaque = opaque;
        native->bytes = static_cast<std::size_t>(width) * height * 4;
        ++device->textures;
        device->textureBytes += native->bytes;
        return std::make_shared<Texture>(std::move(native), width, height);
    }

    // A sprite's picture: on a page of the atlas where there is one and the picture is small enough.
    std::shared_ptr<Texture> UploadSprite(const Image& image) {
        if (!atlasOn || image.width > SpriteAtlas::kMaxPicture || image.height > SpriteAtlas::kMaxPicture ||
            image.width <= 0 || image.height <= 0)
            return Upload(image);
        // Nothing is drawn from a page but the framed pictures written into it, so a new page starts with
        // no pixels of its own: clearing one and sending it to the driver cost the frame that first showed
        // its pictures a millisecond or more.
        auto place = atlas.Allocate(image.width, image.height, [&](int width, int height) {
            return MakeTexture(width, height, nullptr);
        });
        if (!place) return Upload(image);
        Image framed = Framed(image);
        SDL_Rect rect{place->x, place->y, framed.width, framed.height};
        SDL_UpdateTexture(place->page->GetNative().texture, &rect, framed.pixels.data(), framed.width * 4);
        auto native = std::make_unique<Texture::Native>();
        native->device = device;
        native->opaque = IsOpaque(image);
        // Its place on the page is let go with the picture.
        std::shared_ptr<Texture> texture(new Texture(std::move(native), image.width, image.height),
                                         [lease = std::move(place->lease)](Texture* t) mutable {
                                             std::unique_ptr<Texture>(t).reset();
                                             lease.reset();
                                         });
        texture->SetPage(std::move(place->page), place->x + 1, place->y + 1);
        return texture;
    }

    // The sprite's picture for `pixelsPerUnit`. Prefetching only asks for it: it is made on the workers
    // (drawing in the background) or not at all, and nothing is returned.
    const Texture* SpriteTexture(const Sprite& sprite, float pixelsPerUnit, bool silhouette, bool prefetch) {
        if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return nullptr;
        int step = FittingStep(sprite, ScaleStep(pixelsPerUnit));
        SpriteKey key{sprite.Id(), silhouette};
        auto [it, added] = cache.try_emplace(key);
        SpriteTextures& textures = it->second;
        if (added) textures.sprite = sprite.weak_from_this();

        if (auto found = textures.steps.find(step); found != textures.steps.end()) {
            found->second.lastUsedFrame = found->second.lastAskedFrame = frame;
            return prefetch ? nullptr : found->second.texture.get();
        }
        std::shared_ptr<const Sprite> shared = sprite.weak_from_this().lock();
        // The scale being made that is nearest to this one, if one is near enough to stand in for it (in
        // the background only: else this one is made at once).
        std::optional<int> nearPending;
        for (int p : textures.pending) {
            if (p != step && (!async || std::abs(p - step) > kNearSteps)) continue;
            if (!nearPending || std::abs(p - step) < std::abs(*nearPending - step)) nearPending = p;
        }
        if (!prefetch && textures.steps.empty() && nearPending && workers) {
            // Preloaded but not made yet, and there is nothing to show in its place: made here at once when
            // no worker has begun it, else waited for. The rest of the queue goes on in the background.
            // Made but not yet put up, it goes up now. One being made at a near scale (asked for ahead
            // while a zoom went on) is waited for in the same way and stands in.
            int made = *nearPending;
            bool taken = TakeMade(key, made);
            if (!taken && workers->TakeBack(key, made)) {
                textures.pending.erase(made);
            } else if (!taken) {
                workers->WaitFor(key, made);
                TakeMade(key, made);
            }
            if (auto found = textures.steps.find(step); found != textures.steps.end()) {
                found->second.lastUsedFrame = found->second.lastAskedFrame = frame;
                return found->second.texture.get();
            }
        }
        if (async && shared && !textures.steps.empty()) {
            // Show the nearest scale there is while the new one is made. A zoom passes through many
            // steps: one is made when the nearest picture is too far from it or the sprite stays at it a
            // moment, not each one the zoom passes.
            auto nearest = textures.steps.begin();
            for (auto s = textures.steps.begin(); s != textures.steps.end(); ++s) {
                if (s->second.texture && std::abs(s->first - step) < std::abs(nearest->first - step))
                    nearest = s;
            }
            if (prefetch && nearest->first <= step) {
                // Near the view but not in it, a sprite keeps the smaller picture it has: a zoom in makes
                // the new scale of what it shows, not of everything around it too (what comes into view
                // gets its scale then, its old picture standing in meanwhile). Zooming out, the smaller
                // one is made, to take the bigger one's place.
                nearest->second.lastUsedFrame = frame;
                return nullptr;
            }
            auto [asked, first] = textures.asked.try_emplace(step, Asked{frame, frame});
            if (!first && asked->second.last + 1 < frame) asked->second.since = frame;
            asked->second.last = frame;
            bool far = std::abs(nearest->first - step) > kNearSteps;
            bool settled = frame - asked->second.since >= kSettleFrames;
            if ((far || settled) && textures.pending.insert(step).second) {
                Workers().Push({shared, StepScale(step), silhouette, step});
            }
            nearest->second.lastUsedFrame = frame;
            return prefetch ? nullptr : nearest->second.texture.get();
        }
        if (prefetch) {
            // Near a view, one picture is made ahead: not one of each scale a zoom passes.
            if (async && shared && !nearPending && textures.pending.insert(step).second) {
                Workers().Push({shared, StepScale(step), silhouette, step});
            }
            return nullptr;
        }
        std::optional<Image> image = sprite.Rasterise(StepScale(step), silhouette);
        CachedTexture entry{image ? UploadSprite(*image) : nullptr, frame, frame};
        const Texture* texture = entry.texture.get();
        textures.steps.emplace(step, std::move(entry));
        textures.asked.erase(step);
        return texture;
    }

    // The largest step at or below `step` whose picture fits the renderer's texture limit.
    int FittingStep(const Sprite& sprite, int step) const {
        for (int guard = 0; guard < 256; ++guard, --step) {
            glm::ivec2 size = sprite.PixelSize(StepScale(step));
            if (size.x <= maxTextureSize && size.y <= maxTextureSize) break;
        }
        return step;
    }

    // The workers' finished pictures join those made and not yet put up.
    void CollectMade() {
        if (!workers) return;
        for (auto& result : workers->TakeResults()) made.push_back(std::move(result));
    }

    // Puts up the pictures made on the workers: all of them, or (`budget`, at the start of a frame) as
    // many as fit in the frame's share of time, at least one, so that a scene's many pictures made while
    // it loads go up over several frames rather than stalling one.
    void TakeResults(bool budget = false) {
        CollectMade();
        const auto start = std::chrono::steady_clock::now();
        bool putUp = false;
        while (!made.empty()) {
            if (budget && putUp && std::chrono::steady_clock::now() - start > uploadBudget) break;
            RasterWorkers::Result result = std::move(made.front());
            made.pop_front();
            putUp = Keep(result) || putUp;
            if (workers) workers->Done(RasterWorkers::Bytes(result));
        }
    }

    // Puts up the made picture of that sprite and step at once; false when it is not among them.
    bool TakeMade(const SpriteKey& key, int step) {
        CollectMade();
        auto it = std::find_if(made.begin(), made.end(), [&](const RasterWorkers::Result& r) {
            return r.key == key && r.step == step;
        });
        if (it == made.end()) return false;
        RasterWorkers::Result result = std::move(*it);
        made.erase(it);
        Keep(result);
        if (workers) workers->Done(RasterWorkers::Bytes(result));
        return true;
    }

    // Keeps a picture made on the workers; true when it went up to the graphics card.
    bool Keep(RasterWorkers::Result& result) {
        auto it = cache.find(result.key);
        if (it == cache.end()) {
            it = cache.emplace(result.key, SpriteTextures{result.sprite, {}, {}, {}}).first;
        }
        it->second.pending.erase(result.step);
        if (it->second.steps.contains(result.step)) return false;  // rasterised meanwhile on the main thread
        // The last frame that asked for this scale while another one stood in for it.
        std::optional<std::uint64_t> wanted;
        if (auto asked = it->second.asked.find(result.step); asked != it->second.asked.end()) {
            // A scale the sprite has left while it was made (a zoom that went on) is not kept.
            bool left = asked->second.last + kSettleFrames < frame && !it->second.steps.empty();
            wanted = asked->second.last;
            it->second.asked.erase(asked);
            if (left) return false;
            // Nor one that a zoom passed on its way to a scale near it that has its picture already:
            // that one shows, so that a zoom's steps are not all held at once.
            for (const auto& [step, entry] : it->second.steps) {
                if (entry.texture && std::abs(step - result.step) <= kNearSteps &&
                    entry.lastAskedFrame > *wanted)
                    return false;
            }
        }
        if (!result.image) Log::Error("Sprite: {0}", result.error);
        // One that stands in for another is not drawn in this frame until it is asked for, so that the next
        // step of the same zoom to come in this frame may take its place.
        CachedTexture entry{result.image ? UploadSprite(*result.image) : nullptr,
                            wanted && frame > 0 ? frame - 1 : frame, wanted.value_or(frame)};
        if (entry.texture) {
            // The scales only shown in place of others while those were made go now that a new one is
            // there, so that a zoom's new pictures are not held beside all of its old ones, and so do
            // those last asked for before this one was (the steps a zoom has passed); not one that this
            // frame has drawn already.
            std::erase_if(it->second.steps, [&](auto& s) {
                bool passed = s.second.lastAskedFrame + kUnusedFrames < frame ||
                              (wanted && s.second.lastAskedFrame < *wanted);
                return passed && s.second.lastUsedFrame < frame;
            });
        }
        it->second.steps.emplace(result.step, std::move(entry));
        return result.image.has_value();
    }

    // Four times a second: forget the textures of sprites that are gone, scales not shown for half a
    // second when a newer one of the same sprite exists (those a zoom has left), and the pictures of
    // sprites neither shown nor near the view for ten seconds (what is near is asked for again ahead of
    // its use).
    // A scene has loaded: what no view has shown for a tenth of a second (the last scene's pictures) goes
    // before the new scene's are made, and what is still shown (a loading screen) goes a second after it
    // was last shown rather than ten.
    void SceneLoaded() {
        for (auto& [key, textures] : cache) {
            std::erase_if(textures.steps,
                          [&](auto& s) { return s.second.lastUsedFrame + kUnusedFrames < frame; });
            for (auto& [step, entry] : textures.steps) entry.beforeScene = true;
        }
        sceneFrame = frame;
        sceneLoaded = true;
    }

    void Evict() {
        constexpr std::uint64_t kAskedFrames = 30;
        bool all = frame % 15 == 0;
        bool afterScene = sceneLoaded && frame <= sceneFrame + kForgetFrames;
        for (auto it = cache.begin(); it != cache.end();) {
            if (all && it->second.sprite.expired() && it->second.pending.empty()) {
                it = cache.erase(it);
                continue;
            }
            auto& steps = it->second.steps;
            if (steps.size() > 1 || all) {
                std::uint64_t newest = 0;
                for (auto& [step, entry] : steps) newest = std::max(newest, entry.lastUsedFrame);
                if (all && newest + kForgetFrames < frame) {
                    steps.clear();
                } else if (all && afterScene) {
                    std::erase_if(steps, [&](auto& s) {
                        return (s.second.beforeScene && s.second.lastUsedFrame + kLeftOverFrames < frame) ||
                               (s.second.lastUsedFrame + kUnusedFrames < frame &&
                                s.second.lastUsedFrame < newest);
                    });
                } else {
                    std::erase_if(steps, [&](auto& s) {
                        return s.second.lastUsedFrame + kUnusedFrames < frame &&
                               s.second.lastUsedFrame < newest;
                    });
                }
            }
            if (all) {
                std::erase_if(it->second.asked, [&](auto& a) {
                    return a.second.last + kAskedFrames < frame && !it->second.pending.contains(a.first);
                });
            }
            ++it;
        }
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {
    mImpl->IndexLayers();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(mImpl->device->renderer, &info) == 0) {
        mImpl->backend = info.name ? info.name : "unknown";
        mImpl->accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        mImpl->copyQuads = !mImpl->accelerated;
        mImpl->atlasOn = mImpl->accelerated;
        mImpl->fixedPipeline = mImpl->backend == "opengl";
        int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : 8192,
                             info.max_texture_height > 0 ? info.max_texture_height : 8192);
        mImpl->maxTextureSize = std::min(limit, 8192);
    }
    if (mImpl->backend == "opengl") {
        // Name the graphics driver too, so that a software GL (llvmpipe) is told from a real card.
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (getString) {
            if (const unsigned char* name = getString(kGlRenderer)) {
                mImpl->backend += fmt::format(" ({0})", reinterpret_cast<const char*>(name));
            }
        }
    }
}

Renderer::~Renderer() {
    // Workers first: they may still hold sprites; then the cache, then the device.
    mImpl->workers.reset();
    mImpl->cache.clear();
}

RendererResult Renderer::CreateOffscreen(int width, int height) {
    RendererResult result;
    if (width <= 0 || height <= 0) {
        result.error = fmt::format("Cannot draw offscreen at {0}x{1}.", width, height);
        return result;
    }
    auto device = std::make_shared<Device>();
    device->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device->surface) {
        result.error = fmt::format("Cannot draw offscreen: {0}.", SDL_GetError());
        return result;
    }
    device->renderer = SDL_CreateSoftwareRenderer(device->surface);
    if (!device->renderer) {
        result.error = fmt::format("Cannot draw offscreen: {0}.", SDL_GetError());
        return result;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = std::move(device);
    impl->offscreen = true;
    impl->async = false;
    result.renderer = std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
    return result;
}

RendererResult Renderer::CreateForWindow(Window& window, const RendererOptions& options) {
    RendererResult result;
    auto device = std::make_shared<Device>();
    device->window = window.SdlWindow();
    bool vsync = false;
    if (options.accelerated) {
        // Everything is drawn as straight-colour textures and tinted triangles, which the fixed pipeline
        // draws as well; the drawing library's shader programs serve video formats the game never gives
        // it, and compiling them all cost a software driver some 10 MB that it kept for good. The
        // environment may still ask for them.
        SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        device->renderer = SDL_CreateRenderer(device->window.get(), -1, flags);
        SDL_RendererInfo info{};
        vsync = device->renderer && SDL_GetRendererInfo(device->renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (!device->renderer) {
            Log::Warning("Renderer: no accelerated renderer ({0}); drawing in software", SDL_GetError());
        }
    }
    if (!device->renderer)
        device->renderer = SDL_CreateRenderer(device->window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!device->renderer) {
        result.error = fmt::format("Cannot draw into the window: {0}.", SDL_GetError());
        return result;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = std::move(device);
    impl->vsync = vsync;
    result.renderer = std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
    Log::Info("Renderer: drawing with {0}", result.renderer->BackendName());
    return result;
}

bool Renderer::IsOffscreen() const {
    return mImpl->offscreen;
}
bool Renderer::IsAccelerated() const {
    return mImpl->accelerated;
}
const std::string& Renderer::BackendName() const {
    return mImpl->backend;
}

glm::ivec2 Renderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mImpl->device->renderer, &w, &h);
    return {w, h};
}

// The id of the renderer's handler of loaded scenes.
constexpr int kPreloadLoadedScenes = 1;

void Renderer::OnRender(Engine& engine) {
    if (!mImpl->watchedScenes) {
        // Drawing in the background, a scene's pictures are made on the workers while it loads, and not
        // one by one in the frame that first shows them.
        mImpl->watchedScenes = &engine;
        engine.Scenes().OnSceneLoaded.Add(this, kPreloadLoadedScenes,
                                          [this, &engine](Scene* scene, LoadMode) {
                                              if (scene && mImpl->async && mFrameDrawing)
                                                  PreloadScene(engine, *scene);
                                          });
    }
    if (!mFrameDrawing) {
        mImpl->lastEngine = &engine;
        return;
    }
    Draw(engine);
    const Time& time = engine.GetTime();
    FollowVSync(time.Paced() ? time.VSyncCount() : 0);
    Present();
}

void Renderer::FollowVSync(int vsyncCount) {
    bool wanted = vsyncCount > 0;
    if (mImpl->offscreen || mImpl->vsyncFixed || wanted == mImpl->vsync) return;
    if (SDL_RenderSetVSync(mImpl->device->renderer, wanted ? 1 : 0) != 0) {
        Log::Info("Renderer: vertical sync stays {0}: {1}", mImpl->vsync ? "on" : "off", SDL_GetError());
        mImpl->vsyncFixed = true;
        return;
    }
    mImpl->vsync = wanted;
}

bool Renderer::WaitsForRefresh() const {
    SDL_RendererInfo info{};
    return !mImpl->offscreen && SDL_GetRendererInfo(mImpl->device->renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void Renderer::OnShutdown(Engine&) {
    if (Engine* engine = std::exchange(mImpl->watchedScenes, nullptr))
        engine->Scenes().OnSceneLoaded.Remove(this, kPreloadLoadedScenes);
    mImpl->workers.reset();
    mImpl->lastEngine = nullptr;
}

void Renderer::Draw(Engine& engine) {
    Impl& impl = *mImpl;
    impl.lastEngine = &engine;
    ++impl.frame;
    impl.TakeResults(true);
    impl.Evict();

    glm::ivec2 output = OutputSize();
    SDL_RenderSetClipRect(impl.device->renderer, nullptr);

    std::vector<Camera*>& cameras = impl.cameras;
    // Under a layer that covers the whole output, the cameras' views are not drawn, nor walked.
    const bool covered = impl.Covered();
    if (covered) {
        cameras.clear();
        impl.drawables.clear();
    } else {
        impl.CollectDrawn(engine);
        if (impl.restorePending) RestoreNow(engine);
    }
    impl.contextsUsed = 0;
    impl.passes.clear();
    // Layers may be removed by what they draw: walk a copy.
    auto drawLayers = [&](const Camera* camera) {
        auto layers = impl.screenLayers;
        for (ScreenLayer* layer : layers) {
            if (std::find(impl.screenLayers.begin(), impl.screenLayers.end(), layer) ==
                impl.screenLayers.end())
                continue;
            RenderContext& context = impl.NextContext(*this, ScreenView(), camera);
            try {
                if (camera) {
                    layer->DrawAfterCamera(*camera, context);
                } else {
                    layer->DrawOverScene(context);
                }
            } catch (const std::exception& e) {
                Log::Error("Renderer: drawing a screen layer failed: {0}", e.what());
            }
        }
    };
    auto sendPasses = [&] {
        for (const Impl::Pass& pass : impl.passes) {
            if (pass.context) {
                Submit(*pass.context);
            } else {
                FillRect(pass.fill, pass.color);
            }
        }
        impl.passes.clear();
    };
    if (cameras.empty()) {
        Clear(Color::FromRgba8(0, 0, 0));
        if (!covered && !impl.warnedNoCamera && impl.screenLayers.empty())
            Log::Warning("Renderer: no camera in the scene; nothing is drawn");
        if (!covered) impl.warnedNoCamera = true;
        drawLayers(nullptr);
        sendPasses();
        return;
    }
    impl.warnedNoCamera = false;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });

    impl.items.clear();
    for (Drawable* d : impl.drawables) {
        impl.items.push_back({SortingLayerIndex(d->SortingLayer()), d->SortingOrder(), d});
    }
    // Stable: equal layers and orders keep scene order.
    std::stable_sort(impl.items.begin(), impl.items.end(),
                     [](const Impl::DrawItem& a, const Impl::DrawItem& b) {
                         return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
                     });

    // Where the first camera's opaque background covers the whole output, the clear paints it: one
    // full-screen fill less.
    Camera* first = cameras.front();
    bool cleared = first->ClearsBackground() && first->Background().a >= 1 &&
                   first->View(output).viewport == PixelRect{0, 0, output.x, output.y};
    Clear(cleared ? first->Background() : Color::FromRgba8(0, 0, 0));
    for (Camera* camera : cameras) {
        CameraView view = camera->View(output);
        if (camera->ClearsBackground() && !(cleared && camera == first))
            impl.passes.push_back({nullptr, view.viewport, camera->Background()});
        RenderContext& context = impl.NextContext(*this, view, camera);
        Rect seen = view.WorldRect();
        // What lies within a quarter of a view of it comes into view soon: its pictures are asked for
        // ahead.
        Rect near{seen.x - seen.width / 4, seen.y - seen.height / 4, seen.width * 1.5f, seen.height * 1.5f};
        std::uint32_t mask = camera->CullingMask();
        for (const auto& item : impl.items) {
            Drawable& d = *item.drawable;
            int layer = d.GetNode().Layer();
            if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
            if (auto bounds = d.WorldBounds(); bounds && !bounds->Overlaps(seen)) {
                try {
                    if (bounds->Overlaps(near)) d.Prefetch(context);
                } catch (const std::exception& e) {
                    if (impl.failedDrawables.insert(&d).second) {
                        Log::Error("Renderer: drawing '{0}' failed: {1}", d.GetNode().Path(), e.what());
                    }
                }
                continue;
            }
            SpriteMask* spriteMask = d.Mask().Get();
            bool clipped = spriteMask && spriteMask->IsActiveAndEnabled();
            if (clipped) context.PushClip(spriteMask->WorldBounds());
            try {
                d.Draw(context);
            } catch (const std::exception& e) {
                if (impl.failedDrawables.insert(&d).second) {
                    Log::Error("Renderer: drawing '{0}' failed: {1}", d.GetNode().Path(), e.what());
                }
            }
            if (clipped) context.PopClip();
        }
        drawLayers(camera);
    }
    drawLayers(nullptr);
    sendPasses();
}

void Renderer::AddScreenLayer(ScreenLayer* layer) {
    RemoveScreenLayer(layer);
    if (layer) mImpl->screenLayers.push_back(layer);
}

void Renderer::RemoveScreenLayer(ScreenLayer* layer) {
    std::erase(mImpl->screenLayers, layer);
}

CameraView Renderer::ScreenView() const {
    glm::ivec2 output = OutputSize();
    CameraView view;
    view.viewport = {0, 0, output.x, output.y};
    view.halfHeight = std::max(1, output.y) * 0.5f;
    view.center = {output.x * 0.5f, output.y * 0.5f};
    return view;
}

void Renderer::Present() {
    if (!mImpl->offscreen) SDL_RenderPresent(mImpl->device->renderer);
}

Image Renderer::ReadPixels() {
    glm::ivec2 size = OutputSize();
    Image image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<std::size_t>(size.x) * size.y);
    SDL_RenderSetClipRect(mImpl->device->renderer, nullptr);
    if (SDL_RenderReadPixels(mImpl->device->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             size.x * 4) != 0) {
        Log::Error("Renderer: cannot read the frame: {0}", SDL_GetError());
        return {};
    }
    return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    if (mImpl->lastEngine) Draw(*mImpl->lastEngine);
    Image image = ReadPixels();
    std::string error;
    if (image.pixels.empty()) {
        error = "no frame";
    } else if (WritePng(path, image, error)) {
        return true;
    }
    Log::Error("Renderer: cannot write the screenshot '{0}': {1}", path.string(), error);
    return false;
}

void Renderer::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(mImpl->device->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(mImpl->device->renderer);
}

void Renderer::FillRect(const PixelRect& rect, Color color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(mImpl->device->renderer,
                               c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mImpl->device->renderer, c.r, c.g, c.b, c.a);
    SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRect(mImpl->device->renderer, &r);
}

void Renderer::DrawFullScreen(const Texture& texture) {
    SDL_RenderCopy(mImpl->device->renderer, texture.GetNative().texture, nullptr, nullptr);
}

void Renderer::Submit(const RenderContext& context) {
    SDL_Renderer* r = mImpl->device->renderer;
    auto vertices = context.Vertices();
    auto indices = context.Indices();
    auto copies = context.Copies();
    // The software renderer places copies on whole pixels, cutting each edge down on its own; rounding
    // the edges here keeps the picture's size and place to the pixel.
    bool snap = !mImpl->accelerated;
    for (const RenderBatch& batch : context.Batches()) {
        SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
        SDL_RenderSetClipRect(r, &clip);
        const Texture::Native& native = batch.texture->GetNative();
        SDL_Texture* t = native.texture;
        SDL_BlendMode blend = batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        SDL_SetTextureBlendMode(t, blend);
        if (batch.copyCount > 0 && mImpl->copyQuads) {
            for (const RenderCopy& copy : copies.subspan(batch.firstCopy, batch.copyCount)) {
                SDL_Rect source{copy.source.x, copy.source.y, copy.source.width, copy.source.height};
                SDL_FRect destination{copy.destination.x, copy.destination.y, copy.destination.width,
                                      copy.destination.height};
                if (snap) {
                    float x0 = std::round(destination.x), y0 = std::round(destination.y);
                    destination.w = std::round(destination.x + destination.w) - x0;
                    destination.h = std::round(destination.y + destination.h) - y0;
                    destination.x = x0, destination.y = y0;
                }
                int flip = (copy.flipX ? SDL_FLIP_HORIZONTAL : 0) | (copy.flipY ? SDL_FLIP_VERTICAL : 0);
                SDL_SetTextureColorMod(t, copy.r, copy.g, copy.b);
                SDL_SetTextureAlphaMod(t, copy.a);
                bool solid = native.opaque && copy.a == 255 && blend == SDL_BLENDMODE_BLEND;
                SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : blend);
                if (SDL_RenderCopyExF(r, t, &source, &destination, copy.angle, nullptr,
                                      static_cast<SDL_RendererFlip>(flip)) != 0) {
                    Log::Error("Renderer: cannot draw: {0}", SDL_GetError());
                }
            }
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_SetTextureBlendMode(t, native.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            continue;
        }
        if (native.opaque && blend == SDL_BLENDMODE_BLEND) {
            auto batchVertices = vertices.subspan(batch.firstVertex, batch.vertexCount);
            if (std::all_of(batchVertices.begin(), batchVertices.end(),
                            [](const RenderVertex& v) { return v.a == 255; })) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            }
        }
        if (SDL_RenderGeometry(r, t, reinterpret_cast<const SDL_Vertex*>(vertices.data() + batch.firstVertex),
                               batch.vertexCount, indices.data() + batch.firstIndex, batch.indexCount) != 0) {
            Log::Error("Renderer: cannot draw: {0}", SDL_GetError());
        }
        SDL_SetTextureBlendMode(t, native.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

std::shared_ptr<Texture> Renderer::CreateTexture(const Image& image, bool withSilhouette) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        Log::Error("Renderer: cannot make a texture of a {0}x{1} picture with {2} pixels", image.width,
                   image.height, image.pixels.size());
        return nullptr;
    }
    auto texture = mImpl->Upload(image);
    if (texture && withSilhouette) {
        Image white = image;
        for (auto& p : white.pixels) p = (p & 0xff000000u) | 0x00ffffffu;
        texture->SetSilhouette(mImpl->Upload(white));
    }
    return texture;
}

bool Renderer::UpdateTexture(Texture& texture, const Image& image) {
    if (image.width != texture.Width() || image.height != texture.Height() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return false;
    }
    SDL_UpdateTexture(texture.GetNative().texture, nullptr, image.pixels.data(), image.width * 4);
    texture.GetNative().opaque = IsOpaque(image);
    SDL_SetTextureBlendMode(texture.GetNative().texture,
                            texture.GetNative().opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (texture.Silhouette()) {
        Image white = image;
        for (auto& p : white.pixels) p = (p & 0xff000000u) | 0x00ffffffu;
        SDL_UpdateTexture(texture.Silhouette()->GetNative().texture, nullptr, white.pixels.data(),
                          image.width * 4);
    }
    return true;
}

void Renderer::SetSortingLayers(std::vector<std::string> layers) {
    if (layers.empty()) layers.push_back("Default");
    mImpl->layers = std::move(layers);
    mImpl->IndexLayers();
    mImpl->warnedLayers.clear();
}

const std::vector<std::string>& Renderer::SortingLayers() const {
    return mImpl->layers;
}

int Renderer::SortingLayerIndex(std::string_view layer) const {
    auto it = mImpl->layerIndex.find(layer);
    if (it != mImpl->layerIndex.end()) return it->second;
    if (mImpl->warnedLayers.emplace(layer).second) {
        Log::Warning("Renderer: no sorting layer '{0}'; drawing it on '{1}'", layer, mImpl->layers.front());
    }
    return 0;
}

float Renderer::RasterScale(float pixelsPerUnit) {
    return StepScale(ScaleStep(pixelsPerUnit));
}

const Texture* Renderer::SpriteTexture(const Sprite& sprite, float pixelsPerUnit, bool silhouette) {
    return mImpl->SpriteTexture(sprite, pixelsPerUnit, silhouette, false);
}

void Renderer::PrefetchSpriteTexture(const Sprite& sprite, float pixelsPerUnit) {
    mImpl->SpriteTexture(sprite, pixelsPerUnit, false, true);
}

void Renderer::Preload(std::span<const std::shared_ptr<Sprite>> sprites, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return;
    Impl& impl = *mImpl;
    for (const auto& sprite : sprites) {
        if (!sprite) continue;
        int step = impl.FittingStep(*sprite, ScaleStep(pixelsPerUnit));
        SpriteKey key{sprite->Id(), false};
        auto [it, added] = impl.cache.try_emplace(key);
        if (added) it->second.sprite = sprite;
        if (it->second.steps.contains(step) || !it->second.pending.insert(step).second) continue;
        impl.Workers().Push({sprite, StepScale(step), false, step});
    }
}

void Renderer::AdoptPicture(const std::shared_ptr<Sprite>& sprite, float pixelsPerUnit, const Image& image) {
    if (!sprite || !(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return;
    Impl& impl = *mImpl;
    int step = impl.FittingStep(*sprite, ScaleStep(pixelsPerUnit));
    if (sprite->PixelSize(StepScale(step)) != glm::ivec2(image.width, image.height)) return;
    SpriteKey key{sprite->Id(), false};
    auto [it, added] = impl.cache.try_emplace(key);
    if (added) it->second.sprite = sprite;
    if (it->second.steps.contains(step)) return;
    it->second.steps.emplace(step, Impl::CachedTexture{impl.UploadSprite(image), impl.frame, impl.frame});
}

void Renderer::PreloadScene(Engine& engine, Scene& scene) {
    mImpl->SceneLoaded();
    Camera* camera = Camera::Main(engine);
    float ppu = camera ? camera->View(OutputSize()).PixelsPerUnit() : OutputSize().y / 10.0f;
    struct Wanted {
        std::shared_ptr<Sprite> sprite;
        float pixelsPerUnit;
        float pixels;
    };
    std::vector<Wanted> wanted;
    for (const auto& root : scene.Roots()) {
        for (SpriteRenderer* renderer : root->GetComponentsInChildren<SpriteRenderer>(true)) {
            if (!renderer->GetSprite()) continue;
            Affine2 world = WorldMatrix(renderer->GetNode());
            float scale = std::max(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
            glm::ivec2 size = renderer->GetSprite()->PixelSize(RasterScale(ppu * scale));
            wanted.push_back({renderer->GetSprite(), ppu * scale, static_cast<float>(size.x) * size.y});
        }
    }
    // The largest pictures first: they take longest, and the backdrops among them are in every view, so
    // what a first frame may still wait for is small.
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.pixels > b.pixels; });
    for (const Wanted& w : wanted) Preload(std::span(&w.sprite, 1), w.pixelsPerUnit);
}

void Renderer::SetAsideUnshown() {
    Impl& impl = *mImpl;
    const bool covered = impl.Covered();
    const std::size_t before = impl.setAside.size();
    for (auto& entry : impl.cache) {
        const bool silhouette = entry.first.silhouette;
        const std::weak_ptr<const Sprite>& sprite = entry.second.sprite;
        std::erase_if(entry.second.steps, [&](auto& s) {
            if (!covered && s.second.lastUsedFrame + Impl::kUnusedFrames >= impl.frame) return false;
            impl.setAside.push_back({sprite, silhouette, s.first});
            return true;
        });
    }
    // What the drawing library held for them goes back to the system now (much of it lies in the heaps),
    // not some time later, so that what comes next (a film's decoder and pictures) takes that memory and
    // not more.
    if (impl.setAside.size() > before) ProcessMemory::ReturnFree();
}

void Renderer::RestoreSetAside() {
    mImpl->restorePending = true;
}

void Renderer::RestoreNow(Engine& engine) {
    Impl& impl = *mImpl;
    impl.restorePending = false;
    // The sprites that only nodes on their way out show (a level unloaded as the film over it ends) are
    // not made again: whether each sprite renderer of the loaded scenes, shown or not, stays.
    std::unordered_map<const Sprite*, bool> stays;
    auto visit = [&](auto& self, const Node& node, bool going) -> void {
        going = going || node.IsDestroyed() || node.IsDestroyRequested();
        for (const auto& c : node.Components()) {
            auto* sprite = ComponentCast<SpriteRenderer>(c.get());
            if (!sprite || !sprite->GetSprite()) continue;
            bool& kept = stays[sprite->GetSprite().get()];
            kept = kept || !(going || c->IsDestroyed() || c->IsDestroyRequested());
        }
        for (const auto& child : node.Children()) self(self, *child, going);
    };
    for (Scene* scene : engine.Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots()) visit(visit, *root, false);
    }
    struct Wanted {
        std::shared_ptr<const Sprite> sprite;
        bool silhouette;
        int step;
        float pixels;
    };
    std::vector<Wanted> wanted;
    for (auto& aside : std::exchange(impl.setAside, {})) {
        // Drawing at once (offscreen), what is shown is made when it is shown.
        if (!impl.async) break;
        if (std::shared_ptr<const Sprite> sprite = aside.sprite.lock()) {
            if (auto user = stays.find(sprite.get()); user != stays.end() && !user->second) continue;
            glm::ivec2 size = sprite->PixelSize(StepScale(aside.step));
            wanted.push_back(
                {std::move(sprite), aside.silhouette, aside.step, static_cast<float>(size.x) * size.y});
        }
    }
    // The largest first, as for a scene that loads.
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.pixels > b.pixels; });
    for (Wanted& w : wanted) {
        auto& textures = impl.cache[SpriteKey{w.sprite->Id(), w.silhouette}];
        if (textures.sprite.expired()) textures.sprite = w.sprite;
        if (textures.steps.contains(w.step) || !textures.pending.insert(w.step).second) continue;
        impl.Workers().Push({std::move(w.sprite), StepScale(w.step), w.silhouette, w.step});
    }
}

std::size_t Renderer::PendingRasterisations() const {
    return (mImpl->workers ? mImpl->workers->Pending() : 0) + mImpl->made.size();
}

void Renderer::FinishRasterisation() {
    // The workers wait while too many of their pictures wait: those are put up as they come, first those
    // collected already and not yet put up (a frame's share of time may have left some), for which the
    // workers would otherwise wait while this waits for them.
    mImpl->TakeResults();
    while (mImpl->workers && !mImpl->workers->WaitIdleOrResults()) mImpl->TakeResults();
    mImpl->TakeResults();
}

std::size_t Renderer::WaitingPictureBytes() const {
    return mImpl->workers ? mImpl->workers->WaitingBytes() : 0;
}

void Renderer::SetUploadBudget(double milliseconds) {
    mImpl->uploadBudget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(std::max(0.0, milliseconds)));
}

void Renderer::SetAsyncRasterisation(bool async) {
    mImpl->async = async;
}

TextureUse Renderer::TextureMemory() const {
    TextureUse use;
    use.textures = mImpl->device->textures;
    use.bytes = mImpl->device->textureBytes;
    std::unordered_set<const Texture*> pages;
    for (auto& [key, textures] : mImpl->cache) {
        for (auto& [step, entry] : textures.steps) {
            if (!entry.texture) continue;
            ++use.spritePictures;
            use.spriteBytes += static_cast<std::size_t>(entry.texture->Width()) * entry.texture->Height() * 4;
            if (const Texture* page = entry.texture->Page(); page && pages.insert(page).second) {
                use.atlasBytes += static_cast<std::size_t>(page->Width()) * page->Height() * 4;
            }
        }
    }
    use.atlasPages = pages.size();
    return use;
}

std::size_t Renderer::CachedTextureCount() const {
    std::size_t n = 0;
    for (auto& [key, textures] : mImpl->cache) {
        for (auto& [step, entry] : textures.steps) n += entry.texture ? 1 : 0;
    }
    return n;
}

}  // namespace Brakk::Engine
