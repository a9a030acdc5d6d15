// The playthrough harness: reading scripts, and playing the shipped game through input alone, by mouse,
// touch and pad, from the title through its screens into a level, with the trace, the result and the
// failures a script author sees.

#include "PlayHarness.h"
#include "PlayScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brakk::Play {
namespace {

TEST(PlayScript, LinesAreCheckedBeforeTheGameStarts) {
    ParsedScript good = ParseScript(
        "# Sofa\n\nlevel sofa\nuse kit/beer  # the beer\ncombine saw lir/sofa\n"
        "until neighbor in lir\nuntil coins 3\nexpect won\nwait 1.5\nshot a/b.png\n");
    ASSERT_FALSE(good.error);
    ASSERT_EQ(good.lines.size(), 8u);
    for (const char* line :
         {"minigame", "minigame win", "minigame lose", "minigame leave", "signin decline",
          "achievements signout", "expect signed out", "until achievements open", "expect achievement Pilot"})
        EXPECT_FALSE(ParseScript(line).error) << line;
    EXPECT_EQ(good.lines[0].number, 3);
    EXPECT_EQ(good.lines[1].Verb(), "use");
    EXPECT_EQ(good.lines[1].Arg(0), "kit/beer");
    EXPECT_EQ(good.lines[1].ArgCount(), 1u);

    struct Case {
        const char* text;
        const char* reason;
    };
    const Case bad[] = {
        {"jump high", "unknown order 'jump'"},
        {"use", "'use' takes the form 'use KEY'"},
        {"combine saw", "'combine' takes the form 'combine ITEM KEY'"},
        {"wait soon", "'soon' is no number of seconds"},
        {"wait -2", "'-2' is no number of seconds"},
        {"until neighbor near kit", "'until' takes"},
        {"expect coins many", "'many' is no count"},
        {"sneak maybe", "'sneak' takes 'on' or 'off'"},
        {"shot picture.jpg", "a shot is written as a .png file"},
        {"minigame soon", "'minigame' takes 'win', 'lose' or 'leave'"},
        {"signin later", "'signin' takes 'accept' or 'decline'"},
        {"expect signed maybe", "'expect' takes"},
    };
    for (const Case& c : bad) {
        ParsedScript parsed = ParseScript(std::string("level sofa\n") + c.text + "\n");
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->line, 2) << c.text;
        EXPECT_NE(parsed.error->reason.find(c.reason), std::string::npos) << parsed.error->reason;
        EXPECT_TRUE(parsed.lines.empty());
    }
}

// A script that fails, at its line and for its reason (a part of the message).
struct FailingScript {
    const char* text;
    int line;
    const char* reason;
};

void ExpectFailure(const std::optional<ScriptError>& failure, const FailingScript& c) {
    ASSERT_TRUE(failure) << c.text;
    EXPECT_EQ(failure->line, c.line) << c.text;
    EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
}

TEST(PlayScript, EachIfHasItsEndAndSkipsToTheRightLine) {
    // Indices of the lines: 0 level, 1 if, 2 walk, 3 if, 4 hide, 5 end, 6 else, 7 use, 8 end, 9 expect.
    ParsedScript nested = ParseScript(
        "level hunter\nif neighbor in kit\n  walk bas\n  if coins 2\n    hide\n  end\nelse\n  use "
        "anc/phonetable\n"
        "end\nexpect won\n");
    ASSERT_FALSE(nested.error) << nested.error->reason;
    ASSERT_EQ(nested.lines.size(), 10u);
    EXPECT_EQ(nested.lines[1].jump, 7u);  // not holding: on after the else
    EXPECT_EQ(nested.lines[3].jump, 5u);  // no else: on at its end
    EXPECT_EQ(nested.lines[6].jump, 8u);  // the first side done: on at the end

    const FailingScript bad[] = {
        {"level sofa\nif\nend\n", 2, "'if' takes a condition as 'until' does"},
        {"level sofa\nif neighbor near kit\nend\n", 2, "'if' takes a condition as 'until' does"},
        {"level sofa\nif coins 2\nwalk kit\n", 2, "this 'if' has no 'end'"},
        {"level sofa\nif coins 2\nif coins 3\nend\n", 2, "this 'if' has no 'end'"},
        {"level sofa\nelse\n", 2, "'else' without an 'if'"},
        {"level sofa\nif coins 2\nend\nend\n", 4, "'end' without an 'if'"},
        {"level sofa\nif coins 2\nelse\nelse\nend\n", 4, "a second 'else' for one 'if'"},
        {"level sofa\nif coins 2\nend now\n", 3, "'end' takes the form 'end'"},
    };
    for (const FailingScript& c : bad) {
        ParsedScript parsed = ParseScript(c.text);
        ExpectFailure(parsed.error, c);
        EXPECT_TRUE(parsed.lines.empty());
    }
}

