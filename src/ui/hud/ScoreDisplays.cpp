/*
 * Drives the coin row, the rage bonus count, the rage valve and the coin captions. The coin panel
 * keeps the coin count and the marker index, and derives its toggles and the marker's place from
 * them again whenever the count or the slots are set. The valve compares a score reading, taken by
 * a timer or from the score's event, with the one before and switches its visuals on a new bonus
 * or a threshold crossing; clip events from its animations become sounds. The positioner moves a
 * bar over its target each frame once camera, canvas and target are set.
 */
#include "ui/hud/ScoreDisplays.h"

#include "ui/framework/Extensions.h"
#include "ui/framework/NodeSearch.h"
#include "ui/hud/WorldAttachment.h"

#include "logic/controller/LogicController.h"
#include "logic/score/GameScore.h"

#include "world/anim/AnimEvents.h"

#include "flow/GameAudioPlayer.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

namespace Brakk::Game::UI {

// --- coin panel

void CoinPanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    if (coinSlotPrefab.empty())
        Engine::Log::Error("CoinPanelHandler: missing coinSlot prefab assignment ....");
    _coinCount = 0;
    if (!markerTransform) Engine::Log::Error("CoinPanelHandler: missing markerTransform assignment ....");
}

void CoinPanel::OnStarted() {
    auto* layout = GetNode().GetComponent<Engine::UI::HorizontalLayout>();
    if (auto* marker = markerTransform.Get(); marker && layout) {
        // Between overlapping slots the marker takes no room of its own.
        float spacing = layout->Spacing();
        // With a spacing of -12 the marker is 12 wide, so its width cancels the extra gap that one
        // more child brings; at 0 or above its width is 0.
        if (auto* element = marker->GetNode().GetComponent<Engine::UI::LayoutElement>())
            element->SetPreferredWidth(spacing < 0 ? -spacing : 0);
        else
            marker->SetWidth(spacing < 0 ? -spacing : 0);
    }
    PanelHandlerBase::OnStarted();
    RefreshSlots();
}

std::vector<Engine::UI::Toggle*> CoinPanel::GetSlots() const {
    std::vector<Engine::UI::Toggle*> slots;
    for (const auto& child : GetNode().Children()) {
        // A slot marked for destruction can still be among the children; skipping it lets
        // SetSlotCount refresh right after its Destroy calls without counting the slots it
        // removed.
        if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
        if (auto* toggle = child->GetComponent<Engine::UI::Toggle>()) slots.push_back(toggle);
    }
    return slots;
}

void CoinPanel::SetCoinCount(int count) {
    _coinCount = count;
    RefreshSlots();
}

void CoinPanel::Reset() {
    SetCoinCount(0);
}

void CoinPanel::RefreshSlots() {
    auto slots = GetSlots();
    // A count of 2 over three slots gives on, on, off; a count above the slot count lights them
    // all.
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i]->SetIsOn(static_cast<int>(i) < _coinCount);
    SetMarkerSlotIndex(_markerSlotIndex);
}

void CoinPanel::SetMarkerSlotIndex(int index) {
    _markerSlotIndex = index;
    auto* marker = markerTransform.Get();
    if (!marker) return;
    marker->GetNode().SetActive(index != 0);
    auto slots = GetSlots();
    // An index of 2 with five slots puts the marker behind slots[1]. An index at or above the slot
    // count leaves it shown where it stood.
    if (index < static_cast<int>(slots.size()) && index > 0) {
        // After the slot that completes the minimum, counted among all children.
        marker->GetNode().SetSiblingIndex(
            slots[static_cast<std::size_t>(index - 1)]->GetNode().SiblingIndex() + 1);
    }
    if (auto* shown = flag.Get()) shown->SetActive(enableFlag);
}

void CoinPanel::SetSlotCount(int count) {
    auto slots = GetSlots();
    int have = static_cast<int>(slots.size());
    // Slots go from the end: from five to three, indexes 4 and 3 are destroyed. The test against 0
    // ends the loop when count is negative.
    for (int i = have - 1; i >= count && i >= 0; --i)
        GetEngine().Destroy(&slots[static_cast<std::size_t>(i)]->GetNode());
    if (count > have && !coinSlotPrefab.empty()) {
        for (int i = have; i < count; ++i) {
            if (!Engine::InstantiateTemplate(GetEngine(), coinSlotPrefab, &GetNode())) break;
        }
    }
    RefreshSlots();
}

// --- rage bonus

void RageBonusPanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    if (!bonusCountLabel) {
        if (auto* label = FirstInChildren<Engine::UI::Text>(GetNode(), true))
            bonusCountLabel = label->GetHandle<Engine::UI::Text>();
    }
}

void RageBonusPanel::SetBonusCount(int count) {
    if (auto* label = bonusCountLabel.Get()) label->SetText(fmt::format("{0}", count));
}

// --- rage valve

void RageValveHandler::OnCreated() {
    if (!rageBar || !defaultVisuals || !coughVisuals || !explodeVisuals)
        Engine::Log::Error("RageValveHandler: some inspector assignements are missing...");
    for (const auto& clip : audioClips) {
        std::string name = clip.AssetName();
        // HandleAnimEvent finds clips by this name; of two clips with the same name the first one
        // stays.
        if (!name.empty()) audioClipDict.try_emplace(name, clip);
    }
}

void RageValveHandler::OnEnabled() {
    SetValveVisuals(ValveMode::Default);
    prevRage = 0;
    prevBonusCount = 0;
    for (auto* relay : GetNode().GetComponentsInChildren<AnimAudioEventHandler>(true)) {
        // Removing before adding keeps a single subscription per relay when the component is
        // enabled again.
        relay->OnAnimationEvent.Remove(this, &RageValveHandler::HandleAnimEvent);
        relay->OnAnimationEvent.Add(this, &RageValveHandler::HandleAnimEvent);
    }
    // The timer polls the score, so the valve works without SetGameScoreCallbacks having been
    // called; without a rage bar no timer is started.
    if (rageBar)
        InvokeRepeating(RefreshScoreMethodName, 0, RefreshScoreInterval, [this] { RefreshScoreInternal(); });
}

void RageValveHandler::OnDisabled() {
    CancelInvoke(RefreshScoreMethodName);
    if (GameScore* score = LevelScore())
        score->OnScoreChanged.Remove(this, &RageValveHandler::HandleScoreChanged);
    for (auto* relay : GetNode().GetComponentsInChildren<AnimAudioEventHandler>(false))
        relay->OnAnimationEvent.Remove(this, &RageValveHandler::HandleAnimEvent);
}

GameScore* RageValveHandler::LevelScore() {
    if (!Logic::LogicController::HasInstance()) return nullptr;
    auto* logic = Logic::LogicController::Instance();
    return logic ? &logic->TheGameScore() : nullptr;
}

void RageValveHandler::SetValveVisuals(ValveMode mode) {
    mMode = mode;
    // All visuals go off first, so at most one of the three is active afterwards, and none if the
    // wanted one is unassigned.
    for (auto* visuals : {defaultVisuals.Get(), coughVisuals.Get(), explodeVisuals.Get()})
        if (visuals) visuals->SetActive(false);
    Engine::Node* shown = mode == ValveMode::Explode ? explodeVisuals.Get()
                          : mode == ValveMode::Cough ? coughVisuals.Get()
                                                     : defaultVisuals.Get();
    if (!shown) return;
    shown->SetActive(true);
    if (auto* player = shown->GetComponent<Engine::ClipPlayer>();
        player && player->StartClip() && !player->IsPlaying()) {
        player->Stop();
        player->Play(player->StartClip());
    }
}

void RageValveHandler::SetGameScoreCallbacks(bool clear) {
    GameScore* score = LevelScore();
    if (!score) return;
    score->OnScoreChanged.Remove(this, &RageValveHandler::HandleScoreChanged);
    if (!clear) score->OnScoreChanged.Add(this, &RageValveHandler::HandleScoreChanged);
}

void RageValveHandler::RefreshScoreInternal() {
    if (GameScore* score = LevelScore()) HandleScoreChanged(score);
}

// A new bonus takes precedence over the rage level. Otherwise only a crossing of the threshold
// changes the visuals: with 0.7, a step from 0.6 to 0.75 shows Cough, 0.75 to 0.8 changes nothing,
// and 0.8 to 0.65 goes back to Default.
void RageValveHandler::HandleScoreChanged(GameScore* score) {
    if (!score) return;
    if (score->BonusCount() > prevBonusCount) {
        // prevRage stays as it was here, so the next reading is compared with the rage before the
        // bonus: 0.9 before and 0.1 after counts as a fall through 0.7 and ends Explode.
        SetValveVisuals(ValveMode::Explode);
    } else {
        float rage = score->RageLevelNormalized();
        if (rage != prevRage) {
            if (rage > prevRage && rage >= coughThreshold && prevRage < coughThreshold)
                SetValveVisuals(ValveMode::Cough);
            else if (rage < prevRage && rage < coughThreshold && prevRage >= coughThreshold)
                SetValveVisuals(ValveMode::Default);
            prevRage = rage;
        }
    }
    // Stored on both paths, so one bonus bursts the valve once, and a count that has dropped
    // becomes the new base.
    prevBonusCount = score->BonusCount();
}

