/*
 * Measures frame times and shows them as text or as overlay drawing. FPSCounter and DebugPanel
 * store the latest frame's rate in OnFrame and leave the writing to a timed routine, so their text
 * shows one frame's rate and not an average. FrameCounter and JitterFPS collect in OnFrame and
 * draw in OnGui. DebugPanel's static calls go through an engine service that holds the free text
 * and the current panel, which all panels of that engine share.
 */
#include "devtools/FrameDisplays.h"

#include "devtools/TimingSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace Brakk::DevTools {

using namespace Brakk::Engine;

namespace {

// A delta of 0.02 s gives 50; a delta of zero gives 0 and not infinity.
float FrameRateOf(float delta) {
    return delta > 0 ? 1.0f / delta : 0.0f;
}

// Seconds between refreshes; none for a rate that cannot refresh.
std::optional<float> RefreshPeriod(int refreshRate) {
    // A rate of 2 gives 0.5 s. For zero or less the routines write their text once and end.
    if (refreshRate <= 0) return std::nullopt;
    return 1.0f / static_cast<float>(refreshRate);
}

int ScreenWidth(Brakk::Engine::Engine& engine) {
    if (auto* renderer = engine.GetService<Renderer>()) return renderer->OutputSize().x;
    return 0;
}

}  // namespace

// --- FPSCounter

std::string FPSCounter::Format(float fps) {
    // The width of 5 includes the point and the decimals: 7.5 becomes "07.50", and 123.456 becomes
    // "123.46".
    return fmt::format("{:05.2f}", fps);
}

void FPSCounter::FPSUpdate() {
    if (auto* text = mFpsText.Get()) text->SetText(Format(mFps));
}

void FPSCounter::OnCreated() {
    // OnEnabled starts the routine only if this handle is set, so the text has to be on the node
    // by now.
    if (auto* text = FindText(GetNode())) mFpsText = text->GetHandle<TextComponent>();
}

void FPSCounter::OnFrame() {
    mFps = FrameRateOf(GetEngine().GetTime().Delta());
}

void FPSCounter::OnEnabled() {
    // The flag is read only here, so a change to it counts from the next time the component is
    // enabled.
    if (mShowFps && mFpsText.Get()) mUpdater = StartRoutine(UIUpdater());
}

void FPSCounter::OnDisabled() {
    StopRoutine(mUpdater);
}

Routine FPSCounter::UIUpdater() {
    // Read once for each run of the routine; a new refresh rate takes effect when the routine
    // starts again.
    auto period = RefreshPeriod(mRefreshRate);
    // The first write comes before any wait, so the text does not stay stale for a whole period.
    FPSUpdate();
    if (!period) co_return;
    while (Enabled()) {
        co_await WaitSeconds(*period);
        FPSUpdate();
    }
}

// --- FrameCounter

void FrameCounter::OnStarted() {
    // Five percent of the width, 96 pixels at 1920, taken once at the start and not adapted to a
    // later change of size.
    mSafeZone = static_cast<int>(static_cast<float>(ScreenWidth(GetEngine())) * 0.05f);
}

void FrameCounter::OnFrame() {
    ++mFrameCount;
}

void FrameCounter::OnGui(Gui& gui) {
    GuiStyle label;
    label.fontSize = FontSize;
    label.alignment = TextAnchor::LowerLeft;
    label.wordWrap = false;
    GuiStyle box;
    box.alignment = TextAnchor::UpperRight;
    glm::ivec2 screen = gui.ScreenSize();
    // The width gives up the safe zone, so the box ends that far from the right edge: at 1920 it
    // runs from 1720 to 1824.
    PixelRect rect{screen.x - 200, screen.y - 100, 200 - mSafeZone, gui.LineHeight(label) + 16};
    // Title and number share one rectangle and keep apart by using opposite corners.
    gui.Box(rect, "frame", box);
    gui.Label(rect, std::to_string(mFrameCount), label);
}

// --- JitterFPS

const Color JitterFPS::ColorDarkGrey{0.3f, 0.3f, 0.3f, 1};

JitterFPS::JitterFPS() {
    mGraph.width = PixelWidth;
    mGraph.height = PixelHeight;
    // Opaque black, one value for each pixel. Redraw refills this buffer without resizing it, so
    // its index arithmetic depends on the size set here.
    mGraph.pixels.assign(static_cast<std::size_t>(PixelWidth) * PixelHeight, 0xff000000u);
}

