/*
 * Keeps one record per finger between calls, so that each update can measure drags from the
 * positions the previous one stored. An update marks the records unseen, matches the frame's
 * touches to them by finger id, sums the drags and drops whatever no touch refreshed.
 */
#include "flow/input/TouchManager.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace Brakk::Game {

Engine::Vec3 TouchManager::CalculateMovementDirection(std::span<const Engine::Finger> touches,
                                                      float frameSeconds, const ScreenToWorld& toWorld) {
    Engine::Vec3 sum{0, 0, 0};
    ResetActiveStates();
    for (const Engine::Finger& touch : touches) {
        // A lifted finger is skipped, so its record stays unseen and goes at the end of this same
        // call.
        if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Cancelled)
            continue;
        int index = -1;
        if (!TryGetCurrentTouch(touch.id, index)) {
            // A new finger starts with its present position as the last one, so its first frame
            // adds no drag.
            mTouches.push_back(TouchInfo{touch.id, touch.position, false, 0});
            index = static_cast<int>(mTouches.size()) - 1;
        }
        TouchInfo& info = mTouches[static_cast<std::size_t>(index)];
        const Engine::Vec2 drag = CalculateDirection(touch.position, info.lastLocation, toWorld);
        sum += Engine::Vec3{drag.x, drag.y, 0};
        info.lastLocation = touch.position;
        info.isActive = true;
        info.holdingTime += frameSeconds;
    }
    RemoveInactiveTouchInfos();
    return sum;
}

void TouchManager::ResetActiveStates() {
    for (TouchInfo& info : mTouches) info.isActive = false;
}

Engine::Vec2 TouchManager::CalculateDirection(Engine::Vec2 current, Engine::Vec2 last,
                                              const ScreenToWorld& toWorld) {
    if (!toWorld) return {0, 0};
    return toWorld(last) - toWorld(current);
}

void TouchManager::RemoveInactiveTouchInfos() {
    std::erase_if(mTouches, [](const TouchInfo& t) { return !t.isActive; });
}

bool TouchManager::TryGetCurrentTouch(std::int64_t fingerId, int& index) const {
    for (std::size_t i = 0; i < mTouches.size(); ++i) {
        if (mTouches[i].fingerId == fingerId) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = -1;
    return false;
}

bool TouchManager::IsFingerUsingCamera(std::int64_t fingerId) const {
    auto touch = TryGetCurrentTouch(fingerId);
    // With updates 0.1 seconds apart the time reads 0.1, 0.2, 0.3, so the finger counts as
    // dragging from its third update.
    return touch && touch->holdingTime >= MaximumHoldingTime;
}

std::optional<TouchInfo> TouchManager::TryGetCurrentTouch(std::int64_t fingerId) const {
    for (const TouchInfo& t : mTouches) {
        if (t.fingerId == fingerId) return t;
    }
    return std::nullopt;
}

}  // namespace Brakk::Game
