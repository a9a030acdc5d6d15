#pragma once
// The balance game of a hideout: a ball lies on a see-saw board of the 2D physics. The board tips
// toward the ball's side, the ball is kicked up whenever it touches the board (harder over the first
// seconds), and the player tilts the board back with the stick, the mouse or a finger. It fails once
// the ball has dropped far below the board; a click outside leaves the hideout.

#include "minigames/MiniGameBase.h"

#include "engine/base/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace Brakk::Game::MiniGames {

class HideMiniGame : public MiniGameBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        MiniGameBase::Reflect(f);
        f.Field("contactSound", &HideMiniGame::mContactSound);
        f.Field("boardTransform", &HideMiniGame::mBoardTransform);
        f.Field("ballTransform", &HideMiniGame::mBallTransform);
        f.Field("targetRigidbody", &HideMiniGame::mTargetRigidbody);
        f.Field("boardSprites", &HideMiniGame::mBoardSprites);
        f.Field("maxFallDistance", &HideMiniGame::mMaxFallDistance);
        f.Field("maxTiltAngle", &HideMiniGame::mMaxTiltAngle);
        f.Field("maxPhysicsTiltAngle", &HideMiniGame::mMaxPhysicsTiltAngle);
        f.Field("minBallSpawnRandomOffest", &HideMiniGame::mMinBallSpawnRandomOffest);
        f.Field("maxBallSpawnRandomOffset", &HideMiniGame::mMaxBallSpawnRandomOffset);
        f.Field("bouncinessRange", &HideMiniGame::mBouncinessRange);
        f.Field("bouncinessIncreaseDuration", &HideMiniGame::mBouncinessIncreaseDuration);
        f.Field("springFrequency", &HideMiniGame::mSpringFrequency);
        f.Field("springDampening", &HideMiniGame::mSpringDampening);
        f.Field("ballWeightContribution", &HideMiniGame::mBallWeightContribution);
        f.Field("minTiltAngle", &HideMiniGame::mMinTiltAngle);
        f.Field("touchScale", &HideMiniGame::mTouchScale);
    }

    MiniGameType Type() const override { return MiniGameType::HideMiniGame; }
    void SetPosition(Engine::Vec3 world) override;
    void Tick() override;
    const std::shared_ptr<Engine::AudioClip>& GetContactAudioClip() const { return mContactSound; }

    // The signed tipping value and the commanded tilt of the last physics step (degrees).
    float BoardHeight() const { return mBoardHeight; }
    float CommandedAngle() const { return mCommandedAngle; }
    // Seconds of physics since creation, and the ball's drop below the board (world units).
    float AccumTime() const { return mAccumTime; }
    // The tilt (degrees) that a full stick gives, and that a tipping value of 1 gives on its own.
    float MaxTiltAngle() const { return mMaxTiltAngle; }
    float BallWeightContribution() const { return mBallWeightContribution; }
    // Stick units for a world unit of a finger's drag.
    float TouchScale() const { return mTouchScale; }
    float FallDistance() const;
    Engine::Node* Ball() const { return mBallTransform.Get(); }
    Engine::Node* Board() const { return mBoardTransform.Get(); }

  protected:
    void OnGameCreated() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void FollowCamera();
    void FrameInput() override;

  private:
    std::shared_ptr<Engine::AudioClip> mContactSound;
    Engine::Handle<Engine::Node> mBoardTransform;
    Engine::Handle<Engine::Node> mBallTransform;
    Engine::Handle<Engine::RigidBody2D> mTargetRigidbody;
    std::vector<std::shared_ptr<Engine::Sprite>> mBoardSprites;
    float mMaxFallDistance = 50;
    float mMaxTiltAngle = 45;         // degrees
    float mMaxPhysicsTiltAngle = 60;  // degrees
    Engine::Vec2 mMinBallSpawnRandomOffest{0.1f, 0.1f};
    Engine::Vec2 mMaxBallSpawnRandomOffset{0.2f, 0.2f};
    Engine::Vec2 mBouncinessRange{0.3f, 0.8f};
    float mBouncinessIncreaseDuration = 12;  // seconds
    float mSpringFrequency = 5;
    float mSpringDampening = 0;
    float mBallWeightContribution = 20;
    float mMinTiltAngle = 0.15f;
    // A finger's drag movement (world units) to stick units, as the mouse's movement is.
    float mTouchScale = 1;

    Engine::RigidBody2D* mBoardRB = nullptr;
    Engine::RigidBody2D* mBallRB = nullptr;
    Engine::Collider2D* mBoardCol = nullptr;
    Engine::Collider2D* mBallCol = nullptr;
    Engine::HingeJoint2D* mJointRef = nullptr;
    Engine::SpriteRenderer* mBoardSprite = nullptr;
    float mBoardWidth = 1;  // half the board's width
    float mBoardHeight = 0;
    float mCommandedAngle = 0;
    float mAngleNormalizationDivisor = 90;
    float mAccumTime = 0;
    bool mPlayContactSound = false;
    float mLastContactTime = 0;
};

}  // namespace Brakk::Game::MiniGames
