#include "Shortcuts.h"

#include "flow/camera/GameCamHandler.h"
#include "flow/input/InputController.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/controlstates/ControlState.h"
#include "logic/services/LogicServices.h"

#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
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
    Engine::Engine* engine = nullptr;
    std::unique_ptr<SelectionOnlyHud> hud;
};
Installed& State() {
    static Installed installed;
    return installed;
}

void EnsureMaster(Engine::Engine& engine, Engine::Scene* levelScene) {
    LogicServices& services = LogicServices::Of(engine);
    if (!services.Controller() && !engine.FindFirst<LogicController>(true)) {
        Engine::Node* master = engine.CreateNode("Level__Master", levelScene);
        // The level brings its own control states.
        master->AddComponent<LogicController>();
    }
    Engine::Camera* camera = Engine::Camera::Main(engine);
    if (!camera) {
        Engine::Node* node = engine.CreateNode("Main Camera", levelScene);
        node->SetLocalPosition({0, 0, -10});
        camera = node->AddComponent<Engine::Camera>();
        camera->SetMain(true);
        // A room's height fills the picture.
        camera->SetOrthographicSize(3.2f);
    }
    if (!camera->GetNode().GetComponent<GameCamHandler>()) {
        if (!camera->GetNode().GetComponent<Engine::FollowCamera>())
            camera->GetNode().AddComponent<Engine::FollowCamera>();
        camera->GetNode().AddComponent<GameCamHandler>();
    }
    if (!services.Hud()) {
        Installed& state = State();
        state.engine = &engine;
        state.hud = std::make_unique<SelectionOnlyHud>();
        services.SetHud(state.hud.get());
    }
}

}  // namespace

bool EnterLevelDirectly(Engine::Engine& engine, std::string_view levelName, const LevelBuilder& builder,
                        std::string& error) {
    const std::string sceneName = fmt::format("level_{0}", levelName);
    Engine::Scene* scene = nullptr;
    if (builder) {
        // As a single load would: the scenes before it go (those that survive loads stay).
        Engine::Scene* survivors = engine.Scenes().SurvivorScene();
        for (Engine::Scene* loaded : engine.Scenes().LoadedScenes()) {
            if (loaded != survivors) engine.Scenes().UnloadAsync(loaded);
        }
        engine.RunFrame();
        scene = engine.Scenes().Create(sceneName);
        engine.Scenes().SetActiveScene(scene);
        if (!builder(engine, levelName)) scene = nullptr;
    }
    if (!scene) {
        if (!engine.Scenes().BuildIndexOf(sceneName)) {
            error = fmt::format("there is no level '{0}' (no scene '{1}' in the scene list)", levelName,
                                sceneName);
            return false;
        }
        scene = engine.Scenes().Load(sceneName, Engine::LoadMode::Single);
        if (!scene) {
            error = fmt::format("the scene '{0}' does not load", sceneName);
            return false;
        }
    }
    engine.Scenes().SetActiveScene(scene);
    LevelRoot* level = nullptr;
    for (auto& root : scene->Roots()) {
        if ((level = root->GetComponentInChildren<LevelRoot>(true))) break;
    }
    if (!level) {
        error = fmt::format("the scene '{0}' holds no level", sceneName);
        return false;
    }
    EnsureMaster(engine, scene);
    // One frame, so that the new components have started.
    engine.RunFrame();
    LogicController* logic = LogicServices::Of(engine).Controller();
    if (!logic) logic = engine.FindFirst<LogicController>(true);
    if (!logic) {
        error = "no level logic";
        return false;
    }
    logic->InitializeLevel(level);
    logic->StartGame();
    logic->SetInputState(InputState::Game);
    return true;
}

bool SelectItemDirectly(Engine::Engine& engine, std::string_view itemName, std::string& error) {
    LogicServices& services = LogicServices::Of(engine);
    LogicController* logic = services.Controller();
    Actor* player = logic ? logic->PlayerActor() : nullptr;
    InventoryHandler* inventory = player ? player->Inventory() : nullptr;
    InventoryItem* item = inventory ? inventory->GetItemByName(itemName) : nullptr;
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

void UseDevice(Engine::Engine& engine, InputDevice device) {
    // The start-up scene does not hold the input controller yet: it is made here, and stays.
    if (!InputController::Instance()) engine.CreateNode("Input")->AddComponent<InputController>();
    InputController::SetCurrentInputDevice(device);
}

void Release(Engine::Engine& engine) {
    Installed& state = State();
    if (state.engine != &engine) return;
    LogicServices& services = LogicServices::Of(engine);
    if (services.Hud() == state.hud.get()) services.SetHud(nullptr);
    state.hud.reset();
    state.engine = nullptr;
}

}  // namespace Brakk::Play::Shortcuts
