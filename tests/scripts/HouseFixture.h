// The neighbour's house built in code for the scripts' tests, with nothing drawn and short actions: the
// porch, the hall, the living room, the kitchen, the bathroom and the basement, joined by doors; Jasko in
// the hall, the neighbour in the living room and a dog asleep in the basement, each with a real script.
// The furniture is what the Sofa and Peep levels and the shared house reactions name: the sofa with its
// sawn and fart-bag twins, the television and its twisted antenna, beer and laxative beer, the microwave
// and its dirty twin, the binoculars and their glued twin, the window, the toilet and its stuffed twin,
// the paper holder with a toilet roll, the portrait of the mother and its smeared twin, the outlet and
// its electric trap, a bar of soap, a wardrobe to hide in, and the exit. Each action makes its actor play
// "<entity>:<action>", which is how a test reads what the characters did.

#pragma once

#include "LogicFixture.h"

#include "logic/jobs/ActionJobs.h"

#include "scripts/JaskoBrain.h"
#include "scripts/house/NeighborBrakk1.h"

#include "engine/base/Log.h"

#include <map>
#include <set>

namespace Brakk::Game::Testing {

using Logic::ActorBrain;
using Logic::Testing::FakeAudio;
using Logic::Testing::FakeScreens;

// The input controller as the level sees it: the state it is told, the device it is given.
class FakeInput : public Logic::ILevelInput {
  public:
    void SetState(Logic::InputState s) override { states.push_back(s); }
    Logic::InputState State() const override {
        return states.empty() ? Logic::InputState::Disabled : states.back();
    }
    Logic::InputAction NextAction() override { return Logic::InputAction::None; }
    Logic::InputDevice CurrentDevice() const override { return device; }
    Engine::Vec2 MoveAxis() const override { return {0, 0}; }
    Engine::Vec2 CameraPanAxis() const override { return {0, 0}; }
    bool WasAnyMouseButtonPressed() const override { return false; }
    bool IsFingerUsingCamera(std::int64_t) const override { return false; }
    bool IsPointOverUi() const override { return false; }
    Engine::Vec2 MousePosition() const override { return {0, 0}; }

    std::vector<Logic::InputState> states;
    Logic::InputDevice device = Logic::InputDevice::MouseKeyboard;
};

struct HouseOptions {
    // Jasko starts on the porch instead of in the hall.
    bool jaskoOnPorch = false;
    // The dog's script; a pet's by default.
    std::shared_ptr<Logic::BrainScriptBase> dogScript;
    // The helper "aux" on the balcony with this script (none by default): the dove of the levels that
    // keep one, with the flights of both, or the one that keeps Barbecue's bottle in step.
    std::shared_ptr<Logic::BrainScriptBase> auxScript;
};

class HouseFixture {
  public:
    // Each character's script is a fresh copy of its asset (made through the engine's registry when the
    // class is registered).
    explicit HouseFixture(std::shared_ptr<Logic::BrainScriptBase> neighborScript, HouseOptions options = {});
    ~HouseFixture();

    // Initialises the level, starts its logic and runs until the opening is over (the neighbour's
    // routine has begun); the log is cleared then.
    void Start();
    // Initialises the level and starts its logic, nothing more.
    void Begin();
    void Frames(int count);
    // Jasko slips into the hall's wardrobe and stays there.
    void HideJasko();
    // Puts a character at a spot of a room at once.
    void Teleport(Actor* actor, LevelRoom* room, Engine::Vec3 local);
    bool RunUntil(const std::function<bool()>& done, int limit = 3000);
    // Runs frames and notes every action that starts on any entity, as "entity:action".
    void Watch(int frames);
    // Sends a trigger command to the neighbour, as the level's triggers do, about `subject`.
    void Trigger(std::string_view name, GameEntity* subject = nullptr);
    // The player's preparation: the prepared twin stands in for the intact object.
    void Prepare(GameEntity* intact, GameEntity* prepared);
    // The game seconds in frames (50 a second).
    static int Seconds(float seconds) { return static_cast<int>(seconds * 50); }

    std::vector<std::string> WarningsAndErrors() const;
    std::string StateName() const;
    NeighborBrakk1& Neighbor() const;
    JaskoBrain& Jasko() const;
    bool Did(std::string_view entry) const;
    int CountOf(std::string_view entry) const;
    // What the characters did from that entry on, without the entering and leaving.
    std::vector<std::string> Story(std::size_t from = 0) const;
    // Whether the steps appear in the story one right after the other.
    static bool Contains(const std::vector<std::string>& story, const std::vector<std::string>& steps);
    // Whether `first` started before `second` (both must have).
    bool Before(std::string_view first, std::string_view second) const;

