#pragma once
// The HUD's displays that stand over things of the world: the entities' text bubbles, made on first use
// and pinned to an anchor, and their progress bars (the player's, the neighbour's and the mother's come
// with the HUD; the others are made when an entity first shows one).

#include <string_view>

namespace Brakk::Game {
class Anchor;
class GameEntity;
}  // namespace Brakk::Game

namespace Brakk::Game::UI {

class GameUI;
class ProgressBarHandler;
class TextBubble;

class HudEntityDisplays {
  public:
    explicit HudEntityDisplays(GameUI& ui) : mUi(ui) {}
    HudEntityDisplays(const HudEntityDisplays&) = delete;
    HudEntityDisplays& operator=(const HudEntityDisplays&) = delete;

    void ShowText(GameEntity& entity, Anchor* anchor, std::string_view text);
    void HideText(GameEntity& entity);
    TextBubble* TextBubbleOf(const GameEntity& entity) const;

    bool HasProgress(const GameEntity& entity) const;
    bool IsProgressVisible(const GameEntity& entity) const;
    void ShowProgress(GameEntity& entity, Anchor* anchor);
    void SetProgress(GameEntity& entity, float progress);
    void HideProgress(GameEntity& entity);
    ProgressBarHandler* ProgressOf(const GameEntity& entity) const;

  private:
    GameUI& mUi;
};

}  // namespace Brakk::Game::UI
