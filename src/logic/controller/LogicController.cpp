/*
 * Drives a level through its life cycle and runs its logic in ticks whose length comes from the
 * tick rate and not from the frame rate. InitializeLevel must come before StartLogic: it binds the
 * level's handlers, fills the registries, finds the player's brain and builds the state machine,
 * managers and score that the ticks use. StartLogic then schedules CustomUpdate, which leads to
 * UpdateLogic, where triggers, movement events, noise, brains, rage, the win check and the mini
 * game take their turn. Input arrives separately, per frame, in OnFrame and mostly becomes
 * control-state events. StopAndUnloadCurrentLevel takes the same state down again, and mIsPaused
 * holds back the ticks in between.
 */
#include "logic/controller/LogicController.h"
#include "logic/loading/LoadedLevel.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/controlstates/ControlState.h"
#include "logic/exit/LevelExit.h"
#include "logic/managers/LevelManagers.h"
#include "logic/score/LevelData.h"
#include "logic/triggers/Triggers.h"

#include "world/WorldServices.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/movement/ActorMovement.h"

#include "localization/LanguageManager.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Brakk::Game::Logic {

LogicController::LogicController() = default;
// Defined here, below the includes that complete the state machine and manager types, because a
// unique_ptr can destroy its object only where the type is complete.
LogicController::~LogicController() = default;

// --- instance

LogicController* LogicController::Instance() {
    // Asks the services first and searches the engine only when no controller is registered. The
    // find is then registered, so later calls skip the search; one already destroyed is not.
    Engine::Engine* engine = Engine::Engine::Current();
    if (!engine) return nullptr;
    LogicServices& services = LogicServices::Of(*engine);
    if (LogicController* registered = services.Controller()) return registered;
    LogicController* found = engine->FindFirst<LogicController>(true);
    if (found && !found->IsDestroyed()) services.SetController(found);
    return found;
}

// Checks the registration without searching, so it can be false at a moment when Instance() would
// still find a controller.
bool LogicController::HasInstance() {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine && LogicServices::Of(*engine).Controller();
}

// --- engine hooks

void LogicController::OnCreated() {
    LogicServices& services = Services();
    // The first controller to be created stays registered; a later one does not displace it. The
    // line below therefore passes on the registered controller, which need not be this one.
    if (!services.Controller()) services.SetController(this);
    WorldServices::Of(GetEngine()).SetLogic(services.Controller());
    SetInputState(InputState::Disabled);
    mLogicTickLength = 1.0f / static_cast<float>(mLogicTickRate);
    Engine::Time& time = GetEngine().GetTime();
    // The engine's own timing is read before the lines below overwrite it, since OnQuit writes
    // these values back. Reading it later would preserve the game's settings instead.
    mLaunchTimeFixedDeltaTime = time.FixedStep();
    mLaunchTimeUpdateRate = time.TargetFrameRate();
    mLaunchTimeVSyncCount = time.VSyncCount();
    if (mLockFrameRate) time.SetTargetFrameRate(mTargetFrameRate);
    mVsyncValue = std::clamp(mVsyncValue, VSyncMin, VSyncMax);
    time.SetVSyncCount(mVsyncValue);
    Localization::LanguageManager::Instance();
}

void LogicController::OnEnabled() {
    // Removing first keeps a single subscription however often the node is enabled. The key 0
    // identifies the lambda, which cannot be compared itself, and OnDisabled removes it by the
    // same key.
    OnHotEntityChanged.Remove(this, 0);
    OnHotEntityChanged.Add(this, 0, [this](GameEntity* entity) { mInput.HandleHotEntityChanged(entity); });
}

void LogicController::OnStarted() {
    // Holds back the ticks until StartLogic clears the flag.
    mIsPaused = true;
    // Order of preference: the debug level if its launch is switched on, then a level that was
    // already set, then the first level root found in the engine.
    if (mLaunchDebugLevel && mDebugLevel) mCurrentLevel = mDebugLevel;
    if (!mCurrentLevel) {
        if (LevelRoot* first = LevelRoot::FindFirst(GetEngine()))
            mCurrentLevel = first->GetHandle<LevelRoot>();
    }
    // Passing the current rate looks like a no-op but still computes the legacy conversion factor,
    // which InitializeLevel needs.
    SetLogicTickRate(mLogicTickRate);
    SetInputState(InputState::UI);
    if (mCurrentLevel && mAutoStartLogicLoop) {
        InitializeLevel(mCurrentLevel.Get());
        StartLogic();
    }
}

void LogicController::OnDisabled() {
    // Undoes a pause or PauseTime that is still in force, so the engine's time does not stay
    // slowed or stopped once the controller is off.
    GetEngine().GetTime().SetScale(1);
    OnHotEntityChanged.Remove(this, 0);
}

void LogicController::OnDestroyed() {
    LogicServices& services = Services();
    // A controller that is not the registered one must leave the registration alone, or its end
    // would unhook the one in use. The world's pointer is tested separately for the same reason.
    if (services.Controller() == this) services.SetController(nullptr);
    WorldServices& world = WorldServices::Of(GetEngine());
    if (world.Logic() == this) world.SetLogic(nullptr);
}

void LogicController::OnQuit() {
    // Gives the engine back the timing that OnCreated noted. A fixed step of zero or less and a
    // negative vsync count are not written back.
    Engine::Time& time = GetEngine().GetTime();
    if (mLaunchTimeFixedDeltaTime > 0) time.SetFixedStep(mLaunchTimeFixedDeltaTime);
    time.SetTargetFrameRate(mLaunchTimeUpdateRate);
    if (mLaunchTimeVSyncCount >= 0) time.SetVSyncCount(mLaunchTimeVSyncCount);
}

// --- tick rate

