#pragma once
// Two games for trying the mini-game path without playing one: the dummy fills by itself while its
// indicator wanders and turns from red to green (Escape, the right mouse button or the controller's B
// fail it), and the automatic game only hands the running action the progress step of its template.

#include "minigames/MiniGameBase.h"

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::MiniGames {

class DummyMiniGame : public MiniGameBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        MiniGameBase::Reflect(f);
        f.Field("fitCol", &DummyMiniGame::mFitCol);
        f.Field("offCol", &DummyMiniGame::mOffCol);
        f.Field("overlayTransform", &DummyMiniGame::mOverlayTransform);
        f.Field("offRange", &DummyMiniGame::mOffRange);
    }

    void Tick() override;

  protected:
    void OnGameCreated() override;
    void FrameInput() override;

  private:
    Engine::Color mFitCol{0, 1, 0, 1};
    Engine::Color mOffCol{1, 0, 0, 1};
    Engine::Handle<Engine::Node> mOverlayTransform;
    float mOffRange = 1;
    Engine::Vec3 mStartPos{0, 0, 0};
    Engine::SpriteRenderer* mIndicatorSprite = nullptr;
    Engine::TextRenderer* mProgressLabel = nullptr;
};

// Stays Initialized with the base's input and tick; the running action advances by the template's
// progress step, which must be positive.
class AutoTrickMiniGame : public MiniGameBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        MiniGameBase::Reflect(f);
    }
};

}  // namespace Brakk::Game::MiniGames
