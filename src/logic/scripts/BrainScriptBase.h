#pragma once
// The base of every character script. A script is a data asset copied once per character, and a job at
// the bottom of the character's stack that never finishes: on each run it calls its current state, a
// method that looks at the world, queues jobs and names the state that follows. A State is a small value
// (owner, method name, call) that compares, logs and saves by name, and calls a virtual method virtually,
// so a derived script may override a state of its base:
//
//   void NeighborBrain::GoToBeerState(ActorBrain& brain) {
//       if (MovingToObject(brain, theBeer)) return;
//       ActionScript(brain).AddAction(theBeer, Anims::Take).Execute(STATE(GoToSofaState), false);
//   }

#include "logic/brains/ActorJob.h"
#include "logic/controller/LogicMath.h"
#include "logic/services/LogicServices.h"

#include "world/entities/EntityFlags.h"
#include "world/movement/MoveTypes.h"

#include "core/ExtendedSO.h"

#include "engine/base/Math.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brakk::Game {
class Actor;
class Anchor;
class GameEntity;
class IconDefinition;
class IFocusable;
class ITriggerSubject;
class LevelRoom;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class BrainScriptBase;
class MultiJob;
enum class TrickCallbackFlag : int;

namespace Detail {
template <class M>
struct MemberClass;
template <class C>
struct MemberClass<void (C::*)(ActorBrain&)> {
    using Type = C;
};
}  // namespace Detail

class State {
  public:
    using Call = void (*)(BrainScriptBase& owner, ActorBrain& brain);

    State() = default;
    State(BrainScriptBase* owner, std::string_view name, Call call)
        : mOwner(owner), mName(name), mCall(call) {}

    // The state of `Method` (a member of the owner's class or of one of its bases) on `owner`.
    template <auto Method>
    static State Of(BrainScriptBase* owner, std::string_view name) {
        return State(owner, name, [](BrainScriptBase& script, ActorBrain& brain) {
            using Class = typename Detail::MemberClass<decltype(Method)>::Type;
            (static_cast<Class&>(script).*Method)(brain);
        });
    }

    explicit operator bool() const { return mCall != nullptr; }
    // The method's name.
    std::string_view Name() const { return mName; }
    // Not owned; a script's states live with the script.
    BrainScriptBase* Owner() const { return mOwner; }
    void operator()(ActorBrain& brain) const;
    bool operator==(const State& other) const { return mOwner == other.mOwner && mName == other.mName; }

  private:
    BrainScriptBase* mOwner = nullptr;
    std::string_view mName;
    Call mCall = nullptr;
};

