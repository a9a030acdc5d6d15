// Gong: the neighbour's round of rickshaw, head-banging spot, gong, hot-dog shop and jade; the prepared
// rickshaw with Mirelle's beating and her return to it; the prepared spot and shop; the prepared gong,
// whose trick begins among the gong player's steps and ends in the neighbour's; the "gong" command and
// his answers at the gong; and the jade with and without the prepared vase.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/gong/Gong.h"

#include "logic/commands/Commands.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// The rooms are chained in the order given, so the way from the ground to the gong leads through
// wallright, past the hot-dog shop. Every prepared item is a twin at the same place that starts
// out of the world.
struct GongFixture : MapFixture {
    GongFixture() : MapFixture({"wallleft", "wallright", "groundleft", "groundright"}) {
        AddCharacter("groundright", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("groundleft", "neighbor", 5, std::make_shared<LevelGong::NeighborBrain>());
        mirelle = AddCharacter("groundleft", "mirelle", 1, std::make_shared<LevelGong::MirelleBrain>());
        // The gong player stands at x 7, two units from the gong. His name holds a room prefix,
        // and his actions are bound to him under that full name.
        brellis = AddCharacter("wallleft", "wallleft/brellis", 7, std::make_shared<Unknown::UnnamedBrain>());

        rickshaw = AddItem("groundleft", "groundleft/rickshaw", 3);
        rickshawManip = AddTwin(rickshaw, "groundleft/rickshaw_manip");
        // She gets out beside the shafts, not where he stands to pull.
        for (Item* r : {rickshaw, rickshawManip}) AddAnchor(r, "mirelle_out", -1);
        headBang = AddItem("groundleft", "groundleft/headbanging", 7);
        headBangManip = AddTwin(headBang, "groundleft/headbanging_manip");
        gong = AddItem("wallleft", "wallleft/gong", 5);
        gongManip = AddTwin(gong, "wallleft/gong_manip");
        hotdog = AddItem("wallright", "wallright/hotdogshop", 4);
        hotdogManip = AddTwin(hotdog, "wallright/hotdogshop_manip");
        jade = AddItem("groundright", "groundright/jade", 3);
        jadeManip = AddTwin(jade, "groundright/jade_manip");
        jadeDummy = AddItem("groundright", "groundright/jadedummy", 4);
        vase = AddItem("groundright", "groundright/vase", 6);
        vaseManip = AddTwin(vase, "groundright/vase_manip");

        for (const char* own :
             {"lookaround", "shout2", "shout2_hard", "shout2_high", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAction(rickshaw, "use", neighbor);
        // Only the prepared rickshaw carries a behaviour: pulling it sends "hurt_neighbor" to
        // Mirelle, which leads to the beating. The plain one above sends nothing.
        AddAction(rickshawManip, "use", neighbor, 0.2f, "hurt_neighbor", mirelle);
        AddAction(rickshawManip, "repair", neighbor);
        // She needs both actions on both twins, since either may be in place when she gets in or
        // out.
        for (Item* r : {rickshaw, rickshawManip}) {
            AddAction(r, "enter", mirelle);
            AddAction(r, "leave", mirelle);
        }
        // She is the actor, so the beating is logged as "neighbor:fight". It takes one second and
        // carries "mirelle_fight" for him.
        AddAction(neighbor, "fight", mirelle, 1, "mirelle_fight", neighbor);
        AddAction(headBang, "use", neighbor);
        AddAction(headBangManip, "use", neighbor);
        AddAction(headBangManip, "repair", neighbor);
        // The neighbour enters and leaves the gong, but the strike belongs to the gong player. The
        // entry "wallleft/gong:use" is therefore noted from the gong player's brain.
        for (Item* g : {gong, gongManip}) {
            AddAction(g, "enter", neighbor);
            AddAction(g, "leave", neighbor);
            AddAction(g, "use", brellis, 1);
        }
        AddAction(gongManip, "repair", neighbor);
        for (Item* h : {hotdog, hotdogManip}) AddAction(h, "use", neighbor);
        AddAnims(jade, {"look"});
        // The two crash animations of the jade answer to the two vases: "crash" belongs to the
        // plain vase and "crash_long" to the prepared one.
        AddAnims(jadeManip, {"crash", "crash_long"});
        AddAction(jadeDummy, "look", neighbor);
        AddAction(jadeManip, "repair", neighbor);
        AddAction(vase, "crash", neighbor);
        AddAction(vaseManip, "crash_long", neighbor);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    // Returns the script's answer for a command without sending it, so his state stays as it was.
    Logic::HandleAbleTag Ask(const char* name) const {
        return NeighborBrain()->GetBrainScript()->MayHandleCommand(
            *NeighborBrain(), Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    }

    Actor *neighbor, *mirelle, *brellis;
    Item *rickshaw, *rickshawManip, *headBang, *headBangManip, *gong, *gongManip, *hotdog, *hotdogManip,
        *jade, *jadeManip, *jadeDummy, *vase, *vaseManip;
};

TEST(Gong, TheRoundWithNothingPreparedAndTheGongPlayerStrikingForHim) {
    GongFixture f;
    f.Start();
    // The strike is the gong player's action, so the log alone does not show where the neighbour
    // is. This flag records that he was inside the gong between the strike and his next stop.
    bool inGongWhileStruck = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            if (f.Did("wallleft/gong:use") && !f.Did("wallright/hotdogshop:use"))
                inGongWhileStruck = inGongWhileStruck || f.neighbor->ParentEntity() == f.gong;
            // The second pull of the rickshaw closes the round.
            return f.CountOf("groundleft/rickshaw:use") == 2;
        },
        30000));
    EXPECT_TRUE(inGongWhileStruck);
    // An exact comparison: any extra or missing action fails. It holds with Mirelle about because,
    // with nothing prepared, she only gets in and out, and Story drops those entries.
    EXPECT_EQ(f.Story(), (std::vector<std::string>{"groundleft/rickshaw:use", "groundleft/headbanging:use",
                                                   "wallleft/gong:use", "neighbor:lookaround",
                                                   "wallright/hotdogshop:use", "groundright/jadedummy:look",
                                                   "groundleft/rickshaw:use"}));
    EXPECT_EQ(f.mirelle->ParentEntity(), f.rickshaw);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Gong, ThePreparedRickshawHurtsMirelleWhoBeatsHimAndRidesAgainOnceItIsMended) {
    GongFixture f;
    f.Prepare(f.rickshaw, f.rickshawManip);
    f.Start();
    // Starts true and is combined with "and", so one frame with the win check on between the
    // beating and the repair is enough to fail. It would also stay true if that span never came;
    // the order of steps checked below shows that it did.
    bool trickUntilRepair = true;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            if (f.Did("neighbor:fight") && !f.Did("groundleft/rickshaw_manip:repair"))
                trickUntilRepair = trickUntilRepair && !f.logic->IsGameWonCheckEnabled();
            return f.Did("groundleft/headbanging:use");
        },
        30000))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(trickUntilRepair);
    EXPECT_TRUE(
        MapFixture::InOrder(f.Story(), {"groundleft/rickshaw_manip:use", "neighbor:fight", "neighbor:shout2",
                                        "groundleft/rickshaw_manip:repair", "groundleft/headbanging:use"}));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    // Mending brings the plain rickshaw back, and she has to find her own way into it. Her state
    // keeps the name of the entering step while she sits.
    ASSERT_TRUE(f.RunUntil([&] { return f.mirelle->ParentEntity() == f.rickshaw; }, 3000));
    EXPECT_EQ(f.StateOf(GongFixture::BrainOf(f.mirelle)), "EnterRickshawState");
}

