#pragma once
// The renderer: draws every camera's view of the loaded scenes once a frame, into the window or, offscreen,
// into a picture of a fixed size (tests, the offscreen player, screenshots). Both go the same way.
//
// Sprites are rasterised on first use at the scale they are shown, rounded to a step of an eighth of an
// octave so that zooming does not rasterise every frame; a new step is rasterised on a worker thread
// while the nearest one there is is still shown (while a zoom goes on, only when that one is more than two
// steps away). Preload() rasterises a set of sprites on the workers during loading, and what lies within
// a quarter of a view of a camera is asked for ahead of coming into view. Pictures go when no longer
// needed: a scale a tenth of a second after another one of the sprite has taken over (one that only stood
// in for others as soon as a new one comes), everything of a sprite neither shown nor near a view for ten
// seconds, and what was held from before a scene loaded a second after it was last shown.

#include "engine/base/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class Window;
class Renderer;
class Scene;

class Camera;

// Something drawn over the world: the screen's widgets. The renderer calls it with a context whose world
// units are output pixels, y up from the output's lower-left corner.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    // Right after `camera` has drawn its view (widgets that belong to that camera).
    virtual void DrawAfterCamera(const Camera& /*camera*/, RenderContext& /*context*/) {}
    // Once, after every camera (widgets over the whole screen).
    virtual void DrawOverScene(RenderContext& /*context*/) {}
    // Whether what it draws over the scene hides the whole output now (a screen on an opaque background):
    // the frame then draws no camera's view and nothing after a camera, only the layers over the scene.
    virtual bool CoversOutput() { return false; }
};

struct RendererOptions {
    // Waits for the display's refresh when presenting (windowed only).
    bool vsync = true;
    // Tries the graphics card's renderer before the software one (windowed only).
    bool accelerated = true;
};

struct RendererResult {
    std::unique_ptr<Renderer> renderer;
    std::string error;  // one line, when `renderer` is empty
};

// What the renderer's textures hold, in bytes of their pixels (the drawing library's own copies).
struct TextureUse {
    std::size_t textures = 0;  // every texture made on the renderer: sprites, atlas pages, text, video...
    std::size_t bytes = 0;
    std::size_t spritePictures = 0;  // the sprite cache's pictures, on pages or not
    std::size_t spriteBytes = 0;     // their own pixels
    std::size_t atlasPages = 0;      // the pages that hold some of them
    std::size_t atlasBytes = 0;
};

