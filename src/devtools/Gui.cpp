/*
 * Draws overlays whose controls keep no state: one call both draws a button or toggle and answers
 * whether it was clicked. GuiService::OnFrameBegin turns the mouse into a position, a press point
 * and a release flag; DrawOverScene then passes a Gui to the active components, whose controls
 * read those three. Shapes and pictures all go through Fill, which stretches a tinted white pixel,
 * while texts come as textures from the TextService. Rectangles are in output pixels with y
 * pointing down and are converted to world units just before drawing.
 */
#include "devtools/Gui.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextService.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brakk::DevTools {

using namespace Brakk::Engine;

namespace {

// The overlays' own font: plain and narrow enough for numbers.
constexpr std::string_view GuiFont = "Noto Sans";
const Color BoxColor{0.08f, 0.07f, 0.1f, 0.72f};
const Color FrameColor{1, 1, 1, 0.28f};
const Color ButtonColor{0.24f, 0.22f, 0.3f, 0.9f};
const Color ButtonHotColor{0.36f, 0.33f, 0.45f, 0.95f};
const Color CheckColor{0.95f, 0.8f, 0.35f, 1};
const Color TextShadow{0.05f, 0.04f, 0.08f, 0.9f};

// Relies on the anchors being numbered row by row from the upper left: value 5 is column 2 and row
// 1, so middle right.
int Horizontal(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}
int Vertical(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

// Takes 0xAARRGGBB apart; each cast keeps the lowest eight bits of the shifted value. 0xff0000ff
// becomes opaque blue.
Color FromArgb(std::uint32_t p) {
    return Color::FromRgba8(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24));
}

TextStyle ToTextStyle(const GuiStyle& style, int wrapWidth) {
    TextStyle text;
    text.font = std::string(GuiFont);
    text.size = static_cast<float>(std::max(1, style.fontSize));
    // Zero stands for no wrapping.
    text.wrapWidth = style.wordWrap ? static_cast<float>(std::max(0, wrapWidth)) : 0;
    int h = Horizontal(style.alignment);
    text.align = h == 0 ? TextAlign::Left : h == 1 ? TextAlign::Center : TextAlign::Right;
    text.color = style.textColor;
    // A thin dark rim keeps the text readable over any part of the scene.
    text.outlineWidth = 1;
    text.outlineColor = TextShadow;
    // Texts are shown as they are, tags and all, except for the bold face the style asks for.
    text.richText = style.bold;
    return text;
}

// Works together with the richText flag in ToTextStyle: both depend on style.bold, and without the
// flag the tags would appear as text.
std::string Shown(std::string_view text, const GuiStyle& style) {
    if (!style.bold) return std::string(text);
    return "<b>" + std::string(text) + "</b>";
}

}  // namespace

// --- GuiService

GuiService& GuiService::Get(Brakk::Engine::Engine& engine) {
    // Created on first use, and its constructor adds it to the renderer as a layer.
    if (auto* service = engine.GetService<GuiService>()) return *service;
    return *engine.AddService(std::make_unique<GuiService>(engine));
}

GuiService::GuiService(Brakk::Engine::Engine& engine)
    : mEngine(engine), mRenderer(engine.GetService<Renderer>()) {
    // Added after the widgets' layer, so the overlays lie over them too.
    if (mRenderer) mRenderer->AddScreenLayer(this);
}

GuiService::~GuiService() {
    if (mRenderer) mRenderer->RemoveScreenLayer(this);
}

void GuiService::DrawOverScene(RenderContext& context) {
    Gui gui(mEngine, context);
    // Components are looked up anew for each drawing, so none has to sign on or off. Where
    // overlays overlap, the later one found lies on top.
    for (GuiComponent* component : mEngine.FindAll<GuiComponent>()) {
        if (!component->IsActiveAndEnabled()) continue;
        try {
            component->OnGui(gui);
        } catch (const std::exception& e) {
            // One failing overlay ends only its own drawing.
            Log::Error("GuiService: '{0}' failed to draw: {1}", component->GetNode().Path(), e.what());
        }
    }
}

void GuiService::OnFrameBegin(Brakk::Engine::Engine& engine) {
    mMouse.reset();
    mReleased = false;
    auto* input = engine.GetService<Input>();
    if (!input || !input->MousePresent()) {
        // Forgets a press begun before the mouse went away, so that a later release cannot
        // complete it.
        mPress.reset();
        return;
    }
    // Mouse positions are window pixels; the overlays lay out in output pixels.
    glm::vec2 scale{1, 1};
    if (auto* renderer = engine.GetService<Renderer>()) {
        Vec2 window = input->WindowSize();
        glm::ivec2 output = renderer->OutputSize();
        // A 960 x 540 window with 1920 x 1080 output gives a scale of 2, so the mouse at (100, 50)
        // counts as (200, 100). A window without a size keeps the scale at 1 and avoids dividing
        // by zero.
        if (window.x > 0 && window.y > 0) scale = glm::vec2(output) / glm::vec2(window.x, window.y);
    }
    mMouse = glm::vec2(input->MousePosition().x, input->MousePosition().y) * scale;
    const ButtonState& left = input->Mouse(MouseButton::Left);
    if (left.pressed) mPress = mMouse;
    mReleased = left.released;
    // The press point must last through the frame of the release, since Button and Toggle need
    // both together. It is dropped in the first frame where the button is neither held nor
    // released.
    if (!left.held && !left.released) mPress.reset();
}

