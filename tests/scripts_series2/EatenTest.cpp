// Eaten: the neighbour's circuit with its two meetings with Mirelle (the boat and the bull ride), each
// with its commands both ways; the prepared boat and the prepared controls (her beatings); the bull and
// the pinata, once each; the carnivore and the tortillas; the mother's to and fro; and Mirelle leaving
// the boat she sits in, whichever twin it is by then.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/eaten/Eaten.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// These tests run the level's scripts on a small simulated map and judge them by the order of the
// actions that get played. The fixture builds the characters, items, twins and actions; a test
// swaps in prepared twins, starts the run, then polls until a condition holds. Played actions
// appear in the story as "owner:action", so most checks compare or count such strings, while
// others read the current state of a brain or item. The two main brains keep in step through
// commands attached to actions, so a test has to call Start before it waits for a meeting.
struct EatenFixture : MapFixture {
    EatenFixture() : MapFixture({"topright", "midleft", "midright", "bottomleft", "bottomright"}) {
        AddCharacter("midright", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("midleft", "neighbor", 1, std::make_shared<LevelEaten::NeighborBrain>());
        mirelle = AddCharacter("bottomright", "mirelle", 9, std::make_shared<LevelEaten::MirelleBrain>());
        mother = AddCharacter("topright", "mother", 6, std::make_shared<LevelEaten::MotherBrain>());

        wall = AddItem("midleft", "midleft/limberwall", 3);
        bull = AddItem("midleft", "midleft/bull", 2);
        bullManip = AddTwin(bull, "midleft/bull_manip");
        horseShoe = AddItem("midleft", "midleft/horseshoe", 4);
        beeHive = AddItem("midleft", "midleft/beehive", 5, false);
        tub = AddItem("midleft", "midleft/washingtub", 8);
        tubManip = AddTwin(tub, "midleft/washingtub_manip");
        carnivore = AddItem("topright", "topright/carnivore", 4);
        // The plant has two twins besides its normal form: the short trick test swaps in the
        // second one, the long run this one.
        carnivoreBig = AddTwin(carnivore, "topright/carnivore_big");
        carnivoreBigManip = AddTwin(carnivore, "topright/carnivore_bigmanip");
        flowers = AddItem("topright", "topright/flowers", 8);
        tortilla = AddItem("bottomright", "bottomright/tortilla", 2);
        tortillaSharp = AddTwin(tortilla, "bottomright/tortilla_sharp");
        tortillaTequila = AddTwin(tortilla, "bottomright/tortilla_tequila");
        picnic = AddItem("bottomright", "bottomright/picnic", 5);
        picnicManip = AddTwin(picnic, "bottomright/picnic_manip");
        water = AddItem("bottomright", "bottomright/water", 7);
        // The spot in the water where he waits for the beating; the boat test compares his x
        // position with it.
        AddAnchor(water, "beat", 1);
        water2 = AddItem("bottomright", "bottomright/water2", 8);
        pinata = AddItem("bottomleft", "bottomleft/pinata", 2);
        pinataManip = AddTwin(pinata, "bottomleft/pinata_manip");
        controls = AddItem("bottomleft", "bottomleft/bullride_controls", 5);
        controlsManip = AddTwin(controls, "bottomleft/bullride_controls_manip");
        mirellePlace = AddItem("bottomleft", "bottomleft/bullride_mirelle", 7);
        // Both twins need the anchor, because she may be sitting in either one when the meeting
        // starts.
        for (Item* boat : {picnic, picnicManip}) AddAnchor(boat, "mirelle", 1);

        // He is owner and performer at once, which is why these show up as "neighbor:shout2" and
        // not under an item.
        for (const char* own : {"lookaround", "shout2", "shout2_high", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAnims(neighbor, {"fear"});
        // The three outcomes of a visit to the wall. UntilRound adds them up, so another outcome
        // would have to be added there too.
        for (const char* a : {"use", "look", "crash"}) AddAction(wall, a, neighbor);
        AddAction(horseShoe, "inv", neighbor);
        AddAction(bullManip, "inv", neighbor);
        AddAction(bullManip, "ms", neighbor);
        for (Item* i : {carnivore, carnivoreBig, carnivoreBigManip, tortilla, tortillaSharp, tortillaTequila,
                        pinata, pinataManip, controls, controlsManip, tub, tubManip})
            AddAction(i, "use", neighbor);
        // Only these two prepared twins get a repair action; the controls test expects his repair
        // before he goes on to the tub.
        for (Item* i : {controlsManip, tubManip}) AddAction(i, "repair", neighbor);
        // The level's side of the meetings: her getting in tells him, his getting out tells her, and the
        // end of her normal ride tells him.
        for (Item* boat : {picnic, picnicManip}) {
            // The last two arguments are the command and its receiver: her "enter" sends him
            // "boat", and his "leave" below sends her "leave". Without either one, the partner
            // would not hear of that step.
            AddAction(boat, "enter", mirelle, 0.2f, "boat", neighbor);
            AddAction(boat, "leave", mirelle);
            AddAction(boat, "enter", neighbor);
            AddAction(boat, "leave", neighbor, 0.2f, "leave", mirelle);
        }
        AddAction(water, "enter", neighbor);
        AddAction(water, "leave", neighbor);
        AddAction(water2, "enter", mirelle);
        AddAction(water2, "leave", mirelle);
        // Only the normal ride sends him "leave". The crash carries no command, since after it he
        // hears from her through the fight.
        AddAction(mirellePlace, "use", mirelle, 0.2f, "leave", neighbor);
        AddAction(mirellePlace, "crash", mirelle);
        // The fight belongs to him but is performed by her, so it is logged as "neighbor:fight";
        // its command "mirelle_fight" goes back to him.
        AddAction(neighbor, "fight", mirelle, 1, "mirelle_fight", neighbor);
        AddAnims(mirelle, {"mirelle_workout"});
        // The mother's two actions run beside his circuit, so NeighborStory has to filter them
        // out.
        AddAction(flowers, "use", mother);
        AddAction(water, "use", mother);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    ActorBrain* MirelleBrain() const { return BrainOf(mirelle); }
    // Works on a copy of the story and drops what the two women do in their own time, so the rest
    // can be compared as one exact sequence. The prefix covers both "use" and "crash" of Mirelle's
    // ride.
    std::vector<std::string> NeighborStory() const {
        std::vector<std::string> story = Story();
        std::erase_if(story, [](const std::string& s) {
            return s == "topright/flowers:use" || s == "bottomright/water:use" ||
                   s.starts_with("bottomleft/bullride_mirelle");
        });
        return story;
    }
    // Counts visits to the wall, the first stop of the circuit. The first visit already counts, so
    // UntilRound(2) ends after one full circuit and UntilRound(3) after two. The result is false
    // if the limit runs out first, so callers assert on it.
    bool UntilRound(int rounds) {
        return RunUntil(
            [&] {
                return CountOf("midleft/limberwall:use") + CountOf("midleft/limberwall:look") +
                           CountOf("midleft/limberwall:crash") >=
                       rounds;
            },
            40000);
    }

    // These have no default values; the constructor must set each one before a test reads it.
    Actor *neighbor, *mirelle, *mother;
    Item *wall, *bull, *bullManip, *horseShoe, *beeHive, *tub, *tubManip, *carnivore, *carnivoreBig,
        *carnivoreBigManip, *flowers, *tortilla, *tortillaSharp, *tortillaTequila, *picnic, *picnicManip,
        *water, *water2, *pinata, *pinataManip, *controls, *controlsManip, *mirellePlace;
};

TEST(Eaten, TheCircuitMeetsMirelleAtTheBoatAndAtTheBullRide) {
    EatenFixture f;
    f.Start();
    ASSERT_TRUE(f.UntilRound(2));
    // An exact comparison, so an extra or missing action fails as well as a wrong order. The list
    // begins and ends at the wall because the run stops at the second visit.
    EXPECT_EQ(f.NeighborStory(),
              (std::vector<std::string>{
                  "midleft/limberwall:use", "neighbor:lookaround", "topright/carnivore:use",
                  "bottomright/tortilla:use", "bottomleft/pinata:use", "bottomleft/bullride_controls:use",
                  "neighbor:lookaround", "midleft/washingtub:use", "midleft/limberwall:use"}))
        << ::testing::PrintToString(f.Story());
    // She got in and out of the boat (the entering and leaving are not in the story), rode, and works out.
    EXPECT_TRUE(f.Did("bottomright/picnic:enter"));
    EXPECT_EQ(f.CountOf("bottomleft/bullride_mirelle:use"), 1);
    // Her change of state may come a little after the circuit closes, hence a short further wait
    // instead of an immediate check.
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MirelleBrain()) == "GoToWorkOutState"; }, 100));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Eaten, ThePreparedBoatTipsHimIntoTheWaterWhereHeWaitsForMirellesBeating) {
    EatenFixture f;
    f.Prepare(f.picnic, f.picnicManip);
    f.Start();
    bool waitedInactiveAtTheBeat = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The waiting is over by the time the run stops, so it is sampled inside the polled
            // condition. Each poll overwrites the flag, which leaves the last sample taken before
            // the fight was logged.
            if (f.StateOf(f.NeighborBrain()) == "WaitForMirelleFightState" && !f.Did("neighbor:fight")) {
                waitedInactiveAtTheBeat =
                    f.NeighborBrain()->IsInactive() &&
                    f.neighbor->Position().x == f.water->GetAnchorByTargetName("beat")->Position().x;
            }
            return f.Did("bottomleft/pinata:use");
        },
        40000))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(waitedInactiveAtTheBeat);
    EXPECT_TRUE(MapFixture::InOrder(f.Story(), {"bottomright/tortilla:use", "neighbor:fight",
                                                "neighbor:shout2", "bottomleft/pinata:use"}));
    // After the trick the prepared boat must be gone, and she must be back in the world and no
    // longer attached to it.
    EXPECT_FALSE(f.picnicManip->IsActiveInWorld());
    EXPECT_TRUE(f.mirelle->IsActiveInWorld());
    EXPECT_EQ(f.mirelle->ParentEntity(), nullptr);
    // He was inactive while waiting, so this shows that the beating released him.
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Eaten, ThePreparedControlsThrowMirelleWhoBeatsHimAndHeMendsThem) {
    EatenFixture f;
    f.Prepare(f.controls, f.controlsManip);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("midleft/washingtub:use"); }, 40000))
        << ::testing::PrintToString(f.Story());
    // The crash stands where a normal ride would log "use". Reaching the tub after the repair
    // shows that the circuit goes on.
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(),
        {"bottomleft/bullride_controls_manip:use", "bottomleft/bullride_mirelle:crash", "neighbor:fight",
         "neighbor:shout2", "bottomleft/bullride_controls_manip:repair", "midleft/washingtub:use"}));
    EXPECT_TRUE(f.controls->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Eaten, TheBullAndThePinataAreTricksOnceALevel) {
    EatenFixture f;
    f.Prepare(f.bull, f.bullManip);
    f.Prepare(f.pinata, f.pinataManip);
    f.Start();
    // Three visits are needed to show that nothing repeats: they take him past the bull three
    // times and past the pinata twice.
    ASSERT_TRUE(f.UntilRound(3));
    // One crash and two looks make up the three visits, so he only looks at the wall once the bull
    // has been spent.
    EXPECT_EQ(f.CountOf("midleft/limberwall:crash"), 1);
    EXPECT_EQ(f.CountOf("midleft/limberwall:look"), 2);
    EXPECT_EQ(f.CountOf("bottomleft/pinata_manip:use"), 1);
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(), {"midleft/limberwall:crash", "midleft/bull_manip:ms", "neighbor:shout2_high"}));
    // The beehive was added with false as its last argument and must be active after the crash.
    EXPECT_TRUE(f.beeHive->IsActiveInWorld());
    EXPECT_EQ(f.horseShoe->SpriteOrderLayer(), 1);
}

