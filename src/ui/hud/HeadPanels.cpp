/*
 * Turns requests for portraits into clips, bubble contents and bar values on the UI components of
 * each head. On creation a head resolves its handles and readies a clip player on its image; on
 * start it sets up its bubble and click handler; from then on its animations pass through one
 * shared play routine. The player's head adds faces for the lives and two more bubbles tied to the
 * main one, and follows the inventory bar while enabled. The enemy panel has no animation logic of
 * its own and forwards calls to two heads. Handles are looked up at each use, and absent
 * components are skipped.
 */
#include "ui/hud/HeadPanels.h"

#include "flow/input/HudServices.h"
#include "ui/framework/NodeSearch.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/ImageClipAnimator.h"
#include "ui/hud/InventoryHUDPanel.h"
#include "ui/hud/ScoreDisplays.h"

#include "world/anim/EntityAnimation.h"
#include "world/descriptions/DescriptionRecord.h"
#include "world/entities/Anchor.h"
#include "world/entities/GameEntity.h"
#include "world/inventory/Inventory.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace Brakk::Game::UI {

// --- any head

void HeadPanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    Engine::Node& node = GetNode();
    // A handle that is already assigned wins; the search only fills empty ones and takes the first
    // match. A head with several bubbles below it therefore needs mainBubble assigned if a
    // particular one is meant.
    if (!headButton) {
        if (auto* button = FirstInChildren<Engine::UI::Button>(node, true))
            headButton = button->GetHandle<Engine::UI::Button>();
    }
    if (!mainBubble) {
        if (auto* bubble = FirstInChildren<BubbleHandler>(node, true))
            mainBubble = bubble->GetHandle<BubbleHandler>();
    }
    if (!overlayProgressBar) {
        if (auto* bar = FirstInChildren<ProgressBarHandler>(node, true))
            overlayProgressBar = bar->GetHandle<ProgressBarHandler>();
    }
    // The image is looked for on the panel's own node only, unlike the button, bubble and bar, so
    // a portrait on a child node has to be assigned.
    if (!headImage) {
        if (auto* image = node.GetComponent<Engine::UI::Image>())
            headImage = image->GetHandle<Engine::UI::Image>();
    }
    if (!headImage) Engine::Log::Error("HeadPanel [{0}]: missing headimage assignment...", node.Name());
    // Both are needed before a clip player is set up. Otherwise headAnimPlayer stays empty and
    // PlayAnimInternal returns at once, so no clip plays on this head.
    if (headAnimSet && headImage) {
        defaultAnim = headAnimSet->DefaultAnim();
        Engine::Node& imageNode = headImage->GetNode();
        // Components already on the image node are reused, so it does not end up with a second
        // player or animator.
        auto* player = imageNode.GetComponent<Engine::ClipPlayer>();
        if (!player) player = imageNode.AddComponent<Engine::ClipPlayer>();
        if (!imageNode.GetComponent<ImageClipAnimator>()) imageNode.AddComponent<ImageClipAnimator>();
        // The handle has to be set before the default animation starts, because PlayAnimInternal
        // reaches the player through it.
        headAnimPlayer = player->GetHandle<Engine::ClipPlayer>();
        if (defaultAnim) PlayAnimInternal(defaultAnim->AnimClip(), nullptr, !defaultAnim->IsMultiFrame());
        if (auto* animator = imageNode.GetComponent<ImageClipAnimator>()) animator->Apply();
    }
}

void HeadPanel::OnStarted() {
    PanelHandlerBase::OnStarted();
    if (auto* bubble = mainBubble.Get()) {
        bubble->FirstInit();
        if (hideBubblesAtStart)
            bubble->Hide();
        else
            bubble->Show();
    }
    if (auto* button = headButton.Get(); button && enableTrickCamOnClick) {
        // Removing before adding keeps a single registration even if this runs again.
        button->Clicked.Remove(this, &HeadPanel::HandleHeadClickedEvent);
        button->Clicked.Add(this, &HeadPanel::HandleHeadClickedEvent);
    }
}

