/*
 * Gathers one level's run-time state in a single object and offers it to jobs, scripts and UI
 * through small methods. Many of them are one-line forwards to four collaborators held by value
 * and built from this controller, so a call may pass through here on its way from one collaborator
 * to another. The flags, the tick counter, the score and the hot entity stay in this class, where
 * several simple setters just store a value without raising an event. Scene objects are referred
 * to by handle, while the noise manager, trick manager and state machine are owned. Tick rate and
 * tick length form a pair that must change together, since the inline time conversion reads the
 * length alone.
 */
#pragma once
// The level-logic controller: the component of the master scene that runs one level at a time. It owns
// the level's clock, a fixed-rate logic tick independent of the frame rate that stops while the game is
// paused and drives, in a fixed order, the triggers, the noise rule, every actor's job stack, the rage
// decay, the win check and the running mini game; and each frame it drains the input controller's queue.
// It is the one facade through which jobs and scripts reach the level's objects, the HUD, the camera and
// the audio. Each concern lives in a collaborator of its own: the registries (LogicRegistries), the calls
// on HUD, camera and audio (LogicPresentation), win, loss and hunter mode (LevelRules), the pointer, the
// hot entity and the control-state events (PlayerInput), and the combinations (LogicCombinations.cpp).

#include "logic/controller/LevelRules.h"
#include "logic/controller/LogicPresentation.h"
#include "logic/controller/LogicRegistries.h"
#include "logic/controller/PlayerInput.h"
#include "logic/controlstates/ControlStateTypes.h"
#include "logic/score/GameScore.h"
#include "logic/services/LogicServices.h"

#include "world/WorldInterfaces.h"
#include "world/level/LevelRoot.h"
#include "world/movement/MoveTypes.h"

