#pragma once
// The dexterity game of a combination: a cursor drifts away from its start point on its own, and the
// player steers it back with the stick, the mouse or a finger. Inside the fit zone the combination's
// action advances, outside it falls back; the action's progress is the game's success value.

#include "minigames/MiniGameBase.h"

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

#include <memory>

namespace Brakk::Game::MiniGames {

class TrickMiniGame : public MiniGameBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        MiniGameBase::Reflect(f);
        f.Field("fitCol", &TrickMiniGame::mFitCol);
        f.Field("offCol", &TrickMiniGame::mOffCol);
        f.Field("progressRenderer", &TrickMiniGame::mProgressRenderer);
        f.Field("overlayRenderer", &TrickMiniGame::mOverlayRenderer);
        f.Field("underlayRenderer", &TrickMiniGame::mUnderlayRenderer);
        f.Field("overlayTransform", &TrickMiniGame::mOverlayTransform);
        f.Field("warmupTime", &TrickMiniGame::mWarmupTime);
        f.Field("numZones", &TrickMiniGame::mNumZones);
        f.Field("touchScale", &TrickMiniGame::mTouchScale);
        f.Field("progressLabel", &TrickMiniGame::mProgressLabel);
    }

    MiniGameType Type() const override { return MiniGameType::TrickMiniGame; }
    void Tick() override;
    // The cursor's pictures from the entity's handler; a missing renderer is logged, the other is set.
    void SetCursorSprites(std::shared_ptr<Engine::Sprite> overlay, std::shared_ptr<Engine::Sprite> underlay);

    // The cursor's place relative to the game, and where it started.
    Engine::Vec3 CursorPosition() const;
    Engine::Vec3 StartPosition() const { return mStartPos; }
    Engine::Node* Cursor() const { return mOverlayTransform.Get(); }
    int NumZones() const { return mNumZones; }
    void SetNumZones(int zones);

  protected:
    void OnGameCreated() override;
    void OnFrame() override;

  private:
    Engine::Color mFitCol{0, 1, 0, 1};
    Engine::Color mOffCol{1, 0, 0, 1};
    Engine::Handle<Engine::SpriteRenderer> mProgressRenderer;
    Engine::Handle<Engine::SpriteRenderer> mOverlayRenderer;
    Engine::Handle<Engine::SpriteRenderer> mUnderlayRenderer;
    Engine::Handle<Engine::Node> mOverlayTransform;
    float mWarmupTime = 0.5f;  // seconds
    int mNumZones = 3;
    float mTouchScale = 1;
    Engine::Handle<Engine::TextRenderer> mProgressLabel;
    float mReadyTime = 0;  // game time
    Engine::Vec3 mStartPos{0, 0, 0};
    float mZoneStepSize = 1.0f / 3.0f;

    void SetProgress(float progress, const Engine::Color* color);
};

}  // namespace Brakk::Game::MiniGames
