// Commands in detail: which kind a fired trigger becomes, what the alarm makes each character do, when a
// fight may start, and what the player's walks and uses push.

#include "LogicFixture.h"

#include "logic/commands/Commands.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/SimpleJobs.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

namespace Brakk::Game::Logic::Testing {
namespace {

TEST(Commands, ABehaviourNameChoosesTheKindAndKeepsItsSpelling) {
    LogicFixture f;
    f.Start();
    struct Case {
        const char* behavior;
        std::type_index kind;
    };
    const Case cases[] = {
        {"fight", typeid(FightCommand)},        {"DIE", typeid(DieCommand)},
        {"GotoObj", typeid(GotoObjectCommand)}, {"RUN", typeid(RunToRoomCommand)},
        {"action", typeid(TriggerCommand)},     {"sofa_broken", typeid(TriggerCommand)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behavior);
        CommandPtr command = TriggerCommand::GetTriggerCommand(c.behavior, f.hall, TriggerFlag::InSameRoom);
        ASSERT_NE(command, nullptr);
        const Command& ref = *command;
        EXPECT_EQ(std::type_index(typeid(ref)), c.kind);
        EXPECT_EQ(command->Name(), c.behavior);
    }
    // A trigger leads to its subject's room, or to the room it names.
    EXPECT_EQ(TriggerCommand::Create("x", f.sofa, TriggerFlag::Never)->GetDestinationRoom(), f.hall);
    EXPECT_EQ(TriggerCommand::Create("x", f.kitchen, TriggerFlag::Never)->GetDestinationRoom(), f.kitchen);
    EXPECT_EQ(TriggerCommand::Create("x", nullptr, TriggerFlag::Never)->GetDestinationRoom(), nullptr);
    auto flagged = std::static_pointer_cast<TriggerCommand>(
        TriggerCommand::Create("x", nullptr, TriggerFlag::NearObject | TriggerFlag::InSameRoom));
    EXPECT_TRUE(flagged->GetFlag(TriggerFlag::InSameRoom));
    EXPECT_FALSE(flagged->GetFlag(TriggerFlag::Always));
}

TEST(Commands, TheAlarmSendsTheNeighbourHuntingAndOthersOutOfWhatTheyAreIn) {
    LogicFixture f;
    f.Start();
    const int neighborJobs = f.neighborBrain->Jobs().Count();
    const int jaskoJobs = f.jaskoBrain->Jobs().Count();
    auto alarm = [&] { return RunToRoomCommand::Create("run", f.sofa, TriggerFlag::InSameRoom); };

    // The neighbour in his bed: out of it, then the hunt.
    f.neighbor->SetParentEntity(f.bed, false);
    EXPECT_TRUE(alarm()->Execute(*f.neighborBrain));
    ASSERT_EQ(f.neighborBrain->Jobs().Count(), neighborJobs + 1);
    auto hunt = std::dynamic_pointer_cast<MultiJob>(f.neighborBrain->Jobs().At(0));
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(hunt->Count(), 2);
    EXPECT_TRUE(hunt->IsStoppable());

    // Up and about, he only hunts.
    f.neighbor->SetParentEntity(nullptr, false);
    alarm()->Execute(*f.neighborBrain);
    hunt = std::dynamic_pointer_cast<MultiJob>(f.neighborBrain->Jobs().At(0));
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(hunt->Count(), 1);

    // Anyone else leaves what he is in, or does nothing in the open; the jingle plays all the same.
    f.audio.jingles.clear();
    f.jasko->SetParentEntity(f.wardrobe, false);
    alarm()->Execute(*f.jaskoBrain);
    ASSERT_EQ(f.jaskoBrain->Jobs().Count(), jaskoJobs + 1);
    EXPECT_EQ(f.jaskoBrain->Jobs().At(0)->Name(), "LeaveJob");
    f.jasko->SetParentEntity(nullptr, false);
    alarm()->Execute(*f.jaskoBrain);
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), jaskoJobs + 1);
    EXPECT_EQ(f.audio.jingles, (std::vector<JingleType>{JingleType::Alarm, JingleType::Alarm}));

    // Without a room to start from, nothing happens at all.
    f.audio.jingles.clear();
    EXPECT_TRUE(RunToRoomCommand::Create("run", nullptr, TriggerFlag::Always)->Execute(*f.jaskoBrain));
    EXPECT_TRUE(f.audio.jingles.empty());
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), jaskoJobs + 1);

    // An inactive character is not sent running.
    f.neighborBrain->SetIsInactive(true);
    EXPECT_FALSE(alarm()->MayExecute(f.neighborBrain));
}

