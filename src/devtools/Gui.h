#pragma once
// The developer overlays' immediate-mode drawing: boxes, labels, buttons, toggles and pictures, laid out
// in output pixels (origin top left, y down) and drawn over everything else at screen scale.
//
// A component that draws this way derives from GuiComponent and fills in OnGui, which runs once in each
// drawn frame after everything else (the world and the widgets), in scene order with the other overlays:
//
//   void FrameCounter::OnGui(Gui& gui) {
//       gui.Box({x, y, w, h}, "frame", boxStyle);
//       gui.Label({x, y, w, h}, std::to_string(frameCount), labelStyle);
//   }
//
// Buttons and toggles answer to the mouse: a click is a left button pressed and released inside them.

#include "engine/base/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Brakk::Engine {
class Renderer;
class Texture;
}  // namespace Brakk::Engine

namespace Brakk::DevTools {

using Engine::Color;
using Engine::PixelRect;

// Where a text sits in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct GuiStyle {
    int fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool bold = false;
    Color textColor{1, 1, 1, 1};
};

// The overlays' pass over the screen, and their shared state: the flat texture they fill with and the
// mouse press that buttons compare a release with. Added on first use.
class GuiService : public Engine::EngineService, public Engine::ScreenLayer {
  public:
    static GuiService& Get(Engine::Engine& engine);
    explicit GuiService(Engine::Engine& engine);
    ~GuiService() override;

    void DrawOverScene(Engine::RenderContext& context) override;

    void OnFrameBegin(Engine::Engine& engine) override;
    void OnShutdown(Engine::Engine& engine) override;

    // A white pixel, made on first use; none without a renderer.
    const Engine::Texture* White(Engine::Renderer& renderer);
    // Output pixels where the left button went down last, while it is held or released this frame.
    std::optional<glm::vec2> PressPosition() const { return mPress; }
    // The mouse in output pixels this frame, when there is a mouse.
    std::optional<glm::vec2> MousePosition() const { return mMouse; }
    bool Released() const { return mReleased; }

  private:
    Engine::Engine& mEngine;
    Engine::Renderer* mRenderer = nullptr;
    std::shared_ptr<Engine::Texture> mWhite;
    std::optional<glm::vec2> mPress;
    std::optional<glm::vec2> mMouse;
    bool mReleased = false;
};

// One overlay pass over a render context; made by GuiDrawable.
class Gui {
  public:
    Gui(Engine::Engine& engine, Engine::RenderContext& context);

    // The output's size in pixels.
    glm::ivec2 ScreenSize() const { return mScreen; }

    void Fill(const PixelRect& rect, Color color);
    // A dark box with a thin frame and its title placed by the style's alignment.
    void Box(const PixelRect& rect, std::string_view title, const GuiStyle& style);
    // The text placed in the rectangle by the style and clipped to it.
    void Label(const PixelRect& rect, std::string_view text, const GuiStyle& style);
    // True in the frame it is clicked.
    bool Button(const PixelRect& rect, std::string_view text, const GuiStyle& style);
    // A check box with its text; returns the value after this frame's click.
    bool Toggle(const PixelRect& rect, bool value, std::string_view text, const GuiStyle& style);
    // A picture stretched over the rectangle, every pixel a sharp block (no smoothing).
    void Picture(const PixelRect& rect, const Engine::Image& image);

    // The height of one line of a label in this style, in pixels.
    int LineHeight(const GuiStyle& style);
    bool MouseOver(const PixelRect& rect) const;

  private:
    Engine::Engine& mEngine;
    Engine::RenderContext& mContext;
    Engine::Renderer* mRenderer;
    GuiService& mService;
    glm::ivec2 mScreen{0, 0};
};

// A component whose OnGui runs once in every drawn frame while it is active and enabled, over everything
// else.
class GuiComponent : public Engine::Component {
  public:
    virtual void OnGui(Gui& gui) = 0;

  protected:
    void OnCreated() override;
};

}  // namespace Brakk::DevTools
