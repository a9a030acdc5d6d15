// Levels from level files: a small two-room level loaded by its scene name and played with nothing
// drawn, broken variants of it each rejected with its file, line and cause, and the house level Sofa.

#include "LogicFixture.h"

#include "logic/LogicTypes.h"
#include "logic/commands/Commands.h"
#include "logic/loading/ContentNeeds.h"
#include "logic/loading/LevelLoader.h"
#include "logic/scripts/ActionScript.h"

#include "minigames/MiniGameTypes.h"

#include "world/WorldTypes.h"
#include "world/anim/SpriteClip.h"
#include "world/descriptions/DescriptionRecord.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/Anchor.h"
#include "world/regions/RegionHandler.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Names.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Brakk::Game::Logic {
namespace {

namespace fs = std::filesystem;
using Testing::FakeAudio;
using Testing::FakeScreens;
using Testing::TestScript;

// A character script that follows the commands it may run and names what it needs of its level.
class LevelScript : public Core::ExtendedSOOf<LevelScript, TestScript>, public IDeclaresContent {
  public:
    template <class F>
    static void Reflect(F& f) {
        BrainScriptBase::Reflect(f);
    }
    LevelScript() { followCommands = true; }
    std::vector<ContentNeed> NeededContent() const override { return needs; }
    // Static because the loader creates the script objects itself and a test has no hold on them
    // before the level is checked. All instances share the list, jasko's and the neighbour's
    // alike, so a test sets it before Load. The fixture's constructor empties it, or one test's
    // needs would have the next test's level refused.
    static inline std::vector<ContentNeed> needs;
};

// The shipped content in the source tree. The tiny level borrows its cast and props from here, and
// the tests of shipped levels run on it directly.
const fs::path RealContent = fs::path(BRAKK_SOURCE_DIR) / "content";

// Rectangles are x, y, width, height in world units: the hall covers x 0 to 10, the kitchen 10 to
// 20, and the attic lies over the kitchen from y 6, which puts its floor at 6.65. A portal's
// rectangle is centred on its x, as in 8.7 + 1.2 / 2 = 9.3. Links between rooms are written from
// both sides, because a portal without a partner is refused.
const char* TinyMap = R"(map: tiny
rooms:
  hall:
    rect: [0, 0, 10, 6]
    floor: 0.65
    furniture: 1.1
    portals:
      - {to: kitchen, kind: door, x: 9.3, rect: [8.7, 1.1, 1.2, 3.5]}
      - {kind: exit, x: 0.8, rect: [0.2, 1.1, 1.2, 3.5]}
  kitchen:
    rect: [10, 0, 10, 6]
    floor: 0.65
    furniture: 1.1
    portals:
      - {to: hall, kind: door, x: 10.7, rect: [10.1, 1.1, 1.2, 3.5]}
      - {to: attic, kind: stairs_up, x: 18, rect: [17.4, 1.1, 1.2, 3.5]}
  attic:
    rect: [10, 6, 10, 6]
    floor: 6.65
    furniture: 7.1
    portals:
      - {to: kitchen, kind: stairs_down, x: 18, rect: [17.4, 7.1, 1.2, 3.5]}
)";

// The good level that the other cases include or edit. Tests splice lines in behind literal keys
// such as "objects:\n" or the whole "fall" line, and the expected error places are found by
// searching this text, so a change of wording or indentation here reaches many tests. Its parts
// also hold each other up: the wardrobe is the hideout in jasko's start room, the saw makes the
// sawn sofa, and "fall" on that sofa scores the one trick.
const char* TinyLevel = R"(name: level_tiny
map: tiny
rooms: [hall, kitchen, attic]
cast:
  jasko:
    at: [hall, 2]
    script: Test.LevelScript
    speeds:
      Idle: {speed: [0, 0]}
      Walk: {speed: [2.5, 1], noise: 50, cycle: 0.7}
      Sneak: {speed: [1.2, 0.5], noise: 20, cycle: 1.1}
    triggers:
      die: {with: neighbor, when: InSameRoom, repeat: true}
    actions:
      fight: {by: neighbor, anim: fight, objectAnim: fly_away_neighbor, objectNext: ms2, next: ms2, time: 0.3}
      respawn: {by: jasko, anim: ms2, time: 0.2}
  neighbor:
    at: [attic, 14]
    role: enemy
    flags: [Bad]
    script: Test.LevelScript
    speeds:
      Idle: {speed: [0, 0]}
      Walk: {speed: [2.0, 1], noise: 60, cycle: 1.0}
      Run: {speed: [4.0, 2], noise: 90, cycle: 0.55}
    triggers:
      fight: {with: jasko, when: InSameRoom, repeat: true}
items:
  saw: {}
objects:
  hall/wardrobe: {prop: wardrobe, x: 5}
  hall/sofa: {prop: sofa, x: 7, order: 3}
  hall/sofa_sawn:
    twin: hall/sofa
    look: sofa_sawn
    actions:
      fall: {by: neighbor, anim: fall, trick: sofa}
  kitchen/toolbox: {prop: toolbox, x: 13, holds: [saw]}
exit:
  actions:
    endgame: {by: jasko, anim: mg3, time: 0.5, behavior: endgame, behaviorBy: jasko}
combinations:
  hall/sofa_sawn: [saw, hall/sofa]
tricks:
  sofa: {rage: 60000, laugh: Big, start: 0.1}
tuning: {requiredCoins: 1}
controls: controls/tiny.yaml
icons: {shout: ui/shout.svg}
)";

// The smallest set that TinyLevel's "controls" can name: one state, kept in a file of its own, so
// that loading the level also follows the reference from the set to the state.
const char* TinyControls = R"(class: Brakk.Game.Logic.ControlStateSet
states: [controls/free.yaml]
)";
const char* TinyFreeState = R"(class: Brakk.Game.Logic.ControlState
stateName: START
)";