void LogicController::SetLogicTickRate(int newRate) {
    // Recomputes what depends on the rate, and only on a real change reschedules the ticks and
    // tells listeners.
    const int oldRate = mLogicTickRate;
    mLogicTickRate = std::clamp(newRate, TickRateMin, TickRateMax);
    // Length in seconds: at 20 ticks per second it is 1 / 20 = 0.05. TickRateMin must stay above
    // zero, or the division fails.
    mLogicTickLength = 1.0f / static_cast<float>(mLogicTickRate);
    Engine::Time& time = GetEngine().GetTime();
    // In PhysicsStep mode the engine's fixed step is tied to the tick; in the other modes the step
    // noted at launch is put back, so leaving PhysicsStep does not keep a foreign step.
    if (mUpdateMode == UpdateMode::PhysicsStep) {
        time.SetFixedStep(mLogicTickLength);
    } else if (mLaunchTimeFixedDeltaTime > 0) {
        time.SetFixedStep(mLaunchTimeFixedDeltaTime);
    }
    mLegacyTickRateConversionFactor = static_cast<float>(mLogicTickRate) / LegacyTickRate;
    mTickToAnimFrameFactor = static_cast<float>(mLogicTickRate) / SpriteAnimFrameRate;
    // Comes after the calculations on purpose: OnStarted and LegacyTickRateConversionFactor pass
    // in the unchanged rate just to have the derived values filled.
    if (newRate == oldRate) return;
    // A repeating call keeps the interval it was started with, so it is cancelled and, in Custom
    // mode, started again with the new length.
    if (IsInvoking(CustomUpdateMethodName)) {
        CancelInvoke(CustomUpdateMethodName);
        if (mUpdateMode == UpdateMode::Custom) ScheduleCustomUpdate();
    }
    Engine::Log::Info("LogicController: tickrate changed to {0} Ticks/Sec ({1})", mLogicTickRate,
                      mUpdateMode == UpdateMode::Custom      ? "Custom"
                      : mUpdateMode == UpdateMode::PerFrame  ? "PerFrame"
                      : mUpdateMode == UpdateMode::LateFrame ? "LateFrame"
                                                             : "PhysicsStep");
    OnLogicTickRateChanged.Raise(mLogicTickRate);
}

void LogicController::ScheduleCustomUpdate() {
    // The first tick is due without delay, the following ones a tick length apart. Callers cancel
    // a running schedule first, so that two do not tick side by side.
    InvokeRepeating(CustomUpdateMethodName, 0, mLogicTickLength, [this] { CustomUpdate(); });
}

// --- level

void LogicController::SetCurrentLevel(LevelRoot* level) {
    mCurrentLevel = level ? level->GetHandle<LevelRoot>() : Engine::Handle<LevelRoot>{};
}

// Looks up the component on the current level anew at each call and returns null without a level,
// so callers such as CountTrick test the result.
LevelData* LogicController::TheLevelData() const {
    if (mLogTodo) Engine::Log::Warning("TODO: LogicController.TheLevelData");
    LevelRoot* level = CurrentLevel();
    return level ? level->GetNode().GetComponent<LevelData>() : nullptr;
}

