/*
 * Gives each engine one WorldServices, found if already registered, else created and added.
 */
#include "world/WorldServices.h"

namespace Brakk::Game {

WorldServices& WorldServices::Of(Engine::Engine& engine) {
    if (auto* services = engine.GetService<WorldServices>()) return *services;
    return *engine.AddService(std::make_unique<WorldServices>());
}

}  // namespace Brakk::Game
