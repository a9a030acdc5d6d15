// The DIY level's circuit of repairs and its tricks: the wrong manual, the tampered grinder, the hot heater
// and the running basin with their valves fixed for good, the sawn ladder, the fuse put back while he
// drills, and the helper that keeps heater, basin and outlet in step with the valves.

#include "HouseFixture.h"

#include "scripts/diy/NeighborBrain.h"

#include "logic/triggers/Triggers.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Builds the DIY level's house with its valves, heater, basin, fuse and ladder, and checks both
// the neighbour's circuit and the helper that follows the valves. The valves' actions send
// triggers such as "water_off" to the helper, which swaps the basin and the heater to match;
// TellAux() sends the same triggers when a test has moved a valve itself. Since many tricks work
// only at a certain point of the round, the tests wait for that point, swap the items and then
// follow the story into the next round.
struct DiyFixture : HouseFixture {
    DiyFixture() : HouseFixture(std::make_shared<LevelDIY::NeighborBrain>(), Options()) {
        // Each round begins here, with "assemble" or, after the wrong manual,
        // "assemble_electrochair". The tests count both to tell which round he is in.
        parts =
            Furnish(living, "lir/pieces", 6, {"assemble", "assemble_electrochair", "disassemble", "anger"});
        manual = Furnish(living, "lir/stoolkit", 3);
        manualBad = FurnishTwin(manual, "lir/stoolkit_pain", {"repair"});
        grinder = Furnish(balcony, "bal/anglegrinder", 4, {"take", "grind", "give"});
        grinderBad = FurnishTwin(grinder, "bal/anglegrinder_manipulated",
                                 {"take", "grind", "give", "repair", "anger"});
        // One valve in three forms. The open one stands there at the start, which fits the basin
        // being flooded at the end of this constructor.
        valveOpen = Furnish(basement, "bas/valve_on", 7);
        valveClosed = FurnishTwin(valveOpen, "bas/valve_off");
        valveFixed = FurnishTwin(valveOpen, "bas/valve_fixed");
        // The valves tell the helper what they did, as the level's actions do.
        AddAction(valveOpen, "switch_off", "neighbor", 0.2f, "water_off", "aux");
        AddAction(valveClosed, "switch_off", "neighbor", 0.2f, "water_off", "aux");
        // Only the closed valve can be switched on. The fixed one has no such action, so once he
        // has mended it the water stays off.
        AddAction(valveClosed, "switch_on", "neighbor", 0.2f, "water_on", "aux");
        AddAction(valveFixed, "switch_off", "neighbor", 0.2f, "water_off", "aux");
        heatValveClosed = Furnish(basement, "bas/heatvalve_off", 9);
        heatValveOpen = FurnishTwin(heatValveClosed, "bas/heatvalve_on");
        heatValveFixed = FurnishTwin(heatValveClosed, "bas/heatvalve_fixed");
        // None of these has a "switch_on" action, so "heater_on" reaches the helper only when a
        // test sends it.
        for (Item* valve : {heatValveClosed, heatValveOpen, heatValveFixed})
            AddAction(valve, "switch_off", "neighbor", 0.2f, "heater_off", "aux");
        heater = Furnish(kitchen, "kit/heater", 3, {"vent"});
        heaterHot = FurnishTwin(heater, "kit/heater_hot", {"vent", "anger"});
        basin = Furnish(bathroom, "toi/basin", 5, {"repair"});
        basinFlooded = FurnishTwin(basin, "toi/basin_flooded", {"repair", "anger"});
        Anims(basin, {"ms"});
        Anims(basinFlooded, {"ms"});
        fuse = Furnish(hall, "anc/fuse", 6, {"get_fuse"});
        noFuse = FurnishTwin(fuse, "anc/no_fuse", {"put_fuse"});
        ladder = Furnish(workroom, "wor/ladder", 7,
                         {"enter", "leave", "drill", "touch", "touch_electricity", "climb_down"});
        ladderCut = FurnishTwin(ladder, "wor/ladder_cut", {"enter", "leave", "repair", "anger"});
        // A twin of the outlet that the shared house already furnishes, so it can be made here
        // without furnishing the original.
        outletNoWater = FurnishTwin(outlet, "bas/outlet_no_water");
        NeighborActions({"surprise", "wheeze"});
        // The water runs from the start.
        Prepare(basin, basinFlooded);
    }
    // Static, because it runs for the base class's constructor, before this object's own members
    // exist. Each call makes a new helper script, so no state passes from one test to the next.
    static HouseOptions Options() {
        return HouseOptions{.auxScript = std::make_shared<LevelDIY::AuxBrain>()};
    }
    LevelDIY::NeighborBrain& Script() { return dynamic_cast<LevelDIY::NeighborBrain&>(Neighbor()); }
    // The helper sits in the brain that the shared house names after the dove, and the cast throws
    // std::bad_cast if another script is there.
    LevelDIY::AuxBrain& Aux() { return dynamic_cast<LevelDIY::AuxBrain&>(*doveBrain->GetBrainScript()); }
    // Addressed to the helper's brain directly, so the neighbour's brain is not the one being
    // told.
    void TellAux(std::string_view name) { logic->Triggers()->CauseTrigger(name, doveBrain, nullptr); }