TEST(PlayScript, TheResultIsOneJsonLine) {
    PlayReport report{"won", 6, 6, 3, 9120, 0, 1};
    EXPECT_EQ(ToJson(report),
              R"({"result":"won","coins":6,"maxCoins":6,"lives":3,"ticks":9120,"errors":0,"warnings":1})");
}

// Runs a script on the shipped game; the trace goes to `trace`.
struct Played {
    std::optional<ScriptError> failure;
    PlayReport report;
    std::string trace;
};

Played Play(std::string_view script, PlayDevice device = PlayDevice::Mouse,
            std::optional<double> hideFirst = std::nullopt) {
    PlayOptions options;
    options.device = device;
    options.hideFirst = hideFirst;
    options.trace = true;
    std::FILE* out = std::tmpfile();
    options.out = out;
    Played played;
    {
        PlayHarness harness(options);
        std::string error;
        EXPECT_TRUE(harness.Start(error)) << error;
        played.failure = harness.Run(ParseScript(script));
        played.report = harness.Report();
    }
    std::fflush(out);
    std::rewind(out);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) played.trace.append(buffer, n);
    std::fclose(out);
    return played;
}

// An errand of the sofa level: the saw searched out of the workroom's toolbox, taken in hand through the
// inventory bar and put to the sofa.
const char* const SawTheSofa =
    "level sofa\n"
    "use wor/toolbox\n"
    "minigame\n"
    // Back downstairs once he sits down again with his beer: he does not look round.
    "until neighbor state GoToBeerState\n"
    "until neighbor in lir/sofa\n"
    "combine saw lir/sofa\n"
    "expect coins 0\n"
    "expect lives 3\n";

void ExpectSawnSofa(const Played& played) {
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    EXPECT_EQ(played.report.errors, 0);
    EXPECT_GT(played.report.ticks, 0);
    // The trace tells the story, each line after its logic tick.
    EXPECT_NE(played.trace.find(" jasko room wor\n"), std::string::npos) << played.trace;
    EXPECT_NE(played.trace.find(" jasko room lir\n"), std::string::npos) << played.trace;
}

