#pragma once
// Sprites: pictures drawn from the SVG files of the content folder, a whole document or one element of it
// by id ("props/sofa.svg", "cast/jasko.svg#head"). A sprite knows its size and pivot in world units; the
// renderer rasterises it on first use at the scale it is shown, so it stays sharp at every zoom.

#include "engine/base/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Engine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brakk::Engine {

// A rasterised picture: `pixels` are 0xAARRGGBB words with straight (not premultiplied) alpha, rows top
// to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class SvgDocument;
struct SpritesAhead;

// An asset: scenes name it by its content path, as a field of type std::shared_ptr<Sprite>.
class Sprite : public Asset, public std::enable_shared_from_this<Sprite> {
  public:
    // Use SpriteLibrary::Get.
    Sprite(std::shared_ptr<SvgDocument> document, std::string name, std::string element, Rect sourceBounds,
           float svgUnitsPerWorldUnit);
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The reference it was loaded by: "props/sofa.svg" or "props/sofa.svg#cushion".
    const std::string& Name() const { return mName; }
    // Unique for the life of the process; keys the renderer's texture cache.
    std::uint64_t Id() const { return mId; }

    // Size in world units.
    Vec2 Size() const { return {mSourceBounds.width, mSourceBounds.height}; }
    // The pivot as a fraction of the size from the lower-left corner; (0.5, 0.5) unless set.
    Vec2 NormalisedPivot() const { return mPivot; }
    void SetNormalisedPivot(Vec2 pivot) { mPivot = pivot; }
    // The pivot in world units from the lower-left corner.
    Vec2 Pivot() const { return mPivot * Size(); }
    void SetPivot(Vec2 worldUnits);
    // Where the picture lies in its SVG document, in world units, y up from the document's lower-left
    // corner (puppet parts use it to find their place in the authored drawing).
    Rect SourceBounds() const { return mSourceBounds; }

    // Rasterises at `pixelsPerUnit` pixels per world unit. A silhouette keeps the alpha and makes every
    // pixel white (for additive flashes). Safe to call from any thread. Empty when rasterising fails:
    // the reason goes to `error` when given, else to the log (which only the main thread may use).
    std::optional<Image> Rasterise(float pixelsPerUnit, bool silhouette = false,
                                   std::string* error = nullptr) const;
    // The pixel size Rasterise gives at that scale.
    glm::ivec2 PixelSize(float pixelsPerUnit) const;

  private:
    std::shared_ptr<SvgDocument> mDocument;
    std::string mName;
    std::string mElement;  // "" for the whole document
    Rect mSourceBounds;
    float mSvgUnitsPerWorldUnit;
    Vec2 mPivot{0.5f, 0.5f};
    std::uint64_t mId;
};

// Loads sprites from the content folder and keeps each once. Missing files and elements are logged and
// give no sprite.
class SpriteLibrary : public EngineService {
  public:
    explicit SpriteLibrary(std::filesystem::path contentFolder);
    ~SpriteLibrary() override;

    // "folder/file.svg" or "folder/file.svg#elementId", relative to the content folder; nullptr (logged)
    // when it cannot be loaded.
    std::shared_ptr<Sprite> Get(std::string_view reference);
    // The same, with the reason in `error` instead of the log. With `keep` false the caller keeps the
    // sprite (the asset database does): the library finds it again only while somebody holds it.
    std::shared_ptr<Sprite> Load(std::string_view reference, std::string& error, bool keep = true);
    // How many SVG user units (pixels at 96 per inch) make one world unit; 100 unless set. Applies to
    // sprites loaded afterwards.
    static constexpr float kDefaultSvgUnitsPerWorldUnit = 100;
    float SvgUnitsPerWorldUnit() const { return mSvgUnitsPerWorldUnit; }
    void SetSvgUnitsPerWorldUnit(float units) {
        mSvgUnitsPerWorldUnit = units > 0 ? units : mSvgUnitsPerWorldUnit;
    }
    // Forgets the sprites nobody holds any more, and the documents only they used; gives how many of
    // both went.
    std::size_t Trim();
    // Parsed documents, many times the size of their files, are let go of (the next use parses the file
    // again) beyond this many, the least recently used first, whenever a file is parsed and at each
    // frame's end ...
    static constexpr std::size_t kParsedDocuments = 24;
    // ... and once no sprite has measured or rasterised from them for this many seconds of real time.
    static constexpr double kDocumentIdleSeconds = 2.0;
    // Lets go of the parsed documents beyond the `keep` most recently used, save those in use on another
    // thread now. Returns how many went.
    int LimitParsedDocuments(std::size_t keep);
    // Lets go of the parsed documents unused since `idleSeconds` before `now` (seconds on any one clock;
    // a use counts from the first call that sees it). Returns how many went.
    int ReleaseIdleDocuments(double now, double idleSeconds);
    // Whether the file's document is known and parsed now.
    bool IsDocumentParsed(std::string_view file) const;
    void OnFrameEnd(Engine& engine) override;
    // Takes over what `other` loaded ahead of its use (on another thread, which has let go of it) and this
    // library does not know yet, when both measure SVG units alike: the sprites as lent ones, found again
    // while somebody holds them, and their documents.
    void Adopt(SpriteLibrary&& other);
    // On any thread: loads the references into a library of its own, measuring SVG units as given, and
    // holds the sprites that load. What does not load is left to its use, which asks again and reports it.
    // The library keeps up to `parsedDocuments` documents parsed as it loads, the most recently used.
    static SpritesAhead LoadAhead(std::filesystem::path contentFolder,
                                  const std::vector<std::string>& references,
                                  float svgUnitsPerWorldUnit = kDefaultSvgUnitsPerWorldUnit,
                                  std::size_t parsedDocuments = kParsedDocuments);
    // Takes over what was loaded ahead (see Adopt) and gives back its sprites, to hold until their users do.
    std::vector<std::shared_ptr<Sprite>> Adopt(SpritesAhead&& ahead);

    const std::filesystem::path& ContentFolder() const { return mContentFolder; }

  private:
    std::shared_ptr<SvgDocument> Document(std::string_view file);
    int ReleaseIdle(double now, double idleSeconds);

    std::filesystem::path mContentFolder;
    float mSvgUnitsPerWorldUnit = kDefaultSvgUnitsPerWorldUnit;
    std::size_t mParsedDocuments = kParsedDocuments;  // kept parsed as files are parsed
    std::unordered_map<std::string, std::shared_ptr<Sprite>> mSprites;
    std::unordered_map<std::string, std::weak_ptr<Sprite>> mLent;
    std::unordered_map<std::string, std::shared_ptr<SvgDocument>> mDocuments;
    std::unordered_map<std::string, std::string> mFailed;  // reference -> reason
    // What the last frame end saw: the count of document changes, and the oldest note of a use among
    // the documents still parsed; pending when something else touched the documents or their notes.
    std::uint64_t mSeenDocumentChanges = 0;
    std::optional<double> mOldestParsedSeenAt;
    bool mFrameEndPending = true;
};

// Sprites loaded ahead of their use on another thread (SpriteLibrary::LoadAhead), in the library they were
// loaded into; more may be loaded into it before it is handed over.
struct SpritesAhead {
    std::unique_ptr<SpriteLibrary> library;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

}  // namespace Brakk::Engine
