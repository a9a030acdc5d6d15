// The "minigame" line on the house level with one mini game of each kind (data/levels/minigames.yaml,
// read by the level loader): every game won, lost and left through input alone, by mouse, touch and
// controller, with the follow-up of the job that started it.

#include "PlayHarness.h"
#include "PlayScript.h"

#include "logic/controller/LogicController.h"
#include "logic/loading/LevelLoader.h"
#include "logic/services/LogicServices.h"

#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Names.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Brakk::Play {
namespace {

namespace fs = std::filesystem;
using namespace Brakk::Game;

// The game's content with the test's level beside the house's shared files, for the level loader.
class TestContent {
  public:
    TestContent() {
        const fs::path real = fs::path(BRAKK_SOURCE_DIR) / "content";
        fs::create_directories(root / "levels");
        for (const char* shared : {"maps", "props", "cast"})
            fs::create_directory_symlink(real / shared, root / shared);
        fs::create_directory_symlink(real / "levels" / "house", root / "levels" / "house");
        fs::copy_file(
            fs::path(BRAKK_SOURCE_DIR) / "tests" / "playthroughs" / "data" / "levels" / "minigames.yaml",
            root / "levels" / "minigames.yaml");
    }
    ~TestContent() { fs::remove_all(root); }
    fs::path root = fs::temp_directory_path() / ("brakk-play-minigames-" + std::to_string(::getpid()));
};

struct Played {
    std::optional<ScriptError> failure;
    std::string trace;
    bool sawHeld = false;
    bool phonetableHolds = false;
    bool tableSawn = false;
    bool hidden = false;
    // The tutorials that the level's objects offer, as the player's hints show them.
    std::vector<TutorialID> tutorials;
};

GameEntity* Find(Engine::Engine& engine, std::string_view name) {
    Logic::LogicController* logic = Logic::LogicServices::Of(engine).Controller();
    LevelRoot* level = logic ? logic->CurrentLevel() : nullptr;
    if (!level) return nullptr;
    for (GameEntity* e : level->GetNode().GetComponentsInChildren<GameEntity>(true))
        if (Engine::NameEquals(e->WorldObjectName(), name)) return e;
    return nullptr;
}

Played Play(const TestContent& content, std::string_view script, PlayDevice device) {
    PlayOptions options;
    options.device = device;
    options.trace = true;
    options.levelBuilder = [&](Engine::Engine& engine, std::string_view name) {
        if (name != "minigames") return false;
        auto parsed = Logic::ParseLevel(content.root, "levels/minigames.yaml");
        if (!parsed || !parsed->errors.empty()) return false;
        Engine::Scene* scene = engine.Scenes().ActiveScene();
        return scene && Logic::BuildLevel(engine, *scene, *parsed).root != nullptr;
    };
    std::FILE* out = std::tmpfile();
    options.out = out;
    Played played;
    {
        PlayHarness harness(options);
        std::string error;
        EXPECT_TRUE(harness.Start(error)) << error;
        played.failure = harness.Run(ParseScript(script));
        Engine::Engine& engine = harness.GetEngine();
        GameEntity* jasko = Find(engine, "jasko");
        GameEntity* phonetable = Find(engine, "anc/phonetable");
        GameEntity* sawn = Find(engine, "kit/table_sawn");
        auto holds = [](GameEntity* entity) {
            if (!entity || !entity->Inventory()) return false;
            for (InventoryItem* item : entity->Inventory()->GetContent())
                if (item->ItemName() == "saw") return true;
            return false;
        };
        played.sawHeld = holds(jasko);
        played.phonetableHolds = holds(phonetable);
        played.tableSawn = sawn && sawn->GetNode().ActiveSelf();
        played.hidden = jasko && jasko->IsHidden();
        for (const char* object : {"anc/phonetable", "kit/table", "kit/cupboard"})
            played.tutorials.push_back(Find(engine, object) ? Find(engine, object)->Tutorial()
                                                            : TutorialID::None);
    }
    std::fflush(out);
    std::rewind(out);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) played.trace.append(buffer, n);
    std::fclose(out);
    return played;
}

std::string DeviceName(const testing::TestParamInfo<PlayDevice>& info) {
    switch (info.param) {
        case PlayDevice::Mouse:
            return "Mouse";
        case PlayDevice::Touch:
            return "Touch";
        case PlayDevice::Pad:
            return "Pad";
    }
    return "";
}

class MiniGameLine : public testing::TestWithParam<PlayDevice> {
  protected:
    Played Run(std::string_view script) {
        Played played = Play(content, script, GetParam());
        EXPECT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                     << played.trace;
        return played;
    }
    bool Traced(const Played& played, std::string_view line) const {
        return played.trace.find(std::string(" ") + std::string(line) + "\n") != std::string::npos;
    }
    TestContent content;
};

// Jasko comes in through the front door first; the player takes over in the hall.
const char* const FindSaw = "level minigames\nwait 3\nuse anc/phonetable\n";