TEST(Commands, AFightLocksBothSidesSoThatNoOtherFightCanStart) {
    LogicFixture f;
    f.Start();
    auto fight = [&] { return FightCommand::Create("fight", f.jasko, TriggerFlag::InSameRoom); };
    auto die = [&] { return DieCommand::Create("die", f.neighbor, TriggerFlag::InSameRoom); };
    EXPECT_TRUE(fight()->MayExecute(f.neighborBrain));
    EXPECT_TRUE(die()->MayExecute(f.jaskoBrain));
    EXPECT_FALSE(fight()->MayExecute(nullptr));

    // A subject that is no character is refused with its error.
    EXPECT_FALSE(FightCommand::Create("fight", f.sofa, TriggerFlag::Never)->MayExecute(f.neighborBrain));
    EXPECT_TRUE(f.Logged("FightCommand.MayExecute(): target is no Actor..."));
    EXPECT_FALSE(DieCommand::Create("die", f.hall, TriggerFlag::Never)->MayExecute(f.jaskoBrain));
    EXPECT_TRUE(f.Logged("DieCommand.MayExecute: attacker is no Actor..."));

    // Paused or inactive on either side: no fight.
    f.jaskoBrain->SetIsInactive(true);
    EXPECT_FALSE(fight()->MayExecute(f.neighborBrain));
    f.jaskoBrain->SetIsInactive(false);

    ASSERT_TRUE(fight()->Execute(*f.neighborBrain));
    EXPECT_EQ(f.neighborBrain->LockingEntity(), f.jasko);
    EXPECT_EQ(f.jaskoBrain->LockingEntity(), f.neighbor);
    EXPECT_TRUE(f.neighborBrain->IsFighting());
    EXPECT_EQ(f.neighborBrain->Jobs().At(0)->Name(), "FightJob");
    // The locks would allow the same two again, but the catcher is busy.
    EXPECT_FALSE(fight()->MayExecute(f.neighborBrain));
    // The victim may still die at his hands, but is held for anyone else.
    EXPECT_TRUE(die()->MayExecute(f.jaskoBrain));
    EXPECT_FALSE(DieCommand::Create("die", f.jasko, TriggerFlag::Never)->MayExecute(f.jaskoBrain));
    // A busy character takes no other command.
    EXPECT_FALSE(StopJobCommand::Create()->MayExecute(f.neighborBrain));
}

TEST(Commands, PlayerWalksAndUses) {
    LogicFixture f;
    f.Start();
    // A point beyond the walk line's end is walked to at the line's end, on its height.
    const int base = f.jaskoBrain->Jobs().Count();
    CommandPtr walk = GotoPositionCommand::Create(f.hall, {30, 7, 3}, "", false, false);
    EXPECT_EQ(walk->GetDestinationRoom(), f.hall);
    ASSERT_TRUE(walk->Execute(*f.jaskoBrain));
    ASSERT_EQ(f.jaskoBrain->Jobs().Count(), base + 1);
    f.Tick();
    ASSERT_EQ(f.jaskoBrain->Jobs().At(0)->Name(), "MoveInRoomJob");
    EXPECT_NE(f.jaskoBrain->Jobs().At(0)->GetStateInfo(*f.jaskoBrain).find("->(9.5, 1, 0)"),
              std::string::npos);
    f.jaskoBrain->StopAllJobs();

    // Missing rooms or targets are refused and push nothing.
    const int stopped = f.jaskoBrain->Jobs().Count();
    EXPECT_FALSE(GotoPositionCommand::Create(nullptr, {1, 1, 0}, "", true, false)->Execute(*f.jaskoBrain));
    EXPECT_FALSE(UseObjectCommand::Create(nullptr, "", false, false)->Execute(*f.jaskoBrain));
    EXPECT_EQ(f.jaskoBrain->Jobs().Count(), stopped);
    EXPECT_EQ(UseObjectCommand::Create(nullptr, "", false, false)->GetDestinationRoom(), nullptr);

    // A use of a door, interrupted, plays no interruption jingle even when it was not made silent;
    // a use of an ordinary object does.
    for (GameEntity* target : {static_cast<GameEntity*>(f.kitchenDoor), static_cast<GameEntity*>(f.sofa)}) {
        SCOPED_TRACE(target->WorldObjectName());
        f.audio.jingles.clear();
        CommandPtr use = UseObjectCommand::Create(target, "", false, false);
        EXPECT_EQ(use->GetDestinationRoom(), target->CurrentRoom());
        use->Execute(*f.jaskoBrain);
        f.Tick();
        f.jaskoBrain->StopAllJobs();
        EXPECT_EQ(f.audio.Heard(JingleType::ActionInterrupt), target == f.sofa);
    }
}

TEST(Commands, ACombinationWithARoomWalksToTheRoomFirst) {
    LogicFixture f;
    f.Start();
    const int base = f.jaskoBrain->Jobs().Count();
    CommandPtr combine = CombineObjectsCommand::Create(f.box, f.kitchen, {0, 0, 0}, "", false);
    EXPECT_EQ(combine->GetDestinationRoom(), f.kitchen);
    combine->Execute(*f.jaskoBrain);
    f.Tick();
    ASSERT_GE(f.jaskoBrain->Jobs().Count(), base + 2);
    EXPECT_EQ(f.jaskoBrain->Jobs().At(f.jaskoBrain->Jobs().Count() - base - 2)->Name(), "MultiJob");
    // With an entity first, the walk goes to it; an inventory item alone leads nowhere.
    EXPECT_EQ(CombineObjectsCommand::Create(f.box, f.saw.get(), {0, 0, 0}, "", false)->GetDestinationRoom(),
              f.kitchen);
    EXPECT_EQ(CombineObjectsCommand::Create(f.saw.get(), f.sofa, {0, 0, 0}, "", false)->GetDestinationRoom(),
              nullptr);
    EXPECT_EQ(CombineObjectsCommand::Create(nullptr, f.sofa, {0, 0, 0}, "", false)->GetDestinationRoom(),
              f.hall);
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
