// The engine's scene source for a game with level files: a scene whose path lies under "levels/" is read
// and built by the level loader, every other scene by the ordinary scene file reader.

#include "logic/loading/LevelLoader.h"
#include "logic/loading/LoadedLevel.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace Brakk::Game::Logic {
namespace {

constexpr std::string_view LevelFolder = "levels/";

class LevelSceneSource : public Engine::SceneSource {
  public:
    LevelSceneSource(std::filesystem::path contentFolder, std::unique_ptr<Engine::SceneSource> scenes)
        : mContent(std::move(contentFolder)), mScenes(std::move(scenes)) {}

    // Both kinds keep what they parsed in their own wrapper, so that Build knows whose it is.
    struct Ordinary {
        std::shared_ptr<std::any> parsed;
    };

    std::any Parse(const Engine::SceneInfo& info) override {
        if (info.path.starts_with(LevelFolder)) return ParseLevel(mContent, info.path);
        return Ordinary{std::make_shared<std::any>(mScenes->Parse(info))};
    }

    bool Build(Engine::Engine& engine, Engine::Scene& scene, std::any& parsed) override {
        if (auto* level = std::any_cast<std::shared_ptr<ParsedLevel>>(&parsed)) {
            return *level && BuildLevel(engine, scene, **level).root != nullptr;
        }
        if (auto* ordinary = std::any_cast<Ordinary>(&parsed))
            return mScenes->Build(engine, scene, *ordinary->parsed);
        return false;
    }

  private:
    std::filesystem::path mContent;
    std::unique_ptr<Engine::SceneSource> mScenes;
};

}  // namespace

void RegisterLevelLoading(Engine::Engine& engine) {
    engine.GetRegistry().RegisterComponent<LoadedLevel>("Brakk.Game.Logic.LoadedLevel");
    if (!engine.GetService<Engine::AssetDatabase>()) Engine::UseContentScenes(engine);
    engine.Scenes().SetSource(std::make_unique<LevelSceneSource>(engine.GetPaths().ContentFolder(),
                                                                 Engine::MakeContentSceneSource()));
}

}  // namespace Brakk::Game::Logic