void RageValveHandler::HandleAnimEvent(const Engine::ClipEvent& evt) {
    if (!GameAudioPlayer::HasInstance()) return;
    // A folder and an extension in the event's text are cut off: fx/cough.wav is looked up as
    // cough.
    std::string name = std::filesystem::path(evt.stringParameter).stem().string();
    if (name.empty()) return;
    auto it = audioClipDict.find(name);
    if (it == audioClipDict.end()) return;
    GameAudioPlayer::Instance()->PlaySound(it->second);
}

// --- captions

float ScoreCaptionHandler::CanvasAlpha() const {
    auto* group = GetNode().GetComponent<Engine::UI::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

void ScoreCaptionHandler::SetCanvasAlpha(float alpha) {
    if (auto* group = GetNode().GetComponent<Engine::UI::CanvasGroup>()) group->SetAlpha(alpha);
}

void ScoreCaptionHandler::SetShowBonusImage(bool show) {
    if (auto* image = bonusImage.Get()) image->SetEnabled(show);
}

// With required 3, achieved 2 and total 5 the labels read a red 3 and 2/5; achieved 3 turns the 3
// green. A total of 0 or less writes the achieved count alone.
void ScoreCaptionHandler::SetCoinCounts(int required, int achieved, int total) {
    if (auto* label = requiredLabel.Get()) {
        if (required < 0) {
            label->SetEnabled(false);
        } else {
            label->SetEnabled(true);
            label->SetText(UIColors::Colorize(fmt::format("{0}", required),
                                              achieved < required ? UIColors::SoftRed : UIColors::Green));
        }
    }
    if (auto* label = scoreLabel.Get())
        label->SetText(total <= 0 ? fmt::format("{0}", achieved) : fmt::format("{0}/{1}", achieved, total));
}

void CoinCountDisplay::OnCreated() {
    if (!counterLabel) {
        if (auto* label = FirstInChildren<Engine::UI::Text>(GetNode(), true))
            counterLabel = label->GetHandle<Engine::UI::Text>();
    }
}

void CoinCountDisplay::SetCounter(int totalCoins, int coins) {
    if (auto* label = counterLabel.Get()) label->SetText(fmt::format("{0}/{1}", totalCoins, coins));
}

// --- positioner

void ProgressBarPositioner::OnCreated() {
    if (auto* rect = _progressBarTransform.Get())
        cachedTrans = rect->GetHandle<Engine::UI::UIRect>();
    else if (auto* own = GetNode().GetComponent<Engine::UI::UIRect>())
        cachedTrans = own->GetHandle<Engine::UI::UIRect>();
}

void ProgressBarPositioner::Initialize(Engine::Camera* camera, Engine::UI::UIRect* canvasRect) {
    _targetCamera = camera ? camera->GetHandle<Engine::Camera>() : nullptr;
    _targetCanvas = canvasRect ? canvasRect->GetHandle<Engine::UI::UIRect>() : nullptr;
}

void ProgressBarPositioner::SetProgressBarTransform(Engine::UI::UIRect* rect) {
    _progressBarTransform = rect ? rect->GetHandle<Engine::UI::UIRect>() : nullptr;
    // A null rect clears the assignment but leaves cachedTrans, so OnFrame goes on moving the last
    // bar.
    if (rect) cachedTrans = _progressBarTransform;
}

void ProgressBarPositioner::OnFrame() {
    Engine::Node* target = _targetTransform.Get();
    Engine::UI::UIRect* canvas = _targetCanvas.Get();
    Engine::UI::UIRect* moved = cachedTrans.Get();
    if (!target || !_targetCamera || !canvas || !moved) return;
    // The main camera is looked up again each frame, so a change of main camera is followed. The
    // assigned one must be set even so, and serves when there is no main camera.
    Engine::Camera* main = Engine::Camera::Main(GetEngine());
    if (!main) main = _targetCamera.Get();
    moved->SetPosition(
        AttachToWorldPosition::WorldToCanvasPosition(*canvas, *main, target->Position(), false));
}

}  // namespace Brakk::Game::UI
