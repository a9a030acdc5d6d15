/*
 * Runs a board-balancing game in which input, physics and judgement work at three different rates.
 * Creation looks up the bodies and sprite once, shifts the ball at random and starts the game.
 * Each frame adds pointer movement to a sum, Tick turns that sum into the stick and judges the
 * fall, and the physics steps read the stick to tilt the board and kick the ball. The stick
 * therefore holds its value over the physics steps between two ticks.
 */
#include "minigames/HideMiniGame.h"

#include "minigames/widget/DragSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brakk::Game::MiniGames {

namespace {
// Looks on the node itself before its children; a null node gives null, so callers can pass an
// unassigned handle's result straight in.
template <class T>
T* OnOrBelow(Engine::Node* node) {
    if (!node) return nullptr;
    if (T* found = node->GetComponent<T>()) return found;
    return node->GetComponentInChildren<T>(true);
}
}  // namespace

void HideMiniGame::OnGameCreated() {
    Engine::Node* ball = mBallTransform.Get();
    Engine::Node* board = mBoardTransform.Get();
    if (!ball) Engine::Log::Error("MiniGameDummy: no overlay sprite transform assigned...");
    mProgressStep = 0;
    mAccumTime = 0;
    // The full span from -max to +max, which maps an angle to 0..1 when the sprite is chosen; the
    // maximum tilt must be above zero.
    mAngleNormalizationDivisor = mMaxTiltAngle * 2;
    mBoardSprite = OnOrBelow<Engine::SpriteRenderer>(board);
    mBoardRB = OnOrBelow<Engine::RigidBody2D>(board);
    mBallRB = OnOrBelow<Engine::RigidBody2D>(ball);
    // Searched from the body's node rather than the board's; without a body there is no collider,
    // and the contact step is skipped.
    mBoardCol = mBoardRB ? OnOrBelow<Engine::Collider2D>(&mBoardRB->GetNode()) : nullptr;
    mBallCol = mBallRB ? OnOrBelow<Engine::Collider2D>(&mBallRB->GetNode()) : nullptr;
    mJointRef = board ? board->GetComponent<Engine::HingeJoint2D>() : nullptr;
    if (board) {
        for (auto* spring : board->GetComponents<Engine::SpringJoint2D>()) {
            spring->SetFrequency(mSpringFrequency);
            spring->SetDampingRatio(mSpringDampening);
        }
    }
    mBoardWidth = 1;
    if (auto* box = board ? OnOrBelow<Engine::BoxCollider2D>(board) : nullptr) {
        // Half the width of the board as it lies level in the game's own units.
        const Engine::Vec2 scale = box->GetNode().LossyScale() / GetNode().LossyScale();
        mBoardWidth = box->Size().x * std::abs(scale.x) * 0.5f;
    }
    // Guards the later use of the clip's length, which would otherwise dereference null.
    mPlayContactSound = mContactSound != nullptr;
    // The game's bodies meet only each other, never the level's.
    if (auto* physics = GetEngine().GetService<Engine::Physics>()) {
        const int own = GetNode().Layer();
        // Layer 0 is left as it is: isolating it would part its bodies from those of all other
        // layers.
        if (own > 0) {
            for (int layer = 0; layer < Engine::Physics::kLayerCount; ++layer)
                physics->SetLayersCollide(own, layer, layer == own);
        }
    }
    if (ball) {
        Engine::Random& random = GetEngine().GetRandom();
        Engine::Vec2 r{0, 0};
        // Draws again until the point lies in the unit circle, so no direction is favoured: (0.9,
        // 0.9) gives 1.62 and is rejected.
        do {
            r = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        } while (glm::dot(r, r) > 1);
        // The first vector is a fixed shift and the second scales the random part: with the
        // defaults each axis ends between -0.1 and 0.3.
        const Engine::Vec2 offset = mMinBallSpawnRandomOffest + r * mMaxBallSpawnRandomOffset;
        ball->SetLocalPosition(ball->LocalPosition() + Engine::Vec3{offset.x, offset.y, 0});
    }
    BeginGame();
}

void HideMiniGame::SetPosition(Engine::Vec3 world) {
    mPlacedAt = world;
    FollowCamera();
}

void HideMiniGame::OnFrame() {
    MiniGameBase::OnFrame();
    // The camera still settles on the hideout after the game has opened.
    FollowCamera();
}

void HideMiniGame::FollowCamera() {
    // Clamps from the requested place, not the current one, so earlier corrections don't add up
    // and the game returns once the view allows it.
    const Engine::Vec3 at = KeptInView(mPlacedAt, BelowTopHud);
    if (glm::length(at - GetNode().Position()) < 0.001f) return;
    GetNode().SetPosition(at);
    // The bodies move with it at once, all by the same step, so the ball keeps its place on the board;
    // the driven body is turned from its body's pose in the next step.
    if (auto* physics = GetEngine().GetService<Engine::Physics>()) physics->SyncTransforms();
}

