/*
 * Decides when a level is won, lost or broken off, and runs the hunter countdown and the tutorial
 * screens. CheckGameWon ends the level directly only if the player is fighting; otherwise it
 * pauses the mother and the neighbor and fires the "won" trigger. EndGame and TerminateGame both
 * set mIsGameEnded, which turns a later EndGame into a no-op. Level state is reached through
 * mLogic, and optional services such as user data, screens, HUD and camera are tested for null
 * before use.
 */
#include "logic/controller/LevelRules.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/exit/LevelExit.h"
#include "logic/managers/LevelManagers.h"
#include "logic/score/LevelData.h"
#include "logic/triggers/Triggers.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

// Goes past the exit handling when all achievable tricks are done, or when the minimum is reached
// and endIfMinimumCoins is set. forceCheck runs it even while the check is switched off.
void LevelRules::CheckGameWon(bool endIfMinimumCoins, bool forceCheck) {
    if (!forceCheck && !mLogic.IsGameWonCheckEnabled()) return;
    LevelData* data = mLogic.TheLevelData();
    GameScore& score = mLogic.TheGameScore();
    // Compares the distinct tricks done with the achievable coins (one coin a trick in content).
    const bool complete = data && score.TricksDoneCount() == data->AchievableCoins();
    LevelExit* exit = mLogic.EndGameExit();
    // The exit follows the score at each check. With the minimum reached but tricks left, it is
    // unlocked and play goes on unless endIfMinimumCoins is set.
    if (score.HasAchievedMinCoins()) {
        if (exit) exit->Unlock(false);
        mLogic.TriggerTutorial(TutorialID::Goal, true);
        if (!complete && !endIfMinimumCoins) return;
    } else {
        if (exit) exit->Lock(false);
        if (!complete) return;
    }
    // Switched off before anything else happens, so later unforced checks return at the top and
    // the win is not started twice.
    mLogic.SetIsGameWonCheckEnabled(false);
    mLogic.ResetGameCam();
    ActorBrain* player = mLogic.PlayerBrain();
    mLogic.Presentation().SetGameCamFocus(player ? player->Entity() : nullptr, false);
    if (player && player->IsFighting()) {
        EndGame(true);
        return;
    }
    if (ActorBrain* mother = mLogic.GetActorBrainByName(LogicController::MotherName))
        mother->SetIsPaused(true);
    if (ActorBrain* neighbor = mLogic.GetActorBrainByName(LogicController::NeighborName))
        neighbor->SetIsPaused(true);
    if (player) {
        // The player must be free to act on the "won" trigger while the other two stand still.
        player->SetIsPaused(false);
        if (TriggerHandler* triggers = mLogic.Triggers())
            triggers->CauseTrigger("won", player, player->Entity());
    }
}

// Closes the level once. The play time is written into the score before the score goes to the user
// data, and the logic is stopped only after both.
void LevelRules::EndGame(bool hasWon) {
    if (mIsGameEnded) return;
    mIsGameEnded = true;
    LogicServices& services = mLogic.Services();
    mLogic.ResetGameCam();
    mLogic.Presentation().SetUserPanningLock(true);
    for (ActorBrain* brain : mLogic.Registries().GetAllActorBrains(false)) {
        if (brain->IsJasko() || !brain->Entity()) continue;
        brain->Entity()->PlayStandAnim(brain->GetMoveDir());
    }
    GameScore& score = mLogic.TheGameScore();
    score.SetGameTimeTicks(mLogic.LogicTicks());
    IUserData* userData = services.UserData();
    LevelRoot* level = mLogic.CurrentLevel();
    bool lastLevel = false;
    if (userData && level) {
        userData->ApplyGameEndScore(*level, score, hasWon);
        // A lost last level does not count, so the outro can follow only a win.
        lastLevel = hasWon && userData->IsLastLevel(level->LevelName());
    }
    // The perfect jingle follows the bonus, not the perfect coin count.
    JingleType jingle = hasWon ? (score.BonusCount() > 0 ? JingleType::GameWonPerfect : JingleType::GameWon)
                               : JingleType::Failed;
    mLogic.PauseGame(false);
    mLogic.StopAmbienceLoop();
    mLogic.StopMusic();
    mLogic.StopLogic();
    mLogic.GetEngine().GetTime().SetScale(1);
    ILevelScreens* screens = services.Screens();
    // The usual end screen, unless the last level was just won and the outro has not been watched.
    // Past this return userData is known to be non-null, which the callback below relies on.
    if (!lastLevel || !userData || userData->HasWatchedOutro()) {
        mLogic.PlaySoundFx(jingle);
        if (screens) screens->ShowLevelEnd(score, hasWon);
        return;
    }
    if (ILevelHud* hud = services.Hud()) hud->SetHudVisible(false);
    if (screens) {
        // The outro is marked as watched in the callback, not here. The callback holds a plain
        // pointer, so the user data must outlive the outro.
        screens->PlayOutro([userData] { userData->SetWatchedOutro(); });
    }
}

// Breaks the level off: the score is booked as not won and no end screen, jingle or outro follows.
void LevelRules::TerminateGame() {
    IUserData* userData = mLogic.Services().UserData();
    if (userData && mLogic.CurrentLevel())
        userData->ApplyGameEndScore(*mLogic.CurrentLevel(), mLogic.TheGameScore(), false);
    mIsGameEnded = true;
    mLogic.PauseGame(true);
    mLogic.StopMusic();
    mLogic.StopLogic();
    mLogic.GetEngine().GetTime().SetScale(1);
}