// Gives each test a content folder of its own and an engine that is built anew for every Load.
// Pointers into a level, its nodes or its data therefore end with the next Load or StartEngine in
// the same test.
class LevelFiles : public ::testing::Test {
  protected:
    // The folder "levels" is made first because that also creates the root, which the links below
    // need as their parent.
    LevelFiles() {
        fs::create_directories(root / "levels");
        // Links, not copies: the tiny level uses the shipped characters and props as they are.
        // Removing the root later removes the links and leaves their targets alone. Writing below
        // cast/ or props/ would go through the link into the source tree, so tests put their files
        // in other folders.
        for (const char* shared : {"cast", "props"})
            fs::create_directory_symlink(RealContent / shared, root / shared);
        Write("maps/tiny/tiny.yaml", TinyMap);
        Write("levels/tiny.yaml", TinyLevel);
        Write("controls/tiny.yaml", TinyControls);
        Write("controls/free.yaml", TinyFreeState);
        // The picture behind TinyLevel's authored icon "shout", which the icon tests expect to
        // have a sprite.
        Write("ui/shout.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                              R"(<rect width="10" height="10"/></svg>)");
        // The list outlives the fixture, so what an earlier test left in it has to go before this
        // one loads a level.
        LevelScript::needs.clear();
    }
    // Takes the engine down by hand, since the order of the fields would do it too late: audio,
    // screens and errors are declared after the engine and would be destroyed before it, while the
    // services and the log sink still point at them. The folder goes last, when no engine is left
    // that could read from it.
    ~LevelFiles() override {
        if (engine) {
            LogicServices::Of(*engine).SetAudio(nullptr);
            LogicServices::Of(*engine).SetScreens(nullptr);
        }
        engine.reset();
        fs::remove_all(root);
    }
    // Creates the folders on the way and replaces a file that exists, which the table of broken
    // levels relies on when it writes levels/case.yaml again and again. The stream is a temporary,
    // closed at the end of its statement, so the text is on disk before the loader opens it.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // A fresh engine on the folder, with the game's classes and the level loader.
    void StartEngine(const fs::path& content) {
        // A test may start several engines in a row. The old one lets go of the fakes first, as
        // the destructor does, and the fakes themselves are kept and handed to the next.
        if (engine) {
            LogicServices::Of(*engine).SetAudio(nullptr);
            LogicServices::Of(*engine).SetScreens(nullptr);
        }
        // The old engine is gone before the new one is made, so the two don't exist side by side.
        // The errors are cleared after that, so that whatever the old engine logs while it is torn
        // down isn't counted against the next level.
        engine.reset();
        errors.clear();
        // Time advances by frames and not by the wall clock: at 50 frames a second a frame is 0.02
        // s of the level's time, and the limit of 3000 frames in the tests below stands for one
        // minute.
        engine = std::make_unique<Engine::Engine>(Engine::EngineOptions{
            .paths = Engine::Paths(content, {}), .virtualClock = true, .virtualFrameRate = 50});
        engine->GetLog().SetEcho(false);
        // Collects records of the level Error and no others. A test that expects `errors` to be
        // empty thus still lets warnings through, which is how a picture that can't be found
        // passes as "only logged". The sink captures the fixture, one more reason for the engine
        // to go first.
        engine->GetLog().AddSink([this](const Engine::LogRecord& r) {
            if (r.level == Engine::LogLevel::Error) errors.push_back(r.text);
        });
        engine->AddService(std::make_unique<Engine::Physics>(*engine));
        Engine::RegisterPhysicsComponents(engine->GetRegistry());
        Engine::RegisterRenderClasses(*engine);
        Engine::RegisterAnimClasses(*engine);
        Engine::UseContentScenes(*engine);
        RegisterWorldTypes(engine->GetRegistry());
        RegisterWorldLayers(*engine);
        RegisterLogicTypes(engine->GetRegistry());
        MiniGames::RegisterMiniGameTypes(*engine);
        RegisterLevelLoading(*engine);
        // One class under three names. TinyLevel uses the first; the other two let the tests of
        // the Sofa level load it after a plain StartEngine, without the search for script names in
        // StartOnShippedLevels.
        engine->GetRegistry().RegisterAsset<LevelScript>("Test.LevelScript");
        engine->GetRegistry().RegisterAsset<LevelScript>("Brakk.Game.LevelSofa.NeighborBrain");
        engine->GetRegistry().RegisterAsset<LevelScript>("Brakk.Game.JaskoBrain");
        // The services keep plain pointers to fields of the fixture, so each place that resets the
        // engine sets them back to null beforehand.
        LogicServices::Of(*engine).SetAudio(&audio);
        LogicServices::Of(*engine).SetScreens(&screens);
    }
    // A fresh engine on the shipped content, and the scene names of the shipped levels that it can build.
    // The characters' scripts are not these tests': a stand-in under each name the levels give. A level
    // whose scripts take fields of their own needs the real ones, which are not this layer's, and is left
    // out.
    std::vector<std::string> StartOnShippedLevels() {
        StartEngine(RealContent);
        // Reads the level files as plain text, before anything is parsed: a script name has to be
        // registered by the time its level is built, or the level is refused.
        for (const auto& file : fs::recursive_directory_iterator(RealContent / "levels")) {
            std::ifstream in(file.path());
            for (std::string line; std::getline(in, line);) {
                // "script: " is eight characters long, and the name runs from there to a comma,
                // brace, blank or comment sign. From "neighbor: {script: Test.LevelScript}" this
                // leaves "Test.LevelScript". A name that ends its line has no such sign after it
                // and is taken whole. "scriptFields:" doesn't match, and of several scripts on one
                // line the first is seen.
                const std::size_t at = line.find("script: ");
                if (at == std::string::npos) continue;
                std::string name = line.substr(at + 8);
                name = name.substr(0, name.find_first_of(",} #"));
                // Many levels can name the same script, and StartEngine has registered three names
                // already, so a name that is known is not registered again.
                if (!engine->GetRegistry().Find(name)) engine->GetRegistry().RegisterAsset<LevelScript>(name);
            }
        }
        std::vector<std::string> names;
        // Without a scene list the result is empty, which the callers notice because they expect
        // at least 20 names.
        if (!engine->GetService<Engine::AssetDatabase>()->LoadSceneList()) return names;
        // Turns a scene name into its file by dropping the six characters of "level_":
        // "level_sofa" becomes levels/sofa.yaml. The search covers that file's own text and not
        // what it includes. A file that can't be opened counts as one without fields, so its name
        // stays in the list and the load reports it.
        auto ownFields = [&](const std::string& name) {
            std::ifstream in(RealContent / "levels" / (name.substr(6) + ".yaml"));
            std::stringstream text;
            text << in.rdbuf();
            return text.str().find("scriptFields") != std::string::npos;
        };
        std::ifstream list(RealContent / "scenes" / "scenes.yaml");
        // Works on list entries written on one line, as Load writes them. In "- {name: level_case,
        // path: levels/drop.yaml}" the match is at 3, the name starts six further at 9 and the
        // comma is at 19, so the length is 19 - 3 - 6 = 10, "level_case". Entries whose path is
        // not under levels/ are passed over.
        for (std::string line; std::getline(list, line);) {
            const std::size_t at = line.find("name: level_");
            if (at == std::string::npos || line.find("path: levels/") == std::string::npos) continue;
            std::string name = line.substr(at + 6, line.find(',', at) - at - 6);
            if (!ownFields(name)) names.push_back(name);
        }
        return names;
    }
    // Loads a level of the test folder through the scene list, by its scene name.
    LevelRoot* Load(const std::string& file) {
        // The list holds a single scene under a fixed name, whatever file is behind it. It has to
        // be written before the engine reads it below.
        Write("scenes/scenes.yaml", "- {name: level_case, path: levels/" + file + "}\n");
        // Also clears the errors, so what `errors` holds after Load comes from this load alone.
        StartEngine(root);
        if (!engine->GetService<Engine::AssetDatabase>()->LoadSceneList()) return nullptr;
        Engine::Scene* scene = engine->Scenes().Load("level_case", Engine::LoadMode::Single);
        // Null stands for a level that was refused at any stage: no scene list, no scene, or a
        // scene without a living level root. The tests of broken levels expect exactly this and
        // then look into `errors` for the cause.
        if (!scene) return nullptr;
        for (const auto& node : scene->Roots()) {
            // A root that is already marked for destruction may still be listed in the scene, and
            // must not be taken for a level that was loaded.
            if (node->IsDestroyRequested() || node->IsDestroyed()) continue;
            if (auto* level = node->GetComponent<LevelRoot>()) return level;
        }
        return nullptr;
    }
    // "path:line" of the first line of `text` that holds `marker`.
    static std::string At(const std::string& path, const std::string& text, const std::string& marker,
                          int after = 0) {
        std::istringstream lines(text);
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (line.find(marker) != std::string::npos) return path + ":" + std::to_string(n + after);
        }
        // A marker that isn't in the text gives a place that no line number can equal, so the test
        // fails instead of accepting an error somewhere else.
        return path + ":?";
    }
    bool Reported(const std::string& expected) const {
        // rfind from position 0 compares the beginning of the error and nothing further on. The
        // place and the start of the cause must match; what the message says after them is left
        // open.
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.rfind(expected, 0) == 0; });
    }
    std::string AllErrors() const {
        // Meant for failure messages: an error per line, and an empty string when there are none,
        // so it can be appended without a check.
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        return all;
    }

    // The process id keeps test programs that run at the same time apart, and the test's name does
    // so within one process. The field is initialised before the constructor's body, which already
    // writes into the folder.
    fs::path root =
        fs::temp_directory_path() / ("brakk-levels-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Declared ahead of the errors and the fakes that it points to, which is why the destructor
    // resets it explicitly.
    std::unique_ptr<Engine::Engine> engine;
    std::vector<std::string> errors;
    FakeAudio audio;
    FakeScreens screens;
};

// Searches the whole level, inactive nodes included, because twins and objects with "active:
// false" have to be found before they enter the world. Returns the first entity of type T with
// that name, or null if there is none, so a name of the wrong type also gives null.
template <class T>
T* Entity(LevelRoot* level, std::string_view name) {
    for (T* e : level->GetNode().GetComponentsInChildren<T>(true)) {
        if (Engine::NameEquals(e->WorldObjectName(), name)) return e;
    }
    return nullptr;
}

