/*
 * Plays out a catch from both sides, plus a timed search from room to room, as jobs that push a
 * movement, action or wait, note their next state and return false to go on from there. Attacker
 * and victim run separate jobs that meet through what each can observe: the victim's fear loop
 * tells FightJob to start the beating, and the end of that loop, or of the attacker's fighting
 * flag, lets DieJob go on to the respawn. The search lasts while the controller's hunter mode is
 * active, and ends early on a visible player or the pet that caused it.
 */
#include "logic/jobs/FightJobs.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/CallbackJob.h"
#include "logic/jobs/MovementJobs.h"
#include "logic/jobs/SimpleJobs.h"
#include "logic/scripts/BrainScriptBase.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/HandleOf.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>

namespace Brakk::Game::Logic {

using Engine::HandleOf;

namespace {
// May answer null, so callers test it. FightJob carries on without a controller, using the
// non-house names and a wait of one tick.
LogicController* Controller() {
    return LogicController::Instance();
}
// Actions looked up on the victim's entity, not the attacker's. FightJob tests just the last name
// of a set before drawing from it, so an entity that has kill4 or fight3 needs the whole set.
constexpr std::array<std::string_view, 4> BeatUpHouse{"kill1", "kill2", "kill3", "kill4"};
constexpr std::array<std::string_view, 4> BeatUpOther{"fight", "fight1", "fight2", "fight3"};

bool PlaysOneOf(GameEntity* entity, std::string_view a, std::string_view b) {
    return entity && (EntityAnims::IsPlaying(*entity, a) || EntityAnims::IsPlaying(*entity, b));
}
}  // namespace

// --- FightJob

FightJob::FightJob(ActorBrain* victim) : JobBase(false), mVictim(HandleOf(victim)) {}

// Runs on both ways out of FightJob, the normal finish and the early one. DieJob watches the
// fighting flag cleared here to learn that the beating is over, so skipping this could leave the
// victim waiting in his fear state.
void FightJob::End(ActorBrain& brain) {
    brain.SetLockingEntity(nullptr);
    brain.SetIsFighting(false);
    // The victim is free again unless he is fighting himself: else nobody could catch him any more.
    if (ActorBrain* victim = mVictim.Get();
        victim && !victim->IsFighting() && victim->LockingEntity() == brain.Entity())
        victim->SetLockingEntity(nullptr);
}

// Sends the attacker to a spot beside the victim, on the side he comes from. Without a walk path
// in the room the target is the victim's x at the attacker's own height.
void FightJob::MoveToVictim(ActorBrain& brain) {
    GameEntity* self = brain.Entity();
    GameEntity* victim = mVictim->Entity();
    LevelRoom* room = self->CurrentRoom();
    const float a = self->Position().x;
    const float d = victim->Position().x;
    Engine::Vec3 target{d, self->Position().y, 0};
    if (room && room->RoomPath()) {
        const SimplePath& path = *room->RoomPath();
        // Stops 0.4 short of the victim without leaving the path. On a path from 0 to 10, an
        // attacker on the left of a victim at 5 goes to 4.6; with the victim at 0.2 the max gives
        // 0.4 and the target is 0, the path's start. From the right, 5 gives 5.4 and 9.8 gives 10.
        const float x =
            a < d ? std::max(path.Begin.x + 0.4f, d) - 0.4f : std::min(path.End.x - 0.4f, d) + 0.4f;
        target = {x, path.Begin.y, 0};
    }
    Engine::Vec3 delta = target - self->Position();
    if (std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z) > RunDistance)
        brain.SetMoveType(MoveType::Run);
    brain.AddJob(GotoPositionJob::Create(room, target));
}

