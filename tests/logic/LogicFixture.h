// A small level built in code for the logic's tests, with nothing drawn: a hall, a kitchen through a door
// and an attic up the stairs; the player in the hall, the neighbour in the kitchen; a sofa with its sawn
// twin (the level's one trick), a wardrobe to hide in, a box holding a saw, the neighbour's bed and the
// exit. Scripts and jobs under test are plugged into the characters' brains.

#pragma once

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/commands/Command.h"
#include "logic/controller/LogicController.h"
#include "logic/exit/LevelExit.h"
#include "logic/score/LevelData.h"
#include "logic/score/LevelTrick.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/services/LogicServices.h"

#include "world/anim/EntityAnimSet.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Brakk::Game::Logic::Testing {

// A movement controller that moves nothing; it only keeps what it is told.
class StillMovement : public Engine::Component, public IActorMovement {
  public:
    bool IsMovementEnabled() const override { return Enabled(); }
    MoveType ActiveMoveType() const override { return type; }
    void SetActiveMoveType(MoveType t) override { type = t; }
    bool HasMoveType(MoveType t) const override { return speeds.contains(t); }
    const Game::MoveSpeed* GetMoveSpeed(MoveType t) const override {
        auto it = speeds.find(t);
        return it == speeds.end() ? nullptr : &it->second;
    }
    MoveDir ActiveMoveDir() const override { return dir; }
    void SetActiveMoveDir(MoveDir d) override { dir = d; }
    Engine::Vec2 Velocity() const override { return velocity; }
    void SetVelocity(Engine::Vec2 v) override { velocity = v; }
    bool IsDirectMove() const override { return direct; }
    void SetDirectMove(bool d) override { direct = d; }
    void SetDirectMoveVector(Engine::Vec2 v) override { moveVector = v; }
    Engine::Vec2 MoveVector() const override { return moveVector; }
    bool IsPlayerMovement() const override { return player; }
    bool ShouldSneak() const override { return player && sneak; }
    void SetSneak(bool s) override { sneak = s; }
    std::string StandAnimName(MoveDir d) const override {
        return std::string(MoveAnimNames::GetAnimName(MoveType::Idle, d));
    }

    // Walking covers 2.5 world units a second along x and 1 along y, and makes 50 noise a tick.
    std::map<MoveType, Game::MoveSpeed> speeds{
        {MoveType::Idle, Game::MoveSpeed("Idle", {2.5f, 1}, {0, 0}, 0, 0)},
        {MoveType::Sneak, Game::MoveSpeed("Sneak", {1.25f, 0.5f}, {0, 0}, 20, 0)},
        {MoveType::Walk, Game::MoveSpeed("Walk", {2.5f, 1}, {0, 0}, 50, 0.5f)},
        {MoveType::Run, Game::MoveSpeed("Run", {5, 2}, {0, 0}, 90, 0.4f)},
        {MoveType::Stair, Game::MoveSpeed("Stair", {2.5f, 1}, {0, 0}, 50, 0)}};
    MoveType type = MoveType::Idle;
    MoveDir dir = MoveDir::Right;
    Engine::Vec2 velocity{0, 0};
    Engine::Vec2 moveVector{0, 0};
    bool direct = false;
    bool player = false;
    bool sneak = false;
};

// A script whose states are set by the test; it records the commands it is offered.
class TestScript : public Core::ExtendedSOOf<TestScript, BrainScriptBase> {
  public:
    void InitState(ActorBrain& brain) override {
        ++initRuns;
        if (onInit) onInit(brain);
    }
    void OtherState(ActorBrain& brain) {
        ++otherRuns;
        if (onOther) onOther(brain);
    }
    // As the game's scripts do when `followCommands`: take what may run now, keep "won" for later.
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override;

    State Other() { return STATE(OtherState); }

    HandleAbleTag answer = HandleAbleTag::No;
    bool followCommands = false;
    std::function<void(ActorBrain&, const CommandPtr&)> onHandled;
    int initRuns = 0;
    int otherRuns = 0;
    std::vector<std::string> handled;
    std::function<void(ActorBrain&)> onInit;
    std::function<void(ActorBrain&)> onOther;
};

// A job that records its runs, finishes after a number of them, and answers commands as told.
class ProbeJob : public JobBase {
  public:
    ProbeJob(std::string name, int runsToFinish, bool stoppable, std::vector<std::string>* log)
        : JobBase(stoppable), mName(std::move(name)), mRunsToFinish(runsToFinish), mLog(log) {}
    std::string_view Name() const override { return mName; }
    bool Run(ActorBrain& brain) override {
        if (mLog) mLog->push_back(mName);
        if (++runs < mRunsToFinish) return false;
        SignalOnJobFinished(brain);
        return true;
    }
    JobPtr Stop(ActorBrain&) override {
        if (mLog) mLog->push_back("stop " + mName);
        return replacement;
    }
    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return answer; }
    void HandleCommand(ActorBrain&, const CommandPtr& command) override {
        if (mLog) mLog->push_back(mName + " handles " + command->Name());
    }

    int runs = 0;
    HandleAbleTag answer = HandleAbleTag::No;
    JobPtr replacement;

  private:
    std::string mName;
    int mRunsToFinish;
    std::vector<std::string>* mLog;
};