// Prepares a level without starting its ticks; StartLogic does that. A null level is ignored. The
// order matters: handlers and registries come first, then the player, then what is built from
// them. Throws std::invalid_argument when the level has no player brain.
void LogicController::InitializeLevel(LevelRoot* newLevel) {
    if (!newLevel) return;
    newLevel->GetNode().SetActive(true);
    Engine::Log::Info("LogicController: initializing level '{0}'", newLevel->LevelName());
    SetCurrentLevel(newLevel);
    // Leaves one level root active, the new one; the others are switched off so that their nodes
    // do not take part.
    for (LevelRoot* root : GetEngine().FindAll<LevelRoot>(true)) {
        root->GetNode().SetActive(root == newLevel);
    }
    LevelData* levelData = LevelData::Of(newLevel);

    // Trigger handler on the level root; combination handler there too, else an empty one here.
    if (auto* triggers = newLevel->GetNode().GetComponentInChildren<TriggerHandler>(true)) {
        mTriggerHandler = triggers->GetHandle<TriggerHandler>();
    } else {
        // A level without triggers gets an empty handler, so UpdateLogic can poll it like any
        // other.
        mTriggerHandler = newLevel->GetNode().AddComponent<TriggerHandler>()->GetHandle<TriggerHandler>();
    }
    if (auto* combinations = newLevel->GetNode().GetComponentInChildren<CombinationHandler>(true)) {
        mCombinationHandler = combinations->GetHandle<CombinationHandler>();
    } else {
        Engine::Log::Error("InitializeLevel [{0}]: missing CombinationHandler on LevelRoot",
                           newLevel->GetNode().Name());
        // The fallback lives on the controller's node and is looked up before it is added, so
        // several levels without a handler share one component instead of piling up new ones.
        auto* own = GetNode().GetComponent<CombinationHandler>();
        if (!own) own = GetNode().AddComponent<CombinationHandler>();
        mCombinationHandler = own->GetHandle<CombinationHandler>();
    }

    mIsLogicTrickCamReady = false;
    // From here on CheckIsLevelInitialized() lets combination lookups through, since the handler
    // has just been set.
    mIsCurrentLevelInitialized = true;
    if (mStateMachine) mStateMachine->RefreshHUD();
    // Must precede the portal, exit and enemy lookups further down, which read the registries and
    // would otherwise see the previous level's entities.
    mRegistries.RebuildAll();
    // Clears the ended state and the list of tutorials shown, so a level played again starts
    // fresh.
    mRules.ResetForLevel();
    // Lets StartLogic subscribe the first-item handler again for the new level.
    mFirstItemWatched = false;

    Actor* player = GetPlayer();
    ActorBrain* playerBrain = player ? player->GetNode().GetComponent<ActorBrain>() : nullptr;
    mPlayerBrain = playerBrain ? playerBrain->GetHandle<ActorBrain>() : Engine::Handle<ActorBrain>{};
    if (player) {
        LevelRoom* room = player->CurrentRoom();
        // Being out of bounds is reported but does not stop the level from loading.
        if (room && !room->IsInsideRoomBounds(player->Position(), true))
            Engine::Log::Error(
                "InitializeLevel: player position outside roombounds, this will cause logic errors... [ {0} "
                "]",
                newLevel->GetNode().Name());
        // Needed before StartLogic, which attaches its content handlers only if the player has an
        // inventory.
        if (!player->Inventory()) player->AddInventory();
    }
    // From here on playerBrain, and with it player, is used without a test: the brain was taken
    // from the player's node, so a brain implies a player.
    if (!playerBrain)
        throw std::invalid_argument(
            fmt::format("InitializeLevel: no player brain assigned, LevelLogic will not run...  [ {0} ]",
                        newLevel->GetNode().Name()));
    if (!player->GetNode().GetComponent<ActorCollisionHandler>()) {
        player->GetNode().AddComponent<ActorCollisionHandler>();
        Engine::Log::Warning(
            "InitializeLevel: missing ActorCollisionHandler component on PlayerActor, consider adding one in "
            "the "
            "Editor...  [ {0} ]",
            newLevel->GetNode().Name());
    }
    for (auto* handler : newLevel->GetNode().GetComponentsInChildren<EntityActionHandler>(true))
        handler->SetRuntimeReferencesForActions();
    // A level made from a level file may bring its own control-state set.
    if (auto* loaded = newLevel->GetNode().GetComponent<LoadedLevel>();
        loaded && loaded->GetControlStateSet())
        mControlStateSetAsset = loaded->GetControlStateSet();
    if (!mControlStateSetAsset) Engine::Log::Error("LogicController: no ControlStateSet assigned...");
    {
        ILevelInput* input = Services().Input();
        // Built after a loaded level has had the chance to replace the control-state set, because
        // the set is handed over at construction. The current input device, or None without an
        // input service, goes in as the starting device.
        mStateMachine = std::make_unique<ControlStateMachine>(
            playerBrain, mControlStateSetAsset.get(), input ? input->CurrentDevice() : InputDevice::None);
        mStateMachine->OnActiveStateChanged.Add(this, &LogicController::HandleControlStateChanged);
    }

    // The anchors are aligned for the actors before the first tick, when brains may begin to use
    // portals.
    for (Portal* portal : mRegistries.GetAllPortals(false)) portal->AlignAnchorsForAllActors();
    Engine::Log::Info("LogicController: aligned all Actor in/out anchors on portals...");

    // Emptied first, so a level without an exit of that name does not keep the previous level's.
    // An exit that is found starts locked.
    mEndGameExit.Reset();
    if (LevelExit* exit = mRegistries.GetLevelExitByName(EndGameExitName)) {
        mEndGameExit = exit->GetHandle<LevelExit>();
        exit->Lock(true);
    }

    // The noise decrement below is scaled by this factor, and a factor of zero would scale it to
    // nothing. With a factor of 2, a legacy decrement of 3 becomes 6 per step.
    if (mLegacyTickRateConversionFactor <= 0) SetLogicTickRate(mLogicTickRate);
    mNoiseManager = std::make_unique<NoiseManager>(
        LevelData::NoiseThreshold, Engine::RoundToInt(mLegacyTickRateConversionFactor *
                                                      static_cast<float>(LevelData::LegacyNoiseDecrement)));
    mNoiseManager->SetPlayer(player);
    mNoiseManager->SetEnemies(mRegistries.GetAllEnemies(true));
    mTrickManager = std::make_unique<TrickManager>(levelData->LevelTrickAssets());
    // Zero achievable coins counts as not set and is replaced by the sum over the level's tricks.
    // This happens before the score takes over its maximum below.
    if (levelData->AchievableCoins() == 0) levelData->SetAchievableCoins(mTrickManager->TotalCoinCount());
    // Spreads the loss of rage over the ticks: 10 per second at 20 ticks per second is 0.5 for
    // each tick. The value comes from the tick rate in force at this point.
    mUnrageDeltaPerTick = levelData->UnrageDeltaPerSecond() / mLogicTickRate;

    mGameScore.Reset();
    // The limits are set with notifications held back, so listeners do not see a half-filled score
    // between the reset and the last setter.
    mGameScore.PauseNotifications();
    mGameScore.SetMaxCoins(levelData->AchievableCoins());
    mGameScore.SetMinCoins(levelData->RequiredCoins());
    mGameScore.SetMaxTricks(mTrickManager->TrickCount());
    mGameScore.UnPauseNotifications(true);

    // Direct movement is for devices other than mouse and touch. UpdateLogic later branches on the
    // movement mode to choose between velocity and move vector.
    playerBrain->SetAllowDirectMove(!IsMouseOrTouchControlled());
    OnLevelWasInitialized.Raise(newLevel);
}