class Renderer : public EngineService, public SpriteTextureSource {
  public:
    // Draws into a picture of `width` x `height` pixels with the software renderer; needs no display.
    static RendererResult CreateOffscreen(int width, int height);
    // Draws into the window: the accelerated renderer when there is one, else the software one.
    static RendererResult CreateForWindow(Window& window, const RendererOptions& options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsOffscreen() const;
    bool IsAccelerated() const;
    // The drawing back-end ("software", "opengl" ...), with the graphics driver where known.
    const std::string& BackendName() const;
    // The size of the output in pixels (the window's drawing area, or the offscreen picture).
    glm::ivec2 OutputSize() const;

    // --- the frame
    // Draws and presents, unless frame drawing is off.
    void OnRender(Engine& engine) override;
    // Off: the frames are not drawn (a run that only reads the game's state); a screenshot still draws
    // its frame. On by default.
    void SetFrameDrawing(bool on) { mFrameDrawing = on; }
    bool FrameDrawing() const { return mFrameDrawing; }
    void OnShutdown(Engine& engine) override;
    // Draws every camera's view into the back buffer, without presenting.
    void Draw(Engine& engine);
    void Present();
    // Makes presenting wait for the display's refresh when the count is above 0, and not wait at 0
    // (windowed; the frame does it with the engine clock's count). Kept as it is, and said once in the
    // log, when the drawing library cannot switch it.
    void FollowVSync(int vsyncCount);
    bool WaitsForRefresh() const;
    // Draws the frame again as the window would show it and writes it as PNG. False (and a logged
    // error) when that fails.
    bool SaveScreenshot(const std::filesystem::path& path);
    // The pixels of the back buffer as they are now.
    Image ReadPixels();

    // --- layers drawn over the world; not owned: the owner removes a layer before it goes
    void AddScreenLayer(ScreenLayer* layer);
    void RemoveScreenLayer(ScreenLayer* layer);
    // The view in which world units are output pixels, y up from the lower-left corner.
    CameraView ScreenView() const;

    // --- drawing below the scene (special screens and the benchmark)
    void Clear(Color color);
    // Fills `rect` of the output with a flat colour.
    void FillRect(const PixelRect& rect, Color color);
    // Stretches a texture over the whole output.
    void DrawFullScreen(const Texture& texture);
    // Sends a context's quads to the output.
    void Submit(const RenderContext& context);

    // --- textures
    // A texture of the image's pixels; with a silhouette it can carry additive flashes.
    std::shared_ptr<Texture> CreateTexture(const Image& image, bool withSilhouette = false);
    // Replaces the pixels of a texture of the same size; false when the sizes differ.
    bool UpdateTexture(Texture& texture, const Image& image);

    // --- sorting layers, back to front; drawables on a layer not listed draw on the first one
    void SetSortingLayers(std::vector<std::string> layers);
    const std::vector<std::string>& SortingLayers() const;
    int SortingLayerIndex(std::string_view layer) const;

    // --- sprite textures
    const Texture* SpriteTexture(const Sprite& sprite, float pixelsPerUnit, bool silhouette) override;
    void PrefetchSpriteTexture(const Sprite& sprite, float pixelsPerUnit) override;
    // The scale a sprite shown at `pixelsPerUnit` is rasterised at.
    static float RasterScale(float pixelsPerUnit);
    // Rasterises the sprites at the scale they will be shown (pixels per world unit) on the workers.
    void Preload(std::span<const std::shared_ptr<Sprite>> sprites, float pixelsPerUnit);
    // Preloads every sprite renderer of a scene (inactive ones included) as the main camera would show it.
    // First the pictures no view has shown for a tenth of a second go (the last scene's), so that they are
    // not held beside the new ones; for ten seconds, those still shown then (a loading screen's) go a
    // second after they were last shown.
    void PreloadScene(Engine& engine, Scene& scene);
    // For something that covers the whole output (a film over a level): the pictures that are not shown
    // go. While a screen layer covers the output, no camera draws, so all of them go at once (the few
    // that the layers over the scene show are made again as they are drawn); else those no view has
    // shown for a tenth of a second. The memory they took goes back to the system at once (what comes next
    // may allocate on other threads). RestoreSetAside has them made again on the workers, at the scales
    // they had, in the next frame that draws the scenes (none, if the program ends first), for the sprites
    // that still exist and that not only nodes being destroyed show.
    void SetAsideUnshown();
    void RestoreSetAside();
    // Takes a picture of the sprite that was rasterised elsewhere (at RasterScale(pixelsPerUnit)) as the
    // one for that scale; one of another size is not taken.
    void AdoptPicture(const std::shared_ptr<Sprite>& sprite, float pixelsPerUnit, const Image& image);
    // Rasterisations queued, running, or made and not yet put up on the graphics card.
    std::size_t PendingRasterisations() const;
    // Waits for the queued rasterisations and takes their textures.
    void FinishRasterisation();
    // Bytes of the pictures made in the background and not yet put up. The workers start no new one while
    // these come to 4 MB or more.
    std::size_t WaitingPictureBytes() const;
    // The time a frame spends at most putting up pictures made in the background (4 ms; at least one
    // goes up a frame, and one the frame shows goes up whatever the time).
    void SetUploadBudget(double milliseconds);
    // Off: a new scale is rasterised at once, on the main thread (offscreen runs, so shots repeat exactly).
    void SetAsyncRasterisation(bool async);
    std::size_t CachedTextureCount() const;
    TextureUse TextureMemory() const;

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    // The restore RestoreSetAside asked for, in a frame that draws the scenes.
    void RestoreNow(Engine& engine);
    std::unique_ptr<Impl> mImpl;
    bool mFrameDrawing = true;
};

}  // namespace Brakk::Engine
