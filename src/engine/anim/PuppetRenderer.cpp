/*
 * Samples the pose of the node's current clip into sprite quads and draws them, while clip events
 * change which parts the puppet wears. Each draw samples the frame afresh with the worn names,
 * fetches every part's sprite through a cache and places it under the node's world matrix. The
 * frame is one shared member, so a reference to it shows new content after the next sampling.
 */
#include "engine/anim/PuppetRenderer.h"

#include "engine/anim/CastLibrary.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Names.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Engine {

const PuppetFrame& PuppetRenderer::CurrentFrame() {
    // Clearing first makes the early return below give an empty frame, not the last pose, when no
    // puppet clip is current.
    mFrame.quads.clear();
    const ClipPlayer* player = GetNode().GetComponent<ClipPlayer>();
    const ClipState* state = player ? player->Current() : nullptr;
    if (!state || !state->GetClip().Puppet()) return mFrame;
    const Clip& clip = state->GetClip();
    // Whole frames only: the puppet moves at the clip's frame rate like any sprite animation.
    clip.Puppet()->Sample(clip.FrameTime(state->Frame()), mFrame, mWorn);
    return mFrame;
}

bool PuppetRenderer::Wears(std::string_view part) const {
    return std::any_of(mWorn.begin(), mWorn.end(), [&](const std::string& w) { return NameEquals(w, part); });
}

void PuppetRenderer::PutOn(std::string_view part) {
    // The Wears check keeps each name in the list at most once; an empty name is ignored.
    if (!part.empty() && !Wears(part)) mWorn.emplace_back(part);
}

void PuppetRenderer::TakeOff(std::string_view part) {
    std::erase_if(mWorn, [&](const std::string& w) { return NameEquals(w, part); });
}

bool PuppetRenderer::OnClipEvent(const ClipEventCall& call) {
    if (call.FunctionName() == WearEventFunction) {
        PutOn(call.event.stringParameter);
        return true;
    }
    if (call.FunctionName() == TakeOffEventFunction) {
        TakeOff(call.event.stringParameter);
        return true;
    }
    return false;
}

const Sprite* PuppetRenderer::SpriteFor(const PuppetPart& part) {
    auto found = mSprites.find(&part);
    if (found != mSprites.end()) return found->second.get();
    std::shared_ptr<Sprite> sprite;
    if (auto* library = GetEngine().GetService<SpriteLibrary>()) sprite = library->Get(part.reference);
    // A failed lookup is stored as nullptr too, so it is not repeated on every draw.
    mSprites.emplace(&part, sprite);
    return sprite.get();
}

void PuppetRenderer::Draw(RenderContext& context) {
    const PuppetFrame& frame = CurrentFrame();
    if (frame.quads.empty()) return;
    const auto* library = GetEngine().GetService<SpriteLibrary>();
    if (!library) return;
    // Sprites are sized by the library's units; the rig may count pixels per unit differently.
    const float units = library->SvgUnitsPerWorldUnit();
    // With 100 library units and 50 rig pixels per world unit this is 2: a drawing 200 wide is a
    // sprite 2 units wide, shown 4 wide, which is 200 / 50.
    const float toRig = units / frame.pixelsPerUnit;
    const Affine2 root = WorldMatrix(GetNode());
    for (const PuppetQuad& quad : frame.quads) {
        const Sprite* sprite = SpriteFor(*quad.part);
        if (!sprite) continue;
        const Rect bounds = sprite->SourceBounds();
        // The pivot becomes relative to the corner of the sprite's bounds: a drawing pivot of 150
        // at 100 units, with bounds.x at 1, gives 0.5.
        const Vec2 pivot = quad.part->drawingPivot / units - Vec2{bounds.x, bounds.y};
        QuadStyle style;
        style.tint = {quad.tint.r * mTint.r, quad.tint.g * mTint.g, quad.tint.b * mTint.b,
                      quad.tint.a * mTint.a};
        style.flashColor = mFlashColor;
        style.flashAmount = mFlashAmount;
        context.DrawSprite(*sprite, root * Affine(quad.position, quad.rotation, quad.scale * toRig), style,
                           pivot);
    }
}

std::optional<Rect> PuppetRenderer::WorldBounds() const {
    // A generous box about the feet: puppets reach, fall and throw effects well beyond their parts.
    const Vec3 at = GetNode().Position();
    const Vec2 scale = GetNode().LossyScale();
    // A mirrored node has a negative scale, hence abs. At (10, 2) with scale 1 the box is {8,
    // 0.75, 4, 5}, so a quarter of its height lies below the position.
    const float w = 4 * std::abs(scale.x), h = 5 * std::abs(scale.y);
    return Rect{at.x - w / 2, at.y - h / 4, w, h};
}

}  // namespace Brakk::Engine
