/*
 * Fills the engine's class registry with the component classes of the option screens, each under
 * its full dotted name. One call per engine is enough, and a repeated call on the same registry
 * leaves it as it is.
 */
#include "ui/options/OptionsTypes.h"

#include "ui/hud/ProgressBarHandler.h"
#include "ui/options/GameOptionScreen.h"
#include "ui/options/OptionControls.h"
#include "ui/options/OptionsPanel.h"
#include "ui/screens/MenuScreen.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::UI {

void RegisterOptionsTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    // This one name stands for the whole group, so a second call returns before any class is
    // registered twice.
    if (registry.Find("Brakk.Game.UI.GameOptionsPanel")) return;
    registry.RegisterComponent<OptionsPanel>("Brakk.Game.UI.OptionsPanel");
    registry.RegisterComponent<GameOptionScreen>("Brakk.Game.UI.GameOptionScreen");
    registry.RegisterComponent<VolumeSliderHandler>("Brakk.Game.UI.VolumeSliderHandler");
    registry.RegisterComponent<GameOptionsPanel>("Brakk.Game.UI.GameOptionsPanel");
    registry.RegisterComponent<AudioOptionsPanel>("Brakk.Game.UI.AudioOptionsPanel");
    registry.RegisterComponent<LevelPauseOptionScreen>("Brakk.Game.UI.LevelPauseOptionScreen");
    registry.RegisterComponent<HUDPresetButtonHandler>("Brakk.Game.UI.HUDPresetButtonHandler");
    registry.RegisterComponent<LanguageButtonHandler>("Brakk.Game.UI.LanguageButtonHandler");
    registry.RegisterComponent<LanguageCycler>("Brakk.Game.UI.LanguageCycler");
    // The game options' switch-controls row is a menu button.
    if (!registry.Find("Brakk.Game.UI.MenuEventTrigger"))
        registry.RegisterComponent<MenuEventTrigger>("Brakk.Game.UI.MenuEventTrigger");
}

}  // namespace Brakk::Game::UI