// Checks first what the loader has built, before a frame is run, and then plays the level in
// order: take the saw, saw the sofa, let the neighbour fall. Each step depends on the state that
// the one before it has left.
TEST_F(LevelFiles, ASmallLevelLoadsByItsSceneNameAndPlaysWithNothingDrawn) {
    LevelRoot* level = Load("tiny.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    EXPECT_TRUE(errors.empty()) << AllErrors();
    // Two names that are easily mixed up: the level's comes from the "name" key in its file, the
    // scene's from the entry in the scene list.
    EXPECT_EQ(level->LevelName(), "level_tiny");
    EXPECT_EQ(level->GetNode().GetScene()->Name(), "level_case");

    // Rooms with walk lines and focus anchors, portals that know each other and their directions.
    ASSERT_EQ(level->Rooms().size(), 3u);
    LevelRoom* hall = level->GetRoomByName("hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_NE(hall->FocusAnchor(), nullptr);
    // The map gives portals no names; they are made from the room and its target,
    // "hall/to_kitchen" and "kitchen/to_hall". The hall lies left of the kitchen, so the same door
    // leads right from one side and left from the other.
    auto* door = Entity<Portal>(level, "hall/to_kitchen");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->TargetPortal(), nullptr);
    EXPECT_EQ(door->TargetPortal()->WorldObjectName(), "kitchen/to_hall");
    EXPECT_TRUE(door->GetFlag(EntityFlag::ToRight));
    EXPECT_TRUE(door->TargetPortal()->GetFlag(EntityFlag::ToLeft));

    // Objects from their kinds: the wardrobe hides, the sofa's twin waits out of the world in its place
    // with its anchors, the toolbox holds the saw; each character has an anchor at each object.
    auto* wardrobe = Entity<Item>(level, "hall/wardrobe");
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_TRUE(wardrobe->IsHideout());
    // TinyLevel gives the wardrobe a kind and an x and no actions, so "enter" must have come from
    // the prop's own file.
    EXPECT_NE(EntityActionHandler::ActionOf(wardrobe, "enter"), nullptr);
    auto* sofa = Entity<Item>(level, "hall/sofa");
    auto* sawn = Entity<Item>(level, "hall/sofa_sawn");
    ASSERT_NE(sofa, nullptr);
    ASSERT_NE(sawn, nullptr);
    // The original knows its twin from the start, while the twin stays inactive until the
    // combination brings it in. TinyLevel gives the twin no x, so its equal position is taken over
    // from the sofa.
    EXPECT_FALSE(sawn->GetNode().ActiveSelf());
    ASSERT_EQ(sofa->Alternatives().size(), 1u);
    EXPECT_EQ(sofa->Alternatives()[0].Get(), sawn);
    EXPECT_EQ(sawn->Position(), sofa->Position());
    auto* box = Entity<Item>(level, "kitchen/toolbox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsContainer());

    // Icons: each object stands for itself by its picture, named after it; the authored ones are the
    // level's by name, for the bubbles that scripts name.
    ASSERT_NE(sofa->Description(), nullptr);
    ASSERT_NE(sofa->Description()->Icon(), nullptr);
    // The icon is named after the picture, "sofa", without the room that is part of the object's
    // own name "hall/sofa".
    EXPECT_EQ(sofa->Description()->Icon()->Name(), "sofa");
    EXPECT_NE(sofa->Description()->Icon()->Sprite(), nullptr);
    IconDefinition* shout = level->GetDescriptionSet()->GetIconByIconName("shout");
    ASSERT_NE(shout, nullptr);
    EXPECT_NE(shout->Sprite(), nullptr);
    // Drawing order: a twin is drawn where its original is; the characters stand in front of both.
    auto order = [](GameEntity* e) {
        // The picture is on a child node called "sprite", not on the entity's node. Nothing is
        // checked on the way, so this is for entities that are known to be drawn.
        return e->GetNode().Find("sprite")->GetComponent<Engine::Drawable>()->SortingOrder();
    };
    // The sofa has "order: 3" in the file and the twin has no order of its own, so the second 3
    // shows that it was taken over.
    EXPECT_EQ(order(sofa), 3);
    EXPECT_EQ(order(sawn), 3);
    EXPECT_GT(order(Entity<Actor>(level, "jasko")), order(sofa));

    // Run it: the master scene's controller takes the level.
    Engine::Node* master = engine->CreateNode("master");
    auto* logic = master->AddComponent<LogicController>();
    // The level and the controller both get their first frame here, before the controller is given
    // the level.
    engine->RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
    EXPECT_TRUE(errors.empty()) << AllErrors();
    ASSERT_NE(logic->ControlStateSetAsset(), nullptr);  // the level's own
    auto* jasko = Entity<Actor>(level, "jasko");
    auto* neighbor = Entity<Actor>(level, "neighbor");
    ASSERT_NE(jasko, nullptr);
    ASSERT_NE(neighbor, nullptr);
    auto* jaskoBrain = jasko->GetNode().GetComponent<ActorBrain>();
    auto* neighborBrain = neighbor->GetNode().GetComponent<ActorBrain>();
    EXPECT_EQ(jasko->CurrentRoom(), hall);
    // The file gives a character a room and an x, as in "at: [hall, 2]". The height is the room's
    // walk line, 0.65 in the hall, and jasko's anchor at the sofa lies on the same line, so that
    // he can stand there.
    EXPECT_NEAR(jasko->Position().y, 0.65f, 1e-4f);
    EXPECT_NEAR(sofa->GetAnchorByTargetName("jasko")->Position().y, 0.65f, 1e-4f);
    ASSERT_NE(sofa->Description(), nullptr);
    EXPECT_EQ(sofa->Description()->LogicName(), "hall/sofa");
    LevelData* data = LevelData::Of(level);
    InventoryItem* saw = data->GetInventoryItemByName("saw");
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(box->Inventory()->GetCount(saw), 1);

    // Runs frames until the condition holds or the limit is used up. The condition is asked before
    // the first frame, so nothing runs if it holds already, and once more at the end, so it must
    // be free of side effects. The result tells success from a limit that ran out.
    auto runUntil = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) engine->RunFrame();
        return done();
    };
    // Take the saw from the toolbox in the kitchen.
    jaskoBrain->HandleTriggerCommand(UseObjectCommand::Create(box, "", false, false));
    ASSERT_TRUE(runUntil([&] { return jasko->Inventory() && jasko->Inventory()->GetCount(saw) == 1; }, 3000))
        << AllErrors();
    // Saw the sofa: its twin takes its place.
    ASSERT_TRUE(runUntil([&] { return jaskoBrain->Jobs().Count() == 1; }, 1000));
    jaskoBrain->HandleTriggerCommand(CombineObjectsCommand::Create(sofa, saw, {0, 0, 0}, "", false));
    ASSERT_TRUE(runUntil([&] { return sawn->IsActiveInWorld() && jaskoBrain->Jobs().Count() == 1; }, 3000))
        << AllErrors();
    EXPECT_FALSE(sofa->IsActiveInWorld());
    // The combination lists the saw as a plain ingredient, so it is used up, and the sofa makes
    // way for the twin.
    EXPECT_EQ(jasko->Inventory()->GetCount(saw), 0);
    // The neighbour falls through it, and the trick scores its coin.
    ActionScript(*neighborBrain).AddAction(sawn, "fall").Execute(NullState, false);
    ASSERT_TRUE(runUntil([&] { return logic->TheGameScore().CoinCount() == 1; }, 3000)) << AllErrors();
    EXPECT_EQ(logic->TheGameScore().TricksDoneCount(), 1);
    EXPECT_EQ(data->GetLevelTrickByName("sofa")->TimesPlayed(), 1);
}