    // With a behaviour, the action ends by sending that trigger to `behaviorActor`, as a level's actions do.
    Logic::EntityAction* AddAction(GameEntity* entity, std::string name, std::string actor, float seconds,
                                   std::string behavior = "", std::string behaviorActor = "");
    // A level's own furniture, before Start: an object with short neighbour actions, its prepared twin
    // (out of the world, at the same spot), the neighbour's own actions and plain animations.
    Item* Furnish(LevelRoom* room, std::string name, float x, std::vector<std::string> neighborActions = {});
    Item* FurnishTwin(Item* intact, std::string name, std::vector<std::string> neighborActions = {});
    void NeighborActions(std::vector<std::string> names);
    // A further character (a ball, a parrot ...) with its own brain and script; its actions are its own.
    Actor* AddActor(LevelRoom* room, std::string name, float x,
                    std::shared_ptr<Logic::BrainScriptBase> script);
    Actor* AddActorTwin(Actor* intact, std::string name, std::shared_ptr<Logic::BrainScriptBase> script);
    void Anims(GameEntity* entity, std::vector<std::string> names);

    Engine::Engine engine{Engine::EngineOptions{.virtualClock = true, .virtualFrameRate = 50}};
    Logic::LogicController* logic = nullptr;
    LevelRoot* level = nullptr;
    LevelRoom* porch = nullptr;
    LevelRoom* hall = nullptr;
    LevelRoom* living = nullptr;
    LevelRoom* kitchen = nullptr;
    LevelRoom* bathroom = nullptr;
    LevelRoom* basement = nullptr;
    // Off the living room and the hall, for the levels that use them.
    LevelRoom* balcony = nullptr;
    LevelRoom* bedroom = nullptr;
    Actor* jasko = nullptr;
    ActorBrain* jaskoBrain = nullptr;
    Actor* neighbor = nullptr;
    ActorBrain* neighborBrain = nullptr;
    // A sleeping dog in the basement.
    Actor* dog = nullptr;
    ActorBrain* dogBrain = nullptr;
    Portal* doorOut = nullptr;
    Portal* doorIn = nullptr;
    LevelExit* levelExit = nullptr;
    Item* wardrobe = nullptr;
    Item* sofa = nullptr;
    Item* sofaBroken = nullptr;
    Item* sofaFartBag = nullptr;
    Item* tv = nullptr;
    Item* antennaTwisted = nullptr;
    Item* fridge = nullptr;
    Item* beer = nullptr;
    Item* laxativeBeer = nullptr;
    Item* microwave = nullptr;
    Item* microwaveDirty = nullptr;
    Item* binoculars = nullptr;
    Item* binocularsGlue = nullptr;
    Item* window = nullptr;
    Item* toilet = nullptr;
    Item* toiletStuffed = nullptr;
    Item* paperHolder = nullptr;
    Item* mum = nullptr;
    Item* mumSmeared = nullptr;
    Item* soap = nullptr;
    Item* outlet = nullptr;
    Item* electroTrap = nullptr;
    std::shared_ptr<InventoryItem> toiletPaper;