int JitterFPS::RowOf(float seconds) {
    // 10 ms gives 25.6 and so row 26. 50 ms gives 128, one past the top, which the clamp brings
    // down to 127, as it does for longer frames.
    int row = RoundToInt(seconds / DeltaTimeMax * static_cast<float>(PixelHeight));
    return std::clamp(row, 0, PixelHeight - 1);
}

std::uint32_t JitterFPS::GraphPixel(int x, int y) const {
    // The image stores its top row first, so row 0 of the graph is image row 127.
    return mGraph.At(x, PixelHeight - 1 - y);
}

void JitterFPS::OnCreated() {
    // The base call sets up the service that calls OnGui; without it this overlay may not be
    // drawn.
    GuiComponent::OnCreated();
    GetEngine().Scenes().KeepAcrossLoads(&GetNode());
    // Starts with a full window of 10 ms samples, so each graph column has a value and Redraw has
    // a minimum and maximum to read. These fillers count in the figures until 256 frames have
    // passed.
    mSamples.assign(PixelWidth, 0.01f);
    Redraw();
}

void JitterFPS::OnFrame() {
    // One sample leaves for each that enters, which keeps the count at 256, one for each column.
    mSamples.pop_front();
    mSamples.push_back(GetEngine().GetTime().Delta());
    Redraw();
}

void JitterFPS::Redraw() {
    std::fill(mGraph.pixels.begin(), mGraph.pixels.end(), 0xff000000u);
    auto [low, high] = std::minmax_element(mSamples.begin(), mSamples.end());
    auto grey = static_cast<std::uint32_t>(RoundToInt(ColorDarkGrey.r * 255));
    std::uint32_t darkGrey = 0xff000000u | grey << 16 | grey << 8 | grey;
    // The lines for the shortest and longest time are painted before the samples, so the white
    // points stay visible on top of them.
    for (float sample : {*low, *high}) {
        int row = PixelHeight - 1 - RowOf(sample);
        std::fill_n(mGraph.pixels.begin() + static_cast<std::ptrdiff_t>(row) * PixelWidth, PixelWidth,
                    darkGrey);
    }
    for (int i = 0; i < PixelWidth && i < static_cast<int>(mSamples.size()); ++i) {
        int row = PixelHeight - 1 - RowOf(mSamples[static_cast<std::size_t>(i)]);
        mGraph.pixels[static_cast<std::size_t>(row) * PixelWidth + i] = 0xffffffffu;
    }
}

std::array<std::string, 6> JitterFPS::Figures() const {
    float sum = std::accumulate(mSamples.begin(), mSamples.end(), 0.0f);
    float mean = mSamples.empty() ? 0 : sum / static_cast<float>(mSamples.size());
    auto [low, high] = std::minmax_element(mSamples.begin(), mSamples.end());
    float current = mSamples.empty() ? 0 : mSamples.back();
    // How far the longest time exceeds the shortest: 10 ms and 15 ms give 50. A shortest time of
    // zero gives 0 and avoids the division.
    float variation = *low > 0 ? (*high / *low - 1) * 100 : 0;
    return {fmt::format("DeltaTime (Average) = {:.3f}ms", mean * 1000),
            fmt::format("FrameRate (Average) = {:.0f}", FrameRateOf(mean)),
            fmt::format("{:.3f}ms", current * 1000),
            fmt::format("deltaTimeMin = {:.3f}ms", *low * 1000),
            fmt::format("deltaTimeMax = {:.3f}ms", *high * 1000),
            fmt::format("% Variation = {:.1f}%", variation)};
}

void JitterFPS::OnGui(Gui& gui) {
    GuiStyle label;
    label.fontSize = 13;  // the longest line fills the 200 pixels of its rectangle
    label.wordWrap = false;
    auto lines = Figures();
    for (std::size_t i = 0; i < lines.size(); ++i)
        gui.Label({10, 10 + 20 * static_cast<int>(i), 200, 20}, lines[i], label);
    // Stretched over the full screen width and to twice its height, so each graph row is two
    // pixels high.
    gui.Picture({0, 200, gui.ScreenSize().x, 256}, mGraph);
    gui.Label({200, 180, 400, 20}, "x: the last 256 frames, y: frame time (0 to 50 ms)", label);
}

// --- DebugPanel

namespace {

// What the panels of one engine share: the free text and the panel found first.
struct DebugPanelShared : EngineService {
    std::string debugText;
    Handle<DebugPanel> instance;