// Starts the ticks for the level that InitializeLevel prepared, and can be called again to restart
// them: the tick count returns to zero, and the schedule and subscriptions are renewed, not
// doubled.
void LogicController::StartLogic() {
    // Drops the hot entity without raising the event, so listeners do not react while the start is
    // still under way.
    SetHotEntity(nullptr, false);
    mHasRunOnce = true;
    mIsPaused = false;
    GetEngine().GetTime().SetScale(1);
    mLogicTicks = 0;
    mIsGameWonCheckEnabled = true;
    if (mStateMachine) {
        mStateMachine->logStateSwitches = mLogStateSwitches;
        mStateMachine->logActions = mLogStateActions;
        mStateMachine->logNotifications = mLogStateNotifications;
        mStateMachine->isProcessingEnabled = !mBlockStateProcessing;
    }
    if (IUserData* userData = Services().UserData()) {
        if (LevelRoot* level = CurrentLevel()) userData->OnLevelLogicStarted(level->LocalizedKey());
    }
    // CustomUpdate returns at once in any other mode, so the schedule below would have no effect
    // without this.
    mUpdateMode = UpdateMode::Custom;
    // Starts pending components first, so that every brain has pushed its script before the first tick.
    GetEngine().FlushStarts();
    // Scripts are initialized after the flush above and before ticks are scheduled, so the first
    // Tick() of a brain finds its script ready.
    for (ActorBrain* brain : mRegistries.GetAllActorBrains(false)) {
        if (brain->HasBrainScript()) brain->InitializeBrainScript();
    }
    // A second start without a stop in between would otherwise leave two repeating calls and
    // double the speed of the game.
    CancelInvoke(CustomUpdateMethodName);
    ScheduleCustomUpdate();
    if (IsMouseOrTouchControlled()) {
        if (ILevelHud* hud = Services().Hud()) hud->SetStatusTextLock(false);
    }
    if (Actor* player = PlayerActor(); player && player->Inventory()) {
        // Each handler is removed before it is added, which keeps it subscribed once over several
        // starts. The first-item handler is not added again after it has done its work in this
        // level.
        player->Inventory()->OnContentChanged.Remove(this, &LogicController::HandleFirstCollectedInvItem);
        if (!mFirstItemWatched)
            player->Inventory()->OnContentChanged.Add(this, &LogicController::HandleFirstCollectedInvItem);
        player->Inventory()->OnContentChanged.Remove(this, &LogicController::HandlePlayerInventoryChanged);
        player->Inventory()->OnContentChanged.Add(this, &LogicController::HandlePlayerInventoryChanged);
    }
    OnLogicStarted.Raise();
}

void LogicController::StopLogic() {
    // Ends the ticking but keeps the level, its managers and the score, so StartLogic can follow.
    // Scripts are stopped before the jobs of the same brain, so that a script does not carry on
    // while its jobs are being cleared.
    SetInputState(InputState::UI);
    for (ActorBrain* brain : mRegistries.GetAllActorBrains(false)) {
        if (brain->HasBrainScript()) brain->StopBrainScript();
        brain->StopAllJobs();
    }
    if (mStateMachine) mStateMachine->isProcessingEnabled = false;
    CancelInvoke(CustomUpdateMethodName);
    OnLogicStopped.Raise();
}

// Expects InitializeLevel to have run. The camera and ambience are set before StartLogic, so they
// are in place when listeners hear of the start.
void LogicController::StartGame() {
    ResetGameCam();
    StartAmbienceLoop();
    StartLogic();
}

void LogicController::StopAndUnloadCurrentLevel() {
    // Set before the test for a level, so the win check is switched off even if there is nothing
    // to unload.
    mIsGameWonCheckEnabled = false;
    LevelRoot* level = CurrentLevel();
    if (!level) return;
    // The steps down to StopLogic still need the level's state machine, registries and brains, so
    // they run before those are cleared. Ending the mini game first also lets the control states
    // hear of it.
    DestroyMiniGame();
    StopHunterMode();
    ResetGameCam();
    StopAllSoundFX();
    StopMusic();
    StopLogic();
    if (ILevelCamera* camera = Services().Camera()) camera->RestoreFocusTargets();
    // StopLogic finds the brains through the registries, so clearing them any earlier would leave
    // scripts and jobs running.
    mRegistries.ClearAll();
    mIsCurrentLevelInitialized = false;
    // Raised while the current level handle is still set, so listeners receive the level and can
    // still ask the controller for it. The initialized flag is already false, so combination
    // lookups fail by then.
    OnLevelWasUnloaded.Raise(level);
    mCurrentLevel.Reset();
    mPlayerBrain.Reset();
    // The handlers and managers belong to the level that is gone. With them empty, the null tests
    // in UpdateLogic, RefreshHUD and DestroyMiniGame take effect until the next InitializeLevel.
    mStateMachine.reset();
    mNoiseManager.reset();
    mTrickManager.reset();
    mTriggerHandler.Reset();
    mCombinationHandler.Reset();
    mEndGameExit.Reset();
}

// --- pausing

void LogicController::PauseGame(bool muteAudio) {
    // The flag stops the ticks, while the time scale slows whatever runs on engine time. Input is
    // still read in OnFrame, which is how the pause action can end the pause.
    mIsPaused = true;
    GetEngine().GetTime().SetScale(PauseTimeScale);
    SetInputState(InputState::UI);
    if (muteAudio) StopAllSoundFX();
    StopAmbienceLoop();
    // Entity animations are halted by a routine at the end of the frame and not here, which gives
    // a resume in the same frame the chance to cancel it.
    StartRoutine(PauseAllAnimsAfterEndOfFrame());
}

Engine::Routine LogicController::PauseAllAnimsAfterEndOfFrame() {
    // Remembers the frame of the pause, because the count may have moved on by the time the
    // routine continues.
    const std::uint64_t requested = GetEngine().GetTime().FrameCount();
    co_await Engine::EndOfFrame();
    // A resume later in the same frame wins over this pause.
    if (mHasResumedInFrame && mResumedInFrame == requested) co_return;
    // Covers the other ways out of a pause: StartLogic, for instance, clears the flag without
    // noting a resumed frame.
    if (!mIsPaused) co_return;
    for (GameEntity* entity : mRegistries.GetAllEntities()) EntityAnims::PauseCurrent(*entity);
}

void LogicController::UnPauseGame() {
    // Reverses PauseGame, with animations and ambience resumed before the flag lets ticks through
    // again.
    for (GameEntity* entity : mRegistries.GetAllEntities()) EntityAnims::ResumeCurrent(*entity);
    StartAmbienceLoop();
    SetInputState(InputState::Game);
    GetEngine().GetTime().SetScale(1);
    mIsPaused = false;
    // Notes the frame so that a PauseAllAnimsAfterEndOfFrame still waiting from this same frame
    // gives up instead of freezing the animations just resumed.
    mHasResumedInFrame = true;
    mResumedInFrame = GetEngine().GetTime().FrameCount();
}

void LogicController::PauseTime() {
    // Touches the time scale alone: mIsPaused, input state, sound and animations stay as they are.
    // Use PauseGame for a full pause.
    GetEngine().GetTime().SetScale(0);
}

