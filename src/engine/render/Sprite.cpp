#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/system/Paths.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace Brakk::Engine {

// Counts every use of a parsed document, so that the least recently used is known.
std::atomic<std::uint64_t> gDocumentUses{0};
// Counts every change of what the library's end-of-frame look at its documents reads (a use counted, a
// document parsed or let go of), after the change: a frame end that sees the same count as the last one
// and no document idle for long enough has nothing to do.
std::atomic<std::uint64_t> gDocumentChanges{0};

// One SVG file. librsvg's handle is not safe to use from two threads at once, so every use holds the lock;
// different documents rasterise in parallel. The parsed document is many times the size of its file, and
// most are used only while a scene loads and while their pictures are made: the library keeps only the
// most recently used parsed and lets go of any that has lain unused a while; the next use parses the file
// again.
class SvgDocument {
  public:
    ~SvgDocument() {
        if (mHandle) g_object_unref(mHandle);
    }

    static std::shared_ptr<SvgDocument> Load(const std::filesystem::path& path, std::string& error) {
        auto document = std::shared_ptr<SvgDocument>(new SvgDocument());
        document->mPath = path;
        document->mHandle = Parse(path, error);
        if (!document->mHandle) return nullptr;
        auto size = Measure(document->mHandle);
        if (!size) {
            error = "the document has no size (give it width and height, or a viewBox)";
            return nullptr;
        }
        document->mWidth = size->x;
        document->mHeight = size->y;
        document->mUses = 1;  // parsed to be used now
        document->mLastUse = ++gDocumentUses;
        document->mIsParsed = true;
        gDocumentChanges.fetch_add(1, std::memory_order_release);
        return document;
    }

    // The ink rectangle of an element ("" for the whole document) in document units, y down.
    std::optional<RsvgRectangle> Bounds(const std::string& element, std::string& error) {
        std::lock_guard lock(mMutex);
        RsvgRectangle viewport{0, 0, mWidth, mHeight};
        if (element.empty()) return viewport;
        if (!Parsed(error)) return std::nullopt;
        std::string id = "#" + element;
        if (!rsvg_handle_has_sub(mHandle, id.c_str())) {
            error = fmt::format("no element with id '{0}'", element);
            return std::nullopt;
        }
        RsvgRectangle ink{}, logical{};
        GError* gerror = nullptr;
        if (!rsvg_handle_get_geometry_for_layer(mHandle, id.c_str(), &viewport, &ink, &logical, &gerror)) {
            error = gerror ? gerror->message : "no geometry";
            if (gerror) g_error_free(gerror);
            return std::nullopt;
        }
        if (!(ink.width > 0 && ink.height > 0)) {
            error = fmt::format("element '{0}' draws nothing", element);
            return std::nullopt;
        }
        return ink;
    }

    // Draws `element` so that its ink rectangle `ink` (document units) fills the cairo surface of
    // `pixels`, at `scale` pixels per document unit.
    bool Render(cairo_t* cr, const std::string& element, const RsvgRectangle& ink, double scale,
                glm::ivec2 pixels, std::string& error) {
        std::lock_guard lock(mMutex);
        if (!Parsed(error)) return false;
        // Whole pixels make the surface a little larger than the exact scale; stretch to fill it.
        cairo_scale(cr, pixels.x / (ink.width * scale), pixels.y / (ink.height * scale));
        RsvgRectangle viewport{-ink.x * scale, -ink.y * scale, mWidth * scale, mHeight * scale};
        std::string id = element.empty() ? std::string() : "#" + element;
        GError* gerror = nullptr;
        if (!rsvg_handle_render_layer(mHandle, cr, element.empty() ? nullptr : id.c_str(), &viewport,
                                      &gerror)) {
            error = gerror ? gerror->message : "cannot render";
            if (gerror) g_error_free(gerror);
            return false;
        }
        return true;
    }

    double Width() const { return mWidth; }
    double Height() const { return mHeight; }

    // Lets go of the parsed document, unless a worker is using it now; true when it went.
    bool Release() {
        std::unique_lock lock(mMutex, std::try_to_lock);
        if (!lock || !mHandle) return false;
        g_object_unref(mHandle);
        mHandle = nullptr;
        mIsParsed = false;
        gDocumentChanges.fetch_add(1, std::memory_order_release);
        return true;
    }
    bool IsParsed() const { return mIsParsed.load(std::memory_order_relaxed); }
    // Counts the uses that needed the parsed document.
    std::uint64_t Uses() const { return mUses.load(std::memory_order_relaxed); }
    // Larger for a more recent use, among all documents.
    std::uint64_t LastUse() const { return mLastUse.load(std::memory_order_relaxed); }