    // Adds the service on first use; without an engine there is nothing to hold it, so callers
    // must test for null.
    static DebugPanelShared* Of(Brakk::Engine::Engine* engine) {
        if (!engine) return nullptr;
        if (auto* shared = engine->GetService<DebugPanelShared>()) return shared;
        return engine->AddService(std::make_unique<DebugPanelShared>());
    }
};

// DebugText returns a reference, so it needs a lasting string to refer to when no engine is
// running.
const std::string NoText;

}  // namespace

DebugPanel* DebugPanel::Instance() {
    Brakk::Engine::Engine* engine = Brakk::Engine::Engine::Current();
    auto* shared = DebugPanelShared::Of(engine);
    if (!shared) return nullptr;
    // The stored handle spares the search. A search that finds nothing is not remembered, so the
    // next call looks again.
    if (DebugPanel* stored = shared->instance.Get()) return stored;
    DebugPanel* found = engine->FindFirst<DebugPanel>(true);
    if (found) shared->instance = found->GetHandle<DebugPanel>();
    return found;
}

bool DebugPanel::IsVisible() {
    DebugPanel* panel = Instance();
    if (!panel || !panel->GetNode().ActiveInHierarchy()) return false;
    TextComponent* text = panel->mText.Get();
    if (!text || !text->IsActiveAndEnabled()) return false;
    Drawable* canvas = panel->mCanvas.Get();
    // A canvas is optional and counts only if there is one, while a missing text already made the
    // panel invisible above.
    return !canvas || canvas->Enabled();
}

void DebugPanel::SetIsVisible(bool visible) {
    DebugPanel* panel = Instance();
    if (!panel) return;
    // The canvas comes before the node because OnEnabled starts the refresh only if IsVisible
    // holds, and that needs an enabled canvas.
    if (Drawable* canvas = panel->mCanvas.Get()) canvas->SetEnabled(visible);
    panel->GetNode().SetActive(visible);
}

void DebugPanel::SetDebugText(std::string text) {
    if (auto* shared = DebugPanelShared::Of(Brakk::Engine::Engine::Current()))
        shared->debugText = std::move(text);
}

const std::string& DebugPanel::DebugText() {
    auto* shared = DebugPanelShared::Of(Brakk::Engine::Engine::Current());
    return shared ? shared->debugText : NoText;
}

std::string DebugPanel::PanelText() const {
    int vsync = TimingSettings::Get(GetEngine()).VSyncCount();
    // The rate is padded to six characters, so 60 reads "060.00"; the free text starts on the next
    // line.
    return fmt::format("VSync: {} | {:06.2f}\n{}", vsync, mFps, DebugText());
}

void DebugPanel::OnCreated() {
    if (!mCanvas.Get()) {
        if (auto* canvas = GetNode().GetComponent<Drawable>()) mCanvas = canvas->GetHandle<Drawable>();
    }
    auto* shared = DebugPanelShared::Of(&GetEngine());
    // The first panel created becomes the shared one; later panels leave it in place while it
    // lives.
    if (!shared->instance.Get()) shared->instance = GetHandle<DebugPanel>();
    if (auto* text = FindTextInChildren(GetNode(), true)) mText = text->GetHandle<TextComponent>();
}

void DebugPanel::OnEnabled() {
    // Clears the text shared by all panels, so a text set before a panel is enabled is lost.
    SetDebugText("");
    if (IsVisible()) mUpdater = StartRoutine(UIUpdater());
}

void DebugPanel::OnDisabled() {
    StopRoutine(mUpdater);
}

void DebugPanel::OnFrame() {
    mFps = FrameRateOf(GetEngine().GetTime().Delta());
}

void DebugPanel::OnDestroyed() {
    // Asks for the service without adding it, so destroying a panel never creates one.
    auto* shared = GetEngine().GetService<DebugPanelShared>();
    // A destroyed panel's handle already reads as none; clear it so that the next panel is looked for.
    if (shared && (!shared->instance.Get() || shared->instance.Get() == this)) shared->instance = nullptr;
}

Routine DebugPanel::UIUpdater() {
    auto period = RefreshPeriod(mRefreshRate);
    while (true) {
        if (auto* text = mText.Get()) text->SetText(PanelText());
        // Enabled is tested on both sides of the wait, so a panel disabled in the meantime gets no
        // further text.
        if (!period || !Enabled()) co_return;
        co_await WaitSeconds(*period);
        if (!Enabled()) co_return;
    }
}

}  // namespace Brakk::DevTools