// Init approaches, Move waits for the victim's fear and pushes the beating, Fight adds a pause,
// and Finish releases both characters.
bool FightJob::Run(ActorBrain& brain) {
    ActorBrain* victim = mVictim.Get();
    GameEntity* self = brain.Entity();
    // Checked before each state, so a victim who vanishes or changes room ends the fight at any
    // point. DieJob taking him out of his room for the respawn has this effect too.
    if (!victim || !self || !self->CurrentRoom() || self->CurrentRoom() != victim->CurrentRoom()) {
        mState = State::Finish;
        End(brain);
        SignalOnJobFinished(brain);
        return true;
    }
    LogicController* logic = Controller();
    switch (mState) {
        case State::Init:
            mOldMoveType = brain.GetMoveType();
            MoveToVictim(brain);
            mState = State::Move;
            return false;
        case State::Move: {
            // Undoes the run that MoveToVictim may have set. This state can be polled many times,
            // and setting the same saved type again changes nothing.
            brain.SetMoveType(mOldMoveType);
            GameEntity* victimEntity = victim->Entity();
            // The beating must not start before the victim has reached his fear loop, which DieJob
            // leads him into. Until then each run comes back here without pushing a job.
            if (!PlaysOneOf(victimEntity, "fear1_loop", "fear3_loop")) return false;
            if (logic) logic->ClearActorBubble(brain);
            const bool house = logic && logic->CurrentLevel() && logic->CurrentLevel()->IsHouseLevel();
            const auto& names = house ? BeatUpHouse : BeatUpOther;
            std::string_view beat = "fight";
            // A victim without the last name of the set gets the plain "fight" action. If he lacks
            // that as well, no beating is pushed and the states still advance, so the fight ends
            // normally.
            if (EntityActionHandler::ActionFor(victimEntity, names.back(), &brain))
                beat = names[static_cast<std::size_t>(brain.GetEngine().GetRandom().Range(0, 4))];
            EntityAction* action = EntityActionHandler::ActionFor(victimEntity, beat, &brain);
            if (action) brain.AddJob(ActionJob::CreateFromAction(victimEntity, action, false, false));
            mState = State::Fight;
            return false;
        }
        case State::Fight:
            brain.AddJob(WaitJob::CreateTicks(
                logic ? logic->ConvertLegacyTicksToLogicTicks(LegacyPreFightDelay) : 1, false));
            mState = State::Finish;
            return false;
        case State::Finish:
            End(brain);
            SignalOnJobFinished(brain);
            return true;
    }
    return false;
}

// --- DieJob

DieJob::DieJob(ActorBrain* attacker) : JobBase(false), mAttacker(HandleOf(attacker)) {}

// Despite its name, this keeps the victim where he stands unless he is too near the path's end on
// the side away from the attacker's approach, judged below.
void DieJob::MoveToAttacker(ActorBrain& brain) {
    brain.SetMoveType(MoveType::Walk);
    GameEntity* self = brain.Entity();
    LevelRoom* room = self->CurrentRoom();
    GameEntity* attacker = mAttacker ? mAttacker->Entity() : nullptr;
    const float a = self->Position().x;
    const float b = attacker ? attacker->Position().x : a;
    Engine::Vec3 target{a, self->Position().y, 0};
    if (room && room->RoomPath()) {
        const SimplePath& path = *room->RoomPath();
        // Leaves the attacker 0.4 of path to stand on. With a path starting at 0 and the attacker
        // on the left, a victim at 0.2 moves to 0.4 while one at 3 stays at 3. A missing attacker
        // counts as standing at the victim's own x, which takes the right-hand limit.
        target = {a > b ? std::max(path.Begin.x + 0.4f, a) : std::min(path.End.x - 0.4f, a), path.Begin.y, 0};
    }
    brain.AddJob(GotoPositionJob::Create(room, target, nullptr, true));
}

// Scores the rooms that are not blocked and answers the highest. A room must score above 0 to win,
// and on a tie the earlier one stays; otherwise the first unblocked room with a path is used,
// whatever its dangers. Null means that neither was found.
LevelRoom* DieJob::FindBestRespawnRoom() {
    LogicController* logic = Controller();
    if (!logic) return nullptr;
    LevelRoom* best = nullptr;
    LevelRoom* fallback = nullptr;
    int bestScore = 0;
    for (LevelRoom* room : logic->Registries().GetAllRooms()) {
        if (room->IsRespawnBlocked()) continue;
        if (!fallback && room->RoomPath()) fallback = room;
        bool hiddenDanger = false, visibleDanger = false, hideout = false;
        for (GameEntity* entity : room->GetEntities(true)) {
            if (entity->GetFlag(EntityFlag::Bad)) (entity->IsHidden() ? hiddenDanger : visibleDanger) = true;
            if (entity->GetFlag(EntityFlag::HideOut)) hideout = true;
        }
        const bool doors = room->GetPortals(true).size() >= 2;
        // A hideout outweighs doors: 151 with two or more portals, 101 with fewer, against 50 for
        // doors alone. A hidden danger takes off 50, so a hideout with two doors falls to 101 and
        // a plain room with two doors to 0, which cannot win. A visible danger sinks any room.
        int score = hideout ? (doors ? 151 : 101) : (doors ? 50 : 0);
        if (hiddenDanger) score -= 50;
        if (visibleDanger) score -= 10000;
        if (score > bestScore) {
            bestScore = score;
            best = room;
        }
    }
    return best ? best : fallback;
}