// The state bound to `method` of this script: STATE(GoToSofaState).
#define STATE(method) \
    (::Brakk::Game::Logic::State::Of<&std::remove_cvref_t<decltype(*this)>::method>(this, #method))

inline const State NullState{};

// Which pair of shout actions a shout plays.
enum class ShoutCategory : int { None = -1, Light = 0, Medium, Standard, ExtraBrakk1, Heavy, HighBrakk2 };

// Notes that a trigger command of one name has arrived.
class TriggerEvent {
  public:
    explicit TriggerEvent(std::string triggerName) : mTriggerName(std::move(triggerName)) {}
    void Handle(const Command& command);
    bool MayHandle(const Command& command) const;
    bool IsTriggered() const { return mIsTriggered; }
    // True once after a matching command, and clears.
    bool CheckAndReset();
    const std::string& TriggerName() const { return mTriggerName; }

  private:
    bool mIsTriggered = false;
    std::string mTriggerName;
};

class BrainScriptBase : public Core::ExtendedSO, public IActorJob {
  public:
    // World units beside an object at which a character stands close to it.
    static constexpr float ClosePositionOffset = 0.8f;
    // Index 0 facing away from the viewer, 1 otherwise.
    static const std::array<std::string_view, 2> ShoutAnimNamesLight;
    static const std::array<std::string_view, 2> ShoutAnimNamesMedium;
    static const std::array<std::string_view, 2> ShoutAnimNames;
    static const std::array<std::string_view, 2> ShoutAnimNamesHeavy;
    static const std::array<std::string_view, 2> ShoutAnimNamesHighBrakk2;
    static const std::array<std::string_view, 3> BonusAnimNames;

    template <class F>
    static void Reflect(F& f) {
        f.Field("startInIdleState", &BrainScriptBase::mStartInIdleState);
    }

    // --- the job
    std::string_view Name() const override { return ExtendedSO::Name(); }
    bool IsStoppable() const override { return mIsStoppable; }
    void SetIsStoppable(bool stoppable) override { mIsStoppable = stoppable; }
    // Runs the current state; never finishes.
    bool Run(ActorBrain& brain) override;
    JobPtr Stop(ActorBrain&) override { return nullptr; }
    void HandleCommand(ActorBrain&, const CommandPtr&) override {}
    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return HandleAbleTag::No; }
    std::string GetStateInfo(ActorBrain& brain) const override;

    // --- initialisation and state
    // Runnable, not stoppable, in the initial state.
    virtual void Initialize();
    virtual void Initialize(bool allowStop);
    virtual void Initialize(bool allowStop, State initialState);
    // Stops the state from running until the next Initialize.
    virtual void Reset() { mIsInitializedAndRunable = false; }
    bool IsInitializedAndRunable() const { return mIsInitializedAndRunable; }
    bool StartsInIdleState() const { return mStartInIdleState; }
    virtual void EnterInitState();
    virtual void EnterIdleState();
    // Each script's first state.
    virtual void InitState(ActorBrain& brain) = 0;
    // Stands facing the viewer.
    virtual void IdleState(ActorBrain& brain);
    const State& GetState() const { return mState; }
    void SetState(State newState, bool logText);

    // --- predicates
    static bool IsEntityPresent(const GameEntity* entity);
    static GameEntity* GetFirstExistingEntity(std::initializer_list<GameEntity*> entities);
    GameEntity* GetFirstExistingEntityByName(std::initializer_list<std::string_view> worldObjectNames) const;
    bool IsObjectPresent(std::string_view worldObjectName) const;
    bool EntityIsObject(const GameEntity* entity, std::string_view worldObjectName) const;
    GameEntity* Get2StateEntity(GameEntity* entity1, GameEntity* entity2) const;
    bool HasEntityBeenReplaced(GameEntity* state1Entity, GameEntity* state2Entity) const;
    static bool IsAtPosition(GameEntity* entity, GameEntity* target, Anchor* anchor);
    static bool IsCloseToPosition(const GameEntity* entity, Engine::Vec2 position);
    static bool IsCloseToXPosition(const GameEntity* entity, Engine::Vec2 position);

    static bool IsInHotRegion(GameEntity* entity, GameEntity* target);

    // --- walks; each true when it queued a job (the state returns and waits)
    static bool MovingToObject(ActorBrain& brain, GameEntity* destEntity, Anchor* anchor = nullptr);
    static bool EnteringObject(ActorBrain& brain, GameEntity* destEntity);
    static bool MovingToRoom(ActorBrain& brain, LevelRoom* destRoom);
    static bool MovingCloseToObject(ActorBrain& brain, GameEntity* destEntity);
    static void GotoRoom(ActorBrain& brain, LevelRoom* room);
    static void GotoObject(ActorBrain& brain, GameEntity* destEntity, bool allowStop);

    // --- stays, waits and fights
    // A stoppable wait of that many ticks.
    static void Wait(ActorBrain& brain, int tickDuration);
    void EnterObjectForWhile(ActorBrain& brain, GameEntity* destEntity, int timeTicks, State nextState,
                             bool showProgress, bool allowStop, std::string hudElementStyle);
    void SwitchEnteredObject(ActorBrain& brain, GameEntity* oldEntity, GameEntity* newEntity, int drawLayer);
    void LookInRoom(ActorBrain& brain, GameEntity* actionTarget, LevelRoom* targetRoom,
                    State jaskoFoundState);
    void FightActor(ActorBrain& brain, Actor* targetToFight, State nextState);

    // --- shouts
    // The shout action of the category for the facing, or the standard shout when the character lacks it.
    static std::string GetShoutAnimName(ActorBrain& brain, ShoutCategory category, bool facingBackwards);
    static JobPtr CreateShoutCBJob(ActorBrain& brain, ShoutCategory category, bool facingBackwards);

    // --- one-shot effects as not-stoppable callback jobs
    // The opening of a trick frame: the win check off and, with the trick camera, camera, tutorial and
    // pauses.
    static JobPtr CreateTrickBeginCBJob(bool enableTrickCam, TrickCallbackFlag flags);
    static JobPtr CreateTrickEndCBJob(bool enableTrickCam, TrickCallbackFlag flags);
    // `job` framed by a trick begin and end, with the trick camera as the player's options ask.
    static std::shared_ptr<MultiJob> CreateTrickCBJob(JobPtr job, TrickCallbackFlag flags);
    static JobPtr CreateActivateTrickCamCBJob(bool activationFlag, bool forceFlag);
    static JobPtr CreateSetGameCamFocusCBJob(IFocusable* focusable, bool backupPrevious);
    static JobPtr CreateRestorGameCamFocusCBJob();
    static JobPtr CreateSetEntityLockedCBJob(GameEntity* entity, bool isLocked);
    static JobPtr CreateSetEntityHiddenCBJob(GameEntity* entity, bool isHidden);
    static JobPtr CreateActivateActorCBJob(ActorBrain* targetBrain);
    static JobPtr CreateDeactivateActorCBJob(ActorBrain* targetBrain);
    static JobPtr CreateSetMoveTypeCBJob(MoveType moveType);
    static JobPtr CreateSetEntityRoomCBJob(GameEntity* target, LevelRoom* newRoom);
    static JobPtr CreateSetPositionCBJob(Engine::Vec3 newPosition);
    static JobPtr CreateSetSpriteLayerCBJob(GameEntity* entity, int newDrawLayer);
    static JobPtr CreateSetGameWonCheckCBJob(bool enableFlag);
    static JobPtr CreateSetDirectMoveCBJob(bool enableFlag);
    static JobPtr CreateSwitchObjectCBJob(GameEntity* oldEntity, GameEntity* newEntity, int newDrawLayer,
                                          std::string animNameToPlay);
    static JobPtr CreateAddObjectCBJob(GameEntity* entity, LevelRoom* targetRoom, int targetDrawLayer,
                                       std::string animNameToPlay);
    static JobPtr CreateRemoveObjectCBJob(GameEntity* entity);
    static JobPtr CreatePlayAnimCBJob(GameEntity* targetEntity, std::string animNameToPlay, bool isBlocking,
                                      int startFrame = 0);
    static JobPtr CreateSetEntityFlagCBJob(GameEntity* targetEntity, EntityFlag flags, bool flagValue);
    static JobPtr CreateSetActorBubbleCBJob(std::string iconName);
    static JobPtr CreateSetActorBubbleCBJob(const IconDefinition* icon);
    static JobPtr CreateSetHeadAnimCBJob(ActorBrain* targetBrain, std::string animName, bool loop);
    static JobPtr CreateSetBrainScriptStateCBJob(ActorBrain* targetBrain, State newState);
    // Without a source the running character's entity is the trigger's subject.
    static JobPtr CreateCauseTriggerCBJob(std::string triggerName, ActorBrain* targetBrain,
                                          ITriggerSubject* triggerSource = nullptr);
    static JobPtr CreateSetInputStateCBJob(InputState targetState);
    static JobPtr CreateTriggerTutorialCBJob(TutorialID tutId, IFocusable* cameraFocus);
    static JobPtr CreateSetInteractibleCBJob(GameEntity* target, bool interactibleFlag);
    static JobPtr CreateStopHunterModeCBJob();
    static JobPtr CreatePlayAudioCBJob(std::string sfxName);
    static JobPtr CreatePlayAudioCBJob(JingleType jingle);

  protected:
    BrainScriptBase() = default;
    // A copy starts afresh: its state belongs to it, not to the template.
    BrainScriptBase(const BrainScriptBase& other)
        : Core::ExtendedSO(other), IActorJob(other), mStartInIdleState(other.mStartInIdleState) {}
    LogicController* Logic() const { return mLogic; }

  private:
    void InitializeInternal(bool allowStop, State initialState);

    bool mIsStoppable = false;
    bool mStartInIdleState = false;
    bool mIsInitializedAndRunable = false;
    LogicController* mLogic = nullptr;
    State mState;
};

using ScriptPtr = std::shared_ptr<BrainScriptBase>;

}  // namespace Brakk::Game::Logic