// What is dropped on a floor is combined with the room's floor, which the combination keeps.
TEST_F(LevelFiles, AnItemDroppedOnAFloorBringsItsResultIntoTheRoom) {
    std::string text = TinyLevel;
    auto insertAfter = [&](const std::string& key, const std::string& line) {
        // Inserts behind the first occurrence of the key. The position found is not checked, so
        // the key must be in TinyLevel exactly as written, line break and indentation included.
        text.insert(text.find(key) + key.size(), line);
    };
    // The peel is in the level from the start but inactive, as the result that the combination
    // brings in later. The floor gets an action named after the item that is dropped on it,
    // performed by jasko.
    insertAfter("objects:\n",
                "  hall/peel: {prop: banana, x: 4, active: false, order: 2}\n"
                "  hall/floor: {actions: {saw: {by: jasko, anim: take_low}}}\n");
    // The longer form of a combination. "keep" marks the floor as an ingredient that is still
    // there afterwards, whereas the saw is used up, as the counts at the end of the test confirm.
    insertAfter("combinations:\n", "  hall/peel: {of: [saw, {keep: hall/floor}]}\n");
    Write("levels/drop.yaml", text);
    LevelRoot* level = Load("drop.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    EXPECT_TRUE(errors.empty()) << AllErrors();
    Engine::Node* master = engine->CreateNode("master");
    auto* logic = master->AddComponent<LogicController>();
    engine->RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
    auto* jasko = Entity<Actor>(level, "jasko");
    auto* peel = Entity<Item>(level, "hall/peel");
    auto* box = Entity<Item>(level, "kitchen/toolbox");
    LevelRoom* hall = level->GetRoomByName("hall");
    auto* floor = Entity<GameEntity>(level, "hall/floor");
    ASSERT_TRUE(jasko && peel && box && hall && floor);
    // Asked before anything is played, because a peel that was active from the beginning would let
    // the wait for it below succeed at once.
    EXPECT_FALSE(peel->IsActiveInWorld());
    auto* brain = jasko->GetNode().GetComponent<ActorBrain>();
    InventoryItem* saw = LevelData::Of(level)->GetInventoryItemByName("saw");
    auto runUntil = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) engine->RunFrame();
        return done();
    };
    brain->HandleTriggerCommand(UseObjectCommand::Create(box, "", false, false));
    ASSERT_TRUE(runUntil([&] { return jasko->Inventory()->GetCount(saw) == 1; }, 3000)) << AllErrors();
    ASSERT_TRUE(runUntil([&] { return brain->Jobs().Count() == 1; }, 1000));
    // The target is the floor's own entity. Its action "saw" and the combination of saw and floor
    // belong together here: jasko performs the one and the other names the result.
    brain->HandleTriggerCommand(CombineObjectsCommand::Create(floor, saw, {0, 0, 0}, "", false));
    ASSERT_TRUE(runUntil([&] { return peel->IsActiveInWorld(); }, 3000)) << AllErrors();
    EXPECT_EQ(jasko->Inventory()->GetCount(saw), 0);
    EXPECT_EQ(peel->CurrentRoom(), hall);
    // Brought into the world, it is drawn in its own order among the room's props, not reset to 0.
    Engine::Node* peelSprite = peel->GetNode().Find("sprite");
    ASSERT_TRUE(peelSprite && peelSprite->GetComponent<Engine::SpriteRenderer>());
    EXPECT_EQ(peelSprite->GetComponent<Engine::SpriteRenderer>()->SortingOrder(), 2);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

