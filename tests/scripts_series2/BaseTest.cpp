// The second-series base: the neighbour's command rules and latches, the wait while he is beaten, the
// repair of an object that is gone already; and the crayfish that hides from the characters.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/AuxBrainBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"
#include "scripts_series2/aboard/Aboard.h"
#include "scripts_series2/action/Action.h"
#include "scripts_series2/eaten/Eaten.h"
#include "scripts_series2/gong/Gong.h"
#include "scripts_series2/occupied/Occupied.h"
#include "scripts_series2/overboard/Overboard.h"
#include "scripts_series2/panic/Panic.h"
#include "scripts_series2/shot/Shot.h"

#include "logic/commands/Commands.h"

#include "engine/scene/Registry.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace Brakk::Game::Testing {
namespace {

using Logic::HandleAbleTag;

// A neighbour on the base that stands still, with the base's operations at hand.
class StandingNeighbor : public Core::ExtendedSOOf<StandingNeighbor, NeighborBrakk2> {
  public:
    // The base sets itself up first. The GoTo comes after it, so that the standing state is the
    // one that follows and none of the base's own.
    void InitState(ActorBrain& brain) override {
        NeighborBrakk2::InitState(brain);
        GoTo(STATE(StandState));
    }
    // Empty on purpose: he does nothing by himself, so whatever a test observes comes from the
    // operation it started.
    void StandState(ActorBrain&) {}
    // Waits for the end of a beating by Mirelle, then shouts and returns to standing. In the story
    // the standard shout appears as neighbor:shout2.
    void WaitState(ActorBrain& brain) {
        AwaitBeating(brain, mirelleFightEvent, Series2::Icons::HurtByMirelle, ShoutCategory::Standard,
                     STATE(StandState));
    }
    // Needs both items set beforehand, as they are null until a test fills them in. It ends in the
    // standing state whether or not there was anything to repair.
    void RepairState(ActorBrain& brain) {
        RunRepairObjectActions(brain, broken, repaired, Series2::Anims::Repair, STATE(StandState), true);
    }
    // Begins a trick without leaving the current state, so a test can have one running before it
    // sends him to the repair.
    void BeginTrickNow(ActorBrain& brain) {
        ActionScript script(brain);
        BeginTrick(script).Execute(KeepState, Switch::AtOnce);
    }
    void Wait() { GoTo(STATE(WaitState)); }
    void Repair() { GoTo(STATE(RepairState)); }