// Goes from Init through Move, Fear, Fight and Respawn to Finish. The camera focus and panning
// lock taken in Init are given back in Finish, so a new exit between them has to restore both.
bool DieJob::Run(ActorBrain& brain) {
    LogicController* logic = Controller();
    GameEntity* self = brain.Entity();
    if (!logic || !self) {
        SignalOnJobFinished(brain);
        return true;
    }
    GameEntity* attacker = mAttacker ? mAttacker->Entity() : nullptr;
    switch (mState) {
        case State::Init:
            logic->Presentation().DeactivateTrickCam(nullptr, true);
            logic->Presentation().SetUserPanningLock(true);
            logic->Presentation().SetGameCamFocus(self, true);
            logic->PlaySoundFx(JingleType::Caught);
            MoveToAttacker(brain);
            mState = State::Move;
            return false;
        case State::Move: {
            const bool right = attacker && attacker->Position().x > self->Position().x;
            brain.AddJob(ActionJob::Create(self, right ? "fear1" : "fear3", false, false));
            mState = State::Fear;
            return false;
        }
        case State::Fear:
            // Remembers that the loop was reached, because an animation other than the loop means
            // nothing before that: he may still be in the lead-in action pushed by Move.
            if (PlaysOneOf(self, "fear1_loop", "fear3_loop")) {
                mFearSeen = true;
            } else if (mFearSeen && self->CurrentAnim()) {
                // Only the beating takes him out of his fear loop, whatever it names his flight: wait for
                // that flight to end, as for the usual names. Waiting for those names alone would hang
                // for good once the catcher's repeating trigger has started the next fight.
                mFlightAnim = self->CurrentAnimName();
                if (attacker) self->SetPosition(attacker->Position());
                mState = State::Fight;
                return false;
            }
            if (PlaysOneOf(self, "fly_away_neighbor", "fly_away_mother")) {
                if (attacker) self->SetPosition(attacker->Position());
                mState = State::Fight;
            } else if (mAttacker && mAttacker->IsFighting()) {
                // Needed to tell a beating that has not begun from one that is over, as the
                // attacker's flag is off in both cases.
                mFightSeen = true;
            } else if (!mAttacker || mFightSeen) {
                // The attacker is gone, or the beating ended without a flight: he is caught all the same.
                mState = State::Respawn;
            }
            return false;
        case State::Fight:
            if (!PlaysOneOf(self, "fly_away_neighbor", "fly_away_mother") &&
                (mFlightAnim.empty() || !EntityAnims::IsPlaying(*self, mFlightAnim)))
                mState = State::Respawn;
            return false;
        case State::Respawn: {
            LevelRoom* room = FindBestRespawnRoom();
            mRoomToRespawn = HandleOf(room);
            logic->PlayMusic(MusicType::Normal, true);
            // With one life left he stays where he is, since the decrement in Finish takes the
            // last one. He also stays when no room was found.
            if (logic->TheGameScore().LivesCount() != 1 && room) {
                logic->MoveEntityToRoom(self, nullptr);
                Engine::Vec3 middle = room->Position();
                if (room->RoomPath()) {
                    const SimplePath& path = *room->RoomPath();
                    middle = (path.Begin + path.End) * 0.5f;
                    middle.y = path.Begin.y;
                }
                // Starts him FlyDistance above the middle of the path: one from x 2 to x 10 puts
                // him over 6. He belongs to no room until Finish places him in the chosen one.
                self->SetPosition({middle.x, middle.y + FlyDistance, 0});
                if (EntityActionHandler::ActionFor(self, "respawn", &brain))
                    brain.AddJob(ActionJob::Create(self, "respawn", false, false));
            }
            mState = State::Finish;
            return false;
        }
        case State::Finish: {
            LevelRoom* room = mRoomToRespawn.Get();
            // The same test as in Respawn, and it has to come before the counter is lowered below.
            // Starting with two lives, an earlier decrement would make this read 1 and leave him
            // without a room.
            if (room && logic->TheGameScore().LivesCount() != 1) {
                logic->MoveEntityToRoom(self, room);
                // Back on the room's walk line, where he landed.
                if (room->RoomPath()) {
                    const SimplePath& path = *room->RoomPath();
                    Engine::Vec3 p = self->Position();
                    self->SetPosition({p.x, path.Begin.y, 0});
                }
            }
            logic->Presentation().RestoreGameCamFocus();
            logic->Presentation().SetUserPanningLock(false);
            logic->PlayMusic(MusicType::Normal, true);
            brain.SetIsFighting(false);
            brain.SetLockingEntity(nullptr);
            logic->DecreaseLifesCounter();
            logic->SetIsGameWonCheckEnabled(true);
            SignalOnJobFinished(brain);
            return true;
        }
    }
    return false;
}

