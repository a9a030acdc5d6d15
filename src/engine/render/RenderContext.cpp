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

// How far from square a quad's corner may be (the cosine of its angle) and still be drawn as a copy: a
// tenth of a pixel at the far end of a 1000-pixel edge.
constexpr float kMaxSkew = 1e-4f;

// The largest tile of a sheared quad's triangles, in output pixels and in texels.
constexpr float kTilePixels = 512;
constexpr int kMaxTiles = 32;

float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// The rectangle copy of a quad whose corners `p` (output pixels) go counter-clockwise in quad space from
// its lower-left corner, with texture coordinates `uv`; none when the quad is sheared or covers less
// than a texel. The copy takes whole texels: its destination follows the rounded source.
std::optional<RenderCopy> CopyOf(const Texture& texture, std::span<const Vec2, 4> p,
                                 std::span<const Vec2, 4> uv) {
    Vec2 across = p[1] - p[0];  // u grows (or falls) along it
    Vec2 down = p[0] - p[3];    // v grows (or falls) along it: texture rows run from the top
    float du = uv[1].x - uv[0].x, dv = uv[0].y - uv[3].y;
    float w = glm::length(across), h = glm::length(down);
    if (!(w > 0) || !(h > 0) || du == 0 || dv == 0) return std::nullopt;
    Vec2 right = across / w * Sign(du);  // where the texture's rows run on the output
    Vec2 below = down / h * Sign(dv);    // where its columns run
    if (std::abs(glm::dot(right, below)) > kMaxSkew) return std::nullopt;

    auto tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    float u0 = std::min(uv[0].x, uv[1].x) * tw, u1 = std::max(uv[0].x, uv[1].x) * tw;
    float v0 = std::min(uv[0].y, uv[3].y) * th, v1 = std::max(uv[0].y, uv[3].y) * th;
    int x0 = std::clamp(static_cast<int>(std::lround(u0)), 0, texture.Width());
    int x1 = std::clamp(static_cast<int>(std::lround(u1)), 0, texture.Width());
    int y0 = std::clamp(static_cast<int>(std::lround(v0)), 0, texture.Height());
    int y1 = std::clamp(static_cast<int>(std::lround(v1)), 0, texture.Height());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    float kx = w / (u1 - u0), ky = h / (v1 - v0);  // output pixels a texel
    Vec2 centre = (p[0] + p[2]) * 0.5f + right * ((static_cast<float>(x0 + x1) - (u0 + u1)) * 0.5f * kx) +
                  below * ((static_cast<float>(y0 + y1) - (v0 + v1)) * 0.5f * ky);
    float dw = static_cast<float>(x1 - x0) * kx, dh = static_cast<float>(y1 - y0) * ky;

    RenderCopy copy;
    copy.source = {x0, y0, x1 - x0, y1 - y0};
    copy.destination = {centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    // y points down on the output, so a positive angle turns clockwise, as the copy wants it.
    float angle = glm::degrees(std::atan2(right.y, right.x));
    float quarter = std::round(angle / 90.0f) * 90.0f;
    if (std::abs(angle - quarter) < 1e-3f) angle = quarter;
    bool mirrored = right.x * below.y - right.y * below.x < 0;
    // Of the two ways to show it, the one with the smaller turn: a half turn is both flips, and a mirror
    // image is either flip with the turn half a turn apart.
    bool half = std::abs(angle) > 90;
    if (half) angle -= std::copysign(180.0f, angle);
    if (mirrored) {
        copy.flipX = half;
        copy.flipY = !half;
    } else {
        copy.flipX = copy.flipY = half;
    }
    copy.angle = angle == 0 ? 0.0f : angle;  // no negative zero
    return copy;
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
    return viewport.height > 0
               ? halfHeight * static_cast<float>(viewport.width) / static_cast<float>(viewport.height)
               : halfHeight;
}

Rect CameraView::WorldRect() const {
    float hw = HalfWidth();
    return {center.x - hw, center.y - halfHeight, 2 * hw, 2 * halfHeight};
}

Vec2 CameraView::WorldToPixels(Vec2 world) const {
    float ppu = PixelsPerUnit();
    Rect pixels = viewport.AsRect();
    return {pixels.x + pixels.width * 0.5f + (world.x - center.x) * ppu,
            pixels.y + pixels.height * 0.5f - (world.y - center.y) * ppu};
}

Vec2 CameraView::PixelsToWorld(Vec2 pixels) const {
    float ppu = PixelsPerUnit();
    Rect view = viewport.AsRect();
    return {center.x + (pixels.x - view.x - view.width * 0.5f) / ppu,
            center.y - (pixels.y - view.y - view.height * 0.5f) / ppu};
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
    mCopies.clear();
    mPieces.clear();
    mOpen.clear();
    mOutput.vertices.clear();
    mOutput.indices.clear();
    mOutput.batches.clear();
    mOutput.copies.clear();
    mOutput.current = true;
    mClips.assign(1, mView.viewport);
}

RenderContext::OpenBatch& RenderContext::BatchFor(const Texture& texture, BlendMode blend,
                                                  const PixelRect& clip, bool copies, const Rect& bounds) {
    // How far back a batch is looked for: a frame's batches are a few dozen.
    constexpr std::size_t kLookBack = 32;
    for (std::size_t i = mOpen.size(), seen = 0; i > 0 && seen < kLookBack; --i, ++seen) {
        OpenBatch& batch = mOpen[i - 1];
        if (batch.texture == &texture && batch.blend == blend && batch.clip == clip &&
            batch.copies == copies) {
            float x0 = std::min(batch.bounds.x, bounds.x), y0 = std::min(batch.bounds.y, bounds.y);
            float x1 = std::max(batch.bounds.XMax(), bounds.XMax());
            float y1 = std::max(batch.bounds.YMax(), bounds.YMax());
            batch.bounds = {x0, y0, x1 - x0, y1 - y0};
            return batch;
        }
        // Drawn after this one, the piece would cover it where they meet.
        if (batch.bounds.Overlaps(bounds)) {
            for (int p = batch.firstPiece; p >= 0; p = mPieces[p].next) {
                if (mPieces[p].bounds.Overlaps(bounds)) return Started(texture, blend, clip, copies, bounds);
            }
        }
    }
    return Started(texture, blend, clip, copies, bounds);
}

RenderContext::OpenBatch& RenderContext::Started(const Texture& texture, BlendMode blend,
                                                 const PixelRect& clip, bool copies, const Rect& bounds) {
    mOpen.push_back({&texture, blend, clip, copies, bounds, -1, -1});
    return mOpen.back();
}

const RenderContext::Output& RenderContext::Packed() const {
    if (mOutput.current) return mOutput;
    Output& out = mOutput;
    out.vertices.clear();
    out.indices.clear();
    out.batches.clear();
    out.copies.clear();
    for (const OpenBatch& open : mOpen) {
        RenderBatch batch{open.texture,
                          open.blend,
                          open.clip,
                          static_cast<int>(out.vertices.size()),
                          0,
                          static_cast<int>(out.indices.size()),
                          0};
        batch.firstCopy = static_cast<int>(out.copies.size());
        for (int p = open.firstPiece; p >= 0; p = mPieces[p].next) {
            const Piece& piece = mPieces[p];
            int base = static_cast<int>(out.vertices.size()) - batch.firstVertex;
            out.vertices.insert(out.vertices.end(), mVertices.begin() + piece.firstVertex,
                                mVertices.begin() + piece.firstVertex + piece.vertexCount);
            for (int i = 0; i < piece.indexCount; ++i)
                out.indices.push_back(base + mIndices[piece.firstIndex + i]);
            if (piece.copy >= 0) {
                out.copies.push_back(mCopies[piece.copy]);
                ++batch.copyCount;
            }
        }
        batch.vertexCount = static_cast<int>(out.vertices.size()) - batch.firstVertex;
        batch.indexCount = static_cast<int>(out.indices.size()) - batch.firstIndex;
        out.batches.push_back(batch);
    }
    out.current = true;
    return out;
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

namespace {

// Rasterise at the scale the sprite covers on screen; the longer axis decides, so it stays sharp.
float ShownPixelsPerUnit(const CameraView& view, const Affine2& world) {
    float scale = std::max(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
    return view.PixelsPerUnit() * scale;
}

}  // namespace

void RenderContext::PrefetchSprite(const Sprite& sprite, const Affine2& world) {
    float ppu = ShownPixelsPerUnit(mView, world);
    if (ppu > 0) mTextures.PrefetchSpriteTexture(sprite, ppu);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Affine2& world, const QuadStyle& style,
                               std::optional<Vec2> pivot, const Fill& fill) {
    float ppu = ShownPixelsPerUnit(mView, world);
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
    bool rectangle = fill.method != FillMethod::Radial || amount >= 1;
    AddFan(texture, BlendMode::Alpha, fan, world, style.tint, rectangle);
    if (silhouette && style.flashAmount > 0) {
        Color flash = style.flashColor;
        flash.a = std::clamp(style.flashAmount, 0.0f, 1.0f) * style.tint.a;
        AddFan(*silhouette, BlendMode::Additive, fan, world, flash, rectangle);
    }
}

void RenderContext::AddFan(const Texture& picture, BlendMode blend, std::span<const Corner> fan,
                           const Affine2& world, Color color, bool rectangle) {
    if (fan.size() < 3) return;
    const PixelRect& clip = mClips.back();
    if (clip.width <= 0 || clip.height <= 0) return;

    std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    if (a == 0) return;
    // A picture on an atlas page is drawn from the page, its texture coordinates moved into the page's.
    const Texture& texture = picture.Page() ? *picture.Page() : picture;
    Vec2 uvScale{1, 1}, uvOffset{0, 0};
    if (picture.Page()) {
        auto pw = static_cast<float>(texture.Width()), ph = static_cast<float>(texture.Height());
        uvScale = {static_cast<float>(picture.Width()) / pw, static_cast<float>(picture.Height()) / ph};
        uvOffset = {static_cast<float>(picture.PageX()) / pw, static_cast<float>(picture.PageY()) / ph};
    }
    auto firstVertex = static_cast<int>(mVertices.size());
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Corner& c : fan) {
        Vec2 p = mView.WorldToPixels(Transform(world, c.local));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        Vec2 uv = c.uv * uvScale + uvOffset;
        mVertices.push_back({p.x, p.y, r, g, b, a, uv.x, uv.y});
    }
    if (Rect area = clip.AsRect();
        maxX < area.XMin() || minX > area.XMax() || maxY < area.YMin() || minY > area.YMax()) {
        mVertices.resize(firstVertex);  // nothing of it shows
        return;
    }

    std::optional<RenderCopy> copy;
    if (rectangle && fan.size() == 4) {
        std::array<Vec2, 4> p, uv;
        for (std::size_t i = 0; i < 4; ++i) {
            const RenderVertex& v = mVertices[firstVertex + i];
            p[i] = {v.x, v.y};
            uv[i] = {v.u, v.v};
        }
        copy = CopyOf(texture, p, uv);
        if (copy) copy->r = r, copy->g = g, copy->b = b, copy->a = a;
    }

    // The pixels it may touch: its corners' box, its copy's turned rectangle, and a pixel or two around
    // them for the rounding of either form; within the clip.
    if (copy) {
        const Rect& d = copy->destination;
        float turn = glm::radians(copy->angle);
        float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
        float hx = (d.width * c + d.height * s) / 2, hy = (d.width * s + d.height * c) / 2;
        Vec2 centre = d.Center();
        minX = std::min(minX, centre.x - hx), maxX = std::max(maxX, centre.x + hx);
        minY = std::min(minY, centre.y - hy), maxY = std::max(maxY, centre.y + hy);
    }
    constexpr float kMargin = 2;
    Rect area = clip.AsRect();
    float x0 = std::max(minX - kMargin, area.XMin()), x1 = std::min(maxX + kMargin, area.XMax());
    float y0 = std::max(minY - kMargin, area.YMin()), y1 = std::min(maxY + kMargin, area.YMax());
    Rect bounds{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};

    // A batch is all copies or all triangles, so that either form keeps the order of drawing.
    OpenBatch& batch = BatchFor(texture, blend, clip, copy.has_value(), bounds);
    Piece piece;
    piece.bounds = bounds;
    piece.firstVertex = firstVertex;
    piece.firstIndex = static_cast<int>(mIndices.size());
    if (copy) {
        piece.copy = static_cast<int>(mCopies.size());
        mCopies.push_back(*copy);
    }
    int base = 0;  // indices count from the piece's first vertex
    int columns = 1, rows = 1;
    if (rectangle && !copy && fan.size() == 4) {
        // The drawing library's software triangles lose precision across large pictures: a sheared
        // rectangle is cut into tiles of at most kTilePixels on the output and in the texture.
        const RenderVertex* v = &mVertices[firstVertex];
        auto extent = [&](int from, int to) {
            float pixels = std::hypot(v[to].x - v[from].x, v[to].y - v[from].y);
            float texels = std::max(std::abs(v[to].u - v[from].u) * static_cast<float>(texture.Width()),
                                    std::abs(v[to].v - v[from].v) * static_cast<float>(texture.Height()));
            return std::max(pixels, texels);
        };
        columns = std::clamp(static_cast<int>(std::ceil(extent(0, 1) / kTilePixels)), 1, kMaxTiles);
        rows = std::clamp(static_cast<int>(std::ceil(extent(0, 3) / kTilePixels)), 1, kMaxTiles);
    }
    if (columns == 1 && rows == 1) {
        for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
            mIndices.push_back(base);
            mIndices.push_back(base + i);
            mIndices.push_back(base + i + 1);
        }
    } else {
        // The grid's points, row by row from the rectangle's first edge; the rectangle's own corners
        // make way for them.
        std::array<RenderVertex, 4> c;
        std::copy_n(mVertices.begin() + firstVertex, 4, c.begin());
        mVertices.resize(firstVertex);
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= columns; ++i) {
                float s = static_cast<float>(i) / static_cast<float>(columns);
                float t = static_cast<float>(j) / static_cast<float>(rows);
                auto mix = [&](float RenderVertex::*field) {
                    return c[0].*field + s * (c[1].*field - c[0].*field) + t * (c[3].*field - c[0].*field);
                };
                mVertices.push_back({mix(&RenderVertex::x), mix(&RenderVertex::y), r, g, b, a,
                                     mix(&RenderVertex::u), mix(&RenderVertex::v)});
            }
        }
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                int corner = base + j * (columns + 1) + i;
                int above = corner + columns + 1;
                for (int index : {corner, corner + 1, above + 1, corner, above + 1, above}) {
                    mIndices.push_back(index);
                }
            }
        }
    }
    piece.vertexCount = static_cast<int>(mVertices.size()) - firstVertex;
    piece.indexCount = static_cast<int>(mIndices.size()) - piece.firstIndex;
    auto index = static_cast<int>(mPieces.size());
    mPieces.push_back(piece);
    if (batch.lastPiece >= 0) {
        mPieces[batch.lastPiece].next = index;
    } else {
        batch.firstPiece = index;
    }
    batch.lastPiece = index;
    mOutput.current = false;
}

}  // namespace Brakk::Engine
