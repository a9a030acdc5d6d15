#include "flow/input/TouchManager.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace Brakk::Game {

Engine::Vec3 TouchManager::CalculateMovementDirection(std::span<const Engine::Finger> touches,
                                                      float frameSeconds, const ScreenToWorld& toWorld) {
    Engine::Vec3 sum{0, 0, 0};
    for (TouchInfo& info : mTouches) info.isActive = false;
    for (const Engine::Finger& touch : touches) {
        if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Cancelled)
            continue;
        auto it = std::find_if(mTouches.begin(), mTouches.end(),
                               [&](const TouchInfo& t) { return t.fingerId == touch.id; });
        if (it == mTouches.end()) {
            mTouches.push_back(TouchInfo{touch.id, touch.position, false, 0});
            it = mTouches.end() - 1;
        }
        if (toWorld) {
            const Engine::Vec2 drag = toWorld(it->lastLocation) - toWorld(touch.position);
            sum += Engine::Vec3{drag.x, drag.y, 0};
        }
        it->lastLocation = touch.position;
        it->isActive = true;
        it->holdingTime += frameSeconds;
    }
    std::erase_if(mTouches, [](const TouchInfo& t) { return !t.isActive; });
    return sum;
}

bool TouchManager::IsFingerUsingCamera(std::int64_t fingerId) const {
    auto touch = TryGetCurrentTouch(fingerId);
    return touch && touch->holdingTime >= MaximumHoldingTime;
}

std::optional<TouchInfo> TouchManager::TryGetCurrentTouch(std::int64_t fingerId) const {
    for (const TouchInfo& t : mTouches) {
        if (t.fingerId == fingerId) return t;
    }
    return std::nullopt;
}

}  // namespace Brakk::Game
