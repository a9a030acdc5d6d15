/*
 * Registers the input controller and the game camera under fixed strings, which must stay as the
 * content writes them.
 */
#include "flow/input/FlowInputTypes.h"

#include "flow/camera/GameCamHandler.h"
#include "flow/input/InputController.h"

#include "engine/scene/Registry.h"

namespace Brakk::Game {

void RegisterFlowInputTypes(Engine::Registry& registry) {
    registry.RegisterComponent<InputController>("Brakk.Game.InputController");
    registry.RegisterComponent<GameCamHandler>("Brakk.Game.GameCamHandler");
}

}  // namespace Brakk::Game
