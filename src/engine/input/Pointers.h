#pragma once
// Pointer events: the mouse and each finger point at a screen position; raycasters turn that position
// into the targets under it, top first, and the pointer system delivers enter, exit, down, up, click,
// drag and scroll to the top one. Raycasters are asked in priority order (the UI's before the world's),
// so the UI takes the pointer where it covers the world.

#include "engine/base/Math.h"
#include "engine/system/SystemEvents.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class PointerHandler;

struct PointerEvent {
    // The mouse's buttons are pointers of their own; touches use the finger's id.
    static constexpr std::int64_t MouseLeftId = -1;
    static constexpr std::int64_t MouseRightId = -2;
    static constexpr std::int64_t MouseMiddleId = -3;

    std::int64_t pointerId = MouseLeftId;
    bool touch = false;
    MouseButton button = MouseButton::Left;  // Left for touches
    Vec2 position{0, 0};                     // window pixels, origin at the top left
    Vec2 delta{0, 0};                        // since this pointer's previous event
    Vec2 pressPosition{0, 0};
    Vec2 scrollDelta{0, 0};
    // Where the current hit was found, in its raycaster's space (world units for world targets).
    Vec2 hitPosition{0, 0};
    int clickCount = 0;  // 1 for a click
    bool dragging = false;
    // Set by a handler that consumed the event.
    bool used = false;

    // Valid for the duration of the call.
    PointerHandler* currentHit = nullptr;  // the top target under the pointer now
    PointerHandler* entered = nullptr;     // the target the pointer is over
    PointerHandler* pressed = nullptr;     // the target that took the press
    PointerHandler* dragged = nullptr;     // the target being dragged
};

// Receives pointer events. Override what you need.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // A target that does not handle dragging keeps its click however far the pointer moves while down.
    virtual bool HandlesDrag() const { return false; }
    // False once the target is gone; it then gets nothing more, not even an exit.
    virtual bool PointerAlive() const { return true; }

    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    // Down and up on the same target without a drag in between.
    virtual void OnPointerClick(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
    // A drag ended over this target (which may be the dragged one itself).
    virtual void OnDrop(PointerEvent&) {}
    virtual void OnScroll(PointerEvent&) {}
};

struct PointerHit {
    std::weak_ptr<PointerHandler> handler;
    Vec2 position{0, 0};  // in the raycaster's space
};

class PointerRaycaster {
  public:
    virtual ~PointerRaycaster() = default;
    virtual bool RaycastEnabled() const { return true; }
    // Appends the targets at a screen position (window pixels), top first.
    virtual void Raycast(Vec2 screenPixels, std::vector<PointerHit>& hits) = 0;
};

// --- world targets

// A world-space area that a pointer can hit. A physics collider can provide one.
class PointerShape {
  public:
    virtual ~PointerShape() = default;
    virtual bool Contains(Vec2 world) const = 0;
    // Among targets of one layer and order, the higher key is on top.
    virtual float SortKey() const { return 0; }
};

class RectPointerShape : public PointerShape {
  public:
    explicit RectPointerShape(Rect rect) : mRect(rect) {}
    bool Contains(Vec2 world) const override { return mRect.Contains(world); }
    const Rect& GetRect() const { return mRect; }
    void SetRect(Rect rect) { mRect = rect; }

  private:
    Rect mRect;
};

// A simple polygon (even-odd rule); points in order, either direction.
class PolygonPointerShape : public PointerShape {
  public:
    explicit PolygonPointerShape(std::vector<Vec2> points) : mPoints(std::move(points)) {}
    bool Contains(Vec2 world) const override;
    std::span<const Vec2> Points() const { return mPoints; }

  private:
    std::vector<Vec2> mPoints;
};

bool PolygonContains(std::span<const Vec2> points, Vec2 p);

// Something in the world that a pointer can hit: a handler with a shape on a named layer.
class WorldPointerTarget : public PointerHandler {
  public:
    // The area it covers now, or nullptr for none.
    virtual const PointerShape* GetPointerShape() const = 0;
    virtual std::string_view PointerLayer() const = 0;
    // Within a layer, a higher order is on top.
    virtual int PointerOrder() const { return 0; }
};

// The registry of world targets. Layers are stacked in the order given to SetLayers (the last on top;
// a layer not listed lies below them all), then targets by their order, then by their shape's sort
// key, then by registration (the later on top).
class WorldRaycaster : public PointerRaycaster {
  public:
    using ScreenToWorld = std::function<Vec2(Vec2 screenPixels)>;

