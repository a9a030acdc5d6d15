/*
 * Runs a game of reels in which the target icon has to stand in the middle row of every reel.
 * SetTargetSprite builds the reels from a shared icon pool and mixes them until they are unsolved,
 * so the counts and the start difficulty must be set before it. Tick then turns stick or drag
 * input into a change of focus or a roll of the focused reel, and looks for a match once no roll
 * is under way. Reels store indices into the pool, not sprites, and repaint their rows from it.
 * Apart from this, the game is kept beside its anchor on each frame.
 */
#include "minigames/SearchMiniGame.h"

#include "minigames/widget/DragSystem.h"

#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brakk::Game::MiniGames {

namespace {
// Brings an index into 0 to count - 1, also from below zero, where C++'s % keeps the minus sign:
// Wrap(-1, 5) goes through -1 and 4 to 4. A count of 0 gives 0 instead of a division by zero.
int Wrap(int value, int count) {
    return count > 0 ? ((value % count) + count) % count : 0;
}
}  // namespace

// --- SearchMiniGameSlot

void SearchMiniGameSlot::SpriteAnimationInfo::LerpBetweenStartLocationAndTargetLocation(float t) {
    Engine::SpriteRenderer* renderer = rendererInfo.Get();
    if (!renderer) return;
    const Engine::Vec2 at = startLocation + (targetLocation - startLocation) * std::clamp(t, 0.0f, 1.0f);
    renderer->GetNode().SetPosition({at.x, at.y, 0});
}

void SearchMiniGameSlot::SpriteAnimationInfo::ResetRendererLocation() {
    if (Engine::SpriteRenderer* renderer = rendererInfo.Get())
        renderer->GetNode().SetPosition({startLocation.x, startLocation.y, 0});
}

// The order from top to bottom matters: UpdateSpriteAnimationLocation takes neighbouring entries
// for neighbouring rows. Missing renderers stay in the list as null so that the others keep their
// places.
std::vector<Engine::SpriteRenderer*> SearchMiniGameSlot::Rows() const {
    return {mTopOutSlot.Get(), mTopSlot.Get(), mMidSlot.Get(), mBottomSlot.Get(), mBottomOutSlot.Get()};
}

void SearchMiniGameSlot::SetFocused(bool focused) {
    if (Engine::Node* focus = mFocusRenderer.Get())
        focus->SetActive(focused);
    else
        Engine::Log::Error("SearchMiniGame::Slot::SetHasFocus: no focus frame set");
}

void SearchMiniGameSlot::SetOverlay(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::SpriteRenderer* overlay = mOverlay.Get())
        overlay->SetSprite(std::move(sprite));
    else
        Engine::Log::Error("SearchMiniGame::Slot::SetOverlay: no overlay renderer set");
}

std::optional<Engine::Rect> SearchMiniGameSlot::PickBounds() const {
    Engine::SpriteRenderer* overlay = mOverlay.Get();
    return overlay ? overlay->WorldBounds() : std::nullopt;
}

float SearchMiniGameSlot::GetOverlayWidth() const {
    std::optional<Engine::Rect> bounds = PickBounds();
    return bounds ? bounds->width : 0.0f;
}

int SearchMiniGameSlot::MiddleIcon() const {
    // An empty reel gives -1, which is no pool index, so it cannot pass for a match.
    return IconIndices.empty() ? -1 : IconIndices[static_cast<std::size_t>(Wrap(CurrentIndex, ItemCount()))];
}

// Two steps lead to a sprite: the place on the reel gives a pool index, and that gives the icon.
// With five icons and CurrentIndex 0, the rows from top to bottom show the entries 3, 4, 0, 1 and
// 2. A pool index outside the icons clears its row.
void SearchMiniGameSlot::UpdateSprites(const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
    const int n = ItemCount();
    if (n == 0) return;
    auto show = [&](Engine::SpriteRenderer* row, int offset) {
        if (!row) return;
        const int index = IconIndices[static_cast<std::size_t>(Wrap(CurrentIndex + offset, n))];
        row->SetSprite(index >= 0 && index < static_cast<int>(icons.size())
                           ? icons[static_cast<std::size_t>(index)]
                           : nullptr);
    };
    UpdateOutSprites(icons);
    show(mTopSlot.Get(), -1);
    show(mMidSlot.Get(), 0);
    show(mBottomSlot.Get(), 1);
}

