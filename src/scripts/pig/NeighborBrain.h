#pragma once
// The pet pig and the parrot: the neighbour puts his false teeth into the glass, sleeps until the alarm
// clock rings, takes his teeth and the pig key from the keyboard, feeds the pig in its cage in the hall
// with the baby bottle, returns the bottle, gives the parrot a cookie and puts the key back. Pins in the
// bed, a cactus for the alarm clock, tabasco on the teeth, nitroglycerine in the bottle, hot cookies and
// the pig let out are the level's tricks; a banana peel makes him slip. The parrot runs a pet's script.

#include "scripts/house/NeighborBrakk1.h"

#include <memory>

namespace Brakk::Game::LevelPig {

namespace WorldObjects {
inline constexpr std::string_view Keyboard = "bed/keyboard";
inline constexpr std::string_view PigKey = "pigkey";  // an inventory item of the keyboard
inline constexpr std::string_view EmptyGlass = "bed/teeth_empty";
inline constexpr std::string_view GlassTeeth = "bed/teeth";
inline constexpr std::string_view GlassTeethTabasco = "bed/teeth_tabasco";
inline constexpr std::string_view Bed = "bed/bed";
inline constexpr std::string_view BedPins = "bed/bed_pins";
inline constexpr std::string_view BedSleeping = "bed/bed_sleep";
inline constexpr std::string_view ClockAlarm = "bed/alarmclock";
inline constexpr std::string_view ClockCactus = "bed/cactusclock";
inline constexpr std::string_view MilkBottle = "kit/babybottle";
inline constexpr std::string_view MilkBottleNitro = "kit/babybottle_nitro";
inline constexpr std::string_view PigInCage = "anc/pig";
inline constexpr std::string_view PigLoose = "anc/pigout";
inline constexpr std::string_view CookieBox = "kit/cookiebox";
inline constexpr std::string_view CookieBoxHot = "kit/cookiebox_hot";
inline constexpr std::string_view Parrot = "chili";
}  // namespace WorldObjects

// The room the baby bottle goes back to.
inline constexpr std::string_view KitchenRoom = "kit";

namespace Icons {
inline constexpr std::string_view Sleep = "sleep";
}  // namespace Icons

// What he causes on the parrot's brain while he feeds it.
namespace Triggers {
inline constexpr std::string_view WakeUp = "wakeup";
inline constexpr std::string_view Pause = "pause";
inline constexpr std::string_view Resume = "resume";
}  // namespace Triggers

// The HUD style of the progress display while he sleeps.
inline constexpr std::string_view SleepHudStyle = "sleep";

namespace Anims {
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view Sleep = "sleep";  // on the pinned bed; an animation of the sleeping bed
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view Ring = "ring";
inline constexpr std::string_view HitCactus = "hit_cactus";
inline constexpr std::string_view HitAlarm = "hit_alarm";
inline constexpr std::string_view SpitFire = "spit_fire";
inline constexpr std::string_view Surprise = "surprise";
inline constexpr std::string_view Empty = "empty";  // an animation: the keyboard without its key
inline constexpr std::string_view Standing = "ms";  // an animation: the key back on its hook
inline constexpr std::string_view Anger = "anger";
inline constexpr std::string_view CatchPig = "catch_pig";
inline constexpr std::string_view ShakeBottle = "shake_bottle";
inline constexpr std::string_view BottleExplode = "bottle_explode";
inline constexpr std::string_view Feed = "feed";
inline constexpr std::string_view Open = "open";
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Eat = "eat";
inline constexpr std::string_view GetHot = "get_hot";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
        f.Field("sleepTimeSeconds", &NeighborBrain::sleepTimeSeconds);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void PutTeethState(ActorBrain& brain);
    void GoToBedState(ActorBrain& brain);
    void SleepInBedState(ActorBrain& brain);
    void HitAlarmClockState(ActorBrain& brain);
    void GetTeethState(ActorBrain& brain);
    void GetPigKeyState(ActorBrain& brain);
    void GetMilkBottleState(ActorBrain& brain);
    void GoToPigCageState(ActorBrain& brain);
    void FeedPigState(ActorBrain& brain);
    void ReturnMilkBottleState(ActorBrain& brain);
    void GetCookieState(ActorBrain& brain);
    void FeedParrotState(ActorBrain& brain);
    void ReturnPigKeyState(ActorBrain& brain);

    float SleepTimeSeconds() const { return sleepTimeSeconds; }
    void SetSleepTimeSeconds(float seconds) { sleepTimeSeconds = seconds; }
    bool HasPigKey(ActorBrain& brain) const;

  private:
    void AssignCachedItems();
    void ShowPigKeyBubble(ActorBrain& brain) const;
    void CauseOnParrot(ActorBrain& brain, std::string_view trigger) const;

    // Seconds he sleeps before the alarm rings.
    float sleepTimeSeconds = 25;
    Item* theKeyboard = nullptr;
    Item* theEmptyGlass = nullptr;
    Item* theGlassTeeth = nullptr;
    Item* theGlassTeethTabasco = nullptr;
    Item* theBed = nullptr;
    Item* theBedPins = nullptr;
    Item* theBedSleeping = nullptr;
    Item* theAlarmClock = nullptr;
    Item* theAlarmClockCactus = nullptr;
    Item* theMilkBottle = nullptr;
    Item* theMilkBottleNitro = nullptr;
    Item* thePigInCage = nullptr;
    Item* thePigLoose = nullptr;
    Item* theCookieBox = nullptr;
    Item* theCookieBoxHot = nullptr;
    // Kept while the key moves between the keyboard and his pocket.
    std::shared_ptr<InventoryItem> thePigKey;
    Actor* theParrotActor = nullptr;
    // The bottle he carries is the prepared one and has not exploded yet.
    bool isNitroMilkBottle = false;
    bool isCookieHot = false;
};

}  // namespace Brakk::Game::LevelPig
