/*
 * Ties the HUD to one level at a time. The initialisation handler connects inventory, head panels,
 * progress bars and score, then starts the clock routine; the unload handler releases the
 * inventory, score and clock. In between, a score change runs through HandleGameScoreChanged into
 * SetHUDScoreValues, which rewrites the score displays from the score's current state. mScoreOwner
 * records whose score is followed, so that the callback can later be removed from that same score.
 */
#include "ui/hud/HudLevelFollower.h"

#include "ui/hud/GameUI.h"
#include "ui/hud/HeadPanels.h"
#include "ui/hud/InventoryHUDPanel.h"
#include "ui/hud/ScoreDisplays.h"

#include "logic/controller/LogicController.h"
#include "logic/score/GameScore.h"
#include "logic/score/LevelData.h"

#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"

#include <fmt/format.h>

namespace Brakk::Game::UI {

using Logic::LogicController;

void HudLevelFollower::Subscribe(bool subscribe) {
    // A call made without level logic is not remembered; Subscribe has to be called again once the
    // logic exists.
    if (!LogicController::HasInstance()) return;
    LogicController* logic = LogicController::Instance();
    if (!logic) return;
    // Removing first keeps a repeated subscription from running each handler twice per
    // announcement.
    logic->OnLevelWasInitialized.Remove(this, &HudLevelFollower::HandleLevelWasInitialized);
    logic->OnLevelWasUnloaded.Remove(this, &HudLevelFollower::HandleLevelWasUnloaded);
    if (!subscribe) return;
    logic->OnLevelWasInitialized.Add(this, &HudLevelFollower::HandleLevelWasInitialized);
    logic->OnLevelWasUnloaded.Add(this, &HudLevelFollower::HandleLevelWasUnloaded);
}

void HudLevelFollower::HandleLevelWasInitialized(LevelRoot*) {
    LogicController* logic = LogicController::Instance();
    if (!logic) return;
    Actor* player = logic->GetPlayer();
    // A level without a player clears the bar's source instead of leaving the previous inventory
    // in it.
    if (InventoryHUDPanel* bar = mUi.InventoryPanel())
        bar->SetSourceInventory(player ? player->Inventory() : nullptr);
    // This is a first slot count; SetHUDScoreValues below replaces it if the score's maximum
    // differs from the panel's count.
    if (LevelData* data = logic->TheLevelData()) mUi.SetCoinSlotCount(data->AchievableCoins());
    mUi.SetJaskoBubble(nullptr, true);
    mUi.SetNeighborBubble(nullptr);
    mUi.SetMotherBubble(nullptr);
    if (PlayerHeadPanel* head = mUi.GetPlayerHeadPanel())
        head->SetJaskoBubbleAnchor(player ? player->GetAnchorByTargetName(Anchor::BubbleAnchorName)
                                          : nullptr);
    // The HUD's own world progress bars belong to the three characters with a head.
    for (std::string_view name :
         {LogicController::PlayerName, LogicController::NeighborName, LogicController::MotherName}) {
        Actor* actor = logic->GetActorByName(name);
        ProgressBarHandler* bar = mUi.WorldProgressBarOf(name);
        if (actor && bar) actor->SetWorldSpaceProgressBar(bar);
    }
    mUi.SetJaskoProgress(0);
    mUi.SetNeighborProgress(0);
    mUi.SetMotherProgress(0);
    if (logic->GetActorByName(LogicController::NeighborName))
        mUi.ShowNeighborHead();
    else
        mUi.HideNeighborHead();
    if (logic->GetActorByName(LogicController::MotherName))
        mUi.ShowMotherHead();
    else
        mUi.HideMotherHead();
    GameScore& score = logic->TheGameScore();
    SetHUDScoreValues(score);
    if (EnemyHeadsPanel* heads = mUi.GetEnemyHeadsPanel()) {
        if (RageValveHandler* valve = heads->NeighborRageValve()) valve->SetGameScoreCallbacks(false);
    }
    // This must come before mScoreOwner changes, since FollowedScore would then return the new
    // logic's score and the old one would keep its callback.
    if (GameScore* previous = FollowedScore())
        previous->OnScoreChanged.Remove(this, &HudLevelFollower::HandleGameScoreChanged);
    mScoreOwner = logic->GetHandle<LogicController>();
    score.OnScoreChanged.Remove(this, &HudLevelFollower::HandleGameScoreChanged);
    score.OnScoreChanged.Add(this, &HudLevelFollower::HandleGameScoreChanged);
    // A clock routine left from an earlier level is stopped, or two of them would write the same
    // label.
    StopGameTime();
    mGameTime = mUi.StartRoutine(GameTimeRefresh(1));
}

void HudLevelFollower::HandleLevelWasUnloaded(LevelRoot*) {
    if (InventoryHUDPanel* bar = mUi.InventoryPanel()) bar->SetSourceInventory(nullptr);
    if (EnemyHeadsPanel* heads = mUi.GetEnemyHeadsPanel()) {
        if (RageValveHandler* valve = heads->NeighborRageValve()) valve->SetGameScoreCallbacks(true);
    }
    if (GameScore* score = FollowedScore())
        score->OnScoreChanged.Remove(this, &HudLevelFollower::HandleGameScoreChanged);
    // Cleared only after the callback is removed, because FollowedScore finds the score through
    // this handle.
    mScoreOwner = nullptr;
    StopGameTime();
}

GameScore* HudLevelFollower::FollowedScore() const {
    LogicController* logic = mScoreOwner.Get();
    // A logic already marked destroyed counts as having no score, so callers skip the removal.
    return logic && !logic->IsDestroyed() ? &logic->TheGameScore() : nullptr;
}

void HudLevelFollower::SetHUDScoreValues(const GameScore& score) {
    if (CoinPanel* coins = mUi.GetCoinPanel()) {
        // The slots are resized only on a difference, and before the count and the marker that
        // refer to them. The minimum is passed on as the marker index without an offset: a minimum
        // of 3 gives index 3.
        if (coins->SlotCount() != score.MaxCoins()) coins->SetSlotCount(score.MaxCoins());
        coins->SetCoinCount(score.CoinCount());
        coins->SetMarkerSlotIndex(score.MinCoins());
    }
    if (PlayerHeadPanel* head = mUi.GetPlayerHeadPanel()) head->SetLivesCount(score.LivesCount());
    if (RageBonusPanel* bonus = mUi.GetRageBonusPanel()) bonus->SetBonusCount(score.BonusCount());
    mUi.SetNeighborRageMeterValue(score.RageLevelNormalized());
    // At zero ticks this disables the label; at level start GameTimeRefresh is started afterwards
    // and enables it.
    if (auto* label = mUi.GameTimeLabel()) label->SetEnabled(score.GameTimeTicks() > 0);
}

void HudLevelFollower::HandleGameScoreChanged(GameScore* score) {
    if (!score) return;
    RageBonusPanel* bonus = mUi.GetRageBonusPanel();
    // Changes that arrive while the panel is visible do not restart its hide delay.
    if (bonus && score->HasAchievedBonus() && !bonus->IsVisible()) {
        bonus->FadeIn(mUi.DefaultFadeDuration());
        // A timer from an earlier showing could otherwise fade the panel out too soon.
        mUi.StopRoutine(mHidePanel);
        // HidePanelAfter ends at once for an invisible panel, so the fade-in has to come first.
        mHidePanel = mUi.StartRoutine(HidePanelAfter(bonus, mUi.AutoHidePanelSeconds()));
    }
    SetHUDScoreValues(*score);
}

Engine::Routine HudLevelFollower::HidePanelAfter(PanelHandlerBase* panel, float delay) {
    if (!panel || !panel->IsVisible()) co_return;
    // The panel may be destroyed during the wait, so a handle is kept across it and tested before
    // the fade.
    auto handle = panel->GetHandle<PanelHandlerBase>();
    co_await Engine::WaitSeconds(delay);
    if (handle) handle->FadeOut(mUi.DefaultFadeDuration());
}

void HudLevelFollower::BuildGameTimeTag() {
    // Until this runs the tag carries the default width of 32; text already on the label keeps its
    // old tag until the next refresh.
    mMonoSpaceTag = fmt::format("<mspace={0}>", mUi.GameTimeLabelKerning());
}

std::string HudLevelFollower::GameTimeText(const std::string& time) const {
    return mMonoSpaceTag + time + "</mspace>";
}

void HudLevelFollower::StopGameTime() {
    mUi.StopRoutine(mGameTime);
}

Engine::Routine HudLevelFollower::GameTimeRefresh(float delay) {
    if (auto* label = mUi.GameTimeLabel()) label->SetEnabled(true);
    while (true) {
        // Label and logic are fetched anew on each pass, as either may go away during the wait. If
        // one is missing the routine ends, and the next level initialisation starts another.
        auto* label = mUi.GameTimeLabel();
        if (!label || !LogicController::HasInstance()) co_return;
        LogicController* logic = LogicController::Instance();
        if (!logic) co_return;
        // A pause leaves the last text standing while the loop goes on, so the clock picks up
        // again without a restart.
        if (!logic->IsPaused()) label->SetText(GameTimeText(logic->GetGameTimeString()));
        co_await Engine::WaitSeconds(delay);
    }
}

}  // namespace Brakk::Game::UI
