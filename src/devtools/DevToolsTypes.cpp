/*
 * Ties the developer component classes to string names in the engine's registry, in one call that
 * keeps no state of its own. The names are literals and are not derived from the C++ types, so
 * renaming or moving a class leaves its name as it was.
 */
#include "devtools/DevToolsTypes.h"

#include "devtools/AnimationTests.h"
#include "devtools/DebugPanels.h"
#include "devtools/FrameDisplays.h"
#include "devtools/GuiWidgets.h"
#include "devtools/Menu.h"
#include "devtools/SceneHelpers.h"
#include "engine/scene/Registry.h"

namespace Brakk::DevTools {

// A new component needs its own line here, with a name that no other entry uses.
void RegisterDevToolsTypes(Engine::Registry& registry) {
    // Frame rate and frame times
    registry.RegisterComponent<FPSCounter>("Zell.DevTools.FPSCounter");
    registry.RegisterComponent<FrameCounter>("FrameCounter");
    registry.RegisterComponent<JitterFPS>("JitterFPS");
    registry.RegisterComponent<DebugPanel>("Brakk.DevTools.DebugPanel");
    // Panels and scene helpers
    registry.RegisterComponent<DebugTextLabel>("Brakk.DevTools.DebugTextLabel");
    registry.RegisterComponent<ScreenControlPanel>("Brakk.DevTools.ScreenControlPanel");
    registry.RegisterComponent<BuildVersionLabel>("Brakk.DevTools.BuildVersionLabel");
    // Registered under its bare name although the class is in Brakk::DevTools. Prefixes differ
    // between entries, so copy a name exactly: data that stores the old string no longer matches a
    // changed one.
    registry.RegisterComponent<KeyboardInput>("KeyboardInput");
    registry.RegisterComponent<Menu>("Menu");
    registry.RegisterComponent<BrainScriptDebugger>("Brakk.DevTools.BrainScriptDebugger");
    registry.RegisterComponent<DestroyIfNotSoleInstance>("Brakk.DevTools.DestroyIfNotSoleInstance");
    registry.RegisterComponent<DisableOnLoad>("Brakk.DevTools.DisableOnLoad");
    registry.RegisterComponent<StateDebugHUDHandler>("StateDebugHUDHandler");
    registry.RegisterComponent<PatrolWaypoint>("PatrolWaypoint");
    // The overlay's toggles and buttons
    registry.RegisterComponent<GuiToggle>("Brakk.DevTools.GuiToggle");
    registry.RegisterComponent<GuiToggleGroup>("Brakk.DevTools.GuiToggleGroup");
    registry.RegisterComponent<GuiButton>("Brakk.DevTools.GuiButton");
    // Animation test scenes
    registry.RegisterComponent<AnimationTester>("Brakk.AnimationTester");
    registry.RegisterComponent<AnimTestLoader>("Brakk.AnimTestLoader");
    registry.RegisterComponent<TouchDrag>("TouchDrag");
    registry.RegisterComponent<WalkRight>("WalkRight");
}

}  // namespace Brakk::DevTools
