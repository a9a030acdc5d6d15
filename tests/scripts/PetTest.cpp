// The pet that sleeps until woken, barks the neighbour over and whines at him; and the actor that only
// runs what others give it.

#include "HouseFixture.h"

#include "scripts/PetBrain.h"
#include "scripts/unknown/Templates.h"

#include "logic/commands/Commands.h"
#include "logic/triggers/Triggers.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

using Logic::HandleAbleTag;

struct PetFixture : HouseFixture {
    PetFixture() : HouseFixture(std::make_shared<LevelUnknown::NeighborBrain>()) {}
    // The cast to a reference throws std::bad_cast if the dog runs another script, so a wrong
    // set-up fails at once instead of passing a null on.
    Unknown::PetBrain& Pet() { return dynamic_cast<Unknown::PetBrain&>(*dogBrain->GetBrainScript()); }
    std::string PetState() { return std::string(Pet().GetState().Name()); }
    // The trigger is aimed at the dog's own brain and names no subject.
    void Wake() { logic->Triggers()->CauseTrigger("wakeup", dogBrain, nullptr); }
};

TEST(Pet, WokenWithThePlayerAboutItStartlesHimAndBarksTheNeighbourOver) {
    PetFixture f;
    int startled = 0;
    // Added before Start so that no later event is missed, and it counts startles alone; the check
    // further down wants exactly one by the first bark.
    f.logic->OnControlStateEvent.Add(&f, 1, [&](Logic::StateEventType type, float) {
        if (type == Logic::StateEventType::GetStartled) ++startled;
    });
    f.Start();
    EXPECT_TRUE(f.dog->IsHidden());
    EXPECT_EQ(f.PetState(), "SleepState");
    f.Teleport(f.jasko, f.basement, {7, 1, 0});
    f.Wake();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("dog:bark1"); }));
    EXPECT_FALSE(f.dog->IsHidden());
    EXPECT_EQ(startled, 1);
    EXPECT_TRUE(f.Before("dog:wakeup", "dog:bark1"));
    // Each bark calls the neighbour, who comes running; then the dog whines at him and barks no more.
    ASSERT_TRUE(f.RunUntil([&] { return f.neighbor->CurrentRoom() == f.basement; }));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("dog:whine1"); }));
    // The barks are counted only once it has whined. An unchanged number five seconds later, with
    // at least two whines by then, shows that it is still active and has merely stopped barking.
    const int barks = f.CountOf("dog:bark1");
    f.Frames(HouseFixture::Seconds(5));
    EXPECT_EQ(f.CountOf("dog:bark1"), barks);
    EXPECT_GE(f.CountOf("dog:whine1"), 2);
}

TEST(Pet, AloneItFallsAsleepOnceItsWakeUpIsOver) {
    PetFixture f;
    f.Start();
    f.Wake();
    // Nobody was brought to the basement, so nothing keeps it awake. Being hidden would not do as
    // the only condition, because the dog is hidden before it wakes as well and the wait could end
    // at once.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("dog:fallasleep") && f.dog->IsHidden(); }));
    EXPECT_EQ(f.PetState(), "SleepState");
    EXPECT_FALSE(f.Did("dog:bark1") || f.Did("dog:bark3"));
}

TEST(Pet, EachWhinePushesItsSleepBack) {
    PetFixture f;
    f.Start();
    f.Teleport(f.neighbor, f.basement, {1, 1, 0});
    f.Wake();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("dog:whine3"); }));
    // Read at the first whine3 and again at the third; by then the time must have moved later, not
    // just been set once on waking.
    const float first = f.Pet().FallAsleepTime();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("dog:whine3") == 3; }));
    EXPECT_GT(f.Pet().FallAsleepTime(), first);
    EXPECT_FALSE(f.Did("dog:fallasleep"));
    EXPECT_FALSE(f.Did("dog:bark1") || f.Did("dog:bark3"));
}

TEST(Pet, ItStaysAwakeForItsWakeUpAndTheStayAwakeTime) {
    // An authored time, or none: then the wake-up lasts as long as its animation (0.2 seconds here).
    for (const float authored : {1.0f, -1.0f}) {
        SCOPED_TRACE(authored);
        PetFixture f;
        f.Start();
        Scripts::ActionOf(f.dog, "wakeup")->SetDuration(authored);
        f.Pet().SetStayAwakeDuration(3);
        f.Wake();
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("dog:wakeup"); }));
        const float woke = f.engine.GetTime().Now();
        // With an authored second the sleep is due 1 + 3 = 4 seconds after waking; with -1 the
        // animation's 0.2 gives 3.2. The tolerance covers the time between the wake-up and the
        // tick that notices it.
        EXPECT_NEAR(f.Pet().FallAsleepTime() - woke, (authored < 0 ? 0.2f : authored) + 3, 0.05f);
    }
}

TEST(Pet, WhichCommandsItTakes) {
    PetFixture f;
    f.Start();
    Unknown::PetBrain& pet = f.Pet();
    // The sleeping state is taken from the live brain and the barking one is built by hand, so no
    // wake-up has to be played to ask about it.
    const Logic::State sleeping = pet.GetState();
    const Logic::State barking = Logic::State::Of<&Unknown::PetBrain::BarkState>(&pet, "BarkState");
    struct Case {
        const char* command;
        Logic::State state;
        HandleAbleTag expected;
    };
    for (const auto& c : std::vector<Case>{{"run", sleeping, HandleAbleTag::Yes},
                                           {"bark", barking, HandleAbleTag::Yes},
                                           {"wakeup", sleeping, HandleAbleTag::Yes},
                                           {"WakeUp", barking, HandleAbleTag::No},
                                           {"fight", sleeping, HandleAbleTag::No}}) {
        SCOPED_TRACE(c.command);
        pet.SetState(c.state, false);
        auto command = Logic::TriggerCommand::Create(c.command, nullptr, Logic::TriggerFlag::Always);
        EXPECT_EQ(pet.MayHandleCommand(*f.dogBrain, *command), c.expected);
    }
}

TEST(Unnamed, TakesNoCommandButRunsTheJobsItIsGiven) {
    HouseFixture f(std::make_shared<LevelUnknown::NeighborBrain>(),
                   {.dogScript = std::make_shared<Unknown::UnnamedBrain>()});
    f.Start();
    auto* script = f.dogBrain->GetBrainScript();
    EXPECT_EQ(script->GetState().Name(), "RunState");
    for (const char* name : {"run", "wakeup", "fight", "won"}) {
        auto command = Logic::TriggerCommand::Create(name, nullptr, Logic::TriggerFlag::Always);
        EXPECT_EQ(script->MayHandleCommand(*f.dogBrain, *command), HandleAbleTag::No) << name;
    }
    f.dogBrain->AddJob(Logic::ActionJob::Create(f.dog, "bark1", false, false));
    // The wait ends with a single job left, and by then the bark that was handed in must have been
    // played.
    ASSERT_TRUE(f.RunUntil([&] { return f.dogBrain->Jobs().Count() == 1; }));
    EXPECT_TRUE(f.Did("dog:bark1"));
    // PetBrain keeps its dog hidden from Start until it is woken, whereas this script leaves it
    // visible.
    EXPECT_FALSE(f.dog->IsHidden());
}

}  // namespace
}  // namespace Brakk::Game::Testing
