/*
 * Puts a level made by code into the running scene flow, and supplies a stand-alone HUD where the
 * services have none, so that items can still be selected. StartBuiltLevel builds in a scene of
 * its own, moves the level root to the master scene, sees to the HUD and then starts the level.
 * SelectItemDirectly writes to whichever HUD is registered, real or not. The HUD lives in one
 * static record, while the services hold only a raw pointer to it; Release takes that pointer back
 * and has to run while the engine still exists.
 */
#include "Shortcuts.h"

#include "flow/input/InputController.h"
#include "flow/scenes/SceneController.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/services/LogicServices.h"

#include "world/inventory/Inventory.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Engine.h"

#include <fmt/format.h>

namespace Brakk::Play::Shortcuts {

namespace {

using namespace Brakk::Game;
using namespace Brakk::Game::Logic;

// Holds the inventory selection while no HUD exists; every other HUD call has nothing to show.
class SelectionOnlyHud : public ILevelHud {
  public:
    void SetHeadAnim(HeadOwner, std::string_view, bool) override {}
    void SetBubble(HeadOwner, std::shared_ptr<Engine::Sprite>, bool) override {}
    std::shared_ptr<Engine::Sprite> MissingIconSprite() const override { return nullptr; }
    void SetHeadProgress(HeadOwner, float) override {}
    void SetRageMeter(float) override {}
    void SetStatusText(std::string_view, float) override {}
    // The lock is remembered although no text is shown, so a caller that sets it reads the same
    // answer back.
    void SetStatusTextLock(bool locked) override { mLocked = locked; }
    bool IsJaskoBubbleVisible() const override { return false; }
    void SetJaskoBubbleVisible(bool) override {}
    void ShowEntityText(GameEntity&, Anchor*, std::string_view) override {}
    void HideEntityText(GameEntity&) override {}
    bool HasEntityProgress(const GameEntity&) const override { return false; }
    bool IsEntityProgressVisible(const GameEntity&) const override { return false; }
    void ShowEntityProgress(GameEntity&, Anchor*) override {}
    void SetEntityProgress(GameEntity&, float) override {}
    void HideEntityProgress(GameEntity&) override {}
    bool IsStatusTextLocked() const override { return mLocked; }
    std::string Word(HudWord) const override { return {}; }
    std::optional<std::string> ActionVerb(std::string_view) const override { return std::nullopt; }
    std::optional<bool> SneakButtonState() const override { return std::nullopt; }
    bool IsInventoryPanelVisible() const override { return false; }
    // Gives back the last pointer set, null before that. The item is not owned here.
    InventoryItem* SelectedInventoryItem() const override { return mSelected; }
    void SetSelectedInventoryItem(InventoryItem* item) override { mSelected = item; }
    InventoryItem* HoveredInventoryItem() const override { return nullptr; }
    bool IsInventoryItemDragged() const override { return false; }
    void ScrollInventoryLeft() override {}
    void ScrollInventoryRight() override {}
    bool IsCombineBubbleVisible() const override { return false; }
    void SetCombineBubbleVisible(bool) override {}
    void SetHintIconPanelVisible(bool) override {}
    void ToggleEntityDescription(GameEntity&) override {}
    void HideEntityDescription() override {}
    void ToggleInventoryDescription(InventoryItem&) override {}
    void HideInventoryDescription() override {}
    void HideAllHintIconSlots() override {}
    void ShowHintIconSlot(HintIconSlot, std::string_view) override {}
    void SetCursor(std::string_view) override {}
    void ApplyNextHudSizePreset() override {}
    void SetHudVisible(bool) override {}

