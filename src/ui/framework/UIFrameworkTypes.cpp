/*
 * Makes the UI framework's types known to the engine's registry, each under a fixed text name. One
 * function does it all: it looks for the first name of its list and, if that is absent, registers
 * the components and the single asset type in one pass. The registry holds the only state, so a
 * repeated call on the same engine changes nothing, while another engine with its own registry
 * gets the full list.
 */
#include "ui/framework/UIFrameworkTypes.h"

#include "ui/framework/GameCursor.h"
#include "ui/framework/MessageBox.h"
#include "ui/framework/PlatformProviders.h"
#include "ui/framework/ScreenHandler.h"
#include "ui/framework/SmallControls.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/framework/UIEffectHandler.h"
#include "ui/framework/UIScaling.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::UI {

void RegisterUIFrameworkTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    // The first name stands for the whole list. On the first call it isn't found and everything
    // below is registered; on the second it is found and the function returns at once. Registering
    // this name elsewhere beforehand would therefore leave out all the other types.
    if (registry.Find("Brakk.Game.UI.PanelHandlerBase")) return;
    // Must stay in step with the name tested above; if the two differed, a second call would run
    // through the list again.
    registry.RegisterComponent<PanelHandlerBase>("Brakk.Game.UI.PanelHandlerBase");
    registry.RegisterComponent<ScreenHandler>("Brakk.Game.UI.ScreenHandler");
    registry.RegisterComponent<SubMenuPanel>("Brakk.Game.UI.SubMenuPanel");
    registry.RegisterComponent<SubmitCancelPanel>("Brakk.Game.UI.SubmitCancelPanel");
    registry.RegisterComponent<MessageBox>("Brakk.Game.UI.MessageBox");
    registry.RegisterComponent<WaitingBox>("Brakk.Game.UI.WaitingBox");
    registry.RegisterComponent<BusyIndicator>("Brakk.Game.UI.BusyIndicator");
    registry.RegisterComponent<MessageBoxDebugger>("Brakk.Game.UI.MessageBoxDebugger");
    // The text is written out separately from the class, so renaming the C++ type leaves the
    // registered name as it was, and lookups by name go by this exact spelling.
    registry.RegisterComponent<UIControllerBase>("Brakk.Game.UI.UIControllerBase");
    registry.RegisterComponent<UIEffectHandler>("Brakk.Game.UI.UIEffectHandler");
    registry.RegisterComponent<CycleButtonBase>("Brakk.Game.UI.CycleButtonBase");
    registry.RegisterComponent<SkipNonInteractable>("Brakk.Game.UI.SkipNonInteractable");
    registry.RegisterComponent<ConsumeDragEvent>("Brakk.Game.UI.ConsumeDragEvent");
    registry.RegisterComponent<SpacerSlotHandler>("Brakk.Game.UI.SpacerSlotHandler");
    registry.RegisterComponent<HeightAjustor>("Brakk.Game.UI.HeightAjustor");
    registry.RegisterComponent<FontSizeLinker>("Brakk.Game.UI.FontSizeLinker");
    registry.RegisterComponent<SnapToPixelGrid>("Brakk.Game.UI.SnapToPixelGrid");
    registry.RegisterComponent<BackgroundSwapper>("Brakk.Game.UI.BackgroundSwapper");
    registry.RegisterComponent<TextureSequencer>("Brakk.Game.UI.TextureSequencer");
    registry.RegisterComponent<ArrowSpriteSwitcher>("Brakk.Game.UI.ArrowSpriteSwitcher");
    registry.RegisterComponent<EventSystemDebugger>("Brakk.Game.UI.EventSystemDebugger");
    registry.RegisterComponent<GameCursor>("Brakk.Game.UI.GameCursor");
    // Goes through RegisterAsset, unlike its neighbours, because it is registered as an asset and
    // not as a component on a node.
    registry.RegisterAsset<CursorAnimSet>("Brakk.Game.UI.CursorAnimSet");
    registry.RegisterComponent<PanelSpriteProvider>("Brakk.Game.UI.PanelSpriteProvider");
    registry.RegisterComponent<PlatformSpriteProvider>("Brakk.Game.UI.PlatformSpriteProvider");
    registry.RegisterComponent<PlatformScaleProvider>("Brakk.Game.UI.PlatformScaleProvider");
    registry.RegisterComponent<PlatformBasedScaler>("Brakk.Game.UI.PlatformBasedScaler");
    registry.RegisterComponent<PlatformSelectivePanel>("Brakk.Game.UI.PlatformSelectivePanel");
    registry.RegisterComponent<ButtonSpriteResolver>("Brakk.Game.UI.ButtonSpriteResolver");
    registry.RegisterComponent<SpriteResolver>("Brakk.Game.UI.SpriteResolver");
    registry.RegisterComponent<ConditionalDeactivation>("Brakk.Game.UI.ConditionalDeactivation");
    registry.RegisterComponent<HardwareControllerSpriteProvider>(
        "Brakk.Game.UI.HardwareControllerSpriteProvider");
    registry.RegisterComponent<LabelNameHardwareProvider>("Brakk.Game.UI.LabelNameHardwareProvider");
    // New types belong between the test at the top and the end of this list, so that they share
    // its protection against a second registration.
    registry.RegisterComponent<CanvasScalerEx>("Brakk.Game.UI.CanvasScalerEx");
}

}  // namespace Brakk::Game::UI
