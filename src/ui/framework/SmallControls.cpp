/*
 * Drives small UI components that each look up their targets through handles and do nothing, or
 * log an error, when a target is gone. Some act once on creation or on a setter, such as the
 * spacer, while others correct their target every frame and write only when a value differs. The
 * sprite swapper and the slideshow run over time instead, one as a routine that waits between
 * pictures and the other as a repeating step that starts a tween. The navigation helper reacts to
 * move events, working out the neighbour itself because the automatic search passes over disabled
 * controls.
 */
#include "ui/framework/SmallControls.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Brakk::Game::UI {

using Engine::Node;
namespace EUI = Engine::UI;

// --- SkipNonInteractable

void SkipNonInteractable::OnCreated() {
    // Without a selectable on the node the handle stays empty, and OnMove then leaves each move
    // alone.
    if (auto* selectable = GetNode().GetComponent<EUI::Selectable>())
        mSelectable = selectable->GetHandle<EUI::Selectable>();
}

namespace {

// The neighbour that way, interactable or not: the named one, else the nearest control whose centre
// lies that way.
EUI::Selectable* NeighbourOf(EUI::Selectable& from, EUI::MoveDirection direction, EUI::Selectable* skip) {
    // In explicit mode the link is the whole answer: an empty link gives null, with no search by
    // position.
    const EUI::Navigation& nav = from.GetNavigation();
    if (nav.mode == EUI::NavigationMode::Explicit) {
        switch (direction) {
            case EUI::MoveDirection::Up:
                return nav.up.Get();
            case EUI::MoveDirection::Down:
                return nav.down.Get();
            case EUI::MoveDirection::Left:
                return nav.left.Get();
            case EUI::MoveDirection::Right:
                return nav.right.Get();
        }
    }
    // The automatic search passes over controls that cannot be used; the one to skip is tested apart.
    auto* fromRect = from.GetNode().GetComponent<EUI::UIRect>();
    // OnMove passes null as `skip` when it looks beyond the skipped control, and the plain search
    // result is then returned.
    auto* skipRect = skip ? skip->GetNode().GetComponent<EUI::UIRect>() : nullptr;
    EUI::Selectable* found = from.FindSelectable(direction);
    if (!fromRect || !skipRect) return found;
    Engine::Vec2 origin = fromRect->ScreenBounds().Center();
    Engine::Vec2 way{0, 0};
    switch (direction) {
        case EUI::MoveDirection::Up:
            way = {0, 1};
            break;
        case EUI::MoveDirection::Down:
            way = {0, -1};
            break;
        case EUI::MoveDirection::Left:
            way = {-1, 0};
            break;
        case EUI::MoveDirection::Right:
            way = {1, 0};
            break;
    }
    // The dot product with the unit vector keeps only the distance along the move. Zero or less
    // means the control lies behind or exactly sideways, so it cannot be the neighbour.
    Engine::Vec2 toSkip = skipRect->ScreenBounds().Center() - origin;
    if (glm::dot(toSkip, way) <= 0) return found;
    if (!found) return skip;
    auto* foundRect = found->GetNode().GetComponent<EUI::UIRect>();
    if (!foundRect) return found;
    float skipDistance = glm::dot(toSkip, way);
    float foundDistance = glm::dot(foundRect->ScreenBounds().Center() - origin, way);
    // The nearer one along the direction wins. Moving right with `skip` 50 pixels away and `found`
    // 120 away gives `skip`; a tie goes to `found`. Sideways distance is not weighed here.
    return skipDistance < foundDistance ? skip : found;
}

}  // namespace

void SkipNonInteractable::OnMove(EUI::MoveEvent& evt) {
    EUI::Selectable* skip = selectableToSkip.Get();
    EUI::Selectable* self = mSelectable.Get();
    // Steps in only while the control to skip is disabled; once it is interactable, ordinary
    // navigation reaches it.
    if (!skip || !self || skip->IsInteractable()) return;
    // The move must lead straight to the disabled control, otherwise a jump would hijack moves in
    // the other directions.
    if (NeighbourOf(*self, evt.direction, skip) != skip) return;
    EUI::Selectable* beyond = NeighbourOf(*skip, evt.direction, nullptr);
    if (!beyond || !beyond->IsInteractable()) return;
    // Marks the move as handled before selecting, and only once a usable target is known, so a
    // failed jump leaves the event as it came.
    evt.used = true;
    beyond->Select();
}

