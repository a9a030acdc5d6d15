// The Pig level's day: teeth in the glass, sleep until the alarm, teeth and pig key, the pig fed with the
// baby bottle, a cookie for the parrot and the key back; the pinned bed, the cactus clock with and
// without tabasco teeth, the nitro bottle, the hot cookies, the pig let out and the key gone.

#include "HouseFixture.h"

#include "scripts/PetBrain.h"
#include "scripts/pig/NeighborBrain.h"

#include "world/inventory/Inventory.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Plays the neighbour's day through bedroom, kitchen, hall and living room and checks the logged
// actions, with tricks laid beforehand or while he sleeps. ShortSleeper sets a four-second sleep
// on the script before PigFixture passes it to HouseFixture, which keeps a day short. The fixture
// puts the pig key in the keyboard's inventory and adds the parrot, a second actor with its own
// brain. Both actors write to one log, so tests that compare the order around the parrot first
// filter out what it does by itself. The key's whereabouts and the trick frame are read through
// the fixture and Script.
std::shared_ptr<LevelPig::NeighborBrain> ShortSleeper() {
    auto script = std::make_shared<LevelPig::NeighborBrain>();
    script->SetSleepTimeSeconds(4);
    return script;
}

struct PigFixture : HouseFixture {
    PigFixture() : HouseFixture(ShortSleeper()) {
        keyboard = Furnish(bedroom, "bed/keyboard", 8, {"take", "give"});
        Anims(keyboard, {"empty"});
        // The fixture keeps its own reference to the key, so pigKey.get() stays a valid address
        // for finding or removing the key wherever it has been moved.
        pigKey = std::make_shared<InventoryItem>();
        pigKey->Initialize("pigkey", "pigkey", "", nullptr, nullptr, nullptr);
        keyboard->AddInventory()->Add(pigKey, 1);
        // The empty glass is the starting item and the teeth are its twin: they are in the world
        // only after he has put them in. A test that swaps teeth for teethTabasco must therefore
        // wait until then.
        emptyGlass = Furnish(bedroom, "bed/teeth_empty", 6, {"give"});
        teeth = FurnishTwin(emptyGlass, "bed/teeth", {"take"});
        teethTabasco = FurnishTwin(emptyGlass, "bed/teeth_tabasco", {"take"});
        bed = Furnish(bedroom, "bed/bed", 4);
        bedPins = FurnishTwin(bed, "bed/bed_pins", {"sleep", "repair"});
        // The bed has three forms. He sleeps in bed_sleep, which is why both hit_alarm and
        // hit_cactus belong to it and not to the clocks; on the pinned bed he only tries to sleep
        // and then repairs it.
        bedSleeping = FurnishTwin(bed, "bed/bed_sleep", {"enter", "leave", "hit_alarm", "hit_cactus"});
        Anims(bedSleeping, {"sleep"});
        clock = Furnish(bedroom, "bed/alarmclock", 3, {"ring"});
        cactus = FurnishTwin(clock, "bed/cactusclock", {"ring", "repair"});
        bottle = Furnish(kitchen, "kit/babybottle", 6.5f, {"take", "give"});
        // There is no give for the nitro bottle. Returning it is logged as kit/babybottle:give
        // too, so only IsActiveInWorld tells which bottle ended up in the kitchen.
        bottleNitro = FurnishTwin(bottle, "kit/babybottle_nitro", {"take"});
        pig = Furnish(hall, "anc/pig", 8.5f, {"feed"});
        pigOut = FurnishTwin(pig, "anc/pigout", {"anger", "catch_pig"});
        cookies = Furnish(kitchen, "kit/cookiebox", 2, {"open", "take", "close"});
        cookiesHot = FurnishTwin(cookies, "kit/cookiebox_hot", {"open", "take", "close"});
        parrot = AddActor(living, "chili", 6, std::make_shared<Unknown::PetBrain>());
        // These are the parrot's own actions, registered for "chili". The feeding actions further
        // down are registered for "neighbor", yet they are also logged under chili: because the
        // parrot is their target.
        for (const char* own : {"wakeup", "bark1", "bark3", "whine1", "whine3", "fallasleep"})
            AddAction(parrot, own, "chili", 0.2f);
        Anims(parrot, {"ms1", "ms3", "poor1", "poor3"});
        for (const char* fed : {"give", "eat", "get_hot", "spit_fire"})
            AddAction(parrot, fed, "neighbor", 0.2f);
        NeighborActions({"surprise", "spit_fire", "shake_bottle", "bottle_explode"});
    }
    // The reference cast throws std::bad_cast if the fixture ever runs with another kind of brain,
    // so a wrong script fails at once.
    LevelPig::NeighborBrain& Script() { return dynamic_cast<LevelPig::NeighborBrain&>(Neighbor()); }
    bool KeyOnKeyboard() const { return keyboard->Inventory()->GetCount(pigKey.get()) > 0; }

