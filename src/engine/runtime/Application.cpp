#include "engine/runtime/Application.h"

#include "engine/anim/CastLibrary.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Yaml.h"
#include "engine/audio/Audio.h"
#include "engine/base/Names.h"
#include "engine/input/ActionMap.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/text/TextService.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UIService.h"
#include "engine/video/VideoRenderer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Brakk::Engine {

namespace {

// Shows the input's cursor on the window: at the end of each frame in which the game changed it, so
// that the next frame's events come with the cursor the game asked for.
class CursorToWindow : public EngineService {
  public:
    CursorToWindow(const Input& input, Window& window) : mInput(input), mWindow(window) {}

    void OnFrameEnd(Engine&) override {
        const Cursor& cursor = mInput.GetCursor();
        if (mApplied && cursor.Revision() == mRevision) return;
        mApplied = true;
        mRevision = cursor.Revision();
        MouseHold hold = cursor.Lock() == CursorLock::Locked     ? MouseHold::Locked
                         : cursor.Lock() == CursorLock::Confined ? MouseHold::Confined
                                                                 : MouseHold::Free;
        std::optional<CursorPicture> picture;
        if (const auto& image = cursor.Image()) {
            picture = CursorPicture{image->width, image->height, image->rgba, image->hotspot};
        }
        // A cursor the game draws itself leaves the system's hidden.
        bool visible = cursor.Visible() && cursor.DrawMode() != CursorDrawMode::Software;
        mWindow.ApplyCursor(visible, hold, picture);
    }

  private:
    const Input& mInput;
    Window& mWindow;
    bool mApplied = false;
    std::uint64_t mRevision = 0;
};

// The characters whose clips a scene's nodes name ("cast/<character>/anims.yaml#<animation>"), each once.
void CollectCast(const Value& value, std::vector<std::string>& out) {
    if (value.IsScalar()) {
        constexpr std::string_view prefix = "cast/", suffix = "/anims.yaml#";
        std::string_view text = value.Text();
        auto end = text.find(suffix);
        if (!text.starts_with(prefix) || end == std::string_view::npos || end <= prefix.size()) return;
        std::string name(text.substr(prefix.size(), end - prefix.size()));
        if (std::none_of(out.begin(), out.end(), [&](const std::string& n) { return NameEquals(n, name); }))
            out.push_back(std::move(name));
        return;
    }
    for (const Value& item : value.Items()) CollectCast(item, out);
    for (const auto& [key, item] : value.Entries()) CollectCast(item, out);
}

// The characters that the first scene shows, read from its file; none when it cannot be told. Only a
// head start: the scene's own load reads and reports everything as usual.
std::vector<std::string> FirstSceneCast(const Paths& paths, std::string_view firstScene) {
    std::vector<std::string> cast;
    std::string error;
    auto listFile = paths.Content("scenes/scenes.yaml");
    auto list = listFile ? ParseYamlFile(*listFile, "scenes/scenes.yaml", error) : std::nullopt;
    if (!list || !list->IsList()) return cast;
    for (const Value& item : list->Items()) {
        const Value* path = item.IsMap() ? item.Get("path") : &item;
        const Value* name = item.IsMap() ? item.Get("name") : nullptr;
        if (!path || !path->IsScalar()) continue;
        std::string stem = std::filesystem::path(path->Text()).stem().string();
        if (!firstScene.empty() && !NameEquals(firstScene, path->Text()) &&
            !NameEquals(firstScene, name && name->IsScalar() ? name->Text() : stem))
            continue;
        auto sceneFile = paths.Content(path->Text());
        if (auto scene = sceneFile ? ParseYamlFile(*sceneFile, path->Text(), error) : std::nullopt) {
            if (const Value* nodes = scene->IsMap() ? scene->Get("nodes") : nullptr)
                CollectCast(*nodes, cast);
        }
        break;
    }
    return cast;
}

}  // namespace

