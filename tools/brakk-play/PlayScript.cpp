/*
 * Turns script text into a flat list of checked lines that a run can step through by index, with
 * no nesting left to work out. ParseScript cuts the text into lines, drops comments, splits the
 * rest into words and hands each line to Check before keeping it. A stack of open "if" lines fills
 * in the jump indexes as "else" and "end" turn up. The first fault stops the reading, and the
 * result then holds the error and no lines. The small word parsers at the end are shared with
 * Check, so a number that passes the check also parses later.
 */
#include "PlayScript.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace Brakk::Play {

namespace {

// The carriage return counts as a blank, so a file with Windows line ends leaves none on the last
// word. "  use\tdoor\r" gives "use" and "door"; a line of blanks gives an empty list, which
// ParseScript takes as no order.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of the line bring the loop here with nothing read; without this test
        // they would add an empty word and upset the argument count.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// "signed in", "signed out", "achievements open", "achievements closed": the online service's state.
bool IsServiceState(const PlayLine& line) {
    if (line.ArgCount() != 2) return false;
    if (line.Arg(0) == "signed") return line.Arg(1) == "in" || line.Arg(1) == "out";
    if (line.Arg(0) == "achievements") return line.Arg(1) == "open" || line.Arg(1) == "closed";
    return false;
}

// Checks one line's shape; the reason when it is wrong.
std::optional<std::string> Check(const PlayLine& line) {
    // Needs at least one word, since Verb reads the first one and ArgCount subtracts it.
    // ParseScript skips empty lines before it calls this.
    const std::string& verb = line.Verb();
    const std::size_t n = line.ArgCount();
    // As in the whole function, an empty optional means the line is right and a filled one carries
    // the complaint.
    auto wants = [&](std::size_t count, std::string_view form) -> std::optional<std::string> {
        if (n == count) return std::nullopt;
        return fmt::format("'{0}' takes the form '{1}'", verb, form);
    };
    if (verb == "level") return wants(1, "level NAME");
    if (verb == "press") return wants(1, "press NAME");
    if (verb == "hold") return wants(1, "hold NAME");
    if (verb == "release") return wants(0, verb);
    if (verb == "click") return wants(1, "click NAME");
    if (verb == "use") return wants(1, "use KEY");
    if (verb == "combine") return wants(2, "combine ITEM KEY");
    if (verb == "walk") return wants(1, "walk ROOM");
    if (verb == "go") return wants(1, "go ROOM");
    if (verb == "sneak") {
        if (n == 1 && (line.Arg(0) == "on" || line.Arg(0) == "off")) return std::nullopt;
        return "'sneak' takes 'on' or 'off'";
    }
    if (verb == "back" || verb == "tutorials" || verb == "pause") return wants(0, verb);
    if (verb == "hide") return wants(0, verb);
    if (verb == "signin") {
        if (n == 1 && (line.Arg(0) == "accept" || line.Arg(0) == "decline")) return std::nullopt;
        return "'signin' takes 'accept' or 'decline'";
    }
    if (verb == "achievements") {
        if (n == 1 && (line.Arg(0) == "close" || line.Arg(0) == "signout")) return std::nullopt;
        return "'achievements' takes 'close' or 'signout'";
    }
    if (verb == "minigame") {
        // Tests whether the word parsed, not which ending it names, so "win" passes although it is
        // the enum's zero value.
        if (n == 0 || (n == 1 && ParseMiniGameEnd(line.Arg(0)))) return std::nullopt;
        return "'minigame' takes 'win', 'lose' or 'leave' (or nothing, to win)";
    }
    if (verb == "wait" || verb == "monkey") {
        if (auto bad = wants(1, verb + " SECONDS")) return bad;
        // The optional is tested, not the number in it: "wait 0" is accepted.
        if (!ParseSeconds(line.Arg(0))) return fmt::format("'{0}' is no number of seconds", line.Arg(0));
        return std::nullopt;
    }
    if (verb == "if") {
        // The condition takes the forms of "until", and holds or not the moment it is read.
        PlayLine condition = line;
        // Only the verb is swapped, so "if coins 5" is checked as "until coins 5". The second call
        // sees "until" and goes no deeper, and any form added to "until" is accepted by "if" as
        // well.
        condition.words.front() = "until";
        if (n == 0 || Check(condition))
            return "'if' takes a condition as 'until' does: 'if ACTOR in ROOM', 'if coins N', ...";
        return std::nullopt;
    }
    if (verb == "else" || verb == "end") return wants(0, verb);
    if (verb == "until") {
        if (n == 1 && (line.Arg(0) == "end" || line.Arg(0) == "trick")) return std::nullopt;
        if (n == 2 && (line.Arg(0) == "coins" || line.Arg(0) == "lives")) {
            if (!ParseCount(line.Arg(1))) return fmt::format("'{0}' is no count", line.Arg(1));
            return std::nullopt;
        }
        // Only the word count is checked for names: a misspelt screen, room or actor passes here.
        if (n == 2 && (line.Arg(0) == "screen" || line.Arg(0) == "closed")) return std::nullopt;
        if (IsServiceState(line)) return std::nullopt;
        // The keyword stands second because the actor comes first. Each name has to be a single
        // word, as blanks always split.
        if (n == 3 && (line.Arg(1) == "in" || line.Arg(1) == "state")) return std::nullopt;
        return "'until' takes 'ACTOR in ROOM', 'ACTOR in ROOM/OBJECT', 'ACTOR state NAME', 'coins N', 'lives "
               "N', "
               "'screen NAME', 'signed in|out', 'achievements open|closed', 'trick' or 'end'";
    }
    if (verb == "expect") {
        if (n == 1 && (line.Arg(0) == "won" || line.Arg(0) == "lost")) return std::nullopt;
        if (n == 2 && (line.Arg(0) == "coins" || line.Arg(0) == "lives")) {
            if (!ParseCount(line.Arg(1))) return fmt::format("'{0}' is no count", line.Arg(1));
            return std::nullopt;
        }
        if (n == 2 && (line.Arg(0) == "screen" || line.Arg(0) == "closed" || line.Arg(0) == "solved" ||
                       line.Arg(0) == "unsolved"))
            return std::nullopt;
        if (n == 3 && line.Arg(0) == "option") return std::nullopt;
        if (IsServiceState(line) || (n == 2 && line.Arg(0) == "achievement")) return std::nullopt;
        return "'expect' takes 'coins N', 'lives N', 'won', 'lost', 'screen NAME', 'closed NAME', 'solved "
               "LEVEL', 'unsolved LEVEL', 'option NAME VALUE', 'signed in|out', 'achievements open|closed' "
               "or "
               "'achievement ID'";
    }
    if (verb == "shot") {
        if (auto bad = wants(1, "shot FILE.png")) return bad;
        std::string_view file = line.Arg(0);
        // Five characters is the least that leaves a name before the ending: "a.png" passes,
        // ".png" does not. The comparison is case-sensitive, so "a.PNG" is refused.
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
            return "a shot is written as a .png file";
        return std::nullopt;
    }
    return fmt::format("unknown order '{0}'", verb);
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript out;
    auto fail = [&out](int line, std::string reason) {
        out.error = ScriptError{line, std::move(reason)};
        // Lines read before the fault are dropped, so a caller never gets half a script.
        out.lines.clear();
        return out;
    };
    // The "if" lines still open, innermost last, with the "else" each has met.
    struct Open {
        std::size_t ifLine;
        // Stays empty until an "else" is met; a second "else" is refused by it, and "end" chooses
        // by it which line to patch.
        std::optional<std::size_t> elseLine;
    };
    std::vector<Open> open;
    int number = 0;
    std::size_t pos = 0;
    // The "<=" lets an empty text, or the empty rest after a final newline, through for one pass,
    // which ends at the break below. An empty script gives no lines and no error.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        ++number;
        pos = end + 1;
        std::string_view content = raw;
        // The mark counts anywhere, even inside a word: "use door#2" is read as "use door".
        if (std::size_t hash = content.find('#'); hash != std::string_view::npos)
            content = content.substr(0, hash);
        PlayLine line;
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        line.number = number;
        line.words = SplitWords(content);
        if (line.words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Keeps the line as written, with indentation and comment, and as a copy, because the text
        // belongs to the caller.
        line.text = std::string(raw);
        while (!line.text.empty() && (line.text.back() == '\r' || line.text.back() == ' '))
            line.text.pop_back();
        if (auto reason = Check(line)) return fail(number, *reason);
        // The place this line will take once it is pushed. Jumps count kept lines from zero, not
        // lines of the file.
        const std::size_t index = out.lines.size();
        if (line.Verb() == "if") {
            open.push_back({index, std::nullopt});
        } else if (line.Verb() == "else") {
            if (open.empty()) return fail(number, "'else' without an 'if'");
            if (open.back().elseLine) return fail(number, "a second 'else' for one 'if'");
            open.back().elseLine = index;
            // The failing "if" lands just past the "else"; landing on the "else" itself would jump
            // on to the "end". An index not yet filled is fine here, since at least the "end" must
            // follow.
            out.lines[open.back().ifLine].jump = index + 1;
        } else if (line.Verb() == "end") {
            if (open.empty()) return fail(number, "'end' without an 'if'");
            // The side that ran goes on after the "end": an "if" without "else" skips to it, and so
            // does the "else" that the first side reaches.
            const std::size_t from = open.back().elseLine ? *open.back().elseLine : open.back().ifLine;
            out.lines[from].jump = index;
            open.pop_back();
        }
        // Comes after the branch handling, which still reads the verb; the move empties the line.
        out.lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    // Names the innermost open "if". Its number is read before the call, as fail clears the lines.
    if (!open.empty()) return fail(out.lines[open.back().ifLine].number, "this 'if' has no 'end'");
    return out;
}

// The whole word must be used up, so "12s" is refused. from_chars also reads "inf" and "nan",
// which is why the finite test is there.
std::optional<double> ParseSeconds(std::string_view word) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// Arg gives an empty view for a missing word, so a bare "minigame" reads as a win.
std::optional<MiniGameEnd> ParseMiniGameEnd(std::string_view word) {
    if (word.empty() || word == "win") return MiniGameEnd::Win;
    if (word == "lose") return MiniGameEnd::Lose;
    if (word == "leave") return MiniGameEnd::Leave;
    return std::nullopt;
}

// "3.5" stops at the point and is refused, as are "-1" and a number too large for an int.
std::optional<int> ParseCount(std::string_view word) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace Brakk::Play
