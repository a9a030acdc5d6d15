#include "engine/render/RenderContext.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Brakk::Engine {

namespace {

std::uint8_t ToByte(float c) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(c * 255.0f), 0L, 255L));
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The point where a ray from the centre of the unit square, `degrees` clockwise from straight up (or
// counter-clockwise), leaves the square.
Vec2 SquareEdgePoint(float degrees, bool clockwise) {
    float theta = glm::radians(clockwise ? 90.0f - degrees : 90.0f + degrees);
    Vec2 d{std::cos(theta), std::sin(theta)};
    float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{0.5f, 0.5f} + d * k;
}

}  // namespace

Affine2 Affine(Vec2 position, float rotationDegrees, Vec2 scale) {
    float r = glm::radians(rotationDegrees);
    float c = std::cos(r), s = std::sin(r);
    Affine2 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    m[2] = glm::vec3(position.x, position.y, 1);
    return m;
}

Affine2 WorldMatrix(const Node& node) {
    Vec3 p = node.LocalPosition();
    Affine2 local = Affine({p.x, p.y}, node.LocalRotation(), node.LocalScale());
    return node.Parent() ? WorldMatrix(*node.Parent()) * local : local;
}

Vec2 Transform(const Affine2& m, Vec2 p) {
    glm::vec3 r = m * glm::vec3(p.x, p.y, 1);
    return {r.x, r.y};
}

float CameraView::HalfWidth() const {
    return viewport.height > 0 ? halfHeight * static_cast<float>(viewport.width) / viewport.height
                               : halfHeight;
}

Rect CameraView::WorldRect() const {
    float hw = HalfWidth();
    return {center.x - hw, center.y - halfHeight, 2 * hw, 2 * halfHeight};
}

Vec2 CameraView::WorldToPixels(Vec2 world) const {
    float ppu = PixelsPerUnit();
    return {viewport.x + viewport.width * 0.5f + (world.x - center.x) * ppu,
            viewport.y + viewport.height * 0.5f - (world.y - center.y) * ppu};
}

Vec2 CameraView::PixelsToWorld(Vec2 pixels) const {
    float ppu = PixelsPerUnit();
    return {center.x + (pixels.x - viewport.x - viewport.width * 0.5f) / ppu,
            center.y - (pixels.y - viewport.y - viewport.height * 0.5f) / ppu};
}

RenderContext::RenderContext(SpriteTextureSource& textures, const CameraView& view, const Camera* camera)
    : mTextures(textures), mView(view), mCamera(camera) {
    mClips.push_back(view.viewport);
}

void RenderContext::Reset(const CameraView& view, const Camera* camera) {
    mView = view;
    mCamera = camera;
    mVertices.clear();
    mIndices.clear();
    mBatches.clear();
    mClips.assign(1, mView.viewport);
}

void RenderContext::PushClip(const Rect& world) {
    Vec2 a = mView.WorldToPixels({world.XMin(), world.YMax()});
    Vec2 b = mView.WorldToPixels({world.XMax(), world.YMin()});
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
        y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))),
        y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    mClips.push_back(Intersect(mClips.back(), PixelRect{x0, y0, x1 - x0, y1 - y0}));
}

void RenderContext::PopClip() {
    if (mClips.size() > 1) mClips.pop_back();
}

