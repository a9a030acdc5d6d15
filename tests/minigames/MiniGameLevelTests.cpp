// Mini games written in level files: the house level with one game of each kind loads with each object's
// handler and kind, and each wrong use of the "minigame" key is rejected with its line.

#include "minigames/MiniGameHandler.h"
#include "minigames/MiniGameTypes.h"

#include "logic/LogicFixture.h"
#include "logic/LogicTypes.h"
#include "logic/loading/LevelLoader.h"

#include "world/WorldTypes.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoot.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Names.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderClasses.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Brakk::Game::MiniGames {
namespace {

namespace fs = std::filesystem;

const fs::path RealContent = fs::path(BRAKK_SOURCE_DIR) / "content";
const fs::path TestLevels = fs::path(BRAKK_SOURCE_DIR) / "tests" / "minigames" / "data";

// Gives each test a throwaway content folder, mostly links into the real content, and an engine
// that reads from it. Load() may be called repeatedly in one test: it replaces the engine but
// keeps the collected errors, so a test that loads in a loop has to clear them itself.
class MiniGameLevels : public ::testing::Test {
  protected:
    // The game's content with a levels folder of the test's own: the house, the cast that it includes and
    // the test's levels.
    MiniGameLevels() {
        // Makes the root as well, which has to exist before anything can be linked into it.
        fs::create_directories(root / "levels");
        for (const auto& entry : fs::directory_iterator(RealContent)) {
            const std::string name = entry.path().filename().string();
            // These two folders must be real ones here. Were they links, the files the tests write
            // below them would land in the game's own content.
            if (name != "levels" && name != "scenes") fs::create_directory_symlink(entry.path(), root / name);
        }
        fs::create_directory_symlink(RealContent / "levels" / "house", root / "levels" / "house");
        fs::create_symlink(RealContent / "levels" / "cast.yaml", root / "levels" / "cast.yaml");
        fs::copy_file(TestLevels / "minigames.yaml", root / "levels" / "minigames.yaml");
    }
    // The engine has to go first. `audio` and `screens` are declared after it and would otherwise
    // be destroyed before it, while its logic services still point at them. The check covers a
    // test that never called Load().
    ~MiniGameLevels() override {
        if (engine) {
            Logic::LogicServices::Of(*engine).SetAudio(nullptr);
            Logic::LogicServices::Of(*engine).SetScreens(nullptr);
        }
        engine.reset();
        // Removes the links themselves and not what they point to, so the real content stays
        // untouched.
        fs::remove_all(root);
    }
    // The path is relative to the test's root. The temporary stream closes at the end of the
    // statement, so the text is on disk before a load reads it, and an existing file is replaced.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    // Loads one file of the levels folder in a fresh engine and runs its first frame. Returns null
    // if the scene list or the scene does not load, or if no root node carries a level that is
    // staying; the reasons are then looked for in `errors`.
    LevelRoot* Load(const std::string& file) {
        fs::create_directories(root / "scenes");
        // The scene list has a single entry under a fixed name, so only the path changes: for
        // "settings.yaml" it is levels/settings.yaml.
        Write("scenes/scenes.yaml", "- {name: level_case, path: levels/" + file + "}\n");
        // On a repeated call the previous engine is destroyed by this assignment, while the fakes
        // it points at are still alive.
        engine = std::make_unique<Engine::Engine>(Engine::EngineOptions{
            .paths = Engine::Paths(root, {}), .virtualClock = true, .virtualFrameRate = 50});
        engine->GetLog().SetEcho(false);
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
        Logic::RegisterLogicTypes(engine->GetRegistry());
        RegisterMiniGameTypes(*engine);
        Logic::RegisterLevelLoading(*engine);
        // The brain's type name is bound to the logic tests' script, so a level that refers to
        // that name gets the test script.
        engine->GetRegistry().RegisterAsset<Logic::Testing::TestScript>("Brakk.Game.JaskoBrain");
        Logic::LogicServices::Of(*engine).SetAudio(&audio);
        Logic::LogicServices::Of(*engine).SetScreens(&screens);
        // The services, types and level loading above have to be registered by now, since loading
        // the scene relies on them.
        if (!engine->GetService<Engine::AssetDatabase>()->LoadSceneList()) return nullptr;
        Engine::Scene* scene = engine->Scenes().Load("level_case", Engine::LoadMode::Single);
        if (!scene) return nullptr;
        // The level's components start with the first frame.
        engine->RunFrame();
        // A level whose node is already marked for destruction counts as not loaded, even though
        // its scene was. That lets a test treat a level given up during loading or the first frame
        // like one that never loaded.
        for (const auto& node : scene->Roots())
            if (auto* level = node->GetComponent<LevelRoot>(); level && !node->IsDestroyRequested())
                return level;
        return nullptr;
    }
    std::string AllErrors() const {
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        return all;
    }

