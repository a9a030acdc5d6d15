#pragma once
// What a Drawable draws with. A frame is a handful of textured quads: each call below turns a sprite
// or a texture, a 2D transform, a tint and a flash into vertices for one camera. The renderer sends
// them to the drawing library in batches, in the order they were added.
//
//   void Puppet::Draw(RenderContext& context) {
//       glm::mat3 root = WorldMatrix(GetNode());
//       for (const Part& part : mParts) {
//           context.DrawSprite(*part.sprite, root * Affine(part.position, part.rotation, part.scale),
//                              {.tint = mTint, .flashAmount = mFlash});
//       }
//   }

#include "engine/base/Math.h"

#include <glm/mat3x3.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Brakk::Engine {

class Sprite;
class Texture;
class Camera;
class Node;

// A 2D affine transform as a 3x3 matrix (column vectors, glm's order): world = M * (x, y, 1).
using Affine2 = glm::mat3;
// Translation * rotation (degrees counter-clockwise) * scale.
Affine2 Affine(Vec2 position, float rotationDegrees = 0, Vec2 scale = {1, 1});
// The node's full world transform (its parents' included, skew and all).
Affine2 WorldMatrix(const Node& node);
Vec2 Transform(const Affine2& m, Vec2 p);

// A rectangle of pixels on the output, origin top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
    // The same rectangle in the drawing's floating-point pixels.
    Rect AsRect() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height)};
    }
};

// What a camera sees, in the terms the drawing needs.
struct CameraView {
    Vec2 center{0, 0};     // world units
    float halfHeight = 5;  // world units (the orthographic size)
    PixelRect viewport;    // where on the output it draws
    float PixelsPerUnit() const {
        return viewport.height > 0 ? static_cast<float>(viewport.height) / (2 * halfHeight) : 1;
    }
    float HalfWidth() const;
    // The part of the world the camera shows.
    Rect WorldRect() const;
    // World units to output pixels (origin top left, y down) and back.
    Vec2 WorldToPixels(Vec2 world) const;
    Vec2 PixelsToWorld(Vec2 pixels) const;
};

struct QuadStyle {
    Color tint{1, 1, 1, 1};
    // Added to the colour where the picture is opaque: flashColor * flashAmount (0..1).
    Color flashColor{1, 1, 1, 1};
    float flashAmount = 0;
    // Mirrored about the pivot.
    bool flipX = false;
    bool flipY = false;
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial };
// Horizontal fills grow from the Start (left) or End (right); vertical from the Start (bottom) or End
// (top); radial fills start at the top and run clockwise from Start, counter-clockwise from End.
enum class FillOrigin : std::uint8_t { Start, End };

struct Fill {
    FillMethod method = FillMethod::None;
    FillOrigin origin = FillOrigin::Start;
    float amount = 1;  // 0..1

    template <class F>
    static void Reflect(F& f) {
        f.Field("method", &Fill::method);
        f.Field("origin", &Fill::origin);
        f.Field("amount", &Fill::amount);
    }
};

enum class BlendMode : std::uint8_t { Alpha, Additive };

// Layout-compatible with the drawing library's vertex: position in output pixels, colour, texture
// coordinates 0..1.
struct RenderVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

// A quad as a copy of a rectangle of its texture: `source` in texels, `destination` in output pixels
// before the turn, which is `angle` degrees clockwise on the output about the destination's centre.
// The texture is mirrored (flipX: left to right, flipY: top to bottom) before it is turned.
struct RenderCopy {
    PixelRect source;
    Rect destination;  // x, y: top-left corner; y down
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct RenderBatch {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    PixelRect clip;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;  // indices are relative to firstVertex
    // When copyCount > 0, every quad of the batch is also in Copies() from firstCopy on, in the same
    // order, and the renderer may draw either form; otherwise the batch is triangles only.
    int firstCopy = 0;
    int copyCount = 0;
};

// Gives the texture of a sprite at a scale; the renderer's texture cache.
class SpriteTextureSource {
  public:
    virtual ~SpriteTextureSource() = default;
    virtual const Texture* SpriteTexture(const Sprite& sprite, float pixelsPerUnit, bool silhouette) = 0;
    // Asks for the picture ahead of its use; it may be made in the background. Nothing by default.
    virtual void PrefetchSpriteTexture(const Sprite& /*sprite*/, float /*pixelsPerUnit*/) {}
};

class RenderContext {
  public:
    RenderContext(SpriteTextureSource& textures, const CameraView& view, const Camera* camera = nullptr);