std::unique_ptr<Application> Application::Create(const ApplicationOptions& options, std::string& error) {
    auto content = options.contentFolder ? options.contentFolder : Paths::FindContentFolder();
    if (!content) {
        error = "Brakk: the content folder was not found beside the program";
        return nullptr;
    }
    EngineOptions engineOptions;
    engineOptions.paths = Paths(*content, options.dataFolder.value_or(Paths::DefaultDataFolder()));
    auto generated = options.generatedFolder ? options.generatedFolder : Paths::FindGeneratedFolder();
    if (generated && *generated != *content) engineOptions.paths.SetGeneratedFolder(*generated);
    engineOptions.seed = options.seed;
    engineOptions.virtualClock = options.virtualClock || options.offscreen;

    std::unique_ptr<Application> app(new Application());
    app->mEngine = std::make_unique<Engine>(std::move(engineOptions));
    Engine& engine = *app->mEngine;

    // The cast that the first scene shows is read on workers while the window and the renderer are made;
    // the library joins the engine's services in its usual place below.
    auto cast = std::make_unique<CastLibrary>(engine.GetPaths().ContentFolder() / "cast");
    cast->Preload(FirstSceneCast(engine.GetPaths(), options.firstScene));

    // Services are called in the order they are added: window events, input, physics, animation and
    // tweens, sound, drawing.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    if (options.offscreen) {
        auto made = Renderer::CreateOffscreen(options.width, options.height);
        if (!made.renderer) {
            error = made.error;
            return nullptr;
        }
        renderer = std::move(made.renderer);
    } else {
        WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        auto madeWindow = Window::Create(windowOptions);
        if (!madeWindow.window) {
            error = madeWindow.error;
            return nullptr;
        }
        window = std::move(madeWindow.window);
        auto made = Renderer::CreateForWindow(*window, {.vsync = options.vsync});
        if (!made.renderer) {
            error = made.error;
            return nullptr;
        }
        renderer = std::move(made.renderer);
    }
    UseContentScenes(engine);
    if (window) app->mWindow = engine.AddService(std::move(window));
    Input& input = Input::Install(engine);
    // Touches come normalised to the window: they are scaled by its size from the first frame on, not
    // only once it has been resized.
    const glm::ivec2 pixels = renderer->OutputSize();
    if (pixels.x > 0 && pixels.y > 0) input.SetWindowSize({float(pixels.x), float(pixels.y)});
    if (auto actions = ActionSet::Load(engine.GetPaths(), "input/actions.yaml"))
        input.SetActions(std::move(*actions));
    // The pointer meets the world through the main camera of the moment.
    input.Pointers().World().SetScreenToWorld([&engine](Vec2 pixels) {
        Camera* camera = Camera::Main(engine);
        return camera ? camera->ScreenToWorld(pixels) : pixels;
    });
    if (app->mWindow) engine.AddService(std::make_unique<CursorToWindow>(input, *app->mWindow));
    engine.AddService(std::make_unique<Physics>(engine));
    RegisterPhysicsComponents(engine.GetRegistry());
    Tweener::Install(engine);
    AudioOptions audioOptions;
    if (options.offscreen)
        audioOptions.output = options.loopbackAudio ? AudioOutput::Loopback : AudioOutput::Silent;
    Audio::Install(engine, audioOptions);
    app->mRenderer = engine.AddService(std::move(renderer));
    RegisterRenderClasses(engine);
    engine.AddService(std::move(cast));
    RegisterAnimClasses(engine);
    RegisterVideoClasses(engine);
    TextService::Install(engine);
    UI::UIService::Install(engine);
    if (auto* audio = engine.GetService<Audio>()) audio->LoadMixer("audio/mixer.yaml");

    if (options.registerClasses) options.registerClasses(engine);

    auto* db = engine.GetService<AssetDatabase>();
    if (!db->LoadSceneList()) {
        error = "Brakk: the content's scene list cannot be read";
        return nullptr;
    }
    if (engine.Scenes().BuildList().empty()) {
        error = "Brakk: the content's scene list is empty";
        return nullptr;
    }
    Scene* first =
        options.firstScene.empty() ? engine.Scenes().Load(0) : engine.Scenes().Load(options.firstScene);
    if (!first) {
        error = "Brakk: the first scene cannot be loaded";
        return nullptr;
    }
    return app;
}

Application::~Application() {
    if (mEngine) mEngine->Quit();
}

void Application::Frame(double realSeconds) {
    mEngine->RunFrame(realSeconds);
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!mEngine->QuitRequested()) {
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Frame(dt);
        // Without vertical sync, keep to the target frame rate instead of spinning.
        int fps = mEngine->GetTime().TargetFrameRate();
        if (fps > 0) {
            auto frameEnd =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    mEngine->Quit();
    return 0;
}

bool Application::SaveScreenshot(const std::filesystem::path& file) {
    return mRenderer && mRenderer->SaveScreenshot(file);
}

}  // namespace Brakk::Engine
