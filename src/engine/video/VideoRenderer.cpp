/*
 * Shows a player's current texture as one rectangle in the world and registers the video
 * components with the engine. The bounds and the drawing both start from the node's world matrix
 * and a rectangle centred on the node. How the picture fits is worked out at each draw from the
 * texture's shape and the rectangle's, so a changed size or fit needs no further call.
 */
#include "engine/video/VideoRenderer.h"

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/video/VideoPlayer.h"

#include <algorithm>

namespace Brakk::Engine {

VideoPlayer* VideoRenderer::ShownPlayer() const {
    if (mPlayer) return mPlayer.Get();
    return GetNode().GetComponent<VideoPlayer>();
}

// All four corners are transformed because a turned node can put any of them outermost. The box
// covers the whole rectangle, including strips that fitting leaves empty.
std::optional<Rect> VideoRenderer::WorldBounds() const {
    Affine2 world = WorldMatrix(GetNode());
    Vec2 half = mSize * 0.5f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}}) {
        Vec2 p = Transform(world, corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void VideoRenderer::Draw(RenderContext& context) {
    VideoPlayer* player = ShownPlayer();
    if (!player || !player->GetTexture() || mSize.x <= 0 || mSize.y <= 0) return;
    const Texture& texture = *player->GetTexture();
    float pictureAspect = static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
    float rectAspect = mSize.x / mSize.y;
    Vec2 size = mSize;
    Rect source{0, 0, 1, 1};
    // A 4:3 picture on the 1.6 x 0.9 rectangle: fitted, it is drawn 1.2 wide; filling, it keeps
    // 0.75 of its height, starting at 0.125.
    if (mFit == VideoFit::Fit) {
        if (pictureAspect > rectAspect) {
            size.y = mSize.x / pictureAspect;
        } else {
            size.x = mSize.y * pictureAspect;
        }
    } else if (pictureAspect > rectAspect) {
        source.width = rectAspect / pictureAspect;
        source.x = (1 - source.width) / 2;
    } else {
        source.height = pictureAspect / rectAspect;
        source.y = (1 - source.height) / 2;
    }
    context.DrawTexture(texture, source, size, size * 0.5f, WorldMatrix(GetNode()), {.tint = mTint});
}

void RegisterVideoClasses(Engine& engine) {
    Registry& registry = engine.GetRegistry();
    registry.RegisterComponent<VideoPlayer>("Brakk.Engine.VideoPlayer");
    registry.RegisterComponent<VideoRenderer>("Brakk.Engine.VideoRenderer");
}

}  // namespace Brakk::Engine