    // The camera's conversion; without one the world raycaster finds nothing.
    void SetScreenToWorld(ScreenToWorld convert) { mScreenToWorld = std::move(convert); }
    bool RaycastEnabled() const override { return mEnabled && mScreenToWorld != nullptr; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    void SetLayers(std::vector<std::string> bottomToTop) { mLayers = std::move(bottomToTop); }

    // Returns an id for Unregister. A target that is gone drops out by itself.
    int Register(std::weak_ptr<WorldPointerTarget> target);
    void Unregister(int id);
    std::size_t Count() const { return mTargets.size(); }

    void Raycast(Vec2 screenPixels, std::vector<PointerHit>& hits) override;

  private:
    int LayerRank(std::string_view layer);

    ScreenToWorld mScreenToWorld;
    bool mEnabled = true;
    std::vector<std::string> mLayers;
    struct Entry {
        std::weak_ptr<WorldPointerTarget> weak;
        WorldPointerTarget* target;  // read only while `weak` has not expired
    };
    std::map<int, Entry> mTargets;  // by registration
    int mNextId = 1;
};

// --- the dispatcher

class PointerSystem {
  public:
    PointerSystem();
    ~PointerSystem();
    PointerSystem(const PointerSystem&) = delete;
    PointerSystem& operator=(const PointerSystem&) = delete;

    // Not owned: the owner removes it before it goes. A lower priority is asked first; the world's is 100.
    void AddRaycaster(PointerRaycaster* raycaster, int priority);
    void RemoveRaycaster(PointerRaycaster* raycaster);
    WorldRaycaster& World() { return mWorld; }

    // Every live target at a screen position, in raycaster order and top first within each.
    std::vector<PointerHit> RaycastAll(Vec2 screenPixels);
    std::optional<PointerHit> Raycast(Vec2 screenPixels);

    // Switches for the mouse and for touch; a switched-off device leaves what it hovered and pressed.
    bool MouseEnabled() const { return mMouseEnabled; }
    void SetMouseEnabled(bool enabled) { mMouseEnabled = enabled; }
    bool TouchEnabled() const { return mTouchEnabled; }
    void SetTouchEnabled(bool enabled) { mTouchEnabled = enabled; }
    // How far (window pixels) a pointer must move while down before a drag begins.
    float DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(float pixels) { mDragThreshold = pixels; }

    // The target the mouse is over, or nullptr.
    PointerHandler* MouseHovered() const;
    bool AnyDragging() const;

    // --- fed by the input service, in event order, then processed once a frame
    struct PointerInput {
        enum class Kind : std::uint8_t { Move, Down, Up, Scroll, Leave, Cancel };
        Kind kind = Kind::Move;
        bool touch = false;
        std::int64_t pointerId = PointerEvent::MouseLeftId;  // touches: the finger; mouse moves: MouseLeftId
        MouseButton button = MouseButton::Left;
        Vec2 position{0, 0};
        Vec2 scroll{0, 0};
    };
    void Push(const PointerInput& input) { mQueue.push_back(input); }
    // Delivers the queued input, then refreshes what the mouse hovers at its position.
    void Process(std::optional<Vec2> mousePosition);

  private:
    struct State;
    struct Raycaster {
        PointerRaycaster* raycaster;
        int priority;
    };

    void Handle(const PointerInput& input);
    void MouseMove(Vec2 position);
    void Press(State& state, Vec2 position);
    void Release(State& state, Vec2 position, bool cancelled);
    void Drag(State& state, Vec2 position);
    void Hover(State& state, Vec2 position, const std::optional<PointerHit>& top);
    void LeaveMouse();
    void DropTouch(std::int64_t id, Vec2 position, bool cancelled);
    State& MouseState(MouseButton button);
    PointerEvent MakeEvent(const State& state, const std::optional<PointerHit>& top);
    template <class F>
    void Send(const std::weak_ptr<PointerHandler>& target, PointerEvent& event, F method);

    std::vector<Raycaster> mRaycasters;
    WorldRaycaster mWorld;
    std::vector<PointerInput> mQueue;
    std::map<std::int64_t, State> mStates;
    std::weak_ptr<PointerHandler> mMouseHover;
    Vec2 mMousePosition{0, 0};
    bool mMouseEnabled = true;
    bool mTouchEnabled = true;
    float mDragThreshold = 8;
};

}  // namespace Brakk::Engine
