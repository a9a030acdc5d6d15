/*
 * Turns queued mouse and touch input into enter, exit, down, up, click, drag, drop and scroll
 * calls on the handlers under the pointer. Process empties the queue through Handle, which finds
 * the state of the touch or mouse button and passes it to Press, Drag, Release or Hover. The front
 * hit comes from Raycast, which joins the results of the raycasters in priority order; the world
 * raycaster is one of them. Handlers are remembered as weak pointers between events and checked
 * again before use, so one that dies or is disabled in the middle of a gesture gets no further
 * calls.
 */
#include "engine/input/Pointers.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <exception>

namespace Brakk::Engine {

// Even-odd test: counts the edges that a ray from p towards larger x crosses, and an odd count
// means inside. For the square (0,0) (4,0) (4,4) (0,4) and p (2,2), only the edge at x = 4 lies to
// the right, so the answer is true.
bool PolygonContains(std::span<const Vec2> points, Vec2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline. With no points the
    // start value wraps around, but the loop body never runs and the result is false.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2& a = points[i];
        const Vec2& b = points[j];
        // The first half is true only when the edge's ends lie on different sides of p.y, so b.y -
        // a.y cannot be zero in the division. The strict comparison also counts a corner at
        // exactly p.y for just one of its two edges when the outline passes through it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool PolygonPointerShape::Contains(Vec2 world) const {
    return mPoints.size() >= 3 && PolygonContains(mPoints, world);
}

// --- world raycaster

int WorldRaycaster::Register(std::weak_ptr<WorldPointerTarget> target) {
    int id = mNextId++;
    // Taken before the weak pointer is moved away. The raw pointer is a shortcut for Raycast,
    // valid only while the weak pointer beside it has not expired.
    WorldPointerTarget* raw = target.lock().get();
    mTargets.emplace(id, Entry{std::move(target), raw});
    return id;
}

void WorldRaycaster::Unregister(int id) {
    mTargets.erase(id);
}

// Position in mLayers, where later means further in front. An unlisted layer ranks -1, behind
// every listed one.
int WorldRaycaster::LayerRank(std::string_view layer) {
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        if (NameEquals(mLayers[i], layer)) return static_cast<int>(i);
    }
    return -1;
}

void WorldRaycaster::Raycast(Vec2 screenPixels, std::vector<PointerHit>& hits) {
    if (!RaycastEnabled()) return;
    Vec2 world = mScreenToWorld(screenPixels);
    struct Found {
        int rank, order;
        float key;
        int id;
        std::weak_ptr<PointerHandler> handler;
    };
    std::vector<Found> found;
    // Every target is tested at every frame's hover: a live one is read through its pointer, and only a
    // hit one is handed out as a weak pointer. Testing it frees nothing.
    for (auto it = mTargets.begin(); it != mTargets.end();) {
        // Targets that went away without unregistering are dropped here, before their raw pointer
        // is touched.
        if (it->second.weak.expired()) {
            it = mTargets.erase(it);
            continue;
        }
        WorldPointerTarget* target = it->second.target;
        const PointerShape* shape = target->GetPointerShape();
        if (target->PointerAlive() && shape && shape->Contains(world)) {
            found.push_back({LayerRank(target->PointerLayer()), target->PointerOrder(), shape->SortKey(),
                             it->first, std::weak_ptr<PointerHandler>(it->second.weak)});
        }
        ++it;
    }
    // Front first: layer rank, then order, then the shape's sort key, and last the newer
    // registration. With layers "ground" and "props", a hit on "props" with order 0 comes before
    // one on "ground" with order 50. Ids are unique, so ties cannot leave the result to chance.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.rank != b.rank) return a.rank > b.rank;
        if (a.order != b.order) return a.order > b.order;
        if (a.key != b.key) return a.key > b.key;
        return a.id > b.id;
    });
    // Appended, never replaced: hits already in the list come from raycasters that were asked
    // earlier and stay in front.
    for (auto& f : found) hits.push_back({f.handler, world});
}

// --- dispatcher

struct PointerSystem::State {
    std::int64_t id = PointerEvent::MouseLeftId;
    bool touch = false;
    MouseButton button = MouseButton::Left;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    // Fixed at the press; the drag threshold is measured from here and not from the last move.
    Vec2 pressPosition{0, 0};
    bool down = false;
    bool dragging = false;
    // Set by Press and cleared by Release, as is the dragged handler below, which stays empty
    // until the threshold is passed.
    std::weak_ptr<PointerHandler> pressed;
    std::weak_ptr<PointerHandler> dragged;
    std::weak_ptr<PointerHandler> entered;  // touches; the mouse shares mMouseHover
};

