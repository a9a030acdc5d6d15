#pragma once
// Piano, football, window and flower: the neighbour plays the piano in the living room until a football
// flies in through the kitchen window; he kicks it out, shouts from the window, sniffs the flower in the
// hall and goes back to the piano. A smeared score (he plays off-key), a bowling ball for the football
// (he hurts his foot and throws it out), a stinking flower (he is sick at the toilet) and a ringing phone
// are the level's tricks; soap, the microwave, the portrait and the toilet are the house's. The football
// is an actor: its flight runs on its own job stack.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelPiano {

namespace WorldObjects {
inline constexpr std::string_view PianoScore = "lir/score";
inline constexpr std::string_view PianoScoreSmeared = "lir/scoresmeared";
inline constexpr std::string_view Football = "kit/football";
inline constexpr std::string_view BowlingFootball = "kit/bowlingball";
inline constexpr std::string_view Window = "kit/window";
inline constexpr std::string_view Flower = "anc/flower";
inline constexpr std::string_view StinkyFlower = "anc/stinkflower";
inline constexpr std::string_view Phone = "anc/phone";
inline constexpr std::string_view RingingPhone = "anc/phoneringing";
}  // namespace WorldObjects

namespace Triggers {
inline constexpr std::string_view Phone = "phone";
}  // namespace Triggers

namespace Icons {
inline constexpr std::string_view Noise = "noise";
inline constexpr std::string_view Shout = "shout";
}  // namespace Icons

namespace Anims {
inline constexpr std::string_view PlayPianoNormally = "play_piano_normally";
inline constexpr std::string_view PlayPianoOffKey = "play_piano_offkey";
inline constexpr std::string_view PlayPianoNoAngry = "play_piano_noangry";
inline constexpr std::string_view LookAngry = "look_angry";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Inv = "inv";  // the football's: out of sight, before its flight
inline constexpr std::string_view FlyIntoKitchen = "fly_into_kitchen";  // the football's own
inline constexpr std::string_view Kick = "kick";
inline constexpr std::string_view TakeLow = "take_low";
inline constexpr std::string_view ThrowBowling = "throw_bowling";
inline constexpr std::string_view Shout = "shout";  // on the window
inline constexpr std::string_view Sniff = "sniff";
inline constexpr std::string_view Puke = "puke";
inline constexpr std::string_view Anger = "anger";
inline constexpr std::string_view Clean = "clean";
inline constexpr std::string_view Phone = "phone";
inline constexpr std::string_view Surprise = "surprise";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void InitState(ActorBrain& brain) override;
    // After a slip he was on his way to be sick: the toilet's repair returns him to that.
    void GoToStuffedToiletState(ActorBrain& brain) override;

    void GoToPianoState(ActorBrain& brain);
    void RepairPianoState(ActorBrain& brain);
    void GoToFootBallState(ActorBrain& brain);
    void RepairBowlingballState(ActorBrain& brain);
    void GoToWindowState(ActorBrain& brain);
    void GoToFlowerState(ActorBrain& brain);
    void RepairFlowerState(ActorBrain& brain);
    void RunToToiletState(ActorBrain& brain);
    void RunToPhoneState(ActorBrain& brain);

    // While he rushes, repairs or slips a ringing phone goes unheard.
    bool ShouldIgnoreNoise();
    bool BowlingBallHasBeenKicked() const { return bowlingBallHasBeenKicked; }
    bool IsFootballInFlight() const { return isFootballInFlight; }

  protected:
    void OnEnabled() override;

  private:
    void AssignCachedItems();
    // The football flies in through the kitchen window while he plays and looks up angrily.
    void StartFootballFlight(ActorBrain& brain, Item* score);
    void OnFootballLanded();

    Item* thePianoScore = nullptr;
    Item* thePianoScoreSmeared = nullptr;
    Actor* theFootball = nullptr;
    Actor* theBowlingFootball = nullptr;
    Item* theWindow = nullptr;
    Item* theFlower = nullptr;
    Item* theFlowerStinky = nullptr;
    Item* thePhone = nullptr;
    Item* thePhoneRinging = nullptr;
    std::optional<TriggerEvent> phoneRingingEvent;
    bool bowlingBallHasBeenKicked = false;
    bool isCarryingBowlingBall = false;
    bool didStinkyFlowerAlready = false;
    // The football's flight has been started and has not yet landed.
    bool isFootballInFlight = false;
    // "No ball" has been logged since a ball was last there.
    bool didLogNoBall = false;
};

}  // namespace Brakk::Game::LevelPiano
