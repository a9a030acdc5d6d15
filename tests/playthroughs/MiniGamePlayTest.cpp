// The "minigame" line on the shipped levels' mini games, each level entered through the game's own
// screens: every game won, lost and left through input alone, by mouse, touch and controller, with the
// follow-up of the job that started it.

#include "PlayHarness.h"
#include "PlayScript.h"

#include "logic/controller/LogicController.h"
#include "logic/services/LogicServices.h"

#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Names.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace Brakk::Play {
namespace {

using namespace Brakk::Game;

struct Played {
    std::optional<ScriptError> failure;
    std::string trace;
    bool itemHeld = false;        // Jasko carries the game's item
    bool containerHolds = false;  // the searched container still holds it
    bool rigged = false;          // the combination's result is in the world
    bool hidden = false;
    TutorialID tutorial = TutorialID::None;  // the hint that the game's object offers
};

// What a case looks at once its script has run.
struct Watched {
    std::string_view item;       // the item searched for or rigged with
    std::string_view container;  // where it is found, for the search game
    std::string_view object;     // the game's object
    std::string_view result;     // the combination's result, for the dexterity game
};

GameEntity* Find(Engine::Engine& engine, std::string_view name) {
    Logic::LogicController* logic = Logic::LogicServices::Of(engine).Controller();
    LevelRoot* level = logic ? logic->CurrentLevel() : nullptr;
    if (!level || name.empty()) return nullptr;
    for (GameEntity* e : level->GetNode().GetComponentsInChildren<GameEntity>(true))
        if (Engine::NameEquals(e->WorldObjectName(), name)) return e;
    return nullptr;
}

bool Holds(GameEntity* entity, std::string_view item) {
    if (!entity || !entity->Inventory()) return false;
    for (InventoryItem* held : entity->Inventory()->GetContent())
        if (held->ItemName() == item) return true;
    return false;
}

Played Play(std::string_view script, PlayDevice device, const Watched& watched, std::uint64_t seed = 1) {
    PlayOptions options;
    options.device = device;
    options.seed = seed;
    options.trace = true;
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
        played.itemHeld = Holds(jasko, watched.item);
        played.containerHolds = Holds(Find(engine, watched.container), watched.item);
        GameEntity* result = Find(engine, watched.result);
        played.rigged = result && result->GetNode().ActiveSelf();
        played.hidden = jasko && jasko->IsHidden();
        if (GameEntity* object = Find(engine, watched.object)) played.tutorial = object->Tutorial();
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
  public:
    static bool Traced(const Played& played, std::string_view line) {
        return played.trace.find(std::string(" ") + std::string(line) + "\n") != std::string::npos;
    }

  protected:
    Played Run(std::string_view script, const Watched& watched) {
        Played played = Play(script, GetParam(), watched);
        EXPECT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                     << played.trace;
        return played;
    }
};

// Sofa: the saw lies in the workroom's toolbox, upstairs, while he watches television downstairs.
const char* const SearchToolbox = "level sofa\nuse wor/toolbox\n";
const Watched ToolboxWatched{"saw", "wor/toolbox", "wor/toolbox", ""};

TEST_P(MiniGameLine, TheSearchGameIsWonOrLeft) {
    // Won: the saw is taken out of the toolbox.
    Played won = Run(std::string(SearchToolbox) + "minigame\n", ToolboxWatched);
    EXPECT_TRUE(Traced(won, "minigame search won")) << won.trace;
    EXPECT_TRUE(Traced(won, "jasko action take")) << won.trace;
    EXPECT_TRUE(won.itemHeld);
    EXPECT_FALSE(won.containerHolds);
    EXPECT_EQ(won.tutorial, TutorialID::MinigameSearch);

    // Left: nothing is taken, and the toolbox can be searched again.
    Played left =
        Run(std::string(SearchToolbox) + "minigame leave\nuse wor/toolbox\nminigame win\n", ToolboxWatched);
    EXPECT_TRUE(Traced(left, "minigame search left")) << left.trace;
    EXPECT_TRUE(Traced(left, "minigame search won")) << left.trace;
    EXPECT_TRUE(left.itemHeld);

    // It has no losing end, and the line says so.
    Played lost = Play(std::string(SearchToolbox) + "minigame lose\n", GetParam(), ToolboxWatched);
    ASSERT_TRUE(lost.failure);
    EXPECT_NE(lost.failure->reason.find("the search game cannot be lost"), std::string::npos)
        << lost.failure->reason;
    EXPECT_FALSE(lost.itemHeld);
}

// Mail: the mousetrap from the basement pantry set in his post box while he is at his cake.
const char* const SetTrap =
    "level mail\nwalk wor\nuntil neighbor state GoToCandleboxState\nwalk bas\nuse bas/shelf\n"
    "until neighbor state GoToCandleboxState\nuntil neighbor in kit\ncombine mousetrap anc/mailbox\n";
const Watched TrapWatched{"mousetrap", "", "anc/mailbox", "anc/mailbox_trap"};

TEST_P(MiniGameLine, TheDexterityGameIsWonLostAndLeft) {
    Played won = Run(std::string(SetTrap) + "minigame win\n", TrapWatched);
    EXPECT_TRUE(Traced(won, "minigame trick won")) << won.trace;
    EXPECT_TRUE(won.rigged) << "the trap is set";
    EXPECT_FALSE(won.itemHeld) << "and the mousetrap used up";
    EXPECT_EQ(won.tutorial, TutorialID::MinigameDexterity);

    Played lost = Run(std::string(SetTrap) + "minigame lose\n", TrapWatched);
    EXPECT_TRUE(Traced(lost, "minigame trick lost")) << lost.trace;
    EXPECT_TRUE(Traced(lost, "jasko action failed")) << lost.trace;
    EXPECT_FALSE(lost.rigged);
    EXPECT_TRUE(lost.itemHeld);

    Played left = Run(std::string(SetTrap) + "minigame leave\n", TrapWatched);
    EXPECT_TRUE(Traced(left, "minigame trick left")) << left.trace;
    EXPECT_FALSE(Traced(left, "jasko action failed")) << left.trace;
    EXPECT_FALSE(left.rigged);
    EXPECT_TRUE(left.itemHeld);
}

// Pie: into the broom cupboard while he grooms himself upstairs; until then Jasko waits in the porch's
// hideout, out of the way of his morning round through the hall.
const char* const HideInCupboard = "level pie\nwalk fro\nhide\nuntil neighbor in toi\nuse kit/cupboard\n";
const Watched CupboardWatched{"", "", "kit/cupboard", ""};

TEST_P(MiniGameLine, TheHideGameIsWonLostAndLeft) {
    // Won: the ball stays up while he is hidden, and he comes out the normal way.
    Played won = Run(std::string(HideInCupboard) + "minigame win\n", CupboardWatched);
    EXPECT_TRUE(Traced(won, "minigame hide won")) << won.trace;
    EXPECT_TRUE(Traced(won, "jasko action leave")) << won.trace;
    EXPECT_FALSE(Traced(won, "jasko action fall")) << won.trace;
    EXPECT_EQ(won.tutorial, TutorialID::MinigameHide);

    Played lost = Run(std::string(HideInCupboard) + "minigame lose\n", CupboardWatched);
    EXPECT_TRUE(Traced(lost, "minigame hide lost")) << lost.trace;
    EXPECT_TRUE(Traced(lost, "jasko action fall")) << lost.trace;
    EXPECT_FALSE(lost.hidden);

    Played left = Run(std::string(HideInCupboard) + "minigame leave\n", CupboardWatched);
    EXPECT_TRUE(Traced(left, "minigame hide left")) << left.trace;
    EXPECT_TRUE(Traced(left, "jasko action leave")) << left.trace;
    EXPECT_FALSE(Traced(left, "jasko action fall")) << left.trace;
    EXPECT_FALSE(left.hidden);
}

// The hand reads the ball and answers it: other seeds give other kicks, and the ball stays up.
TEST_P(MiniGameLine, TheHideGameIsWonWithAnySeed) {
    for (std::uint64_t seed : {2, 3, 4}) {
        Played won = Play(std::string(HideInCupboard) + "minigame win\n", GetParam(), CupboardWatched, seed);
        ASSERT_FALSE(won.failure) << "seed " << seed << ": " << won.failure->reason << "\n" << won.trace;
        EXPECT_TRUE(Traced(won, "minigame hide won")) << "seed " << seed << "\n" << won.trace;
        EXPECT_FALSE(Traced(won, "jasko action fall")) << "seed " << seed << "\n" << won.trace;
    }
}

// Every other game of the shipped levels, won by mouse where its level puts it.
struct LevelGame {
    const char* name;
    const char* script;  // up to and with the order that opens the game
    const char* won;     // the trace's line for the game won
    Watched watched;
};

void PrintTo(const LevelGame& game, std::ostream* out) {
    *out << game.name;
}

class ShippedGame : public testing::TestWithParam<LevelGame> {};

TEST_P(ShippedGame, IsWonWhereItsLevelPutsIt) {
    const LevelGame& game = GetParam();
    Played played = Play(std::string(game.script) + "minigame\n", PlayDevice::Mouse, game.watched);
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    EXPECT_TRUE(MiniGameLine::Traced(played, game.won)) << played.trace;
    if (!game.watched.container.empty()) {
        EXPECT_TRUE(played.itemHeld) << "the item is found";
    }
    if (!game.watched.result.empty()) {
        EXPECT_TRUE(played.rigged) << "the object is rigged";
    }
    EXPECT_NE(played.tutorial, TutorialID::None) << "its object offers the game's hint";
}

// The pig level's kitchen lies beyond the sleeping dog in the living room: Jasko sneaks past him.
const LevelGame ShippedGames[] = {
    {"PieDrawer",
     "level pie\nuse anc/phonetable\n",
     "minigame search won",
     {"glue", "anc/phonetable", "anc/phonetable", ""}},
    {"PigToolbox",
     "level pig\nuse wor/toolbox\n",
     "minigame search won",
     {"pins", "wor/toolbox", "wor/toolbox", ""}},
    {"PigBabyBottle",
     "level pig\nuse wor/shelf\nsneak on\ncombine nitro kit/babybottle\n",
     "minigame trick won",
     {"nitro", "", "kit/babybottle", "kit/babybottle_nitro"}},
    {"SuntanDeckchair",
     "level suntan\nuse wor/toolbox\ncombine pins bal/foldingchair\n",
     "minigame trick won",
     {"pins", "", "bal/foldingchair", "bal/foldingchair_pins"}},
    {"PigCupboard",
     "level pig\nsneak on\nuse kit/cupboard\n",
     "minigame hide won",
     {"", "", "kit/cupboard", ""}},
    {"SuntanCupboard",
     "level suntan\nuntil neighbor in bal\nuse kit/cupboard\n",
     "minigame hide won",
     {"", "", "kit/cupboard", ""}},
};

INSTANTIATE_TEST_SUITE_P(Levels, ShippedGame, testing::ValuesIn(ShippedGames),
                         [](const testing::TestParamInfo<LevelGame>& info) {
                             return std::string(info.param.name);
                         });

// Pictures of each game as a player sees it in its level, for looking at; only when asked for.
TEST_P(MiniGameLine, DrawsEachGameWhenAsked) {
    const char* folder = std::getenv("BRAKK_MINIGAME_SHOTS");
    if (!folder) GTEST_SKIP() << "set BRAKK_MINIGAME_SHOTS to a folder to draw the games";
    const std::string at = std::string(folder) + "/" + DeviceName({GetParam(), 0}) + "-";
    // The trace tells how long each game ran (ticks of 1/50 s).
    for (const auto& [script, name] : {std::pair{std::string(SearchToolbox) + "wait 1.5\n", "search"},
                                       std::pair{std::string(SetTrap) + "wait 0.8\n", "trick"},
                                       std::pair{std::string(HideInCupboard) + "wait 1.5\n", "hide"}}) {
        const Played played = Run(script + "shot " + at + name + ".png\nminigame leave\n", Watched{});
        std::fputs(played.trace.c_str(), stdout);
    }
}

// Each game in its level by mouse, by touch and by controller, Jasko walked there by the same device.
INSTANTIATE_TEST_SUITE_P(Devices, MiniGameLine,
                         testing::Values(PlayDevice::Mouse, PlayDevice::Touch, PlayDevice::Pad), DeviceName);

}  // namespace
}  // namespace Brakk::Play