PointerSystem::PointerSystem() {
    AddRaycaster(&mWorld, 100);
}

PointerSystem::~PointerSystem() = default;

void PointerSystem::AddRaycaster(PointerRaycaster* raycaster, int priority) {
    // Adding a raycaster again moves it to the new priority instead of listing it twice.
    RemoveRaycaster(raycaster);
    // Keeps the list ascending, with equal priorities in the order they were added. A raycaster
    // added with 50 is asked before the world at 100, so its hits win. The list does not own its
    // entries: remove one before it is destroyed.
    auto at = std::upper_bound(mRaycasters.begin(), mRaycasters.end(), priority,
                               [](int p, const Raycaster& r) { return p < r.priority; });
    mRaycasters.insert(at, {raycaster, priority});
}

void PointerSystem::RemoveRaycaster(PointerRaycaster* raycaster) {
    std::erase_if(mRaycasters, [&](const Raycaster& r) { return r.raycaster == raycaster; });
}

std::vector<PointerHit> PointerSystem::RaycastAll(Vec2 screenPixels) {
    std::vector<PointerHit> hits;
    // A raycaster may be removed by what it calls: walk a copy.
    auto raycasters = mRaycasters;
    for (auto& r : raycasters) {
        if (r.raycaster->RaycastEnabled()) r.raycaster->Raycast(screenPixels, hits);
    }
    // Filtered after all raycasters have run, as a later one may have disabled a handler found by
    // an earlier one. Raycast can therefore take the front entry as it is.
    std::erase_if(hits, [](const PointerHit& h) {
        auto handler = h.handler.lock();
        return !handler || !handler->PointerAlive();
    });
    return hits;
}

