/*
 * Sets up an engine around the logic test level so that mini games can be played by scripted
 * input. The constructor installs the services, input and camera and adds the drawer, the chest
 * and their actions; StartLevel() then attaches the handlers and starts the level. After that a
 * Start function gives the player a job and runs frames until the matching game is current. Those
 * frames go through `play`, whose callback steps the engine and notes the actions that the
 * player's jobs report, which is the record ActionStarted() searches.
 */
#include "minigames/MiniGameFixture.h"

#include "minigames/MiniGameTypes.h"

#include "logic/jobs/ItemJobs.h"

#include "localization/TextResources.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/input/ActionMap.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextService.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Brakk::Game::MiniGames::Testing {

namespace {
std::filesystem::path ContentFolder() {
    return std::filesystem::path(BRAKK_SOURCE_DIR) / "content";
}
}  // namespace

InputDevice TestLevelInput::CurrentDevice() const {
    switch (mInput.LastUsedDevice()) {
        case Engine::InputDeviceKind::KeyboardMouse:
            return InputDevice::MouseKeyboard;
        case Engine::InputDeviceKind::Controller:
            return InputDevice::GamePad;
        case Engine::InputDeviceKind::Touch:
            return InputDevice::Touch;
        case Engine::InputDeviceKind::None:
            break;
    }
    return InputDevice::None;
}

// Opposite keys cancel out. A stick replaces the keys' sum only when it is strictly longer, so
// keys win a tie: Left and Up give (-1, 1) of length 1.41, which a stick pushed to length 1 does
// not displace, while with no key held a stick at 0.3 already counts.
Engine::Vec2 TestLevelInput::MoveAxis() const {
    Engine::Vec2 axis{0, 0};
    if (mInput.KeyHeld("Left")) axis.x -= 1;
    if (mInput.KeyHeld("Right")) axis.x += 1;
    if (mInput.KeyHeld("Up")) axis.y += 1;
    if (mInput.KeyHeld("Down")) axis.y -= 1;
    for (const auto& controller : mInput.Controllers()) {
        // The device reports y down; the game's axis points up.
        const Engine::Vec2 stick{controller.Axis(Engine::ControllerAxis::LeftX),
                                 -controller.Axis(Engine::ControllerAxis::LeftY)};
        if (glm::length(stick) > glm::length(axis)) axis = stick;
    }
    return axis;
}

MiniGameFixture::MiniGameFixture(bool draw, int width, int height) {
    // Added before the rest of the setup, so that errors logged while the services are installed
    // are collected too.
    engine.GetLog().AddSink([this](const Engine::LogRecord& r) {
        if (r.level == Engine::LogLevel::Error) errors.push_back(r.text);
    });
    engine.GetPaths().SetContentFolder(ContentFolder());
    engine.GetPaths().SetGeneratedFolder(BRAKK_GENERATED_CONTENT);
    Localization::TextResources::SetRoots({ContentFolder(), BRAKK_GENERATED_CONTENT});
    Engine::UseContentScenes(engine);
    if (draw) {
        auto created = Engine::Renderer::CreateOffscreen(width, height);
        EXPECT_TRUE(created.renderer) << created.error;
        renderer = engine.AddService(std::move(created.renderer));
    }
    // Sprites are needed without drawing as well, since the key's icon further down comes from
    // this library; one that is already present is kept.
    if (!engine.GetService<Engine::SpriteLibrary>())
        engine.AddService(std::make_unique<Engine::SpriteLibrary>(ContentFolder()));
    Engine::RegisterRenderClasses(engine);
    Engine::TextService::Install(engine);
    Engine::AudioOptions audio;
    audio.output = Engine::AudioOutput::Silent;
    Engine::Audio::Install(engine, audio);
    engine.AddService(std::make_unique<Engine::Physics>(engine));
    Engine::RegisterPhysicsComponents(engine.GetRegistry());
    input = &Engine::Input::Install(engine);
    input->SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
    if (auto actions = Engine::ActionSet::Load(engine.GetPaths(), "input/actions.yaml"))
        input->SetActions(std::move(*actions));
    // The main camera is looked up at each call because none has been made yet at this point.
    // Without one, pixels pass through unchanged.
    input->Pointers().World().SetScreenToWorld([this](Engine::Vec2 pixels) {
        Engine::Camera* main = Engine::Camera::Main(engine);
        return main ? main->ScreenToWorld(pixels) : pixels;
    });
    RegisterMiniGameTypes(engine);
    levelInput = std::make_unique<TestLevelInput>(*input);
    Logic::LogicServices::Of(engine).SetInput(levelInput.get());
    play = std::make_unique<Engine::VirtualInput>(
        engine.Events(),
        [this] {
            // The engine steps first, so the jobs are read in the state this frame left them in.
            engine.RunFrame();
            for (int i = 0; i < jaskoBrain->Jobs().Count(); ++i) {
                const std::string info = jaskoBrain->Jobs().At(i)->GetStateInfo(*jaskoBrain);
                // Whatever follows the nine characters of "Actions: " is stored as one entry:
                // "Actions: OPEN" is kept as "OPEN". An action that is reported for several frames
                // is stored once a frame.
                const auto at = info.find("Actions: ");
                if (at != std::string::npos) actionsStarted.push_back(info.substr(at + 9));
            }
        },
        Engine::Vec2{static_cast<float>(width), static_cast<float>(height)});

    // The camera over the hall, 100 pixels a world unit at 1080 lines.
    Engine::Node* cameraNode = engine.CreateNode("Camera");
    cameraNode->SetLocalPosition({5, 1.5f, -10});
    camera = cameraNode->AddComponent<Engine::Camera>();
    camera->SetMain(true);
    // The size is half the view's height: 2 * 5.4 = 10.8 units over 1080 lines make 100 pixels a
    // unit.
    camera->SetOrthographicSize(5.4f);

    // A drawer holding a key, and a chest to hide in.
    auto addItem = [this](std::string name, Engine::Vec3 local) {
        Engine::Node* node = hall->GetNode().CreateChild(name);
        node->SetLocalPosition(local);
        auto* item = node->AddComponent<Item>();
        item->SetWorldObjectName(std::move(name));
        return item;
    };
    drawer = addItem("hall/drawer", {6, 1, 0});
    drawer->SetFlag(EntityFlag::Container, true);
    key = std::make_shared<InventoryItem>();
    key->Initialize("key", "key", "",
                    engine.GetService<Engine::SpriteLibrary>()->Get("ui/minigames/icons.svg#key"), nullptr,
                    nullptr);
    levelData->AddInventoryItem(key);
    drawer->AddInventory()->Add(key, 1);
    AddAction(drawer, "take", "jasko", 0.1f);
    AddAction(drawer, "open", "jasko", 0.1f);
    chest = addItem("hall/chest", {3, 1, 0});
    chest->SetFlag(EntityFlag::HideOut, true);
    AddAction(chest, "enter", "jasko", 0.1f);
    AddAction(chest, "leave", "jasko", 0.1f);
    AddAction(chest, "fall", "jasko", 0.1f);
    AddAction(sofa, "failed", "jasko", 0.1f);
    AddAction(sofa, "close", "jasko", 0.1f);
    // Long enough that the warm-up alone does not finish it.
    Logic::EntityActionHandler::ActionOf(sofa, "saw")->SetDuration(3.0f);
}

