#pragma once
// A close button in a mini game's world space: a click closes its game (the first mini game among the
// button's parents when none is set).

#include "engine/input/PointerTarget.h"
#include "engine/scene/Handle.h"

namespace Brakk::Game::MiniGames {
class MiniGameBase;
}

namespace Brakk::Game::MiniGames::Widget {

class ClickButtonWorldUI : public Engine::PointerTarget {
  public:
    template <class F>
    static void Reflect(F& f) {
        Engine::PointerTarget::Reflect(f);
        f.Field("masterMiniGame", &ClickButtonWorldUI::mMasterMiniGame);
    }

    ClickButtonWorldUI();
    MiniGameBase* MasterMiniGame() const { return mMasterMiniGame.Get(); }
    // Closes the master game, when one is known.
    void TryCloseMinigame();
    void OnPointerClick(Engine::PointerEvent& e) override;

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<MiniGameBase> mMasterMiniGame;
};

}  // namespace Brakk::Game::MiniGames::Widget