    // The process id keeps test runs side by side apart, and the test's name keeps tests of one
    // process apart. It is a member initialiser because the constructor's body already needs the
    // path.
    fs::path root =
        fs::temp_directory_path() / ("brakk-minigame-levels-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine::Engine> engine;
    std::vector<std::string> errors;
    Logic::Testing::FakeAudio audio;
    Logic::Testing::FakeScreens screens;
};

// Returns the first entity below the level with that name, or null if there is none.
GameEntity* Find(LevelRoot* level, std::string_view name) {
    for (GameEntity* e : level->GetNode().GetComponentsInChildren<GameEntity>(true))
        if (Engine::NameEquals(e->WorldObjectName(), name)) return e;
    return nullptr;
}

TEST_F(MiniGameLevels, EachObjectOffersTheGameItsLevelGivesIt) {
    LevelRoot* level = Load("minigames.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    // A level can come back non-null and still have logged errors, so this is checked separately.
    EXPECT_TRUE(errors.empty()) << AllErrors();
    struct Case {
        const char* object;
        MiniGameType type;
    };
    const Case cases[] = {
        {"anc/phonetable", MiniGameType::SearchMiniGame},
        {"kit/table", MiniGameType::TrickMiniGame},
        {"kit/cupboard", MiniGameType::HideMiniGame},
    };
    // The flag and the handler are checked together because a mini game object carries both, as
    // the fixture's StartLevel() sets them up too.
    for (const Case& c : cases) {
        GameEntity* entity = Find(level, c.object);
        ASSERT_NE(entity, nullptr) << c.object;
        auto* handler = entity->GetNode().GetComponent<MiniGameHandler>();
        ASSERT_NE(handler, nullptr) << c.object;
        EXPECT_TRUE(entity->GetFlag(EntityFlag::MiniGame)) << c.object;
        EXPECT_EQ(handler->GetMiniGameType(), c.type) << c.object;
    }
    // The twin made by the combination offers nothing; the plain hideouts stay plain.
    for (const char* plain : {"kit/table_sawn", "lir/sofa", "fro/shrub"}) {
        GameEntity* entity = Find(level, plain);
        ASSERT_NE(entity, nullptr) << plain;
        EXPECT_EQ(entity->GetNode().GetComponent<MiniGameHandler>(), nullptr) << plain;
        EXPECT_FALSE(entity->GetFlag(EntityFlag::MiniGame)) << plain;
    }
}

TEST_F(MiniGameLevels, SettingsReachTheHandler) {
    // The file includes the test level and changes one object of it. The container holds glue
    // first and saw second, so a handler that simply took the first item would show up as "glue"
    // below. Of the two counts only the reels are given; the number of items is left out on
    // purpose to show its default.
    Write("levels/settings.yaml",
          "include: [levels/minigames.yaml]\n"
          "items: {glue: {}}\n"
          "objects:\n"
          "  anc/phonetable:\n"
          "    holds: [glue, saw]\n"
          "    minigame: {kind: search, name: post, difficulty: [2, 4], reels: 4, target: saw}\n");
    LevelRoot* level = Load("settings.yaml");
    ASSERT_NE(level, nullptr) << AllErrors();
    auto* handler = Find(level, "anc/phonetable")->GetNode().GetComponent<MiniGameHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->MiniGameName(), "post");
    EXPECT_EQ(handler->StartDifficulty(), 2);
    EXPECT_EQ(handler->EndDifficulty(), 4);
    // A missing target is compared as an empty string, so it fails the check instead of being
    // dereferenced.
    EXPECT_EQ(handler->TargetItem() ? handler->TargetItem()->ItemName() : "", "saw")
        << "the item searched for, not the container's first";
    EXPECT_FALSE(handler->AutoDifficulty());
    EXPECT_EQ(handler->NumSlots(), 4);
    EXPECT_EQ(handler->NumItems(), 6) << "the count left out keeps its default";
}

// Each case adds one faulty object to the otherwise valid test level. The load must give null, and
// one logged error must hold both the cause and the line.
TEST_F(MiniGameLevels, AWrongMiniGameIsRejectedWithItsLine) {
    struct Case {
        const char* name;
        const char* objects;  // under "objects:", each line indented by two
        const char* cause;
    };
    const Case cases[] = {
        {"unknown kind", "  anc/phonetable: {minigame: {kind: chess}}\n",
         "a mini game's kind is trick, search, hide, dummy or auto"},
        {"search without items", "  lir/plant: {minigame: {kind: search}}\n",
         "a search game runs while taking from a container: give 'lir/plant' \"holds\""},
        {"hide outside a hideout", "  lir/plant: {minigame: {kind: hide}}\n",
         "a hide game runs while hiding: 'lir/plant' is no hideout"},
        {"trick that nothing is combined with", "  lir/plant: {minigame: {kind: trick}}\n",
         "the mini game of 'lir/plant' runs while something is combined with it"},
        {"trick on a hideout", "  bed/wardrobe: {minigame: {kind: trick}}\n",
         "'bed/wardrobe' is a hideout: hiding in it would start its trick game"},
        {"reels on a trick", "  kit/table: {minigame: {kind: trick, reels: 4}}\n",
         "'reels' belongs to a search mini game"},
        {"too few reels", "  anc/phonetable: {minigame: {kind: search, reels: 1}}\n",
         "'reels' is a whole number of at least 2"},
        {"unknown key", "  anc/phonetable: {minigame: {kind: search, colour: red}}\n",
         "unknown key 'colour' in a mini game"},
        {"target that is no item", "  anc/phonetable: {minigame: {kind: search, target: spoon}}\n",
         "'spoon' is not an item of the level"},
    };
    for (const Case& c : cases) {
        // Load() only appends, so without this a message from an earlier case could be counted or
        // printed for this one.
        errors.clear();
        Write("levels/broken.yaml", std::string("include: [levels/minigames.yaml]\nobjects:\n") + c.objects);
        // Not a fatal check, so the search for the message and the remaining cases still run.
        EXPECT_EQ(Load("broken.yaml"), nullptr) << c.name;
        // The error names the broken file's object line.
        const std::string where = (root / "levels" / "broken.yaml").string();
        // Cause and position have to be in the same message; two errors with one half each do not
        // count. The file has just three lines, so "broken.yaml:3" cannot be the start of a longer
        // line number.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.cause) != std::string::npos && e.find("broken.yaml:3") != std::string::npos;
        });
        EXPECT_TRUE(found) << c.name << ":" << AllErrors() << "\n(in " << where << ")";
    }
}

}  // namespace
}  // namespace Brakk::Game::MiniGames
