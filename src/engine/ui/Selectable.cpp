/*
 * Derives a control's visual state and shows it on a target graphic, as a tint or a swapped
 * sprite. Pointer events only set flags; State combines them with interactability and the event
 * system's selection whenever it is asked. ApplyState runs in each frame and turns the result into
 * a fade or an override sprite, so changes elsewhere, such as in a canvas group, need no
 * notification. FindSelectable separately picks the neighbour for a navigation step.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

#include <glm/geometric.hpp>

namespace Brakk::Engine::UI {

namespace {

Vec2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
    }
    return {0, 0};
}

}  // namespace

bool Selectable::IsInteractable() const {
    return mInteractable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    mTargetGraphic = graphic ? graphic->GetHandle<Graphic>() : Handle<Graphic>();
}

// Selection belongs to the node, not to this component. Without a current event system nothing
// counts as selected.
bool Selectable::IsSelected() const {
    EventSystem* events = EventSystem::Current(GetEngine());
    return events && events->Selected() == &GetNode();
}

// The order of the tests is the priority. A control that is both selected and hovered shows
// Selected, and one that is not interactable shows Disabled even while pressed.
SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (mPressed || mFlashSeconds > 0) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (mHovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current(GetEngine())) events->SetSelected(&GetNode());
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    const Navigation& nav = mNavigation;
    bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    switch (nav.mode) {
        case NavigationMode::None:
            return nullptr;
        // Explicit links are returned as set, null included, without checking that the target is
        // interactable.
        case NavigationMode::Explicit:
            switch (direction) {
                case MoveDirection::Up:
                    return nav.up.Get();
                case MoveDirection::Down:
                    return nav.down.Get();
                case MoveDirection::Left:
                    return nav.left.Get();
                case MoveDirection::Right:
                    return nav.right.Get();
            }
            return nullptr;
        // These two modes only refuse the other axis; along their own they share the geometric
        // search below with Automatic.
        case NavigationMode::Horizontal:
            if (!horizontal) return nullptr;
            break;
        case NavigationMode::Vertical:
            if (horizontal) return nullptr;
            break;
        case NavigationMode::Automatic:
            break;
    }
    UIRect* own = GetNode().GetComponent<UIRect>();
    if (!own || !own->IsLaidOut()) return nullptr;
    Rect bounds = own->ScreenBounds();
    Vec2 dir = DirectionVector(direction);
    // From the middle of the edge facing that way.
    Vec2 from = bounds.Center() + dir * Vec2{bounds.width / 2, bounds.height / 2};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : const_cast<Selectable*>(this)->GetEngine().FindAll<Selectable>()) {
        if (other == this || !other->IsInteractable() || other->mNavigation.mode == NavigationMode::None)
            continue;
        UIRect* rect = other->GetNode().GetComponent<UIRect>();
        if (!rect || !rect->IsLaidOut()) continue;
        Vec2 to = rect->ScreenBounds().Center() - from;
        float along = glm::dot(dir, to);
        // Drops whatever lies behind or level with the edge, and also keeps the squared distance
        // below from being zero.
        if (along <= 0) continue;
        // Nearer and straighter wins: the cosine over the distance.
        float score = along / glm::dot(to, to);
        // Straight ahead at 100 units scores 100 / 10000 = 0.01, while an offset of (60, 60)
        // scores 60 / 7200 = 0.0083 and loses although it is nearer. On a tie the first one found
        // stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(PointerEvent&) {
    mHovered = true;
}

void Selectable::OnPointerExit(PointerEvent&) {
    mHovered = false;
}

// The flag is set even on a control that is not interactable, as State tests for that first.
// Leaving with the pointer does not clear it; only the release or disabling does.
void Selectable::OnPointerDown(PointerEvent& event) {
    if (event.button == MouseButton::Left) mPressed = true;
}

void Selectable::OnPointerUp(PointerEvent& event) {
    if (event.button == MouseButton::Left) mPressed = false;
}

// Nothing to record: IsSelected asks the event system each time.
void Selectable::OnSelect(UIEvent&) {}

void Selectable::OnDeselect(UIEvent&) {}

void Selectable::OnCreated() {
    // A graphic that was already assigned wins over the one on the node.
    if (!mTargetGraphic) {
        if (auto* graphic = GetNode().GetComponent<Graphic>()) mTargetGraphic = graphic->GetHandle<Graphic>();
    }
}

void Selectable::OnEnabled() {
    ApplyState(true);
}

// Clears the flags so that no old hover, press or flash shows after enabling again, and gives the
// graphic its neutral look back: white leaves its colour unchanged when multiplied in. The
// disabled colour is therefore seen only while the component itself is enabled.
void Selectable::OnDisabled() {
    mHovered = false;
    mPressed = false;
    mFlashSeconds = 0;
    if (Graphic* graphic = mTargetGraphic.Get()) {
        if (mTransition == Transition::ColorTint) graphic->SetStateTint({1, 1, 1, 1});
        if (auto* image = dynamic_cast<Image*>(graphic); image && mTransition == Transition::SpriteSwap)
            image->SetOverrideSprite(nullptr);
    }
    mHasShownState = false;
}

void Selectable::OnFrame() {
    ApplyState(false);
}

void Selectable::ApplyStateNow() {
    ApplyState(true);
}

// State reports Pressed while the time runs, unless the control is not interactable. The instant
// call shows it at once without using up any of the time; OnFrame then counts it down.
void Selectable::FlashPressed(float seconds) {
    mFlashSeconds = seconds;
    ApplyState(true);
}

void Selectable::ApplyState(bool instant) {
    float dt = GetEngine().GetTime().UnscaledDelta();
    // Counted before the graphic is checked, so a flash also ends on a control without one.
    // Unscaled time keeps it running at time scale 0.
    if (!instant && mFlashSeconds > 0) mFlashSeconds -= dt;
    Graphic* graphic = mTargetGraphic.Get();
    if (!graphic) return;
    SelectionState state = State();
    if (mTransition == Transition::ColorTint) {
        Color c = mColors.normal;
        switch (state) {
            case SelectionState::Normal:
                break;
            case SelectionState::Highlighted:
                c = mColors.highlighted;
                break;
            case SelectionState::Pressed:
                c = mColors.pressed;
                break;
            case SelectionState::Selected:
                c = mColors.selected;
                break;
            case SelectionState::Disabled:
                c = mColors.disabled;
                break;
        }
        float k = mColors.multiplier;
        Color target{c.r * k, c.g * k, c.b * k, c.a * k};
        // A new target restarts the fade from the tint now on screen, so an interrupted fade does
        // not jump: turned back at 0.8 on the way from 1 to 0.6, it goes from 0.8 to 1. The first
        // state shown starts at its target and does not fade.
        if (!mHasShownState || target != mTintTo) {
            mTintFrom = mHasShownState ? mTintNow : target;
            mTintTo = target;
            mTintTime = 0;
        }
        if (instant || mColors.fadeDuration <= 0) {
            mTintTime = 1;
        } else {
            // mTintTime is a fraction, not seconds: with a fade of 0.1 s, a frame of 0.02 s adds
            // 0.2. The branch above keeps a zero duration out of the division.
            mTintTime = std::min(1.0f, mTintTime + dt / mColors.fadeDuration);
        }
        mTintNow = Color::Lerp(mTintFrom, mTintTo, mTintTime);
        graphic->SetStateTint(mTintNow);
        mHasShownState = true;
    } else if (mTransition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            // Stays null for Normal and for states without a sprite, which removes the override
            // and lets the image's own sprite show again.
            std::shared_ptr<Sprite> sprite;
            switch (state) {
                case SelectionState::Highlighted:
                    sprite = mSprites.highlighted;
                    break;
                case SelectionState::Pressed:
                    sprite = mSprites.pressed;
                    break;
                case SelectionState::Selected:
                    sprite = mSprites.selected;
                    break;
                case SelectionState::Disabled:
                    sprite = mSprites.disabled;
                    break;
                case SelectionState::Normal:
                    break;
            }
            image->SetOverrideSprite(std::move(sprite));
        }
    }
}

}  // namespace Brakk::Engine::UI
