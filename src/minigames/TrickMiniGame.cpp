/*
 * Measures how far the cursor has strayed from its start and turns that distance into the progress
 * step, the bar's colour and the drift for the next move. OnGameCreated records the start, nudges
 * the cursor off it and begins the warm-up. Each Tick then lets the base run first, settles closed
 * and failed games, and only after the warm-up reads the input and moves the cursor. Progress
 * itself comes back in through the success value.
 */
#include "minigames/TrickMiniGame.h"

#include "minigames/widget/DragSystem.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace Brakk::Game::MiniGames {

void TrickMiniGame::OnGameCreated() {
    Engine::Node* cursor = mOverlayTransform.Get();
    if (!cursor) Engine::Log::Error("TrickMiniGame: no overlay sprite transform assigned...");
    mProgressStep = 1;
    if (!mProgressLabel) {
        if (auto* label = GetNode().GetComponentInChildren<Engine::TextRenderer>(true);
            label && label != mHintLabel.Get())
            mProgressLabel = label->GetHandle<Engine::TextRenderer>();
    }
    // Recorded before the random nudge, so distances count from the unshifted place.
    mStartPos = cursor ? cursor->LocalPosition() : Engine::Vec3{0, 0, 0};
    SetProgress(0, nullptr);
    if (Engine::TextRenderer* label = mProgressLabel.Get()) label->SetText("0%");
    if (cursor) {
        // A random point on the unit sphere, seen from the front, a fifth of the reach away.
        Engine::Random& random = GetEngine().GetRandom();
        const float z = random.Range(-1.0f, 1.0f);
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        // The drift needs a direction, and at zero distance it has none. For z = 0.6, r is 0.8 and
        // the nudge 0.16, which still lies in the innermost of three zones.
        cursor->SetLocalPosition(cursor->LocalPosition() +
                                 Engine::Vec3{r * std::cos(angle), r * std::sin(angle), 0} * 0.2f);
    }
    mZoneStepSize = 1.0f / static_cast<float>(std::max(1, mNumZones));
    BeginGame();
    mReadyTime = GetEngine().GetTime().Now() + mWarmupTime;
}

void TrickMiniGame::OnFrame() {
    MiniGameBase::OnFrame();
    // The camera still settles on Jasko after the game has opened: the dial keeps clear of the view's
    // edges and the HUD.
    FollowView();
}

void TrickMiniGame::SetNumZones(int zones) {
    mNumZones = zones;
    // The width has to follow the count, since Tick divides by one and compares with the other; a
    // count below 1 is treated as 1 to avoid dividing by zero.
    mZoneStepSize = 1.0f / static_cast<float>(std::max(1, mNumZones));
}

Engine::Vec3 TrickMiniGame::CursorPosition() const {
    Engine::Node* cursor = mOverlayTransform.Get();
    return cursor ? cursor->LocalPosition() : Engine::Vec3{0, 0, 0};
}

void TrickMiniGame::SetCursorSprites(std::shared_ptr<Engine::Sprite> overlay,
                                     std::shared_ptr<Engine::Sprite> underlay) {
    Engine::SpriteRenderer* over = mOverlayRenderer.Get();
    Engine::SpriteRenderer* under = mUnderlayRenderer.Get();
    // A handler without pictures of its own keeps the template's.
    if (over && overlay) over->SetSprite(std::move(overlay));
    if (under && underlay) under->SetSprite(std::move(underlay));
    if (!over || !under) Engine::Log::Error("TrickMiniGame::SetCursorSprite: renderer references not set");
}

// A null colour keeps the current tint, as the first call from OnGameCreated does.
void TrickMiniGame::SetProgress(float progress, const Engine::Color* color) {
    Engine::SpriteRenderer* renderer = mProgressRenderer.Get();
    if (!renderer) return;
    renderer->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
    if (color) renderer->SetTint(*color);
}

void TrickMiniGame::Tick() {
    MiniGameBase::Tick();
    Engine::Node* cursor = mOverlayTransform.Get();
    // A closed game stays closed: its success of -1 must not turn it into a failure.
    if (mState == State::Closed) return;
    if (mSuccessValue >= 1 && cursor) cursor->SetLocalPosition({0, 0, 0});
    if (mSuccessValue < 0) {
        if (cursor) cursor->SetLocalPosition({0, 0, 0});
        FailGame();
        return;
    }
    // The failure check above also works during the warm-up, but step, cursor and state stay
    // untouched here until it ends.
    if (GetEngine().GetTime().Now() < mReadyTime) return;

    // Touch replaces the stick vector with the scaled drag and the mouse enlarges it tenfold;
    // other devices use it as it stands.
    const Logic::InputDevice device = CurrentDevice();
    if (device == Logic::InputDevice::Touch && DragSystem())
        mStickPos = DragSystem()->DragInDelta() * mTouchScale;
    else if (device == Logic::InputDevice::MouseKeyboard)
        mStickPos *= 10.0f;

    const Engine::Vec3 position = cursor ? cursor->LocalPosition() : Engine::Vec3{0, 0, 0};
    const Engine::Vec3 d = position - mStartPos;
    const float m = glm::length(d);
    const int zone = static_cast<int>(m / mZoneStepSize);

    if (Engine::TextRenderer* label = mProgressLabel.Get())
        label->SetText(fmt::format("{0:.0f}%", std::clamp(mSuccessValue, 0.0f, 1.0f) * 100.0f));
    // The two outer zones and everything beyond them count as off. With five zones of width 0.2, a
    // distance of 0.3 is zone 1 and gives step 3, while 0.7 is zone 3 and gives -4. Fewer than
    // three zones leave no fitting place.
    if (zone < mNumZones - 2) {
        mProgressStep = mNumZones - 1 - zone;
        SetProgress(mSuccessValue, &mFitCol);
    } else {
        mProgressStep = -4;
        SetProgress(mSuccessValue, &mOffCol);
    }

    const float difficulty = static_cast<float>(mStartDifficulty) +
                             mSuccessValue * static_cast<float>(mEndDifficulty - mStartDifficulty);
    // Points away from the start and weakens with distance: strength 0.5625 at 0.5 and 0.25 at 1.
    // The threshold avoids dividing by a length near zero.
    Engine::Vec3 push = m > 0.00001f ? d / m : Engine::Vec3{0, 0, 0};
    push *= (2 - m) * (2 - m) * 0.25f;
    const float limit = 1 + difficulty / 10 * 0.5f;
    if (glm::length(push) > limit) push = glm::normalize(push) * limit;

    if (cursor) {
        Engine::Vec3 next =
            position + (push + Engine::Vec3{mStickPos.x, mStickPos.y, 0}) * mStickPosMultiplier;
        // Keeps the cursor within distance 1 of its parent's origin, not of the start position.
        if (glm::length(next) > 1) next = glm::normalize(next);
        cursor->SetLocalPosition(next);
    }
    // A full success value still reads as Finishing; this Tick never sets Succeeded.
    mState = mSuccessValue > 0.9f ? State::Finishing : State::Running;
}

}  // namespace Brakk::Game::MiniGames