void SearchMiniGameSlot::UpdateOutSprites(const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
    const int n = ItemCount();
    if (n == 0) return;
    for (auto [row, offset] : {std::pair{mTopOutSlot.Get(), -2}, std::pair{mBottomOutSlot.Get(), 2}}) {
        if (!row) continue;
        const int index = IconIndices[static_cast<std::size_t>(Wrap(CurrentIndex + offset, n))];
        row->SetSprite(index >= 0 && index < static_cast<int>(icons.size())
                           ? icons[static_cast<std::size_t>(index)]
                           : nullptr);
    }
}

void SearchMiniGameSlot::InitializeSpriteAnimationInfo() {
    if (!mSpriteAnimationLocation.empty()) return;
    for (Engine::SpriteRenderer* row : Rows()) {
        SpriteAnimationInfo info;
        // A missing renderer still gets an entry, which keeps this list in step with Rows.
        if (row) {
            info.rendererInfo = row->GetHandle<Engine::SpriteRenderer>();
            const Engine::Vec3 at = row->GetNode().Position();
            info.startLocation = info.targetLocation = {at.x, at.y};
        }
        mSpriteAnimationLocation.push_back(info);
    }
}

void SearchMiniGameSlot::UpdateSpriteAnimationLocation() {
    // A roll that starts while another runs begins from the rest positions.
    if (mRolling) ResetSpriteRenderer();
    InitializeSpriteAnimationInfo();
    mLerpValue = 0;
    mRolling = true;
    auto& rows = mSpriteAnimationLocation;
    const int n = ItemCount();
    // The direction is read back from the two indices. With six icons, a step from 5 to 0 counts
    // as up because Wrap(6, 6) is 0.
    const bool rolledUp = Wrap(prevCurrentIndex + 1, n) == CurrentIndex;
    // Each row heads for the rest position of its neighbour, and the row at the end of the roll's
    // way stays put. Rolling up, row 3 goes to 2, row 2 to 1, and row 0 remains. Only the start
    // locations are read, and the loop leaves them alone, so the order of the rows does not
    // matter.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t to = i;
        if (rolledUp)
            to = i == 0 ? 0 : i - 1;
        else
            to = i + 1 < rows.size() ? i + 1 : i;
        rows[i].targetLocation = rows[to].startLocation;
    }
}

// CurrentIndex takes its new value at once, while the rows keep their old icons until
// UpdateAnimationSlot ends the roll. Anything but a positive stickY rolls down, so the caller has
// to filter out a resting stick.
void SearchMiniGameSlot::UpdateCurrentIndex(float stickY) {
    prevCurrentIndex = CurrentIndex;
    const int n = ItemCount();
    CurrentIndex = stickY > 0 ? Wrap(CurrentIndex + 1, n) : Wrap(CurrentIndex + n - 1, n);
    UpdateSpriteAnimationLocation();
}

bool SearchMiniGameSlot::UpdateAnimationSlot(float seconds,
                                             const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
    // A duration of zero or less puts the rows at their targets right away instead of dividing by
    // it.
    const float t = seconds > 0 ? mLerpValue / seconds : 1.0f;
    for (SpriteAnimationInfo& row : mSpriteAnimationLocation)
        row.LerpBetweenStartLocationAndTargetLocation(t);
    mLerpValue += GetEngine().GetTime().Delta();
    if (mLerpValue < seconds) return false;
    // New icons and rest positions have to come in the same call, so that the jump back is not
    // seen. When a reel rolls from entry 2 to 3, the bottom row has carried entry 3 to the middle;
    // now the middle row shows entry 3 there and the bottom row returns to its place with entry 4.
    UpdateSprites(icons);
    ResetSpriteRenderer();
    return true;
}

void SearchMiniGameSlot::ResetSpriteRenderer() {
    for (SpriteAnimationInfo& row : mSpriteAnimationLocation) row.ResetRendererLocation();
    mRolling = false;
}

