#pragma once
// A text in a widget's rectangle: laid out by the engine's text layout (wrapping, alignment, right to
// left, the colour, size and monospace tags) at the size it is shown on screen, so it stays sharp at every
// canvas scale. Its texture is shared with every other element showing the same text in the same look.

#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace Brakk::Engine::UI {

class Text : public Graphic {
  public:
    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    const std::string& Font() const { return mFont; }
    void SetFont(std::string font) { mFont = std::move(font); }
    // Font size in canvas units.
    float FontSize() const { return mFontSize; }
    void SetFontSize(float size) { mFontSize = size; }
    TextAlign Alignment() const { return mAlign; }
    void SetAlignment(TextAlign align) { mAlign = align; }
    TextVerticalAlign VerticalAlignment() const { return mVerticalAlign; }
    void SetVerticalAlignment(TextVerticalAlign align) { mVerticalAlign = align; }
    // Off: lines break only at line breaks and may run past the rectangle.
    bool Wrap() const { return mWrap; }
    void SetWrap(bool wrap) { mWrap = wrap; }
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float factor) { mLineSpacing = factor; }
    // Outline width in canvas units.
    float OutlineWidth() const { return mOutlineWidth; }
    void SetOutlineWidth(float width) { mOutlineWidth = width; }
    Color OutlineColor() const { return mOutlineColor; }
    void SetOutlineColor(Color color) { mOutlineColor = color; }
    // The text is shaped and in visual order already (see the text layout).
    bool RightToLeft() const { return mRightToLeft; }
    void SetRightToLeft(bool rightToLeft) { mRightToLeft = rightToLeft; }
    bool RichText() const { return mRichText; }
    void SetRichText(bool richText) { mRichText = richText; }

    // The style for a rectangle of `box` canvas units drawn at `pixelScale` output pixels a unit.
    TextStyle StyleAt(float pixelScale, Vec2 box) const;
    // The laid-out size in canvas units, wrapped at `width` (when wrapping and width > 0).
    std::optional<Vec2> PreferredSize(float width, float referencePixelsPerUnit) const override;
    void Draw(GraphicDraw& draw) override;
    // Has the text laid out ahead, on the text service's worker, as Draw would draw it there.
    void Prefetch(const GraphicDraw& draw);

    template <class F>
    static void Reflect(F& f) {
        Graphic::Reflect(f);
        f.Field("text", &Text::mText);
        f.Field("font", &Text::mFont);
        f.Field("size", &Text::mFontSize);
        f.Field("align", &Text::mAlign);
        f.Field("verticalAlign", &Text::mVerticalAlign);
        f.Field("wrap", &Text::mWrap);
        f.Field("lineSpacing", &Text::mLineSpacing);
        f.Field("outlineWidth", &Text::mOutlineWidth);
        f.Field("outlineColor", &Text::mOutlineColor);
        f.Field("rightToLeft", &Text::mRightToLeft);
        f.Field("richText", &Text::mRichText);
    }

  private:
    // Output pixels per canvas unit that the text is laid out at there; none where it draws nothing.
    std::optional<float> DrawnPixelScale(const GraphicDraw& draw) const;

    std::string mText;
    std::string mFont = "Comic Neue";
    float mFontSize = 36;
    TextAlign mAlign = TextAlign::Left;
    TextVerticalAlign mVerticalAlign = TextVerticalAlign::Top;
    bool mWrap = true;
    float mLineSpacing = 1;
    float mOutlineWidth = 0;
    Color mOutlineColor = Color::FromRgba8(0x2b, 0x21, 0x35);
    bool mRightToLeft = false;
    bool mRichText = true;

    // The last measurement: layout asks every frame.
    struct Measured {
        std::string text;
        TextStyle style;
        Vec2 size;
    };
    mutable std::optional<Measured> mMeasured;
};

}  // namespace Brakk::Engine::UI