// The audio, the screens and the user data as a level sees them, noting what they are asked.
class FakeAudio : public ILevelAudio {
  public:
    void PlayJingle(JingleType jingle) override { jingles.push_back(jingle); }
    void PlayJingleByName(std::string_view) override {}
    void PlayApplause(ApplauseType applause) override { applauses.push_back(applause); }
    void StopJingle() override {}
    MusicType CurrentMusic() const override { return music; }
    void PlayMusic(MusicType m, float, bool, bool) override {
        music = m;
        musics.push_back(m);
    }
    void CancelDelayedLevelMusicStart() override {}
    void StartAmbienceLoop() override {}
    void StopAmbienceLoop() override {}
    bool Heard(JingleType jingle) const;

    std::vector<JingleType> jingles;
    std::vector<ApplauseType> applauses;
    MusicType music = MusicType::Silence;
    std::vector<MusicType> musics;
};

class FakeScreens : public ILevelScreens {
  public:
    void ShowTutorial(TutorialID id) override { tutorials.push_back(id); }
    bool IsTutorialShown() const override { return false; }
    void ShowLevelEnd(const GameScore&, bool hasWon) override { levelEnd = hasWon; }
    void PlayOutro(std::function<void()> onFinished) override { onFinished(); }
    bool IsPauseScreenShown() const override { return false; }
    bool MayTogglePause() const override { return true; }
    void SetPauseScreenShown(bool) override {}

    std::vector<TutorialID> tutorials;
    std::optional<bool> levelEnd;
};

// A HUD that notes what it is told and answers with what the test set: the bubbles, the status line and
// its lock, the cursor, the inventory selection, the sneak button and whether an item is dragged. Its
// words are the English ones.
class FakeHud : public ILevelHud {
  public:
    void SetHeadAnim(HeadOwner, std::string_view, bool) override {}
    void SetBubble(HeadOwner head, std::shared_ptr<Engine::Sprite> sprite, bool autoShow) override {
        bubbles.emplace_back(head, sprite != nullptr, autoShow);
    }
    std::shared_ptr<Engine::Sprite> MissingIconSprite() const override { return nullptr; }
    void SetHeadProgress(HeadOwner, float) override {}
    void SetRageMeter(float) override {}
    void SetStatusText(std::string_view text, float) override {
        if (!statusLocked) statusText = std::string(text);
    }
    void SetStatusTextLock(bool lock) override { statusLocked = lock; }
    bool IsJaskoBubbleVisible() const override { return false; }
    void SetJaskoBubbleVisible(bool) override {}
    void ShowEntityText(GameEntity&, Anchor*, std::string_view) override {}
    void HideEntityText(GameEntity&) override {}
    bool HasEntityProgress(const GameEntity&) const override { return false; }
    bool IsEntityProgressVisible(const GameEntity&) const override { return false; }
    void ShowEntityProgress(GameEntity&, Anchor*) override {}
    void SetEntityProgress(GameEntity&, float) override {}
    void HideEntityProgress(GameEntity&) override {}
    bool IsStatusTextLocked() const override { return statusLocked; }
    std::string Word(HudWord word) const override {
        if (auto it = words.find(word); it != words.end()) return it->second;
        switch (word) {
            case HudWord::Use:
                return "Use";
            case HudWord::With:
                return "with";
            case HudWord::Goto:
                return "Go to";
            case HudWord::Hide:
                return "Hide";
            case HudWord::Open:
                return "Open";
            case HudWord::Look:
                return "Look at";
            case HudWord::UnHide:
                return "Come out";
        }
        return {};
    }
    std::optional<std::string> ActionVerb(std::string_view) const override { return std::nullopt; }
    std::optional<bool> SneakButtonState() const override { return sneakButton; }
    bool IsInventoryPanelVisible() const override { return false; }
    InventoryItem* SelectedInventoryItem() const override { return selected; }
    void SetSelectedInventoryItem(InventoryItem* item) override { selected = item; }
    InventoryItem* HoveredInventoryItem() const override { return nullptr; }
    bool IsInventoryItemDragged() const override { return dragged; }
    void ScrollInventoryLeft() override {}
    void ScrollInventoryRight() override {}
    bool IsCombineBubbleVisible() const override { return false; }
    void SetCombineBubbleVisible(bool) override {}
    void SetHintIconPanelVisible(bool) override {}
    void ToggleEntityDescription(GameEntity&) override {}
    void HideEntityDescription() override {}
    void ToggleInventoryDescription(InventoryItem&) override {}
    void HideInventoryDescription() override {}
    void HideAllHintIconSlots() override {}
    void ShowHintIconSlot(HintIconSlot, std::string_view) override {}
    void SetCursor(std::string_view name) override { cursor = std::string(name); }
    void ApplyNextHudSizePreset() override {}
    void SetHudVisible(bool) override {}