// --- SearchMiniGame

void SearchMiniGame::OnGameCreated() {
    if (mSlotPrefab.empty()) Engine::Log::Error("SearchMiniGame: some prefab assignements are missing ...");
    mSuccessValue = 0;
    mProgressStep = 0;
    mEndTriggered = false;
    const float now = GetEngine().GetTime().Now();
    // Both cool-downs start with the game, so a stick still held from before does nothing until
    // mCoolDownTime has passed.
    mSlotChangeCooledTime = mItemChangeCooledTime = now + mCoolDownTime;
    if (Widget::DragSystem* system = DragSystem()) {
        // Removed before it is added, so that a repeated call does not leave the handler
        // subscribed twice.
        system->BeginDragHandle.Remove(this, &SearchMiniGame::OnBeginDrag);
        system->BeginDragHandle.Add(this, &SearchMiniGame::OnBeginDrag);
    }
    BeginGame();
}

// Fixed counts switch off the choice by difficulty. This has an effect only before
// SetTargetSprite, which builds the reels.
void SearchMiniGame::SetNumSlotsAndItems(int slots, int items) {
    mAutoDifficulty = false;
    mNumSlots = slots;
    mNumItems = items;
}

void SearchMiniGame::SetTargetName(std::string_view name) {
    if (!name.empty() && !mHintItemKey.empty()) ShowHint(mHintItemKey, {name});
}

void SearchMiniGame::SetTargetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite) {
        Engine::Log::Error("SearchMiniGame: no target icon on '{0}'; the game closes", GetNode().Name());
        CloseGame();
        return;
    }
    mTargetSprite = sprite;
    // The target joins the pool only if it is not in it yet, so the search for mTargetIndex below
    // always finds it.
    if (std::find(mIconPool.begin(), mIconPool.end(), sprite) == mIconPool.end()) mIconPool.push_back(sprite);
    if (mAutoDifficulty) {
        // The factor is 1/32, which puts the steps at whole difficulties: up to 9 there are 3
        // reels of 5 icons, from 10 there are 3 of 6, from 16 there are 4 of 6 (16/32 is 0.5), and
        // from 20 there are 4 of 7.
        const float a = static_cast<float>(mStartDifficulty) * 0.03125f;
        mNumSlots = a < 0.5f ? 3 : 4;
        mNumItems = a < 0.3f ? 5 : (a < 0.6f ? 6 : 7);
    }
    const int others = static_cast<int>(mIconPool.size()) - 1;
    if (mNumSlots < 2 || std::min(mNumItems, static_cast<int>(mIconPool.size())) < 2 || others < 2) {
        // Such reels never leave every row unsolved, or never solve: refuse them.
        Engine::Log::Error(
            "SearchMiniGame: {0} reels of {1} icons from a pool of {2} other icons cannot be played on "
            "'{3}'; "
            "the game closes",
            mNumSlots, mNumItems, others, GetNode().Name());
        CloseGame();
        return;
    }
    mSlots.clear();
    Engine::Vec3 p{0, 0, 0};
    if (!mSlotAnchor) mSlotAnchor = GetNode().GetHandle();
    mTargetIndex =
        static_cast<int>(std::find(mIconPool.begin(), mIconPool.end(), sprite) - mIconPool.begin());
    // The reels stand mSlotPadding apart, starting at the anchor. Of three reels the first gets
    // the left overlay, the second the centre one and the third the right one.
    for (int i = 0; i < mNumSlots; ++i) {
        SearchMiniGameSlot* slot = CreateSlot(mNumItems, mTargetIndex, p, mSlotAnchor.Get());
        if (slot) {
            slot->SetFocused(i == mCurrActiveSlot);
            slot->SetOverlay(i == 0 ? mOverlayLeft : (i == mNumSlots - 1 ? mOverlayRight : mOverlayCenter));
        }
        p.x += mSlotPadding;
    }
    // A reel that could not be made is missing from mSlots, so the size tells whether all are
    // there; the code below already reads mSlots[0].
    if (static_cast<int>(mSlots.size()) != mNumSlots) {
        CloseGame();
        return;
    }
    Engine::Node* underlay = mUnderlay.Get();
    Engine::SpriteRenderer* highlight = mHighlightFrame.Get();
    // A fourth reel is added on the right only, which moves the middle of the row from 1 to 1.5
    // paddings. Background and frame follow by that half padding.
    if (mNumSlots == 4) {
        const Engine::Vec3 shift{mSlotPadding * 0.5f, 0, 0};
        if (underlay) {
            underlay->SetLocalPosition(underlay->LocalPosition() + shift);
            underlay->SetLocalScale(underlay->LocalScale() + Engine::Vec2{0.3f, 0});
        }
        if (highlight) highlight->GetNode().SetLocalPosition(highlight->GetNode().LocalPosition() + shift);
    } else if (mNumSlots > 4) {
        Engine::Log::Warning("SearchMiniGame: numSlots > 4 disabling Minigame background");
        if (underlay) underlay->SetActive(false);
    }
    if (highlight) {
        // Stretch the frame across the reels at its height.
        if (std::optional<Engine::Rect> bounds = highlight->WorldBounds(); bounds && bounds->width > 0) {
            const float width = mSlots[0]->GetOverlayWidth() * static_cast<float>(mNumSlots) - 0.12f;
            Engine::Vec2 scale = highlight->GetNode().LocalScale();
            // The scale grows by the ratio of wanted to present width. With overlays 1 wide and
            // three reels the wanted width is 2.88, so a frame 1.44 wide is stretched to twice its
            // scale.
            scale.x *= width / bounds->width;
            highlight->GetNode().SetLocalScale(scale);
        }
        // The frame stays hidden until Tick finds the match.
        highlight->SetEnabled(false);
    }
    FixAccidentalMatches(mTargetIndex);
    Engine::Random& random = GetEngine().GetRandom();
    // Each reel holds the target exactly once among at least two entries, so a draw can miss it
    // and the loop comes to an end. With three reels of five icons, one draw in 125 on average is
    // solved and has to be repeated.
    while (CheckForMatchingRow()) {
        for (SearchMiniGameSlot* slot : mSlots) slot->CurrentIndex = random.Range(0, slot->ItemCount());
    }
    // CreateSlot painted the rows before icons were swapped and indices drawn, so they are painted
    // again.
    for (SearchMiniGameSlot* slot : mSlots) slot->UpdateSprites(mIconPool);
}

