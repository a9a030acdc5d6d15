#pragma once
// Overlays that show how fast the game draws: the frame rate in a text, the count of drawn frames, a
// graph of the last 256 frame times, and a debug panel with the vertical-sync count, the frame rate and
// a free line of text. Each acts only where a scene places it.

#include "devtools/DevText.h"
#include "devtools/Gui.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>

namespace Brakk::DevTools {

// Writes the frame rate into the text on its node, refreshRate times a second while enabled.
class FPSCounter : public Engine::Component {
  public:
    float Fps() const { return mFps; }
    // Writes the frame rate into the text, when there is one.
    void FPSUpdate();
    // The frame rate as shown: at least two digits before the point, two after.
    static std::string Format(float fps);
    bool IsUpdating() const { return mUpdater.IsRunning(); }

    template <class F>
    static void Reflect(F& f) {
        f.Field("showFps", &FPSCounter::mShowFps);
        f.Field("refreshRate", &FPSCounter::mRefreshRate);
    }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

  private:
    Engine::Routine UIUpdater();

    bool mShowFps = true;
    int mRefreshRate = 2;  // refreshes a second
    float mFps = 0;
    Engine::Handle<TextComponent> mFpsText;
    Engine::RoutineHandle mUpdater;
};

// Draws the number of frames drawn since it started, in a small box in the lower right.
class FrameCounter : public GuiComponent {
  public:
    static constexpr int FontSize = 24;

    int FrameCount() const { return mFrameCount; }
    int SafeZone() const { return mSafeZone; }

    template <class F>
    static void Reflect(F&) {}

  protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnGui(Gui& gui) override;

  private:
    int mFrameCount = 0;
    int mSafeZone = 0;  // pixels kept clear at the right edge
};

// A graph and figures of the last 256 frame times. The graph is 256 x 128 pixels, 50 ms at the top.
class JitterFPS : public GuiComponent {
  public:
    static constexpr int PixelWidth = 256;
    static constexpr int PixelHeight = 128;
    static constexpr float DeltaTimeMax = 0.05f;  // seconds at the top row
    static const Color ColorDarkGrey;

    // The graph's row (0 at the bottom) of a frame time in seconds.
    static int RowOf(float seconds);
    // Oldest first, seconds.
    const std::deque<float>& Samples() const { return mSamples; }
    // The graph's pixel at column x and row y (0 at the bottom), 0xAARRGGBB.
    std::uint32_t GraphPixel(int x, int y) const;
    // The six lines of figures, as drawn.
    std::array<std::string, 6> Figures() const;

    template <class F>
    static void Reflect(F&) {}

    JitterFPS();

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnGui(Gui& gui) override;

  private:
    void Redraw();

    std::deque<float> mSamples;
    Engine::Image mGraph;  // rows from the top
};

// A panel with the vertical-sync count, the frame rate and a free debug text, refreshed refreshRate
// times a second while shown. The panel's canvas is the first drawable on its node (a background), when
// it has one; the text is the first text below it.
class DebugPanel : public Engine::Component {
  public:
    // The panel of the running engine: the stored one, else the first found in the scene.
    static DebugPanel* Instance();
    static bool IsVisible();
    static void SetIsVisible(bool visible);
    static void SetDebugText(std::string text);
    static const std::string& DebugText();
    static void Clear() { SetDebugText(""); }

    float Fps() const { return mFps; }
    TextComponent* Text() const { return mText.Get(); }
    // The line the panel shows now.
    std::string PanelText() const;

    template <class F>
    static void Reflect(F& f) {
        f.Field("refreshRate", &DebugPanel::mRefreshRate);
        f.Field("canvas", &DebugPanel::mCanvas);
    }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    Engine::Routine UIUpdater();

    int mRefreshRate = 2;
    float mFps = 0;
    Engine::Handle<TextComponent> mText;
    Engine::Handle<Engine::Drawable> mCanvas;
    Engine::RoutineHandle mUpdater;
};

}  // namespace Brakk::DevTools
