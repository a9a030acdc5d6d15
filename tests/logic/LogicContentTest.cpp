// A level written as content: its root with rooms, tuning, handlers and brain, an entity with an action,
// a character with its script and trigger, the exit, and the master scene's controller with its control
// states, loaded from a temporary content folder.

#include "logic/LogicTypes.h"
#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/controller/LogicController.h"
#include "logic/controlstates/ControlState.h"
#include "logic/exit/LevelExit.h"
#include "logic/score/LevelData.h"
#include "logic/score/LevelTrick.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/triggers/Triggers.h"

#include "world/WorldTypes.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Brakk::Game::Logic {
namespace {

namespace fs = std::filesystem;

// Character scripts are registered by their own classes; this one stands for them.
class ContentScript : public Core::ExtendedSOOf<ContentScript, BrainScriptBase> {
  public:
    // Adds no fields of its own, so keys such as `startInIdleState` in a script file reach this
    // class through the base's reflection. A field added here would have to be listed after the
    // base call to be readable from content.
    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }
    // Does nothing, so whatever the test sees on the script comes from loading and not from
    // start-up code.
    void InitState(ActorBrain&) override {}
};

// Gives each test its own content folder and an error list. The engine is not built until `Load`,
// so a test writes its files first and loads them afterwards.
class LogicContent : public ::testing::Test {
  protected:
    LogicContent() { fs::create_directories(root / "scenes"); }
    // The engine goes first because its log sink writes into `errors`. Members are destroyed in
    // reverse order of declaration, so without this reset `errors` would be gone while the engine
    // was still shutting down. The folder is removed once no engine is left to use it.
    ~LogicContent() override {
        engine.reset();
        fs::remove_all(root);
    }
    // Creates missing parent folders and replaces a file that already exists. The stream is a
    // temporary, so the file is closed at the end of the statement and is complete before any
    // later `Load`.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // Writes a scene list holding just this scene, then builds a fresh engine over the folder. A
    // second call in the same test destroys the previous engine, so pointers into its scenes must
    // not be kept. `errors` is not cleared here; a test that loads several times does that itself.
    Engine::Scene* Load(const std::string& scene) {
        Write("scenes/scenes.yaml", "- scenes/" + scene + ".yaml\n");
        engine = std::make_unique<Engine::Engine>(
            Engine::EngineOptions{.paths = Engine::Paths(root, {}), .virtualClock = true});
        engine->GetLog().SetEcho(false);
        // Attached before types are registered and the scene list is read, so errors from those
        // steps are collected too. Records of other levels are ignored.
        engine->GetLog().AddSink([this](const Engine::LogRecord& r) {
            if (r.level == Engine::LogLevel::Error) errors.push_back(r.text);
        });
        // Content names its classes by string, so the types are registered before anything is
        // loaded.
        RegisterWorldTypes(engine->GetRegistry());
        RegisterWorldLayers(*engine);
        RegisterLogicTypes(engine->GetRegistry());
        // This string is what `class:` in a script file has to match; scripts/neighbor.yaml uses
        // it.
        engine->GetRegistry().RegisterAsset<ContentScript>("Test.ContentScript");
        Engine::UseContentScenes(*engine);
        // A scene list that fails to load gives null, the result the first test asserts against
        // before touching the scene.
        if (!engine->GetService<Engine::AssetDatabase>()->LoadSceneList()) return nullptr;
        return engine->Scenes().Load(scene);
    }

    // Whether an error begins with `start`.
    bool Reported(const std::string& start) const {
        // `rfind` with position 0 can match only at the very start, so this is a prefix test that
        // does not scan the rest of the message.
        for (const std::string& e : errors) {
            if (e.rfind(start, 0) == 0) return true;
        }
        // On a miss, each collected error becomes a failure of its own, so the output shows what
        // was reported instead. This makes the method unfit for checking that an error is absent.
        for (const std::string& e : errors) ADD_FAILURE() << e;
        return false;
    }