SearchMiniGameSlot* SearchMiniGame::CreateSlot(int icons, int targetIndex, Engine::Vec3 position,
                                               Engine::Node* parent) {
    if (mIconPool.empty()) {
        Engine::Log::Error("SearchMiniGame::CreateSlot: no icons defined to fill slot with");
        return nullptr;
    }
    Engine::Node* node =
        mSlotPrefab.empty() ? nullptr : Engine::InstantiateTemplate(GetEngine(), mSlotPrefab, parent);
    SearchMiniGameSlot* slot = node ? node->GetComponent<SearchMiniGameSlot>() : nullptr;
    if (!slot) {
        Engine::Log::Error("SearchMiniGame: some prefab assignements are missing ...");
        if (node) GetEngine().Destroy(node);
        return nullptr;
    }
    node->SetPosition((parent ? parent->Position() : Engine::Vec3{0, 0, 0}) + position);
    node->SetLocalRotation(0);
    // A reel cannot hold more different icons than the pool has. Only the first k pool entries are
    // dealt, each of them once, in random order.
    const int k = std::min(icons, static_cast<int>(mIconPool.size()));
    std::vector<int> remaining(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) remaining[static_cast<std::size_t>(i)] = i;
    Engine::Random& random = GetEngine().GetRandom();
    slot->IconIndices.clear();
    while (!remaining.empty()) {
        const int pick = random.Range(0, static_cast<int>(remaining.size()));
        slot->IconIndices.push_back(remaining[static_cast<std::size_t>(pick)]);
        remaining.erase(remaining.begin() + pick);
    }
    // A target further back in the pool was not dealt: with six icons and target index 8, the reel
    // holds 0 to 5. It then replaces a random entry, without which the reel could not be solved.
    if (std::find(slot->IconIndices.begin(), slot->IconIndices.end(), targetIndex) == slot->IconIndices.end())
        slot->IconIndices[static_cast<std::size_t>(random.Range(0, k))] = targetIndex;
    slot->UpdateSprites(mIconPool);
    mSlots.push_back(slot);
    return slot;
}