// The button is a separate component that may outlive this panel, so the handler bound to this
// object is taken off before the base class finishes its own teardown.
void HeadPanel::OnDestroyed() {
    if (auto* button = headButton.Get()) button->Clicked.Remove(this, &HeadPanel::HandleHeadClickedEvent);
    PanelHandlerBase::OnDestroyed();
}

// The default animation, direct clips, named animations and the return to an earlier clip all
// start here. A missing player or a null clip leaves whatever is playing untouched.
void HeadPanel::PlayAnimInternal(const std::shared_ptr<const Engine::Clip>& clip,
                                 std::function<void()> endAction, bool pauseOnFirstFrame) {
    Engine::ClipPlayer* player = headAnimPlayer.Get();
    if (!player || !clip) return;
    // Already playing, or held on its frame: neither restarted nor given the new end action. A clip
    // that has run to its end plays again.
    if (Engine::ClipState* current = player->Current();
        current && current->ClipPtr() == clip && (current->Playing() || current->Time() < clip->Length()))
        return;
    Engine::ClipState* state = player->Play(clip);
    if (!state) return;
    // Pausing straight after Play leaves the state near its start, below the clip's length, so the
    // test above sees it as held. With a length of 1 and a time of 0, 0 < 1 holds and asking for
    // the same face again changes nothing.
    if (pauseOnFirstFrame) state->SetPlaying(false);
    if (endAction) state->SetEndCallback(std::move(endAction));
    if (auto* animator = player->GetNode().GetComponent<ImageClipAnimator>()) animator->Apply();
}

void HeadPanel::PlayHeadAnim(const std::shared_ptr<const Engine::Clip>& clip) {
    PlayAnimInternal(clip, nullptr, false);
}

// The loop flag is not passed to the player; it only decides whether an end action is attached.
// The clip to return to is read before the new one starts, since afterwards Current would give the
// new one.
void HeadPanel::PlayHeadAnimByName(std::string_view name, bool loop, float duration) {
    if (!headAnimSet) return;
    std::function<void()> restore;
    if (duration > 0 || !loop) {
        Engine::ClipPlayer* player = headAnimPlayer.Get();
        if (Engine::ClipState* current = player ? player->Current() : nullptr) {
            // The shared pointer is captured by the end action, which keeps the earlier clip alive
            // until it is needed again.
            std::shared_ptr<const Engine::Clip> previous = current->ClipPtr();
            EntityAnimation* previousAnim = headAnimSet->GetAnimByAnimationClip(previous.get());
            // A single-frame face must be held again when it comes back. A clip that is not in the
            // set has no such information and is simply played.
            bool paused = previousAnim && !previousAnim->IsMultiFrame();
            restore = [this, previous, paused] { PlayAnimInternal(previous, nullptr, paused); };
        }
    }
    // An unknown name ends here and the current animation goes on.
    EntityAnimation* anim = headAnimSet->GetAnimByName(name);
    if (!anim) return;
    // For a looping request the end action is dropped, so the new clip becomes the lasting one.
    PlayAnimInternal(anim->AnimClip(), loop ? nullptr : std::move(restore), !anim->IsMultiFrame());
}

// The name is found by looking the playing clip up in the set, so a clip started through
// PlayHeadAnim that the set does not contain gives an empty string.
std::string HeadPanel::CurrentHeadAnimName() const {
    Engine::ClipPlayer* player = headAnimPlayer.Get();
    Engine::ClipState* current = player ? player->Current() : nullptr;
    if (!current || !headAnimSet) return {};
    EntityAnimation* anim = headAnimSet->GetAnimByAnimationClip(&current->GetClip());
    return anim ? anim->Name() : std::string();
}