    // The process id and test name keep tests running in parallel processes out of each other's
    // folders. As a member initializer it runs before the constructor body, which already needs
    // the path.
    fs::path root =
        fs::temp_directory_path() / ("brakk-logic-content-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine::Engine> engine;
    std::vector<std::string> errors;
};

TEST_F(LogicContent, ALevelWrittenAsContentArrivesWithItsFields) {
    // Both the level's trick list and the sofa's `sit` action name this file, which lets the test
    // check that they end up sharing one object.
    Write("tricks/sofa.yaml",
          "class: Brakk.Game.LevelTrick\ntrickName: sofa_saw\ncoinCount: 3\n"
          "rageValue: 4000\nlaughLevel: Big\nplayJingle: true\nstartTime: 1.5\n");
    Write("tricks/dummy.yaml", "class: DummyTrick\ntrickName: sofa_look\ncoinCount: 0\n");
    Write("triggers/catch.yaml",
          "class: Brakk.Game.Logic.ObjectTrigger\nbehavior: fight\nactionActor: jasko\n"
          "repeating: true\nflags: [InSameRoom, NearObject]\nobjects: [hall, sofa]\n");
    Write("scripts/neighbor.yaml", "class: Test.ContentScript\nstartInIdleState: true\n");
    Write("states/root.yaml", R"(class: Brakk.Game.Logic.ControlState
stateName: START
allowDirectMove: false
events:
  - {type: Start, next: walk}
icons:
  - {slot: Button1, condition: InventoryNotEmpty, icon: use, else: empty}
)");
    Write("states/walk.yaml", R"(class: Brakk.Game.Logic.ControlState
stateName: walk
parent: states/root.yaml
events:
  - {type: ChangeRoomsUp, action: GoUp, condition: Panic, invertCondition: true, next: THIS}
comments: the player walks about
)");
    // The order of this list matters below: the root state is expected at index 0 and `walk` at
    // index 1.
    Write("states/set.yaml",
          "class: Brakk.Game.Logic.ControlStateSet\nstates: [states/root.yaml, states/walk.yaml]\n");
    Write("descriptions/level.yaml", "class: Brakk.Game.DescriptionSet\n");
    // References here also point forward: `Master` names `Level` before it is declared, and the
    // exit in `hall` names a door in `kitchen`, which comes later in the file.
    Write("scenes/level.yaml", R"(nodes:
  - name: Master
    components:
      - class: Brakk.Game.Logic.LogicController
        controlStateSet: states/set.yaml
        updateMode: Custom
        logicTickRate: 25
        lockFrameRate: false
        launchDebugLevel: true
        debugLevel: Level
        logStateSwitches: true
  - name: Level
    components:
      - class: Brakk.Game.LevelRoot
        levelName: level_content
        descriptionSet: descriptions/level.yaml
      - class: Brakk.Game.LevelData
        requiredCoins: 2
        rageLevelMax: 150000
        ragePerTrickMulti: 1.5
        tricks: [tricks/sofa.yaml, tricks/dummy.yaml]
      - class: Brakk.Game.Logic.TriggerHandler
        handleLegacyNoiseTriggers: false
      - class: Brakk.Game.Logic.CombinationHandler
        matchByName: false
      - class: Brakk.Game.Logic.LevelBrain
        debugOutput: true
        level: Level
    children:
      - name: hall
        components:
          - {class: Brakk.Game.LevelRoom, roomName: hall}
        children:
          - name: sofa
            components:
              - {class: Brakk.Game.Item, worldObjectName: sofa}
              - class: Brakk.Game.Logic.EntityActionHandler
                actions:
                  - actionName: sit
                    actor: neighbor
                    actorAnim: sit_down
                    objectAnim: squeak
                    behavior: gotoobj
                    duration: 2.5
                    showProgress: true
                    tricks: [tricks/sofa.yaml]
                    translations: [{destination: [1, 0.5], startTime: 0.5, endTime: 1, translateObject: false}]
                  - {actionName: look}
          - name: neighbor
            components:
              - {class: Brakk.Game.Actor, worldObjectName: neighbor}
              - class: Brakk.Game.Logic.ActorBrain
                brainScript: scripts/neighbor.yaml
                resetBrainScriptOnDisable: false
                triggers: [triggers/catch.yaml]
          - name: exit
            components:
              - class: Brakk.Game.LevelExit
                worldObjectName: endgame_exit
                targetRoomName: kitchen
                exitPortal: Level/kitchen/door
                visualEntities: [Level/hall/sofa]
                autoTrigger: true
      - name: kitchen
        components:
          - {class: Brakk.Game.LevelRoom, roomName: kitchen}
        children:
          - name: door
            components:
              - {class: Brakk.Game.Portal, worldObjectName: door}
)");
    Engine::Scene* scene = Load("level");
    ASSERT_NE(scene, nullptr);
    // The streamed `errors.front()` is evaluated only when the check fails, which means the list
    // is not empty.
    EXPECT_TRUE(errors.empty()) << errors.front();

    auto* logic = scene->Find("Master")->GetComponent<LogicController>();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetUpdateMode(), UpdateMode::Custom);
    EXPECT_EQ(logic->LogicTickRate(), 25);
    // A tick lasts the inverse of the rate: 1 / 25 = 0.04.
    EXPECT_FLOAT_EQ(logic->LogicTickLength(), 1.0f / 25);
    ASSERT_NE(logic->ControlStateSetAsset(), nullptr);
    auto states = logic->ControlStateSetAsset()->CreateStateInstances();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]->StateName(), "START");
    EXPECT_FALSE(states[0]->AllowDirectMove());
    const ControlState::StateEvent* start = states[0]->FindEvent(StateEventType::Start);
    ASSERT_NE(start, nullptr);
    // The event keeps its target as a state name, not as a pointer to the state.
    EXPECT_EQ(start->nextStateName, "walk");
    const ControlState::StateEvent* up = states[1]->FindEvent(StateEventType::ChangeRoomsUp);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->action, StateAction::GoUp);
    EXPECT_EQ(up->condition, StateCondition::Panic);
    EXPECT_TRUE(up->invertCondition);
    // A state's parent is the authored asset the set names, not a second load of it.
    EXPECT_EQ(states[1]->ParentState(), states[0]->Template());

    // The level root waits switched off until the logic runs it; its parts are created when it is on.
    Engine::Node* levelNode = scene->Find("Level");
    levelNode->SetActive(true);
    auto* data = levelNode->GetComponent<LevelData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->RequiredCoins(), 2);
    EXPECT_EQ(data->RageLevelMax(), 150000);
    EXPECT_FLOAT_EQ(data->RagePerTrickMulti(), 1.5f);
    // The dummy counts as an asset like the other trick. Its 0 coins and the sofa's 3 give the
    // achievable total of 3 checked below, which covers the 2 required.
    ASSERT_EQ(data->LevelTrickAssets().size(), 2u);
    // The lookup goes by `trickName`, not by file name: tricks/sofa.yaml is found as `sofa_saw`.
    LevelTrick* sofaTrick = data->GetLevelTrickByName("sofa_saw");
    ASSERT_NE(sofaTrick, nullptr);
    EXPECT_EQ(sofaTrick->CoinCount(), 3);
    EXPECT_EQ(sofaTrick->RageValue(), 4000);
    EXPECT_EQ(sofaTrick->GetLaughLevel(), LaughLevel::Big);
    EXPECT_TRUE(sofaTrick->PlayJingle());
    EXPECT_FLOAT_EQ(sofaTrick->StartTime(), 1.5f);
    EXPECT_TRUE(data->GetLevelTrickByName("sofa_look")->IsDummy());
    // Validation at creation sums the coins of the authored tricks.
    EXPECT_EQ(data->AchievableCoins(), 3);

    EXPECT_NE(levelNode->GetComponent<TriggerHandler>(), nullptr);
    auto* combinations = levelNode->GetComponent<CombinationHandler>();
    ASSERT_NE(combinations, nullptr);
    EXPECT_FALSE(combinations->MatchByName());
    auto* levelBrain = levelNode->GetComponent<LevelBrain>();
    ASSERT_NE(levelBrain, nullptr);
    EXPECT_TRUE(levelBrain->DebugOutput());
    // The content gives a node path, and the brain hands back the `LevelRoot` component found on
    // that node.
    EXPECT_EQ(levelBrain->Level(), levelNode->GetComponent<LevelRoot>());

    auto* sofa = scene->Find("Level/hall/sofa")->GetComponent<Item>();
    auto* actions = EntityActionHandler::Of(sofa);
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->ActionCount(), 2);
    EntityAction* sit = actions->GetActionByName("sit");
    ASSERT_NE(sit, nullptr);
    EXPECT_EQ(sit->ActorName(), "neighbor");
    EXPECT_EQ(sit->ActorAnimName(), "sit_down");
    EXPECT_EQ(sit->ObjectAnimName(), "squeak");
    EXPECT_EQ(sit->BehaviorName(), "gotoobj");
    EXPECT_FLOAT_EQ(sit->Duration(), 2.5f);
    EXPECT_TRUE(sit->ShowProgress());
    ASSERT_EQ(sit->TrickAssets().size(), 1u);
    // Compares addresses, not fields: the action and the level data must hold the same trick
    // object, so a file named twice is loaded once.
    EXPECT_EQ(sit->TrickAssets()[0].get(), sofaTrick);
    ASSERT_EQ(sit->Translations().size(), 1u);
    // The content gives two numbers, [1, 0.5], and the third component comes out as 0.
    EXPECT_EQ(sit->Translations()[0].destination, Engine::Vec3(1, 0.5f, 0));
    EXPECT_FALSE(sit->Translations()[0].translateObject);
    // `look` sets nothing but its name, so this is the default for an action without a duration.
    EXPECT_FLOAT_EQ(actions->GetActionByName("look")->Duration(), -1);

    auto* neighbor = scene->Find("Level/hall/neighbor")->GetComponent<ActorBrain>();
    ASSERT_NE(neighbor, nullptr);
    EXPECT_FALSE(neighbor->ResetBrainOnDisable());
    ASSERT_EQ(neighbor->TriggerAssetCount(), 1);
    // The trigger is found by its `behavior` value. A cast of null yields null, so the assertion
    // below catches both a missing trigger and one of another type.
    auto* trigger = dynamic_cast<ObjectTrigger*>(neighbor->GetTrigger("fight"));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->ActionActorName(), "jasko");
    EXPECT_TRUE(trigger->IsRepeating());
    // The names listed under `flags` are combined bitwise into one value.
    EXPECT_EQ(trigger->Flags(), TriggerFlag::InSameRoom | TriggerFlag::NearObject);
    EXPECT_EQ(trigger->TriggerObjectNames(), (std::vector<std::string>{"hall", "sofa"}));
    // The brain works on its own copy of the authored script.
    BrainScriptBase* script = neighbor->GetBrainScript();
    ASSERT_NE(script, nullptr);
    EXPECT_NE(dynamic_cast<ContentScript*>(script), nullptr);
    EXPECT_TRUE(script->StartsInIdleState());
    EXPECT_NE(script->Template(), nullptr);

    auto* exit = scene->Find("Level/hall/exit")->GetComponent<LevelExit>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->WorldObjectName(), "endgame_exit");
    EXPECT_EQ(exit->ExitPortal(), scene->Find("Level/kitchen/door")->GetComponent<Portal>());
    ASSERT_EQ(exit->VisualEntities().size(), 1u);
    // The path must resolve to the very `Item` fetched earlier from the sofa node.
    EXPECT_EQ(exit->VisualEntities()[0].Get(), sofa);
    EXPECT_TRUE(exit->AutoTrigger());
}