// Under the controller Jasko stands at what he uses: a floor that something is put down on is a spot of
// its own on the walk line, clear of the room's other things, and a floor that takes nothing is no spot.
TEST_F(LevelFiles, AFloorThatTakesAnItemIsASpotOfItsOwnUnderTheController) {
    std::string text = TinyLevel;
    // The kitchen runs from 10 to 20, so the chair at 15 stands exactly in its middle and the
    // toolbox at 13 close by. The floor's spot has to find room beside them.
    text.insert(text.find("objects:\n") + 9,
                "  kitchen/floor: {actions: {saw: {by: jasko, anim: take_low}}}\n"
                "  kitchen/chair: {prop: sofa, x: 15}\n");
    Write("levels/spot.yaml", text);
    LevelRoot* level = Load("spot.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    // The logic is there before the level's first frame, with no pointer device: the level is played by
    // the controller.
    auto* logic = engine->CreateNode("master")->AddComponent<LogicController>();
    engine->RunFrame();
    // The regions are asked right after this, so StartLogic isn't needed: nobody walks or acts in
    // this test.
    logic->InitializeLevel(level);
    // TinyLevel lists no floor for the hall, and yet "hall/floor" is expected to exist. It is an
    // entity like the kitchen's and differs in having no action that takes an item.
    auto* kitchenFloor = Entity<GameEntity>(level, "kitchen/floor");
    auto* hallFloor = Entity<GameEntity>(level, "hall/floor");
    auto* box = Entity<GameEntity>(level, "kitchen/toolbox");
    auto* chair = Entity<GameEntity>(level, "kitchen/chair");
    LevelRoom* kitchen = level->GetRoomByName("kitchen");
    LevelRoom* hall = level->GetRoomByName("hall");
    ASSERT_TRUE(kitchenFloor && hallFloor && box && chair && kitchen && hall);
    const auto hot = RegionHandler::RegionTypeTag::HotRegion;
    // Along the kitchen's walk line: the floor is a stretch of its own, and the chair in the middle of
    // the room and the toolbox are still themselves.
    const float y = kitchenFloor->Position().y;
    // Samples the kitchen every 0.05 units and counts the points that the floor answers. At least
    // 10 of them make up about half a unit, wide enough to stop at. Where the floor answers, the
    // chair and the toolbox must be more than 0.5 away.
    int floorSteps = 0;
    for (float x = 10.5f; x <= 19.5f; x += 0.05f) {
        if (kitchen->GetRegionEntityFromPosition({x, y, 0}, hot) != kitchenFloor) continue;
        ++floorSteps;
        EXPECT_GT(std::fabs(x - chair->Position().x), 0.5f) << x;
        EXPECT_GT(std::fabs(x - box->Position().x), 0.5f) << x;
    }
    EXPECT_GE(floorSteps, 10);
    // The counterpart of the walk above: the floor's stretch must not cover the objects at their
    // own places.
    EXPECT_EQ(kitchen->GetRegionEntityFromPosition(chair->Position(), hot), chair);
    EXPECT_EQ(kitchen->GetRegionEntityFromPosition(box->Position(), hot), box);
    // The height measured in the kitchen serves here as well, since both rooms have their walk
    // line at 0.65.
    for (float x = 0.5f; x <= 9.5f; x += 0.05f)
        EXPECT_NE(hall->GetRegionEntityFromPosition({x, y, 0}, hot), hallFloor) << x;
}

// An object that scripts know by a bare name says its room; a character stands for itself by an icon;
// an action that its performers do differently is a list.
TEST_F(LevelFiles, BareNamedObjectsIconsOfCharactersAndActionsByPerformer) {
    std::string text = TinyLevel;
    auto insertAfter = [&](const std::string& key, const std::string& line) {
        text.insert(text.find(key) + key.size(), line);
    };
    // The name has no room in front, so "room" supplies it. It decides the parent, which is
    // checked below as the kitchen's node.
    insertAfter("objects:\n", "  entry: {prop: toolbox, room: kitchen, x: 15}\n");
    insertAfter("    role: enemy\n", "    icon: shout\n");
    // Goes in behind "fall" with the same indentation, and so becomes a second action of the sawn
    // sofa. The two entries share the name "poke" and differ in performer and animation.
    insertAfter(
        "      fall: {by: neighbor, anim: fall, trick: sofa}\n",
        "      poke:\n        - {by: jasko, anim: ms2, time: 0.2}\n        - {by: neighbor, anim: fall}\n");
    Write("levels/bare.yaml", text);
    LevelRoot* level = Load("bare.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    EXPECT_TRUE(errors.empty()) << AllErrors();
    auto* entry = Entity<Item>(level, "entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetNode().Parent(), &level->GetRoomByName("kitchen")->GetNode());
    auto* neighbor = Entity<Actor>(level, "neighbor");
    ASSERT_NE(neighbor, nullptr);
    ASSERT_NE(neighbor->Icon(), nullptr);
    EXPECT_NE(neighbor->Icon()->Sprite(), nullptr);
    auto* sawn = Entity<Item>(level, "hall/sofa_sawn");
    ASSERT_NE(sawn, nullptr);
    // Collected in the handler's order and compared as a whole, so an entry too many, one too few
    // or a changed order would all show.
    std::vector<std::pair<std::string, std::string>> pokes;
    for (const auto& action : sawn->GetNode().GetComponent<EntityActionHandler>()->Actions())
        if (action->Name() == "poke") pokes.emplace_back(action->ActorName(), action->ActorAnimName());
    EXPECT_EQ(pokes,
              (std::vector<std::pair<std::string, std::string>>{{"jasko", "ms2"}, {"neighbor", "fall"}}));

    // Without its room, a bare name is refused.
    std::string roomless = TinyLevel;
    // The same object without "room". Loading this file starts a new engine, so the level and
    // entities from above must not be used after it.
    roomless.insert(roomless.find("objects:\n") + 9, "  entry: {prop: toolbox, x: 15}\n");
    Write("levels/roomless.yaml", roomless);
    errors.clear();
    EXPECT_EQ(Load("roomless.yaml"), nullptr);
    EXPECT_NE(AllErrors().find("an object is named room/name"), std::string::npos) << AllErrors();
}

// A kind's animation named after an object's look is what that object shows at rest: the burning
// grill's flames move, while the grill itself rests as its still picture.
TEST_F(LevelFiles, AnObjectRestsInTheAnimationNamedAfterItsLook) {
    std::string text = TinyLevel;
    const std::string key = "objects:\n";
    // The grill names no look and rests as its kind does, while the twin takes another look from
    // the same kind. Nothing but the look separates the two, so the difference in their rest
    // animations must come from it.
    text.insert(text.find(key) + key.size(),
                "  kitchen/grill: {prop: barbecue, x: 15}\n"
                "  kitchen/grill_burn: {twin: kitchen/grill, look: barbecue_fire}\n");
    Write("levels/grill.yaml", text);
    LevelRoot* level = Load("grill.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    EXPECT_TRUE(errors.empty()) << AllErrors();

    auto* grill = Entity<GameEntity>(level, "kitchen/grill");
    auto* burning = Entity<GameEntity>(level, "kitchen/grill_burn");
    ASSERT_TRUE(grill && burning);
    ASSERT_TRUE(grill->DefaultAnim() && burning->DefaultAnim());
    EXPECT_EQ(grill->DefaultAnim()->Name(), "barbecue");
    // Whether the clip loops tells the still picture from the moving flames, which the names alone
    // would not.
    EXPECT_FALSE(grill->DefaultAnim()->AnimClip()->Loops());
    EXPECT_EQ(burning->DefaultAnim()->Name(), "barbecue_fire");
    EXPECT_TRUE(burning->DefaultAnim()->AnimClip()->Loops());
    // The name plays that animation, not a still of the same name.
    EXPECT_EQ(burning->GetAnimByName("barbecue_fire"), burning->DefaultAnim());
}

// An object may be an actor too: drawn as its kind, with a brain of its own that runs its own actions,
// and a twin that is an actor as well and is swapped in for it.
TEST_F(LevelFiles, AnObjectThatIsAnActorPerformsItsOwnActionsAndItsTwinIsSwappedIn) {
    std::string text = TinyLevel;
    auto insertAfter = [&](const std::string& key, const std::string& line) {
        text.insert(text.find(key) + key.size(), line);
    };
    // The ball is its own performer: "by" names the object itself, which works because its "actor"
    // entry makes it one. The twin has no such entry and is still expected to be an actor with a
    // brain, so it takes that over from the ball.
    insertAfter("objects:\n",
                "  kitchen/ball:\n"
                "    prop: banana\n"
                "    x: 15\n"
                "    actor: {script: Test.LevelScript}\n"
                "    actions:\n"
                "      bounce: {by: kitchen/ball, time: 0.3, trick: bounce}\n"
                "      saw: {by: jasko, anim: take_low}\n"
                "  kitchen/ball_sawn: {twin: kitchen/ball, look: banana}\n");
    insertAfter("combinations:\n", "  kitchen/ball_sawn: [saw, kitchen/ball]\n");
    // "bounce" needs its entry among the tricks to score, and the trick needs the action, because
    // a trick that no action scores is refused.
    insertAfter("tricks:\n", "  bounce: {rage: 1000}\n");
    Write("levels/ball.yaml", text);
    LevelRoot* level = Load("ball.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    EXPECT_TRUE(errors.empty()) << AllErrors();

    auto* ball = Entity<Actor>(level, "kitchen/ball");
    auto* twin = Entity<Actor>(level, "kitchen/ball_sawn");
    ASSERT_TRUE(ball && twin);
    auto* ballBrain = ball->GetNode().GetComponent<ActorBrain>();
    ASSERT_NE(ballBrain, nullptr);
    // The twin has its brain while it is still inactive, ready for the moment it is swapped in.
    EXPECT_NE(twin->GetNode().GetComponent<ActorBrain>(), nullptr);
    EXPECT_FALSE(twin->GetNode().ActiveSelf());
    ASSERT_EQ(ball->Alternatives().size(), 1u);
    EXPECT_EQ(ball->Alternatives()[0].Get(), twin);

    Engine::Node* master = engine->CreateNode("master");
    auto* logic = master->AddComponent<LogicController>();
    engine->RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
    auto runUntil = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) engine->RunFrame();
        return done();
    };
    // Its own action, on its own job stack, scores.
    ActionScript(*ballBrain).AddAction(ball, "bounce").Execute(NullState, false);
    ASSERT_TRUE(runUntil([&] { return logic->TheGameScore().CoinCount() == 1; }, 3000)) << AllErrors();

    // Jasko swaps it for its twin.
    auto* jasko = Entity<Actor>(level, "jasko");
    auto* brain = jasko->GetNode().GetComponent<ActorBrain>();
    auto* box = Entity<Item>(level, "kitchen/toolbox");
    InventoryItem* saw = LevelData::Of(level)->GetInventoryItemByName("saw");
    brain->HandleTriggerCommand(UseObjectCommand::Create(box, "", false, false));
    ASSERT_TRUE(runUntil([&] { return jasko->Inventory()->GetCount(saw) == 1; }, 3000)) << AllErrors();
    ASSERT_TRUE(runUntil([&] { return brain->Jobs().Count() == 1; }, 1000));
    brain->HandleTriggerCommand(CombineObjectsCommand::Create(ball, saw, {0, 0, 0}, "", false));
    ASSERT_TRUE(runUntil([&] { return twin->IsActiveInWorld(); }, 3000)) << AllErrors();
    // Both halves of the swap count: the twin being active does not by itself say that the ball
    // has left the world.
    EXPECT_FALSE(ball->IsActiveInWorld());
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

// A shared piece that a level appends comes after the level's own entries in every table it adds to,
// while the level's own values win; an included one comes before them.
TEST_F(LevelFiles, AnAppendedFileFollowsTheLevelsOwnEntriesAndLosesToThem) {
    // Three files with overlapping tables. The trick "own" is 5 in the level and 9 in the appended
    // piece, which shows whose value wins, and the floor and the neighbour are in both, which
    // shows that nested tables are merged and not replaced.
    Write("levels/base.yaml", "tricks:\n  first: {rage: 1}\nitems:\n  key: {}\n");
    Write("levels/peel.yaml",
          "items:\n  peel: {}\nobjects:\n  hall/floor: {actions: {peel: {by: jasko}}}\n"
          "tricks:\n  peel: {rage: 2}\n  own: {rage: 9}\n"
          "cast:\n  neighbor:\n    triggers:\n      slip: {with: hall/peel}\n");
    Write("levels/case.yaml",
          "include: [levels/base.yaml]\nappend: [levels/peel.yaml]\n"
          "cast:\n  neighbor:\n    at: [hall, 3]\n    triggers:\n      fight: {with: jasko}\n"
          "items:\n  saw: {}\n"
          "objects:\n  hall/floor: {actions: {saw: {by: jasko}}}\n"
          "tricks:\n  own: {rage: 5}\n  last: {rage: 6}\n");
    // Parsing alone is enough for this, so no engine is started and the level needs no map, player
    // or exit.
    auto parsed = ParseLevel(root, "levels/case.yaml");
    // Follows the keys down from the top of the level and returns those of the table it arrives
    // at, in their order. A key that isn't there gives an empty list, so a wrong path shows up as
    // a failed comparison.
    auto keys = [&](std::initializer_list<std::string_view> path) {
        const Engine::Value* at = &parsed->level;
        for (std::string_view key : path) at = at ? at->Get(key) : nullptr;
        std::vector<std::string> out;
        if (at)
            for (const auto& entry : at->Entries()) out.push_back(entry.first);
        return out;
    };
    using Names = std::vector<std::string>;
    // "first" comes from the included file, "own" and "last" from the level, and "peel" from the
    // appended one. The appended "own" adds no second entry and does not move the first.
    EXPECT_EQ(keys({"tricks"}), (Names{"first", "own", "last", "peel"}));
    EXPECT_EQ(keys({"items"}), (Names{"key", "saw", "peel"}));
    EXPECT_EQ(keys({"objects", "hall/floor", "actions"}), (Names{"saw", "peel"}));
    // The appended piece gives the neighbour a trigger and no place. "at" stays as the level has
    // it, and "slip" is added inside the existing table behind "fight".
    EXPECT_EQ(keys({"cast", "neighbor"}), (Names{"at", "triggers"}));
    EXPECT_EQ(keys({"cast", "neighbor", "triggers"}), (Names{"fight", "slip"}));
    EXPECT_EQ(parsed->level.Get("tricks")->Get("own")->Get("rage")->Text(), "5");
    // "append" is an instruction to the parser. It is carried out and then dropped, so the level's
    // readers don't meet it as an unknown key.
    EXPECT_EQ(parsed->level.Get("append"), nullptr);

    // The inner brackets make the entry a list where a path is expected. ParseLevel still returns
    // an object here and puts the error, with file and line, into its list.
    Write("levels/bad.yaml", "include: [levels/base.yaml]\nappend: [[levels/peel.yaml]]\n");
    auto bad = ParseLevel(root, "levels/bad.yaml");
    ASSERT_FALSE(bad->errors.empty());
    EXPECT_NE(bad->errors.front().find("levels/bad.yaml:2: append takes content paths"), std::string::npos)
        << bad->errors.front();
}

TEST_F(LevelFiles, EachBrokenLevelIsRejectedWithItsPlaceAndCause) {
    // One broken level with the place and the beginning of the error that must be reported. The
    // defaults fit the common case, a fault that is named in the case file itself. The other
    // fields serve faults in a map and those that are only visible in the good level, which the
    // case includes.
    struct Case {
        const char* name;
        std::string level;   // the case's level file, which may include the good one
        const char* marker;  // the line the error names: in the case file, else in `markerFile`
        const char* cause;
        const char* map = nullptr;  // a map of its own ("broken")
        const char* markerFile = nullptr;
        int after = 0;  // the line that many below the marker's
    };
    // Most cases start from the good level and change one thing, so there is one cause to find.
    // Tables are merged key by key: "flags: []" empties the neighbour's flags and leaves the rest
    // of him as he was.
    const std::string inc = "include: [levels/tiny.yaml]\n";
    // The broken maps have two rooms and no attic. The room list is shortened to match and the
    // neighbour moves from the attic to the kitchen; otherwise the level would be refused for
    // these reasons before the map's own fault.
    const std::string brokenMapLevel =
        inc + "map: broken\nrooms: [hall, kitchen]\ncast:\n  neighbor: {at: [kitchen, 16]}\n";
    // Maps that are checked for a portal break the line in front of "{to: kitchen", so that the
    // portal has a line of its own to be named by. Markers match at their first occurrence: "Idle:
    // {speed: [0, 0]}" means jasko's table and not the neighbour's. The sneaking case raises his
    // noise from 20 to 50, above the 42 that the message names.
    const Case cases[] = {
        {"root away from the origin", brokenMapLevel, "origin:", "the level root must sit at the origin",
         "map: broken\norigin: [1, 0]\nrooms:\n  hall: {rect: [0, 0, 10, 6], floor: 0.65, portals: [{to: "
         "kitchen, "
         "kind: door, x: 9.3}, {kind: exit, x: 0.8}]}\n  kitchen: {rect: [10, 0, 10, 6], floor: 0.65, "
         "portals: "
         "[{to: hall, kind: door, x: 10.7}]}\n",
         "maps/broken/broken.yaml"},
        {"room without walk line", brokenMapLevel, "kitchen:", "the room 'kitchen' has no walk line",
         "map: broken\nrooms:\n  hall: {rect: [0, 0, 10, 6], floor: 0.65, portals: [{to: kitchen, kind: "
         "door, x: "
         "9.3}, {kind: exit, x: 0.8}]}\n  kitchen: {rect: [10, 0, 10, 6], portals: []}\n",
         "maps/broken/broken.yaml"},
        {"portal without partner", brokenMapLevel, "{to: kitchen",
         "the portal from 'hall' to 'kitchen' has no partner",
         "map: broken\nrooms:\n  hall: {rect: [0, 0, 10, 6], floor: 0.65, portals: [\n    {to: kitchen, "
         "kind: door, "
         "x: 9.3}, {kind: exit, x: 0.8}]}\n  kitchen: {rect: [10, 0, 10, 6], floor: 0.65, portals: []}\n",
         "maps/broken/broken.yaml"},
        {"portal without direction", brokenMapLevel, "{to: kitchen", "a portal's kind gives its direction",
         "map: broken\nrooms:\n  hall: {rect: [0, 0, 10, 6], floor: 0.65, portals: [\n    {to: kitchen, "
         "kind: "
         "hatch, x: 9.3}, {kind: exit, x: 0.8}]}\n  kitchen: {rect: [10, 0, 10, 6], floor: 0.65, portals: "
         "[{to: "
         "hall, kind: door, x: 10.7}]}\n",
         "maps/broken/broken.yaml"},
        {"no hideout near the start", inc + "objects:\n  hall/wardrobe: {active: false}\n", "at: [hall, 2]",
         "there is no plain hideout in 'hall'", nullptr, "levels/tiny.yaml"},
        {"no room to respawn in", inc + "noRespawn: [hall, kitchen, attic]\n", "noRespawn",
         "the player needs a room to respawn"},
        {"exit not for the player", inc + "exit:\n  actions:\n    endgame: {by: neighbor}\n",
         "exit:", "the exit needs an \"endgame\" action performed by jasko", nullptr, "levels/tiny.yaml", 1},
        {"exit that ends nothing", inc + "exit:\n  actions:\n    endgame: {behavior: laugh}\n", "exit:",
         "the exit's \"endgame\" action ends nothing without \"behavior: endgame, behaviorBy: jasko\"",
         nullptr, "levels/tiny.yaml", 1},
        {"action without performer", inc + "objects:\n  hall/sofa:\n    actions:\n      kick: {anim: push}\n",
         "kick:", "the action 'kick' needs its performer"},
        {"performer not in the cast",
         inc + "objects:\n  hall/sofa:\n    actions:\n      kick: {by: mother}\n",
         "kick:", "'mother' is not a character of the level"},
        {"missing animation",
         inc + "objects:\n  hall/sofa:\n    actions:\n      kick: {by: jasko, anim: moonwalk}\n",
         "kick:", "'jasko' has no animation 'moonwalk'"},
        {"waiting for a looping animation",
         inc + "objects:\n  hall/sofa:\n    actions:\n      kick: {by: jasko, anim: mg1}\n",
         "kick:", "the action 'kick' waits for 'mg1', which never ends"},
        {"trick worth two coins", inc + "tricks:\n  sofa: {coins: 2}\n", "coins",
         "the trick 'sofa' is worth one coin"},
        {"trick nobody scores", inc + "tricks:\n  spare: {}\n", "spare",
         "no action scores the trick 'spare'"},
        {"catching trigger that does not repeat",
         inc + "cast:\n  neighbor:\n    triggers:\n      fight: {repeat: false}\n", "fight: {with: jasko",
         "'neighbor' catches the player with a repeating InSameRoom \"fight\" trigger", nullptr,
         "levels/tiny.yaml"},
        {"dying trigger in another room",
         inc + "cast:\n  jasko:\n    triggers:\n      die: {when: NearObject}\n", "die: {with: neighbor",
         "jasko is caught with a repeating InSameRoom \"die\" trigger", nullptr, "levels/tiny.yaml"},
        {"enemy without Bad", inc + "cast:\n  neighbor:\n    flags: []\n",
         "flags:", "'neighbor' is an enemy, pet or sleeper and carries the flag Bad"},
        {"pet without speeds", inc + "cast:\n  dog: {at: [kitchen, 18], role: pet, flags: [Bad]}\n",
         "dog:", "'dog' has no speed for Idle"},
        {"sneaking as loud as walking", inc + "cast:\n  jasko:\n    speeds:\n      Sneak: {noise: 50}\n",
         "Idle: {speed: [0, 0]}", "sneaking makes less than 42 noise a tick", nullptr, "levels/tiny.yaml"},
        {"unknown script class", inc + "cast:\n  neighbor: {script: Test.NoSuchBrain}\n",
         "neighbor:", "'Test.NoSuchBrain' is not a registered brain script class"},
        {"unknown key", inc + "objects:\n  hall/plant: {prop: sofa, x: 3, holdz: [saw]}\n", "hall/plant",
         "unknown key 'holdz' in an object"},
        {"unknown room", inc + "rooms: [hall, kitchen, cellar]\n", "rooms:", "the map has no room 'cellar'"},
        {"unknown ingredient", inc + "combinations:\n  hall/sofa_sawn: [axe, hall/sofa]\n", "hall/sofa_sawn",
         "'axe' is not an item or object of the level"},
        {"unknown prop kind", inc + "objects:\n  hall/lamp: {prop: lavalamp, x: 3}\n", "hall/lamp",
         "there is no file 'props/lavalamp.yaml'"},
        {"unknown control-state set", inc + "controls: controls/none.yaml\n", "controls",
         "'controls/none.yaml' is not a control-state set"},
        {"a file that includes itself", "include: [levels/case.yaml]\n", "include",
         "'levels/case.yaml' includes itself"},
    };
    // A failed expectation doesn't end the loop, so one run shows all cases that go wrong, and the
    // trace gives the name of each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.map) Write("maps/broken/broken.yaml", c.map);
        Write("levels/case.yaml", c.level);
        std::string where =
            c.markerFile
                ? At(c.markerFile,
                     c.markerFile == std::string("levels/tiny.yaml") ? TinyLevel : (c.map ? c.map : ""),
                     c.marker, c.after)
                : At("levels/case.yaml", c.level, c.marker, c.after);
        // Both are needed: the level must be refused, and for the stated cause at the stated line.
        // A refusal for some other reason passes the first check and fails the second.
        EXPECT_EQ(Load("case.yaml"), nullptr);
        EXPECT_TRUE(Reported(where + ": " + c.cause))
            << "expected " << where << ": " << c.cause << AllErrors();
    }
}

TEST_F(LevelFiles, ScriptsNameWhatTheyNeedAndMissingPicturesAreOnlyLogged) {
    // Needs that the tiny level meets, so a check that refuses everything would be noticed.
    // TinyLevel doesn't give "hall/sofa" an "enter" action or an anchor for the neighbour; these
    // come with its kind and the cast.
    LevelScript::needs = {ContentNeed::Action("hall/sofa", "enter"),
                          ContentNeed::Anchor("hall/sofa", "neighbor"),
                          ContentNeed::EndingAnim("neighbor", "fall")};
    ASSERT_NE(Load("tiny.yaml"), nullptr) << AllErrors();

    const std::string scriptLine = At("levels/tiny.yaml", TinyLevel, "script: Test.LevelScript");
    // Needs that the level can't meet, asked one at a time. "mg1" is a different case from
    // "moonwalk": the neighbour has that animation, but it loops, and a script that waits for its
    // end would wait forever.
    const ContentNeed missing[] = {
        ContentNeed::Entity("kit/microwave"), ContentNeed::Action("hall/sofa", "dance"),
        ContentNeed::Anim("neighbor", "moonwalk"), ContentNeed::EndingAnim("neighbor", "mg1"),
        ContentNeed::Anchor("hall/wardrobe", "bubble")};
    const char* causes[] = {
        "the script needs the object 'kit/microwave'", "the script needs the action 'dance'",
        "the script needs the animation 'moonwalk'",   "which never ends",
        "the script needs the anchor 'bubble'",        "the script needs the icon of 'hall/sofa'"};
    for (std::size_t i = 0; i < std::size(missing); ++i) {
        // Set before Load, which creates the scripts and asks them for their needs.
        LevelScript::needs = {missing[i]};
        EXPECT_EQ(Load("tiny.yaml"), nullptr);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) {
                                    return e.rfind(scriptLine, 0) == 0 &&
                                           e.find(causes[i]) != std::string::npos;
                                }))
            << causes[i] << AllErrors();
    }

    // A prop whose picture is gone is left without it: logged, not fatal.
    LevelScript::needs.clear();
    Write("levels/case.yaml",
          "include: [levels/tiny.yaml]\nobjects:\n  kitchen/ghost: {prop: sofa, x: 18, look: ghost}\n");
    LevelRoot* level = Load("case.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    // The object is there although its look has no picture, and `errors` stays empty because the
    // sink doesn't collect records below Error.
    EXPECT_NE(Entity<Item>(level, "kitchen/ghost"), nullptr);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

TEST_F(LevelFiles, TheSofaLevelLoadsInTheHouseWithEveryRoomFurnished) {
    StartEngine(RealContent);
    ASSERT_TRUE(engine->GetService<Engine::AssetDatabase>()->LoadSceneList());
    // Takes the other way of loading: in the background and beside what is there, where Load above
    // reads at once and replaces. The result comes over several frames, and the limit of 100 keeps
    // a load that hangs from blocking the test.
    auto operation = engine->Scenes().LoadAsync("level_sofa", Engine::LoadMode::Additive);
    for (int i = 0; i < 100 && !operation->IsDone(); ++i) engine->RunFrame();
    ASSERT_TRUE(operation->IsDone());
    ASSERT_NE(operation->GetScene(), nullptr);
    LevelRoot* level = nullptr;
    for (const auto& node : operation->GetScene()->Roots())
        if (!node->IsDestroyRequested()) level = node->GetComponent<LevelRoot>();
    ASSERT_NE(level, nullptr) << AllErrors();
    EXPECT_TRUE(errors.empty()) << AllErrors();
    EXPECT_EQ(level->LevelName(), "level_sofa");
    EXPECT_EQ(level->Rooms().size(), 9u);
    EXPECT_TRUE(level->IsHouseLevel());
    // Counts items that are inactive as well, so twins that wait for their turn add to a room's
    // number.
    for (LevelRoom* room : level->Rooms()) EXPECT_GE(room->GetItems(true).size(), 2u) << room->RoomName();
    EXPECT_NE(Entity<Item>(level, "lir/sofa_broken"), nullptr);
    EXPECT_NE(Entity<LevelExit>(level, "endgame_exit"), nullptr);
    // Their words and the bar of what they are busy with ride over their heads, wherever they walk:
    // the neighbour stands taller than Jasko.
    for (const char* anchorName : {"bubble", "progressbar"}) {
        // The anchor's height over the actor's own position, so it holds wherever he stands. An
        // actor or anchor that isn't found gives 0, which fails the comparison with 1.5 and
        // doesn't crash. Together the checks ask for 1.5 < jasko < neighbour < 5.
        auto height = [&](const char* name) {
            auto* actor = Entity<Actor>(level, name);
            Anchor* anchor = actor ? actor->GetAnchorByTargetName(anchorName) : nullptr;
            return anchor ? anchor->Position().y - actor->Position().y : 0.0f;
        };
        EXPECT_GT(height("jasko"), 1.5f) << anchorName;
        EXPECT_GT(height("neighbor"), height("jasko")) << anchorName;
        EXPECT_LT(height("neighbor"), 5.0f) << anchorName;
    }
}

}  // namespace
}  // namespace Brakk::Game::Logic