    // The library's note of when it last saw the count of uses change (main thread only).
    std::uint64_t seenUses = 0;
    double seenAt = 0;

  private:
    SvgDocument() = default;

    static RsvgHandle* Parse(const std::filesystem::path& path, std::string& error) {
        GError* gerror = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
        if (!handle) error = gerror ? gerror->message : "unreadable";
        if (gerror) g_error_free(gerror);
        return handle;
    }

    static std::optional<glm::dvec2> Measure(RsvgHandle* handle) {
        gdouble w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
            gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
            RsvgLength width{}, height{};
            RsvgRectangle viewBox{};
            rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                                 &viewBox);
            if (hasViewBox) {
                w = viewBox.width;
                h = viewBox.height;
            }
        }
        if (!(w > 0 && h > 0)) return std::nullopt;
        return glm::dvec2{w, h};
    }

    // The parsed document, read again from the file when it was let go of (under the lock).
    bool Parsed(std::string& error) {
        bool parsed = Reparsed(error);
        gDocumentChanges.fetch_add(1, std::memory_order_release);
        return parsed;
    }
    bool Reparsed(std::string& error) {
        mUses.fetch_add(1, std::memory_order_relaxed);
        mLastUse = ++gDocumentUses;
        if (mHandle) return true;
        std::string why;
        RsvgHandle* handle = Parse(mPath, why);
        if (!handle) {
            error = fmt::format("its file cannot be read again: {0}", why);
            return false;
        }
        // Its sprites were measured in the document as it was: one of another size would not fit them.
        auto size = Measure(handle);
        if (!size || size->x != mWidth || size->y != mHeight) {
            g_object_unref(handle);
            error = "its file has changed since it was loaded";
            return false;
        }
        mHandle = handle;
        mIsParsed = true;
        return true;
    }

    std::mutex mMutex;
    std::filesystem::path mPath;
    RsvgHandle* mHandle = nullptr;
    std::atomic<std::uint64_t> mUses{0};
    std::atomic<std::uint64_t> mLastUse{0};
    std::atomic<bool> mIsParsed{false};
    double mWidth = 0, mHeight = 0;
};

namespace {

std::atomic<std::uint64_t> gNextSpriteId{1};

// Cairo's pixels are premultiplied; the renderers blend straight alpha (the software one has no
// premultiplied mode), so undo it.
std::uint32_t Unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto channel = [&](int shift) {
        std::uint32_t c = (p >> shift) & 0xff;
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

Sprite::Sprite(std::shared_ptr<SvgDocument> document, std::string name, std::string element,
               Rect sourceBounds, float svgUnitsPerWorldUnit)
    : mDocument(std::move(document)),
      mName(std::move(name)),
      mElement(std::move(element)),
      mSourceBounds(sourceBounds),
      mSvgUnitsPerWorldUnit(svgUnitsPerWorldUnit),
      mId(gNextSpriteId++) {}

Sprite::~Sprite() = default;

void Sprite::SetPivot(Vec2 worldUnits) {
    Vec2 size = Size();
    mPivot = {size.x > 0 ? worldUnits.x / size.x : 0.5f, size.y > 0 ? worldUnits.y / size.y : 0.5f};
}

glm::ivec2 Sprite::PixelSize(float pixelsPerUnit) const {
    // A thousandth of a pixel of slack, so that exact sizes do not round up to an extra column.
    auto side = [&](float units) {
        return std::max(1, static_cast<int>(std::ceil(units * pixelsPerUnit - 1e-3f)));
    };
    return {side(mSourceBounds.width), side(mSourceBounds.height)};
}

std::optional<Image> Sprite::Rasterise(float pixelsPerUnit, bool silhouette, std::string* errorOut) const {
    auto fail = [&](std::string why) -> std::optional<Image> {
        if (errorOut) {
            *errorOut = std::move(why);
        } else {
            Log::Error("Sprite: {0}", why);
        }
        return std::nullopt;
    };
    if (!(pixelsPerUnit > 0))
        return fail(fmt::format("cannot draw '{0}' at scale {1}", mName, pixelsPerUnit));
    std::string error;
    // Document units, y down, as librsvg measures them.
    RsvgRectangle ink{mSourceBounds.x * mSvgUnitsPerWorldUnit,
                      mDocument->Height() - (mSourceBounds.y + mSourceBounds.height) * mSvgUnitsPerWorldUnit,
                      mSourceBounds.width * mSvgUnitsPerWorldUnit,
                      mSourceBounds.height * mSvgUnitsPerWorldUnit};
    glm::ivec2 size = PixelSize(pixelsPerUnit);
    // Cairo draws straight into the picture's own pixels (its rows of 32-bit pixels need no padding),
    // so that a big picture is not held twice while it is made.
    Image image;
    image.width = size.x;
    image.height = size.y;
    constexpr int kCairoLimit = 32767;
    if (size.y > kCairoLimit || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, size.x) != size.x * 4)
        return fail(fmt::format("cannot make a {0}x{1} picture for '{2}'", size.x, size.y, mName));
    image.pixels.resize(static_cast<std::size_t>(size.x) * size.y);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * 4);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return fail(fmt::format("cannot make a {0}x{1} picture for '{2}'", size.x, size.y, mName));
    }
    cairo_t* cr = cairo_create(surface);
    bool ok = mDocument->Render(cr, mElement, ink, pixelsPerUnit / mSvgUnitsPerWorldUnit, size, error);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    if (!ok) return fail(fmt::format("cannot draw '{0}': {1}", mName, error));
    for (std::uint32_t& p : image.pixels) {
        p = silhouette ? ((p & 0xff000000u) | 0x00ffffffu) : Unpremultiply(p);
    }
    return image;
}

