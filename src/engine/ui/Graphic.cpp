#include "engine/ui/Graphic.h"

#include "engine/ui/UIService.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Engine::UI {

Color Graphic::DrawnColor(float groupAlpha) const {
    return {mColor.r * mStateTint.r, mColor.g * mStateTint.g, mColor.b * mStateTint.b,
            std::clamp(mColor.a * mStateTint.a * groupAlpha, 0.0f, 1.0f)};
}

std::optional<Vec2> Image::PreferredSize(float, float referencePixelsPerUnit) const {
    const Sprite* sprite = Shown();
    if (!sprite) return std::nullopt;
    return sprite->Size() * referencePixelsPerUnit;
}

void Image::Draw(GraphicDraw& draw) {
    Color color = DrawnColor(draw.groupAlpha);
    const Rect& r = draw.rect;
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    QuadStyle style;
    style.tint = color;
    Fill fill = mType == ImageType::Filled ? mFill : Fill{};
    if (mType == ImageType::Filled && fill.method == FillMethod::None) fill.method = FillMethod::Horizontal;

    const Texture* texture = mTexture.get();
    const Sprite* sprite = Shown();
    if (!texture && !sprite) texture = draw.service.WhiteTexture();
    if (texture) {
        // The quad's lower-left corner lies at -pivot: the rectangle's own corner.
        draw.context.DrawTexture(*texture, {0, 0, 1, 1}, {r.width, r.height}, {-r.x, -r.y}, draw.toScreen,
                                 style, fill);
        return;
    }
    if (mType == ImageType::Sliced) {
        DrawSliced(draw, *sprite, color);
        return;
    }
    Vec2 size = sprite->Size();
    if (!(size.x > 0) || !(size.y > 0)) return;
    Affine2 world = draw.toScreen * Affine({r.x, r.y}, 0, {r.width / size.x, r.height / size.y});
    draw.context.DrawSprite(*sprite, world, style, Vec2{0, 0}, fill);
}

void Image::DrawSliced(GraphicDraw& draw, const Sprite& sprite, Color color) {
    const Rect& r = draw.rect;
    Vec2 natural = sprite.Size() * draw.referencePixelsPerUnit;
    if (!(natural.x > 0) || !(natural.y > 0)) return;
    const Texture* texture =
        draw.context.SpriteTexture(sprite, draw.pixelScale * draw.referencePixelsPerUnit);
    if (!texture) return;
    // The slice lines fall on whole texels of the rasterised picture: a piece drawn by copying takes whole
    // texels, and a line between texels would move a stretched piece off its neighbours, leaving a seam.
    auto tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    auto onTexels = [](float border, float naturalSize, float texels) {
        border = std::clamp(border, 0.0f, naturalSize);
        return std::round(border / naturalSize * texels) * naturalSize / texels;
    };
    float left = onTexels(mBorder.left, natural.x, tw), right = onTexels(mBorder.right, natural.x, tw);
    float bottom = onTexels(mBorder.bottom, natural.y, th), top = onTexels(mBorder.top, natural.y, th);
    // A rectangle narrower than its corners shrinks them alike.
    float kx = left + right > r.width ? r.width / (left + right) : 1.0f;
    float ky = bottom + top > r.height ? r.height / (bottom + top) : 1.0f;
    float xs[4] = {r.x, r.x + left * kx, r.XMax() - right * kx, r.XMax()};
    float ys[4] = {r.y, r.y + bottom * ky, r.YMax() - top * ky, r.YMax()};
    // The nine pieces meet on whole screen pixels: pieces that meet between pixels leave a seam of the
    // background between them on some sizes. Only an upright rectangle is snapped.
    const Affine2& m = draw.toScreen;
    if (m[1][0] == 0 && m[0][1] == 0 && m[0][0] != 0 && m[1][1] != 0) {
        for (float& x : xs) x = (std::round(m[0][0] * x + m[2][0]) - m[2][0]) / m[0][0];
        for (float& y : ys) y = (std::round(m[1][1] * y + m[2][1]) - m[2][1]) / m[1][1];
    }
    const float us[4] = {0, left / natural.x, 1 - right / natural.x, 1};
    // Texture rows run down from the top.
    const float vs[4] = {1, 1 - bottom / natural.y, top / natural.y, 0};
    QuadStyle style;
    style.tint = color;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            if (w <= 0 || h <= 0) continue;
            Rect source{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            draw.context.DrawTexture(*texture, source, {w, h}, {0, 0}, draw.toScreen * Affine({xs[i], ys[j]}),
                                     style);
        }
    }
}

}  // namespace Brakk::Engine::UI