    // --- the hobby levels (HouseFixtureHobbies.cpp): a workroom off the hall
    LevelRoom* workroom = nullptr;
    // Fitness
    Item* yogaBook = nullptr;
    Item* wrongYogaBook = nullptr;
    Item* fishfood = nullptr;
    Item* fishfoodSteroids = nullptr;
    Item* aquarium = nullptr;
    Item* yogaMat = nullptr;
    Item* homeTrainer = nullptr;
    Item* homeTrainerTonged = nullptr;
    Item* expander = nullptr;
    Item* expanderElastic = nullptr;
    Item* barbell = nullptr;
    Item* barbellSawed = nullptr;
    Item* trampoline = nullptr;
    Item* trampolineElastic = nullptr;
    Item* mixer = nullptr;
    Item* skate = nullptr;
    Item* skippingRope = nullptr;
    Item* skippingRopeKnotted = nullptr;
    Item* outside = nullptr;
    Item* inside = nullptr;
    // Hunter
    Item* polish = nullptr;
    Item* polishBlack = nullptr;
    Item* cups = nullptr;
    Item* cupsBlack = nullptr;
    Item* tobaccoBox = nullptr;
    Item* tobaccoBoxExplosive = nullptr;
    Item* gramophone = nullptr;  // closed
    Item* gramophoneOpen = nullptr;
    Item* gramophonePlaying = nullptr;
    Item* gramophoneNail = nullptr;
    Item* records = nullptr;
    Item* gun = nullptr;
    Item* gunLoaded = nullptr;
    Item* gunPlugged = nullptr;
    Item* gunLoadedPlugged = nullptr;
    Item* hat = nullptr;
    Item* hatSticky = nullptr;
    Item* medalBox = nullptr;
    Item* medalBoxRat = nullptr;
    Item* horn = nullptr;
    Item* hornBalloon = nullptr;
    // Laundry (the fish food and the aquarium are Fitness's), with the dove "aux" on the balcony
    Item* fishfoodSoap = nullptr;
    Item* carpet = nullptr;
    Item* carpetDirty = nullptr;
    Item* vacuum = nullptr;
    Item* vacuumHole = nullptr;
    Item* detergent = nullptr;
    Item* washingMachine = nullptr;
    Item* washingMachineWine = nullptr;
    Item* tumbleDrier = nullptr;
    Item* tumbleDrierSmashed = nullptr;
    Item* rackEmpty = nullptr;
    Item* rackClothes = nullptr;
    Item* rackFood = nullptr;
    Item* ironingBoard = nullptr;
    Item* ironingBoardClothes = nullptr;
    Item* ironingBoardBurn = nullptr;
    // Art (the dove is Laundry's)
    Item* posingSpot = nullptr;
    Item* magnesium = nullptr;
    Item* camera = nullptr;
    Item* cameraFlashy = nullptr;
    Item* pottersWheel = nullptr;
    Item* pottersWheelFast = nullptr;
    Item* stool = nullptr;
    Item* stoolPins = nullptr;
    Item* statue = nullptr;
    Item* statueBroken = nullptr;
    Item* footStool = nullptr;
    Item* footStoolUnlocked = nullptr;
    Item* pictureEmpty = nullptr;
    Item* picture = nullptr;
    Item* pictureSmeared = nullptr;
    Item* doveFree = nullptr;
    // Barbecue
    Item* meatBowl = nullptr;
    Item* meatBowlShoe = nullptr;
    Item* bbq = nullptr;
    Item* bbqBurn = nullptr;
    Item* bbqBeer = nullptr;
    Item* fuelBeer = nullptr;
    Item* extinguisher = nullptr;
    Item* extinguisherKnotted = nullptr;
    Item* plant = nullptr;
    Item* spray = nullptr;
    Item* growSpray = nullptr;
    Item* table = nullptr;
    Item* chair = nullptr;
    Item* chairPins = nullptr;
    Item* glass = nullptr;
    Item* glassVinegar = nullptr;
    Item* bottle = nullptr;
    Item* bottleVinegar = nullptr;
    Actor* dove = nullptr;
    ActorBrain* doveBrain = nullptr;

    FakeAudio audio;
    FakeScreens screens;
    FakeInput input;
    std::vector<Engine::LogRecord> logged;
    std::vector<std::string> actions;
    bool started = false;

  private:
    LevelRoom* AddRoom(std::string name, Engine::Vec3 position);
    template <class T>
    T* AddEntity(LevelRoom* room, std::string name, Engine::Vec3 local, bool inWorld = true);
    Item* AddTwin(Item* intact, std::string name);
    Portal* AddDoor(LevelRoom* from, std::string name, float x, LevelRoom* to, std::string otherName,
                    float otherX, Portal** otherOut = nullptr);
    void AddAnims(GameEntity* entity, std::vector<std::string> names);
    void Note(GameEntity* entity);
    void AddHobbyObjects(const HouseOptions& options);

    // The animations each entity gets, gathered until the level starts.
    std::map<GameEntity*, std::vector<std::string>> pendingAnims;
    // The characters a level adds, watched like the others.
    std::vector<Actor*> addedActors;
    // Held so that a finished job's address is never taken for a new one.
    std::vector<Logic::JobPtr> heldJobs;
    std::set<const void*> seenJobs;
    std::map<GameEntity*, std::vector<std::shared_ptr<Logic::ActionJob>>> pendingJobs;
};

}  // namespace Brakk::Game::Testing