// --- SpacerSlotHandler

void SpacerSlotHandler::SetSlotCount(int count) {
    _slotCount = count;
    Apply();
}

void SpacerSlotHandler::SetSlotWidth(float width) {
    // A negative width is stored as 0, so SlotWidth then reports 0 rather than the value passed
    // in.
    _slotWidth = std::max(0.0f, width);
    Apply();
}

void SpacerSlotHandler::MakeLastSibling() {
    // The node is itself one of the parent's children, so the last index is the count less one; a
    // root node stays where it is.
    if (Node* parent = GetNode().Parent())
        GetNode().SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
}

// Three slots of 120 units give a width of 360, and no slots collapse the spacer to 0. Both
// setters and OnCreated come through here, so the rectangle follows the stored fields.
void SpacerSlotHandler::Apply() {
    // The layout runs again each frame, so the new width takes effect in the next pass.
    if (auto* rect = GetNode().GetComponent<EUI::UIRect>())
        rect->SetWidth(_slotWidth * static_cast<float>(_slotCount));
}

// --- HeightAjustor

void HeightAjustor::Apply() {
    // The search starts at the parent where there is one, so a canvas on this very node does not
    // count as the one to fill.
    Node* parent = GetNode().Parent();
    auto* canvas =
        parent ? parent->GetComponentInParent<EUI::Canvas>() : GetNode().GetComponentInParent<EUI::Canvas>();
    auto* rect = GetNode().GetComponentInParent<EUI::UIRect>();
    if (!canvas || !rect) return;
    EUI::Canvas* root = canvas->RootCanvas();
    if (!root) return;
    // The canvas's height in canvas units: its pixels over its scale factor.
    float height = root->ScreenRect().height / root->ScaleFactor();
    // A canvas 1080 pixels high at scale 1.5 gives 720 units. The tolerance keeps rounding noise
    // from setting the height again on each frame, and a height of zero is ignored.
    if (height > 0 && std::abs(rect->RectSize().y - height) > 1e-3f) rect->SetHeight(height);
}

// --- FontSizeLinker

void FontSizeLinker::OnFrame() {
    // Runs every frame, so the sizes are compared first and the text is touched only when they
    // differ.
    EUI::Text* parent = parentText.Get();
    EUI::Text* current = currentText.Get();
    if (parent && current && parent->FontSize() != current->FontSize())
        current->SetFontSize(parent->FontSize());
}

// --- SnapToPixelGrid

Engine::Vec2 SnapToPixelGrid::SnapOffset(Engine::Vec2 parent, float pixelsPerUnit) {
    // Rounds in pixel space and returns the difference. With 100 pixels a unit, 1.234 becomes
    // 123.4, rounds to 123, and gives 1.23 - 1.234 = -0.004.
    auto snap = [pixelsPerUnit](float p) {
        return static_cast<float>(Engine::RoundToInt(p * pixelsPerUnit)) / pixelsPerUnit - p;
    };
    return {snap(parent.x), snap(parent.y)};
}

void SnapToPixelGrid::OnStarted() {
    if (Node* parent = GetNode().Parent()) mParent = parent->GetHandle();
}

void SnapToPixelGrid::OnLateFrame() {
    Node* parent = mParent.Get();
    // The check on `pixelsPerUnit` also guards the division in SnapOffset.
    if (!parent || pixelsPerUnit <= 0) return;
    Engine::Vec3 at = parent->Position();
    Engine::Vec2 offset = SnapOffset({at.x, at.y}, pixelsPerUnit);
    // The offset replaces the local position instead of adding to it, so corrections do not pile
    // up from frame to frame, and any local position set elsewhere is overwritten.
    GetNode().SetLocalPosition({offset.x, offset.y, 0});
}

// --- BackgroundSwapper

void BackgroundSwapper::OnCreated() {
    if (auto* renderer = GetNode().GetComponent<Engine::SpriteRenderer>())
        mRenderer = renderer->GetHandle<Engine::SpriteRenderer>();
}

void BackgroundSwapper::OnStarted() {
    StartRoutine(Swap());
}