#include "logic/brains/ActorJob.h"

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Brakk::Game {
// Declarations are enough here because the signatures below name these types through pointers,
// references and smart pointers. Code that calls into one of them needs that type's own header.
class Combination;
class ICombinable;
class Ingredient;
class InventoryHandler;
class InventoryItem;
class LevelData;
class LevelExit;
class LevelRoot;
class LevelTrick;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;
class CombinationHandler;
class ControlState;
class ControlStateMachine;
class ControlStateSet;
class IMiniGameHandler;
class NoiseManager;
class TrickManager;
class TriggerHandler;

// The enumerators are paired with their text names in EnumNames at the end of this header; a new
// mode needs a row there too.
enum class UpdateMode : int { PerFrame = 0, LateFrame = 1, PhysicsStep = 2, Custom = 3 };

class LogicController : public Engine::Component, public ILevelLogic {
  public:
    static constexpr int DefaultTargetFrameRate = 60;
    // 50 ticks a second makes one tick 1 / 50 = 0.02 seconds long.
    static constexpr int DefaultLogicTickRate = 50;
    // The range starts at 1 because the tick length is the reciprocal of the rate, and a rate of 0
    // has no finite length. At the upper end, 120 ticks a second leave about 8.3 ms for each tick.
    static constexpr int TickRateMin = 1;
    static constexpr int TickRateMax = 120;
    static constexpr int VSyncMin = 0;
    static constexpr int VSyncMax = 4;
    static constexpr int LegacyTickRate = 12;
    // Seconds per legacy tick: 18 legacy ticks are 18 / 12 = 1.5 seconds. The 12 is written out
    // again instead of being taken from LegacyTickRate, so a change to one must be made in the
    // other.
    static constexpr float LegacyTicksToSecondsFactor = 1.0f / 12.0f;
    // Fifty legacy units make one world unit, so a legacy distance of 100 becomes 2.0.
    static constexpr float LegacyUnitsToWorldUnitsFactor = 0.02f;
    static constexpr float SamePositionTolerance = 0.001f;
    static constexpr float ClosePositionTolerance = 0.8f;
    static constexpr Engine::Vec2 MinimalActorDistances{0.1f, 0.05f};
    // Being a float, this keeps the fraction when divided by an integer tick rate: 24 / 50 gives
    // 0.48, where integer division would give 0.
    static constexpr float SpriteAnimFrameRate = 24;
    static constexpr float PauseTimeScale = 0.0f;
    // Repeats the name of the private method CustomUpdate as text. The compiler does not link the
    // two, so renaming the method leaves this string behind.
    static constexpr std::string_view CustomUpdateMethodName = "CustomUpdate";
    // GetPlayer passes this name to the actor registry, so the player's actor has to be registered
    // under exactly this spelling to be found that way.
    static constexpr std::string_view PlayerName = "jasko";
    static constexpr std::string_view NeighborName = "neighbor";
    static constexpr std::string_view MotherName = "mother";
    static constexpr std::string_view EndGameExitName = "endgame_exit";

    // Hands the visitor a text key and a member pointer for each setting; what is done with them
    // is up to F. The keys are independent of the member names, so a member can be renamed freely,
    // while a changed key no longer matches data stored under the old one. Run-time state is left
    // out on purpose of keeping the list to settings, and a setting the visitor does not write
    // keeps its initialiser.
    template <class F>
    static void Reflect(F& f) {
        f.Field("autoStartLogicLoop", &LogicController::mAutoStartLogicLoop);
        f.Field("controlStateSet", &LogicController::mControlStateSetAsset);
        f.Field("logStateSwitches", &LogicController::mLogStateSwitches);
        f.Field("logStateActions", &LogicController::mLogStateActions);
        f.Field("logStateNotifications", &LogicController::mLogStateNotifications);
        f.Field("blockStateProcessing", &LogicController::mBlockStateProcessing);
        f.Field("lockFrameRate", &LogicController::mLockFrameRate);
        f.Field("targetFrameRate", &LogicController::mTargetFrameRate);
        f.Field("vsyncValue", &LogicController::mVsyncValue);
        f.Field("updateMode", &LogicController::mUpdateMode);
        // A visitor that writes through this pointer changes the rate alone and bypasses
        // SetLogicTickRate. The tick length is a separate member and does not follow from that
        // write.
        f.Field("logicTickRate", &LogicController::mLogicTickRate);
        f.Field("waitForEndOfFrame", &LogicController::mWaitForEndOfFrame);
        f.Field("autoPickInventory", &LogicController::mAutoPickInventory);
        f.Field("launchDebugLevel", &LogicController::mLaunchDebugLevel);
        f.Field("debugLevel", &LogicController::mDebugLevel);
        f.Field("logInputActions", &LogicController::mLogInputActions);
        f.Field("logTODO", &LogicController::mLogTodo);
    }

    Engine::Event<> OnLogicStarted;
    Engine::Event<> OnLogicStopped;
    // The level events carry plain pointers, which give a listener no share in the level's
    // lifetime.
    Engine::Event<LevelRoot*> OnLevelWasInitialized;
    Engine::Event<LevelRoot*> OnLevelWasUnloaded;
    Engine::Event<GameEntity*> OnHotEntityChanged;
    Engine::Event<int> OnLogicTickRateChanged;
    Engine::Event<StateEventType, float> OnControlStateEvent;

    LogicController();
    // Defined out of line because the unique_ptr members point to classes that are forward
    // declared above. Destroying them needs the complete types, which an inline or defaulted
    // destructor in this header would demand of each includer.
    ~LogicController() override;

    // The registered controller of the running engine; found in the scene on first use.
    static LogicController* Instance();
    // Forwards to Instance, so it does the same lookup and has the same cost on first use.
    static LogicController* InstanceOrNull() { return Instance(); }
    static bool HasInstance();

    // Input, before every other component of the frame except the input controller.
    int ExecutionOrder() const override { return -100; }

    // --- life cycle
    // Prepares a level; throws std::invalid_argument when the level has no player brain.
    void InitializeLevel(LevelRoot* newLevel);
    void StartLogic();
    void StopLogic();
    // The level intro's start: camera reset, ambience, logic.
    void StartGame();
    void StopAndUnloadCurrentLevel();
    void PauseGame(bool muteAudio);
    void UnPauseGame();
    void PauseTime();
    void UnPauseTime();
    void SetLogicTickRate(int newRate);
    bool IsUsingCustomUpdate() const { return mUpdateMode == UpdateMode::Custom; }
    // One logic tick; the timed call runs it.
    void UpdateLogic();

    // --- properties
    bool IsPaused() const { return mIsPaused; }
    // Stores the flag and nothing else: this setter touches no time scale, audio or animation.
    // PauseGame and UnPauseGame are the separate calls for a pause of the game.
    void SetIsPaused(bool paused) { mIsPaused = paused; }
    int LogicTicks() const { return mLogicTicks; }
    // The wall-clock time the last tick took, in seconds (the benchmark reads it).
    double LastTickSeconds() const { return mLastTickSeconds; }
    int LogicTickRate() const override { return mLogicTickRate; }
    float LogicTickLength() const { return mLogicTickLength; }
    UpdateMode GetUpdateMode() const { return mUpdateMode; }
    bool AutoStartLogicLoop() const { return mAutoStartLogicLoop; }
    void SetAutoStartLogicLoop(bool autoStart) { mAutoStartLogicLoop = autoStart; }
    bool AutoPickInventory() const { return mAutoPickInventory; }
    // Tracked apart from CurrentLevel, so a level pointer alone does not show that the level has
    // been prepared.
    bool IsCurrentLevelInitialized() const { return mIsCurrentLevelInitialized; }
    LevelRoot* CurrentLevel() const override { return mCurrentLevel.Get(); }
    void SetCurrentLevel(LevelRoot* level);
    bool IsGameWonCheckEnabled() const { return mIsGameWonCheckEnabled; }
    void SetIsGameWonCheckEnabled(bool enabled) { mIsGameWonCheckEnabled = enabled; }
    bool IsLogicTrickCamReady() const { return mIsLogicTrickCamReady; }
    void SetIsLogicTrickCamReady(bool ready);
    bool IsHunterModeActive() const { return mIsHunterModeActive; }
    // Stores the flag only; StartHunterMode and StopHunterMode go through LevelRules instead.
    void SetIsHunterModeActive(bool active) { mIsHunterModeActive = active; }
    bool LogTodo() const { return mLogTodo; }
    void SetLogTodo(bool log) { mLogTodo = log; }
    // Hands out the controller's own score for changing in place. The reference is valid as long
    // as the controller lives, and a change made through it raises none of this class's events by
    // itself.
    GameScore& TheGameScore() { return mGameScore; }
    // The current level's tuning, or none.
    LevelData* TheLevelData() const;
    bool IsMouseOrTouchControlled() const override;
    bool IsMouseControlled() const;
    bool IsDirectControlled() const;
    ActorBrain* PlayerBrain() const;
    Actor* PlayerActor() const override;
    // The player's tutorial and trick-camera options.
    bool AutoTrickCam() const;

    Engine::Vec2 LogicMoveVector() const { return mLogicMoveVector; }
    void SetLogicMoveVector(Engine::Vec2 moveVector) override;
    // The value is kept as given, with no clamping here, so the caller must pass a proper sign.
    void SetMoveDirX(int sign) { mMoveDirX = sign; }
    void SetMoveDirY(int sign) { mMoveDirY = sign; }
    MoveDir CalculateMoveDir() const;

    // --- the level's objects (LogicRegistries)
    LogicRegistries& Registries() { return mRegistries; }
    Portal* GetPortalByName(std::string_view name) { return mRegistries.GetPortalByName(name); }
    Item* GetItemByName(std::string_view name) { return mRegistries.GetItemByName(name); }
    Item* GetContainerByName(std::string_view name) { return mRegistries.GetContainerByName(name); }
    Actor* GetActorByName(std::string_view name) { return mRegistries.GetActorByName(name); }
    ActorBrain* GetActorBrainByName(std::string_view name) { return mRegistries.GetActorBrainByName(name); }
    GameEntity* GetEntityByName(std::string_view name) { return mRegistries.GetEntityByName(name); }
    LevelExit* GetLevelExitByName(std::string_view name) const {
        return mRegistries.GetLevelExitByName(name);
    }
    LevelRoom* GetRoomByName(std::string_view name) { return mRegistries.GetRoomByName(name); }
    // Searches by name on each call instead of using the stored player brain handle.
    Actor* GetPlayer() { return mRegistries.GetActorByName(PlayerName); }
    GameEntity* GetActiveEntityOrAlternative(GameEntity* entity) {
        return LogicRegistries::GetActiveEntityOrAlternative(entity);
    }
    // The hot entity while it is active in the world.
    GameEntity* HotEntity() const;
    void SetHotEntity(GameEntity* entity, bool raiseEvents);
    void MoveEntityToRoom(GameEntity* entity, LevelRoom* room);
    void AddEntityToWorld(GameEntity* entity, LevelRoom* roomToPutIn, int drawLayer,
                          std::string_view animName);
    void RemoveEntityFromWorld(GameEntity* entity);
    void SetSpriteLayer(GameEntity* entity, int drawLayer);

    // --- time conversions at the current rate
    float ConvertLogicTicksToSeconds(int ticks) const { return mLogicTickLength * static_cast<float>(ticks); }
    // The opposite direction of the conversion above, which gives 75 * 0.02 = 1.5 seconds for 75
    // ticks at 50 a second. The result is a whole number, so a part of a tick cannot survive the
    // round trip: 0.03 seconds would be 1.5 ticks.
    int ConvertSecondsToLogicTicks(float seconds) const;
    // Going by the two rates, 36 legacy ticks at 12 a second last 3 seconds, which is 150 ticks at
    // 50 a second.
    int ConvertLegacyTicksToLogicTicks(int legacyTicks);
    float LegacyTickRateConversionFactor();
    float LogicTickToAnimFrameFactor();
    // The reciprocal of the opposite factor, so the two cannot drift apart. With 0.48 animation
    // frames per tick it yields about 2.08 ticks per frame. The other factor must not be 0, as the
    // float division would then give infinity.
    float AnimFrameToLogicTickFactor() { return 1.0f / LogicTickToAnimFrameFactor(); }
    int ConvertLogicTicksToAnimFrames(int ticks);
    int ConvertAnimFramesToLogicTicks(int frames);
    // Static because seconds need no tick rate to be formatted; the tick version below is a member
    // because its result depends on the current rate.
    static std::string ConvertSecondsToTimeString(float seconds);
    std::string ConvertLogicTicksToTimeString(int ticks) const;
    std::string GetGameTimeString() const;

    // --- HUD, camera and audio (LogicPresentation)
    LogicPresentation& Presentation() { return mPresentation; }
    void PlayMusic(MusicType music, bool force) { mPresentation.PlayMusic(music, force); }
    void PlaySoundFx(JingleType jingle) { mPresentation.PlaySoundFx(jingle); }
    // A string literal picks this overload through its conversion to string_view, while a
    // JingleType value picks the one above.
    void PlaySoundFx(std::string_view sfxName) { mPresentation.PlaySoundFx(sfxName); }
    // The brain is taken by reference, so a caller holding a pointer must check it for null before
    // the call.
    void SetActorBubble(ActorBrain& brain, std::string_view iconName) {
        mPresentation.SetActorBubble(brain, iconName);
    }
    void ClearActorBubble(ActorBrain& brain) { mPresentation.ClearActorBubble(brain); }
    void SetStatusText(std::string_view text) { mPresentation.SetStatusText(text); }
    void SetHeadAnim(ActorBrain& brain, std::string_view animName, bool loop) {
        mPresentation.SetHeadAnim(brain, animName, loop);
    }
    void ResetGameCam();
    void StopAllSoundFX();
    void StopMusic();
    void StartAmbienceLoop();
    void StopAmbienceLoop();

    void PlayApplause(ApplauseType applause) { mPresentation.PlayApplause(applause); }
    void MoveEntityToPosition(GameEntity* entity, Engine::Vec3 position);

    // --- the level's managers
    TriggerHandler* Triggers() const;
    // Null until a manager has been created, because the unique_ptr starts empty. Ownership stays
    // with the controller: callers must not delete the result, and a kept pointer dangles once the
    // manager is replaced or destroyed.
    NoiseManager* TheNoiseManager() const { return mNoiseManager.get(); }
    TrickManager* TheTrickManager() const { return mTrickManager.get(); }
    CombinationHandler* TheCombinationHandler() const;
    ControlStateMachine* StateMachine() const { return mStateMachine.get(); }
    // Returns a reference to the member itself, so a later SetControlStateSet shows through it.
    // Copy the shared_ptr to keep the present set alive.
    const std::shared_ptr<ControlStateSet>& ControlStateSetAsset() const { return mControlStateSetAsset; }
    // Taken by value and moved in, so a caller that gives up its pointer pays for no extra
    // reference count. Only the member is replaced; the existing state machine is not told here.
    void SetControlStateSet(std::shared_ptr<ControlStateSet> set) { mControlStateSetAsset = std::move(set); }
    LevelExit* EndGameExit() const;
    // Counts a trick that an action plays and scores it (coins, rage, bonus, jingle, applause).
    void CountTrick(LevelTrick& trick);

    // --- win, loss, lives and hunter mode (LevelRules)
    LevelRules& Rules() { return mRules; }
    void CheckGameWon(bool endIfMinimumCoins, bool forceCheck) {
        mRules.CheckGameWon(endIfMinimumCoins, forceCheck);
    }
    void EndGame(bool hasWon) { mRules.EndGame(hasWon); }
    void TerminateGame() { mRules.TerminateGame(); }
    // True for exactly one life; with a count of 0 the answer is false, so this does not double as
    // a check for having no lives left.
    bool IsLastLife() const { return mGameScore.LivesCount() == 1; }
    void DecreaseLifesCounter() { mRules.DecreaseLifesCounter(); }
    void StartHunterMode(float duration) { mRules.StartHunterMode(duration); }
    void StopHunterMode() { mRules.StopHunterMode(); }
    // Whether the tutorial screen was opened.
    bool TriggerTutorial(TutorialID id, bool setCompleted) {
        return mRules.TriggerTutorial(id, setCompleted);
    }

    // --- the running mini game
    IMiniGame* CurrentMiniGame() const;
    bool IsMiniGameRunning() const;
    IMiniGame* CreateMiniGame(ActorBrain& brain, GameEntity* entity);
    void DestroyMiniGame();
    bool IsNeedSpecialMiniGameBehaviour() const;
    IMiniGameHandler* GetMiniGameDefinition(const Combination& combination);
    bool IsLaunchingMiniGame(const Combination& combination);

    // --- pointer, hot entity and control states (PlayerInput)
    PlayerInput& Input() { return mInput; }
    void TriggerControlStateEvent(StateEventType type, float value) {
        mInput.TriggerControlStateEvent(type, value);
    }
    void RefreshHotEntity() { mInput.RefreshHotEntity(); }
    int CalculateActorNoise(ActorBrain& brain) { return mInput.CalculateActorNoise(brain); }
    void RefreshHUD();
    void TogglePauseScreen() { mInput.TogglePauseScreen(); }
    void ToggleZoomCam() { mInput.ToggleZoomCam(); }
    Engine::Camera* GameCamera() const override;
    // The pointer event is passed on by non-const reference, so PlayerInput works on the caller's
    // event and not on a copy.
    void SetHoveredEntity(GameEntity* entity, Engine::PointerEvent& event) override {
        mInput.SetHoveredEntity(entity, event);
    }
    void SetHoveredRoom(LevelRoom* room, Engine::PointerEvent& event) override {
        mInput.SetHoveredRoom(room, event);
    }
    void HandleMouseClick(Engine::PointerEvent& event) override { mInput.HandleMouseClick(event); }
    void HandleMouseDrop(Engine::PointerEvent& event) override { mInput.HandleMouseDrop(event); }

    // --- combinations (LogicCombinations.cpp)
    // Logs and answers false while no level is initialised.
    bool CheckIsLevelInitialized() const;
    std::shared_ptr<Combination> GetSingleEntityCombination(GameEntity* entity);
    std::shared_ptr<Combination> GetFirstCombination(ICombinable* a, ICombinable* b);
    std::shared_ptr<Combination> GetFirstValidCombination(ICombinable* a, ICombinable* b);
    InventoryItem* GetFirstCombinableInventoryItem(InventoryHandler* inventory, ICombinable* combinable);
    std::vector<InventoryItem*> GetCombinableInventoryItems(InventoryHandler* inventory,
                                                            ICombinable* combinable, bool validOnly);
    // Adding takes a shared_ptr so that a container can hold its own share of the record, whereas
    // removing and testing take a plain pointer that only identifies the item. SharedItem leads
    // from such a pointer to the shared record.
    void AddToContainer(GameEntity* container, const std::shared_ptr<InventoryItem>& item, int count);
    int RemoveFromContainer(GameEntity* container, const InventoryItem* item, int count);
    bool CanStoreItem(GameEntity* container, const InventoryItem* item);
    ICombinable* GetSceneReference(const Ingredient& ingredient);
    InventoryItem* GetFirstInventoryItemIngredient(const Combination& combination);
    GameEntity* GetFirstEntityIngredient(const Combination& combination);
    LevelRoom* GetFirstRoomIngredient(const Combination& combination);
    ICombinable* GetCombineResult(const Combination& combination);
    void MakeCombination(Combination& combination, ActorBrain& brain, Engine::Vec3 offset);
    JobPtr UseGameEntity(GameEntity* entity, Engine::Vec3 position);
    JobPtr UseInventoryItem(InventoryItem* item, Engine::Vec3 position);
    // The caller supplies the string for the error text, and it must outlive the call. This
    // variant answers with a bool, while the room and entity variants below hand back a job.
    bool CombineInventoryItems(ActorBrain& brain, InventoryItem* a, InventoryItem* b, Engine::Vec3 position,
                               std::string& errorText);
    JobPtr CombineInventoryItemWithRoom(InventoryItem* item, LevelRoom* room, Engine::Vec3 position,
                                        std::string& errorText);
    JobPtr CombineInventoryItemWithGameEntity(InventoryItem* item, GameEntity* entity, Engine::Vec3 position,
                                              std::string& errorText);
    void ShowComboSuccess(bool success);
    // The level's shared record of an inventory item (the records that inventories hold).
    std::shared_ptr<InventoryItem> SharedItem(const InventoryItem* item) const;

    // The services of the engine this controller runs in.
    LogicServices& Services() const { return LogicServices::Of(GetEngine()); }

  protected:
    // The engine calls these hooks through the Component base. They are protected so that code
    // holding a controller cannot run a life-cycle step out of turn.
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnQuit() override;

  private:
    void CustomUpdate();
    Engine::Routine CustomUpdateFrameLocked();
    // Works at the end of a frame, after the pause was requested, so a resume may come in between.
    // The resume marker among the last fields exists for that case.
    Engine::Routine PauseAllAnimsAfterEndOfFrame();
    void HandleInputAction(InputAction action);
    void HandleFirstCollectedInvItem(InventoryHandler* inventory);
    void HandlePlayerInventoryChanged(InventoryHandler* inventory);
    void HandleControlStateChanged(ControlState* state);

  public:
    void SetInputState(InputState state);

  private:
    void ScheduleCustomUpdate();

    // Settings
    bool mAutoStartLogicLoop = false;
    bool mBlockStateProcessing = false;
    bool mLockFrameRate = true;
    int mTargetFrameRate = DefaultTargetFrameRate;
    int mVsyncValue = 0;
    UpdateMode mUpdateMode = UpdateMode::PhysicsStep;
    int mLogicTickRate = DefaultLogicTickRate;
    bool mWaitForEndOfFrame = false;
    bool mAutoPickInventory = false;
    bool mLaunchDebugLevel = false;
    Engine::Handle<LevelRoot> mDebugLevel;
    bool mLogInputActions = false;
    bool mLogTodo = false;
    std::shared_ptr<ControlStateSet> mControlStateSetAsset;
    bool mLogStateSwitches = false;
    bool mLogStateActions = false;
    bool mLogStateNotifications = false;

    // Run-time state
    bool mHasRunOnce = false;
    // A handle and not an owning pointer: the controller refers to the level without owning it,
    // and CurrentLevel resolves the handle on each call.
    Engine::Handle<LevelRoot> mCurrentLevel;
    // Must stay equal to 1 / mLogicTickRate, as ConvertLogicTicksToSeconds multiplies by it
    // without looking at the rate. The float numerator matters: 1 / 50 in integers would be 0.
    float mLogicTickLength = 1.0f / DefaultLogicTickRate;
    bool mIsCurrentLevelInitialized = false;
    // These four are built while the members declared below them do not exist yet, so their
    // constructors may keep the reference to the controller but must not read the score, the hot
    // entity or the managers. Destruction runs in reverse, so those later members are already gone
    // when the collaborators are destroyed.
    LogicRegistries mRegistries{*this};
    LogicPresentation mPresentation{*this};
    LevelRules mRules{*this};
    PlayerInput mInput{*this};
    Engine::Handle<TriggerHandler> mTriggerHandler;
    Engine::Handle<CombinationHandler> mCombinationHandler;
    Engine::Handle<LevelExit> mEndGameExit;
    std::unique_ptr<NoiseManager> mNoiseManager;
    std::unique_ptr<TrickManager> mTrickManager;
    // Declared after the state set and the collaborators, so it is destroyed before them and they
    // still exist while its destructor runs.
    std::unique_ptr<ControlStateMachine> mStateMachine;
    // Shared ownership means that clearing this pointer ends the mini game object only if nobody
    // else holds a share.
    std::shared_ptr<IMiniGame> mCurrentMiniGame;
    bool mFirstItemWatched = false;
    GameScore mGameScore;
    Engine::Handle<GameEntity> mHotEntity;
    Engine::Vec2 mLogicMoveVector{0, 0};
    int mMoveDirX = 0;
    int mMoveDirY = 0;
    // A whole amount per tick, not per second, so its effect depends on the tick rate: 2 per tick
    // is 100 a second at 50 ticks but 50 a second at 25.
    int mUnrageDeltaPerTick = 0;
    Engine::Handle<ActorBrain> mPlayerBrain;
    bool mIsPaused = false;
    bool mIsGameWonCheckEnabled = false;
    bool mIsLogicTrickCamReady = false;
    bool mIsHunterModeActive = false;
    // Counts ticks, not time, and is read as time at the current rate: 500 ticks are 10 seconds at
    // 50 a second, yet the same count reads as 20 seconds at 25. At 50 a second an int lasts for
    // about 497 days of running logic.
    int mLogicTicks = 0;
    // A ratio of two positive rates cannot be negative, so -1 cannot be mistaken for a real
    // factor. The same holds for the animation factor below.
    float mLegacyTickRateConversionFactor = -1;
    float mTickToAnimFrameFactor = -1;
    float mTickTimer = 0;
    float mLastTickTime = 0;
    double mLastTickSeconds = 0;
    float mLaunchTimeFixedDeltaTime = -1;
    int mLaunchTimeUpdateRate = 0;
    // Starts outside the range VSyncMin to VSyncMax, because 0 is a valid count and could not be
    // told apart from an unset value.
    int mLaunchTimeVSyncCount = -1;
    // Set by a resume inside the frame, so that a pause of the animations requested earlier in that
    // frame does not fire after it.
    std::uint64_t mResumedInFrame = 0;
    // Needed beside the frame number, whose initial 0 could not by itself tell a resume in frame 0
    // from no resume at all.
    bool mHasResumedInFrame = false;
};

}  // namespace Brakk::Game::Logic

namespace Brakk::Engine {
// A specialisation has to be declared in a namespace that encloses the primary template, hence the
// return to Brakk::Engine. It must also be seen before anything instantiates EnumNames for this
// type. Standing after the class is early enough for Reflect, whose body is instantiated only when
// used with a concrete visitor.
template <>
struct EnumNames<Game::Logic::UpdateMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using Game::Logic::UpdateMode;
        // The pair type is spelled out because it cannot be deduced from the nested braces, while
        // the array size is counted from the rows. The array is returned by value, but its string
        // views point to literals, which live for the whole program, so copies stay valid.
        return std::to_array<std::pair<std::string_view, UpdateMode>>(
            {{"PerFrame", UpdateMode::PerFrame},
             {"LateFrame", UpdateMode::LateFrame},
             {"PhysicsStep", UpdateMode::PhysicsStep},
             {"Custom", UpdateMode::Custom}});
    }
};
}  // namespace Brakk::Engine