    Item *parts, *manual, *manualBad, *grinder, *grinderBad, *valveOpen, *valveClosed, *valveFixed,
        *heatValveClosed, *heatValveOpen, *heatValveFixed, *heater, *heaterHot, *basin, *basinFlooded, *fuse,
        *noFuse, *ladder, *ladderCut, *outletNoWater;
};

// One plain round of fourteen actions. The order carries the logic of the level: the water goes
// off before the heater and the basin and on again after them, and the fuse is out only while he
// is on the ladder.
const std::vector<std::string> Circuit{
    "lir/pieces:assemble",     "neighbor:surprise",       "bal/anglegrinder:take", "bal/anglegrinder:grind",
    "bal/anglegrinder:give",   "bas/valve_on:switch_off", "kit/heater:vent",       "toi/basin:repair",
    "bas/valve_off:switch_on", "anc/fuse:get_fuse",       "wor/ladder:drill",      "wor/ladder:touch",
    "wor/ladder:climb_down",   "anc/no_fuse:put_fuse"};

// Asks both sides, the script's own trick frame and the game's win check, because a frame closed
// on one side alone would still spoil the next trick or the win.
bool WonCheckOn(DiyFixture& f) {
    return !f.Script().IsTrickFrameOpen() && f.logic->IsGameWonCheckEnabled();
}

