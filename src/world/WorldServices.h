#pragma once
// Where the world finds the layers above it, one per engine: the level-logic controller, the level's HUD
// and the game audio player register themselves here while they exist. Owned by the engine as a
// service.

#include "world/WorldInterfaces.h"

#include "engine/scene/Engine.h"

namespace Brakk::Game {

class WorldServices : public Engine::EngineService {
  public:
    // The engine's instance, made on first use.
    static WorldServices& Of(Engine::Engine& engine);

    // Each stays registered until it clears itself with nullptr.
    ILevelLogic* Logic() const { return mLogic; }
    void SetLogic(ILevelLogic* logic) { mLogic = logic; }
    ILevelUI* LevelUI() const { return mLevelUI; }
    void SetLevelUI(ILevelUI* ui) { mLevelUI = ui; }
    IGameAudio* Audio() const { return mAudio; }
    void SetAudio(IGameAudio* audio) { mAudio = audio; }

  private:
    ILevelLogic* mLogic = nullptr;
    ILevelUI* mLevelUI = nullptr;
    IGameAudio* mAudio = nullptr;
};

}  // namespace Brakk::Game
