#pragma once
// An entity's kinds and roles as a bit set, its object class, and the few shared enumerations that the
// entity carries for the logic (the tutorial it triggers, the kind of mini game it offers).

#include "engine/scene/Registry.h"

#include <cstdint>
#include <string_view>

namespace Brakk::Game {

enum class EntityFlag : std::uint32_t {
    None = 0,
    Container = 1,
    MiniGame = 2,
    SingleUse = 4,
    HideOut = 8,
    HideOutNeighbor = 16,
    Bad = 32,
    AutoTake = 64,
    Remove = 128,
    Stairs = 256,
    ToBack = 512,
    ToFront = 1024,
    ToLeft = 2048,
    ToRight = 4096,
    NoInv = 8192,
    RoomAlarm = 16384,
    NoiseBlockingHideOut = 32768,
    EndGame = 65536,
};

constexpr EntityFlag operator|(EntityFlag a, EntityFlag b) {
    return static_cast<EntityFlag>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr EntityFlag operator&(EntityFlag a, EntityFlag b) {
    return static_cast<EntityFlag>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr EntityFlag operator~(EntityFlag a) {
    return static_cast<EntityFlag>(~static_cast<std::uint32_t>(a));
}

enum class ObjectClass : int { Unspecified = 0, Item = 1, Portal = 2, Actor = 3, Unknown = 4 };

enum class TutorialID : int {
    None = 0,
    Alert,
    Avoid,
    Beating,
    Chain,
    Collect,
    Combine,
    Combo,
    Container,
    Escape,
    Explore,
    Goal,
    Habits,
    Hide,
    Lives,
    MinigameDexterity,
    MinigameHide,
    MinigameSearch,
    Perishable,
    Setup,
    Sneak,
};

enum class MiniGameType : int { Undefined = 0, TrickMiniGame = 1, SearchMiniGame = 2, HideMiniGame = 3 };

// What an entity's mini-game handler tells the entity; the mini games implement it.
class IMiniGameOffer {
  public:
    virtual ~IMiniGameOffer() = default;
    virtual MiniGameType GetMiniGameType() const = 0;
};

// The name of a flag ("HideOut"), or an empty view for a combination.
std::string_view ToString(EntityFlag flag);

}  // namespace Brakk::Game

namespace Brakk::Engine {

// Flags are written in content as a name, a list of names or a number.
template <>
struct FieldCodec<Game::EntityFlag> {
    static bool Read(Game::EntityFlag& out, const Value& v, ReadContext& ctx);
    static void Copy(const Game::EntityFlag& from, Game::EntityFlag& to, const CopyContext&) { to = from; }
};

}  // namespace Brakk::Engine
