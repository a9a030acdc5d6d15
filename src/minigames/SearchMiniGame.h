#pragma once
// The reel game of a container: a row of vertical reels filled with item icons. The player picks a
// reel and rolls it up or down until every reel shows the searched item in its middle row; the solved
// row blinks and, after the close delay, the game succeeds and the take job hands the item over.

#include "minigames/MiniGameBase.h"

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Game::MiniGames {

// One reel: five rows of icons from top to bottom (the two outer rows, masked, carry the icons that
// roll in), a frame and a focus marker.
class SearchMiniGameSlot : public Engine::Component {
  public:
    struct SpriteAnimationInfo {
        Engine::Handle<Engine::SpriteRenderer> rendererInfo;
        Engine::Vec2 startLocation{0, 0};   // world, at rest
        Engine::Vec2 targetLocation{0, 0};  // world, at the end of the roll
        void LerpBetweenStartLocationAndTargetLocation(float t);
        void ResetRendererLocation();
        Engine::SpriteRenderer* RendererInfo() const { return rendererInfo.Get(); }
        Engine::Vec2 TargetLocation() const { return targetLocation; }
    };

    template <class F>
    static void Reflect(F& f) {
        f.Field("topOutSlot", &SearchMiniGameSlot::mTopOutSlot);
        f.Field("topSlot", &SearchMiniGameSlot::mTopSlot);
        f.Field("midSlot", &SearchMiniGameSlot::mMidSlot);
        f.Field("bottomSlot", &SearchMiniGameSlot::mBottomSlot);
        f.Field("bottomOutSlot", &SearchMiniGameSlot::mBottomOutSlot);
        f.Field("overlay", &SearchMiniGameSlot::mOverlay);
        f.Field("focusRenderer", &SearchMiniGameSlot::mFocusRenderer);
    }

    std::vector<int> IconIndices;
    int prevCurrentIndex = 0;
    int CurrentIndex = 0;

    void SetFocused(bool focused);
    void SetOverlay(std::shared_ptr<Engine::Sprite> sprite);
    // The world width of the frame.
    float GetOverlayWidth() const;
    // The frame's world box: where a press picks this reel.
    std::optional<Engine::Rect> PickBounds() const;
    int ItemCount() const { return static_cast<int>(IconIndices.size()); }
    // The pool index shown in the middle row.
    int MiddleIcon() const;
    // One step up for a positive `stickY`, else down; prepares the roll animation.
    void UpdateCurrentIndex(float stickY);
    // Advances the roll; true once it has ended (the rows are back at rest showing the new icons).
    bool UpdateAnimationSlot(float seconds, const std::vector<std::shared_ptr<Engine::Sprite>>& icons);
    void UpdateSprites(const std::vector<std::shared_ptr<Engine::Sprite>>& icons);
    void UpdateOutSprites(const std::vector<std::shared_ptr<Engine::Sprite>>& icons);
    void UpdateSpriteAnimationLocation();
    void InitializeSpriteAnimationInfo();
    void ResetSpriteRenderer();
    bool IsRolling() const { return mRolling; }

  private:
    std::vector<Engine::SpriteRenderer*> Rows() const;
    Engine::Handle<Engine::SpriteRenderer> mTopOutSlot, mTopSlot, mMidSlot, mBottomSlot, mBottomOutSlot;
    Engine::Handle<Engine::SpriteRenderer> mOverlay;
    Engine::Handle<Engine::Node> mFocusRenderer;
    float mLerpValue = 0;  // seconds into the roll
    bool mRolling = false;
    std::vector<SpriteAnimationInfo> mSpriteAnimationLocation;
};

class SearchMiniGame : public MiniGameBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        MiniGameBase::Reflect(f);
        f.Field("slotAnchor", &SearchMiniGame::mSlotAnchor);
        f.Field("numSlots", &SearchMiniGame::mNumSlots);
        f.Field("numItems", &SearchMiniGame::mNumItems);
        f.Field("autoDifficulty", &SearchMiniGame::mAutoDifficulty);
        f.Field("coolDownTime", &SearchMiniGame::mCoolDownTime);
        f.Field("stickDeadzone", &SearchMiniGame::mStickDeadzone);
        f.Field("touchScale", &SearchMiniGame::mTouchScale);
        f.Field("slotPrefab", &SearchMiniGame::mSlotPrefab);
        f.Field("slotPadding", &SearchMiniGame::mSlotPadding);
        f.Field("anchorOffset", &SearchMiniGame::mAnchorOffset);
        f.Field("overlayLeft", &SearchMiniGame::mOverlayLeft);
        f.Field("overlayCenter", &SearchMiniGame::mOverlayCenter);
        f.Field("overlayRight", &SearchMiniGame::mOverlayRight);
        f.Field("underlay", &SearchMiniGame::mUnderlay);
        f.Field("underlayTailTransform", &SearchMiniGame::mUnderlayTailTransform);
        f.Field("highlightFrame", &SearchMiniGame::mHighlightFrame);
        f.Field("highlightBlinkDuration", &SearchMiniGame::mHighlightBlinkDuration);
        f.Field("iconPool", &SearchMiniGame::mIconPool);
        f.Field("showDebug", &SearchMiniGame::mShowDebug);
        f.Field("selectSound", &SearchMiniGame::mSelectSound);
        f.Field("hintItemKey", &SearchMiniGame::mHintItemKey);
    }

    MiniGameType Type() const override { return MiniGameType::SearchMiniGame; }
    // The level logic places the game at the actor's anchor: it moves toward the screen centre.
    void SetPosition(Engine::Vec3 world) override { PositionMinigameOnScreen(world); }
    void Tick() override;
    void OnClick(bool inside, Engine::Vec2 worldPoint) override;
    void OnBeginDrag(bool inside, Engine::Vec2 worldPoint);

    // Turns the automatic difficulty off; call before the target is set.
    void SetNumSlotsAndItems(int slots, int items);
    // Sets the searched icon and builds the reels. A configuration that cannot be solved and unsolved
    // (fewer than two reels or icons a reel, or fewer than two other icons in the pool) or a missing
    // icon is logged and closes the game.
    void SetTargetSprite(const std::shared_ptr<Engine::Sprite>& sprite);
    // The searched item's name: the hint names it (the template's `hintItemKey`, with the name as its
    // "{0}"). Without a name the hint stays the general one.
    void SetTargetName(std::string_view name);
    // Places the game beside the anchor, toward the screen's centre, with its tail pointing back at it.
    // As the camera settles on the searcher afterwards, the game keeps that place beside the anchor,
    // inside the part of the view that the HUD leaves free.
    void PositionMinigameOnScreen(Engine::Vec3 anchor);

    int GetClickedSlotIndex(Engine::Vec2 worldPoint) const;
    void TrySelectSlot(int index);
    bool CheckForMatchingRow() const;
    bool ItemIsInEverySlot(int poolIndex) const;
    void FixAccidentalMatches(int allowedPoolIndex);
    SearchMiniGameSlot* CreateSlot(int icons, int targetIndex, Engine::Vec3 position, Engine::Node* parent);

    const std::vector<SearchMiniGameSlot*>& Slots() const { return mSlots; }
    int ActiveSlot() const { return mCurrActiveSlot; }
    int TargetIndex() const { return mTargetIndex; }
    bool IsEndTriggered() const { return mEndTriggered; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& IconPool() const { return mIconPool; }
    // The icons the reels are filled from; set before the target.
    void SetIconPool(std::vector<std::shared_ptr<Engine::Sprite>> icons) { mIconPool = std::move(icons); }

  protected:
    void OnGameCreated() override;
    void OnFrame() override;

  private:
    Engine::Handle<Engine::Node> mSlotAnchor;
    int mNumSlots = 3;
    int mNumItems = 6;
    bool mAutoDifficulty = true;
    float mCoolDownTime = 0.3f;  // seconds
    float mStickDeadzone = 0.2f;
    float mTouchScale = 1;  // world units of a drag to stick units
    std::string mSlotPrefab;
    float mSlotPadding = 1.1f;   // world units
    float mAnchorOffset = 0.2f;  // viewport units
    std::shared_ptr<Engine::Sprite> mOverlayLeft, mOverlayCenter, mOverlayRight;
    Engine::Handle<Engine::Node> mUnderlay;
    Engine::Handle<Engine::Node> mUnderlayTailTransform;
    Engine::Handle<Engine::SpriteRenderer> mHighlightFrame;
    float mHighlightBlinkDuration = 0.2f;
    std::vector<std::shared_ptr<Engine::Sprite>> mIconPool;
    bool mShowDebug = false;
    // Played when the focus moves to another reel.
    std::shared_ptr<Engine::AudioClip> mSelectSound;
    std::string mHintItemKey;

    std::shared_ptr<Engine::Sprite> mTargetSprite;
    int mTargetIndex = -1;
    int mCurrActiveSlot = 0;
    float mSlotChangeCooledTime = 0;
    float mItemChangeCooledTime = 0;
    std::vector<SearchMiniGameSlot*> mSlots;
    bool mEndTriggered = false;
    bool mDoBlinkSprite = false;
    bool mTickHasMoved = false;
    // The reel whose roll is under way: it finishes even when the focus moves on.
    int mRollingSlot = -1;
    // Where the game was placed: the anchor (world) and the way from it toward the screen's centre
    // (viewport, y down); none before the level logic places it.
    std::optional<Engine::Vec3> mAnchor;
    Engine::Vec2 mTowardCentre{0, 1};
    void PlaceBesideAnchor();
};

}  // namespace Brakk::Game::MiniGames