TEST(Gong, ThePreparedGongIsATrickFromTheStrikeToHisShout) {
    GongFixture f;
    f.Prepare(f.gong, f.gongManip);
    f.Start();
    // One frame with the win check off between the strike and the shout is enough here. The strike
    // is in the gong player's steps and the shout in the neighbour's, so the trick has to bridge
    // two brains.
    bool trickDuringStrike = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            if (f.Did("wallleft/gong_manip:use") && !f.Did("neighbor:shout2_high"))
                trickDuringStrike = trickDuringStrike || !f.logic->IsGameWonCheckEnabled();
            return f.Did("wallright/hotdogshop:use");
        },
        30000));
    EXPECT_TRUE(trickDuringStrike);
    EXPECT_TRUE(MapFixture::InOrder(
        f.Story(), {"wallleft/gong_manip:use", "neighbor:shout2_high", "wallleft/gong_manip:repair"}));
    EXPECT_TRUE(f.gong->IsActiveInWorld());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Gong, AtTheGongEveryCommandButGongWaitsAndGongSendsHimOn) {
    GongFixture f;
    f.Start();
    // The command is accepted right from the start, long before he gets near the gong.
    EXPECT_EQ(f.Ask("gong"), Logic::HandleAbleTag::Yes);
    ASSERT_TRUE(
        f.RunUntil([&] { return f.StateOf(f.NeighborBrain()) == "WaitForBrellisFinishedState"; }, 30000));
    // The last name belongs to no action here, which shows that commands wait by rule and not
    // because they are on a list.
    for (const char* name : {"fight", "call", "mirelle_fight", "anything"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.Ask(name), Logic::HandleAbleTag::Later);
    }
    EXPECT_EQ(f.Ask("gong"), Logic::HandleAbleTag::Yes);
    // Elsewhere "gong" also ends his visit to the gong at once.
    GongFixture g;
    g.Start();
    // On the way to the head-banging spot, the gong still lies ahead of him. A command taken here
    // must make him pass it by later, so the shop is reached with no strike in the log.
    ASSERT_TRUE(g.RunUntil([&] { return g.StateOf(g.NeighborBrain()) == "GoToHeadBangState"; }, 30000));
    g.Trigger(g.NeighborBrain(), "gong");
    ASSERT_TRUE(g.RunUntil([&] { return g.Did("wallright/hotdogshop:use"); }, 30000));
    EXPECT_FALSE(g.Did("wallleft/gong:use"));
}

