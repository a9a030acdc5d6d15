#pragma once
// The UI service: once a frame it lays out every canvas (scale factors, rectangles, layout groups),
// takes the pointer for the widgets before the world does (its raycaster ranks first), and draws the
// canvases over the world through the renderer's screen layers. Install() adds it and registers the UI
// classes ("Brakk.Engine.UI.Button" ...).
//
// Screen units are output pixels with y up from the lower-left corner; pointer positions (window pixels,
// y down) turn into them with FromPointer.

#include "engine/base/Math.h"
#include "engine/input/Pointers.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UIEvents.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brakk::Engine {
class Input;
}

namespace Brakk::Engine::UI {

class Canvas;
class EventSystem;
class Graphic;

class UIService : public EngineService, public PointerRaycaster, public ScreenLayer {
  public:
    explicit UIService(Engine& engine);
    ~UIService() override;
    UIService(const UIService&) = delete;
    UIService& operator=(const UIService&) = delete;
    // The engine's UI service, added on first use, with the UI classes registered.
    static UIService& Install(Engine& engine);

    // The size of the output in pixels: the renderer's, else the input's window, else 1920 x 1080.
    Vec2 ScreenSize() const;
    Vec2 FromPointer(Vec2 pointer) const { return {pointer.x, ScreenSize().y - pointer.y}; }
    Vec2 ToPointer(Vec2 screen) const { return {screen.x, ScreenSize().y - screen.y}; }

    // The enabled canvases, as they come and go (a canvas tells the service itself).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Lays out every canvas now. The service does it each frame after the frame hooks, timed calls and
    // tweens, and again before drawing; the pointer meets the widgets where the last frame put them.
    void UpdateLayout();
    // The canvases that draw by their own sorting, back to front.
    std::vector<Canvas*> DrawRoots();
    // The top widget under a pointer position that takes the pointer, or nullptr.
    Graphic* GraphicAt(Vec2 pointer);

    EventSystem* CurrentEventSystem() const;
    void SetCurrentEventSystem(EventSystem* system);
    void ClearEventSystem(EventSystem* system);

    // Where the last layout put a node of a canvas that has no UIRect (a UIRect keeps its own): its
    // rectangle and its transform to the screen.
    std::optional<std::pair<Rect, Affine2>> Placed(const Node& node) const;

    // A flat white picture, for images without a sprite.
    const Texture* WhiteTexture();

    // Asks the renderer ahead of time for the pictures that a canvas's images will show, laid out and
    // walked as if it were shown (a hidden root canvas too; hidden nodes under it are left out), with
    // nothing drawn: in a window they are then made on the workers rather than in the frame that first
    // shows them. Its texts are laid out ahead in the same way (TextService::RenderAhead).
    void PrefetchImages(Canvas& root);

    // --- engine service
    void OnFrameBegin(Engine& engine) override;
    void OnAfterFrame(Engine& engine) override;
    void OnShutdown(Engine& engine) override;
    // --- raycaster
    void Raycast(Vec2 screenPixels, std::vector<PointerHit>& hits) override;
    // --- screen layer
    void DrawAfterCamera(const Camera& camera, RenderContext& context) override;
    void DrawOverScene(RenderContext& context) override;
    // A root canvas drawn over the scene fills the whole output with an opaque flat colour: its own
    // image, drawn at full alpha with no sprite or texture (a screen on a solid background). The frame
    // then draws only it and what comes after it.
    bool CoversOutput() override;

  private:
    class Target;
    void Attach();
    using PlacedNodes = std::unordered_map<const Node*, std::pair<Rect, Affine2>>;
    // `prefetch`: the root is walked even when hidden, its images alone, with the placing given.
    void Draw(Canvas& root, RenderContext& context, const PlacedNodes* prefetch = nullptr);
    std::shared_ptr<Target> TargetFor(Node& node);
    // The graphics under a screen point, top first, each with its draw root's node.
    std::vector<std::pair<Graphic*, Node*>> HitGraphics(Vec2 screen);

    Engine& mEngine;
    Input* mInput = nullptr;
    Renderer* mRenderer = nullptr;
    std::shared_ptr<Texture> mWhite;
    Handle<EventSystem> mEventSystem;
    std::unordered_map<Node*, std::shared_ptr<Target>> mTargets;
    // Kept so that the layout of every frame need not search the scenes for canvases.
    std::vector<Canvas*> mCanvases;
    PlacedNodes mPlaced;
    std::uint64_t mLaidOutFrame = ~0ull;
    std::uint64_t mDrawnFrame = ~0ull;
};

}  // namespace Brakk::Engine::UI
