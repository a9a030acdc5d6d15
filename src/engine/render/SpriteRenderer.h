#pragma once
// Draws one sprite at its node: tinted, flashed, flipped, partly filled (progress bars) and masked.

#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace Brakk::Engine {

template <>
struct EnumNames<FillMethod> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, FillMethod>>({{"none", FillMethod::None},
                                                                       {"horizontal", FillMethod::Horizontal},
                                                                       {"vertical", FillMethod::Vertical},
                                                                       {"radial", FillMethod::Radial}});
    }
};
template <>
struct EnumNames<FillOrigin> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, FillOrigin>>(
            {{"start", FillOrigin::Start}, {"end", FillOrigin::End}});
    }
};

class SpriteRenderer : public Drawable {
  public:
    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }

    // Multiplies the sprite's colours (and its alpha).
    Color Tint() const { return mTint; }
    void SetTint(Color tint) { mTint = tint; }
    // A hit flash: `color` * `amount` (0..1) added where the sprite is opaque.
    Color FlashColor() const { return mFlashColor; }
    float FlashAmount() const { return mFlashAmount; }
    void SetFlash(Color color, float amount) {
        mFlashColor = color;
        mFlashAmount = amount;
    }
    void SetFlashAmount(float amount) { mFlashAmount = amount; }

    // Mirrored about the sprite's pivot.
    bool FlipX() const { return mFlipX; }
    bool FlipY() const { return mFlipY; }
    void SetFlipX(bool flip) { mFlipX = flip; }
    void SetFlipY(bool flip) { mFlipY = flip; }

    // How much of the sprite shows, for bars and dials.
    const Fill& GetFill() const { return mFill; }
    void SetFill(Fill fill) { mFill = fill; }
    void SetFillAmount(float amount) { mFill.amount = amount; }

    // The drawn sprite's upright bounds in the world (flips included, fill ignored); none without a sprite.
    std::optional<Rect> WorldBounds() const override;
    void Prefetch(RenderContext& context) override;
    void Draw(RenderContext& context) override;

    template <class F>
    static void Reflect(F& f) {
        Drawable::Reflect(f);
        f.Field("sprite", &SpriteRenderer::mSprite);
        f.Field("tint", &SpriteRenderer::mTint);
        f.Field("flashColor", &SpriteRenderer::mFlashColor);
        f.Field("flash", &SpriteRenderer::mFlashAmount);
        f.Field("flipX", &SpriteRenderer::mFlipX);
        f.Field("flipY", &SpriteRenderer::mFlipY);
        f.Field("fill", &SpriteRenderer::mFill);
    }

  private:
    std::shared_ptr<Sprite> mSprite;
    Color mTint{1, 1, 1, 1};
    Color mFlashColor{1, 1, 1, 1};
    float mFlashAmount = 0;
    bool mFlipX = false;
    bool mFlipY = false;
    Fill mFill;
};

}  // namespace Brakk::Engine