void HeadPanel::SetBubbleSprite(std::shared_ptr<Engine::Sprite> sprite) {
    BubbleHandler* bubble = mainBubble.Get();
    if (!bubble) return;
    // Visibility is decided while the pointer is still held here; after the move below, sprite
    // would test as null.
    if (autoToggleMainBubble) bubble->SetIsVisible(sprite != nullptr);
    bubble->SetContentSprite(std::move(sprite));
}

void HeadPanel::SetBubbleText(std::string_view text) {
    BubbleHandler* bubble = mainBubble.Get();
    if (!bubble) return;
    bubble->SetCaption(text);
    if (autoToggleMainBubble) bubble->SetIsVisible(!text.empty());
}

// With autoVisible the bar shows only strictly between the ends: 0.4 shows it, while 0 and 1 hide
// it. Without the flag its visibility is left alone. The value is handed over in both cases, even
// to a hidden bar.
void HeadPanel::SetProgress(float progress, bool autoVisible) {
    ProgressBarHandler* bar = overlayProgressBar.Get();
    if (!bar) return;
    if (autoVisible) bar->SetIsVisible(progress > 0 && progress < 1);
    bar->SetProgress(progress);
}

// Only records the action as pending on the pointer input; the camera is not touched here.
void HeadPanel::HandleHeadClicked() {
    if (auto* input = HudServices::Of(GetEngine()).PointerInput())
        input->SetPendingPointerAction(Logic::InputAction::ToggleTrickCam);
}

// --- the player's head

void PlayerHeadPanel::OnCreated() {
    // The base goes first because it creates the clip player that SetLivesCount needs at the end
    // of this method.
    HeadPanel::OnCreated();
    if (!descriptionBubble) {
        if (auto* bubble = FirstInChildren<TextBubble>(GetNode(), true))
            descriptionBubble = bubble->GetHandle<TextBubble>();
    }
    if (!mainBubble || !combineBubble || !descriptionBubble)
        Engine::Log::Error("LivesPanel: missing subcomponent/bubble assignements...");
    // Starts with the face for the most lives. The size is one past the last index and is clamped:
    // four names give 4, which becomes index 3.
    SetLivesCount(static_cast<int>(liveAnimNames.size()));
}

void PlayerHeadPanel::OnStarted() {
    HeadPanel::OnStarted();
    // The HUD's controller may have come after this panel was enabled.
    FollowInventoryBar();
    if (auto* bubble = combineBubble.Get(); bubble && hideBubblesAtStart) bubble->Hide();
}

// Subscriptions last from enable to disable, and OnDisabled undoes them. The base class handles
// only the click event, which lasts from start to destruction.
void PlayerHeadPanel::OnEnabled() {
    HeadPanel::OnEnabled();
    if (auto* bubble = mainBubble.Get()) {
        bubble->OnFadeOutComplete.Remove(this, &PlayerHeadPanel::HandleJaskoBubbleFadedOut);
        bubble->OnFadeOutComplete.Add(this, &PlayerHeadPanel::HandleJaskoBubbleFadedOut);
    }
    FollowInventoryBar();
}

// Called from both OnEnabled and OnStarted, so it must be repeatable: the handler is removed
// before it is added, which keeps it registered once.
void PlayerHeadPanel::FollowInventoryBar() {
    InventoryHUDPanel* bar = GameUI::HasInstance() ? GameUI::Instance()->InventoryPanel() : nullptr;
    if (bar) {
        bar->OnSelectedItemChanged.Remove(this, &PlayerHeadPanel::HandleSelectedInvItemChanged);
        bar->OnSelectedItemChanged.Add(this, &PlayerHeadPanel::HandleSelectedInvItemChanged);
    }
    // Catches up with a selection made before the subscription. With no bar or no selected item
    // the sprite is cleared, so no old item remains in the bubble.
    if (auto* bubble = combineBubble.Get()) {
        InventoryItem* selected = bar ? bar->SelectedItem() : nullptr;
        bubble->SetContentSprite(selected ? selected->NormalSprite() : nullptr);
    }
}