void LevelRules::DecreaseLifesCounter() {
    GameScore& score = mLogic.TheGameScore();
    // Read before the count changes: going from 1 to 0 loses the level, while going from 3 to 2
    // starts a respawn period.
    const bool last = score.LivesCount() == 1;
    score.SetLivesCount(std::max(score.LivesCount() - 1, 0));
    if (last) {
        EndGame(false);
        return;
    }
    mLogic.TriggerTutorial(TutorialID::Lives, true);
    if (ActorBrain* player = mLogic.PlayerBrain()) player->BeginRespawnPeriod(LevelData::RespawnTime);
    mLogic.TriggerControlStateEvent(StateEventType::Respawn, 0);
}

void LevelRules::StartHunterMode(float duration) {
    mLogic.SetIsHunterModeActive(true);
    mLogic.PlayMusic(MusicType::Fast, true);
    mLogic.Presentation().SetHeadAnim(HeadOwner::Neighbor, "angry2", false);
    // An older countdown has to go first, or it would end the new hunt at its own earlier finish
    // time.
    mCountdown.Stop();
    mCountdown = mLogic.StartRoutine(HunterCountdown(duration));
}

Engine::Routine LevelRules::HunterCountdown(float duration) {
    Engine::Time& time = mLogic.GetEngine().GetTime();
    mLogic.SetIsHunterModeActive(true);
    const float finish = time.Now() + duration;
    Actor* neighbor = mLogic.GetActorByName(LogicController::NeighborName);
    // The countdown spans many frames, so the neighbor is held by handle and tested again before
    // progress is shown.
    Engine::Handle<Actor> neighborHandle = neighbor ? neighbor->GetHandle<Actor>() : Engine::Handle<Actor>{};
    bool first = true;
    while (true) {
        // Shows the share of time left: started at 100 with duration 20, finish is 120, and at 105
        // it shows 15 / 20 = 0.75. The test for duration > 0 keeps the division from being by
        // zero.
        if (!first && neighborHandle && duration > 0)
            mLogic.Presentation().ShowProgressOnEntity(neighborHandle.Get(), (finish - time.Now()) / duration,
                                                       false, nullptr);
        first = false;
        if (time.Now() >= finish) {
            mLogic.Presentation().HideProgressOnEntity(neighborHandle.Get());
            // Ends itself: the routine must not stop itself while it runs.
            mCountdown = {};
            StopHunterMode();
            co_return;
        }
        co_await Engine::EndOfFrame();
    }
}

// Serves both the countdown's own end and a call from elsewhere, which also breaks off a countdown
// still running. The mode and the music are reset even if there is no neighbor.
void LevelRules::StopHunterMode() {
    mCountdown.Stop();
    mCountdown = {};
    if (Actor* neighbor = mLogic.GetActorByName(LogicController::NeighborName)) {
        mLogic.Presentation().HideProgressOnEntity(neighbor);
        if (auto* brain = neighbor->GetNode().GetComponent<ActorBrain>())
            mLogic.Presentation().RestoreDefaultHeadAnim(*brain);
    }
    mLogic.SetIsHunterModeActive(false);
    mLogic.PlayMusic(MusicType::Normal, false);
}

// Answers whether the tutorial was shown. With setting 1, a tutorial completed before is refused.
// With setting 2 it is shown again on the first request in the level, then refused because
// mShownThisLevel holds its id.
bool LevelRules::TriggerTutorial(TutorialID id, bool setCompleted) {
    LogicServices& services = mLogic.Services();
    IUserData* userData = services.UserData();
    if (userData && userData->TutorialLevel() >= 1) {
        const bool completedBefore = userData->CheckTutorialCompleted(id, setCompleted);
        // A setting above 1 shows tutorials again, but one that is asked for every tick (the goal) only
        // once a level.
        if (completedBefore && userData->TutorialLevel() < 2) return false;
        if (completedBefore && mShownThisLevel.contains(id)) return false;
        mShownThisLevel.insert(id);
    } else {
        // Tutorials off, or no user data: only the developer's debugger can show one.
        ITutorialEnforcer* enforcer = services.TutorialEnforcer();
        if (!enforcer || !enforcer->EnforcesTutorials()) return false;
    }
    Engine::Log::Info("Showing Tutorial {0}", TutorialManager::Name(id));
    if (ILevelCamera* camera = services.Camera()) camera->ZoomReset(0, false);
    // Three tutorials switch the trick camera on and the others switch it off if it is active,
    // except Alert, which leaves it as it is.
    if (id == TutorialID::Avoid || id == TutorialID::Beating || id == TutorialID::Habits) {
        mLogic.Presentation().ActivateTrickCam(nullptr);
    } else if (id != TutorialID::Alert) {
        if (ILevelCamera* camera = services.Camera(); camera && camera->IsTrickCamActive())
            mLogic.Presentation().DeactivateTrickCam(nullptr, false);
    }
    if (ILevelScreens* screens = services.Screens()) screens->ShowTutorial(id);
    return true;
}

}  // namespace Brakk::Game::Logic