bool SearchMiniGame::ItemIsInEverySlot(int poolIndex) const {
    return std::all_of(mSlots.begin(), mSlots.end(), [poolIndex](const SearchMiniGameSlot* slot) {
        return std::find(slot->IconIndices.begin(), slot->IconIndices.end(), poolIndex) !=
               slot->IconIndices.end();
    });
}

// Leaves the target as the only icon that all reels share, so that no other row of equal icons can
// be formed. The target itself is neither replaced nor drawn as a replacement, so each reel keeps
// it.
void SearchMiniGame::FixAccidentalMatches(int allowedPoolIndex) {
    if (mSlots.empty()) return;
    Engine::Random& random = GetEngine().GetRandom();
    const int pool = static_cast<int>(mIconPool.size());
    // An icon on every reel is also on the first, so checking that one is enough. It is a copy
    // because the loop may write into the first reel's own list.
    const std::vector<int> first = mSlots[0]->IconIndices;
    for (int a : first) {
        if (a == allowedPoolIndex) continue;
        // The replacement b may in turn be on every reel, so the check goes on with it.
        // SetTargetSprite insists on two other icons in the pool; with a single one, b could only
        // be a again.
        while (ItemIsInEverySlot(a)) {
            SearchMiniGameSlot* slot =
                mSlots[static_cast<std::size_t>(random.Range(0, static_cast<int>(mSlots.size())))];
            int b = allowedPoolIndex;
            while (b == allowedPoolIndex) b = random.Range(0, pool);
            auto it = std::find(slot->IconIndices.begin(), slot->IconIndices.end(), a);
            if (it != slot->IconIndices.end()) *it = b;
            a = b;
        }
    }
}

// With no reels at all this is true, so Tick must return on an empty mSlots before it asks.
bool SearchMiniGame::CheckForMatchingRow() const {
    return std::all_of(mSlots.begin(), mSlots.end(),
                       [this](const SearchMiniGameSlot* slot) { return slot->MiddleIcon() == mTargetIndex; });
}

int SearchMiniGame::GetClickedSlotIndex(Engine::Vec2 worldPoint) const {
    for (std::size_t i = 0; i < mSlots.size(); ++i) {
        std::optional<Engine::Rect> bounds = mSlots[i]->PickBounds();
        if (bounds && bounds->Contains(worldPoint)) return static_cast<int>(i);
    }
    // TrySelectSlot ignores -1, so a press between the reels changes nothing.
    return -1;
}

void SearchMiniGame::TrySelectSlot(int index) {
    // The reel in focus is skipped too. Otherwise the old focus is taken away before the new one
    // is set, so one reel at a time has it.
    if (index < 0 || index == mCurrActiveSlot || index >= static_cast<int>(mSlots.size())) return;
    mSlots[static_cast<std::size_t>(mCurrActiveSlot)]->SetFocused(false);
    mCurrActiveSlot = index;
    mSlots[static_cast<std::size_t>(index)]->SetFocused(true);
}

void SearchMiniGame::OnClick(bool inside, Engine::Vec2 worldPoint) {
    if (inside)
        TrySelectSlot(GetClickedSlotIndex(worldPoint));
    else
        CloseGame();
}

// Unlike a click, a drag that begins outside does not close the game.
void SearchMiniGame::OnBeginDrag(bool inside, Engine::Vec2 worldPoint) {
    if (inside) TrySelectSlot(GetClickedSlotIndex(worldPoint));
}