void PlayerHeadPanel::OnDisabled() {
    HeadPanel::OnDisabled();
    if (auto* bubble = mainBubble.Get())
        bubble->OnFadeOutComplete.Remove(this, &PlayerHeadPanel::HandleJaskoBubbleFadedOut);
    // The HUD controller may be gone by now, for example during shutdown, so it is checked before
    // its inventory bar is reached.
    if (GameUI::HasInstance()) {
        if (InventoryHUDPanel* bar = GameUI::Instance()->InventoryPanel())
            bar->OnSelectedItemChanged.Remove(this, &PlayerHeadPanel::HandleSelectedInvItemChanged);
    }
}

// The count is used directly as an index, so entry 0 is the face for no lives. With four names, 2
// picks index 2, -1 picks 0 and 7 picks 3. An empty list returns first, as the clamp would
// otherwise get an upper bound of -1, below its lower one.
void PlayerHeadPanel::SetLivesCount(int count) {
    if (liveAnimNames.empty()) return;
    int index = std::clamp(count, 0, static_cast<int>(liveAnimNames.size()) - 1);
    PlayHeadAnimByName(liveAnimNames[static_cast<std::size_t>(index)], true);
}

bool PlayerHeadPanel::IsJaskoBubbleVisible() const {
    BubbleHandler* bubble = mainBubble.Get();
    return bubble && bubble->IsVisible();
}

void PlayerHeadPanel::SetIsJaskoBubbleVisible(bool visible) {
    BubbleHandler* bubble = mainBubble.Get();
    if (!bubble) return;
    // The description and combine bubbles belong to the main one, so hiding it takes them down as
    // well.
    if (!visible) {
        HideDescriptionBubble();
        if (auto* combine = combineBubble.Get()) combine->SetIsVisible(false);
    } else if (autoDisplayCombineBubble && GameUI::HasInstance() &&
               GameUI::Instance()->GetSelectedInventoryItem()) {
        SetIsCombineBubbleVisible(true);
    }
    bubble->SetIsVisible(visible);
}

bool PlayerHeadPanel::IsCombineBubbleVisible() const {
    BubbleHandler* combine = combineBubble.Get();
    return combine && combine->IsVisible();
}

// A request in either direction is ignored while the main bubble is hidden. Callers that must hide
// the combine bubble regardless act on it directly.
void PlayerHeadPanel::SetIsCombineBubbleVisible(bool visible) {
    BubbleHandler* combine = combineBubble.Get();
    BubbleHandler* bubble = mainBubble.Get();
    if (combine && bubble && bubble->IsVisible()) combine->SetIsVisible(visible);
}

// A null sprite hides the combine bubble whatever autoVisible says. A real sprite without the flag
// changes the picture only.
void PlayerHeadPanel::SetCombineBubbleSprite(std::shared_ptr<Engine::Sprite> sprite, bool autoVisible) {
    BubbleHandler* combine = combineBubble.Get();
    if (!combine) return;
    // Noted before the move below, which empties the pointer.
    bool has = sprite != nullptr;
    combine->SetContentSprite(std::move(sprite));
    if (!has) {
        combine->SetIsVisible(false);
    } else if (autoVisible) {
        // The main bubble is shown too, since the combine bubble is not meant to stand alone.
        if (auto* bubble = mainBubble.Get()) bubble->SetIsVisible(true);
        combine->SetIsVisible(true);
    }
}

void PlayerHeadPanel::SetJaskoBubbleAnchor(Anchor* anchor) {
    bubbleAnchor = anchor ? anchor->GetHandle<Anchor>() : nullptr;
    if (auto* bubble = mainBubble.Get()) bubble->PinToWorldSpace(anchor, {0, 0, 0});
}