void LogicController::UnPauseTime() {
    GetEngine().GetTime().SetScale(1);
}

// --- the tick

void LogicController::CustomUpdate() {
    // The schedule keeps firing during a pause, so the pause is enforced here; the ticks missed
    // meanwhile are not made up for.
    if (mIsPaused || mUpdateMode != UpdateMode::Custom) return;
    // When a frame takes longer than a tick, say 0.08 s against 0.05 s, the tick is moved to the
    // end of the frame if mWaitForEndOfFrame is set.
    if (mWaitForEndOfFrame && mLogicTickLength < GetEngine().GetTime().Delta()) {
        StartRoutine(CustomUpdateFrameLocked());
        return;
    }
    UpdateLogic();
}

Engine::Routine LogicController::CustomUpdateFrameLocked() {
    if (mLogicTickLength < GetEngine().GetTime().Delta()) co_await Engine::EndOfFrame();
    UpdateLogic();
}

void LogicController::UpdateLogic() {
    using Clock = std::chrono::steady_clock;
    // Measures the tick through its destructor, so the time is stored at whatever point the
    // function is left.
    struct TickTimer {
        double& seconds;
        Clock::time_point start = Clock::now();
        ~TickTimer() { seconds = std::chrono::duration<double>(Clock::now() - start).count(); }
    } timer{mLastTickSeconds};
    // Counted before anything else, so the first tick has number 1 and the score's game time
    // already includes the current tick.
    ++mLogicTicks;
    mGameScore.SetGameTimeTicks(mLogicTicks);
    mLastTickTime = GetEngine().GetTime().Now();
    ActorBrain* player = mPlayerBrain.Get();
    IActorMovement* movement = player ? player->Movement() : nullptr;
    // Without a movement component the last vector is kept, not zeroed.
    if (movement) mLogicMoveVector = movement->Velocity();

    if (TriggerHandler* triggers = mTriggerHandler.Get()) triggers->PollTriggers(true);
    // Mouse control is left out because there the pointer decides what is hot, by way of the
    // MouseMoved action. Touch and gamepad refresh here once per tick.
    if (!IsMouseControlled()) mInput.RefreshHotEntity();

    GameEntity* playerEntity = player ? player->Entity() : nullptr;
    // A paused or hidden player sends no movement events and, under mouse or touch, makes no
    // noise.
    if (player && !player->IsPaused() && playerEntity && !playerEntity->IsHidden() && movement) {
        // Direct movement passes the speed along with the event. The axes are tested separately,
        // so a diagonal sends two events: (1, -1) gives GoRight and GoDown.
        if (movement->IsDirectMove()) {
            const Engine::Vec2 v = mLogicMoveVector;
            if (v.x > 0) TriggerControlStateEvent(StateEventType::GoRight, v.x);
            if (v.x < 0) TriggerControlStateEvent(StateEventType::GoLeft, v.x);
            if (v.y > 0) TriggerControlStateEvent(StateEventType::GoUp, v.y);
            if (v.y < 0) TriggerControlStateEvent(StateEventType::GoDown, v.y);
        } else {
            // Movement that is not direct uses a threshold and sends 0 as the value. A vector of
            // (0.9, 0.2) gives GoRight alone, since 0.2 does not exceed 0.3.
            const Engine::Vec2 v = movement->MoveVector();
            if (v.x > 0.3f) TriggerControlStateEvent(StateEventType::GoRight, 0);
            if (v.x < -0.3f) TriggerControlStateEvent(StateEventType::GoLeft, 0);
            if (v.y > 0.3f) TriggerControlStateEvent(StateEventType::GoUp, 0);
            if (v.y < -0.3f) TriggerControlStateEvent(StateEventType::GoDown, 0);
            if (IsMouseOrTouchControlled() && mNoiseManager)
                mNoiseManager->AddNoise(mInput.CalculateActorNoise(*player));
        }
    }
    // Runs after the player's noise has been added and before the brains tick, so they act on this
    // tick's noise.
    if (mNoiseManager) mNoiseManager->Run();
    if (LevelRoot* level = CurrentLevel()) {
        if (auto* levelBrain = level->GetNode().GetComponent<LevelBrain>()) levelBrain->Tick();
    }

    // Loops over a copy, because a brain's tick may change the registry's list and invalidate
    // iterators into it.
    for (ActorBrain* brain : std::vector<ActorBrain*>(mRegistries.GetAllActorBrains(false))) brain->Tick();
    // The handle is read again: the brains have just run, and the level may have been unloaded
    // meanwhile, which leaves the earlier pointer out of date.
    if (ActorBrain* stillPlayer = mPlayerBrain.Get()) stillPlayer->ProcessUnhandledCommand();

    // Rage drains by a fixed share per tick, and the meter is redrawn only while there was some
    // left, including the tick in which it reaches zero.
    if (mGameScore.RageLevel() > 0) {
        mGameScore.DecreaseRageLevel(mUnrageDeltaPerTick);
        if (ILevelHud* hud = Services().Hud()) hud->SetRageMeter(mGameScore.RageLevelNormalized());
    }
    // Placed after the brains, so tricks and coins of this tick are already counted.
    mRules.CheckGameWon(false, false);
    if (mCurrentMiniGame) {
        if (ILevelHud* hud = Services().Hud()) hud->SetJaskoBubbleVisible(false);
        // The local copy keeps the game alive during its own Tick(), even if that leads to
        // DestroyMiniGame and clears the member.
        if (std::shared_ptr<IMiniGame> game = mCurrentMiniGame) game->Tick();
    }
}

// --- frame