Engine::Routine BackgroundSwapper::Swap() {
    // An empty list ends the routine at once; otherwise the loop would spin without ever waiting.
    while (!sprites.empty()) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // The wait comes before the swap, so the renderer keeps its initial sprite for the
            // first 4 to 11 seconds.
            co_await Engine::WaitSeconds(static_cast<float>(GetEngine().GetRandom().Range(4, 12)));
            // The list may have become shorter during the wait, so the index is tested again
            // before it is used.
            if (i >= sprites.size()) break;
            if (auto* renderer = mRenderer.Get()) renderer->SetSprite(sprites[i]);
        }
    }
}

// --- TextureSequencer

void TextureSequencer::OnCreated() {
    // A missing image is only logged here; Step checks both images again and does nothing without
    // them.
    if (auto* image = GetNode().GetComponent<EUI::Image>()) mMain = image->GetHandle<EUI::Image>();
    if (!blendImage || !mMain)
        Engine::Log::Error("TextureSequencer: no material with blend parameter '{0}' found on object '{1}'",
                           BlendValueName, GetNode().Name());
}

float TextureSequencer::BlendValue() const {
    EUI::Image* blend = blendImage.Get();
    // Reads as 0, nothing blended in, when there is no blend image.
    return blend ? blend->Alpha() : 0;
}

void TextureSequencer::SetBlendValue(float value) {
    if (EUI::Image* blend = blendImage.Get()) blend->SetAlpha(value);
}

void TextureSequencer::OnStarted() {
    // Cancelling first keeps a single repeating step, and the state starts with the main image
    // showing and the blend image transparent.
    CancelInvoke("Step");
    mShowsA = true;
    SetBlendValue(0);
    InvokeRepeating("Step", stayDuration, stayDuration, [this] { Step(); });
}

const std::shared_ptr<Engine::Sprite>& TextureSequencer::NextTexture() {
    static const std::shared_ptr<Engine::Sprite> none;
    if (sequenceTextures.empty()) return none;
    // Advances before it reads: with three pictures the index runs 0, 1, 2, 0, so the first call
    // returns the second picture.
    mIndex = mIndex + 1 >= static_cast<int>(sequenceTextures.size()) ? 0 : mIndex + 1;
    return sequenceTextures[static_cast<std::size_t>(mIndex)];
}

void TextureSequencer::Step() {
    if (!blendImage || !mMain) return;
    auto& tweener = Engine::Tweener::Install(GetEngine());
    // The tween can outlive this component, so its callbacks hold a handle and test it instead of
    // using `this`.
    Engine::Handle<TextureSequencer> self = GetHandle<TextureSequencer>();
    // The direction is copied because mShowsA flips as soon as the fade starts, while the
    // completion handler runs later and needs the old value.
    bool towardsB = mShowsA;
    tweener
        .To([self] { return self ? self->BlendValue() : 0.0f; },
            [self](float v) {
                if (auto* s = self.Get()) s->SetBlendValue(v);
            },
            towardsB ? 1.0f : 0.0f, blendDuration)
        .SetTarget(*this)
        .OnComplete([self, towardsB] {
            TextureSequencer* s = self.Get();
            if (!s) return;
            // The picture now hidden takes the next one.
            EUI::Image* hidden = towardsB ? s->mMain.Get() : s->blendImage.Get();
            // After a fade to alpha 1 the main image is covered and takes the next picture; after
            // a fade back to 0 the blend image takes it. An empty sequence leaves both pictures as
            // they are.
            const auto& next = s->NextTexture();
            if (hidden && next) hidden->SetSprite(next);
        });
    mShowsA = !mShowsA;
}

// --- ArrowSpriteSwitcher

void ArrowSpriteSwitcher::SwitchToBlueSprite() {
    EUI::Image* image = currentImage.Get();
    // A missing image is logged with the node's name and the switch is dropped.
    if (!image) {
        Engine::Log::Error("currentImage is null ({0})", GetNode().Name());
        return;
    }
    image->SetSprite(blueSprite);
}

void ArrowSpriteSwitcher::SwitchToGreenSprite() {
    EUI::Image* image = currentImage.Get();
    if (!image) {
        Engine::Log::Error("currentImage is null ({0})", GetNode().Name());
        return;
    }
    image->SetSprite(greenSprite);
}

}  // namespace Brakk::Game::UI
