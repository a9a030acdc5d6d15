/*
 * Hands the sprite to the render context with its node's world matrix, for drawing or prefetching,
 * and works out its world bounds; without a sprite, drawing and prefetching do nothing and there
 * are no bounds.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Engine {

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (!mSprite) return std::nullopt;
    Affine2 world = WorldMatrix(GetNode());
    Vec2 size = mSprite->Size(), pivot = mSprite->Pivot();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{size.x, 0}, size, Vec2{0, size.y}}) {
        Vec2 local = corner - pivot;
        // Flipping after the pivot is subtracted mirrors about the pivot: with width 4 and pivot
        // 1, local x runs from -1 to 3, flipped from 1 to -3.
        if (mFlipX) local.x = -local.x;
        if (mFlipY) local.y = -local.y;
        Vec2 p = Transform(world, local);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!mSprite) return;
    QuadStyle style{mTint, mFlashColor, mFlashAmount, mFlipX, mFlipY};
    context.DrawSprite(*mSprite, WorldMatrix(GetNode()), style, std::nullopt, mFill);
}

void SpriteRenderer::Prefetch(RenderContext& context) {
    if (mSprite) context.PrefetchSprite(*mSprite, WorldMatrix(GetNode()));
}

}  // namespace Brakk::Engine
