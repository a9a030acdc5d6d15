#pragma once
// Draws one sprite at its node: tinted, flashed, flipped, partly filled (progress bars) and masked.

#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"

#include <memory>

namespace Brakk::Engine {

class Sprite;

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
    void Draw(RenderContext& context) override;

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