std::optional<PointerHit> PointerSystem::Raycast(Vec2 screenPixels) {
    auto hits = RaycastAll(screenPixels);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

namespace {

// The one test for whether a remembered handler still counts: it must exist and report itself
// alive. The returned shared pointer keeps it in existence while the caller works with it.
std::shared_ptr<PointerHandler> Live(const std::weak_ptr<PointerHandler>& weak) {
    auto handler = weak.lock();
    return handler && handler->PointerAlive() ? handler : nullptr;
}

// Two empty or dead handlers are not the same, so a release over nothing after a press on nothing
// makes no click.
bool Same(const std::weak_ptr<PointerHandler>& a, const std::weak_ptr<PointerHandler>& b) {
    auto la = Live(a);
    return la && la == Live(b);
}

}  // namespace

PointerHandler* PointerSystem::MouseHovered() const {
    // Does not keep the handler alive, so ask again each time instead of storing the result.
    return Live(mMouseHover).get();
}

bool PointerSystem::AnyDragging() const {
    return std::any_of(mStates.begin(), mStates.end(), [](auto& s) { return s.second.dragging; });
}

PointerEvent PointerSystem::MakeEvent(const State& state, const std::optional<PointerHit>& top) {
    PointerEvent e;
    e.pointerId = state.id;
    e.touch = state.touch;
    e.button = state.button;
    e.position = state.position;
    e.delta = state.delta;
    e.pressPosition = state.pressPosition;
    e.dragging = state.dragging;
    if (top) {
        e.currentHit = Live(top->handler).get();
        e.hitPosition = top->position;
    }
    // The three mouse buttons share one hover, while each touch has its own.
    e.entered = Live(state.touch ? state.entered : mMouseHover).get();
    e.pressed = Live(state.pressed).get();
    e.dragged = Live(state.dragged).get();
    return e;
}

template <class F>
void PointerSystem::Send(const std::weak_ptr<PointerHandler>& target, PointerEvent& event, F method) {
    auto handler = Live(target);
    if (!handler) return;
    // An exception stops at this one call, so the remaining events of the gesture are still sent
    // and the state is still reset.
    try {
        ((*handler).*method)(event);
    } catch (const std::exception& e) {
        Log::Error("Pointer event handler failed: {}", e.what());
    } catch (...) {
        Log::Error("Pointer event handler failed");
    }
}

PointerSystem::State& PointerSystem::MouseState(MouseButton button) {
    std::int64_t id = button == MouseButton::Left    ? PointerEvent::MouseLeftId
                      : button == MouseButton::Right ? PointerEvent::MouseRightId
                                                     : PointerEvent::MouseMiddleId;
    // Creates the state at first use. A new one starts out as the left button, which is why id and
    // button are written each time.
    State& s = mStates[id];
    s.id = id;
    s.button = button;
    return s;
}

void PointerSystem::Hover(State& state, Vec2 position, const std::optional<PointerHit>& top) {
    std::weak_ptr<PointerHandler>& entered = state.touch ? state.entered : mMouseHover;
    std::weak_ptr<PointerHandler> now = top ? top->handler : std::weak_ptr<PointerHandler>();
    // Nothing to report when the handler is unchanged or there is none on either side. Storing the
    // new value still replaces a dead handler with an empty one.
    if (Same(entered, now) || (!Live(entered) && !Live(now))) {
        entered = now;
        return;
    }
    state.position = position;
    auto previous = entered;
    if (Live(previous)) {
        // Cleared before the exit call, so the event and MouseHovered show no hovered handler
        // while it runs. The copy above keeps the target to send to. A handler that has died gets
        // no exit.
        entered.reset();
        PointerEvent e = MakeEvent(state, top);
        Send(previous, e, &PointerHandler::OnPointerExit);
    }
    entered = now;
    if (Live(now)) {
        PointerEvent e = MakeEvent(state, top);
        Send(now, e, &PointerHandler::OnPointerEnter);
    }
}

void PointerSystem::Press(State& state, Vec2 position) {
    auto top = Raycast(position);
    state.delta = position - state.position;
    state.position = position;
    // Hover goes first, so a touch handler gets its enter before its down.
    Hover(state, position, top);
    state.down = true;
    state.dragging = false;
    state.pressPosition = position;
    state.pressed = top ? top->handler : std::weak_ptr<PointerHandler>();
    state.dragged.reset();
    PointerEvent e = MakeEvent(state, top);
    Send(state.pressed, e, &PointerHandler::OnPointerDown);
}

void PointerSystem::Drag(State& state, Vec2 position) {
    if (!state.down) return;
    auto pressed = Live(state.pressed);
    // Only a live pressed handler that wants drags can start one. Pressed at (10,10) and moved to
    // (13,14), the distance is 5, which begins a drag for any threshold up to 5.
    if (!state.dragging && pressed && pressed->HandlesDrag() &&
        glm::length(position - state.pressPosition) >= mDragThreshold) {
        state.dragging = true;
        state.dragged = state.pressed;
        auto top = Raycast(position);
        PointerEvent e = MakeEvent(state, top);
        Send(state.dragged, e, &PointerHandler::OnBeginDrag);
    }
    // Also runs in the call that began the drag, so the first OnDrag follows OnBeginDrag at the
    // same position. The second raycast sees what the begin handler may have moved or disabled.
    if (state.dragging) {
        auto top = Raycast(position);
        PointerEvent e = MakeEvent(state, top);
        Send(state.dragged, e, &PointerHandler::OnDrag);
    }
}

// Sends up, then click or drop, then end of drag. A cancelled release still sends up and end of
// drag, but with no hit, and neither click nor drop.
void PointerSystem::Release(State& state, Vec2 position, bool cancelled) {
    if (!state.down) return;
    state.delta = position - state.position;
    state.position = position;
    auto top = cancelled ? std::nullopt : Raycast(position);
    PointerEvent up = MakeEvent(state, top);
    Send(state.pressed, up, &PointerHandler::OnPointerUp);
    // A drag never ends in a click, even when it comes back to where it began.
    if (!cancelled && !state.dragging && top && Same(top->handler, state.pressed)) {
        PointerEvent click = MakeEvent(state, top);
        click.clickCount = 1;
        Send(state.pressed, click, &PointerHandler::OnPointerClick);
    }
    if (state.dragging) {
        // The drop goes to whatever is in front, which can be the dragged handler itself if it
        // lies under the pointer.
        if (!cancelled && top) {
            PointerEvent drop = MakeEvent(state, top);
            Send(top->handler, drop, &PointerHandler::OnDrop);
        }
        PointerEvent end = MakeEvent(state, top);
        end.dragging = false;
        Send(state.dragged, end, &PointerHandler::OnEndDrag);
    }
    // Reset only after the events, because MakeEvent reads the pressed and dragged handlers from
    // this state.
    state.down = false;
    state.dragging = false;
    state.pressed.reset();
    state.dragged.reset();
}

void PointerSystem::MouseMove(Vec2 position) {
    Vec2 delta = position - mMousePosition;
    mMousePosition = position;
    // All three buttons get the same move, as each may hold its own drag. Hover is left alone
    // here; Process brings it up to date after the queue.
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        State& s = MouseState(b);
        s.delta = delta;
        s.position = position;
        Drag(s, position);
    }
}