TEST(Eaten, ThePreparedPlantAndTheSharpTortillasAreTricksAndAreSwitchedBack) {
    EatenFixture f;
    f.Prepare(f.carnivore, f.carnivoreBigManip);
    f.Prepare(f.tortilla, f.tortillaSharp);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bottomleft/pinata:use"); }, 40000));
    // The shout is listed twice, once after each trick, so a single shout would not be enough.
    EXPECT_TRUE(MapFixture::InOrder(f.Story(), {"topright/carnivore_bigmanip:use", "neighbor:shout2",
                                                "bottomright/tortilla_sharp:use", "neighbor:shout2"}));
    EXPECT_TRUE(f.carnivore->IsActiveInWorld());
    EXPECT_TRUE(f.tortilla->IsActiveInWorld());
    // The tequila tortilla alone is only eaten.
    f.Prepare(f.tortilla, f.tortillaTequila);
    // Both tricks have already made him shout, so the tequila tortilla is measured against this
    // count and not against zero.
    const int shouts = f.CountOf("neighbor:shout2");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("bottomright/tortilla_tequila:use"); }, 40000));
    // Waiting for the second pinata leaves time for a late shout after the tortilla to be counted.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bottomleft/pinata:use") == 2; }, 40000));
    EXPECT_EQ(f.CountOf("neighbor:shout2"), shouts);
}

