#pragma once
// Tarvo, on a beach of four rooms (the beach's two halves, the pond and the shop): the neighbour asks
// Mirelle for a game of table tennis, plays, goes water-skiing, eats eel sushi from the chef, lets off
// a firework rocket and kicks the kid's sand lion. The player's tricks as he meets them: the egg on the
// table (Mirelle beats him), the nailed ski, the tyre tube in the shop (the blind chef serves it, the
// seeing one takes it away), the rope on the firework and the iron sand lion. The chef takes his
// glasses off and on in turns; without them he is his blind twin, whose own copy of the script stands
// down so that one copy runs the pair.

#include "scripts_series2/CharacterBrakk2.h"
#include "scripts_series2/NeighborBrakk2.h"

namespace Brakk::Game::LevelTarvo {

namespace Rooms {
inline constexpr std::string_view Pond = "pond";
inline constexpr std::string_view BeachRight = "beachright";
inline constexpr std::string_view BeachLeft = "beachleft";
inline constexpr std::string_view Shop = "shop";
}  // namespace Rooms

namespace Actors {
inline constexpr std::string_view Chef = "shop/chef";
inline constexpr std::string_view ChefBlind = "shop/chef_blind";
inline constexpr std::string_view Kid = "kid";
}  // namespace Actors

namespace WorldObjects {
inline constexpr std::string_view PingPong = "beachright/pingpong";
inline constexpr std::string_view PingPongGuarded = "beachright/pingpong_guarded";
inline constexpr std::string_view PingPongEgg = "beachright/pingpong_egg";
inline constexpr std::string_view PingPongEggGuarded = "beachright/pingpong_egg_guarded";
inline constexpr std::string_view MirelleMat = "beachright/mat";
inline constexpr std::string_view MirelleMatGuarded = "beachright/mat_guarded";
inline constexpr std::string_view WaterSki = "beachleft/waterski";
inline constexpr std::string_view WaterSkiGuarded = "beachleft/waterski_guarded";
inline constexpr std::string_view WaterSkiNailed = "beachleft/waterski_nailed";
inline constexpr std::string_view WaterSkiNailedGuarded = "beachleft/waterski_nailed_guarded";
inline constexpr std::string_view Tube = "shop/tube";
inline constexpr std::string_view Glasses = "shop/glasses";
inline constexpr std::string_view GlassesGuarded = "shop/glasses_guarded";
inline constexpr std::string_view SandLion = "beachleft/sandlion";
inline constexpr std::string_view SandLionIron = "beachleft/sandlion_iron";
inline constexpr std::string_view Firework = "beachleft/firework";
inline constexpr std::string_view FireworkRope = "beachleft/firework_rope";
inline constexpr std::string_view Rocket = "beachleft/rocket";
inline constexpr std::string_view RocketRope = "beachleft/rocket_rope";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view Play = "play";
inline constexpr std::string_view Skiing = "skiing";
inline constexpr std::string_view PutSki = "putski";
inline constexpr std::string_view Pant = "pant";
inline constexpr std::string_view Talk = "talk";
inline constexpr std::string_view TakeTyre = "take_tyre";
inline constexpr std::string_view CutTyre = "cut_tyre";
inline constexpr std::string_view EatTyre = "eat_tyre";
inline constexpr std::string_view CutEel = "cut_eel";
inline constexpr std::string_view EatEel = "eat_eel";
inline constexpr std::string_view Kick = "kick";
inline constexpr std::string_view Laugh = "laugh";
inline constexpr std::string_view Build = "build";
inline constexpr std::string_view Dirt = "dirt";
inline constexpr std::string_view Ignite = "ignite";
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view LookAround = "lookaround";
inline constexpr std::string_view Disappear = "disappear";
inline constexpr std::string_view Invisible = "inv";
inline constexpr std::string_view Wakeup = "wakeup";
inline constexpr std::string_view Put = "put";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Search = "search";
// His head while he skis, and after.
inline constexpr std::string_view HeadInactive = "inactive";
inline constexpr std::string_view HeadNormal = "normal";
}  // namespace Anims

namespace Triggers {
inline constexpr std::string_view Egg = "egg";
inline constexpr std::string_view PingPong = "pingpong";
inline constexpr std::string_view Sun = "sun";
}  // namespace Triggers

namespace Icons {
inline constexpr std::string_view EelSushi = "eelsushi";
}  // namespace Icons

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk2> {
  public:
    // Seconds he waits at Mirelle's mat before he goes to the table.
    static constexpr float PingPongWaitSeconds = 6.0f;

    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;

    void GoAskMirelleState(ActorBrain& brain);
    void GoToPingPongState(ActorBrain& brain);
    void WaitForMirelleFightState(ActorBrain& brain);
    void GoToWaterSkiState(ActorBrain& brain);
    void ReturnWaterSkiState(ActorBrain& brain);
    void GoToEelSushiState(ActorBrain& brain);
    void GoToFireworkState(ActorBrain& brain);
    void GoToSandLionState(ActorBrain& brain);
    void RepairSandLionState(ActorBrain& brain);

  private:
    void AssignCachedItems();
    // Queues the kid's action on top of what the kid does.
    void PushKidAction(GameEntity* target, std::string_view actionName);
    void SetHead(ActorBrain& brain, std::string_view anim);

    Item* thePingPong = nullptr;
    Item* thePingPongGuarded = nullptr;
    Item* thePingPongEgg = nullptr;
    Item* thePingPongEggGuarded = nullptr;
    Item* theMirelleMat = nullptr;
    Item* theWaterSki = nullptr;
    Item* theWaterSkiGuarded = nullptr;
    Item* theWaterSkiNailed = nullptr;
    Item* theWaterSkiNailedGuarded = nullptr;
    Item* theTube = nullptr;
    Item* theSandLion = nullptr;
    Item* theSandLionIron = nullptr;
    Item* theFirework = nullptr;
    Item* theFireworkRope = nullptr;
    Item* theRocket = nullptr;
    Item* theRocketRope = nullptr;
    Actor* theChef = nullptr;
    Actor* theChefBlind = nullptr;
    Actor* theKid = nullptr;
    // He still has to ask Mirelle for a game.
    bool doAskMirelle = true;
};

class MirelleBrain : public Core::ExtendedSOOf<MirelleBrain, CharacterBrakk2> {
  public:
    // Seconds she waits after "sun" before she goes back to her mat.
    static constexpr float PingPongWaitSeconds = 2.5f;

    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToMirelleMatState(ActorBrain& brain);
    void WaitForMirelleMatState(ActorBrain& brain);
    void GoToPingPongState(ActorBrain& brain);
    void HurtNeighborState(ActorBrain& brain);