// The logic services were given a plain pointer to levelInput. Members of this class go before the
// base class's engine does, so the pointer is taken back while both still exist.
MiniGameFixture::~MiniGameFixture() {
    Logic::LogicServices::Of(engine).SetInput(nullptr);
}

// Start() comes last so that the level starts with the flags and handlers already in place. The
// fixture's constructor leaves this call to the test, and the three handler pointers stay null
// until it is made.
void MiniGameFixture::StartLevel() {
    auto attach = [](GameEntity* entity, std::string name, std::string prefab) {
        entity->SetFlag(EntityFlag::MiniGame, true);
        auto* handler = entity->GetNode().AddComponent<MiniGameHandler>();
        handler->Initialize(std::move(name), std::move(prefab), 1, 5);
        return handler;
    };
    sofaGame = attach(sofa, "sawing", "templates/minigames/trick.yaml");
    drawerGame = attach(drawer, "drawer", "templates/minigames/search.yaml");
    chestGame = attach(chest, "chest", "templates/minigames/hide.yaml");
    Start();
}

// Returns null if the game has not opened within 10 frames, so callers assert the result before
// using it. Each call puts one more saw into the player's inventory.
TrickMiniGame* MiniGameFixture::StartTrick() {
    // Adds an inventory only if the player has none; both branches are cast to void so that the
    // conditional has one type.
    jasko->Inventory() ? void() : void(jasko->AddInventory());
    jasko->Inventory()->Add(saw, 1);
    auto combination = logic->GetFirstValidCombination(saw.get(), sofa);
    // The fatal ASSERT macros compile only in functions that return void, so this one reports the
    // failure and goes on.
    EXPECT_TRUE(combination);
    jaskoBrain->AddJob(Logic::CombineJob::Create(combination, {0, 0, 0}));
    for (int i = 0; i < 10 && !Current<TrickMiniGame>(); ++i) Frame();
    return Current<TrickMiniGame>();
}

SearchMiniGame* MiniGameFixture::StartSearch() {
    jaskoBrain->AddJob(Logic::TakeJob::Create(drawer, key.get(), 1, false));
    for (int i = 0; i < 10 && !Current<SearchMiniGame>(); ++i) Frame();
    return Current<SearchMiniGame>();
}

// Works like the other two Start functions, but allows the game 30 frames to open instead of 10.
HideMiniGame* MiniGameFixture::StartHide() {
    jaskoBrain->AddJob(Logic::HideJob::Create(chest));
    for (int i = 0; i < 30 && !Current<HideMiniGame>(); ++i) Frame();
    return Current<HideMiniGame>();
}

// Depth is dropped: the camera maps a point of the world's plane, so two points that differ only
// in z land on the same pixel.
Engine::Vec2 MiniGameFixture::ScreenOf(Engine::Vec3 world) const {
    return camera->WorldToScreen({world.x, world.y});
}

void MiniGameFixture::UseController() {
    play->ConnectController(0);
    play->ButtonTap(0, "a");
}

// Matches by action name alone, over everything recorded since the fixture was made. The name is
// put into upper case and must equal a whole entry: "open" finds "OPEN", but not an entry with
// more text after it.
bool MiniGameFixture::ActionStarted(GameEntity*, std::string_view action) const {
    std::string upper(action);
    // std::toupper is undefined for negative values other than EOF, which a plain char can hold,
    // hence the step through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::any_of(actionsStarted.begin(), actionsStarted.end(),
                       [&](const std::string& s) { return s == upper; });
}

}  // namespace Brakk::Game::MiniGames::Testing
