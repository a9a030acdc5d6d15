/*
 * Translates entity flags between their content names and their bits, with one table serving both
 * directions. Reading hands a single-name lookup to the shared flag parser, which gathers the bits
 * for the codec to cast back.
 */
#include "world/entities/EntityFlags.h"

#include "engine/base/Names.h"
#include "engine/scene/FlagNames.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Brakk::Game {

namespace {
// A new flag needs a row here and a higher count; a count above the number of rows would leave
// blank entries at the end.
constexpr std::array<std::pair<std::string_view, EntityFlag>, 17> kFlagNames = {{
    {"Container", EntityFlag::Container},
    {"MiniGame", EntityFlag::MiniGame},
    {"SingleUse", EntityFlag::SingleUse},
    {"HideOut", EntityFlag::HideOut},
    {"HideOutNeighbor", EntityFlag::HideOutNeighbor},
    {"Bad", EntityFlag::Bad},
    {"AutoTake", EntityFlag::AutoTake},
    {"Remove", EntityFlag::Remove},
    {"Stairs", EntityFlag::Stairs},
    {"ToBack", EntityFlag::ToBack},
    {"ToFront", EntityFlag::ToFront},
    {"ToLeft", EntityFlag::ToLeft},
    {"ToRight", EntityFlag::ToRight},
    {"NoInv", EntityFlag::NoInv},
    {"RoomAlarm", EntityFlag::RoomAlarm},
    {"NoiseBlockingHideOut", EntityFlag::NoiseBlockingHideOut},
    {"EndGame", EntityFlag::EndGame},
}};

bool FlagByName(std::string_view name, EntityFlag& out) {
    for (auto& [flagName, flag] : kFlagNames) {
        if (Engine::NameEquals(flagName, name)) {
            out = flag;
            return true;
        }
    }
    return false;
}
}  // namespace

// The whole value is compared, so HideOut with Bad (8 + 32 = 40) matches no row.
std::string_view ToString(EntityFlag flag) {
    for (auto& [name, f] : kFlagNames) {
        if (f == flag) return name;
    }
    return {};
}

}  // namespace Brakk::Game

namespace Brakk::Engine {

bool FieldCodec<Game::EntityFlag>::Read(Game::EntityFlag& out, const Value& v, ReadContext& ctx) {
    auto byName = [](std::string_view name, std::uint64_t& bits) {
        Game::EntityFlag flag = Game::EntityFlag::None;
        if (!Game::FlagByName(name, flag)) return false;
        bits = static_cast<std::uint64_t>(flag);
        return true;
    };
    std::uint64_t bits = 0;
    const bool ok = Detail::ParseFlagNames(v, ctx, "entity flag", byName, bits);
    // Written even when parsing fails, so the caller must check the result before relying on the
    // flags.
    out = static_cast<Game::EntityFlag>(bits);
    return ok;
}

}  // namespace Brakk::Engine
