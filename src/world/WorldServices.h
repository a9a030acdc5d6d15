#pragma once
// Where the world finds the layers above it, one per engine: the level-logic controller registers its
// ILevelLogic here while it exists. Owned by the engine as a service.

#include "world/WorldInterfaces.h"

#include "engine/scene/Engine.h"

namespace Brakk::Game {

class WorldServices : public Engine::EngineService {
  public:
    // The engine's instance, made on first use.
    static WorldServices& Of(Engine::Engine& engine);

    ILevelLogic* Logic() const { return mLogic; }
    // `logic` stays registered until it clears itself with nullptr.
    void SetLogic(ILevelLogic* logic) { mLogic = logic; }

  private:
    ILevelLogic* mLogic = nullptr;
};

}  // namespace Brakk::Game