TEST(Diy, TheCircuitGoesRoundAndTheWaterRunsBetweenTheValves) {
    DiyFixture f;
    f.Start();
    bool basinDryAtRepair = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // Sampled on his way to the basin, after the heater and before the repair is recorded.
            // The last sample counts, so the helper may take some frames to dry the basin but must
            // be done by the time he starts.
            if (f.StateName() == "GoToBasinState" && f.Did("kit/heater:vent") && !f.Did("toi/basin:repair"))
                basinDryAtRepair = f.basin->IsActiveInWorld();
            return f.CountOf("anc/no_fuse:put_fuse") == 2;
        },
        60000));
    std::vector<std::string> expected{"jasko:start"};
    // Two rounds, so that items he put back have been used again: 1 + 14 + 14 = 29 entries.
    for (int round = 0; round < 2; ++round) expected.insert(expected.end(), Circuit.begin(), Circuit.end());
    EXPECT_EQ(f.Story(), expected);
    EXPECT_TRUE(basinDryAtRepair);
    f.Frames(20);
    // The water is on again, and the basin shows it.
    EXPECT_TRUE(f.Aux().IsWaterOn());
    // The switch-on late in each round has reached the helper, which flooded the basin again for
    // the next one.
    EXPECT_TRUE(f.basinFlooded->IsActiveInWorld());
    EXPECT_TRUE(f.fuse->IsActiveInWorld());
    EXPECT_TRUE(f.grinder->IsActiveInWorld());
    // After the ladder he must stand in the room on his own again, not as a child of another
    // entity.
    EXPECT_EQ(f.neighbor->ParentEntity(), nullptr);
    EXPECT_TRUE(WonCheckOn(f));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Diy, EachTrickAsHeFindsItAndTheRoundAfterIsPlain) {
    struct Case {
        const char* name;
        // Done once `when` holds (at the start without one).
        std::function<bool(DiyFixture&)> when;
        std::function<void(DiyFixture&)> prepare;
        std::vector<std::string> steps;
        // What the next round does instead of the plain circuit; empty: the plain circuit.
        std::vector<std::string> nextRound;
        // Set by the last case alone, where two tricks have to be joined into one; the others
        // leave it false and skip that check.
        bool holdsOneFrame = false;
    };
    const std::vector<Case> cases{
        {"wrong manual",
         nullptr,
         [](DiyFixture& f) { f.Prepare(f.manual, f.manualBad); },
         {"lir/pieces:assemble_electrochair", "neighbor:surprise", "lir/pieces:anger",
          "neighbor:shout0_medium", "lir/stoolkit_pain:repair", "lir/pieces:disassemble",
          "bal/anglegrinder:take"},
         {}},
        {"tampered grinder",
         nullptr,
         [](DiyFixture& f) { f.Prepare(f.grinder, f.grinderBad); },
         {"bal/anglegrinder_manipulated:take", "bal/anglegrinder_manipulated:grind",
          "bal/anglegrinder_manipulated:anger", "neighbor:shout2", "bal/anglegrinder_manipulated:give",
          "bal/anglegrinder_manipulated:repair", "bas/valve_on:switch_off"},
         {}},
        {"hot heater",
         // The water is off: he is on his way to the heater.
         [](DiyFixture& f) { return f.valveClosed->IsActiveInWorld(); },
         [](DiyFixture& f) {
             // The valve is swapped by the test and not by an action, so the helper has to be told
             // as well, or the heater would have no reason to turn hot.
             f.Prepare(f.heatValveClosed, f.heatValveOpen);
             f.TellAux("heater_on");
         },
         {"kit/heater_hot:vent", "kit/heater_hot:anger", "neighbor:shout2", "bas/heatvalve_on:switch_off",
          "toi/basin:repair"},
         {}},
        {"running basin",
         [](DiyFixture& f) { return f.Did("kit/heater:vent") && f.neighbor->CurrentRoom() != f.kitchen; },
         [](DiyFixture& f) {
             // Done when he has vented the heater and left the kitchen, between the valve and the
             // basin, so he arrives at running water. He then mends the valve shut, and the next
             // round lacks both visits to it: twelve actions instead of fourteen.
             f.Prepare(f.valveClosed, f.valveOpen);
             f.TellAux("water_on");
         },
         {"toi/basin_flooded:repair", "toi/basin_flooded:anger", "neighbor:shout2", "bas/valve_on:switch_off",
          "anc/fuse:get_fuse"},
         // The valve is fixed shut: no more visits to it.
         {"lir/pieces:assemble", "neighbor:surprise", "bal/anglegrinder:take", "bal/anglegrinder:grind",
          "bal/anglegrinder:give", "kit/heater:vent", "toi/basin:repair", "anc/fuse:get_fuse",
          "wor/ladder:drill", "wor/ladder:touch", "wor/ladder:climb_down", "anc/no_fuse:put_fuse"}},
        {"sawn ladder",
         nullptr,
         [](DiyFixture& f) { f.Prepare(f.ladder, f.ladderCut); },
         {"wor/ladder_cut:anger", "neighbor:shout2", "wor/ladder_cut:repair", "wor/ladder:drill",
          "wor/ladder:touch", "wor/ladder:climb_down", "anc/no_fuse:put_fuse"},
         {}},
        {"fuse put back",
         [](DiyFixture& f) { return f.noFuse->IsActiveInWorld(); },
         [](DiyFixture& f) { f.Prepare(f.noFuse, f.fuse); },
         {"wor/ladder:drill", "wor/ladder:touch_electricity", "wor/ladder:climb_down", "neighbor:wheeze",
          "neighbor:shout2", "neighbor:surprise", "lir/pieces:assemble"},
         {}},
        {"sawn ladder and fuse put back",
         [](DiyFixture& f) { return f.noFuse->IsActiveInWorld(); },
         [](DiyFixture& f) {
             // Both swaps fall while the fuse is out, so he meets the sawn ladder first, repairs
             // it, and then drills into a live wire.
             f.Prepare(f.ladder, f.ladderCut);
             f.Prepare(f.noFuse, f.fuse);
         },
         {"wor/ladder_cut:anger", "neighbor:shout2", "wor/ladder_cut:repair", "wor/ladder:drill",
          "wor/ladder:touch_electricity", "wor/ladder:climb_down", "neighbor:wheeze", "neighbor:shout2"},
         {},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiyFixture f;
        // Cases without a condition are laid before Start(), so he can't have passed the item yet;
        // the others wait for their moment in the running game.
        if (!c.when) c.prepare(f);
        f.Start();
        if (c.when) {
            ASSERT_TRUE(f.RunUntil([&] { return c.when(f); }, 20000));
            c.prepare(f);
        }
        // Starts true and stays so for the cases that don't use it. In the joined case any poll
        // with the win check on between the sawn rung and the shock turns it false.
        bool heldAcrossTheRepair = true;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // The sawn ladder with the fuse in: one frame from the sawn rung to the shock.
                if (c.holdsOneFrame && f.Did("wor/ladder_cut:anger") &&
                    !f.Did("wor/ladder:touch_electricity"))
                    heldAcrossTheRepair = heldAcrossTheRepair && !f.logic->IsGameWonCheckEnabled();
                // Each round assembles once, in one way or the other, so a sum of two means that
                // the round with the trick is over. With the wrong manual it is one of each.
                return f.CountOf("lir/pieces:assemble") + f.CountOf("lir/pieces:assemble_electrochair") == 2;
            },
            60000))
            << ::testing::PrintToString(f.Story());
        EXPECT_TRUE(HouseFixture::Contains(f.Story(), c.steps)) << ::testing::PrintToString(f.Story());
        EXPECT_TRUE(heldAcrossTheRepair);
        // Index of the assembling that has just ended the wait, so the next round is read from its
        // first action. The wait guarantees at least two entries, so the subtraction can't wrap
        // below zero.
        const std::size_t mark = f.actions.size() - 1;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                return f.CountOf("lir/pieces:assemble") + f.CountOf("lir/pieces:assemble_electrochair") == 3;
            },
            60000));
        std::vector<std::string> round = f.Story(mark);
        // The run stops at the third assembling, which belongs to the round after. Without
        // removing it a plain round would have fifteen entries and never equal the circuit.
        round.pop_back();
        EXPECT_EQ(round, c.nextRound.empty() ? Circuit : c.nextRound);
        f.Frames(20);
        EXPECT_TRUE(WonCheckOn(f));
        // These three are compared in all cases, whichever trick was laid, because he is to leave
        // them whole.
        for (Item* whole : {f.manual, f.grinder, f.ladder}) EXPECT_TRUE(whole->IsActiveInWorld());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Diy, AFuseTakenOutAgainBeforeHeClimbsClosesTheFrameItOpened) {
    DiyFixture f;
    f.Start();
    // Both conditions are needed: the fuse must be out, and he must already be heading for the
    // ladder.
    ASSERT_TRUE(
        f.RunUntil([&] { return f.noFuse->IsActiveInWorld() && f.StateName() == "GoToLadderState"; }, 20000));
    f.Prepare(f.noFuse, f.fuse);
    // The frame opens when he stands at the ladder, not on his way there.
    f.Frames(50);
    // Guards the two checks below. They mean something only while he is still on his way, so this
    // fails first if the walk ever becomes shorter than the fifty frames.
    EXPECT_NE(f.neighbor->CurrentRoom(), f.ladder->CurrentRoom());
    EXPECT_FALSE(f.Script().IsTrickFrameOpen());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    ASSERT_TRUE(f.RunUntil([&] { return f.Script().IsTrickFrameOpen(); }, 20000));
    EXPECT_EQ(f.neighbor->CurrentRoom(), f.ladder->CurrentRoom());
    EXPECT_FALSE(f.logic->IsGameWonCheckEnabled());
    // Taken out with the frame open but before he has drilled, which removes the reason for the
    // frame.
    f.Prepare(f.fuse, f.noFuse);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("wor/ladder:climb_down"); }, 20000));
    // The plain touch instead of the shock shows that he looks at the fuse when he gets there and
    // doesn't act on what opened the frame. The frame must close although no trick was played.
    EXPECT_TRUE(f.Did("wor/ladder:touch"));
    EXPECT_FALSE(f.Did("wor/ladder:touch_electricity"));
    EXPECT_TRUE(WonCheckOn(f));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Diy, TheTrapOnTheWayToTheLadderShocksHimAndTheLadderTrickStillFollows) {
    DiyFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.noFuse->IsActiveInWorld(); }, 20000));
    f.Prepare(f.noFuse, f.fuse);
    f.Prepare(f.outlet, f.electroTrap);
    // The trigger is sent again on each poll until his state shows that he has taken it, since a
    // single one might come at a moment when he doesn't.
    ASSERT_TRUE(f.RunUntil([&] {
        if (f.StateName() == "GetElectrocutedState") return true;
        f.Trigger("electrotrap");
        return false;
    }));
    // In this test the wheeze belongs to the shock on the ladder, so waiting for it covers both
    // shocks.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("neighbor:wheeze"); }, 20000));
    EXPECT_TRUE(f.Before("neighbor:electroshock", "bas/electrotrap:repair"));
    // He repairs the trap before he goes on, and the fuse that was put back still counts when he
    // reaches the ladder.
    EXPECT_TRUE(f.Before("bas/electrotrap:repair", "wor/ladder:touch_electricity"));
    f.Frames(50);
    EXPECT_TRUE(f.outlet->IsActiveInWorld());
    EXPECT_TRUE(WonCheckOn(f));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Diy, TheHelperFollowsTheTriggersButNeverUnderHisFeet) {
    DiyFixture f;
    // The outlet starts in its dry form so that the last part can watch the helper change it.
    f.Prepare(f.outlet, f.outletNoWater);
    f.Start();
    EXPECT_TRUE(f.basinFlooded->IsActiveInWorld());
    // He stands at the heater when it is switched on: it turns hot only once he has left it.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/heater:vent"); }, 20000));
    // Sent right as he vents, while he is still at the heater. Two frames later it must be
    // unchanged, and only then does the wait for the hot one begin.
    f.TellAux("heater_on");
    f.Frames(2);
    EXPECT_TRUE(f.heater->IsActiveInWorld());
    ASSERT_TRUE(f.RunUntil([&] { return f.heaterHot->IsActiveInWorld(); }, 2000));
    // Read on the very poll that first sees the hot heater, so it proves that he was already away
    // when it changed.
    EXPECT_FALSE(Logic::BrainScriptBase::IsAtPosition(f.neighbor, f.heaterHot, nullptr));
    f.TellAux("heater_off");
    // Nobody stands at the heater now, so fifty frames are enough where the change before was
    // given two thousand.
    ASSERT_TRUE(f.RunUntil([&] { return f.heater->IsActiveInWorld(); }, 50));
    EXPECT_FALSE(f.heaterHot->IsActiveInWorld());
    // The outlet becomes the plain one, which the trap can be made of.
    f.TellAux("CHANGE_OUTLET");
    f.Frames(2);
    EXPECT_TRUE(f.outlet->IsActiveInWorld());
    EXPECT_FALSE(f.outletNoWater->IsActiveInWorld());
    // A name that the helper has no use for must pass without a warning or an error.
    f.TellAux("something_else");
    f.Frames(2);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
