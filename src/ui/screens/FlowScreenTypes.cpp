/*
 * Puts the flow screens and their helper components into the engine's registry, pairing a C++ type
 * with the string name it is found under. The one entry point takes the registry from the engine
 * it is given and keeps no state of its own.
 */
#include "ui/screens/FlowScreenTypes.h"

#include "ui/screens/LaunchScreen.h"
#include "ui/screens/LevelEndScreen.h"
#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/MenuScreen.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::UI {

void RegisterFlowScreenTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    registry.RegisterComponent<LaunchScreen>("Brakk.Game.UI.LaunchScreen");
    registry.RegisterComponent<MenuScreen>("Brakk.Game.UI.MenuScreen");
    // This name is looked up first, so an entry that already exists is left as it is; the other
    // types go straight to RegisterComponent without such a check.
    if (!registry.Find("Brakk.Game.UI.MenuEventTrigger"))
        registry.RegisterComponent<MenuEventTrigger>("Brakk.Game.UI.MenuEventTrigger");
    registry.RegisterComponent<OnlineButtonsHandler>("Brakk.Game.UI.OnlineButtonsHandler");
    registry.RegisterComponent<OnlineSpriteProvider>("Brakk.Game.UI.OnlineSpriteProvider");
    registry.RegisterComponent<LevelSelectScreen>("Brakk.Game.UI.LevelSelectScreen");
    registry.RegisterComponent<LevelSelectButton>("Brakk.Game.UI.LevelSelectButton");
    registry.RegisterComponent<LevelLoadingScreen>("Brakk.Game.UI.LevelLoadingScreen");
    registry.RegisterComponent<LevelIntroScreen>("Brakk.Game.UI.LevelIntroScreen");
    registry.RegisterComponent<LevelPauseScreen>("Brakk.Game.UI.LevelPauseScreen");
    registry.RegisterComponent<LevelPauseTutorialsScreen>("Brakk.Game.UI.LevelPauseTutorialsScreen");
    registry.RegisterComponent<LevelEndScreen>("Brakk.Game.UI.LevelEndScreen");
}

}  // namespace Brakk::Game::UI