void PlayerHeadPanel::SetJaskoBubbleSprite(std::shared_ptr<Engine::Sprite> sprite, bool autoVisible) {
    // An earlier delayed update still holds its own sprite; left running, it would put that old
    // picture back over the new one.
    StopRoutine(jaskoBubbleUpdater);
    if (auto* bubble = mainBubble.Get()) bubble->SetContentSprite(sprite);
    if (autoVisible) SetIsJaskoBubbleVisible(sprite != nullptr);
    // The repeat is started only on an active, enabled panel; otherwise the immediate update above
    // is the whole effect. The sprite is moved only here, after its last use in this method.
    if (IsActiveAndEnabled())
        jaskoBubbleUpdater = StartRoutine(DelayedJaskoBubbleUpdate(std::move(sprite), autoVisible));
}

// The sprite is taken by value so that the coroutine owns it across the wait; a reference could
// dangle once the caller has returned.
Engine::Routine PlayerHeadPanel::DelayedJaskoBubbleUpdate(std::shared_ptr<Engine::Sprite> sprite,
                                                          bool autoVisible) {
    // Once more a moment later, in real time: a fade that was still running has ended by then.
    co_await Engine::WaitRealSeconds(0.12f);
    if (auto* bubble = mainBubble.Get()) bubble->SetContentSprite(sprite);
    if (autoVisible) SetIsJaskoBubbleVisible(sprite != nullptr);
}

// A null entity, an entity without a description and an empty text all hide the bubble, so the
// text of the previous entity does not stay on screen.
void PlayerHeadPanel::ShowDescriptionBubble(GameEntity* entity) {
    TextBubble* bubble = descriptionBubble.Get();
    if (!bubble) return;
    DescriptionRecord* description = entity ? entity->Description() : nullptr;
    std::string text = description ? description->DescriptionText() : std::string();
    if (!description || text.empty()) {
        bubble->SetIsVisible(false);
        return;
    }
    bubble->SetCaption(description->PrettyName());
    bubble->SetText(text);
    bubble->SetIsVisible(true);
}

void PlayerHeadPanel::HideDescriptionBubble() {
    if (auto* bubble = descriptionBubble.Get()) bubble->SetIsVisible(false);
}

bool PlayerHeadPanel::IsDescriptionBubbleVisible() const {
    TextBubble* bubble = descriptionBubble.Get();
    return bubble && bubble->IsVisible();
}

// The entity matters only when the bubble is hidden. Asking for a second entity while the first is
// shown closes the bubble; another call is needed to open it for the new one.
void PlayerHeadPanel::ToggleDescriptionBubble(GameEntity* entity) {
    if (IsDescriptionBubbleVisible())
        HideDescriptionBubble();
    else
        ShowDescriptionBubble(entity);
}

// Covers the case where the main bubble fades out without SetIsJaskoBubbleVisible being called, so
// the two dependent bubbles do not outlast it.
void PlayerHeadPanel::HandleJaskoBubbleFadedOut(PanelHandlerBase&) {
    HideDescriptionBubble();
    if (auto* combine = combineBubble.Get()) combine->SetIsVisible(false);
}

// A null item is checked against the HUD's own selection before the sprite is cleared. Only the
// content changes here; visibility is left as it was.
void PlayerHeadPanel::HandleSelectedInvItemChanged(InventoryItem* item) {
    if (!item && GameUI::HasInstance()) item = GameUI::Instance()->GetSelectedInventoryItem();
    BubbleHandler* combine = combineBubble.Get();
    if (!combine) return;
    combine->SetContentSprite(item ? item->NormalSprite() : nullptr);
}

// --- the enemies' heads

void EnemyHeadsPanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    // Missing parts are logged but not fatal, as the methods below test their handles. The
    // mother's head is not reported when absent.
    if (!_neighborHeadPanel) Engine::Log::Error("HeadsPanelHandler: no neighbor headslot assigned...");
    if (!rageMeter) Engine::Log::Error("HeadsPanelHandler: no neighbor AngerMeter progressbar assigned...");
}