namespace Brakk::Game::Logic {
namespace {

// Pictures of the running Sofa level: the whole house and each room, for looking at.
TEST_F(LevelFiles, DrawsTheSofaLevelWhenAsked) {
    // Without the variable the test is skipped before it starts an engine or needs a renderer, so
    // an ordinary run draws nothing.
    const char* folder = std::getenv("BRAKK_LEVEL_SHOTS");
    if (!folder) GTEST_SKIP() << "set BRAKK_LEVEL_SHOTS to a folder to draw the level";
    fs::create_directories(folder);
    StartEngine(RealContent);
    auto created = Engine::Renderer::CreateOffscreen(2950, 1000);
    ASSERT_TRUE(created.renderer) << created.error;
    // The engine takes over the renderer. The pointer that comes back is for use here and lasts as
    // long as the engine.
    Engine::Renderer* renderer = engine->AddService(std::move(created.renderer));
    ASSERT_TRUE(engine->GetService<Engine::AssetDatabase>()->LoadSceneList());
    Engine::Scene* scene = engine->Scenes().Load("level_sofa", Engine::LoadMode::Single);
    ASSERT_NE(scene, nullptr);
    LevelRoot* level = nullptr;
    for (const auto& node : scene->Roots())
        if (!node->IsDestroyRequested()) level = node->GetComponent<LevelRoot>();
    ASSERT_NE(level, nullptr) << AllErrors();

    Engine::Node* cameraNode = engine->CreateNode("camera");
    auto* camera = cameraNode->AddComponent<Engine::Camera>();
    camera->SetMain(true);
    camera->SetBackground(Engine::Color::FromRgba8(0x2b, 0x21, 0x35));
    Engine::Node* master = engine->CreateNode("master");
    auto* logic = master->AddComponent<LogicController>();
    engine->RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
    // 30 frames are 0.6 s of the level's time, so the pictures show it running and not in its
    // first frame.
    for (int i = 0; i < 30; ++i) engine->RunFrame();

    // The whole house: 56 units wide, from the basement's floor to the roof.
    camera->SetOrthographicSize(9.5f);
    cameraNode->SetLocalPosition({28, 3, -10});
    // The frame comes after the camera is moved and before the picture is drawn, here and for each
    // room below.
    engine->RunFrame();
    renderer->Draw(*engine);
    EXPECT_TRUE(renderer->SaveScreenshot(fs::path(folder) / "sofa-house.png"));

    // Each room as it is played: the room's height fills the picture.
    camera->SetOrthographicSize(3.2f);
    for (LevelRoom* room : level->Rooms()) {
        // A room's position is its lower left corner, so half its size is added to reach the
        // middle. A view of 6.4 units leaves a narrow margin around a room of 6.
        Engine::Vec3 centre =
            room->GetNode().Position() + Engine::Vec3{room->Size().x / 2, room->Size().y / 2, 0};
        cameraNode->SetLocalPosition({centre.x, centre.y, -10});
        engine->RunFrame();
        renderer->Draw(*engine);
        EXPECT_TRUE(renderer->SaveScreenshot(fs::path(folder) / ("sofa-" + room->RoomName() + ".png")));
    }
}

// Under the controller the thing Jasko stands at is the one nearest to him along the room: two things of
// a room in one spot would leave one of them out of his reach, so no shipped level has that.
TEST_F(LevelFiles, NoShippedLevelHasTwoThingsToStandAtInOneSpot) {
    const std::vector<std::string> names = StartOnShippedLevels();
    // Guards against a test that passes because it has nothing to look at: with an empty list the
    // loop below would check no level at all.
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        // The same engine takes one level after the other, and Single replaces the level before.
        // Entities are compared within one level and not kept beyond it.
        Engine::Scene* scene = engine->Scenes().Load(name, Engine::LoadMode::Single);
        ASSERT_NE(scene, nullptr) << name;
        LevelRoot* level = nullptr;
        for (const auto& node : scene->Roots())
            if (!node->IsDestroyRequested() && !level) level = node->GetComponent<LevelRoot>();
        ASSERT_NE(level, nullptr) << name << AllErrors();
        // Where along the room it is: a floor is its spot, anything else where it stands.
        auto spotOf = [](GameEntity* entity, RegionHandler* region) {
            // A floor's entity stands for the whole room and its position says nothing about the
            // spot, so the spot is read from the region's collider and its offset. A floor without
            // a collider falls back on its position.
            if (!entity->IsFloor()) return entity->Position().x;
            auto* box = region->GetNode().GetComponentInChildren<Engine::BoxCollider2D>(true);
            return box ? region->GetNode().Position().x + box->Offset().x : entity->Position().x;
        };
        for (LevelRoom* room : level->Rooms()) {
            // What is in the world from the start, each once.
            std::vector<std::pair<GameEntity*, float>> spots;
            for (auto* region : room->GetNode().GetComponentsInChildren<RegionHandler>(true)) {
                GameEntity* entity = region->Entity();
                // Leaves out what can't be in the way: regions of another type, those that only
                // provide information, and actors, who walk about. Twins are inactive and share
                // the place of their original, so counting them would report a clash where there
                // is none. An entity with several regions is taken once, or it would clash with
                // itself.
                if (region->RegionType() != RegionHandler::RegionTypeTag::HotRegion ||
                    region->InfoProviderOnly() || !entity || !entity->GetNode().ActiveSelf() ||
                    dynamic_cast<Actor*>(entity) ||
                    std::any_of(spots.begin(), spots.end(), [&](const auto& s) { return s.first == entity; }))
                    continue;
                const float x = spotOf(entity, region);
                // Compares with the entities found before it, so each pair in a room is checked
                // once. Entities of different rooms are not compared, because jasko chooses among
                // the things of the room he is in.
                for (const auto& [other, at] : spots)
                    EXPECT_GT(std::fabs(at - x), 0.05f)
                        << name << ": " << other->WorldObjectName() << " and " << entity->WorldObjectName();
                spots.emplace_back(entity, x);
            }
        }
    }
}

// A level read in the background has its pictures loaded on workers before its build: every picture that
// the build of a shipped level shows is among them, so that the build's frame loads none itself.
TEST_F(LevelFiles, EveryPictureAShippedLevelShowsIsReadAheadOfItsBuild) {
    const std::vector<std::string> names = StartOnShippedLevels();
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        const auto index = engine->Scenes().BuildIndexOf(name);
        ASSERT_TRUE(index) << name;
        const std::string path = engine->Scenes().BuildList()[static_cast<std::size_t>(*index)].path;
        // Works from the parsed file alone, before the level is built. This is the prediction, and
        // the scene loaded next shows what is really used.
        const LevelReadAhead ahead = FindLevelReadAhead(*ParseLevel(RealContent, path));
        EXPECT_FALSE(ahead.characters.empty()) << name;
        Engine::Scene* scene = engine->Scenes().Load(name, Engine::LoadMode::Single);
        LevelRoot* level = nullptr;
        // A scene that failed to load gives an empty span, so the loop does nothing and the
        // assertion below reports the level by name.
        for (const auto& node : scene ? scene->Roots() : std::span<const std::shared_ptr<Engine::Node>>{})
            if (!node->IsDestroyRequested() && !level) level = node->GetComponent<LevelRoot>();
        ASSERT_NE(level, nullptr) << name << AllErrors();
        std::vector<std::string> shown;
        // Inactive nodes are included, because a twin's picture is needed the moment it is swapped
        // in and must have been read ahead as well.
        for (auto* drawn : level->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true))
            if (drawn->GetSprite()) shown.push_back(drawn->GetSprite()->AssetPath());
        for (auto* entity : level->GetNode().GetComponentsInChildren<GameEntity>(true)) {
            // Beyond the pictures on show now, every frame of every sprite animation counts, since
            // playing the level will get to them. Entities without an animation set and clips of
            // other types add nothing.
            EntityAnimSet* set = entity->AnimSet();
            for (const auto& anim : set ? set->Animations() : std::vector<EntityAnimSet::AnimPtr>{}) {
                if (auto* clip = dynamic_cast<const SpriteClip*>(anim->AnimClip().get()))
                    for (const auto& frame : clip->Frames()) shown.push_back(frame->AssetPath());
            }
        }
        // Keeps the comparison from passing on a level where hardly a picture was found.
        EXPECT_GT(shown.size(), 20u) << name;
        // Goes one way: what is shown must have been read ahead. Pictures that are read ahead and
        // not shown are allowed, as they cost time but don't hold up the build. Paths are compared
        // as text, so both sides must write them alike.
        for (const std::string& picture : shown)
            EXPECT_NE(std::find(ahead.pictures.begin(), ahead.pictures.end(), picture), ahead.pictures.end())
                << name << ": " << picture;
    }
}

}  // namespace
}  // namespace Brakk::Game::Logic