void RenderContext::DrawSprite(const Sprite& sprite, const Affine2& world, const QuadStyle& style,
                               std::optional<Vec2> pivot, const Fill& fill) {
    // Rasterise at the scale the sprite covers on screen; the longer axis decides, so it stays sharp.
    float scale = std::max(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
    float ppu = PixelsPerUnit() * scale;
    if (!(ppu > 0)) return;
    const Texture* texture = mTextures.SpriteTexture(sprite, ppu, false);
    if (!texture) return;
    const Texture* silhouette = style.flashAmount > 0 ? mTextures.SpriteTexture(sprite, ppu, true) : nullptr;
    AddQuad(*texture, silhouette, {0, 0, 1, 1}, sprite.Size(), pivot.value_or(sprite.Pivot()), world, style,
            fill);
}

void RenderContext::DrawTexture(const Texture& texture, Rect source, Vec2 size, Vec2 pivot,
                                const Affine2& world, const QuadStyle& style, const Fill& fill) {
    AddQuad(texture, style.flashAmount > 0 ? texture.Silhouette() : nullptr, source, size, pivot, world,
            style, fill);
}

void RenderContext::AddQuad(const Texture& texture, const Texture* silhouette, Rect source, Vec2 size,
                            Vec2 pivot, const Affine2& world, const QuadStyle& style, const Fill& fill) {
    float amount = fill.method == FillMethod::None ? 1.0f : std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;

    // Corners in quad space: s, t in 0..1 from the lower-left corner. A radial fill needs at most the
    // centre, the start, four corners and the end.
    std::array<Vec2, 7> square;
    std::size_t count = 0;
    auto add = [&](Vec2 st) { square[count++] = st; };
    bool end = fill.origin == FillOrigin::End;
    if (amount >= 1 || fill.method == FillMethod::None) {
        add({0, 0}), add({1, 0}), add({1, 1}), add({0, 1});
    } else if (fill.method == FillMethod::Horizontal) {
        float s0 = end ? 1 - amount : 0, s1 = end ? 1 : amount;
        add({s0, 0}), add({s1, 0}), add({s1, 1}), add({s0, 1});
    } else if (fill.method == FillMethod::Vertical) {
        float t0 = end ? 1 - amount : 0, t1 = end ? 1 : amount;
        add({0, t0}), add({1, t0}), add({1, t1}), add({0, t1});
    } else {
        bool clockwise = !end;
        float degrees = amount * 360.0f;
        add({0.5f, 0.5f});
        add(SquareEdgePoint(0, clockwise));
        for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
            if (corner < degrees) add(SquareEdgePoint(corner, clockwise));
        }
        add(SquareEdgePoint(degrees, clockwise));
    }

    std::array<Corner, 7> corners;
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 st = square[i];
        Vec2 local = Vec2{st.x * size.x, st.y * size.y} - pivot;
        if (style.flipX) local.x = -local.x;
        if (style.flipY) local.y = -local.y;
        corners[i] = {local, {source.x + st.x * source.width, source.y + (1 - st.y) * source.height}};
    }
    std::span<const Corner> fan(corners.data(), count);
    AddFan(texture, BlendMode::Alpha, fan, world, style.tint);
    if (silhouette && style.flashAmount > 0) {
        Color flash = style.flashColor;
        flash.a = std::clamp(style.flashAmount, 0.0f, 1.0f) * style.tint.a;
        AddFan(*silhouette, BlendMode::Additive, fan, world, flash);
    }
}

void RenderContext::AddFan(const Texture& texture, BlendMode blend, std::span<const Corner> fan,
                           const Affine2& world, Color color) {
    if (fan.size() < 3) return;
    const PixelRect& clip = mClips.back();
    if (clip.width <= 0 || clip.height <= 0) return;

    std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    if (a == 0) return;
    auto firstVertex = static_cast<int>(mVertices.size());
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Corner& c : fan) {
        Vec2 p = mView.WorldToPixels(Transform(world, c.local));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        mVertices.push_back({p.x, p.y, r, g, b, a, c.uv.x, c.uv.y});
    }
    if (maxX < clip.x || minX > clip.x + clip.width || maxY < clip.y || minY > clip.y + clip.height) {
        mVertices.resize(firstVertex);  // nothing of it shows
        return;
    }

    bool extend = !mBatches.empty() && mBatches.back().texture == &texture &&
                  mBatches.back().blend == blend && mBatches.back().clip == clip;
    if (!extend) {
        mBatches.push_back({&texture, blend, clip, firstVertex, 0, static_cast<int>(mIndices.size()), 0});
    }
    RenderBatch& batch = mBatches.back();
    int base = firstVertex - batch.firstVertex;
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        mIndices.push_back(base);
        mIndices.push_back(base + i);
        mIndices.push_back(base + i + 1);
    }
    batch.vertexCount += static_cast<int>(fan.size());
    batch.indexCount = static_cast<int>(mIndices.size()) - batch.firstIndex;
}

}  // namespace Brakk::Engine