    const CameraView& View() const { return mView; }
    // The camera being drawn, when a camera component drives it.
    const Camera* GetCamera() const { return mCamera; }
    float PixelsPerUnit() const { return mView.PixelsPerUnit(); }

    // The sprite's quad with its lower-left corner at -pivot (the sprite's own pivot unless given, in
    // world units from its lower-left corner), put into the world by `world`.
    void DrawSprite(const Sprite& sprite, const Affine2& world, const QuadStyle& style = {},
                    std::optional<Vec2> pivot = std::nullopt, const Fill& fill = {});
    // A texture's `source` rectangle (texture coordinates 0..1, origin top left) as a quad of `size`
    // world units whose lower-left corner is at -pivot, put into the world by `world`. The texture's
    // silhouette, when it has one, carries the flash. A fill shows part of it, as for sprites.
    void DrawTexture(const Texture& texture, Rect source, Vec2 size, Vec2 pivot, const Affine2& world,
                     const QuadStyle& style = {}, const Fill& fill = {});
    // Draws nothing: asks for the picture DrawSprite would use with `world`, to come into view soon.
    void PrefetchSprite(const Sprite& sprite, const Affine2& world);

    // The sprite's picture rasterised for `pixelsPerUnit` output pixels a world unit (nine-slice
    // drawing cuts it into parts); nullptr when it cannot be rasterised.
    const Texture* SpriteTexture(const Sprite& sprite, float pixelsPerUnit) {
        return pixelsPerUnit > 0 ? mTextures.SpriteTexture(sprite, pixelsPerUnit, false) : nullptr;
    }

    // Drawing inside a world rectangle only (sprite masks); nests by intersection.
    void PushClip(const Rect& world);
    void PopClip();

    // --- for the renderer
    // A quad joins the batch of its texture, blend and clip that was started last, even when others were
    // added after it, as long as none of those covers any pixel it covers: drawn earlier, it looks the
    // same, and a frame of sprites from a few atlas pages takes a few draws.
    std::span<const RenderVertex> Vertices() const { return Packed().vertices; }
    std::span<const int> Indices() const { return Packed().indices; }
    std::span<const RenderBatch> Batches() const { return Packed().batches; }
    std::span<const RenderCopy> Copies() const { return Packed().copies; }
    // Empties the context for another camera (keeping its memory).
    void Reset(const CameraView& view, const Camera* camera = nullptr);

  private:
    struct Corner {
        Vec2 local;  // units of the quad, before `world`
        Vec2 uv;
    };
    // `rectangle`: the fan is the four corners of a rectangle of the texture, counter-clockwise from
    // its lower-left corner in quad space.
    void AddFan(const Texture& picture, BlendMode blend, std::span<const Corner> fan, const Affine2& world,
                Color color, bool rectangle);
    void AddQuad(const Texture& texture, const Texture* silhouette, Rect source, Vec2 size, Vec2 pivot,
                 const Affine2& world, const QuadStyle& style, const Fill& fill);

    // What one AddFan added: its vertices, its triangles (indices from its first vertex) and its copy.
    struct Piece {
        Rect bounds;  // the pixels it may touch
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        int copy = -1;
        int next = -1;  // the batch's next piece
    };
    // A batch as it is gathered: its pieces, and the pixels they may touch.
    struct OpenBatch {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        PixelRect clip;
        bool copies = false;
        Rect bounds;
        int firstPiece = -1;
        int lastPiece = -1;
    };
    // The batches with their vertices, indices and copies laid out one batch after another.
    struct Output {
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        std::vector<RenderBatch> batches;
        std::vector<RenderCopy> copies;
        bool current = true;
    };
    const Output& Packed() const;
    // The open batch the new piece joins, started when none may take it.
    OpenBatch& BatchFor(const Texture& texture, BlendMode blend, const PixelRect& clip, bool copies,
                        const Rect& bounds);
    OpenBatch& Started(const Texture& texture, BlendMode blend, const PixelRect& clip, bool copies,
                       const Rect& bounds);

    SpriteTextureSource& mTextures;
    CameraView mView;
    const Camera* mCamera;
    std::vector<PixelRect> mClips;
    // As added, piece by piece.
    std::vector<RenderVertex> mVertices;
    std::vector<int> mIndices;
    std::vector<RenderCopy> mCopies;
    std::vector<Piece> mPieces;
    std::vector<OpenBatch> mOpen;
    mutable Output mOutput;
};

}  // namespace Brakk::Engine
