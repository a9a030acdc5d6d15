#include "app/GameSetup.h"

#include "flow/FlowTypes.h"
#include "flow/input/FlowInputTypes.h"
#include "flow/scenes/FlowSceneTypes.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedAssets.h"
#include "logic/LogicTypes.h"
#include "logic/loading/LevelLoader.h"
#include "minigames/MiniGameTypes.h"
#include "online/native/ServiceControl.h"
#include "online/porting/OnlineServicesSetup.h"
#include "scripts/ScriptTypes.h"
#include "scripts_series2/ScriptsSeries2Types.h"
#include "ui/framework/UIFrameworkTypes.h"
#include "ui/hud/HudTypes.h"
#include "ui/options/OptionsTypes.h"
#include "ui/screens/MediaScreenTypes.h"
#include "world/WorldTypes.h"

#include "engine/scene/Engine.h"

#include <memory>

namespace Brakk::Game {

namespace {

// Ends the online services with the engine that started them: their managers, the bridge and the
// service library's worker.
class OnlineServicesSession : public Engine::EngineService {
  public:
    void OnShutdown(Engine::Engine&) override { Platform::Commons::Vusk::ShutdownOnlineServices(); }
};

}  // namespace

void ReadAheadGame(Engine::Engine&) {
    Localization::LanguageManager::ReadAhead();
}

// Layers in build order, each registering after the layers it builds on.
void RegisterGame(Engine::Engine& engine) {
    Localization::RegisterLocalizationTypes(engine);
    RegisterWorldTypes(engine.GetRegistry());
    RegisterWorldLayers(engine);
    Logic::RegisterLogicTypes(engine.GetRegistry());
    Logic::RegisterLevelLoading(engine);
    Scripts::RegisterScriptTypes(engine);
    Scripts::RegisterScriptsSeries2Types(engine);
    MiniGames::RegisterMiniGameTypes(engine);
    RegisterFlowTypes(engine.GetRegistry());
    RegisterFlowInputTypes(engine.GetRegistry());
    UI::RegisterUIFrameworkTypes(engine);
    UI::RegisterMediaScreenTypes(engine);
    UI::RegisterOptionsTypes(engine);
    UI::RegisterHudTypes(engine);
    Flow::RegisterFlowSceneTypes(engine);

    // The online services last: the local service keeps its files in the data folder's "online" folder,
    // and is set up before the start-up scene starts the platform's client.
    namespace Online = Platform::Commons::Vusk;
    OnlineService::ServiceControl::Configure(
        Online::LocalServiceSettings(engine.GetPaths().DataFolder() / "online", ""));
    Online::RegisterOnlineTypes(engine.GetRegistry());
    Online::InstallOnlineServices();
    engine.AddService(std::make_unique<OnlineServicesSession>());
}

}  // namespace Brakk::Game
