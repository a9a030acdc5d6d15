#pragma once
// Draws a video player's current picture on a rectangle of the world centred on its node (a television
// in a room): fitted inside it, keeping the picture's shape, or filling it and cutting off what sticks out.
// Nothing is drawn before the player has a picture.

#include "engine/base/Math.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Brakk::Engine {

class Engine;
class VideoPlayer;

enum class VideoFit : std::uint8_t {
    Fit,   // the whole picture, as large as fits; the rest of the rectangle stays empty
    Fill,  // the whole rectangle; the picture's overhang is cut off evenly on both sides
};

template <>
struct EnumNames<VideoFit> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, VideoFit>>(
            {{"fit", VideoFit::Fit}, {"fill", VideoFit::Fill}});
    }
};

class VideoRenderer : public Drawable {
  public:
    // The player shown; none: the VideoPlayer on the same node.
    const Handle<VideoPlayer>& Player() const { return mPlayer; }
    void SetPlayer(Handle<VideoPlayer> player) { mPlayer = std::move(player); }
    // World units, before the node's scale.
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size) { mSize = size; }
    VideoFit Fit() const { return mFit; }
    void SetFit(VideoFit fit) { mFit = fit; }
    // Multiplies the picture's colours and alpha (fading the screen in and out).
    Color Tint() const { return mTint; }
    void SetTint(Color tint) { mTint = tint; }

    std::optional<Rect> WorldBounds() const override;
    void Draw(RenderContext& context) override;

    template <class F>
    static void Reflect(F& f) {
        Drawable::Reflect(f);
        f.Field("player", &VideoRenderer::mPlayer);
        f.Field("size", &VideoRenderer::mSize);
        f.Field("fit", &VideoRenderer::mFit);
        f.Field("tint", &VideoRenderer::mTint);
    }

  private:
    VideoPlayer* ShownPlayer() const;

    Handle<VideoPlayer> mPlayer;
    Vec2 mSize{1.6f, 0.9f};
    VideoFit mFit = VideoFit::Fit;
    Color mTint{1, 1, 1, 1};
};

// Registers VideoPlayer and VideoRenderer with the engine's class registry.
void RegisterVideoClasses(Engine& engine);

}  // namespace Brakk::Engine
