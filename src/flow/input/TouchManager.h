#pragma once
// The fingers on the screen as the game camera's touch pan sees them: one record a finger, refreshed in
// each frame of that pan, giving the frame's drag as a world vector (the drags of several fingers add
// up; there is no pinch) and telling a finger that drags the camera from one that taps.

#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Brakk::Engine {
struct Finger;
}

namespace Brakk::Game {

struct TouchInfo {
    std::int64_t fingerId = -1;
    Engine::Vec2 lastLocation{0, 0};  // window pixels, when last seen
    bool isActive = false;            // seen in the current update
    float holdingTime = 0;            // seconds of scaled time it has been tracked
};

class TouchManager {
  public:
    // A finger held this long (seconds) drags the camera rather than taps.
    static constexpr float MaximumHoldingTime = 0.25f;

    // Window pixels to world units, through the game camera.
    using ScreenToWorld = std::function<Engine::Vec2(Engine::Vec2 pixels)>;

    // The sum of this frame's finger drags in world units (last point minus current point, so that the
    // camera moved by it keeps the touched spot under the finger). Fingers no longer down are dropped.
    Engine::Vec3 CalculateMovementDirection(std::span<const Engine::Finger> touches, float frameSeconds,
                                            const ScreenToWorld& toWorld);
    // Tracked for the holding time or longer; a mouse pointer id is never tracked.
    bool IsFingerUsingCamera(std::int64_t fingerId) const;
    std::optional<TouchInfo> TryGetCurrentTouch(std::int64_t fingerId) const;
    // Whether the finger is tracked, with its index in the list (-1 when it is not).
    bool TryGetCurrentTouch(std::int64_t fingerId, int& index) const;
    // The steps of an update: every record unseen, the drag between two window positions in world
    // units (last point minus current point), and the records still unseen dropped.
    void ResetActiveStates();
    static Engine::Vec2 CalculateDirection(Engine::Vec2 current, Engine::Vec2 last,
                                           const ScreenToWorld& toWorld);
    void RemoveInactiveTouchInfos();
    std::span<const TouchInfo> Touches() const { return mTouches; }
    void Clear() { mTouches.clear(); }

  private:
    std::vector<TouchInfo> mTouches;
};

}  // namespace Brakk::Game