  private:
    InventoryItem* mSelected = nullptr;
    bool mLocked = false;
};

// One an engine, owned here for the run of the harness.
struct Installed {
    // The engine whose services were given the HUD; null when none is installed.
    Engine::Engine* engine = nullptr;
    std::unique_ptr<SelectionOnlyHud> hud;
};
// One record for the whole process, made on first use. It has room for one engine, so Release the
// first before EnsureHud installs a HUD for another.
Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

bool StartBuiltLevel(Engine::Engine& engine, std::string_view levelName, const LevelBuilder& builder,
                     std::string& error) {
    // Returns with the error text untouched, as no level was tried.
    if (!builder) return false;
    Flow::SceneController* flow = Flow::SceneController::Instance();
    if (!flow) {
        error = "the master scene has no scene flow";
        return false;
    }
    Engine::Scene& master = *flow->GetNode().GetScene();
    // Whatever the flow has loaded or started makes room, as level select would.
    flow->StopAndUnloadAnyLevel(false);
    engine.RunFrame();
    // The monkey compares the loaded level's name in this same form: "attic" becomes
    // "level_attic".
    Engine::Scene* scene = engine.Scenes().Create(fmt::format("level_{0}", levelName));
    // The builder is handed no scene, so the active scene is what leads it to the new one.
    engine.Scenes().SetActiveScene(scene);
    const bool built = builder(engine, levelName);
    // Done before the result is looked at, so the master scene is active again whether the build
    // worked or not.
    engine.Scenes().SetActiveScene(&master);
    if (!built) {
        engine.Scenes().UnloadAsync(scene);
        return false;
    }
    // The root moves out before its scene is unloaded, or it would go with it. The emptied scene
    // is dropped even when no root was found.
    LevelRoot* root = Flow::SceneController::MoveLevelRootToMasterScene(*scene, master, true);
    engine.Scenes().UnloadAsync(scene);
    if (!root) {
        error = fmt::format("the level '{0}' built in code has no level root", levelName);
        return false;
    }
    // Comes before the start, so the services already have a HUD when the level begins.
    EnsureHud(engine);
    flow->StartLevel(root);
    return true;
}

void EnsureHud(Engine::Engine& engine) {
    LogicServices& services = LogicServices::Of(engine);
    // A HUD that is already there stays, be it the game's own or one from an earlier call, so
    // repeated calls keep the selection.
    if (services.Hud()) return;
    Installed& state = State();
    state.engine = &engine;
    state.hud = std::make_unique<SelectionOnlyHud>();
    services.SetHud(state.hud.get());
}

bool SelectItemDirectly(Engine::Engine& engine, std::string_view itemName, std::string& error) {
    LogicServices& services = LogicServices::Of(engine);
    LogicController* logic = services.Controller();
    Actor* player = logic ? logic->PlayerActor() : nullptr;
    InventoryHandler* inventory = player ? player->Inventory() : nullptr;
    InventoryItem* item = inventory ? inventory->GetItemByName(itemName) : nullptr;
    // Each lookup above yields null when the one before it did, so this one test covers no
    // controller, no player, no inventory and no such item, all with the same message. An item
    // that is known but has a count of zero is refused too.
    if (!item || inventory->GetCount(item) <= 0) {
        error = fmt::format("Jasko carries no '{0}'", itemName);
        return false;
    }
    if (!services.Hud()) {
        error = "there is no HUD to select an item in";
        return false;
    }
    services.Hud()->SetSelectedInventoryItem(item);
    return true;
}

// The device is set through a static call, not on one engine, so the engine argument goes unused.
void UseDevice(Engine::Engine&, InputDevice device) {
    InputController::SetCurrentInputDevice(device);
}

void Release(Engine::Engine& engine) {
    Installed& state = State();
    // Also ends a second call for the same engine, since the first one sets the pointer to null.
    if (state.engine != &engine) return;
    LogicServices& services = LogicServices::Of(engine);
    // Another HUD may have been registered since, and that one is left in place. The pointer is
    // withdrawn before the HUD is destroyed, so the services never keep one to a dead object.
    if (services.Hud() == state.hud.get()) services.SetHud(nullptr);
    state.hud.reset();
    state.engine = nullptr;
}

}  // namespace Brakk::Play::Shortcuts
