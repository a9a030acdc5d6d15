#pragma once
// A playthrough script: one order a line, words separated by blanks, "#" starting a comment. Reading
// checks every line's verb and word count, and that each "if" has its "end", so that a typing mistake
// fails before the game starts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Play {

struct PlayLine {
    int number = 0;  // 1-based, in the script file
    std::string text;
    std::vector<std::string> words;  // words[0] is the verb
    // "if": the index of the line the run goes on at when its condition does not hold (the one after its
    // "else", or its "end"); "else": the index of its "end".
    std::size_t jump = 0;

    const std::string& Verb() const { return words.front(); }
    std::string_view Arg(std::size_t index) const {
        return index + 1 < words.size() ? std::string_view(words[index + 1]) : std::string_view();
    }
    std::size_t ArgCount() const { return words.size() - 1; }
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// The lines with an order, in order; or the first line that cannot be read.
struct ParsedScript {
    std::vector<PlayLine> lines;
    std::optional<ScriptError> error;
};
ParsedScript ParseScript(std::string_view text);

// A number of seconds ("12", "0.5"); none when it is none, or negative.
std::optional<double> ParseSeconds(std::string_view word);
std::optional<int> ParseCount(std::string_view word);

// How "minigame" ends the running game: won (the default), lost or left.
enum class MiniGameEnd { Win, Lose, Leave };
std::optional<MiniGameEnd> ParseMiniGameEnd(std::string_view word);

}  // namespace Brakk::Play