SpriteLibrary::SpriteLibrary(std::filesystem::path contentFolder)
    : mContentFolder(std::move(contentFolder)) {}

SpriteLibrary::~SpriteLibrary() = default;

std::shared_ptr<SvgDocument> SpriteLibrary::Document(std::string_view file) {
    std::string key(file);
    if (auto it = mDocuments.find(key); it != mDocuments.end()) return it->second;
    Paths paths(mContentFolder, {});
    auto path = paths.Content(file);
    if (!path) {
        mFailed[key] = "the name leaves the content folder";
        return nullptr;
    }
    std::string error;
    auto document = SvgDocument::Load(*path, error);
    if (!document) {
        mFailed[key] = error;
        return nullptr;
    }
    mDocuments.emplace(key, document);
    mFrameEndPending = true;
    LimitParsedDocuments(mParsedDocuments);
    return document;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view reference) {
    std::string error;
    bool known = mFailed.contains(std::string(reference));
    auto sprite = Load(reference, error);
    if (!sprite && !known) Log::Error("SpriteLibrary: cannot load sprite '{0}': {1}", reference, error);
    return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::Load(std::string_view reference, std::string& error, bool keep) {
    std::string key(reference);
    if (auto it = mSprites.find(key); it != mSprites.end()) return it->second;
    if (auto it = mLent.find(key); it != mLent.end()) {
        if (auto sprite = it->second.lock()) {
            if (keep) mSprites.emplace(key, sprite);
            return sprite;
        }
        mLent.erase(it);
    }
    if (auto it = mFailed.find(key); it != mFailed.end()) {
        error = it->second;
        return nullptr;
    }

    auto hash = reference.find('#');
    std::string_view file = reference.substr(0, hash);
    std::string element =
        hash == std::string_view::npos ? std::string() : std::string(reference.substr(hash + 1));
    auto fail = [&](const std::string& why) {
        error = why;
        mFailed[key] = why;
        return nullptr;
    };
    if (file.empty() || (hash != std::string_view::npos && element.empty())) return fail("not a sprite name");

    auto document = Document(file);
    if (!document) return fail(mFailed[std::string(file)]);
    std::string why;
    auto ink = document->Bounds(element, why);
    if (!ink) return fail(why);
    float u = mSvgUnitsPerWorldUnit;
    Rect bounds{static_cast<float>(ink->x / u),
                static_cast<float>((document->Height() - ink->y - ink->height) / u),
                static_cast<float>(ink->width / u), static_cast<float>(ink->height / u)};
    auto sprite = std::make_shared<Sprite>(document, key, element, bounds, u);
    sprite->SetAssetPath(key);
    if (keep) {
        mSprites.emplace(key, sprite);
    } else {
        mLent.insert_or_assign(key, sprite);
    }
    return sprite;
}

void SpriteLibrary::Adopt(SpriteLibrary&& other) {
    if (other.mSvgUnitsPerWorldUnit != mSvgUnitsPerWorldUnit) return;
    mFrameEndPending = true;
    for (auto& [key, document] : other.mDocuments) mDocuments.try_emplace(key, document);
    for (auto& [key, sprite] : other.mSprites) {
        if (mSprites.contains(key) || mFailed.contains(key)) continue;
        if (auto lent = mLent.find(key); lent != mLent.end() && !lent->second.expired()) continue;
        mLent.insert_or_assign(key, sprite);
    }
    other.mSprites.clear();
    other.mLent.clear();
    other.mDocuments.clear();
}

SpritesAhead SpriteLibrary::LoadAhead(std::filesystem::path contentFolder,
                                      const std::vector<std::string>& references, float svgUnitsPerWorldUnit,
                                      std::size_t parsedDocuments) {
    SpritesAhead ahead;
    ahead.library = std::make_unique<SpriteLibrary>(std::move(contentFolder));
    ahead.library->SetSvgUnitsPerWorldUnit(svgUnitsPerWorldUnit);
    ahead.library->mParsedDocuments = parsedDocuments;
    for (const std::string& reference : references) {
        std::string ignored;
        if (auto sprite = ahead.library->Load(reference, ignored)) ahead.sprites.push_back(std::move(sprite));
    }
    return ahead;
}

std::vector<std::shared_ptr<Sprite>> SpriteLibrary::Adopt(SpritesAhead&& ahead) {
    if (ahead.library) Adopt(std::move(*ahead.library));
    ahead.library.reset();
    return std::move(ahead.sprites);
}

int SpriteLibrary::ReleaseIdleDocuments(double now, double idleSeconds) {
    // Called on another clock than the frame end's, it moves the notes that the frame end relies on.
    mFrameEndPending = true;
    return ReleaseIdle(now, idleSeconds);
}

int SpriteLibrary::ReleaseIdle(double now, double idleSeconds) {
    int released = 0;
    std::optional<double> oldest;
    for (auto& [file, document] : mDocuments) {
        std::uint64_t uses = document->Uses();
        if (uses != document->seenUses) {
            document->seenUses = uses;
            document->seenAt = now;
        } else if (now - document->seenAt >= idleSeconds && document->Release()) {
            ++released;
        }
        // Still parsed: one that a worker held just now is tried again at the next frame end.
        if (document->IsParsed()) oldest = std::min(oldest.value_or(document->seenAt), document->seenAt);
    }
    mOldestParsedSeenAt = oldest;
    return released;
}

int SpriteLibrary::LimitParsedDocuments(std::size_t keep) {
    std::vector<SvgDocument*> parsed;
    for (auto& [file, document] : mDocuments) {
        if (document->IsParsed()) parsed.push_back(document.get());
    }
    if (parsed.size() <= keep) return 0;
    std::sort(parsed.begin(), parsed.end(),
              [](const SvgDocument* a, const SvgDocument* b) { return a->LastUse() > b->LastUse(); });
    int released = 0;
    for (std::size_t i = keep; i < parsed.size(); ++i) released += parsed[i]->Release() ? 1 : 0;
    return released;
}

bool SpriteLibrary::IsDocumentParsed(std::string_view file) const {
    auto it = mDocuments.find(std::string(file));
    return it != mDocuments.end() && it->second->IsParsed();
}

void SpriteLibrary::OnFrameEnd(Engine& engine) {
    const double now = engine.GetTime().RealNowPrecise();
    // Read before looking at the documents: a change made meanwhile shows at the next frame end.
    const std::uint64_t changes = gDocumentChanges.load(std::memory_order_acquire);
    // Nothing used, parsed, let go of or taken over since the last look, and no parsed document idle long
    // enough (the oldest note is the first to be), gives the same answer as that look: nothing to let go.
    if (!mFrameEndPending && changes == mSeenDocumentChanges &&
        !(mOldestParsedSeenAt && now - *mOldestParsedSeenAt >= kDocumentIdleSeconds))
        return;
    mSeenDocumentChanges = changes;
    mFrameEndPending = false;
    ReleaseIdle(now, kDocumentIdleSeconds);
    LimitParsedDocuments(kParsedDocuments);
    // One that a worker held stays beyond the limit: tried again at the next frame end.
    std::size_t parsed = 0;
    for (auto& [file, document] : mDocuments) parsed += document->IsParsed() ? 1 : 0;
    if (parsed > kParsedDocuments) mFrameEndPending = true;
}

std::size_t SpriteLibrary::Trim() {
    mFrameEndPending = true;
    std::size_t gone = std::erase_if(mSprites, [](auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(mLent, [](auto& entry) { return entry.second.expired(); });
    gone += std::erase_if(mDocuments, [](auto& entry) { return entry.second.use_count() == 1; });
    return gone;
}

}  // namespace Brakk::Engine
