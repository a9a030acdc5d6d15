// The engine's scene source for a game with level files: a scene whose path lies under "levels/" is read
// and built by the level loader, every other scene by the ordinary scene file reader.
//
// An ordinary scene's build takes what was read ahead of it (see Engine::TemplateReadAhead). A level
// loaded in the background is parsed on a worker; then, while the frames go on, its pictures are loaded
// on two more, its characters read by the cast library's and its control-state set's file read ahead, so
// that the build's own frame makes nodes and little else.

#include "logic/loading/LevelLoader.h"
#include "logic/loading/LoadedLevel.h"

#include "engine/anim/CastLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TemplateReadAhead.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <array>
#include <chrono>
#include <future>

namespace Brakk::Game::Logic {
namespace {

constexpr std::string_view LevelFolder = "levels/";

struct LevelRead {
    std::shared_ptr<ParsedLevel> level;
    LevelReadAhead ahead;
    std::vector<std::future<Engine::SpritesAhead>> pictures;  // under way
};

bool IsReady(const std::future<Engine::SpritesAhead>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class LevelSceneSource : public Engine::SceneSource {
  public:
    LevelSceneSource(std::filesystem::path contentFolder, std::unique_ptr<Engine::SceneSource> scenes)
        : mContent(std::move(contentFolder)), mScenes(std::move(scenes)) {}

    // Both kinds keep what they parsed in their own wrapper, so that Build knows whose it is.
    struct Ordinary {
        std::shared_ptr<std::any> parsed;
        std::string path;
    };

    std::any Parse(const Engine::SceneInfo& info) override {
        if (IsLevel(info)) {
            auto read = std::make_shared<LevelRead>();
            read->level = ParseLevel(mContent, info.path);
            read->ahead = FindLevelReadAhead(*read->level);
            return read;
        }
        return Ordinary{std::make_shared<std::any>(mScenes->Parse(info)), info.path};
    }

    bool ReadsInBackground(const Engine::SceneInfo& info) const override { return IsLevel(info); }

    void StartPreparing(Engine::Engine& engine, std::any& parsed) override {
        auto* read = std::any_cast<std::shared_ptr<LevelRead>>(&parsed);
        if (!read || !*read) return;
        const LevelReadAhead& ahead = (*read)->ahead;
        if (auto* cast = engine.GetService<Engine::CastLibrary>()) cast->Preload(ahead.characters);
        if (auto* assets = engine.GetService<Engine::AssetDatabase>()) assets->Prefetch(ahead.documents);
        auto* sprites = engine.GetService<Engine::SpriteLibrary>();
        if (!sprites || ahead.pictures.empty()) return;
        // Two workers, each the pictures of every other file, so that no file is read twice.
        constexpr std::size_t Workers = 2;
        std::array<std::vector<std::string>, Workers> shares;
        std::vector<std::string> files;
        for (const std::string& name : ahead.pictures) {
            std::string file = name.substr(0, name.find('#'));
            auto at = std::find(files.begin(), files.end(), file);
            if (at == files.end()) at = files.insert(files.end(), file);
            shares[static_cast<std::size_t>(at - files.begin()) % Workers].push_back(name);
        }
        for (auto& share : shares) {
            if (share.empty()) continue;
            // What does not load there is reported by the build, which asks again.
            (*read)->pictures.push_back(std::async(
                std::launch::async, Engine::SpriteLibrary::LoadAhead, sprites->ContentFolder(),
                std::move(share), sprites->SvgUnitsPerWorldUnit(), Engine::SpriteLibrary::kParsedDocuments));
        }
    }

    bool IsPrepared(Engine::Engine& engine, const std::any& parsed) override {
        const auto* read = std::any_cast<std::shared_ptr<LevelRead>>(&parsed);
        if (!read || !*read) return true;
        for (const auto& pictures : (*read)->pictures)
            if (!IsReady(pictures)) return false;
        auto* cast = engine.GetService<Engine::CastLibrary>();
        return !cast || cast->HasRead((*read)->ahead.characters);
    }

    bool Build(Engine::Engine& engine, Engine::Scene& scene, std::any& parsed) override {
        if (auto* read = std::any_cast<std::shared_ptr<LevelRead>>(&parsed)) {
            if (!*read || !(*read)->level) return false;
            // What was loaded ahead joins the engine's library, held here until the level's nodes hold it.
            std::vector<std::shared_ptr<Engine::Sprite>> held;
            auto* sprites = engine.GetService<Engine::SpriteLibrary>();
            for (auto& pictures : (*read)->pictures) {
                Engine::SpritesAhead made = pictures.get();
                if (!sprites) continue;
                std::vector<std::shared_ptr<Engine::Sprite>> taken = sprites->Adopt(std::move(made));
                held.insert(held.end(), taken.begin(), taken.end());
            }
            (*read)->pictures.clear();
            return BuildLevel(engine, scene, *(*read)->level).root != nullptr;
        }
        if (auto* ordinary = std::any_cast<Ordinary>(&parsed)) {
            // What was read ahead of the scene is held until its nodes hold it.
            std::vector<std::shared_ptr<Engine::Sprite>> held =
                Engine::TemplateReadAhead::Of(engine).Take(ordinary->path);
            return mScenes->Build(engine, scene, *ordinary->parsed);
        }
        return false;
    }

  private:
    static bool IsLevel(const Engine::SceneInfo& info) { return info.path.starts_with(LevelFolder); }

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
