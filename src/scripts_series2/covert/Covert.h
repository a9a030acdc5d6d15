#pragma once
// Covert, on a beach of four rooms (the beach's two halves, the pond and the shop): the neighbour lies on
// his mat with a beer, rakes at the pond, swims in the sea until a toy floats offshore (which the kid
// then fetches ashore) and crosses the pond's bridge. The player's tricks as he meets them: the crayfish
// in his mat, the rake on the ground or in the weed, the shark that Mirelle carries into the sea in place
// of the kid's submarine, and the damaged bridge, worse with the eel in the pond. Mirelle lies on her mat
// until the kid cries; then she carries the toy from the beach into the sea.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelCovert {

namespace Rooms {
inline constexpr std::string_view Pond = "pond";
inline constexpr std::string_view BeachRight = "beachright";
inline constexpr std::string_view BeachLeft = "beachleft";
inline constexpr std::string_view Shop = "shop";
}  // namespace Rooms

namespace WorldObjects {
inline constexpr std::string_view Crayfish = "beachleft/crayfish";
inline constexpr std::string_view Mat = "beachright/mat_hn";
inline constexpr std::string_view MatGuarded = "beachright/mat_hn_guarded";
inline constexpr std::string_view MatCrayfish = "beachright/mat_hn_manip";
inline constexpr std::string_view MatCrayfishGuarded = "beachright/mat_hn_guarded_manip";
inline constexpr std::string_view Coldbox = "beachright/coldbox";
inline constexpr std::string_view ColdboxCrayfish = "beachright/coldbox_crayfish";
inline constexpr std::string_view TheOcean = "beachright/theocean";
inline constexpr std::string_view TheOceanShark = "beachright/theocean_shark";
inline constexpr std::string_view Bridge = "pond/bridge";
inline constexpr std::string_view BridgeDamaged = "pond/bridge_damaged";
// The toys offshore have keys without a room.
inline constexpr std::string_view SubOffshore = "sub";
inline constexpr std::string_view SubShoreGuarded = "beachleft/sub_guarded";
inline constexpr std::string_view SubShore = "beachleft/sub";
inline constexpr std::string_view SharkOffshore = "shark";
inline constexpr std::string_view SharkShoreGuarded = "beachleft/shark_guarded";
inline constexpr std::string_view SharkShore = "beachleft/shark";
inline constexpr std::string_view Rake = "pond/rake";
inline constexpr std::string_view RakeGround = "pond/rake_ground";
inline constexpr std::string_view RakeWeed = "pond/rake_ground_weed";
inline constexpr std::string_view Pond = "pond/pond";
inline constexpr std::string_view PondEel = "pond/pond_eel";
inline constexpr std::string_view MatMirelle = "beachleft/mat_mirelle";
inline constexpr std::string_view MatMirelleGuarded = "beachleft/mat_mirelle_guarded";
inline constexpr std::string_view Kid = "kid";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Dive = "dive";
inline constexpr std::string_view Electrify = "electrify";
inline constexpr std::string_view Cry = "cry";
inline constexpr std::string_view RunAshore = "run_ashore";
inline constexpr std::string_view WaitSea = "waitsea";
inline constexpr std::string_view SeeShark = "seeshark";
inline constexpr std::string_view SeeSub = "seesub";
inline constexpr std::string_view Use = "use";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Leave = "leave";
inline constexpr std::string_view Look = "look";
inline constexpr std::string_view Wakeup = "wakeup";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Invisible = "inv";
// His head while he swims.
inline constexpr std::string_view HeadInactive = "inactive";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view KidCry = "kid_cry";
}  // namespace Triggers

namespace Icons {
inline constexpr std::string_view GoSwim = "goswim";
inline constexpr std::string_view Beer = "beer";
inline constexpr std::string_view Inactive = "inactive";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
        f.Field("sunTimeSeconds", &NeighborBrain::sunTimeSeconds);
    }

    NeighborBrain() = default;
    NeighborBrain(const NeighborBrain& other) : ExtendedSOOf(other), sunTimeSeconds(other.sunTimeSeconds) {}

    void InitState(ActorBrain& brain) override;

    void GoToMatState(ActorBrain& brain);
    void DrinkBeerState(ActorBrain& brain);
    void GoToRakeState(ActorBrain& brain);
    void GoToWaterState(ActorBrain& brain);
    void StartSubState(ActorBrain& brain);
    void SubAttackState(ActorBrain& brain);
    void SharkAttackState(ActorBrain& brain);
    void ShoutAtSharkState(ActorBrain& brain);
    void GoToPondState(ActorBrain& brain);

    // Seconds he lies on his mat.
    float sunTimeSeconds = 10;

  private:
    void AssignCachedItems();
    // Logic ticks of his animation of that name, for as long as he watches the toy.
    int WatchTicks(ActorBrain& brain, std::string_view animName) const;

    Item* theMat = nullptr;
    Item* theMatGuarded = nullptr;
    Item* theMatCrayfish = nullptr;
    Item* theMatCrayfishGuarded = nullptr;
    Item* theRake = nullptr;
    Item* theRakeGround = nullptr;
    Item* theRakeWeed = nullptr;
    Item* theOcean = nullptr;
    Item* theOceanShark = nullptr;
    Item* theSub = nullptr;
    Item* theSubOffshore = nullptr;
    Item* theSharkOffshore = nullptr;
    Item* theBridge = nullptr;
    Item* theBridgeDamaged = nullptr;
    Item* thePondEel = nullptr;
    Actor* theKid = nullptr;
};

class MirelleBrain : public Core::ExtendedSOOf<MirelleBrain, CharacterBrakk2> {
  public:
    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToMirelleMatState(ActorBrain& brain);
    void LetKidCryState(ActorBrain& brain);
    void GoToSubState(ActorBrain& brain);

  private:
    Item* theMirelleMat = nullptr;
    Item* theMirelleMatGuarded = nullptr;
    Item* theSub = nullptr;
    Item* theSubGuarded = nullptr;
    Item* theSubOffShore = nullptr;
    Item* theShark = nullptr;
    Item* theSharkGuarded = nullptr;
    Item* theSharkOffShore = nullptr;
    Actor* theKid = nullptr;
};

}  // namespace Brakk::Game::LevelCovert