void SearchMiniGame::Tick() {
    MiniGameBase::Tick();
    if (DragSystem() && IsTouchControlled()) mStickPos = DragSystem()->DragInDelta() * mTouchScale;
    if (mSlots.empty()) return;
    const float now = GetEngine().GetTime().Now();
    if (!mEndTriggered) {
        const float x = mStickPos.x;
        const float y = mStickPos.y;
        // A sideways push must be the stronger one to change the reel: x 0.8 and y 0.6 do so,
        // equal values do not. While the cool-down for reels runs, the same push can still roll
        // the focused reel if y is past the deadzone.
        if (now > mSlotChangeCooledTime && std::abs(x) > mStickDeadzone && std::abs(x) > std::abs(y)) {
            mSlotChangeCooledTime = now + mCoolDownTime;
            mSlots[static_cast<std::size_t>(mCurrActiveSlot)]->SetFocused(false);
            // The focus stops at the outer reels and does not wrap round.
            mCurrActiveSlot =
                std::clamp(mCurrActiveSlot + (x > 0 ? 1 : -1), 0, static_cast<int>(mSlots.size()) - 1);
            mSlots[static_cast<std::size_t>(mCurrActiveSlot)]->SetFocused(true);
            if (mSelectSound) PlayOneShot(mSelectSound);
        } else if (now > mItemChangeCooledTime && std::abs(y) > mStickDeadzone) {
            // The cool-down is also the length of a roll, as it is handed to UpdateAnimationSlot
            // below.
            mItemChangeCooledTime = now + mCoolDownTime;
            // A roll of another reel that is still under way ends at once, showing its new icons.
            if (mRollingSlot >= 0 && mRollingSlot != mCurrActiveSlot) {
                SearchMiniGameSlot* rolling = mSlots[static_cast<std::size_t>(mRollingSlot)];
                rolling->UpdateSprites(mIconPool);
                rolling->ResetSpriteRenderer();
            }
            mRollingSlot = mCurrActiveSlot;
            mSlots[static_cast<std::size_t>(mCurrActiveSlot)]->UpdateCurrentIndex(y);
            mTickHasMoved = true;
        }
        if (mTickHasMoved) {
            // The reel that was rolled finishes its roll, wherever the focus has gone meanwhile.
            SearchMiniGameSlot* rolling = mSlots[static_cast<std::size_t>(std::max(mRollingSlot, 0))];
            mTickHasMoved = !rolling->UpdateAnimationSlot(mCoolDownTime, mIconPool);
            if (!mTickHasMoved) mRollingSlot = -1;
            // CurrentIndex is ahead of the picture during a roll. Without this return the game
            // would count as won before the icon has arrived; the match is looked for on the next
            // tick after the roll.
            return;
        }
    }
    const bool matched = CheckForMatchingRow();
    // Once solved, the game can no longer be cancelled while the success is on its way.
    mCanCancel = !matched;
    if (matched && !mEndTriggered) {
        // The flag stops further input and keeps later ticks, which still find the match, from
        // starting the routines again.
        mEndTriggered = true;
        for (SearchMiniGameSlot* slot : mSlots) slot->SetFocused(false);
        if (Engine::SpriteRenderer* highlight = mHighlightFrame.Get()) {
            highlight->SetEnabled(true);
            mDoBlinkSprite = true;
            mBlinkSpriteCoroutine = StartRoutine(BlinkSpriteCoroutine(
                highlight->GetHandle<Engine::SpriteRenderer>(), mHighlightBlinkDuration));
        }
        StartRoutine(DelaySucceedGameCoroutine());
    }
}

