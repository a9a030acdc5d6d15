/*
 * Lays a node's text out at the pixel scale it is seen at and draws the shared texture back in
 * world units. Draw derives a raster scale from the camera and the node, StyleAt turns the
 * world-unit fields into pixels for it, and TextService returns the texture, whose measures are
 * divided by the same scale. Draw leaves size and pivot in mDrawn for WorldBounds, so the bounds
 * follow a changed text or style only after the next draw. PreferredSize needs no camera and
 * leaves mDrawn alone.
 */
#include "engine/text/TextRenderer.h"

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/TextService.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Engine {

namespace {

// The scale texts are measured at when no camera is involved, in pixels a world unit.
constexpr float MeasureScale = 100;

}  // namespace

// Lengths are multiplied by the scale, while line spacing is a factor and stays as it is: a size
// of 0.3 at 100 pixels a unit becomes 30 pixels.
TextStyle TextRenderer::StyleAt(float pixelsPerUnit) const {
    TextStyle style;
    style.font = mFont;
    style.size = mSize * pixelsPerUnit;
    style.wrapWidth = mWrapWidth * pixelsPerUnit;
    style.boxHeight = mBoxHeight * pixelsPerUnit;
    style.align = mAlign;
    style.verticalAlign = mVerticalAlign;
    style.lineSpacing = mLineSpacing;
    style.color = mColor;
    style.outlineWidth = mOutlineWidth * pixelsPerUnit;
    style.outlineColor = mOutlineColor;
    style.rightToLeft = mRightToLeft;
    style.richText = mRichText;
    return style;
}

Vec2 TextRenderer::PreferredSize() const {
    auto* service = GetEngine().GetService<TextService>();
    if (!service) return {0, 0};
    return service->Measure(mText, StyleAt(MeasureScale)).size / MeasureScale;
}

std::optional<Rect> TextRenderer::WorldBounds() const {
    if (!mDrawn) return std::nullopt;
    Affine2 world = WorldMatrix(GetNode());
    // The box starts inside out, so the first corner sets all four limits.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    Vec2 size = mDrawn->size;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{size.x, 0}, size, Vec2{0, size.y}}) {
        Vec2 p = Transform(world, corner - mDrawn->pivot);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void TextRenderer::Draw(RenderContext& context) {
    if (mText.empty() || mAlpha <= 0) return;
    auto* service = GetEngine().GetService<TextService>();
    auto* renderer = GetEngine().GetService<Renderer>();
    if (!service || !renderer) return;
    // The node's scale enlarges the text on screen: lay it out at the size it is seen.
    Vec2 scale = GetNode().LossyScale();
    // The larger axis decides, so neither is stretched from too few pixels; a mirrored node has a
    // negative scale. At 50 pixels a unit and a scale of (-2, 1), this is 100.
    float seen = context.PixelsPerUnit() * std::max(std::abs(scale.x), std::abs(scale.y));
    // The negated test turns NaN away too.
    if (!(seen > 0) || !std::isfinite(seen)) return;
    float pixelsPerUnit = Renderer::RasterScale(seen);
    auto drawn = service->Texture(*renderer, mText, StyleAt(pixelsPerUnit));
    if (!drawn->texture) return;

    Vec2 size = Vec2(drawn->width, drawn->height) / pixelsPerUnit;
    // Texture rows run down from the top; the pivot is measured up from the lower-left corner.
    const auto boxWidth = static_cast<float>(drawn->boxWidth);
    const auto boxHeight = static_cast<float>(drawn->boxHeight);
    // A texture 100 high with a box 60 high at boxY 10 has the box's lower edge at 100 - 10 - 60 =
    // 30 from the bottom; a pivot of 0.5 adds 30, giving 60.
    Vec2 pivot{static_cast<float>(drawn->boxX) + mPivot.x * boxWidth,
               static_cast<float>(drawn->height - drawn->boxY) - boxHeight + mPivot.y * boxHeight};
    pivot /= pixelsPerUnit;
    mDrawn = Drawn{size, pivot};

    QuadStyle style;
    style.tint.a = std::clamp(mAlpha, 0.0f, 1.0f);
    context.DrawTexture(*drawn->texture, Rect{0, 0, 1, 1}, size, pivot, WorldMatrix(GetNode()), style);
}

}  // namespace Brakk::Engine
