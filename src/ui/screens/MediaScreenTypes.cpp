/*
 * Enters the component classes of these screens in the engine's registry under fixed names, once
 * for each registry, after making sure that the engine's own video classes are there.
 */
#include "ui/screens/MediaScreenTypes.h"

#include "ui/screens/CreditsPanel.h"
#include "ui/screens/TutorialScreen.h"
#include "ui/screens/VideoScreen.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/video/VideoRenderer.h"

namespace Brakk::Game::UI {

void RegisterMediaScreenTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    // This one name stands for the whole group: a second call finds it and leaves, so a class
    // registered elsewhere under it would keep all the others out.
    if (registry.Find("Brakk.Game.UI.VideoScreen")) return;
    if (!registry.Find("Brakk.Engine.VideoPlayer")) Engine::RegisterVideoClasses(engine);
    registry.RegisterComponent<VideoScreen>("Brakk.Game.UI.VideoScreen");
    registry.RegisterComponent<VideoPanel>("Brakk.Game.UI.VideoPanel");
    registry.RegisterComponent<TestVideoScreen>("Brakk.Game.UI.TestVideoScreen");
    registry.RegisterComponent<TutorialScreen>("Brakk.Game.UI.TutorialScreen");
    registry.RegisterComponent<TutorialButtonHandler>("Brakk.Game.UI.TutorialButtonHandler");
    registry.RegisterComponent<TutorialNavigationHandler>("Brakk.Game.UI.TutorialNavigationHandler");
    registry.RegisterComponent<TutorialDebugger>("Brakk.Game.UI.TutorialDebugger");
    registry.RegisterComponent<CreditsPanel>("Brakk.Game.UI.CreditsPanel");
}

}  // namespace Brakk::Game::UI
