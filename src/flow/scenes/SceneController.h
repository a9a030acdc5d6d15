#pragma once
// The scene flow of the master scene ("Level__Master"): what happens when the master scene opens (the
// first level straight away for a new player, else level select), loading a level's scene beside it,
// moving the level's root into the master scene and unloading the emptied level scene, starting a
// loaded level (the intro video once, the level intro, the game start), restarting and cancelling
// levels, unloading them with a memory clean-up when needed, and the way back to the start-up scene.
// Levels are found by name among the scenes of the build.

#include "ui/screens/LevelScreenHost.h"

#include "world/descriptions/DescriptionRecord.h"
#include "world/level/LevelRoot.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Game {
class DescriptionRecord;
}

namespace Brakk::Game::UI {
class LevelLoadingScreen;
}

namespace Brakk::Game::Flow {

// Lets go of the assets, sprites and drawings that no scene holds any more and hands the memory they
// took back to the system: between levels, and when the start-up scene comes back.
void ReleaseUnusedAssets(Engine::Engine& engine);

class SceneController : public Engine::Component, public UI::ILevelFlow {
  public:
    static constexpr std::string_view MasterSceneName = "Level__Master";
    static constexpr std::int64_t BytesPerMB = 1048576;
    static constexpr std::string_view MissingDescriptionTitle = "!!Missing LevelDescription!!";

    template <class F>
    static void Reflect(F& f) {
        f.Field("startLevelAfterLoad", &SceneController::startLevelAfterLoad);
        f.Field("useAsyncSceneLoading", &SceneController::_useAsyncSceneLoading);
        f.Field("automaticResourceUnloading", &SceneController::automaticResourceUnloading);
        f.Field("levelCountThreshold", &SceneController::levelCountThreshold);
        f.Field("unloadingMemThreshold", &SceneController::unloadingMemThreshold);
        f.Field("enableEmergencyExit", &SceneController::enableEmergencyExit);
        f.Field("emergencyMemThreshold", &SceneController::emergencyMemThreshold);
    }

    SceneController();
    ~SceneController() override;

    static SceneController* Instance();
    static bool HasInstance() { return sInstance.Get() != nullptr; }
    static std::optional<std::string> FindLevelScenePath(std::string_view levelName);
    // A user-data controller with a savegame exists, and the intro was never watched.
    static bool ShouldPlayIntroVideo();
    // The free memory in bytes that the clean-up and the emergency exit compare; tests replace it.
    static inline std::function<std::int64_t()> FreeMemory;

    void ShowLevelSelect() { ShowLevelSelect(std::nullopt); }
    void ShowLevelSelect(std::optional<std::string> levelName) override;
    void LoadLevelScene(const std::optional<std::string>& scenePath, bool showLoadingScreen,
                        const DescriptionRecord* description);
    void StartLevel(LevelRoot* levelRoot);
    void ReloadCurrentLevelScene() override;
    void LoadStartupScene(bool forceLaunchScreen, bool blockInputDeviceDetection) override;
    bool CancelAsyncLevelLoading();
    void StopAndUnloadLevel(LevelRoot* levelRoot, bool unloadAssets);
    void StopAndUnloadAnyLevel(bool unloadAssets);
    void CleanupGameEntities();

    std::optional<std::string> NextLevelName() const override;
    std::optional<std::string> NextUnsolvedAndUnlockedLevelName() const override;
    std::optional<std::string> LoadedLevelName() const;
    LevelRoot* CurrentLevel() const { return currentLevel.Get(); }
    LevelRoot* LoadedLevelRoot() const { return loadedLevelRoot.Get(); }
    bool UseAsyncSceneLoading() const { return _useAsyncSceneLoading; }
    void SetUseAsyncSceneLoading(bool async) { _useAsyncSceneLoading = async; }
    void SetAutomaticResourceUnloading(bool on) { automaticResourceUnloading = on; }
    void SetEnableEmergencyExit(bool on) { enableEmergencyExit = on; }
    int CurrentLevelLoadCounter() const { return _currentLevelLoadCounter; }
    void ResetLevelLoadCounter() { _currentLevelLoadCounter = 0; }
    bool IsAsyncLoading() const { return currentAsyncLoadSceneCoroutine.IsRunning(); }
    // How many clean-ups ran (for the logs and tests).
    int CleanupCount() const { return mCleanups; }

    void HandleStartLevelPressed();
    void HandleCancelLoadingPressed();
    void HandleCancelSelectLevelPressed();
    void HandleSceneWasLoadedSync(Engine::Scene* scene, Engine::LoadMode mode);

    static LevelRoot* MoveLevelRootToMasterScene(Engine::Scene& levelScene, Engine::Scene& masterScene,
                                                 bool setInactive);

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    Engine::Routine AsyncLoadScene(std::string scenePath);
    Engine::Routine StartLevelRoutine(Engine::Handle<LevelRoot> root);
    Engine::Routine PrepareLoadedLevel(Engine::Handle<LevelRoot> root);
    void HandleLevelClicked(const std::string& scenePath, const DescriptionRecord* description);
    void HandleIntroStartTrigger(float seconds);
    void HandleIntroFinished();
    void HandleIntroVideoFinished();
    void SubscribeLoadingScreen(UI::LevelLoadingScreen& screen);
    void ReturnToLevelSelectAfterFailedLoad(std::string_view why);
    // Stops the scene load under way, if any: its scene never comes.
    void DropPendingLoad();
    bool NeedsCleanup(std::int64_t freeMB) const;
    // Lets go of what only an unloaded level held once its nodes are gone, in the next frame.
    void ReleaseOnceUnloaded();
    Engine::Routine ReleaseAfterUnload();
    static std::int64_t FreeBytes();

    static inline Engine::Handle<SceneController> sInstance;

    bool startLevelAfterLoad = true;
    bool _useAsyncSceneLoading = false;
    bool automaticResourceUnloading = false;
    int levelCountThreshold = 15;
    int unloadingMemThreshold = 512;  // MB
    bool enableEmergencyExit = false;
    int emergencyMemThreshold = 96;  // MB
    Engine::Handle<LevelRoot> currentLevel;
    int _currentLevelLoadCounter = 0;
    Engine::Handle<LevelRoot> loadedLevelRoot;
    bool shouldContinueAsyncLoading = false;
    Engine::RoutineHandle currentAsyncLoadSceneCoroutine;
    // The scene being loaded without the loading screen's background routine, if any.
    std::string mPendingSyncScene;
    // The engine's load of the level scene under way, by either path.
    std::shared_ptr<Engine::SceneOperation> mPendingLoad;
    // Start was pressed while that scene was still being read.
    bool mStartWhenLoaded = false;
    // The description that the last loading screen showed, with its snapshot and its coins to win, for
    // the same screen when the level is started again.
    std::optional<DescriptionRecord> mShownDescription;
    int mCleanups = 0;
    Engine::RoutineHandle mReleaseAfterUnload;
    // The level the intro video starts once it has finished.
    bool mWaitingForIntroVideo = false;
};

}  // namespace Brakk::Game::Flow
