#pragma once
// Keeps an entity's sprite drawn in front of the main characters (the player, the neighbour, his mother,
// Mirelle) where it overlaps one standing behind it: a periodic check raises its sorting order above the
// character's and restores the authored order at the next check.

#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string_view>
#include <vector>

namespace Brakk::Game {

class GameEntity;

class DynamicSpriteSorter : public Engine::Component {
  public:
    static constexpr std::string_view CheckOverlapMethodName = "CheckOverlap";

    template <class F>
    static void Reflect(F& f) {
        f.Field("refreshDelay", &DynamicSpriteSorter::mRefreshDelay);
    }

    float RefreshDelay() const { return mRefreshDelay; }
    void SetRefreshDelay(float seconds) { mRefreshDelay = seconds; }
    int BaseOrder() const { return mBaseOrder; }
    bool OrderWasModified() const { return mOrderWasModified; }
    // One check; the timed calls run it.
    void CheckOverlap();

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // Seconds between checks.
    float mRefreshDelay = 0.25f;
    Engine::Handle<GameEntity> mEntity;
    int mBaseOrder = 0;
    std::vector<Engine::Handle<Engine::Drawable>> mOthers;
    Engine::Handle<Engine::Drawable> mThisSprite;
    bool mOrderWasModified = false;
};

}  // namespace Brakk::Game
