#pragma once
// What a canvas draws: graphics fill their node's rectangle. They draw in tree order (parents before
// children, components in order), so later siblings lie on top, and the pointer hits the top one that is
// a raycast target.

#include "engine/base/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace Brakk::Engine::UI {

class UIRect;
class UIService;

// What a graphic is drawn with: the context (world units are screen units), the widget's transform to the
// screen and its rectangle, and the alpha of the groups above it.
struct GraphicDraw {
    RenderContext& context;
    UIService& service;
    const Affine2& toScreen;
    Rect rect;
    float groupAlpha = 1;
    // Output pixels per canvas unit along the widget's longer axis, node scales included.
    float pixelScale = 1;
    // Output pixels per canvas unit of the root canvas alone.
    float canvasScale = 1;
    // Canvas units per sprite world unit (the canvas's reference pixels per unit).
    float referencePixelsPerUnit = 100;
};

class Graphic : public Component {
  public:
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { mColor.a = alpha; }
    // The pointer stops at it (and reaches what it belongs to) only when it is a target.
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool target) { mRaycastTarget = target; }
    // Hidden without being disabled: it neither draws nor takes the pointer.
    bool Culled() const { return mCulled; }
    void SetCulled(bool culled) { mCulled = culled; }
    // The colour a control's state multiplies in (highlights, presses), apart from the authored colour.
    Color StateTint() const { return mStateTint; }
    void SetStateTint(Color tint) { mStateTint = tint; }

    // The colour drawn: colour x state tint, alpha x groups.
    Color DrawnColor(float groupAlpha) const;
    virtual void Draw(GraphicDraw& draw) = 0;
    // The size it would like to have in canvas units (layout groups read it); none for no preference.
    virtual std::optional<Vec2> PreferredSize(float /*width*/, float /*referencePixelsPerUnit*/) const {
        return std::nullopt;
    }

    template <class F>
    static void Reflect(F& f) {
        f.Field("color", &Graphic::mColor);
        f.Field("raycastTarget", &Graphic::mRaycastTarget);
    }

  protected:
    Color mColor{1, 1, 1, 1};
    bool mRaycastTarget = true;
    bool mCulled = false;
    Color mStateTint{1, 1, 1, 1};
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };

// Borders of a nine-slice picture, in the sprite's pixels (canvas units at its natural size).
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Field("left", &SliceBorder::left);
        f.Field("bottom", &SliceBorder::bottom);
        f.Field("right", &SliceBorder::right);
        f.Field("top", &SliceBorder::top);
    }
};

// A sprite (or a texture made at run time) stretched over the rectangle, cut into nine parts whose corners
// keep their size, or partly filled; without either, a flat rectangle of its colour.
class Image : public Graphic {
  public:
    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }
    // Shown instead of the sprite while set (a control's sprite swap).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return mOverrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { mOverrideSprite = std::move(sprite); }
    // A texture of the renderer (video frames, drawn pictures); wins over the sprite.
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture) { mTexture = std::move(texture); }

    ImageType Type() const { return mType; }
    void SetType(ImageType type) { mType = type; }
    const SliceBorder& Border() const { return mBorder; }
    void SetBorder(SliceBorder border) { mBorder = border; }
    const Fill& GetFill() const { return mFill; }
    void SetFill(Fill fill) { mFill = fill; }
    float FillAmount() const { return mFill.amount; }
    void SetFillAmount(float amount) { mFill.amount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    void Draw(GraphicDraw& draw) override;
    // The sprite's natural size.
    std::optional<Vec2> PreferredSize(float width, float referencePixelsPerUnit) const override;

    template <class F>
    static void Reflect(F& f) {
        Graphic::Reflect(f);
        f.Field("sprite", &Image::mSprite);
        f.Field("type", &Image::mType);
        f.Field("border", &Image::mBorder);
        f.Field("fill", &Image::mFill);
    }

  private:
    const Sprite* Shown() const { return mOverrideSprite ? mOverrideSprite.get() : mSprite.get(); }
    void DrawSliced(GraphicDraw& draw, const Sprite& sprite, Color color);

    std::shared_ptr<Sprite> mSprite;
    std::shared_ptr<Sprite> mOverrideSprite;
    std::shared_ptr<Texture> mTexture;
    ImageType mType = ImageType::Simple;
    SliceBorder mBorder;
    Fill mFill{FillMethod::Horizontal, FillOrigin::Start, 1};
};

// Clips the drawing of its node's subtree to the node's rectangle (its upright bounds on screen), and
// keeps the pointer from what lies outside it. Clips nest.
class RectMask : public Component {
  public:
    template <class F>
    static void Reflect(F&) {}
};

}  // namespace Brakk::Engine::UI

namespace Brakk::Engine {

template <>
struct EnumNames<UI::ImageType> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, UI::ImageType>>({{"simple", UI::ImageType::Simple},
                                                                          {"sliced", UI::ImageType::Sliced},
                                                                          {"filled", UI::ImageType::Filled}});
    }
};

}  // namespace Brakk::Engine