    Item *keyboard, *emptyGlass, *teeth, *teethTabasco, *bed, *bedPins, *bedSleeping, *clock, *cactus,
        *bottle, *bottleNitro, *pig, *pigOut, *cookies, *cookiesHot;
    Actor* parrot;
    std::shared_ptr<InventoryItem> pigKey;
};

// One day without tricks, 15 entries, from the teeth put in the glass to the key returned. Of the
// parrot's actions only give and eat are listed, as its others come at its own pace.
const std::vector<std::string> Day{
    "bed/teeth_empty:give", "bed/alarmclock:ring", "bed/bed_sleep:hit_alarm", "bed/teeth:take",
    "bed/keyboard:take",    "kit/babybottle:take", "neighbor:shake_bottle",   "anc/pig:feed",
    "kit/babybottle:give",  "kit/cookiebox:open",  "kit/cookiebox:take",      "kit/cookiebox:close",
    "chili:give",           "chili:eat",           "bed/keyboard:give"};

TEST(Pig, OneDayFromTheTeethInTheGlassToTheKeyBackOnTheKeyboard) {
    PigFixture f;
    f.Start();
    // Both values are gathered while the game runs, because he is up again by the time RunUntil
    // returns.
    bool slept = false;
    int framesAsleep = 0;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The state alone is not enough: requiring the bed as parent leaves out the frames
            // before he is attached to it.
            if (f.StateName() == "SleepInBedState" && f.neighbor->ParentEntity() == f.bedSleeping)
                ++framesAsleep;
            // Asleep, the neighbour himself is hidden and the bed item plays the sleep animation,
            // so all three conditions must hold in the same frame.
            slept = slept || (f.neighbor->ParentEntity() == f.bedSleeping && f.neighbor->IsHidden() &&
                              f.bedSleeping->CurrentAnimName() == "sleep");
            // The second give opens the next day, so the log then holds one whole day plus one
            // entry.
            return f.CountOf("bed/teeth_empty:give") == 2;
        },
        15000))
        << ::testing::PrintToString(f.Story()) << f.StateName();
    std::vector<std::string> story = f.Story();
    std::erase_if(story, [](const std::string& s) {
        return s.starts_with("chili:") && s != "chili:give" && s != "chili:eat";
    });
    // The expected story has 17 entries: the start, the 15 of Day, and the first step of day two.
    std::vector<std::string> expected{"jasko:start"};
    expected.insert(expected.end(), Day.begin(), Day.end());
    expected.push_back("bed/teeth_empty:give");
    EXPECT_EQ(story, expected);
    EXPECT_TRUE(slept);
    // Four seconds at fifty logic ticks a second.
    EXPECT_NEAR(framesAsleep, 200, 15);  // with the climb into bed
    EXPECT_FALSE(f.neighbor->IsHidden());
    // The setting travels with the script's copy.
    EXPECT_EQ(f.Script().SleepTimeSeconds(), 4);
    EXPECT_TRUE(f.Did("chili:wakeup"));
    EXPECT_TRUE(f.KeyOnKeyboard());
    // Checked together with the keyboard: the key has to have left him, not merely to have
    // appeared there.
    EXPECT_FALSE(f.Script().HasPigKey(*f.neighborBrain));
    EXPECT_TRUE(f.bed->IsActiveInWorld());
    EXPECT_TRUE(f.bottle->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Pig, EachTrickAsHeFindsIt) {
    // prepare runs before Start, steps must turn up in the filtered story, and afterwards looks at
    // the world once the trick is over.
    struct Case {
        const char* name;
        std::function<void(PigFixture&)> prepare;
        std::vector<std::string> steps;
        std::function<bool(PigFixture&)> afterwards;
    };
    const std::vector<Case> cases{
        {"pinned bed",
         [](PigFixture& f) { f.Prepare(f.bed, f.bedPins); },
         {"bed/bed_pins:sleep", "neighbor:shout2", "bed/bed_pins:repair", "bed/alarmclock:ring"},
         [](PigFixture& f) { return !f.bedPins->IsActiveInWorld(); }},
        {"cactus clock",
         [](PigFixture& f) { f.Prepare(f.clock, f.cactus); },
         {"bed/cactusclock:ring", "bed/bed_sleep:hit_cactus", "neighbor:shout2", "bed/cactusclock:repair",
          "bed/teeth:take"},
         [](PigFixture& f) { return f.clock->IsActiveInWorld() && !f.Script().IsTrickFrameOpen(); }},
        {"nitro bottle",
         [](PigFixture& f) { f.Prepare(f.bottle, f.bottleNitro); },
         {"kit/babybottle_nitro:take", "neighbor:shake_bottle", "neighbor:bottle_explode", "neighbor:shout2",
          "kit/babybottle:give"},
         [](PigFixture& f) { return f.bottle->IsActiveInWorld() && !f.bottleNitro->IsActiveInWorld(); }},
        {"hot cookies",
         [](PigFixture& f) { f.Prepare(f.cookies, f.cookiesHot); },
         {"kit/cookiebox_hot:close", "chili:give", "chili:eat", "chili:get_hot", "chili:spit_fire",
          "neighbor:shout2_hard", "bed/keyboard:give"},
         [](PigFixture& f) { return f.cookies->IsActiveInWorld(); }},
        {"loose pig",
         [](PigFixture& f) { f.Prepare(f.pig, f.pigOut); },
         {"anc/pigout:anger", "neighbor:shout0_medium", "anc/pigout:catch_pig", "neighbor:shake_bottle",
          "anc/pig:feed"},
         [](PigFixture& f) { return f.pig->IsActiveInWorld(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PigFixture f;
        c.prepare(f);
        f.Start();
        ASSERT_TRUE(f.RunUntil(
            [&] {
                std::vector<std::string> story = f.Story();
                // Keeps the parrot's give, eat, get_hot and spit_fire and drops its other actions.
                // For example chili:bark1 goes, while neighbor:spit_fire stays because it lacks
                // the chili: prefix. Without this, a bark could fall between two expected steps.
                std::erase_if(story, [](const std::string& s) {
                    return s.starts_with("chili:") && !s.ends_with(":give") && !s.ends_with(":eat") &&
                           !s.ends_with("get_hot") && !s.ends_with("spit_fire");
                });
                return HouseFixture::Contains(story, c.steps);
            },
            15000))
            << ::testing::PrintToString(f.Story());
        // The last step may be logged before its item is swapped back, so the world is read a
        // little later.
        f.Frames(20);
        EXPECT_TRUE(c.afterwards(f));
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Pig, CactusAndTabascoAreOneFrameFromTheRingToTheFire) {
    PigFixture f;
    f.Prepare(f.clock, f.cactus);
    f.Start();
    // Once he is hidden in bed the teeth are already in the glass, so they can be exchanged for
    // the tabasco ones before the alarm.
    ASSERT_TRUE(
        f.RunUntil([&] { return f.StateName() == "SleepInBedState" && f.neighbor->IsHidden(); }, 15000));
    f.Prepare(f.teeth, f.teethTabasco);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bed/cactusclock:repair"); }, 15000));
    // Repairing the clock does not end the trick here: the win check stays off until the tabasco
    // has had its effect. With the cactus alone, the frame is closed after he takes his teeth.
    EXPECT_FALSE(f.logic->IsGameWonCheckEnabled());
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:shout2_hard"); }, 15000));
    f.Frames(20);
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"bed/teeth_tabasco:take", "neighbor:spit_fire", "neighbor:shout2_hard"}));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_FALSE(f.Script().IsTrickFrameOpen());
    EXPECT_TRUE(f.emptyGlass->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Pig, WithoutTheKeyHeCannotFeedThePigAndAnUnexplodedNitroBottleGoesBackAsItIs) {
    PigFixture f;
    // The constructor has already put the key on the keyboard, so it is taken away here, before
    // the day begins.
    f.keyboard->Inventory()->RemoveAll(f.pigKey.get());
    f.Prepare(f.bottle, f.bottleNitro);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("chili:eat"); }, 15000));
    // He is surprised twice: first where he would have taken the key, then with the bottle in
    // hand, where shaking and feeding would have followed.
    EXPECT_TRUE(
        HouseFixture::Contains(f.Story(), {"bed/teeth:take", "neighbor:surprise", "kit/babybottle_nitro:take",
                                           "neighbor:surprise", "kit/babybottle:give"}));
    EXPECT_FALSE(f.Did("anc/pig:feed"));
    EXPECT_FALSE(f.Did("neighbor:bottle_explode"));
    // In an ordinary day keyboard:give comes just before this second teeth_empty:give. Running
    // this far means that a wrongly returned key would already be in the log.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bed/teeth_empty:give") == 2; }, 15000));
    EXPECT_FALSE(f.Did("bed/keyboard:give"));
    // He never shook the bottle, so it did not explode and the nitro one is still in place for
    // another day.
    EXPECT_TRUE(f.bottleNitro->IsActiveInWorld());
    EXPECT_FALSE(f.bottle->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Pig, KeepsToHisRoutineForTenMinutes) {
    PigFixture f;
    f.Start();
    f.HideJasko();
    f.Frames(HouseFixture::Seconds(600));
    EXPECT_GE(f.CountOf("anc/pig:feed"), 5);
    EXPECT_GE(f.CountOf("bed/bed_sleep:hit_alarm"), 5);
    EXPECT_TRUE(f.jasko->IsHidden());
    // Ten minutes may end at any point of the day, so the key may be in either place; being in
    // neither would mean it was lost on the way.
    EXPECT_TRUE(f.KeyOnKeyboard() || f.Script().HasPigKey(*f.neighborBrain));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
