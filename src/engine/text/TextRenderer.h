#pragma once
// Draws a text at its node in the world (signs, labels over props, floating words). Sizes are in world
// units; the text is laid out at the scale the camera shows it, so it stays sharp at every zoom, and
// its texture is shared with every other element that shows the same text in the same look.

#include "engine/render/Drawable.h"
#include "engine/scene/Registry.h"
#include "engine/text/TextLayout.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Brakk::Engine {

template <>
struct EnumNames<TextAlign> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, TextAlign>>({{"left", TextAlign::Left},
                                                                      {"center", TextAlign::Center},
                                                                      {"right", TextAlign::Right},
                                                                      {"justified", TextAlign::Justified}});
    }
};
template <>
struct EnumNames<TextVerticalAlign> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, TextVerticalAlign>>(
            {{"top", TextVerticalAlign::Top},
             {"middle", TextVerticalAlign::Middle},
             {"bottom", TextVerticalAlign::Bottom}});
    }
};

struct TextTexture;

class TextRenderer : public Drawable {
  public:
    const std::string& Text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }

    const std::string& Font() const { return mFont; }
    void SetFont(std::string font) { mFont = std::move(font); }
    // Font size in world units.
    float Size() const { return mSize; }
    void SetSize(float size) { mSize = size; }
    // Wrapping width and box height in world units; 0 for none.
    float WrapWidth() const { return mWrapWidth; }
    void SetWrapWidth(float width) { mWrapWidth = width; }
    float BoxHeight() const { return mBoxHeight; }
    void SetBoxHeight(float height) { mBoxHeight = height; }
    TextAlign Alignment() const { return mAlign; }
    void SetAlignment(TextAlign align) { mAlign = align; }
    TextVerticalAlign VerticalAlignment() const { return mVerticalAlign; }
    void SetVerticalAlignment(TextVerticalAlign align) { mVerticalAlign = align; }
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float factor) { mLineSpacing = factor; }
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    // Outline width in world units.
    float OutlineWidth() const { return mOutlineWidth; }
    void SetOutlineWidth(float width) { mOutlineWidth = width; }
    Color OutlineColor() const { return mOutlineColor; }
    void SetOutlineColor(Color color) { mOutlineColor = color; }
    bool RightToLeft() const { return mRightToLeft; }
    void SetRightToLeft(bool rightToLeft) { mRightToLeft = rightToLeft; }
    bool RichText() const { return mRichText; }
    void SetRichText(bool richText) { mRichText = richText; }
    // The point of the box that sits at the node: (0, 0) its lower-left corner, (1, 1) its upper right.
    Vec2 Pivot() const { return mPivot; }
    void SetPivot(Vec2 pivot) { mPivot = pivot; }
    // Multiplies the drawn text's alpha without laying it out again (fades).
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }

    // The laid-out text's preferred size in world units (the wrapping width, or the widest line, by the
    // height of its lines), measured without drawing.
    Vec2 PreferredSize() const;
    // The style in pixels for a scale of `pixelsPerUnit`.
    TextStyle StyleAt(float pixelsPerUnit) const;

    // The box and the glyphs' reach in the world, as last drawn; none before the first draw.
    std::optional<Rect> WorldBounds() const override;
    void Draw(RenderContext& context) override;

    template <class F>
    static void Reflect(F& f) {
        Drawable::Reflect(f);
        f.Field("text", &TextRenderer::mText);
        f.Field("font", &TextRenderer::mFont);
        f.Field("size", &TextRenderer::mSize);
        f.Field("wrapWidth", &TextRenderer::mWrapWidth);
        f.Field("boxHeight", &TextRenderer::mBoxHeight);
        f.Field("align", &TextRenderer::mAlign);
        f.Field("verticalAlign", &TextRenderer::mVerticalAlign);
        f.Field("lineSpacing", &TextRenderer::mLineSpacing);
        f.Field("color", &TextRenderer::mColor);
        f.Field("outlineWidth", &TextRenderer::mOutlineWidth);
        f.Field("outlineColor", &TextRenderer::mOutlineColor);
        f.Field("rightToLeft", &TextRenderer::mRightToLeft);
        f.Field("richText", &TextRenderer::mRichText);
        f.Field("pivot", &TextRenderer::mPivot);
        f.Field("alpha", &TextRenderer::mAlpha);
    }

  private:
    std::string mText;
    std::string mFont = "Comic Neue";
    float mSize = 0.3f;
    float mWrapWidth = 0;
    float mBoxHeight = 0;
    TextAlign mAlign = TextAlign::Center;
    TextVerticalAlign mVerticalAlign = TextVerticalAlign::Top;
    float mLineSpacing = 1;
    Color mColor{1, 1, 1, 1};
    float mOutlineWidth = 0;
    Color mOutlineColor = Color::FromRgba8(0x2b, 0x21, 0x35);
    bool mRightToLeft = false;
    bool mRichText = true;
    Vec2 mPivot{0.5f, 0.5f};
    float mAlpha = 1;

    // What the last draw showed, for WorldBounds: the texture's size and the node's point in it, in world
    // units.
    struct Drawn {
        Vec2 size;
        Vec2 pivot;
    };
    std::optional<Drawn> mDrawn;
};

}  // namespace Brakk::Engine
