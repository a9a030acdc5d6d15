/*
 * Builds a game level with its HUD for the tests and offers helpers to run frames and fill the
 * scene. The constructor works on the level fixture's engine: services and types go in first, the
 * HUD template is instantiated last, and errors logged on the way are kept for the tests. The
 * engine is handed pointers to the rig's own members, which the destructor takes back. The helpers
 * expect a finished rig and act on that same level.
 */
#include "HudRig.h"

#include "ui/hud/HudTypes.h"
#include "ui/options/OptionsTypes.h"
#include "ui/screens/FlowScreenTypes.h"
#include "ui/screens/MediaScreenTypes.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"

#include "world/WorldTypes.h"
#include "world/descriptions/DescriptionRecord.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PuppetRenderer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Brakk::Game::UI::Testing {

HudRig::HudRig(InputDevice device, glm::ivec2 size, bool draw) {
    Engine::Engine& engine = level.engine;
    // Added before the rest of the setup, so errors from loading the template are caught too. The
    // lambda holds this, so the rig must stay at its address while the engine logs.
    engine.GetLog().AddSink([this](const Engine::LogRecord& r) {
        // Nor is the small level's lack of control states.
        if (r.text.starts_with("LogicController: no ControlStateSet")) return;
        if (r.level == Engine::LogLevel::Error) errors.push_back(r.text);
    });
    input = &Engine::Input::Install(engine);
    input->SetWindowSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    // Without draw, renderer stays null, so a test that takes pictures or asks about rasterisation
    // has to pass true.
    if (draw) {
        auto created = Engine::Renderer::CreateOffscreen(size.x, size.y);
        EXPECT_TRUE(created.renderer) << created.error;
        // The engine takes ownership here; the member is only a plain pointer to the service.
        renderer = engine.AddService(std::move(created.renderer));
    }
    InstallUI(engine);
    Engine::Audio::Install(engine, {.output = Engine::AudioOutput::Silent});
    Localization::RegisterLocalizationTypes(engine);
    RegisterWorldTypes(engine.GetRegistry());
    RegisterHudTypes(engine);
    // The level screens the HUD's controller makes on first use.
    RegisterFlowScreenTypes(engine);
    RegisterMediaScreenTypes(engine);
    RegisterOptionsTypes(engine);
    // Jasko's pockets, as a level's player has them.
    if (!level.jasko->Inventory()) level.jasko->AddInventory();
    uiInput = engine.CreateNode("Input")->AddComponent<RigInput>();
    uiInput->SetDevice(device);
    UIInput::Of(engine).SetController(uiInput);
    HudServices::Of(engine).SetPointerInput(&pointer);
    Engine::Node* root = Engine::InstantiateTemplate(engine, "templates/ui/hud/game_ui.yaml");
    // EXPECT records a failure and lets the constructor finish, so hud can still be null
    // afterwards and each test has to check it before use. The first logged error usually tells
    // why.
    EXPECT_TRUE(root) << "the HUD template: " << (errors.empty() ? std::string() : errors.front());
    hud = root ? root->GetComponentInChildren<GameUI>(true) : nullptr;
    EXPECT_TRUE(hud);
}

// pointer is declared after level and so is destroyed before it; the engine must let go of both
// pointers while they are still valid.
HudRig::~HudRig() {
    UIInput::Of(level.engine).SetController(nullptr);
    HudServices::Of(level.engine).SetPointerInput(nullptr);
}

void HudRig::Frames(int n) {
    for (int i = 0; i < n; ++i) level.engine.RunFrame();
}

std::shared_ptr<InventoryItem> HudRig::Item(const std::string& name, const std::string& pretty,
                                            const char* sprite) {
    auto* sprites = level.engine.GetService<Engine::SpriteLibrary>();
    auto picture = sprites->Get(sprite);
    // An unknown sprite fails the test, yet the item is still built, with a null picture.
    EXPECT_TRUE(picture) << sprite;
    auto item = std::make_shared<InventoryItem>();
    item->Initialize(name, pretty, "", picture, nullptr, nullptr);
    return item;
}

void HudRig::GiveJaskoItems(int extra) {
    auto* sprites = level.engine.GetService<Engine::SpriteLibrary>();
    // The saw is the fixture's own object, not a new item, so tests can compare what the HUD shows
    // against level.saw.
    level.saw->Initialize("saw", "Saw", "Sharp enough for a sofa leg.",
                          sprites->Get("props/toolbox.svg#toolbox"), nullptr, nullptr);
    InventoryHandler* pockets = level.jasko->Inventory();
    pockets->Add(level.saw, 1);
    const char* pictures[] = {"props/beer.svg#beer",     "props/newspaper.svg#newspaper",
                              "cast/props.svg#egg",      "cast/props.svg#cup",
                              "cast/props.svg#sandwich", "props/plant.svg#plant"};
    const char* names[] = {"beer", "newspaper", "egg", "cup", "sandwich", "plant"};
    const char* pretty[] = {"Beer", "Newspaper", "Egg", "Cup", "Sandwich", "Plant"};
    // The three arrays run in parallel and cap extra at six. With extra = 2 Jasko gets the beer
    // and the newspaper besides the saw, three items in all; with 0 just the saw.
    for (int i = 0; i < extra && i < 6; ++i) pockets->Add(Item(names[i], pretty[i], pictures[i]), 1);
}

void HudRig::StageLivingRoom() {
    Engine::Engine& engine = level.engine;
    // Position is read once: camera and room stay put if Jasko moves later.
    Engine::Vec3 at = level.jasko->GetNode().Position();
    auto* camera = engine.CreateNode("Camera")->AddComponent<Engine::Camera>();
    camera->GetNode().SetLocalPosition({at.x + 2.5f, at.y + 2.35f, -10});
    camera->SetMain(true);
    camera->SetOrthographicSize(3.0f);
    auto* sprites = engine.GetService<Engine::SpriteLibrary>();
    Engine::Node* room = engine.CreateNode("lir");
    room->SetLocalPosition({at.x + 4.6f, at.y + 2.35f, 0});
    auto* renderer = room->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprites->Get("maps/house/lir.svg"));
    renderer->SetSortingLayer("Background");
}

}  // namespace Brakk::Game::UI::Testing