TEST(Gong, TheJadeBreaksWorseWithThePreparedVase) {
    for (bool vasePrepared : {false, true}) {
        SCOPED_TRACE(vasePrepared ? "prepared vase" : "plain vase");
        GongFixture f;
        f.Prepare(f.jade, f.jadeManip);
        if (vasePrepared) f.Prepare(f.vase, f.vaseManip);
        f.Start();
        // The entry marks the start of the repair. The plain jade is back only when it ends, hence
        // the second wait.
        ASSERT_TRUE(f.RunUntil([&] { return f.Did("groundright/jade_manip:repair"); }, 30000));
        ASSERT_TRUE(f.RunUntil([&] { return f.jade->IsActiveInWorld(); }, 100));
        EXPECT_TRUE(MapFixture::InOrder(
            f.Story(),
            {vasePrepared ? "groundright/vase_manip:crash_long" : "groundright/vase:crash",
             vasePrepared ? "neighbor:shout2_hard" : "neighbor:shout2", "groundright/jade_manip:repair"}));
        ASSERT_TRUE(f.RunUntil([&] { return f.logic->IsGameWonCheckEnabled(); }, 100));
        f.Frames(5);
        // The plain vase has to stand there in both runs. For the prepared one this means that the
        // trick has used it up and put it back.
        EXPECT_TRUE(f.vase->IsActiveInWorld());
        EXPECT_FALSE(f.vaseManip->IsActiveInWorld());
    }
}

TEST(Gong, TenMinutesOfEveryTrickKeepTheRoundAndMirellesRideGoing) {
    GongFixture f;
    f.Start();
    // Each pair is taken in turn, one a minute. Minutes 0 to 5 go through all six, and minutes 6
    // to 9 repeat the rickshaw, the gong, the head-banging spot and the jade.
    const std::vector<std::pair<Item*, Item*>> tricks{{f.rickshaw, f.rickshawManip}, {f.gong, f.gongManip},
                                                      {f.headBang, f.headBangManip}, {f.jade, f.jadeManip},
                                                      {f.hotdog, f.hotdogManip},     {f.vase, f.vaseManip}};
    for (int minute = 0; minute < 10; ++minute) {
        auto [whole, prepared] = tricks[minute % tricks.size()];
        // The rickshaw is prepared only while nobody sits in it.
        const bool free = whole != f.rickshaw || f.mirelle->ParentEntity() != f.rickshaw;
        // A trick he has not yet run into is left as it is, and one whose plain item is out of the
        // world is skipped for that minute.
        if (free && whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        f.Frames(MapFixture::Seconds(60));
    }
    // His look around follows the gong in the plain round, so its count serves as a measure of
    // rounds. After the last minute one more must come, which shows that he has not got stuck.
    const int rounds = f.CountOf("neighbor:lookaround");
    EXPECT_GE(rounds, 4);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:lookaround") > rounds; }, 30000));
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Gong, MirelleRidesOnInWhicheverRickshawTheLevelPutsInItsPlace) {
    // Out of the world with the rickshaw she sits in, her script still ticks and takes her into the twin.
    GongFixture f;
    // Unlike the ten-minute test, this one changes the rickshaw on purpose while she is in it.
    f.Start();
    ActorBrain* mirelle = GongFixture::BrainOf(f.mirelle);
    // She has got in and sits (only her script is on her stack).
    ASSERT_TRUE(f.RunUntil(
        [&] { return f.mirelle->ParentEntity() == f.rickshaw && mirelle->Jobs().Count() == 1; }, 3000));
    f.Prepare(f.rickshaw, f.rickshawManip);
    // She leaves the world together with the item she sits in, and must be inside the twin within
    // ten frames.
    EXPECT_FALSE(f.mirelle->IsActiveInWorld());
    ASSERT_TRUE(f.RunUntil([&] { return f.mirelle->ParentEntity() == f.rickshawManip; }, 10));
    EXPECT_TRUE(f.mirelle->IsActiveInWorld());
    // He pulls the prepared one and she is hurt.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:fight"); }, 30000));
    // After the beating and the repair she is in the plain rickshaw once more, so the change works
    // in both directions.
    ASSERT_TRUE(f.RunUntil([&] { return f.mirelle->ParentEntity() == f.rickshaw; }, 30000));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