TEST(PlayHarness, AMouseRunsErrandsByClicksAndEdgePanning) {
    const auto shot = std::filesystem::path(BRAKK_BINARY_DIR) / "shots" / "playthrough-test.png";
    std::filesystem::remove(shot);
    Played played = Play(std::string(SawTheSofa) + "shot " + shot.string() + "\n");
    ExpectSawnSofa(played);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(PlayHarness, TouchRunsThemByTapsAndDrags) {
    ExpectSawnSofa(Play(SawTheSofa, PlayDevice::Touch));
}

TEST(PlayHarness, AFingerPansAsFarAsTheViewGoesAndThenTaps) {
    // Things that the view cannot bring into the middle: Laundry's balcony shrub at the level's left
    // edge, Suntan's fridge at its right edge below the middle. A finger stops dragging where the view
    // stops, as the mouse stops pointing at an edge, and takes no longer to reach them.
    for (const char* script :
         {"level laundry\nwalk bal\nuse bal/shrub\n", "level suntan\nuse kit/fridge\n"}) {
        const Played byMouse = Play(script);
        const Played byTouch = Play(script, PlayDevice::Touch);
        for (const Played* played : {&byMouse, &byTouch})
            ASSERT_FALSE(played->failure)
                << script << played->failure->line << ": " << played->failure->reason;
        EXPECT_LE(byTouch.report.ticks, byMouse.report.ticks + 50) << script << byTouch.trace;
    }
}

TEST(PlayHarness, JaskoHidesInTheNearestHideout) {
    Played played = Play("level sofa\nhide\nwait 2\nwalk anc\nuntil jasko in anc\n");
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    EXPECT_EQ(played.report.result, "running");
}

TEST(PlayHarness, WaitingOnSeveralRoomsHoldsInAnyOfThem) {
    Played played = Play("level sofa\nwalk anc\nuntil jasko in kit,anc\nuntil jasko in anc,bas\n");
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
}

TEST(PlayHarness, AnOrderRightAfterHidingIsCarriedOutAndHidingAgainKeepsHimIn) {
    // Occupied: the crate in the market is the nearest hideout. The walk is ordered the moment the hide
    // is done; a second hide, or a use of the crate he sits in, leaves him where he is.
    for (const auto& [script, hideFirst] : std::vector<std::pair<const char*, std::optional<double>>>{
             {"level occupied\nuse groundright/toolbox\nhide\nwalk wallright\nuntil jasko in wallright\n",
              std::nullopt},
             {"level occupied\nhide\nuse groundright/crate\nexpect lives 3\nwalk wallright\n"
              "until jasko in wallright\n",
              2.0}}) {
        Played played = Play(script, PlayDevice::Mouse, hideFirst);
        ASSERT_FALSE(played.failure) << script << played.failure->line << ": " << played.failure->reason
                                     << "\n"
                                     << played.trace;
        // Into the crate once, out of it once.
        const std::size_t in = played.trace.find(" jasko inside groundright/crate hidden\n");
        ASSERT_NE(in, std::string::npos) << played.trace;
        EXPECT_EQ(played.trace.find(" jasko inside groundright/crate hidden\n", in + 1), std::string::npos)
            << played.trace;
    }
}

TEST(PlayHarness, HidingFirstKeepsJaskoOutOfSightAWhileBeforeTheScriptGoesOn) {
    // Sofa: the hall has no hideout; the nearest lies a room away, where the neighbour is not.
    Played played = Play("level sofa\nexpect lives 3\nwalk anc\nuntil jasko in anc\n", PlayDevice::Mouse, 6);
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    const std::size_t first = played.trace.find(" hide first for 6 s\n");
    ASSERT_NE(first, std::string::npos) << played.trace;
    const std::size_t hidden = played.trace.find(" hidden\n", first);
    ASSERT_NE(hidden, std::string::npos) << played.trace;
    // Inside for the six seconds (300 logic ticks) before the walk takes him out.
    const auto tickOf = [&](std::size_t at) {
        const std::size_t start = played.trace.rfind('\n', at) + 1;
        return std::stoi(played.trace.substr(start));
    };
    const std::size_t out = played.trace.find("jasko inside -\n", hidden);
    ASSERT_NE(out, std::string::npos) << played.trace;
    EXPECT_GE(tickOf(out) - tickOf(hidden), 300) << played.trace;
}

TEST(PlayHarness, TheMonkeyPlaysWildlyAndTheLevelStartsAgain) {
    Played played = Play("level sofa\nmonkey 20\nexpect coins 0\nexpect lives 3\nwalk anc\n");
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    EXPECT_EQ(played.report.errors, 0);
}

TEST(PlayHarness, TheMonkeyOutOfItsLevelGoesBackInThroughTheScreens) {
    // Quit to the menus before it starts: it finds itself out of the level and goes back in to play.
    Played played = Play(
        "level sofa\npause\nclick LevelPauseScreen/Box/Buttons/Quit\nuntil screen MessageBox\n"
        "click MessageBox/Box/Answers/Ok\nwait 3\nmonkey 40\nwalk anc\n");
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    EXPECT_NE(played.trace.find("the monkey is back in the level"), std::string::npos) << played.trace;
    const std::size_t line = played.trace.find("monkey: ");
    ASSERT_NE(line, std::string::npos) << played.trace;
    int playedSeconds = 0, total = 0;
    ASSERT_EQ(std::sscanf(played.trace.c_str() + line, "monkey: %d of %d s", &playedSeconds, &total), 2);
    EXPECT_EQ(total, 40);
    EXPECT_GE(playedSeconds, 10) << played.trace;
}

TEST(PlayHarness, ALevelEnteredAgainInItsOpeningWaitsUntilItTakesThePause) {
    // Restarted by the pause screen; entered again while Jasko walks in and the input is still off.
    Played played = Play(
        "level sofa\npause\nclick LevelPauseScreen/Box/Buttons/Restart\nuntil screen MessageBox\n"
        "click MessageBox/Box/Answers/Ok\nuntil screen LevelLoadingScreen/Start\nclick "
        "LevelLoadingScreen/Start\n"
        "until jasko state StartState\nlevel sofa\nwalk anc\n",
        PlayDevice::Pad);
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    EXPECT_EQ(played.report.errors, 0);
}

TEST(PlayHarness, AControllersWalkOnWhichJaskoIsCaughtGoesOnFromWhereHeIsBroughtBack) {
    // Sofa: on foot through the living room, where the neighbour on the sofa hears Jasko and gets up. Each
    // time he is caught and brought back to the bedroom, the stick walks him down again, until the last
    // of his lives is gone and the level with it.
    Played played = Play("level sofa\nuntil neighbor in lir/sofa\nwalk kit\nexpect lost\n", PlayDevice::Pad);
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    for (const char* caught : {" lives 2\n", " lives 1\n"}) {
        const std::size_t at = played.trace.find(caught);
        ASSERT_NE(at, std::string::npos) << played.trace;
        const std::size_t down = played.trace.find(" jasko room wor\n", at);
        ASSERT_NE(down, std::string::npos) << caught << played.trace;
        EXPECT_NE(played.trace.find(" jasko room lir\n", down), std::string::npos) << caught << played.trace;
    }
}

TEST(PlayHarness, ABranchPlaysOnlyTheSideWhoseConditionHolds) {
    // Either side that ran wrongly fails its expect; a condition on coins holds for at least that many,
    // as a wait does.
    Played played = Play(
        "level sofa\n"
        "if coins 1\n  expect won\nelse\n  expect coins 0\nend\n"
        "if coins 0\n  walk anc\nelse\n  expect won\nend\n"
        "if neighbor in wor\n  expect won\nend\n"
        "expect lives 3\n");
    ASSERT_FALSE(played.failure) << played.failure->line << ": " << played.failure->reason << "\n"
                                 << played.trace;
    EXPECT_NE(played.trace.find(" jasko room anc\n"), std::string::npos) << played.trace;
}

TEST(PlayHarness, AFailingLineStopsTheRunWithItsReason) {
    const FailingScript cases[] = {
        {"level sofa\nuse lir/piano\nexpect won\n", 2, "the level has no 'lir/piano' in play"},
        {"level sofa\nexpect won\n", 2, "expected won, but the result is running"},
        {"level nowhere\n", 1, "there is no level 'nowhere'"},
        {"use lir/sofa\n", 1, "no level is being played"},
        {"level sofa\ncombine saw lir/sofa\n", 2, "Jasko carries no 'saw'"},
        {"level sofa\nuntil wizard in lir\n", 2, "the level has no actor 'wizard'"},
    };
    for (const FailingScript& c : cases) ExpectFailure(Play(c.text).failure, c);
}

}  // namespace
}  // namespace Brakk::Play
