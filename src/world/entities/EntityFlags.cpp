#include "world/entities/EntityFlags.h"

#include "engine/base/Names.h"

#include <array>
#include <utility>

namespace Brakk::Game {

namespace {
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

std::string_view ToString(EntityFlag flag) {
    for (auto& [name, f] : kFlagNames) {
        if (f == flag) return name;
    }
    return {};
}

}  // namespace Brakk::Game

namespace Brakk::Engine {

bool FieldCodec<Game::EntityFlag>::Read(Game::EntityFlag& out, const Value& v, ReadContext& ctx) {
    long long number = 0;
    if (Detail::ParseInt(v, number) && number >= 0) {
        out = static_cast<Game::EntityFlag>(number);
        return true;
    }
    Game::EntityFlag flags = Game::EntityFlag::None;
    auto addName = [&](const Value& item) {
        Game::EntityFlag flag;
        if (item.IsScalar() && Game::FlagByName(item.Text(), flag)) {
            flags = flags | flag;
            return true;
        }
        ctx.Error(item, "unknown entity flag '" + item.Text() + "'");
        return false;
    };
    bool ok = true;
    if (v.IsList()) {
        for (const Value& item : v.Items()) ok &= addName(item);
    } else if (!v.IsNull()) {
        ok = addName(v);
    }
    out = flags;
    return ok;
}

}  // namespace Brakk::Engine
