#pragma once
// Draws the pose that the node's ClipPlayer shows: the current clip's frame, sampled at its frame rate,
// as one sprite quad per part. Parts come from the renderer's SpriteLibrary (elements of the cast's
// drawings), so they are rasterised at the scale they are shown.

#include "engine/anim/Puppet.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>

namespace Brakk::Engine {

class ClipPlayer;

class PuppetRenderer : public Drawable {
  public:
    // Multiplies every part's colour (and alpha).
    Color Tint() const { return mTint; }
    void SetTint(Color tint) { mTint = tint; }
    // A hit flash over the whole puppet: `color` * `amount` (0..1).
    void SetFlash(Color color, float amount) {
        mFlashColor = color;
        mFlashAmount = amount;
    }
    float FlashAmount() const { return mFlashAmount; }

    // The frame shown now, in the node's local space; empty when nothing plays.
    const PuppetFrame& CurrentFrame();

    void Draw(RenderContext& context) override;
    std::optional<Rect> WorldBounds() const override;

    template <class F>
    static void Reflect(F& f) {
        Drawable::Reflect(f);
        f.Field("tint", &PuppetRenderer::mTint);
    }

  private:
    const Sprite* SpriteFor(const PuppetPart& part);

    Color mTint{1, 1, 1, 1};
    Color mFlashColor{1, 1, 1, 1};
    float mFlashAmount = 0;
    PuppetFrame mFrame;
    std::map<const PuppetPart*, std::shared_ptr<Sprite>> mSprites;  // nullptr for parts that failed
};

}  // namespace Brakk::Engine
