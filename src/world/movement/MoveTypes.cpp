/*
 * Translates between a move type plus direction and an animation name through one constant table,
 * whose rows and columns are indexed directly by the enum values. Going from enums to a name is a
 * range-checked cell read. Going back splits in two: the type comes from a scan of the table, the
 * direction from the characters of the name alone, without the table. There is no mutable state,
 * so calls do not depend on order.
 */
#include "world/movement/MoveTypes.h"

#include "engine/base/Names.h"

namespace Brakk::Game {

namespace {

using Row = std::array<std::string_view, MoveAnimNames::ColumnCount>;
constexpr std::string_view U = MoveAnimNames::Unassigned;

// Rows must stay in MoveType order and columns in MoveDir order, since both enums are cast
// straight to indices. Four-way kinds fill their diagonal columns with U; a cell left out would
// become an empty view instead of Unassigned.
constexpr std::array<Row, MoveAnimNames::RowCount> kMove = {{
    {"ms0", "ms1", "ms2", "ms3", "ms0x", "ms1x", "ms2x", "ms3x"},
    {"sn0", "sn1", "sn2", "sn3", "sn0x", "sn1x", "sn2x", "sn3x"},
    {"mg0", "mg1", "mg2", "mg3", "mg0x", "mg1x", "mg2x", "mg3x"},
    {"mr0", "mr1", "mr2", "mr3", U, U, U, U},
    {"mrwc0", "mrwc1", "mrwc2", "mrwc3", U, U, U, U},
    {"skate1", "skate1", "skate1", "skate1", U, U, U, U},
    {"mgbowling1", "mgbowling1", "mgbowling1", "mgbowling1", "mgbowling1", "mgbowling1", "mgbowling1",
     "mgbowling1"},
    {"piewalk0", "piewalk1", "piewalk2", "piewalk3", U, U, U, U},
    {"mg0", "skiwalk1", "skiwalk2", "mg3", U, U, U, U},
    {"mg0_fifi", "mg1_fifi", "mg2_fifi", "mg3_fifi", U, U, U, U},
    {"ms0", "ms1", "ms2", "ms3", U, U, U, U},
    {"mg0", "mg1", "mg2", "mg3", "mg0x", "mg1x", "mg2x", "mg3x"},
    {"stair0", "stair1", "stair2", "stair3", U, U, U, U},
}};

constexpr std::array<std::string_view, MoveAnimNames::RowCount> kTypeNames = {
    "Idle",     "Sneak",    "Walk",      "Run",   "RunToToilet", "Skating", "CarryBowlingBall",
    "CarryPie", "CarrySki", "CarryFifi", "Start", "SneakFast",   "Stair"};
constexpr std::array<std::string_view, MoveAnimNames::ColumnCount> kDirNames = {
    "Up", "Right", "Down", "Left", "UpRight", "DownRight", "DownLeft", "UpLeft"};

}  // namespace

std::string_view ToString(MoveType type) {
    int i = static_cast<int>(type);
    if (type == MoveType::Undefined) return "Undefined";
    if (type == MoveType::MoveTypeCount) return "MoveTypeCount";
    // Undefined (-1) and the count value are already handled, so the range test catches only
    // integers cast from outside the enum.
    return i >= 0 && i < MoveAnimNames::RowCount ? kTypeNames[i] : "Unknown";
}

std::string_view ToString(MoveDir dir) {
    int i = static_cast<int>(dir);
    if (dir == MoveDir::Undefined) return "Undefined";
    if (dir == MoveDir::MoveDirCount) return "MoveDirCount";
    return i >= 0 && i < MoveAnimNames::ColumnCount ? kDirNames[i] : "Unknown";
}

std::string_view MoveAnimNames::GetAnimName(MoveType moveType, MoveDir moveDir) {
    int row = static_cast<int>(moveType);
    int column = static_cast<int>(moveDir);
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount) return Unassigned;
    return kMove[row][column];
}

std::vector<std::string> MoveAnimNames::GetAnimNames(MoveType moveType) {
    int row = static_cast<int>(moveType);
    if (row < 0 || row >= RowCount) return {};
    // Copies the whole row, placeholders included: Run yields "mr0" to "mr3" followed by four
    // "<unassigned>" strings, so an index into the result is still a MoveDir.
    return {kMove[row].begin(), kMove[row].end()};
}

MoveType MoveAnimNames::GuessMoveTypeByAnimName(std::string_view animName) {
    if (animName.empty()) return MoveType::Undefined;
    for (int row = 0; row < RowCount; ++row) {
        for (std::string_view name : kMove[row]) {
            // Some names stand in several rows, and the earliest wins: "mg0" gives Walk, not
            // CarrySki or SneakFast, and "ms2" gives Idle, not Start.
            if (Engine::NameEquals(name, animName)) return static_cast<MoveType>(row);
        }
    }
    return MoveType::Undefined;
}

MoveDir MoveAnimNames::GuessMoveDirByAnimName(std::string_view animName) {
    if (animName.empty()) return MoveDir::Undefined;
    constexpr std::array<std::pair<char, std::pair<MoveDir, MoveDir>>, 4> digits = {{
        {'0', {MoveDir::Up, MoveDir::UpRight}},
        {'1', {MoveDir::Right, MoveDir::DownRight}},
        {'2', {MoveDir::Down, MoveDir::DownLeft}},
        {'3', {MoveDir::Left, MoveDir::UpLeft}},
    }};
    for (auto& [digit, dirs] : digits) {
        std::size_t at = animName.rfind(digit);
        // A digit that opens the name is not taken as a direction.
        if (at == std::string_view::npos || at == 0) continue;
        // The size test keeps the lookahead inside the view. "mg1x" has '1' at 2 and 'x' at 3,
        // giving DownRight; in "mg0_fifi" an underscore follows the digit, giving Up.
        bool diagonal = at + 1 < animName.size() && animName[at + 1] == 'x';
        return diagonal ? dirs.second : dirs.first;
    }
    return MoveDir::Undefined;
}

}  // namespace Brakk::Game