// --- HunterJob

HunterJob::HunterJob(LevelRoom* firstRoom, float duration, ITriggerSubject* cause)
    : JobBase(true), mDuration(duration), mNextRoom(HandleOf(firstRoom)) {
    // A cause that is not an entity leaves the handle empty, and the pet check in Run is then
    // passed over.
    if (auto* entity = dynamic_cast<GameEntity*>(cause)) mCausingEntity = HandleOf(entity);
}

// Each run makes one decision: end the hunt, deal with the pet, or push a trip to the next room.
// The checks therefore happen between trips, not during them.
bool HunterJob::Run(ActorBrain& brain) {
    LogicController* logic = Controller();
    GameEntity* self = brain.Entity();
    if (!logic || !self) {
        SignalOnJobFinished(brain);
        return true;
    }
    if (mIsFirstRun) {
        mIsFirstRun = false;
        mOldMoveType = brain.GetMoveType();
        mPlayerActor = HandleOf(logic->GetPlayer());
        logic->StartHunterMode(mDuration);
    }
    if (!logic->IsHunterModeActive()) {
        Stop(brain);
        return true;
    }
    LevelRoom* current = self->CurrentRoom();
    if (current) {
        Actor* player = mPlayerActor.Get();
        // A hidden player does not count, even in the same room, and the search goes on.
        if (player && !player->IsHidden() && player->CurrentRoom() == current) {
            Stop(brain);
            return false;
        }
        auto* pet = dynamic_cast<Actor*>(mCausingEntity.Get());
        auto* petBrain = pet ? pet->GetNode().GetComponent<ActorBrain>() : nullptr;
        if (pet && pet->CurrentRoom() == current && petBrain && petBrain->IsPet()) {
            brain.SetMoveType(MoveType::Run);
            // The order matters: hunter mode is stopped after the shout, and the old move type
            // comes back last. The next run then finds the mode inactive and finishes the job.
            auto sequence = MultiJob::Create(true);
            sequence->AddJob(MoveInRoomJob::Create(
                pet->GetAnchorOrEntityPositionByTargetName(self->GetLogicName()), current, false));
            sequence->AddJob(BrainScriptBase::CreateSetActorBubbleCBJob("shout"));
            std::string shout = BrainScriptBase::GetShoutAnimName(brain, ShoutCategory::Medium, false);
            if (EntityActionHandler::ActionFor(self, shout, &brain))
                sequence->AddJob(ActionJob::Create(self, shout, false, true));
            sequence->AddJob(BrainScriptBase::CreateStopHunterModeCBJob());
            sequence->AddJob(BrainScriptBase::CreateSetMoveTypeCBJob(mOldMoveType));
            brain.AddAndRunJob(sequence);
            return false;
        }
    }
    // The first target comes from the constructor; a new one is chosen when there is none or when
    // it has been reached.
    if (!mNextRoom || mNextRoom.Get() == current) {
        if (!current) {
            Engine::Log::Error("HunterJob.Run(): currentRoom is <null> [{0}]", brain.GetNode().Name());
            Stop(brain);
            return true;
        }
        LevelRoom* next = current;
        // Takes the first portal that does not lead back to the room he came from. In a dead end,
        // next stays the current room, so he searches it once more; by then mLastRoom is this room
        // itself, and the portal back is allowed.
        for (Portal* portal : current->GetPortals(false)) {
            if (portal->TargetRoom() != mLastRoom.Get()) {
                next = portal->TargetRoom();
                break;
            }
        }
        mNextRoom = HandleOf(next);
    }
    if (!mNextRoom) return false;
    mLastRoom = HandleOf(current);
    auto sequence = MultiJob::Create(true);
    sequence->AddJob(GotoRoomJob::CreateRun(mNextRoom.Get()));
    if (EntityActionHandler::ActionFor(self, "search", &brain))
        sequence->AddJob(ActionJob::Create(self, "search", false, false));
    brain.AddJob(sequence);
    return false;
}

// Restores the move type saved on the first run and signals the end. Null means that no further
// job has to follow.
JobPtr HunterJob::Stop(ActorBrain& brain) {
    if (LogicController* logic = Controller()) logic->StopHunterMode();
    brain.SetMoveType(mOldMoveType);
    SignalOnJobFinished(brain);
    return nullptr;
}

}  // namespace Brakk::Game::Logic