  protected:
    void OnEnabled() override;

  private:
    // When she is in the table (either twin), queues leaving it and switching it for the plain one.
    bool LeavingTable(ActorBrain& brain);

    Item* thePingPong = nullptr;
    Item* thePingPongGuarded = nullptr;
    Item* thePingPongEgg = nullptr;
    Item* thePingPongEggGuarded = nullptr;
    Item* theMirelleMat = nullptr;
    Item* theMirelleMatGuarded = nullptr;
    Actor* theNeighbor = nullptr;
    int startSpriteLayer = 0;
};

class ChefBrain : public Core::ExtendedSOOf<ChefBrain, CharacterBrakk2> {
  public:
    // Seconds he keeps his glasses on (also the first wait), and off.
    static constexpr float SeeSeconds = 5.0f;
    static constexpr float BlindSeconds = 10.0f;

    template <class F>
    static void Reflect(F& f) {
        CharacterBrakk2::Reflect(f);
    }

    void InitState(ActorBrain& brain) override;
    void WaitForNeighborState(ActorBrain& brain);
    void ProvideSushiState(ActorBrain& brain);
    // Whether he has put his glasses on; without glasses to put on, the blind twin takes his place.
    bool TryEquipGlasses(ActorBrain& brain);

    bool IsWearingGlasses() const { return isWearingGlasses; }

  protected:
    void OnEnabled() override;

  private:
    bool IsNeighborInMyRoom(ActorBrain& brain) const;

    Item* theGlasses = nullptr;
    Item* theGlassesGuarded = nullptr;
    Actor* theChef = nullptr;
    Actor* theChefBlind = nullptr;
    Actor* theNeighbor = nullptr;
    // Logic ticks until the next change of glasses.
    int waitTicks = 0;
    bool isWearingGlasses = true;
};

}  // namespace Brakk::Game::LevelTarvo
