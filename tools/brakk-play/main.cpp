// brakk-play [--seed N] [--device mouse|touch|pad] [--data DIR] [--size WxH] [--hide SECONDS] [--trace]
// SCRIPT...
//
// Plays the real game offscreen from a script (SCRIPT may be "-" for standard input); several scripts are
// played one after the other in the one game, as a player goes from level to level. The last line of
// standard output is one JSON object with the result; the exit status is non-zero, with the script's
// name, line and the reason on standard error, when a line fails or the game logs an error.

#include "PlayHarness.h"
#include "PlayScript.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns the command line into PlayOptions and a list of scripts, then plays the scripts in order
// on one PlayHarness until one of them fails. Every script is parsed before the harness exists, so
// a mistake in the last one shows before the first is played. Exit status 2 means a bad command
// line or a script file that cannot be opened, 1 a script that does not parse, a harness that does
// not start or a failed line, and 0 a finished run or the help text.
int Usage(std::string_view problem) {
    fmt::print(stderr, "brakk-play: {0}\n", problem);
    fmt::print(
        stderr,
        "usage: brakk-play [--seed N] [--device mouse|touch|pad] [--data DIR] [--size WxH] [--hide SECONDS] "
        "[--trace] SCRIPT...\n");
    return 2;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so the
// end pointer is checked as well as the error. "12x" is refused, although value then holds 12
// already, and so are empty text and a leading space or plus sign. Use value only when this
// returns true.
bool ParseNumber(std::string_view text, auto& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Brakk::Play;
    PlayOptions options;
    std::vector<std::string> scriptNames;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the word after the option and moves i onto it, so that the loop does not read it
        // again as an option or a script. Call it at most once for an option, since a second call
        // would take one more word. Empty when the option is the last word.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            fmt::print(
                "usage: brakk-play [--seed N] [--device mouse|touch|pad] [--data DIR] [--size WxH] "
                "[--hide SECONDS] [--trace] SCRIPT...\n\n"
                "Several scripts are played one after the other in one game.\n"
                "A script has one order a line ('#' starts a comment):\n"
                "  level NAME                     into the level through the game's screens\n"
                "  use KEY | combine ITEM KEY     use an object (room/object), or an item on it\n"
                "  walk ROOM | hide | sneak on|off | press NAME\n"
                "  hold NAME | release            the pointer down on a control and kept there, then up\n"
                "  hide                           into the nearest hideout without a mini game; hidden in\n"
                "                                 it already, he stays (so does 'use' of his hideout)\n"
                "  go ROOM                        the order to walk there, and on at once while he walks\n"
                "  minigame [win|lose|leave]      play the mini game that the last order opened to that end\n"
                "        (win when left out): a dexterity game is won by keeping the cursor in the green\n"
                "        and lost by letting it drift; a search game is won by rolling every reel to the\n"
                "        item (it cannot be lost); a hide game is won by balancing the ball for 20 seconds\n"
                "        and then leaving the hideout, and lost by letting the ball fall; leave clicks or\n"
                "        taps beside the game, or presses the controller's B\n"
                "  click NAME                     press a control of the screens by the device\n"
                "  back                           the device's way back: Escape, the pad's B, or by touch "
                "the\n"
                "                                 Back on screen (the system's Back key where there is "
                "none)\n"
                "  tutorials                      from now on, read each tutorial that shows and go on\n"
                "  pause                          pause the level by the device's own means\n"
                "  until ACTOR in ROOM[,ROOM...] (in any of them) | ACTOR in ROOM/OBJECT |\n"
                "        ACTOR state NAME | OBJECT in ROOM | coins N | lives N | screen NAME |\n"
                "        closed NAME | trick (one is playing) | end\n"
                "        wait on what happens (at most ten minutes of game time)\n"
                "  if CONDITION ... [else ...] end  the lines of one side only: the first when the\n"
                "        condition (one of 'until''s) holds as the 'if' is read, else the other\n"
                "  expect coins N | lives N | won | lost | screen NAME | closed NAME | [un]solved LEVEL |\n"
                "         option NAME VALUE       (a setting as the settings file writes it) |\n"
                "         signed in|out | achievements open|closed | achievement ID (unlocked on the\n"
                "         service's screen); until takes signed and achievements too\n"
                "  signin accept|decline          the player's answer whenever the service asks to sign in\n"
                "  achievements close|signout     press a button of the service's achievements screen\n"
                "  wait SECONDS | monkey SECONDS | shot FILE.png\n"
                "A NAME of the screens is a control's name, or a path below one: "
                "LevelEndScreen/Box/Restart.\n"
                "--data DIR plays on that data folder as it is (an empty one is a new player, and a second\n"
                "run on it sees what the first saved); without it the run gets a temporary player who has\n"
                "every season open and every tutorial done.\n"
                "--hide SECONDS: on entering each level Jasko first hides that long in the nearest hideout\n"
                "without a mini game, as 'hide' does, and the script goes on from there. --seed N seeds the\n"
                "game's random numbers (1 when left out).\n"
                "Write a walkthrough with --trace: it prints each state, room, trick, coin, life and "
                "warning\n"
                "with its logic tick. Wait on the characters, not on the clock.\n");
            return 0;
        }
        if (arg == "--seed") {
            auto v = value();
            if (!v || !ParseNumber(*v, options.seed)) return Usage("--seed takes a whole number");
        } else if (arg == "--device") {
            auto v = value();
            // A missing word and one that ParseDevice does not know both end up as an empty
            // device, so one test covers them.
            auto device = v ? ParseDevice(*v) : std::nullopt;
            if (!device) return Usage("--device takes mouse, touch or pad");
            options.device = *device;
        } else if (arg == "--data") {
            auto v = value();
            if (!v) return Usage("--data takes a folder");
            options.dataFolder = std::filesystem::path(std::string(*v));
        } else if (arg == "--size") {
            auto v = value();
            // A missing word counts as one without an x, and that test stands first below because
            // the later ones use the text of v.
            std::size_t x = v ? v->find('x') : std::string_view::npos;
            // Splits at the first x: 1280x720 has it at index 4, which leaves 1280 and 720. In
            // 1280x720x2 the second part is 720x2, which ParseNumber refuses. Both sides must lie
            // from 64 to 8192, limits included.
            if (x == std::string_view::npos || !ParseNumber(v->substr(0, x), options.width) ||
                !ParseNumber(v->substr(x + 1), options.height) || options.width < 64 || options.height < 64 ||
                options.width > 8192 || options.height > 8192)
                return Usage("--size takes WIDTHxHEIGHT, such as 1280x720");
        } else if (arg == "--hide") {
            auto v = value();
            std::optional<double> seconds = v ? ParseSeconds(*v) : std::nullopt;
            if (!seconds || *seconds > 3600) return Usage("--hide takes seconds, such as 7 or 0.5");
            options.hideFirst = seconds;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg.starts_with("--")) {
            return Usage(fmt::format("unknown option '{0}'", arg));
        } else {
            // A single "-" lands here because it lacks the second dash, and is read as standard
            // input further down.
            scriptNames.emplace_back(arg);
        }
    }
    if (scriptNames.empty()) return Usage("no script given");

    // Every script is read, and its lines checked, before the game starts.
    std::vector<ParsedScript> scripts;
    // Each turn either adds one script or leaves main, so scripts[i] belongs to scriptNames[i];
    // the message about a failed line relies on that.
    for (const std::string& name : scriptNames) {
        std::stringstream text;
        if (name == "-") {
            text << std::cin.rdbuf();
        } else {
            std::ifstream file(name, std::ios::binary);
            if (!file) return Usage(fmt::format("the script '{0}' cannot be read", name));
            text << file.rdbuf();
        }
        // An empty file sets the fail state of text, as no character was inserted, but str() still
        // gives an empty string, so ParseScript gets to judge it.
        scripts.push_back(ParseScript(text.str()));
        // The first script with an error ends the program, with no JSON result since there is no
        // harness yet to ask for a report.
        if (scripts.back().error) {
            const ScriptError& bad = *scripts.back().error;
            fmt::print(stderr, "{0}:{1}: {2}\n", name, bad.line, bad.reason);
            return 1;
        }
    }

    PlayHarness harness(options);
    std::string error;
    // A failed start still prints the report, so that a caller reading the last line of standard
    // output finds JSON there.
    if (!harness.Start(error)) {
        fmt::print(stderr, "brakk-play: {0}\n", error);
        fmt::print("{0}\n", ToJson(harness.Report()));
        return 1;
    }
    // Empty as long as no script has failed. It decides both when the loop stops and the exit
    // status: if the second of three scripts fails, the message takes scriptNames[1] and the third
    // is not played.
    std::optional<ScriptError> failure;
    for (std::size_t i = 0; i < scripts.size() && !failure; ++i) {
        failure = harness.Run(scripts[i]);
        if (failure) fmt::print(stderr, "{0}:{1}: {2}\n", scriptNames[i], failure->line, failure->reason);
    }
    std::fflush(stdout);
    fmt::print("{0}\n", ToJson(harness.Report()));
    return failure ? 1 : 0;
}
