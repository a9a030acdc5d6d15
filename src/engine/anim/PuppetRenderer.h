#pragma once
// Draws the pose that the node's ClipPlayer shows: the current clip's frame, sampled at its frame rate,
// as one sprite quad per part. Parts come from the renderer's SpriteLibrary (elements of the cast's
// drawings), so they are rasterised at the scale they are shown. It also keeps what the puppet wears
// (a hat), put on and taken off by the clip events of the animations that do it, and drawn in every
// animation in between.

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/Puppet.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class PuppetRenderer : public Drawable, public ClipEventReceiver {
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

    // The skin's worn parts that the puppet has on, by name ("huntinghat").
    std::span<const std::string> Worn() const { return mWorn; }
    bool Wears(std::string_view part) const;
    void PutOn(std::string_view part);
    void TakeOff(std::string_view part);
    bool OnClipEvent(const ClipEventCall& call) override;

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
    std::vector<std::string> mWorn;
    std::map<const PuppetPart*, std::shared_ptr<Sprite>> mSprites;  // nullptr for parts that failed
};

}  // namespace Brakk::Engine