void PointerSystem::LeaveMouse() {
    State& s = MouseState(MouseButton::Left);
    Hover(s, s.position, std::nullopt);
}

void PointerSystem::DropTouch(std::int64_t id, Vec2 position, bool cancelled) {
    auto it = mStates.find(id);
    if (it == mStates.end()) return;
    State& s = it->second;
    // Release before the empty hover, so up and end of drag arrive before exit. The state is
    // erased last because both calls work on it.
    Release(s, position, cancelled);
    Hover(s, position, std::nullopt);
    mStates.erase(id);
}

void PointerSystem::Handle(const PointerInput& in) {
    using Kind = PointerInput::Kind;
    if (in.touch) {
        if (!mTouchEnabled) {
            // With touch off, an ending touch is cancelled so its state does not linger; new
            // touches and moves are ignored.
            if (in.kind == Kind::Up || in.kind == Kind::Cancel) DropTouch(in.pointerId, in.position, true);
            return;
        }
        switch (in.kind) {
            case Kind::Down: {
                State& s = mStates[in.pointerId];
                s.id = in.pointerId;
                s.touch = true;
                // Set before Press, so the delta of a new touch is zero and not a jump from the
                // origin.
                s.position = in.position;
                Press(s, in.position);
                break;
            }
            case Kind::Move: {
                auto it = mStates.find(in.pointerId);
                if (it == mStates.end()) break;
                State& s = it->second;
                s.delta = in.position - s.position;
                s.position = in.position;
                Drag(s, in.position);
                Hover(s, in.position, Raycast(in.position));
                break;
            }
            case Kind::Up:
                DropTouch(in.pointerId, in.position, false);
                break;
            case Kind::Cancel:
                DropTouch(in.pointerId, in.position, true);
                break;
            default:
                break;
        }
        return;
    }
    if (!mMouseEnabled) return;
    switch (in.kind) {
        case Kind::Move:
            MouseMove(in.position);
            break;
        case Kind::Down: {
            // A press at a new place is treated as a move first, so drags held by other buttons
            // follow it and the delta is that of the move.
            if (in.position != mMousePosition) MouseMove(in.position);
            State& s = MouseState(in.button);
            Press(s, in.position);
            break;
        }
        case Kind::Up: {
            if (in.position != mMousePosition) MouseMove(in.position);
            Release(MouseState(in.button), in.position, false);
            break;
        }
        case Kind::Scroll: {
            State& s = MouseState(MouseButton::Left);
            auto top = Raycast(mMousePosition);
            // Refreshes the hover first, so the scroll reaches what is under the mouse now and not
            // what was there at the last frame.
            Hover(s, mMousePosition, top);
            PointerEvent e = MakeEvent(s, top);
            e.scrollDelta = in.scroll;
            Send(mMouseHover, e, &PointerHandler::OnScroll);
            break;
        }
        case Kind::Leave:
            LeaveMouse();
            break;
        case Kind::Cancel:
            for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
                Release(MouseState(b), mMousePosition, true);
            }
            break;
    }
}

void PointerSystem::Process(std::optional<Vec2> mousePosition) {
    // Input queued by a handler during the loop lands in mQueue and waits for the next call, so
    // the walk over the local copy is undisturbed.
    auto queue = std::move(mQueue);
    mQueue.clear();
    for (auto& in : queue) Handle(in);

    if (!mTouchEnabled) {
        // A switched-off device lets go of everything it held.
        std::vector<std::int64_t> touches;
        // Ids are collected first because DropTouch erases from mStates, which must not happen
        // during the walk.
        for (auto& [id, s] : mStates) {
            if (s.touch) touches.push_back(id);
        }
        for (auto id : touches) DropTouch(id, mStates[id].position, true);
    }
    if (!mMouseEnabled) {
        for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
            // Runs every frame while the mouse is off, but Release returns at once for a button
            // that is not down, so each held button is let go just once.
            Release(MouseState(b), mMousePosition, true);
        }
        LeaveMouse();
        return;
    }
    // Targets move under a still mouse (the camera pans): what it hovers is looked at every frame.
    if (mousePosition) {
        State& s = MouseState(MouseButton::Left);
        Hover(s, *mousePosition, Raycast(*mousePosition));
    } else {
        LeaveMouse();
    }
}

}  // namespace Brakk::Engine
