/*
 * Draw and Prefetch take their scale from DrawnPixelScale and their style from StyleAt, so the
 * text service works in output pixels. Draw divides what comes back by the same scale to return to
 * canvas units, then places one textured quad. PreferredSize measures at a scale of 1 instead, so
 * its result does not depend on how large the text is shown.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/text/TextService.h"
#include "engine/ui/UIService.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Engine::UI {

TextStyle Text::StyleAt(float pixelScale, Vec2 box) const {
    TextStyle style;
    style.font = mFont;
    style.size = mFontSize * pixelScale;
    style.wrapWidth = mWrap ? box.x * pixelScale : 0;
    style.boxHeight = box.y * pixelScale;
    style.align = mAlign;
    style.verticalAlign = mVerticalAlign;
    style.lineSpacing = mLineSpacing;
    // Alpha goes on the quad, so that fades never lay the text out again.
    style.color = {mColor.r, mColor.g, mColor.b, 1};
    style.outlineWidth = mOutlineWidth * pixelScale;
    style.outlineColor = mOutlineColor;
    style.rightToLeft = mRightToLeft;
    style.richText = mRichText;
    style.tagScale = pixelScale;
    return style;
}

std::optional<Vec2> Text::PreferredSize(float width, float) const {
    auto* service = GetEngine().GetService<TextService>();
    if (!service || mText.empty()) return Vec2{0, 0};
    TextStyle style = StyleAt(1, {width > 0 ? width : 0, 0});
    // One measurement is kept, and a change of text or style replaces it. Without wrapping StyleAt
    // drops the width, so asking with another width still matches.
    if (mMeasured && mMeasured->text == mText && mMeasured->style == style) return mMeasured->size;
    Vec2 size = service->Measure(mText, style).size;
    mMeasured = Measured{mText, style, size};
    return size;
}

std::optional<float> Text::DrawnPixelScale(const GraphicDraw& draw) const {
    const Rect& r = draw.rect;
    if (mText.empty() || DrawnColor(draw.groupAlpha).a <= 0 || r.width <= 0 || r.height <= 0)
        return std::nullopt;
    // Laid out at the canvas's exact scale; a node's own scale (a punch) is rounded to steps, so that a
    // moving scale does not lay the text out every frame.
    float nodeScale = draw.pixelScale / draw.canvasScale;
    // A pixel scale of 3 on a canvas scale of 2 leaves a node scale of 1.5; only that part goes
    // through RasterScale.
    float ppu = draw.canvasScale * Renderer::RasterScale(nodeScale > 0 ? nodeScale : 1);
    // Negated so that a NaN is turned away too, since it fails every comparison.
    if (!(ppu > 0) || !std::isfinite(ppu)) return std::nullopt;
    return ppu;
}

void Text::Prefetch(const GraphicDraw& draw) {
    auto* service = GetEngine().GetService<TextService>();
    std::optional<float> ppu = DrawnPixelScale(draw);
    // Scale and box must stay the same as in Draw, or the work done ahead is for a style Draw
    // never asks for.
    if (service && ppu) service->RenderAhead(mText, StyleAt(*ppu, {draw.rect.width, draw.rect.height}));
}

void Text::Draw(GraphicDraw& draw) {
    std::optional<float> shown = DrawnPixelScale(draw);
    auto* service = GetEngine().GetService<TextService>();
    auto* renderer = GetEngine().GetService<Renderer>();
    if (!shown || !service || !renderer) return;
    const float ppu = *shown;
    const Color color = DrawnColor(draw.groupAlpha);
    const Rect& r = draw.rect;
    auto drawn = service->Texture(*renderer, mText, StyleAt(ppu, {r.width, r.height}));
    if (!drawn->texture) return;

    float boxWidth = static_cast<float>(drawn->boxWidth) / ppu;
    float alignment = mAlign == TextAlign::Center ? 0.5f : mAlign == TextAlign::Right ? 1.0f : 0.0f;
    // An unwrapped box is aligned here: centred in a width of 200, a box of 120 starts 40 in, and
    // one of 260 starts at -30, running over equally on both sides.
    float x = mWrap ? r.x : r.x + (r.width - boxWidth) * alignment;
    Vec2 size = Vec2(drawn->width, drawn->height) / ppu;
    // The box's upper-left corner goes to the rectangle's; texture rows run down from the top.
    Vec2 pivot = Vec2(drawn->boxX, drawn->height - drawn->boxY) / ppu;
    QuadStyle style;
    // The text's own colour is already in the texture through StyleAt; tinting with it again would
    // apply it twice. Only the alpha comes from DrawnColor.
    style.tint = {mStateTint.r, mStateTint.g, mStateTint.b, color.a};
    draw.context.DrawTexture(*drawn->texture, {0, 0, 1, 1}, size, pivot,
                             draw.toScreen * Affine({x, r.YMax()}), style);
}

}  // namespace Brakk::Engine::UI