    // Head, whether a sprite was given, automatic showing.
    std::vector<std::tuple<HeadOwner, bool, bool>> bubbles;
    std::string statusText;
    bool statusLocked = false;
    // Verbs in place of the English ones.
    std::map<HudWord, std::string> words;
    std::string cursor;
    InventoryItem* selected = nullptr;
    std::optional<bool> sneakButton;
    bool dragged = false;
};

// An input controller whose device and state the test sets.
class FakeInput : public ILevelInput {
  public:
    void SetState(InputState s) override { state = s; }
    InputState State() const override { return state; }
    InputAction NextAction() override { return InputAction::None; }
    InputDevice CurrentDevice() const override { return device; }
    Engine::Vec2 MoveAxis() const override { return {0, 0}; }
    Engine::Vec2 CameraPanAxis() const override { return {0, 0}; }
    bool WasAnyMouseButtonPressed() const override { return false; }
    bool IsFingerUsingCamera(std::int64_t) const override { return false; }
    bool IsPointOverUi() const override { return IsPointOverUiAt(mouse); }
    bool IsPointOverUiAt(Engine::Vec2 point) const override { return point.x < hudRightEdge; }
    Engine::Vec2 MousePosition() const override { return mouse; }

    InputState state = InputState::Disabled;
    InputDevice device = InputDevice::MouseKeyboard;
    // Where the frame saw the mouse, and the HUD covering the window left of this x (none by default).
    Engine::Vec2 mouse{0, 0};
    float hudRightEdge = -1e9f;
};

// Puts a trick's prepared twin in place of the intact object: before the logic starts by the objects'
// flags, afterwards through the logic, into the intact one's room.
void PutTwinInPlace(LogicController& logic, bool started, GameEntity* intact, GameEntity* prepared);
// The texts of the warnings and errors among the records, in order.
std::vector<std::string> WarningsAndErrors(const std::vector<Engine::LogRecord>& records);

class LogicFixture {
  public:
    LogicFixture();
    ~LogicFixture();

    // Initialises the level and starts its logic (one frame first, so the controller has started).
    void Start();
    // Runs one logic tick directly.
    void Tick(int count = 1);
    // Runs engine frames: at 50 a second each runs one logic tick, and animations advance.
    void Frames(int count);
    // Runs frames until `done` holds, at most `limit`; answers whether it did.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000);
    // The repeating same-room triggers with which the neighbour catches the player.
    void AddCatchTriggers();
    // Both scripts take the commands that may run now.
    void FollowCommands();
    EntityAction* AddAction(GameEntity* entity, std::string name, std::string actor, float duration,
                            std::string actorAnim = "", std::string objectAnim = "",
                            std::string actorNext = "", std::string objectNext = "");
    bool Logged(std::string_view part) const;

    Engine::Engine engine{Engine::EngineOptions{.virtualClock = true, .virtualFrameRate = 50}};
    Engine::Node* masterNode = nullptr;
    LogicController* logic = nullptr;
    Engine::Node* levelNode = nullptr;
    LevelRoot* level = nullptr;
    LevelRoom* hall = nullptr;
    LevelRoom* kitchen = nullptr;
    Actor* jasko = nullptr;
    ActorBrain* jaskoBrain = nullptr;
    std::shared_ptr<TestScript> jaskoScriptAsset = std::make_shared<TestScript>();
    Actor* neighbor = nullptr;
    ActorBrain* neighborBrain = nullptr;
    std::shared_ptr<TestScript> neighborScriptAsset = std::make_shared<TestScript>();
    Item* sofa = nullptr;
    Item* sofaBroken = nullptr;
    Item* wardrobe = nullptr;
    Item* box = nullptr;
    Item* bed = nullptr;
    LevelExit* exit = nullptr;
    Portal* hallDoor = nullptr;
    Portal* kitchenDoor = nullptr;
    Portal* hallStairs = nullptr;
    Portal* atticStairs = nullptr;
    LevelRoom* attic = nullptr;
    LevelData* levelData = nullptr;
    std::shared_ptr<LevelTrick> sofaTrick;
    std::shared_ptr<InventoryItem> saw;
    FakeAudio audio;
    FakeScreens screens;
    std::vector<std::string> logged;

    TestScript& JaskoScript() { return static_cast<TestScript&>(*jaskoBrain->GetBrainScript()); }
    TestScript& NeighborScript() { return static_cast<TestScript&>(*neighborBrain->GetBrainScript()); }

  private:
    LevelRoom* AddRoom(std::string name, Engine::Vec3 position);
    void AddAnims(GameEntity* entity, std::vector<std::pair<std::string, float>> anims);
    template <class T>
    T* AddEntity(LevelRoom* room, std::string name, Engine::Vec3 local);
    ActorBrain* AddCharacter(LevelRoom* room, std::string name, Engine::Vec3 local,
                             std::shared_ptr<TestScript> script, Actor*& actor);
};

}  // namespace Brakk::Game::Logic::Testing