void LogicController::OnFrame() {
    ILevelInput* input = Services().Input();
    if (input) {
        // Empties the whole queue each frame, so several actions from one frame are handled in
        // order and none waits for the next.
        for (InputAction action = input->NextAction(); action != InputAction::None;
             action = input->NextAction()) {
            if (!mPlayerBrain) break;  // no level: the action is dropped
            if (mLogInputActions && action != InputAction::Move && action != InputAction::PanCamera &&
                action != InputAction::NavigateUI && action != InputAction::MouseMoved)
                Engine::Log::Info("InputAction: {0}", ToString(action));
            HandleInputAction(action);
        }
    }
    // Stands below the input loop so that actions still work during a pause; otherwise the pause
    // screen could not be closed by input.
    if (mIsPaused) return;
    if (input && IsMouseOrTouchControlled() && input->WasAnyMouseButtonPressed())
        mInput.HoverInfo().wasMouseButtonPressed = true;
    if (mUpdateMode == UpdateMode::PerFrame) {
        // Runs at most one tick per frame and starts again from zero. With a tick of 0.05 s and
        // frames of 0.03 s, the second frame reaches 0.06, ticks once and drops the remaining
        // 0.01.
        mTickTimer += GetEngine().GetTime().Delta();
        if (mTickTimer > mLogicTickLength) {
            UpdateLogic();
            mTickTimer = 0;
        }
    }
}

// Translates a device action into a control-state event or a direct call on the movement, camera
// or screen. Several actions are ignored or altered while the trick camera is active or a mini
// game runs.
void LogicController::HandleInputAction(InputAction action) {
    ILevelInput* input = Services().Input();
    IActorMovement* movement = mPlayerBrain ? mPlayerBrain->Movement() : nullptr;
    // Looks at the sneak state when called, not when defined, so the music follows the movement as
    // it is after the vector has been set.
    auto sneakMusic = [&] {
        PlayMusic(movement && movement->ShouldSneak() ? MusicType::Slow : MusicType::Normal, false);
    };
    ILevelCamera* camera = Services().Camera();
    const bool trickCam = camera && camera->IsTrickCamActive();
    switch (action) {
        case InputAction::Stand:
            // The vector is zeroed for any device, so direct movement cannot carry on; only the
            // music change is kept from mouse and touch.
            if (movement) movement->SetDirectMoveVector({0, 0});
            if (!IsMouseOrTouchControlled()) sneakMusic();
            break;
        case InputAction::Move:
            if (IsMouseOrTouchControlled()) break;
            // In the trick camera a zero vector is sent instead of skipping the call, so a player
            // who was walking stops.
            if (movement)
                movement->SetDirectMoveVector(trickCam || !input ? Engine::Vec2{0, 0} : input->MoveAxis());
            sneakMusic();
            break;
        case InputAction::DoAction:
            if (!trickCam) TriggerControlStateEvent(StateEventType::GamePadSouth, 0);
            break;
        case InputAction::ActivateSneak:
            if (movement) movement->SetSneak(true);
            break;
        case InputAction::DeactivateSneak:
            if (movement) movement->SetSneak(false);
            break;
        case InputAction::InspectInventory:
            TriggerControlStateEvent(StateEventType::GamePadNorth, 0);
            break;
        case InputAction::InspectWorld:
            TriggerControlStateEvent(StateEventType::GamePadWest, 0);
            break;
        case InputAction::InventoryLeft:
            TriggerControlStateEvent(StateEventType::TriggerLeft, 0);
            break;
        case InputAction::InventoryRight:
            TriggerControlStateEvent(StateEventType::TriggerRight, 0);
            break;
        case InputAction::ToggleTrickCam:
            TriggerControlStateEvent(StateEventType::GamePadEast, 0);
            break;
        // The event goes out before the zoom is switched, so the control state hears of the button
        // while the camera still has its old zoom.
        case InputAction::ToggleZoomCam:
            TriggerControlStateEvent(StateEventType::ThumbRightButton, 0);
            mInput.ToggleZoomCam();
            break;
        case InputAction::OpenMenu:
        case InputAction::Pause:
            mInput.TogglePauseScreen();
            break;
        case InputAction::View:
            Engine::Log::Info("Controller VIEW Button pressed...");
            if (ILevelHud* hud = Services().Hud()) hud->ApplyNextHudSizePreset();
            break;
        case InputAction::MouseMoved:
            // Hover is worked out only during live play: an initialized level, no pause, no UI
            // input state and no mini game covering the scene.
            if (IsMouseControlled() && mIsCurrentLevelInitialized && !mIsPaused && input &&
                input->State() != InputState::UI && !IsMiniGameRunning()) {
                Engine::Vec2 mouse = input->MousePosition();
                Engine::Vec3 world{mouse.x, mouse.y, 0};
                // Hover works in world coordinates. Without a game camera the raw screen position
                // is used unchanged.
                if (Engine::Camera* cam = GameCamera()) {
                    Engine::Vec2 w = cam->ScreenToWorld(mouse);
                    world = {w.x, w.y, 0};
                }
                // The hover information is renewed before the cursor, which is drawn from it.
                mInput.RefreshHoverInfoAt(world);
                mInput.RefreshMouseCursor();
            }
            break;
        // Submit counts as the south button within a mini game; outside one it does nothing, and
        // DoAction covers the normal case.
        case InputAction::GameSubmit:
            if (IsMiniGameRunning()) TriggerControlStateEvent(StateEventType::GamePadSouth, 0);
            break;
        case InputAction::GameCancel:
            // The pad's back button: out of the trick camera, or out of a mini game where the state allows.
            if (trickCam || IsMiniGameRunning()) TriggerControlStateEvent(StateEventType::GamePadEast, 0);
            break;
        case InputAction::PanCamera:
            // Panning is blocked while the trick camera or a mini game controls the view.
            if (!trickCam && !IsMiniGameRunning() && camera && input)
                camera->SetPanVector(input->CameraPanAxis());
            break;
        default:
            break;
    }
}

void LogicController::SetInputState(InputState state) {
    if (ILevelInput* input = Services().Input()) input->SetState(state);
}

// --- properties

