/*
 * Enters the HUD's component classes in the engine's registry under fixed names, once for an
 * engine. The framework's types go in first, then one lookup decides whether the whole HUD list
 * still has to be added.
 */
#include "ui/hud/HudTypes.h"

#include "ui/framework/UIFrameworkTypes.h"
#include "ui/hud/Bubbles.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/HeadPanels.h"
#include "ui/hud/ImageClipAnimator.h"
#include "ui/hud/InventoryHUDPanel.h"
#include "ui/hud/Overlays.h"
#include "ui/hud/PointerControls.h"
#include "ui/hud/ProgressBarHandler.h"
#include "ui/hud/ScoreDisplays.h"
#include "ui/hud/WorldAttachment.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::UI {

// May be called again for the same engine: the second call finds the first HUD name and leaves
// before registering a class twice.
void RegisterHudTypes(Engine::Engine& engine) {
    RegisterUIFrameworkTypes(engine);
    Engine::Registry& registry = engine.GetRegistry();
    // GameUI stands for the whole list here. Its name must stay the same as in the registration
    // below, or the test no longer notices an earlier call. A new component belongs after this
    // line, so that it is covered by the same test.
    if (registry.Find("Brakk.Game.UI.GameUI")) return;
    registry.RegisterComponent<GameUI>("Brakk.Game.UI.GameUI");
    // The strings are what templates refer to. Renaming a C++ class does not oblige its string to
    // change, but changing a string breaks the templates that still use the old one.
    registry.RegisterComponent<InventoryHUDPanel>("Brakk.Game.UI.InventoryHUDPanel");
    registry.RegisterComponent<InventoryHUDSlotHandler>("Brakk.Game.UI.InventoryHUDSlotHandler");
    registry.RegisterComponent<BubbleHandler>("Brakk.Game.UI.BubbleHandler");
    registry.RegisterComponent<TextBubble>("Brakk.Game.UI.TextBubble");
    registry.RegisterComponent<HeadPanel>("Brakk.Game.UI.HeadPanel");
    registry.RegisterComponent<PlayerHeadPanel>("Brakk.Game.UI.PlayerHeadPanel");
    registry.RegisterComponent<EnemyHeadsPanel>("Brakk.Game.UI.EnemyHeadsPanel");
    registry.RegisterComponent<ImageClipAnimator>("Brakk.Game.UI.ImageClipAnimator");
    registry.RegisterComponent<ProgressBarHandler>("Brakk.Game.UI.ProgressBarHandler");
    registry.RegisterComponent<CoinPanel>("Brakk.Game.UI.CoinPanel");
    registry.RegisterComponent<RageBonusPanel>("Brakk.Game.UI.RageBonusPanel");
    registry.RegisterComponent<RageValveHandler>("Brakk.Game.UI.RageValveHandler");
    registry.RegisterComponent<ScoreCaptionHandler>("Brakk.Game.UI.ScoreCaptionHandler");
    registry.RegisterComponent<CoinCountDisplay>("Brakk.Game.UI.CoinCountDisplay");
    registry.RegisterComponent<ProgressBarPositioner>("Brakk.Game.UI.ProgressBarPositioner");
    registry.RegisterComponent<HintIconSlotHandler>("Brakk.Game.UI.HintIconSlotHandler");
    registry.RegisterComponent<TrickCamHintPanel>("Brakk.Game.UI.TrickCamHintPanel");
    registry.RegisterComponent<SneakButtonScript>("Brakk.Game.UI.SneakButtonScript");
    registry.RegisterComponent<PointerHoverHandler>("Brakk.Game.UI.PointerHoverHandler");
    registry.RegisterComponent<AttachToWorldPosition>("Brakk.Game.UI.AttachToWorldPosition");
    registry.RegisterComponent<MouseControlPanel>("Brakk.Game.UI.MouseControlPanel");
    registry.RegisterComponent<ZoomCamToggle>("Brakk.Game.UI.ZoomCamToggle");
    registry.RegisterComponent<InfoHoldButton>("Brakk.Game.UI.InfoHoldButton");
    registry.RegisterComponent<InputDeviceHintOverlay>("Brakk.Game.UI.InputDeviceHintOverlay");
}

}  // namespace Brakk::Game::UI