// Searches below the head at each call and keeps no result, so callers get what is in the tree at
// that moment, or null.
RageValveHandler* EnemyHeadsPanel::NeighborRageValve() const {
    HeadPanel* head = _neighborHeadPanel.Get();
    return head ? FirstInChildren<RageValveHandler>(head->GetNode(), true) : nullptr;
}

bool EnemyHeadsPanel::IsNeighborHeadVisible() const {
    HeadPanel* head = _neighborHeadPanel.Get();
    return head && head->IsVisible();
}

bool EnemyHeadsPanel::IsMotherHeadVisible() const {
    HeadPanel* head = _motherHeadPanel.Get();
    return head && head->IsVisible();
}

void EnemyHeadsPanel::ShowNeighborHead() {
    if (HeadPanel* head = _neighborHeadPanel.Get()) {
        // Progress is reset before the head becomes active, so it does not appear with a bar left
        // from last time; 0 with autoVisible also hides the bar.
        head->SetProgress(0, true);
        head->GetNode().SetActive(true);
    }
}

void EnemyHeadsPanel::HideNeighborHead() {
    if (HeadPanel* head = _neighborHeadPanel.Get()) head->GetNode().SetActive(false);
}

void EnemyHeadsPanel::ShowMotherHead() {
    if (HeadPanel* head = _motherHeadPanel.Get()) {
        head->SetProgress(0, true);
        head->GetNode().SetActive(true);
    }
}

void EnemyHeadsPanel::HideMotherHead() {
    if (HeadPanel* head = _motherHeadPanel.Get()) head->GetNode().SetActive(false);
}

void EnemyHeadsPanel::PlayNeighborHeadAnim(std::string_view name, bool loop) {
    // The -1 means no duration, so the loop flag alone decides whether the previous clip comes
    // back.
    if (HeadPanel* head = _neighborHeadPanel.Get()) head->PlayHeadAnimByName(name, loop, -1);
}

void EnemyHeadsPanel::PlayMotherHeadAnim(std::string_view name, bool loop) {
    if (HeadPanel* head = _motherHeadPanel.Get()) head->PlayHeadAnimByName(name, loop, -1);
}

void EnemyHeadsPanel::SetNeighborBubble(std::shared_ptr<Engine::Sprite> sprite) {
    if (HeadPanel* head = _neighborHeadPanel.Get()) head->SetBubbleSprite(std::move(sprite));
}

void EnemyHeadsPanel::SetMotherBubble(std::shared_ptr<Engine::Sprite> sprite) {
    if (HeadPanel* head = _motherHeadPanel.Get()) head->SetBubbleSprite(std::move(sprite));
}

void EnemyHeadsPanel::SetNeighborProgress(float progress) {
    if (HeadPanel* head = _neighborHeadPanel.Get()) head->SetProgress(progress, true);
}

void EnemyHeadsPanel::SetMotherProgress(float progress) {
    if (HeadPanel* head = _motherHeadPanel.Get()) head->SetProgress(progress, true);
}

// The value goes to the meter as given, with no clamping and no change of visibility, unlike the
// progress bars on the heads.
void EnemyHeadsPanel::SetRageMeterValue(float value) {
    if (ProgressBarHandler* meter = rageMeter.Get()) meter->SetProgress(value);
}

// Runs each frame, so the order is restored after other children are inserted or moved. With the
// mother's head at 0 and the neighbour's at 1, the neighbour's goes back to 0.
void EnemyHeadsPanel::KeepNeighborHeadFirst() {
    HeadPanel* head = _neighborHeadPanel.Get();
    // A head placed under another parent is left alone, as moving it would reorder that parent's
    // children. The index test avoids touching the tree when nothing has changed.
    if (head && head->GetNode().Parent() == &GetNode() && head->GetNode().SiblingIndex() != 0)
        head->GetNode().SetSiblingIndex(0);
}

}  // namespace Brakk::Game::UI