void SearchMiniGame::PositionMinigameOnScreen(Engine::Vec3 anchor) {
    const Engine::Camera* camera = ViewCamera();
    if (!camera) {
        GetNode().SetPosition(anchor);
        return;
    }
    const Engine::Vec2 v = camera->WorldToViewport({anchor.x, anchor.y});
    Engine::Vec2 u = Engine::Vec2{0.5f, 0.5f} - v;
    // The direction runs from the anchor to the centre of the view: an anchor at (0.2, 0.5) gives
    // (1, 0), so the game opens to its right. An anchor at the centre has no direction and gets
    // (0, 1), which is below it.
    u = glm::length(u) > 0.0001f ? glm::normalize(u) : Engine::Vec2{0, 1};
    mAnchor = anchor;
    mTowardCentre = u;
    PlaceBesideAnchor();
    Engine::Node* tail = mUnderlayTailTransform.Get();
    Engine::Node* underlay = mUnderlay.Get();
    if (!tail || !underlay) return;
    // The tail points back at the anchor: turned about the background's centre by the angle between up
    // and the way to the screen's centre (viewport y runs down, the world's up).
    const Engine::Vec2 towardCentre{u.x, -u.y};
    float angle = std::acos(std::clamp(glm::dot(Engine::Vec2{0, 1}, towardCentre), -1.0f, 1.0f)) * 180.0f /
                  std::numbers::pi_v<float>;
    // acos gives no sign, so a centre to the right turns clockwise. For the anchor above the angle
    // is -90, and a tail at (0, -2) lands at (-2, 0), on the anchor's side.
    if (towardCentre.x > 0) angle = -angle;
    const Engine::Vec3 pivot = underlay->Position();
    const Engine::Vec3 offset = tail->Position() - pivot;
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    Engine::Vec3 turned{offset.x * std::cos(radians) - offset.y * std::sin(radians),
                        offset.x * std::sin(radians) + offset.y * std::cos(radians), offset.z};
    // The tail stays as far outside the background's edge as it was below it, on a corner as on a side.
    auto* background = underlay->GetComponent<Engine::SpriteRenderer>();
    std::optional<Engine::Rect> box = background ? background->WorldBounds() : std::nullopt;
    const float length = glm::length(Engine::Vec2{turned.x, turned.y});
    if (box && length > 0.0001f) {
        const Engine::Vec2 half{box->width * 0.5f, box->height * 0.5f};
        const Engine::Vec2 dir = Engine::Vec2{turned.x, turned.y} / length;
        // Measured on the template's layout, where the tail hangs below the background. With a box
        // of 6 by 4 and a tail 2.5 below its centre, 0.5 lies beyond the edge; turned to the left,
        // the tail ends up 3 + 0.5 from the centre.
        const float beyond = length - half.y;
        // The nearer of the two edges along the direction counts. An axis with almost no share
        // gets a huge distance, which avoids a division by zero and never wins the minimum.
        const float toEdge = std::min(std::abs(dir.x) > 0.0001f ? half.x / std::abs(dir.x) : 1e9f,
                                      std::abs(dir.y) > 0.0001f ? half.y / std::abs(dir.y) : 1e9f);
        const Engine::Vec2 at = dir * (toEdge + beyond);
        turned = {at.x, at.y, offset.z};
    }
    tail->SetPosition(pivot + turned);
    tail->SetLocalRotation(tail->LocalRotation() + angle);
}

void SearchMiniGame::PlaceBesideAnchor() {
    const Engine::Camera* camera = ViewCamera();
    // mAnchor is empty until PositionMinigameOnScreen has run with a camera, so earlier frames
    // move nothing.
    if (!camera || !mAnchor) return;
    // The anchor is projected anew because the camera may have moved, but the direction stays as
    // first chosen, so the game does not change sides.
    const Engine::Vec2 v = camera->WorldToViewport({mAnchor->x, mAnchor->y});
    // The bubble stays clear of the neighbour's portrait and rage bar at the top of the view.
    const Engine::Vec2 beside = camera->ViewportToWorld(v + mTowardCentre * mAnchorOffset);
    const Engine::Vec3 at = KeptInView({beside.x, beside.y, mAnchor->z}, BelowTopHud);
    // Without a real move, both the new position and the physics sync are spared on this frame.
    if (glm::length(at - GetNode().Position()) < 0.001f) return;
    GetNode().SetPosition(at);
    // The reels' colliders, which take the presses and drags, go with it at once.
    if (auto* physics = GetEngine().GetService<Engine::Physics>()) physics->SyncTransforms();
}

void SearchMiniGame::OnFrame() {
    MiniGameBase::OnFrame();
    // The camera still settles on the searcher after the game has opened: placed against the view it
    // left, the game would end up under the inventory bar or off the screen.
    PlaceBesideAnchor();
}

}  // namespace Brakk::Game::MiniGames
