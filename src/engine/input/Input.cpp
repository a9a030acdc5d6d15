/*
 * Folds a frame's queued system events into the state of keys, mouse, fingers and controllers,
 * then runs the players and the pointers on it. Update sets the order: BeginFrame clears what
 * belongs to the last frame, Apply takes the events in queue order, and players, device report and
 * pointers follow once the state is complete. Apply both changes stored state and pushes pointer
 * input, which Update processes last. Controller added and removed events are raised inside Apply,
 * so their handlers see a frame that is only partly read.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/Registry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Brakk::Engine {

std::string_view InputDeviceKindName(InputDeviceKind kind) {
    switch (kind) {
        case InputDeviceKind::None:
            return "None";
        case InputDeviceKind::KeyboardMouse:
            return "KeyboardMouse";
        case InputDeviceKind::Touch:
            return "Touch";
        case InputDeviceKind::Controller:
            return "Controller";
    }
    return "None";
}

namespace {

// A failing handler is logged and the input step goes on.
template <class E, class... A>
void RaiseGuarded(E& event, const char* name, A&&... args) {
    try {
        event.Raise(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Log::Error("Input.{}: {}", name, e.what());
    }
}

}  // namespace

// Player() dereferences the front of the list without a check, so player 0 has to be there before
// anything else runs. ResetActions hands the player the address of mActions, which stays the same
// for the life of this object.
Input::Input() {
    mPlayers.push_back(std::make_unique<InputPlayer>(0));
    mPlayers.front()->ResetActions(mActions);
}

Input::~Input() = default;

// Calling it again returns the service already there, so the component is registered once per
// engine. The engine owns the new service; the caller gets a reference.
Input& Input::Install(Engine& engine) {
    if (Input* existing = engine.GetService<Input>()) return *existing;
    engine.GetRegistry().RegisterComponent<PointerTarget>("Brakk.Engine.PointerTarget");
    return *engine.AddService(std::make_unique<Input>());
}

void Input::OnFrameBegin(Engine& engine) {
    Update(engine.Events().Current());
    // Comes after Update, so the engine gets the focus as the last focus event of this frame left
    // it.
    engine.SetFocus(mHasFocus);
}

// An unknown key gives a shared idle state, so asking never adds an entry. Use the reference
// within the frame: BeginFrame erases keys that are no longer held.
const ButtonState& Input::Key(std::string_view key) const {
    static const ButtonState idle;
    auto it = mKeys.find(key);
    return it == mKeys.end() ? idle : it->second;
}

bool Input::AnyMouseButtonPressed() const {
    return std::any_of(mMouseButtons.begin(), mMouseButtons.end(),
                       [](const ButtonState& b) { return b.pressed; });
}

const Finger* Input::FindFinger(std::int64_t id) const {
    for (auto& f : mFingers) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

// The pointer leads into the controller list, so a controller that connects or disconnects can
// leave it dangling. Keep the id and look it up again.
const Controller* Input::FindController(int id) const {
    for (auto& c : mControllers) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

Controller* Input::FindControllerMutable(int id) {
    return const_cast<Controller*>(FindController(id));
}

// An unknown id is ignored. The flag lives in the Controller entry, so a controller that
// reconnects starts enabled again.
void Input::SetControllerEnabled(int id, bool enabled) {
    if (Controller* c = FindControllerMutable(id)) c->enabled = enabled;
}

void Input::SetAllControllersEnabled(bool enabled) {
    for (auto& c : mControllers) c.enabled = enabled;
}

// The new set is assigned into the same member, so the players' pointers to it stay good. Their
// states are sized by the action list, hence the reset, which also turns every disabled map group
// back on.
void Input::SetActions(ActionSet actions) {
    mActions = std::move(actions);
    for (auto& p : mPlayers) p->ResetActions(mActions);
}

InputPlayer* Input::FindPlayer(int id) {
    for (auto& p : mPlayers) {
        if (p->Id() == id) return p.get();
    }
    return nullptr;
}

// An id in use returns the existing player with its state untouched. Players sit behind
// unique_ptr, so references to them survive growth of the list. A new player gets the current
// actions here but no controller.
InputPlayer& Input::AddPlayer(int id) {
    if (InputPlayer* p = FindPlayer(id)) return *p;
    mPlayers.push_back(std::make_unique<InputPlayer>(id));
    mPlayers.back()->ResetActions(mActions);
    return *mPlayers.back();
}

// Must run before the frame's first event: it clears edges and deltas but keeps what is held. A
// key that went up last frame is dropped here, after its released flag could be read for one
// frame.
void Input::BeginFrame() {
    for (auto it = mKeys.begin(); it != mKeys.end();) {
        if (!it->second.held) {
            it = mKeys.erase(it);
        } else {
            it->second.pressed = it->second.released = false;
            ++it;
        }
    }
    mAnyKeyPressed = false;
    mMouseDelta = {0, 0};
    mMouseWheel = {0, 0};
    for (auto& b : mMouseButtons) b.pressed = b.released = false;
    // Ended and cancelled fingers stayed listed for one frame so that readers could see the end;
    // now they go. The rest count as stationary until an event says otherwise.
    std::erase_if(mFingers, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Cancelled;
    });
    for (auto& f : mFingers) {
        f.phase = TouchPhase::Stationary;
        f.delta = {0, 0};
    }
    for (auto& c : mControllers) {
        for (auto& b : c.buttons) b.pressed = b.released = false;
    }
}

// The controller id changes only with controller input, so it still names the last controller
// after the player has moved on to the mouse or touch.
void Input::NoteActivity(InputDeviceKind kind, int controllerId) {
    mLastDevice = kind;
    if (kind == InputDeviceKind::Controller) mLastControllerId = controllerId;
}

// The first known position gives no delta, as there is nothing to measure from. After that the
// steps add up: from 100 to 110 and on to 130 within a frame makes a delta of 30. Any positioned
// mouse event also marks the mouse as present.
void Input::MoveMouseTo(Vec2 position) {
    if (mMousePositionKnown) mMouseDelta += position - mMousePosition;
    mMousePosition = position;
    mMousePositionKnown = true;
    mMousePresent = true;
}

// Whatever was held gets a released edge, so the players see an ordinary release in the same
// Update. A button's pressed flag is left alone, so a press earlier in the frame can still be
// read.
void Input::ReleaseAll() {
    for (auto& [name, key] : mKeys) {
        if (key.held) {
            key.held = false;
            key.released = true;
        }
    }
    for (std::size_t i = 0; i < mMouseButtons.size(); ++i) {
        if (mMouseButtons[i].held) {
            mMouseButtons[i].held = false;
            mMouseButtons[i].released = true;
        }
    }
    for (auto& f : mFingers) {
        // A finger that already ended this frame has had its Up or Cancel pushed; a second one
        // would end the same touch twice.
        if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Cancelled) continue;
        f.phase = TouchPhase::Cancelled;
        PointerSystem::PointerInput in;
        in.kind = PointerSystem::PointerInput::Kind::Cancel;
        in.touch = true;
        in.pointerId = f.id;
        in.position = f.position;
        mPointers.Push(in);
    }
    for (auto& c : mControllers) {
        for (auto& b : c.buttons) {
            if (b.held) {
                b.held = false;
                b.released = true;
            }
        }
        // Only the raw values are cleared. The filtered axes follow when Update applies the dead
        // zones to every controller after the events.
        c.rawAxes.fill(0);
    }
    PointerSystem::PointerInput cancel;
    cancel.kind = PointerSystem::PointerInput::Kind::Cancel;
    mPointers.Push(cancel);
}

void Input::Apply(const SystemEventData& event) {
    using Kind = PointerSystem::PointerInput::Kind;
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, SystemEvent::FocusChanged>) {
                // Keys released while the window had no focus never reach us: let go of everything.
                if (!e.hasFocus && mHasFocus) ReleaseAll();
                mHasFocus = e.hasFocus;
            } else if constexpr (std::is_same_v<T, SystemEvent::Resized>) {
                // A size with a zero side is ignored, keeping the last usable size for scaling
                // touches.
                if (e.width > 0 && e.height > 0) mWindowSize = {float(e.width), float(e.height)};
            } else if constexpr (std::is_same_v<T, SystemEvent::Key>) {
                if (e.repeat || e.key.empty()) return;
                ButtonState& key = mKeys[e.key];
                // An edge is set only when the held state really changes, so a second down without
                // an up is no new press. A tap that goes down and up within one frame ends with
                // pressed and released set and held false.
                if (e.down && !key.held) {
                    key.held = key.pressed = true;
                    mAnyKeyPressed = true;
                    NoteActivity(InputDeviceKind::KeyboardMouse);
                } else if (!e.down && key.held) {
                    key.held = false;
                    key.released = true;
                }
            } else if constexpr (std::is_same_v<T, SystemEvent::MouseMove>) {
                bool moved = !mMousePositionKnown || e.position != mMousePosition;
                // Saved before MoveMouseTo adds the change of position. A locked cursor replaces
                // that sum with the saved value plus the event's own delta, so the same motion is
                // not counted twice.
                Vec2 delta = mMouseDelta;
                MoveMouseTo(e.position);
                // A locked cursor stays in place: its motion is the event's own.
                if (mCursor.Lock() == CursorLock::Locked) {
                    mMouseDelta = delta + e.delta;
                    if (e.delta != Vec2{0, 0}) NoteActivity(InputDeviceKind::KeyboardMouse);
                }
                // The pointer system hears of a move only when the position changed; pure relative
                // motion under a locked cursor reaches just mMouseDelta.
                if (moved) {
                    NoteActivity(InputDeviceKind::KeyboardMouse);
                    mPointers.Push(
                        {Kind::Move, false, PointerEvent::MouseLeftId, MouseButton::Left, e.position, {}});
                }
            } else if constexpr (std::is_same_v<T, SystemEvent::MouseButtonChange>) {
                // The position is taken over before the check for a repeated state, so even a
                // button event that changes nothing updates where the mouse is.
                MoveMouseTo(e.position);
                ButtonState& b = mMouseButtons[static_cast<std::size_t>(e.button)];
                if (e.down == b.held) return;
                b.held = e.down;
                (e.down ? b.pressed : b.released) = true;
                NoteActivity(InputDeviceKind::KeyboardMouse);
                mPointers.Push({e.down ? Kind::Down : Kind::Up,
                                false,
                                PointerEvent::MouseLeftId,
                                e.button,
                                e.position,
                                {}});
            } else if constexpr (std::is_same_v<T, SystemEvent::MouseWheel>) {
                mMouseWheel += e.delta;
                NoteActivity(InputDeviceKind::KeyboardMouse);
                mPointers.Push({Kind::Scroll, false, PointerEvent::MouseLeftId, MouseButton::Left,
                                mMousePosition, e.delta});
            } else if constexpr (std::is_same_v<T, SystemEvent::MousePresence>) {
                mMousePresent = e.present;
                if (!e.present) {
                    mPointers.Push({Kind::Leave,
                                    false,
                                    PointerEvent::MouseLeftId,
                                    MouseButton::Left,
                                    mMousePosition,
                                    {}});
                }
            } else if constexpr (std::is_same_v<T, SystemEvent::Touch>) {
                // Touch positions arrive as a share of the window: (0.5, 0.25) in a window of 1280
                // by 720 becomes (640, 180).
                Vec2 position = e.position * mWindowSize;
                auto it = std::find_if(mFingers.begin(), mFingers.end(),
                                       [&](const Finger& f) { return f.id == e.finger; });
                PointerSystem::PointerInput in{Kind::Move, true, e.finger, MouseButton::Left, position, {}};
                switch (e.phase) {
                    case SystemEvent::Touch::Phase::Began:
                        if (it == mFingers.end() || it->phase == TouchPhase::Ended ||
                            it->phase == TouchPhase::Cancelled) {
                            // The id was used again in the frame in which its finger ended. The
                            // old entry makes way, so an id is listed once and the new finger goes
                            // to the end, which keeps the order in which fingers went down.
                            if (it != mFingers.end()) mFingers.erase(it);
                            mFingers.push_back({e.finger, TouchPhase::Began, position, {0, 0}, position});
                            in.kind = Kind::Down;
                        }
                        break;
                    case SystemEvent::Touch::Phase::Moved:
                        if (it == mFingers.end() || it->phase == TouchPhase::Ended) return;
                        it->delta += position - it->position;
                        it->position = position;
                        // A finger that lands and moves in one frame stays Began, or readers of
                        // the phase would miss its start; the movement still shows in delta.
                        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                        break;
                    case SystemEvent::Touch::Phase::Ended:
                    case SystemEvent::Touch::Phase::Cancelled:
                        if (it == mFingers.end() || it->phase == TouchPhase::Ended ||
                            it->phase == TouchPhase::Cancelled) {
                            return;
                        }
                        it->delta += position - it->position;
                        it->position = position;
                        bool cancelled = e.phase == SystemEvent::Touch::Phase::Cancelled;
                        it->phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
                        in.kind = cancelled ? Kind::Cancel : Kind::Up;
                        break;
                }
                NoteActivity(InputDeviceKind::Touch);
                mPointers.Push(in);
            } else if constexpr (std::is_same_v<T, SystemEvent::ControllerAdded>) {
                // The newer entry replaces the old one with fresh state, and OnControllerRemoved
                // is not raised for the old one. Erasing first keeps ids unique, which
                // FindController relies on, as it returns the first match.
                if (FindController(e.id)) {
                    Log::Warning("Input: controller {} connected twice; taking the newer one", e.id);
                    std::erase_if(mControllers, [&](const Controller& c) { return c.id == e.id; });
                }
                Controller c;
                c.id = e.id;
                c.name = e.name;
                c.kind = ParseControllerKind(e.kind);
                mControllers.push_back(std::move(c));
                InputPlayer& player = Player();
                // A player keeps the id when its controller is unplugged, so one that returns with
                // the same id goes back to its player instead of to player 0.
                bool owned = std::any_of(mPlayers.begin(), mPlayers.end(),
                                         [&](auto& p) { return p->HasController(e.id); });
                if (!owned) player.AddController(e.id);
                RaiseGuarded(OnControllerAdded, "OnControllerAdded", *FindController(e.id));
            } else if constexpr (std::is_same_v<T, SystemEvent::ControllerRemoved>) {
                auto it = std::find_if(mControllers.begin(), mControllers.end(),
                                       [&](const Controller& c) { return c.id == e.id; });
                if (it == mControllers.end()) return;
                // Moved out before the erase, so handlers receive the controller as it was while
                // FindController no longer finds it.
                Controller gone = std::move(*it);
                mControllers.erase(it);
                if (mLastControllerId == e.id) mLastControllerId = -1;
                RaiseGuarded(OnControllerRemoved, "OnControllerRemoved", gone);
            } else if constexpr (std::is_same_v<T, SystemEvent::ControllerButton>) {
                Controller* c = FindControllerMutable(e.id);
                auto button = ParseControllerButton(e.button);
                // Unknown controllers and names that do not parse are dropped. A disabled
                // controller still has its state tracked, but does not become the device in use.
                if (!c || !button) return;
                ButtonState& b = c->buttons[static_cast<std::size_t>(*button)];
                if (e.down == b.held) return;
                b.held = e.down;
                (e.down ? b.pressed : b.released) = true;
                if (e.down && c->enabled) NoteActivity(InputDeviceKind::Controller, c->id);
            } else if constexpr (std::is_same_v<T, SystemEvent::ControllerAxis>) {
                Controller* c = FindControllerMutable(e.id);
                auto axis = ParseControllerAxis(e.axis);
                if (!c || !axis) return;
                c->rawAxes[static_cast<std::size_t>(*axis)] = std::clamp(e.value, -1.0f, 1.0f);
                // Filtered at once because the next check reads the filtered value: a resting
                // stick that reports 0.1 under a dead zone of 0.2 gives 0 and does not count as
                // activity.
                ApplyDeadZones(*c);
                if (c->enabled && c->axes[static_cast<std::size_t>(*axis)] != 0) {
                    NoteActivity(InputDeviceKind::Controller, c->id);
                }
            }
        },
        event);
}

// Rebuilds axes from rawAxes and leaves the raw values alone, so it can run any number of times
// and a changed dead zone takes effect without a new event.
void Input::ApplyDeadZones(Controller& c) const {
    auto stick = [&](ControllerAxis x, ControllerAxis y) {
        Vec2 raw{c.rawAxes[std::size_t(x)], c.rawAxes[std::size_t(y)]};
        float length = glm::length(raw);
        Vec2 out{0, 0};
        if (length > mStickDeadZone && length > 0) {
            // With a dead zone of 0.2, raw (0.36, 0.48) has length 0.6, which scales to 0.4 / 0.8
            // = 0.5 and gives (0.3, 0.4). The min caps corners: raw (1, 1) is longer than 1 and
            // comes out as about (0.71, 0.71).
            float scaled = std::min(1.0f, (length - mStickDeadZone) / (1 - mStickDeadZone));
            out = raw / length * scaled;
        }
        c.axes[std::size_t(x)] = out.x;
        c.axes[std::size_t(y)] = out.y;
    };
    stick(ControllerAxis::LeftX, ControllerAxis::LeftY);
    stick(ControllerAxis::RightX, ControllerAxis::RightY);
    for (ControllerAxis t : {ControllerAxis::LeftTrigger, ControllerAxis::RightTrigger}) {
        // Negative trigger values count as 0. With a dead zone of 0.1, a raw 0.55 becomes 0.45 /
        // 0.9 = 0.5.
        float raw = std::max(0.0f, c.rawAxes[std::size_t(t)]);
        c.axes[std::size_t(t)] =
            raw > mTriggerDeadZone ? (raw - mTriggerDeadZone) / (1 - mTriggerDeadZone) : 0;
    }
}

void Input::Update(std::span<const SystemEventData> events) {
    BeginFrame();
    for (const auto& event : events) Apply(event);
    // Catches what the axis events did not: raw values cleared by ReleaseAll and dead zones set
    // since the last frame. The players read these axes next.
    for (auto& c : mControllers) ApplyDeadZones(c);
    for (auto& p : mPlayers) p->Update(*this, mActions);
    // Compared once per frame, so switching from mouse to touch and back between two reports
    // raises nothing. The new kind is stored before the raise, so a throwing handler does not
    // bring the same report back next frame.
    if (mLastDevice != mReportedDevice) {
        mReportedDevice = mLastDevice;
        RaiseGuarded(OnDeviceChanged, "OnDeviceChanged", mLastDevice);
    }
    // Without a mouse in the window, or before its first position, there is no hover position to
    // pass on.
    mPointers.Process(mMousePresent && mMousePositionKnown ? std::optional<Vec2>(mMousePosition)
                                                           : std::nullopt);
}

}  // namespace Brakk::Engine