    Item* broken = nullptr;
    Item* repaired = nullptr;
};

// Two beach rooms with the player, the standing neighbour and a sandcastle with its broken twin.
// Only the broken one has a repair action, so a repair in the story always names it.
struct BaseFixture : MapFixture {
    BaseFixture() : MapFixture({"beachleft", "beachright"}) {
        jaskoActor = AddCharacter("beachright", "jasko", 8, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("beachright", "neighbor", 2, std::make_shared<StandingNeighbor>());
        for (const char* own : {"shout0", "shout2"}) AddAction(neighbor, own, neighbor);
        sandcastle = AddItem("beachright", "beachright/sandcastle", 5);
        sandcastleBroken = AddTwin(sandcastle, "beachright/sandcastle_broken");
        AddAction(sandcastleBroken, "repair", neighbor);
    }
    ActorBrain* Brain() const { return neighbor->GetNode().GetComponent<ActorBrain>(); }
    // Casting to a reference throws when the script is of another type, so a wrong setup fails
    // here and not later through a null pointer.
    StandingNeighbor& Script() const { return dynamic_cast<StandingNeighbor&>(*Brain()->GetBrainScript()); }
    static Logic::CommandPtr Named(std::string name) {
        return Logic::TriggerCommand::Create(std::move(name), nullptr, Logic::TriggerFlag::Always);
    }

    Actor* jaskoActor = nullptr;
    Actor* neighbor = nullptr;
    Item* sandcastle = nullptr;
    Item* sandcastleBroken = nullptr;
};

// Each row puts a fresh neighbour into one situation and asks about one command. While he starts,
// idles or fights, the commands tried have to wait, except run, which is refused during a fight
// and in hunter mode. Upper and lower case make no difference, and a name that the base doesn't
// know gets No.
TEST(Series2Base, TheNeighbourTakesHisCommandsByTheRules) {
    struct Case {
        const char* command;
        std::function<void(BaseFixture&)> setup;
        HandleAbleTag expected;
    };
    auto none = [](BaseFixture&) {};
    auto fighting = [](BaseFixture& f) { f.Brain()->SetIsFighting(true); };
    auto hunting = [](BaseFixture& f) { f.logic->SetIsHunterModeActive(true); };
    auto starting = [](BaseFixture& f) { f.Script().EnterInitState(); };
    auto idle = [](BaseFixture& f) { f.Script().EnterIdleState(); };
    const std::vector<Case> cases{
        {"fight", starting, HandleAbleTag::Later},
        {"mirelle_fight", idle, HandleAbleTag::Later},
        {"mirelle_fight", fighting, HandleAbleTag::Later},
        {"mother_fight", fighting, HandleAbleTag::Later},
        {"call", fighting, HandleAbleTag::Later},
        {"order", fighting, HandleAbleTag::Later},
        {"run", fighting, HandleAbleTag::No},
        {"run", hunting, HandleAbleTag::No},
        {"run", none, HandleAbleTag::Yes},
        {"CALL", none, HandleAbleTag::Yes},
        {"order", none, HandleAbleTag::Yes},
        {"Mirelle_Fight", none, HandleAbleTag::Yes},
        {"mother_fight", none, HandleAbleTag::Yes},
        {"buffet_crash", none, HandleAbleTag::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        BaseFixture f;
        f.Start();
        // The setup comes after Start and no frame runs between it and the question. A single
        // frame could already carry him out of the starting state into standing, and the first row
        // would get a different answer.
        c.setup(f);
        EXPECT_EQ(f.Script().MayHandleCommand(*f.Brain(), *BaseFixture::Named(c.command)), c.expected);
    }
}

// The end of the beating is sent twice on purpose. The second one must neither cause another shout
// nor stay latched, since a leftover latch would end the next beating before it began.
TEST(Series2Base, ABeatingEndsOnceHoweverOftenItsEndIsSent) {
    BaseFixture f;
    f.Start();
    f.Script().Wait();
    f.Frames(5);
    // He is inactive for as long as he waits, and active again once the beating is over.
    EXPECT_TRUE(f.Brain()->IsInactive());
    f.Trigger(f.Brain(), "mirelle_fight");
    f.Trigger(f.Brain(), "mirelle_fight");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:shout2"); }, 100));
    f.Frames(20);
    EXPECT_EQ(f.StateOf(f.Brain()), "StandState");
    EXPECT_FALSE(f.Brain()->IsInactive());
    EXPECT_FALSE(f.Script().IsLatched("mirelle_fight"));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());

    // The next beating waits for an end of its own.
    f.Script().Wait();
    // Nothing is sent this time, so after 50 frames he must still be waiting, and the shout count
    // stays at the 1 from the first beating.
    f.Frames(50);
    EXPECT_EQ(f.StateOf(f.Brain()), "WaitState");
    EXPECT_TRUE(f.Brain()->IsInactive());
    EXPECT_EQ(f.CountOf("neighbor:shout2"), 1);
}

// The sandcastle is never swapped for its broken twin, so there is nothing to mend when he
// arrives. The repair has to be skipped, yet everything the trick had switched must be switched
// back.
TEST(Series2Base, TheRepairOfAnObjectThatIsWholeAgainStillEndsTheTrick) {
    BaseFixture f;
    // Needed for the camera and the pause: with it, beginning a trick also turns on the trick
    // camera and pauses the player's brain.
    f.userData.autoTrickCam = true;
    f.Start();
    f.Script().broken = f.sandcastleBroken;
    f.Script().repaired = f.sandcastle;
    f.Script().BeginTrickNow(*f.Brain());
    f.Frames(5);
    // These three make sure that the trick really took hold. Without them, the checks after the
    // repair would also pass if it had never begun.
    ASSERT_TRUE(f.camera.trickCam);
    ASSERT_TRUE(f.jaskoActor->GetNode().GetComponent<ActorBrain>()->IsPaused());
    ASSERT_FALSE(f.logic->IsGameWonCheckEnabled());

    f.Script().Repair();
    f.Frames(5);
    EXPECT_EQ(f.StateOf(f.Brain()), "StandState");
    // No repair is played, but the player moves again, the camera is released and the game can be
    // won.
    EXPECT_FALSE(f.Did("beachright/sandcastle_broken:repair"));
    EXPECT_FALSE(f.jaskoActor->GetNode().GetComponent<ActorBrain>()->IsPaused());
    EXPECT_FALSE(f.camera.trickCam);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_FALSE(f.Script().DidEnableTrickCam());
}

// The counterpart with a sandcastle that really is broken: the repair is played, and the whole one
// takes the broken one's place.
TEST(Series2Base, ABrokenObjectIsMendedAndSwitchedBackWithTheTricksEnd) {
    BaseFixture f;
    f.Prepare(f.sandcastle, f.sandcastleBroken);
    f.Start();
    f.Script().broken = f.sandcastleBroken;
    f.Script().repaired = f.sandcastle;
    f.Script().BeginTrickNow(*f.Brain());
    f.Frames(5);
    f.Script().Repair();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("beachright/sandcastle_broken:repair"); }));
    // The repair appears in the story before its effects are checked, so a few more frames are
    // given for the swap and the end of the trick.
    f.Frames(20);
    EXPECT_TRUE(f.sandcastle->IsActiveInWorld());
    EXPECT_FALSE(f.sandcastleBroken->IsActiveInWorld());
    EXPECT_EQ(f.StateOf(f.Brain()), "StandState");
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// The brain belongs to a crab in the right room, while the crayfish sits in the left one, so the
// room that counts is the crayfish's. No name is set, so the script finds it under its default
// key.
TEST(Series2Base, TheCrayfishHidesWhileAVisibleCharacterIsInItsRoom) {
    MapFixture f({"beachleft", "beachright"});
    Actor* jasko = f.AddCharacter("beachright", "jasko", 8, std::make_shared<Unknown::UnnamedBrain>());
    f.AddCharacter("beachright", "crab", 2, std::make_shared<AuxBrainBrakk2>());
    Item* crayfish = f.AddItem("beachleft", "beachleft/crayfish", 5);
    f.AddAnims(crayfish, {"hide", "unhide"});
    f.WatchAnims(crayfish);
    f.Start();
    // No character is in the left room at first, so the crayfish comes out by itself. The move
    // below then has something to reverse.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("beachleft/crayfish~unhide"); }, 50));

    f.logic->MoveEntityToRoom(jasko, f.Room("beachleft"));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("beachleft/crayfish~hide"); }, 50));
    // The player stays in the room all this time. The counts of 1 show that the crayfish hides
    // once on his arrival and doesn't repeat it while he is there.
    f.Frames(50);
    EXPECT_EQ(f.CountOf("beachleft/crayfish~hide"), 1);
    EXPECT_EQ(f.CountOf("beachleft/crayfish~unhide"), 1);

    // Hidden, the player no longer counts.
    jasko->SetIsHidden(true);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("beachleft/crayfish~unhide") == 2; }, 50));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

