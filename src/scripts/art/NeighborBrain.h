#pragma once
// Art: the neighbour lives as an artist in an endless circuit. He poses for a photograph in the bedroom,
// chalks his hands and puts the camera back, works at the potter's wheel in the kitchen, sculpts a statue
// in the living room standing on a footstool, and paints a picture on the balcony with the dove as his
// model. A flashy camera, a fast wheel, pins on the stool, an unlocked footstool, a smeared picture and
// the freed dove are the player's tricks; a banana peel makes him slip. The dove tries to flee whenever
// someone comes onto the balcony and returns when it is empty again.

#include "scripts/DoveBrainBase.h"
#include "scripts/house/NeighborBrakk1.h"

#include <array>

namespace Brakk::Game::LevelArt {

namespace WorldObjects {
inline constexpr std::string_view PosingSpot = "bed/posingspot";
inline constexpr std::string_view MagnesiumBottle = "bed/magnesiumbottle";
inline constexpr std::string_view Camera = "bed/camera";
inline constexpr std::string_view CameraFlashy = "bed/camera_flashy";
inline constexpr std::string_view PottersWheel = "kit/potterswheel";
inline constexpr std::string_view FastPottersWheel = "kit/potterswheel_fast";
inline constexpr std::string_view Stool = "kit/stool";
inline constexpr std::string_view StoolPins = "kit/stool_pins";
inline constexpr std::string_view Statue = "lir/statue";
inline constexpr std::string_view StatueBroken = "lir/statue_broken";
inline constexpr std::string_view FootStool = "lir/footstool";
inline constexpr std::string_view UnlockedFootStool = "lir/footstool_unlocked";
inline constexpr std::string_view Picture = "bal/picture";
inline constexpr std::string_view PictureEmpty = "bal/picture_empty";
inline constexpr std::string_view PictureSmeared = "bal/picture_smeared";
inline constexpr std::string_view FreeDove = "bal/dove_free";
inline constexpr std::string_view Dove = "aux";
}  // namespace WorldObjects

namespace Rooms {
inline constexpr std::string_view Balcony = "bal";
}  // namespace Rooms

namespace Tricks {
// The trick of finding the dove gone; once played it is not noticed again.
inline constexpr std::string_view DoveFree = "bal/dove_free";
}  // namespace Tricks

namespace Anims {
inline constexpr std::string_view Flash = "flash";
inline constexpr std::string_view Cry = "cry";
inline constexpr std::string_view Potter = "potter";
inline constexpr std::string_view PotterFast = "potter_fast";
inline constexpr std::string_view Sculpt = "sculpt";
inline constexpr std::string_view Sigh = "sigh";
inline constexpr std::string_view PaintNonsense = "paint_nonsense";
inline constexpr std::string_view DoveFree = "dove_free";
inline constexpr std::string_view TryToFlee = "try_to_flee";
inline constexpr std::string_view Return = "return";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Hurt = "hurt";
inline constexpr std::string_view Empty = "empty";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Clean = "clean";
inline constexpr std::string_view Anger = "anger";
inline constexpr std::string_view HeadNormal = "normal";
// The painting steps, in the order the dove as model sees them.
inline constexpr std::array<std::string_view, 3> PaintSteps{"paint1", "paint2", "paint3"};
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GoToPosingSpotState(ActorBrain& brain);
    void GoToMagnesiumBottleState(ActorBrain& brain);
    void GoToCameraState(ActorBrain& brain);
    void GoToPottersWheelState(ActorBrain& brain);
    void RepairStoolState(ActorBrain& brain);
    void RepairPottersWheelState(ActorBrain& brain);
    void GoToStatueState(ActorBrain& brain);
    void GoToFootStoolState(ActorBrain& brain);
    void GoToBalconyState(ActorBrain& brain);
    void GoToPictureState(ActorBrain& brain);
    void RepairPictureState(ActorBrain& brain);

    int PaintIndex() const { return paintIndex; }

  private:
    void AssignCachedItems();
    void AddAnger(ActionScript& script, Item* entity) const;
    // A walk that a command may stop; he is not stoppable once there.
    bool WalkingStoppably(ActorBrain& brain, GameEntity* destination);
    bool WasDoveFreeTrickPlayed() const;

    Item* thePosingSpot = nullptr;
    Item* theMagnesiumBottle = nullptr;
    Item* theCamera = nullptr;
    Item* theCameraFlashy = nullptr;
    Item* thePottersWheel = nullptr;
    Item* theFastPottersWheel = nullptr;
    Item* theStool = nullptr;
    Item* theStoolPins = nullptr;
    Item* theStatue = nullptr;
    Item* theStatueBroken = nullptr;
    Item* theFootStool = nullptr;
    Item* theUnlockedFootStool = nullptr;
    Item* thePictureInProgress = nullptr;
    Item* thePictureEmpty = nullptr;
    Item* thePictureSmeared = nullptr;
    Item* theFreeDove = nullptr;
    Actor* theDoveActor = nullptr;
    LevelRoom* theBalcony = nullptr;
    // The next painting step while the dove sits as model.
    int paintIndex = 0;
};

// The dove on the balcony: it tries to flee when the first of the player and the neighbour comes in and
// returns when the last of them has left.
class DoveBrain : public Core::ExtendedSOOf<DoveBrain, Scripts::DoveBrainBase> {
  public:
    template <class F>
    static void Reflect(F& f) {
        DoveBrainBase::Reflect(f);
    }

  protected:
    void PresenceChanged(ActorBrain& brain, bool someoneIsIn) override;
};

}  // namespace Brakk::Game::LevelArt
