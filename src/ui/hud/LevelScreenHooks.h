#pragma once
// What the in-level UI controller asks of the level screens it prepares before showing them; the
// screens' classes implement these beside their screen handler.

#include "logic/services/LogicServices.h"

#include <string_view>

namespace Brakk::Engine {
class Camera;
class Node;
}  // namespace Brakk::Engine

namespace Brakk::Game {
class GameScore;
}

namespace Brakk::Game::UI {

class ILevelSelectScreen {
  public:
    virtual ~ILevelSelectScreen() = default;
    // The button of that level, or none.
    virtual Engine::Node* GetButtonByLevelName(std::string_view levelName) = 0;
    virtual void SelectButtonByLevelName(std::string_view levelName) = 0;
};

class ILevelLoadingScreen {
  public:
    virtual ~ILevelLoadingScreen() = default;
    virtual void SetUICamera(Engine::Camera* camera) = 0;
};

class ILevelEndScreen {
  public:
    virtual ~ILevelEndScreen() = default;
    virtual void DisplayResult(const GameScore& score, bool won) = 0;
};

class ITutorialScreen {
  public:
    virtual ~ITutorialScreen() = default;
    virtual void SetWasTrickCamActive(bool active) = 0;
    virtual void SetTutorial(TutorialID tutorial) = 0;
};

}  // namespace Brakk::Game::UI
