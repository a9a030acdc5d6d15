#pragma once
// Registers the scene flow's components (the launch UI, the scene controller) and the flow screens, and
// gives the platform host its way to the title screen, back to the start-up scene and to the UI's
// message boxes.

namespace Brakk::Engine {
class Engine;
}

namespace Brakk::Game::Flow {

void RegisterFlowSceneTypes(Engine::Engine& engine);

}  // namespace Brakk::Game::Flow