TEST_F(LogicContent, WrongLogicValuesAreReportedWithTheirLine) {
    // `component` is one line of YAML placed into a scene; `expected` is the message text that
    // follows the file and line prefix.
    struct Case {
        const char* component;
        const char* expected;
    };
    // The cases are an unknown enum name, an inline map where a content path belongs, and a
    // misspelled key inside a nested list.
    const Case cases[] = {
        {"{class: Brakk.Game.Logic.LogicController, updateMode: Sometimes}", "unknown value 'Sometimes'"},
        {"{class: Brakk.Game.Logic.ActorBrain, triggers: [{behavior: x}]}", "expected the content path"},
        {"{class: Brakk.Game.Logic.EntityActionHandler, actions: [{actionName: a, actorr: b}]}",
         "unknown field 'actorr'"},
    };
    for (const Case& c : cases) {
        // Without this, an error left from an earlier round could satisfy the check of a later
        // one.
        errors.clear();
        Write("scenes/broken.yaml",
              std::string("nodes:\n  - name: A\n    components:\n      - ") + c.component + "\n");
        Load("broken");
        EXPECT_TRUE(Reported(std::string("scenes/broken.yaml:4: ") + c.expected)) << c.component;
    }
    // A trigger's conditions name known flags only.
    errors.clear();
    Write("triggers/bad.yaml", "class: Brakk.Game.Logic.ObjectTrigger\nflags: [InSameRoom, Sometimes]\n");
    Write("scenes/broken.yaml",
          "nodes:\n  - name: A\n    components:\n      - {class: Brakk.Game.Logic.ActorBrain, "
          "triggers: [triggers/bad.yaml]}\n");
    Load("broken");
    EXPECT_TRUE(Reported("triggers/bad.yaml:2: unknown trigger condition 'Sometimes'"));
}

}  // namespace
}  // namespace Brakk::Game::Logic