bool LogicController::IsMouseOrTouchControlled() const {
    // Without an input service the device counts as None, so this is false and the callers treat
    // the player as not using a pointer.
    ILevelInput* input = Services().Input();
    InputDevice device = input ? input->CurrentDevice() : InputDevice::None;
    return device == InputDevice::MouseKeyboard || device == InputDevice::Touch;
}

bool LogicController::IsMouseControlled() const {
    ILevelInput* input = Services().Input();
    return input && input->CurrentDevice() == InputDevice::MouseKeyboard;
}

// Not the opposite of IsMouseOrTouchControlled(): with no input service or no device, both are
// false.
bool LogicController::IsDirectControlled() const {
    ILevelInput* input = Services().Input();
    return input && input->CurrentDevice() == InputDevice::GamePad;
}

ActorBrain* LogicController::PlayerBrain() const {
    return mPlayerBrain.Get();
}

// Goes through the handle at each call, so the result is null before a level is initialized and
// after it is unloaded.
Actor* LogicController::PlayerActor() const {
    if (ActorBrain* brain = mPlayerBrain.Get()) return brain->GetActor();
    return nullptr;
}

bool LogicController::AutoTrickCam() const {
    // Without user data the automatic trick camera counts as off.
    IUserData* userData = Services().UserData();
    return userData && userData->AutoTrickCam();
}

void LogicController::SetIsLogicTrickCamReady(bool ready) {
    // InitializeLevel resets this flag; the HUD is refreshed here because its hints may depend on
    // it.
    mIsLogicTrickCamReady = ready;
    if (mStateMachine) mStateMachine->RefreshHUD();
}

TriggerHandler* LogicController::Triggers() const {
    return mTriggerHandler.Get();
}

CombinationHandler* LogicController::TheCombinationHandler() const {
    return mCombinationHandler.Get();
}

LevelExit* LogicController::EndGameExit() const {
    return mEndGameExit.Get();
}

void LogicController::RefreshHUD() {
    if (mStateMachine) mStateMachine->RefreshHUD();
}

void LogicController::HandleControlStateChanged(ControlState* state) {
    if (mLogStateSwitches && state) Engine::Log::Info("HandleControlStateChange: {0}", state->StateName());
    if (mStateMachine) mStateMachine->RefreshHUD();
}

void LogicController::HandleFirstCollectedInvItem(InventoryHandler* inventory) {
    // Waits for the first change that leaves something in the player's inventory, then
    // unsubscribes and shows the collecting tutorial. A change that leaves the inventory empty
    // keeps it waiting.
    Actor* player = PlayerActor();
    if (!player || inventory != player->Inventory() || inventory->IsEmpty()) return;
    inventory->OnContentChanged.Remove(this, &LogicController::HandleFirstCollectedInvItem);
    // Tells StartLogic not to subscribe this handler again until InitializeLevel clears the flag.
    mFirstItemWatched = true;
    TriggerTutorial(TutorialID::Collect, true);
}

// The hints that depend on what Jasko carries follow it at once, not only when he next moves: the
// first item taken at a container, the last one used up at an object.
void LogicController::HandlePlayerInventoryChanged(InventoryHandler* inventory) {
    Actor* player = PlayerActor();
    if (player && inventory == player->Inventory()) RefreshHUD();
}

Engine::Camera* LogicController::GameCamera() const {
    ILevelCamera* camera = Services().Camera();
    return camera ? camera->GameCamera() : nullptr;
}

void LogicController::MoveEntityToPosition(GameEntity* entity, Engine::Vec3 position) {
    if (entity) entity->SetPosition(position);
}

void LogicController::SetLogicMoveVector(Engine::Vec2 moveVector) {
    // Keeps the vector and also its signs per axis. A vector of (-0.2, 3) is stored as directions
    // -1 and 1, whatever its length.
    mLogicMoveVector = moveVector;
    mMoveDirX = moveVector.x > 0 ? 1 : (moveVector.x < 0 ? -1 : 0);
    mMoveDirY = moveVector.y > 0 ? 1 : (moveVector.y < 0 ? -1 : 0);
}

// Combines the signs that SetLogicMoveVector stored into one of eight directions: -1 and 1 give
// UpLeft. Two zeros mean no direction.
MoveDir LogicController::CalculateMoveDir() const {
    if (mMoveDirX == 0 && mMoveDirY == 0) return MoveDir::Undefined;
    if (mMoveDirX == 0) return mMoveDirY > 0 ? MoveDir::Up : MoveDir::Down;
    if (mMoveDirY == 0) return mMoveDirX > 0 ? MoveDir::Right : MoveDir::Left;
    if (mMoveDirX > 0) return mMoveDirY > 0 ? MoveDir::UpRight : MoveDir::DownRight;
    return mMoveDirY > 0 ? MoveDir::UpLeft : MoveDir::DownLeft;
}

// --- world

GameEntity* LogicController::HotEntity() const {
    // An entity that has left the world is reported as null, though the handle is kept; it counts
    // as hot again if it becomes active while still set.
    GameEntity* entity = mHotEntity.Get();
    return entity && entity->IsActiveInWorld() ? entity : nullptr;
}

void LogicController::SetHotEntity(GameEntity* entity, bool raiseEvents) {
    GameEntity* previous = mHotEntity.Get();
    mHotEntity = entity ? entity->GetHandle<GameEntity>() : Engine::Handle<GameEntity>{};
    // Raised on a real change only, so setting the same entity each tick does not disturb
    // listeners. The handle is already updated, so a listener asking HotEntity() sees the new
    // state.
    if (raiseEvents && previous != entity) OnHotEntityChanged.Raise(entity);
}

void LogicController::MoveEntityToRoom(GameEntity* entity, LevelRoom* room) {
    // Moving to the room it is already in ends here, which spares the room update.
    if (!entity || entity->CurrentRoom() == room) return;
    // The room's hot regions change only when the entity brings one along.
    entity->SetCurrentRoom(room, false, entity->GetHotRegion(true) != nullptr);
}