void GuiService::OnShutdown(Brakk::Engine::Engine&) {
    // The texture belongs to the renderer: it goes before the renderer does.
    mWhite.reset();
    if (mRenderer) mRenderer->RemoveScreenLayer(this);
    // Tells the destructor that the layer is already removed.
    mRenderer = nullptr;
}

const Texture* GuiService::White(Renderer& renderer) {
    // Made once and shared by all fills. White leaves the tint unchanged, so the tint alone sets
    // the colour.
    if (!mWhite) {
        Image pixel;
        pixel.width = pixel.height = 1;
        pixel.pixels = {0xffffffffu};
        mWhite = renderer.CreateTexture(pixel);
    }
    return mWhite.get();
}

// --- Gui

Gui::Gui(Brakk::Engine::Engine& engine, RenderContext& context)
    : mEngine(engine),
      mContext(context),
      mRenderer(engine.GetService<Renderer>()),
      mService(GuiService::Get(engine)) {
    if (mRenderer) mScreen = mRenderer->OutputSize();
}

void Gui::Fill(const PixelRect& rect, Color color) {
    // Empty and negative sizes draw nothing, so callers may shrink a rectangle without checking
    // the result.
    if (!mRenderer || rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    const Texture* white = mService.White(*mRenderer);
    if (!white) return;
    const CameraView& view = mContext.View();
    float ppu = view.PixelsPerUnit();
    // World y points up, so the lower left corner is at the rectangle's bottom edge: y 100 with
    // height 20 gives pixel row 120.
    Vec2 lowerLeft =
        view.PixelsToWorld({static_cast<float>(rect.x), static_cast<float>(rect.y + rect.height)});
    Vec2 size = Vec2(rect.width, rect.height) / ppu;
    QuadStyle style;
    style.tint = color;
    mContext.DrawTexture(*white, Rect{0, 0, 1, 1}, size, {0, 0}, Affine(lowerLeft), style);
}

void Gui::Box(const PixelRect& rect, std::string_view title, const GuiStyle& style) {
    Fill(rect, BoxColor);
    Fill({rect.x, rect.y, rect.width, 1}, FrameColor);
    Fill({rect.x, rect.y + rect.height - 1, rect.width, 1}, FrameColor);
    // The side lines leave out the first and last row, which the lines above already cover;
    // painted twice, the translucent corners would look brighter.
    Fill({rect.x, rect.y + 1, 1, rect.height - 2}, FrameColor);
    Fill({rect.x + rect.width - 1, rect.y + 1, 1, rect.height - 2}, FrameColor);
    if (!title.empty()) Label({rect.x + 4, rect.y + 2, rect.width - 8, rect.height - 4}, title, style);
}

void Gui::Label(const PixelRect& rect, std::string_view text, const GuiStyle& style) {
    if (text.empty() || !mRenderer || rect.width <= 0 || rect.height <= 0) return;
    auto* service = mEngine.GetService<TextService>();
    if (!service) return;
    auto drawn = service->Texture(*mRenderer, Shown(text, style), ToTextStyle(style, rect.width));
    if (!drawn || !drawn->texture) return;

    int h = Horizontal(style.alignment);
    int v = Vertical(style.alignment);
    // Alignment uses the text's box and not the picture, which can reach beyond it. In a rectangle
    // at x 10 and 200 wide, a right-aligned box of 50 starts at 160; with a boxX of 1 the picture
    // starts at 159.
    int boxLeft = h == 0   ? rect.x
                  : h == 1 ? rect.x + (rect.width - drawn->boxWidth) / 2
                           : rect.x + rect.width - drawn->boxWidth;
    int boxTop = v == 0   ? rect.y
                 : v == 1 ? rect.y + (rect.height - drawn->boxHeight) / 2
                          : rect.y + rect.height - drawn->boxHeight;
    // The picture's top-left pixel, on whole pixels so that the glyphs stay sharp.
    int left = boxLeft - drawn->boxX;
    int top = boxTop - drawn->boxY;

    const CameraView& view = mContext.View();
    float ppu = view.PixelsPerUnit();
    Vec2 clipLow = view.PixelsToWorld({static_cast<float>(rect.x), static_cast<float>(rect.y + rect.height)});
    // Cuts off text that is larger than its rectangle. Each push needs its pop, so do not return
    // between the two.
    mContext.PushClip(Rect{clipLow.x, clipLow.y, rect.width / ppu, rect.height / ppu});
    Vec2 lowerLeft = view.PixelsToWorld({static_cast<float>(left), static_cast<float>(top + drawn->height)});
    Vec2 size = Vec2(drawn->width, drawn->height) / ppu;
    mContext.DrawTexture(*drawn->texture, Rect{0, 0, 1, 1}, size, {0, 0}, Affine(lowerLeft));
    mContext.PopClip();
}

bool Gui::MouseOver(const PixelRect& rect) const {
    auto mouse = mService.MousePosition();
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the border of two neighbours hits only one.
    return mouse && mouse->x >= rect.x && mouse->x < rect.x + rect.width && mouse->y >= rect.y &&
           mouse->y < rect.y + rect.height;
}

bool Gui::Button(const PixelRect& rect, std::string_view text, const GuiStyle& style) {
    bool over = MouseOver(rect);
    auto press = mService.PressPosition();
    bool pressedHere = press && press->x >= rect.x && press->x < rect.x + rect.width && press->y >= rect.y &&
                       press->y < rect.y + rect.height;
    Fill(rect, over ? ButtonHotColor : ButtonColor);
    Fill({rect.x, rect.y + rect.height - 1, rect.width, 1}, FrameColor);
    // Alignment and wrapping are fixed for buttons; the rest of the caller's style is kept.
    GuiStyle centred = style;
    centred.alignment = TextAnchor::MiddleCenter;
    centred.wordWrap = false;
    Label(rect, text, centred);
    // A click counts when the mouse button is released, and only if it went down and came up
    // inside the rectangle. Dragging off before letting go cancels it.
    return over && pressedHere && mService.Released();
}

bool Gui::Toggle(const PixelRect& rect, bool value, std::string_view text, const GuiStyle& style) {
    // At most 16 pixels: a row 20 high gets a box of 16, placed 2 pixels down.
    int side = std::min(rect.height, 16);
    PixelRect check{rect.x, rect.y + (rect.height - side) / 2, side, side};
    bool over = MouseOver(rect);
    Fill(check, over ? ButtonHotColor : ButtonColor);
    Fill({check.x, check.y + check.height - 1, check.width, 1}, FrameColor);
    // An inset of 4 on each side leaves a mark of 8 pixels in a box of 16. A box of 8 or less
    // shows no mark, since Fill skips empty sizes.
    if (value) Fill({check.x + 4, check.y + 4, side - 8, side - 8}, CheckColor);
    GuiStyle left = style;
    left.alignment = TextAnchor::MiddleLeft;
    left.wordWrap = false;
    Label({rect.x + side + 6, rect.y, rect.width - side - 6, rect.height}, text, left);

    auto press = mService.PressPosition();
    bool pressedHere = press && press->x >= rect.x && press->x < rect.x + rect.width && press->y >= rect.y &&
                       press->y < rect.y + rect.height;
    // The caller must store the result and pass it in again. The box above was drawn with the old
    // value, so a click shows at the next drawing.
    return over && pressedHere && mService.Released() ? !value : value;
}

void Gui::Picture(const PixelRect& rect, const Image& image) {
    if (image.width <= 0 || image.height <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // Each run of equal pixels in a row becomes one block: the picture is enlarged without smoothing.
    auto edgeX = [&](int x) {
        // Neighbouring pixels share an edge, so rounding leaves no gaps or overlaps: 256 columns
        // over 1000 pixels put column 1 from 3 to 7. The product is taken in 64 bits so that it
        // cannot overflow an int.
        return rect.x + static_cast<int>(static_cast<long long>(x) * rect.width / image.width);
    };
    auto edgeY = [&](int y) {
        return rect.y + static_cast<int>(static_cast<long long>(y) * rect.height / image.height);
    };
    for (int y = 0; y < image.height; ++y) {
        int top = edgeY(y);
        int height = edgeY(y + 1) - top;
        // When the picture is made smaller, some rows round to no height and are left out.
        if (height <= 0) continue;
        int x = 0;
        // A row of a single colour costs one fill, however wide the image is.
        while (x < image.width) {
            std::uint32_t pixel = image.At(x, y);
            int end = x + 1;
            while (end < image.width && image.At(end, y) == pixel) ++end;
            Fill({edgeX(x), top, edgeX(end) - edgeX(x), height}, FromArgb(pixel));
            x = end;
        }
    }
}

int Gui::LineHeight(const GuiStyle& style) {
    auto* service = mEngine.GetService<TextService>();
    // Without a text service the font size stands in for the measured height.
    if (!service) return style.fontSize;
    // The sample has a tall letter and one that reaches below the baseline, so the height covers
    // both.
    return static_cast<int>(std::lround(service->Measure("Ag", ToTextStyle(style, 0)).size.y));
}

// --- GuiComponent

void GuiComponent::OnCreated() {
    // The pass that calls OnGui exists once something draws in it.
    GuiService::Get(GetEngine());
}

}  // namespace Brakk::DevTools