// Measured in local units and without sign, so height above the board counts too. A missing node
// gives 0, which keeps Tick from failing the game.
float HideMiniGame::FallDistance() const {
    Engine::Node* ball = mBallTransform.Get();
    Engine::Node* board = mBoardTransform.Get();
    if (!ball || !board) return 0;
    return std::abs(board->LocalPosition().y - ball->LocalPosition().y);
}

void HideMiniGame::FrameInput() {
    // A finger's drag tilts the board as the mouse does: its movement is summed until the next tick.
    if (IsTouchControlled() && DragSystem()) {
        // Returns before the base step, which would clear this sum for any device but the mouse.
        mAccumulatedMouseDelta += DragSystem()->ConsumeDragMovement() * mTouchScale;
        return;
    }
    MiniGameBase::FrameInput();
}

void HideMiniGame::OnPhysicsStep() {
    // Only the time before BeginGame is skipped; a failed or closed game keeps moving until it is
    // destroyed.
    if (mState == State::Initialized) return;
    const float step = GetEngine().GetTime().FixedStep();
    mAccumTime += step;
    // Halfway through the default 12 seconds the ramp is 0.5 and the kick 0.3 + 0.5 * 0.5 = 0.55.
    const float ramp = std::clamp(mAccumTime / mBouncinessIncreaseDuration, 0.0f, 1.0f);
    const float kick = mBouncinessRange.x + (mBouncinessRange.y - mBouncinessRange.x) * ramp;
    Engine::Node* ball = mBallTransform.Get();
    Engine::Node* board = mBoardTransform.Get();
    if (!ball || !board) return;

    const float a = ball->LocalPosition().x - board->LocalPosition().x;
    if (std::abs(a) <= mBoardWidth + 0.15f) {
        // Grows with the square of the distance from the centre: at half width 2, a ball 1 to the
        // right gives -0.5, or -10 degrees at the default weight. The minimum keeps a centred ball
        // from leaving the board at rest.
        const float m = std::max(mMinTiltAngle, a * a / mBoardWidth);
        mBoardHeight = a < 0 ? m : -m;
    } else {
        // Past the edge the tipping fades by 0.1 a step and stops at exactly 0 instead of changing
        // sign.
        mBoardHeight =
            mBoardHeight > 0 ? std::max(0.0f, mBoardHeight - 0.1f) : std::min(0.0f, mBoardHeight + 0.1f);
    }
    const float angle = std::clamp(mBoardHeight * mBallWeightContribution - mStickPos.x * mMaxTiltAngle,
                                   -mMaxTiltAngle, mMaxTiltAngle);
    mCommandedAngle = angle;
    if (Engine::RigidBody2D* target = mTargetRigidbody.Get()) target->SetRotation(angle);
    if (mBoardRB) {
        const float rotation = mBoardRB->Rotation();
        const float clamped = std::clamp(rotation, -mMaxPhysicsTiltAngle, mMaxPhysicsTiltAngle);
        // Written only when out of range, so the solver's own motion is otherwise left alone.
        if (clamped != rotation) mBoardRB->SetRotation(clamped);
    }
    if (mBoardSprite && !mBoardSprites.empty()) {
        const int count = static_cast<int>(mBoardSprites.size());
        // With five sprites and a limit of 45, angle 0 gives 2, the middle one; the list runs from
        // the most positive angle to the most negative, so +45 shows sprite 0.
        const float k = (angle + mMaxTiltAngle) / mAngleNormalizationDivisor * static_cast<float>(count - 1);
        const int index = std::clamp(static_cast<int>(std::nearbyint(k)), 0, count - 1);
        mBoardSprite->SetSprite(mBoardSprites[static_cast<std::size_t>(count - 1 - index)]);
    }
    if (mBallCol && mBoardCol && mBallRB && mBallCol->IsTouching(*mBoardCol)) {
        // Waits out the clip's length so that lasting contact doesn't stack copies of the sound.
        if (mPlayContactSound && mAccumTime - mLastContactTime > mContactSound->Length()) {
            mLastContactTime = mAccumTime;
            PlayOneShot(mContactSound);
        }
        Engine::Random& random = GetEngine().GetRandom();
        mBallRB->AddForce({random.Range(-0.1f, 0.1f), kick + random.Value() * 0.08f},
                          Engine::ForceMode2D::Impulse);
    }
}

void HideMiniGame::Tick() {
    MiniGameBase::Tick();
    if (IsTouchControlled()) {
        float wheel = 0;
        // The base fills the stick only for the mouse; here the finger's sum is taken and cleared,
        // so a finger at rest gives a zero stick on the next tick.
        ConsumeAccumulatedMouseInput(mStickPos, wheel);
    }
    // Closed by a click beside it or its close button: the hide job ends the hiding the normal way.
    if (mState == State::Closed) return;
    if (FallDistance() > mMaxFallDistance) {
        // A negative value also makes SetSuccessValue ignore later updates.
        mSuccessValue = -1;
        mProgressStep = -100;
        mState = State::Failed;
    } else {
        mState = mSuccessValue > 0.9f ? State::Finishing : State::Running;
    }
}

}  // namespace Brakk::Game::MiniGames