void LogicController::AddEntityToWorld(GameEntity* entity, LevelRoom* roomToPutIn, int drawLayer,
                                       std::string_view animName) {
    if (!entity) return;
    // Room and layer are set before the entity becomes active and visible, so it does not show up
    // in its old place. Null leaves the room as it is, and a layer of -1 leaves the drawing order.
    if (roomToPutIn) entity->SetCurrentRoom(roomToPutIn, false, false);
    if (drawLayer != -1) SetSpriteLayer(entity, drawLayer);
    entity->SetIsActiveInWorld(true);
    entity->SetIsHidden(false);
    if (!animName.empty()) {
        // A name the entity does not know falls back to its default animation, if it has one. An
        // empty name leaves the current animation untouched.
        if (EntityAnimation* anim = entity->GetAnimByName(animName)) {
            EntityAnims::Play(*entity, *anim, 0, nullptr);
        } else if (EntityAnimation* fallback = entity->DefaultAnim()) {
            EntityAnims::Play(*entity, *fallback, 0, nullptr);
        }
    }
}

void LogicController::RemoveEntityFromWorld(GameEntity* entity) {
    if (!entity) {
        Engine::Log::Error("RemoveEntityFromWorld(): entity to remove is null..");
        return;
    }
    // The entity is switched off, not destroyed; AddEntityToWorld can bring it back.
    entity->SetIsActiveInWorld(false);
}

void LogicController::SetSpriteLayer(GameEntity* entity, int drawLayer) {
    if (!entity) return;
    if (auto* drawable = entity->GetNode().GetComponent<Engine::Drawable>()) {
        drawable->SetSortingOrder(drawLayer);
    } else {
        entity->SetSpriteOrderLayer(drawLayer);  // the picture hangs below the entity's node
    }
}

// --- time

int LogicController::ConvertSecondsToLogicTicks(float seconds) const {
    // Rounds to whole ticks, so very short times can become 0: at 20 ticks per second, 0.01 s is
    // 0.2 ticks and gives 0, while 0.12 s is 2.4 and gives 2.
    return Engine::RoundToInt(static_cast<float>(mLogicTickRate) * seconds);
}

// Fills the factor on first use, so it can be asked for before OnStarted has set the tick rate.
float LogicController::LegacyTickRateConversionFactor() {
    if (mLegacyTickRateConversionFactor <= 0) SetLogicTickRate(mLogicTickRate);
    return mLegacyTickRateConversionFactor;
}

float LogicController::LogicTickToAnimFrameFactor() {
    if (mTickToAnimFrameFactor <= 0) SetLogicTickRate(mLogicTickRate);
    return mTickToAnimFrameFactor;
}

// Scales durations given in legacy ticks to the present rate: if the rate were twice
// LegacyTickRate, 15 legacy ticks would become 30.
int LogicController::ConvertLegacyTicksToLogicTicks(int legacyTicks) {
    return Engine::RoundToInt(LegacyTickRateConversionFactor() * static_cast<float>(legacyTicks));
}

int LogicController::ConvertLogicTicksToAnimFrames(int ticks) {
    return Engine::RoundToInt(LogicTickToAnimFrameFactor() * static_cast<float>(ticks));
}

int LogicController::ConvertAnimFramesToLogicTicks(int frames) {
    return Engine::RoundToInt(static_cast<float>(frames) / LogicTickToAnimFrameFactor());
}

std::string LogicController::ConvertSecondsToTimeString(float seconds) {
    // Rounds to milliseconds first and then cuts to whole seconds, so 59.9996 s becomes 60000 ms
    // and shows as 01:00, while 59.9 s stays 00:59.
    const auto millis = static_cast<long long>(std::llround(static_cast<double>(seconds) * 1000.0));
    const long long totalSeconds = millis / 1000;
    // Hours wrap at 24, so 25 hours show as 1. Example without a wrap: 3725 s is 1 hour, 2 minutes
    // and 5 seconds, written 1:02:05.
    const long long hours = (totalSeconds / 3600) % 24;
    const long long minutes = (totalSeconds / 60) % 60;
    const long long secs = totalSeconds % 60;
    // The hour part is left out when it is zero, so 65 s reads 01:05.
    std::string prefix = hours == 0 ? std::string{} : fmt::format("{0}:", hours);
    return fmt::format("{0}{1:02}:{2:02}", prefix, minutes, secs);
}

std::string LogicController::ConvertLogicTicksToTimeString(int ticks) const {
    return ConvertSecondsToTimeString(ConvertLogicTicksToSeconds(ticks));
}

std::string LogicController::GetGameTimeString() const {
    // Based on counted ticks, so time spent in a pause does not appear in it.
    return ConvertSecondsToTimeString(ConvertLogicTicksToSeconds(mGameScore.GameTimeTicks()));
}

// --- camera and sound of the life cycle

void LogicController::ResetGameCam() {
    // The zoom is reset only if the camera is zoomed; the trick camera is switched off in either
    // case, even without a camera service.
    if (ILevelCamera* camera = Services().Camera(); camera && camera->IsZoomed()) camera->ZoomReset(0, false);
    mPresentation.DeactivateTrickCam(nullptr, true);
}

void LogicController::StopAllSoundFX() {
    if (ILevelAudio* audio = Services().Audio()) audio->StopJingle();
}

void LogicController::StopMusic() {
    // A delayed music start still pending would otherwise break the silence that the next line
    // sets.
    if (ILevelAudio* audio = Services().Audio()) audio->CancelDelayedLevelMusicStart();
    PlayMusic(MusicType::Silence, false);
}

void LogicController::StartAmbienceLoop() {
    if (ILevelAudio* audio = Services().Audio()) audio->StartAmbienceLoop();
}

void LogicController::StopAmbienceLoop() {
    if (ILevelAudio* audio = Services().Audio()) audio->StopAmbienceLoop();
}

}  // namespace Brakk::Game::Logic