// Pins the names and settings under which the scripts are found by data from outside the code.
// Renaming a script or a field, or leaving one out, fails here.
TEST(Series2Base, TheScriptsAreRegisteredUnderTheirLevelNamesWithTheirSettings) {
    MapFixture f({"deck"});
    struct Case {
        const char* name;
        // A type_index, because the type_info that typeid yields can't be copied into a table.
        std::type_index type;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases{
        {"Brakk.Game.Logic.AuxBrainBrakk2", typeid(AuxBrainBrakk2), {"startInIdleState", "crayfishName"}},
        {"Brakk.Game.LevelOccupied.NeighborBrain",
         typeid(LevelOccupied::NeighborBrain),
         {"startInIdleState"}},
        {"Brakk.Game.LevelOccupied.MirelleBrain", typeid(LevelOccupied::MirelleBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelAboard.NeighborBrain", typeid(LevelAboard::NeighborBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelAboard.MirelleBrain", typeid(LevelAboard::MirelleBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelPanic.NeighborBrain", typeid(LevelPanic::NeighborBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelPanic.MirelleBrain", typeid(LevelPanic::MirelleBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelPanic.MotherBrain",
         typeid(LevelPanic::MotherBrain),
         {"startInIdleState", "sleepTimeSeconds"}},
        {"Brakk.Game.LevelPanic.CaptainBrain", typeid(LevelPanic::CaptainBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelPanic.ParakeetBrain", typeid(LevelPanic::ParakeetBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelOverboard.NeighborBrain",
         typeid(LevelOverboard::NeighborBrain),
         {"startInIdleState"}},
        {"Brakk.Game.LevelOverboard.MirelleBrain",
         typeid(LevelOverboard::MirelleBrain),
         {"startInIdleState"}},
        {"Brakk.Game.LevelOverboard.MotherBrain",
         typeid(LevelOverboard::MotherBrain),
         {"startInIdleState", "sleepTimeSeconds"}},
        {"Brakk.Game.LevelOverboard.AuxBrain", typeid(LevelOverboard::AuxBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelShot.NeighborBrain", typeid(LevelShot::NeighborBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelShot.MotherBrain",
         typeid(LevelShot::MotherBrain),
         {"startInIdleState", "preFirstOrderDelay", "sleepTimeSeconds", "awakeTimeSeconds"}},
        {"Brakk.Game.LevelAction.NeighborBrain",
         typeid(LevelAction::NeighborBrain),
         {"startInIdleState", "benchTimeSeconds"}},
        {"Brakk.Game.LevelAction.MotherBrain", typeid(LevelAction::MotherBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelAction.AuxBrain", typeid(LevelAction::AuxBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelEaten.NeighborBrain", typeid(LevelEaten::NeighborBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelEaten.MirelleBrain", typeid(LevelEaten::MirelleBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelEaten.MotherBrain", typeid(LevelEaten::MotherBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelGong.NeighborBrain", typeid(LevelGong::NeighborBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelGong.MirelleBrain", typeid(LevelGong::MirelleBrain), {"startInIdleState"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::TypeInfo* info = f.engine.GetRegistry().Find(c.name);
        // Must stop the test on failure, since the entry is dereferenced right below.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->type, c.type);
        std::vector<std::string> fields;
        for (const auto& field : info->fields) fields.push_back(field.name);
        // Compares whole lists, so the order of the fields counts as well as their names, and an
        // extra field fails too.
        EXPECT_EQ(fields, c.fields);
    }
    // A copy keeps the crayfish's key that the template names.
    auto authored = std::make_shared<AuxBrainBrakk2>();
    authored->SetCrayfishName("beachright/crayfish");
    auto copy = std::dynamic_pointer_cast<AuxBrainBrakk2>(Core::ExtendedSO::CreateInstance(authored));
    // The cast gives null if the copy came out as some other type, so this also checks that
    // copying keeps the derived class.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->CrayfishName(), "beachright/crayfish");
    // And a mother's copy keeps her authored times.
    auto mother = std::make_shared<LevelShot::MotherBrain>();
    // Only two of the three times are set, to values of their own. The third is left alone, so the
    // copy must show its default of 5, next to the 12 and 7 taken over from the template.
    mother->sleepTimeSeconds = 12;
    mother->awakeTimeSeconds = 7;
    auto motherCopy =
        std::dynamic_pointer_cast<LevelShot::MotherBrain>(Core::ExtendedSO::CreateInstance(mother));
    ASSERT_TRUE(motherCopy);
    EXPECT_EQ(motherCopy->sleepTimeSeconds, 12);
    EXPECT_EQ(motherCopy->awakeTimeSeconds, 7);
    EXPECT_EQ(motherCopy->preFirstOrderDelay, 5);
}

}  // namespace
}  // namespace Brakk::Game::Testing