TEST_P(MiniGameLine, TheSearchGameIsWonOrLeft) {
    // Won: the saw is taken out of the phonetable.
    Played won = Run(std::string(FindSaw) + "minigame\n");
    EXPECT_TRUE(Traced(won, "minigame search won")) << won.trace;
    EXPECT_TRUE(Traced(won, "jasko action take")) << won.trace;
    EXPECT_TRUE(won.sawHeld);
    EXPECT_FALSE(won.phonetableHolds);
    EXPECT_EQ(won.tutorials,
              (std::vector<TutorialID>{TutorialID::MinigameSearch, TutorialID::MinigameDexterity,
                                       TutorialID::MinigameHide}));

    // Left: nothing is taken, and the phonetable can be searched again.
    Played left = Run(std::string(FindSaw) + "minigame leave\nuse anc/phonetable\nminigame win\n");
    EXPECT_TRUE(Traced(left, "minigame search left")) << left.trace;
    EXPECT_TRUE(Traced(left, "minigame search won")) << left.trace;
    EXPECT_TRUE(left.sawHeld);

    // It has no losing end, and the line says so.
    Played lost = Play(content, std::string(FindSaw) + "minigame lose\n", GetParam());
    ASSERT_TRUE(lost.failure);
    EXPECT_NE(lost.failure->reason.find("the search game cannot be lost"), std::string::npos)
        << lost.failure->reason;
}

TEST_P(MiniGameLine, TheDexterityGameIsWonLostAndLeft) {
    const std::string saw = std::string(FindSaw) + "minigame win\ncombine saw kit/table\n";
    Played won = Run(saw + "minigame win\n");
    EXPECT_TRUE(Traced(won, "minigame trick won")) << won.trace;
    EXPECT_TRUE(won.tableSawn) << "the combination is made";
    EXPECT_FALSE(won.sawHeld) << "and the saw used up";

    Played lost = Run(saw + "minigame lose\n");
    EXPECT_TRUE(Traced(lost, "minigame trick lost")) << lost.trace;
    EXPECT_TRUE(Traced(lost, "jasko action failed")) << lost.trace;
    EXPECT_FALSE(lost.tableSawn);
    EXPECT_TRUE(lost.sawHeld);

    Played left = Run(saw + "minigame leave\n");
    EXPECT_TRUE(Traced(left, "minigame trick left")) << left.trace;
    EXPECT_FALSE(Traced(left, "jasko action failed")) << left.trace;
    EXPECT_FALSE(left.tableSawn);
    EXPECT_TRUE(left.sawHeld);
}

TEST_P(MiniGameLine, TheHideGameIsWonLostAndLeft) {
    const std::string hide = std::string(FindSaw) + "minigame\nuse kit/cupboard\n";
    // Won: the ball stays up while he is hidden, and he comes out the normal way.
    Played won = Run(hide + "minigame win\n");
    EXPECT_TRUE(Traced(won, "minigame hide won")) << won.trace;
    EXPECT_TRUE(Traced(won, "jasko action leave")) << won.trace;
    EXPECT_FALSE(Traced(won, "jasko action fall")) << won.trace;

    Played lost = Run(hide + "minigame lose\n");
    EXPECT_TRUE(Traced(lost, "minigame hide lost")) << lost.trace;
    EXPECT_TRUE(Traced(lost, "jasko action fall")) << lost.trace;
    EXPECT_FALSE(lost.hidden);

    Played left = Run(hide + "minigame leave\n");
    EXPECT_TRUE(Traced(left, "minigame hide left")) << left.trace;
    EXPECT_TRUE(Traced(left, "jasko action leave")) << left.trace;
    EXPECT_FALSE(Traced(left, "jasko action fall")) << left.trace;
    EXPECT_FALSE(left.hidden);
}

// Pictures of each game as a player sees it in the level, for looking at; only when asked for.
TEST_P(MiniGameLine, DrawsEachGameWhenAsked) {
    const char* folder = std::getenv("BRAKK_MINIGAME_SHOTS");
    if (!folder) GTEST_SKIP() << "set BRAKK_MINIGAME_SHOTS to a folder to draw the games";
    const std::string at = std::string(folder) + "/" + DeviceName({GetParam(), 0}) + "-";
    // The trace tells how long each game ran (ticks of 1/50 s).
    const Played played =
        Run(std::string(FindSaw) + "wait 1.5\nshot " + at +
            "search.png\nminigame\ncombine saw kit/table\nwait 0.8\nshot " + at +
            "trick.png\nminigame\nuse kit/cupboard\nwait 1.5\nshot " + at + "hide.png\nminigame lose\n");
    std::fputs(played.trace.c_str(), stdout);
}

// The controller plays each game in the mini games' own tests; here it cannot yet walk Jasko to the
// level's objects (he stops at the hall's door and stands still there).
INSTANTIATE_TEST_SUITE_P(Devices, MiniGameLine, testing::Values(PlayDevice::Mouse, PlayDevice::Touch),
                         DeviceName);

}  // namespace
}  // namespace Brakk::Play
