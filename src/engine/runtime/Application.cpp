#include "engine/runtime/Application.h"

#include "engine/anim/CastLibrary.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Yaml.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/input/ActionMap.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/runtime/TemplateReadAhead.h"
#include "engine/system/ProcessMemory.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextService.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UIService.h"
#include "engine/video/VideoRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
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

// The first scene's pictures, made on a worker while the window and the renderer are made: its sprites,
// loaded into a library of their own, and their pictures as the main camera will show them; and the
// templates and data files that it names.
struct FirstPictures {
    // The YAML files that the scene names and those that they name in turn, parsed.
    std::vector<std::pair<std::string, Value>> documents;
    // The other sprites that the scene and those files name and the whole drawings of its cast, loaded
    // with their documents into the library that the pictures' sprites join.
    SpritesAhead ahead;
    int height = 0;  // the window's, in pixels
    float pixelsPerUnit = 0;
    std::vector<std::pair<std::shared_ptr<Sprite>, Image>> pictures;
};

// What the first scene needs of the content folder, as far as its file tells: read on a worker while the
// window opens, as a head start only (the scene's own load reads and reports everything as usual).
struct FirstScene {
    std::vector<std::pair<std::string, Value>> documents;  // the scene list and the scene, parsed
    ContentNames names;                 // the characters, templates, data files and sprites it names
    std::vector<std::string> pictures;  // the sprites of its sprite renderers drawn at their own size
    float cameraSize = 0;               // the main camera's half height, when it fills the window
    std::future<FirstPictures> drawn;   // their pictures, being made
};

// The sprites that the sprite renderers of unscaled nodes show, and the size of a main camera that fills the
// window; nodes made from templates are left to the scene's load.
void CollectPictures(const Value& nodes, FirstScene& out) {
    if (!nodes.IsList()) return;
    for (const Value& node : nodes.Items()) {
        if (!node.IsMap() || node.Get("scale") || node.Get("template")) continue;
        const Value* components = node.Get("components");
        static const std::vector<Value> none;
        for (const Value& component : components && components->IsList() ? components->Items() : none) {
            const Value* kind = component.IsMap() ? component.Get("class") : nullptr;
            if (!kind || !kind->IsScalar()) continue;
            if (kind->Text() == "Brakk.Engine.SpriteRenderer") {
                const Value* sprite = component.Get("sprite");
                if (sprite && sprite->IsScalar() && !sprite->Text().empty())
                    out.pictures.push_back(sprite->Text());
            } else if (kind->Text() == "Brakk.Engine.Camera" && out.cameraSize == 0) {
                const Value* main = component.Get("main");
                const Value* size = component.Get("size");
                if (main && main->IsScalar() && main->Text() == "true" && size && size->IsScalar() &&
                    !component.Get("viewport")) {
                    char* end = nullptr;
                    float half = std::strtof(size->Text().c_str(), &end);
                    if (end && *end == '\0' && half > 0 && std::isfinite(half)) out.cameraSize = half;
                }
            }
        }
        if (const Value* children = node.Get("children")) CollectPictures(*children, out);
    }
}

