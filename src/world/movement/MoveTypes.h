#pragma once
// The kinds of movement and the facing directions, and the fixed table of animation names through which
// entities, brains, jobs and scripts name movement and stand animations ("mg0" walks up, "ms2" stands
// facing down).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {

enum class MoveType : int {
    Undefined = -1,
    Idle = 0,
    Sneak,
    Walk,
    Run,
    RunToToilet,
    Skating,
    CarryBowlingBall,
    CarryPie,
    CarrySki,
    CarryFifi,
    Start,
    SneakFast,
    Stair,
    MoveTypeCount
};

// The digit of an animation name is its cardinal direction (0 Up, 1 Right, 2 Down, 3 Left); a trailing
// "x" marks the diagonal that follows it clockwise.
enum class MoveDir : int {
    Undefined = -1,
    Up = 0,
    Right,
    Down,
    Left,
    UpRight,
    DownRight,
    DownLeft,
    UpLeft,
    MoveDirCount
};

std::string_view ToString(MoveType type);
std::string_view ToString(MoveDir dir);

class MoveAnimNames {
  public:
    static constexpr int RowCount = static_cast<int>(MoveType::MoveTypeCount);
    static constexpr int ColumnCount = static_cast<int>(MoveDir::MoveDirCount);
    static constexpr std::string_view Unassigned = "<unassigned>";

    // The table cell; Unassigned for a kind or direction outside the table.
    static std::string_view GetAnimName(MoveType moveType, MoveDir moveDir);
    // The row's eight names in MoveDir order; empty for Undefined.
    static std::vector<std::string> GetAnimNames(MoveType moveType);
    // The first kind (in MoveType order) whose row holds the name, ignoring case; Undefined when none.
    static MoveType GuessMoveTypeByAnimName(std::string_view animName);
    // From the last cardinal digit after the first character, and an "x" right after it.
    static MoveDir GuessMoveDirByAnimName(std::string_view animName);
};

}  // namespace Brakk::Game