TEST(Eaten, MirelleLeavesTheBoatSheSitsInEvenWhenNoBoatCountsAsThere) {
    // She sits in the prepared boat and the boat is not present any more when "leave" comes; she gets out
    // of what she sits in and goes on to the beating.
    EatenFixture f;
    f.Prepare(f.picnic, f.picnicManip);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MirelleBrain()) == "WaitInBoatState"; }, 40000));
    // Being in the waiting state does not yet mean she is attached to the boat, so the parent is
    // awaited separately.
    ASSERT_TRUE(f.RunUntil([&] { return f.mirelle->ParentEntity() == f.picnicManip; }, 100));
    // With the normal boat already swapped out, hiding this one leaves neither twin present.
    f.picnicManip->SetIsHidden(true);
    f.logged.clear();
    // Sent by hand, so the test does not depend on his own "leave" action to deliver it.
    f.Trigger(f.MirelleBrain(), "leave");
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(f.MirelleBrain()) == "HurtNeighborAfterBoatState"; }, 200));
    ASSERT_TRUE(f.RunUntil([&] { return f.mirelle->ParentEntity() == nullptr; }, 200));
    // The action must be played on the twin she sat in, even though it is hidden.
    EXPECT_TRUE(f.Did("bottomright/picnic_manip:leave"));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Eaten, TheirAnswersWhileTheyMayNotAct) {
    EatenFixture f;
    f.Start();
    // Puts the question straight to the brain's script, so an answer can be read without running
    // the level.
    auto ask = [&](ActorBrain* brain, const char* name) {
        return brain->GetBrainScript()->MayHandleCommand(
            *brain, Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    };
    EXPECT_EQ(ask(f.NeighborBrain(), "call"), Logic::HandleAbleTag::Yes);
    for (ActorBrain* brain : {f.NeighborBrain(), f.MirelleBrain()}) brain->SetIsFighting(true);
    // The meeting commands must be put off, not refused: each comes from a single played action,
    // and losing it could leave him waiting for his partner. An ordinary "call" may be dropped.
    for (const char* latch : {"mirelle_fight", "boat", "leave"})
        EXPECT_EQ(ask(f.NeighborBrain(), latch), Logic::HandleAbleTag::Later);
    EXPECT_EQ(ask(f.NeighborBrain(), "call"), Logic::HandleAbleTag::No);
    for (const char* latch : {"boat", "bull", "leave"})
        EXPECT_EQ(ask(f.MirelleBrain(), latch), Logic::HandleAbleTag::Later);
    // That command is meant for him, so she refuses it outright instead of keeping it for later.
    EXPECT_EQ(ask(f.MirelleBrain(), "mirelle_fight"), Logic::HandleAbleTag::No);
}

TEST(Eaten, TenMinutesOfEveryTrickKeepBothMeetingsWorkingRoundAfterRound) {
    EatenFixture f;
    f.Start();
    const std::vector<std::pair<Item*, Item*>> tricks{{f.picnic, f.picnicManip},
                                                      {f.controls, f.controlsManip},
                                                      {f.tub, f.tubManip},
                                                      {f.carnivore, f.carnivoreBig},
                                                      {f.tortilla, f.tortillaSharp}};
    for (int minute = 0; minute < 10; ++minute) {
        // Five tricks over ten minutes means each has two turns; the boat, for example, comes up
        // at minutes 0 and 5.
        auto [whole, prepared] = tricks[minute % tricks.size()];
        // The boat is prepared only while Mirelle is not in it.
        const bool boardable = whole != f.picnic || f.mirelle->ParentEntity() == nullptr;
        // A trick that is still set from its earlier turn is skipped, so a twin is never prepared
        // twice.
        if (boardable && whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        f.Frames(MapFixture::Seconds(60));
    }
    // Rides and crashes are added together, because the prepared controls turn one into the other.
    EXPECT_GE(f.CountOf("bottomleft/bullride_mirelle:use") + f.CountOf("bottomleft/bullride_mirelle:crash"),
              3);
    EXPECT_GE(f.CountOf("neighbor:fight"), 1);
    // Taken after the ten minutes, so the wait below needs one more ride: with 4 so far, it ends
    // at the fifth. Totals alone would not show whether the meetings had stalled near the end.
    const int rides =
        f.CountOf("bottomleft/bullride_mirelle:use") + f.CountOf("bottomleft/bullride_mirelle:crash");
    ASSERT_TRUE(f.RunUntil(
        [&] {
            return f.CountOf("bottomleft/bullride_mirelle:use") +
                       f.CountOf("bottomleft/bullride_mirelle:crash") >
                   rides;
        },
        40000));
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