// The whole drawings of the characters ("cast/jasko/front.svg"), which their puppets' parts are cut from.
std::vector<std::string> CastDrawings(const std::filesystem::path& contentFolder,
                                      const std::vector<std::string>& cast) {
    std::vector<std::string> drawings;
    for (const std::string& character : cast) {
        std::error_code ec;
        std::vector<std::string> found;
        for (const auto& entry :
             std::filesystem::directory_iterator(contentFolder / "cast" / character, ec)) {
            if (entry.path().extension() == ".svg")
                found.push_back("cast/" + character + "/" + entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        drawings.insert(drawings.end(), found.begin(), found.end());
    }
    return drawings;
}

// Reads the YAML files, and those they name, and loads the sprites that the scene and they name; with a
// window `height` pixels high then makes the pictures at the main camera's scale. A file that cannot be
// read is left to its use, which reports it.
FirstPictures MakePictures(const Paths& paths, std::vector<std::string> files,
                           const std::vector<std::string>& names, std::vector<std::string> sprites,
                           int height, float cameraSize) {
    FirstPictures made;
    ContentNames named;
    named.files = std::move(files);
    made.documents = ReadNamedFiles(paths, named);
    // All of them stay parsed until the engine's library takes them over, which lets go of the least
    // recently used beyond its number: the scene's own sprites and its cast's drawings, which its first
    // frame draws, are loaded last, after those that the files name.
    std::erase_if(named.sprites, [&](const std::string& sprite) {
        return std::find(sprites.begin(), sprites.end(), sprite) != sprites.end();
    });
    named.sprites.insert(named.sprites.end(), sprites.begin(), sprites.end());
    made.ahead = SpriteLibrary::LoadAhead(paths.ContentFolder(), named.sprites,
                                          SpriteLibrary::kDefaultSvgUnitsPerWorldUnit, named.sprites.size());
    if (height <= 0 || !(cameraSize > 0)) return made;
    made.height = height;
    made.pixelsPerUnit = static_cast<float>(height) / (2 * cameraSize);
    const float pixelsPerUnit = made.pixelsPerUnit;
    for (const std::string& name : names) {
        std::string error;
        // What does not load or draw here is reported by the scene's own load and drawing.
        std::shared_ptr<Sprite> sprite = made.ahead.library->Load(name, error);
        if (!sprite) continue;
        std::optional<Image> image = sprite->Rasterise(Renderer::RasterScale(pixelsPerUnit), false, &error);
        if (image) made.pictures.emplace_back(std::move(sprite), std::move(*image));
    }
    return made;
}

// With a window `height` pixels high, the scene's pictures are made on a worker of their own as soon as the
// scene's file is read.
FirstScene ReadFirstScene(const Paths& paths, const std::string& firstScene, int height) {
    FirstScene first;
    std::string error;
    const std::string listPath = "scenes/scenes.yaml";
    auto listFile = paths.Content(listPath);
    auto list = listFile ? ParseYamlFile(*listFile, listPath, error) : std::nullopt;
    if (!list) return first;
    std::string scenePath;
    static const std::vector<Value> none;
    for (const Value& item : list->IsList() ? list->Items() : none) {
        std::optional<SceneInfo> scene = AssetDatabase::SceneListEntry(item);
        if (!scene) continue;
        if (firstScene.empty() || NameEquals(firstScene, scene->path) ||
            NameEquals(firstScene, scene->name)) {
            scenePath = scene->path;
            break;
        }
    }
    first.documents.emplace_back(listPath, std::move(*list));
    auto sceneFile = scenePath.empty() ? std::nullopt : paths.Content(scenePath);
    if (auto scene = sceneFile ? ParseYamlFile(*sceneFile, scenePath, error) : std::nullopt) {
        if (const Value* nodes = scene->IsMap() ? scene->Get("nodes") : nullptr) {
            CollectNames(*nodes, first.names);
            CollectPictures(*nodes, first);
        }
        first.documents.emplace_back(scenePath, std::move(*scene));
    }
    std::vector<std::string> sprites = first.names.sprites;
    for (std::string& drawing : CastDrawings(paths.ContentFolder(), first.names.cast))
        sprites.push_back(std::move(drawing));
    std::vector<std::string> pictures;
    if (height > 0 && first.cameraSize > 0) pictures = first.pictures;
    if (!pictures.empty() || !sprites.empty() || !first.names.files.empty()) {
        first.drawn = std::async(
            std::launch::async, [paths, files = first.names.files, pictures = std::move(pictures),
                                 sprites = std::move(sprites), height, size = first.cameraSize]() mutable {
                return MakePictures(paths, std::move(files), pictures, std::move(sprites), height, size);
            });
    }
    return first;
}

}  // namespace

std::unique_ptr<Application> Application::Create(const ApplicationOptions& options, std::string& error) {
    // Before any of the engine's threads exists.
    ProcessMemory::Configure();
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

    // Finding the sound system takes a while: it is done on a worker while the window opens.
    std::shared_ptr<AudioDeviceOpening> audioDevice;
    if (!options.offscreen) audioDevice = Audio::StartOpeningDefaultDevice();

    // The first text looks its fonts up, which takes a while: the text layouter is made, and its default
    // font found and drawn once, on a worker while the window opens.
    auto makeLayouter = [] {
        TextLayouter made;
        made.Render("Brakk", TextStyle{});
        return made;
    };
    std::future<TextLayouter> layouter = std::async(std::launch::async, makeLayouter);
    // In a window, a second one lays out the texts of a screen just made on a worker, before its first
    // draw; offscreen no frame is drawn while a screen is made.
    std::future<TextLayouter> aheadLayouter;
    if (!options.offscreen) aheadLayouter = std::async(std::launch::async, makeLayouter);

    std::unique_ptr<Application> app(new Application());
    app->mFreeMemory = std::make_unique<ProcessMemory::FreeMemoryWatch>();
    app->mEngine = std::make_unique<Engine>(std::move(engineOptions));
    Engine& engine = *app->mEngine;
    if (options.readAhead) options.readAhead(engine);

    // The first scene's file is read on a worker while the window opens, and in a window its backdrops'
    // pictures are made at the scale that the window's height gives them (taken only when the window has
    // that height), after the templates and data files that it names, and the sprites that they name; the
    // cast is read on workers while the renderer is made. The cast library and the asset database join the
    // engine's services in their usual places below.
    std::future<FirstScene> firstScene = std::async(
        std::launch::async,
        [paths = engine.GetPaths(), name = options.firstScene,
         height = options.offscreen ? 0 : options.height] { return ReadFirstScene(paths, name, height); });
    // The input's action maps likewise.
    std::future<std::pair<std::optional<ActionSet>, std::vector<std::string>>> actions =
        std::async(std::launch::async, [paths = engine.GetPaths()] {
            std::vector<std::string> errors;
            std::optional<ActionSet> set = ActionSet::Read(paths, "input/actions.yaml", errors);
            return std::pair(std::move(set), std::move(errors));
        });
    auto cast = std::make_unique<CastLibrary>(engine.GetPaths().ContentFolder() / "cast");
    // What all characters share is read at once.
    cast->Preload({});
    auto database = std::make_unique<AssetDatabase>(engine);
    std::future<FirstPictures> firstPictures;
    auto startReading = [&] {
        FirstScene first = firstScene.get();
        cast->Preload(first.names.cast);
        for (auto& [path, document] : first.documents) database->AddDocument(path, std::move(document));
        firstPictures = std::move(first.drawn);
    };

    // Services are called in the order they are added: window events, input, physics, animation and
    // tweens, sound, drawing.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    if (options.offscreen) {
        startReading();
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
        windowOptions.desktopInput = !options.virtualInput;
        auto madeWindow = Window::Create(windowOptions);
        if (!madeWindow.window) {
            error = madeWindow.error;
            return nullptr;
        }
        window = std::move(madeWindow.window);
        startReading();
        auto made = Renderer::CreateForWindow(*window, {.vsync = options.vsync});
        if (!made.renderer) {
            error = made.error;
            return nullptr;
        }
        renderer = std::move(made.renderer);
    }
    engine.AddService(std::move(database));
    // Added here, not on its first use, which may come while the engine goes through its services.
    TemplateReadAhead& readAhead = TemplateReadAhead::Of(engine);
    UseContentScenes(engine);
    // Offscreen nothing is drawn while a scene loads: it is read in the frames it always took, and no
    // screen is read ahead of its making.
    if (options.offscreen) {
        engine.Scenes().SetStepwiseReading(false);
        readAhead.SetEnabled(false);
    }
    if (window) app->mWindow = engine.AddService(std::move(window));
    Input& input = Input::Install(engine);
    // Touches come normalised to the window: they are scaled by its size from the first frame on, not
    // only once it has been resized.
    const glm::ivec2 pixels = renderer->OutputSize();
    if (pixels.x > 0 && pixels.y > 0) input.SetWindowSize({float(pixels.x), float(pixels.y)});
    auto [actionSet, actionErrors] = actions.get();
    for (const std::string& problem : actionErrors) Log::Error("Input: {}", problem);
    if (actionSet) input.SetActions(std::move(*actionSet));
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
    audioOptions.openingDevice = std::move(audioDevice);
    if (options.offscreen)
        audioOptions.output = options.loopbackAudio ? AudioOutput::Loopback : AudioOutput::Silent;
    Audio::Install(engine, audioOptions);
    // The clock's count starts as the renderer was made; scenes may change it from then on.
    engine.GetTime().SetVSyncCount(renderer->WaitsForRefresh() ? 1 : 0);
    app->mRenderer = engine.AddService(std::move(renderer));
    RegisterRenderClasses(engine);
    engine.AddService(std::move(cast));
    RegisterAnimClasses(engine);
    RegisterVideoClasses(engine);
    TextService::Install(engine).AdoptLayouter(layouter.get());
    if (aheadLayouter.valid()) TextService::Install(engine).AdoptAheadLayouter(aheadLayouter.get());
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
    // The files read ahead join the asset database; the sprites loaded ahead, the sprite library (and are
    // held until the first frame has drawn the scene); the pictures, the renderer's, when the window has the
    // height they were made for.
    FirstPictures pictures = firstPictures.valid() ? firstPictures.get() : FirstPictures{};
    for (auto& [path, document] : pictures.documents) db->AddDocument(path, std::move(document));
    if (auto* library = engine.GetService<SpriteLibrary>())
        app->mHeldAhead = library->Adopt(std::move(pictures.ahead));
    if (app->mRenderer->OutputSize().y == pictures.height) {
        for (const auto& [sprite, image] : pictures.pictures)
            app->mRenderer->AdoptPicture(sprite, pictures.pixelsPerUnit, image);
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
    mHeldAhead.clear();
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
        if (fps > 0 && mEngine->GetTime().Paced()) {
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
