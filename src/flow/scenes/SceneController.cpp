/*
 * Loads a level's scene additively, moves its LevelRoot node into the controller's own scene,
 * unloads what is left of the level's scene and hands the level to LogicController. LoadLevelScene
 * takes one of two ways, the AsyncLoadScene routine or the HandleSceneWasLoadedSync event handler.
 * Either way ends with an inactive level in loadedLevelRoot, which StartLevel switches on and
 * StartLevelRoutine makes currentLevel. Both ways share the pending load and the start flags, so a
 * new request drops the old one before it begins. Screens come from the current screen host, and a
 * level that cannot be loaded or initialized leads back to level select.
 */
#include "flow/scenes/SceneController.h"

#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelScenePaths.h"
#include "ui/screens/LevelSelectScreen.h"

#include "flow/GameAudioPlayer.h"
#include "flow/LevelSet.h"
#include "flow/SaveGameData.h"
#include "flow/UserDataController.h"
#include "localization/PersistentData.h"
#include "logic/controller/LogicController.h"
#include "world/descriptions/LanguageResolverBase.h"
#include "world/entities/GameEntity.h"
#include "world/level/LevelRoot.h"

#include "core/CoreUtils.h"
#include "core/StringExtensions.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TemplateReadAhead.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/system/ProcessMemory.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace Brakk::Game::Flow {

using Logic::LogicController;
using UI::ILevelScreenHost;
using UI::LevelScreenHosts;

namespace {

// Null while no LogicController exists, so callers test the result before using it.
LogicController* Logic() {
    return LogicController::HasInstance() ? LogicController::Instance() : nullptr;
}

// Asked for at each use instead of being stored, and it may be null; most screen work is then
// simply skipped.
ILevelScreenHost* Host() {
    return LevelScreenHosts::Current();
}

// Turns "a/b/Cave.scene" into "Cave"; used for the log lines only.
std::string FileStem(std::string_view path) {
    return std::filesystem::path(std::string(path)).stem().string();
}

}  // namespace

// A level's own do not stay on through the levels after it.
void ReleaseUnusedAssets(Engine::Engine& engine) {
    // Either service may be missing. The two counts are added up, so something released by one of
    // them is enough to hand memory back.
    std::size_t released = 0;
    if (auto* assets = engine.GetService<Engine::AssetDatabase>()) released += assets->ReleaseUnused();
    if (auto* sprites = engine.GetService<Engine::SpriteLibrary>()) released += sprites->Trim();
    // With nothing let go of (the title at the game's start) there is nothing of a level to hand back:
    // handing back what the start-up's readers freed would cost the first frame the faults of taking it
    // again, and the free-memory watch hands back what stays unused.
    if (released > 0) Engine::ProcessMemory::ReturnFree();
}

namespace {

// Whole numbers with their thousands grouped ("1,536").
std::string Grouped(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so a comma never shifts a position still to come: 1234567 has 7
    // digits, so the first goes in at 4 (1234,567) and the next at 1 (1,234,567). The index is
    // signed, so a one-digit number starts at -2 and skips the loop. The sign is put back
    // afterwards and never counts as a digit.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

SceneController::SceneController() = default;
SceneController::~SceneController() = default;

// The engine is searched only while the cached handle gives nothing; what it finds is cached for
// later calls. Callers can get null, with an error logged, when there is no engine or no
// controller in it.
SceneController* SceneController::Instance() {
    if (SceneController* known = sInstance.Get()) return known;
    Engine::Engine* engine = Engine::Engine::Current();
    SceneController* found = engine ? engine->FindFirst<SceneController>(true) : nullptr;
    if (!found) {
        Engine::Log::Error("SceneController: no singleton instance found in scene...");
        return nullptr;
    }
    sInstance = found->GetHandle<SceneController>();
    return found;
}

void SceneController::OnCreated() {
    // The first controller keeps the singleton handle, while the flow registration goes to the one
    // created last. OnDestroyed therefore checks each of them before clearing it.
    if (!sInstance.Get()) sInstance = GetHandle<SceneController>();
    LevelScreenHosts::Of(GetEngine()).SetFlow(this);
}

void SceneController::OnDestroyed() {
    // Only what still points at this controller is cleared, so another one's registration
    // survives. The pending load and the scene event go too, since the handler would otherwise be
    // called on a destroyed object.
    if (sInstance.Get() == this) sInstance.Reset();
    if (mPendingLoad) GetEngine().Scenes().CancelLoad(mPendingLoad);
    auto& hosts = LevelScreenHosts::Of(GetEngine());
    if (hosts.Flow() == this) hosts.SetFlow(nullptr);
    GetEngine().Scenes().OnSceneLoaded.Remove(this, &SceneController::HandleSceneWasLoadedSync);
}

void SceneController::OnStarted() {
    _currentLevelLoadCounter = 0;
    LogicController* logic = Logic();
    if (!logic) {
        Engine::Log::Error("SceneController: required LogicController Instance missing ...");
        return;
    }
    currentLevel = logic->CurrentLevel() ? logic->CurrentLevel()->GetHandle<LevelRoot>() : nullptr;
    // A level the logic already holds is left alone when AutoStartLogicLoop() is true; without
    // that flag it goes through StartLevel at the end. With no current level, the first LevelRoot
    // found is used, and failing that level select opens.
    if (currentLevel && logic->AutoStartLogicLoop()) return;
    if (!currentLevel) {
        LevelRoot* found = GetEngine().FindFirst<LevelRoot>(true);
        if (!found) {
            ShowLevelSelect();
            return;
        }
        logic->SetCurrentLevel(found);
        StartLevel(found);
        return;
    }
    StartLevel(currentLevel.Get());
}

// --- finding levels

std::optional<std::string> SceneController::FindLevelScenePath(std::string_view levelName) {
    Engine::Engine* engine = Engine::Engine::Current();
    if (!engine) return std::nullopt;
    return UI::FindLevelScenePath(engine->Scenes(), levelName);
}

// True only when save data exists and its HasWatchedIntro is still false. HandleStartLevelPressed
// relies on this when it writes to the save data without a null test.
bool SceneController::ShouldPlayIntroVideo() {
    UserDataController* userData = UserDataController::Instance();
    return userData && userData->CurrentSaveGameData() && !userData->CurrentSaveGameData()->HasWatchedIntro;
}

// Goes by loadedLevelRoot, not currentLevel, so a level started directly by OnStarted does not
// count as loaded here.
std::optional<std::string> SceneController::LoadedLevelName() const {
    LevelRoot* root = loadedLevelRoot.Get();
    if (!root) return std::nullopt;
    return root->GetLogicName();
}

std::optional<std::string> SceneController::NextLevelName() const {
    UserDataController* userData = UserDataController::Instance();
    LevelSetSequence* sequence = userData ? userData->GetLevelSetSequence() : nullptr;
    if (!sequence) return std::nullopt;
    return sequence->GetNextLevelName(LoadedLevelName().value_or(""));
}

std::optional<std::string> SceneController::NextUnsolvedAndUnlockedLevelName() const {
    UserDataController* userData = UserDataController::Instance();
    LevelSetSequence* sequence = userData ? userData->GetLevelSetSequence() : nullptr;
    if (!sequence || !userData->CurrentSaveGameData()) return std::nullopt;
    for (const std::string& name : sequence->GetAllUnlockedLevelNames()) {
        // The first match in the order of the unlocked names wins: with solved counts of 2, 0 and
        // 0 the second name is returned. A name without stats is passed over, not taken as
        // unsolved.
        const PlayedLevelStats* stats = userData->GetPlayedLevelStats(name);
        if (stats && stats->TimesSolved() <= 0) return name;
    }
    return std::nullopt;
}

// --- level select

void SceneController::ShowLevelSelect(std::optional<std::string> levelName) {
    // No name and an empty name mean different things: with no name the player's progress decides,
    // while an empty one opens the list with nothing selected. The call below passes a string in
    // either case, so it recurses only once.
    if (!levelName) {
        UserDataController* userData = UserDataController::Instance();
        LevelSetSequence* sequence = userData ? userData->GetLevelSetSequence() : nullptr;
        if (!userData || !sequence || userData->IsFirstLevelCompleted()) {
            ShowLevelSelect(NextUnsolvedAndUnlockedLevelName().value_or(std::string()));
            return;
        }
        // A new player goes straight to the first level.
        std::string first = sequence->FirstLevelName().value_or(std::string());
        // Localizing and setting the photo work on a copy, which leaves the sequence's own record
        // as it was. If the sequence has no record for the level, this stays null and the loading
        // screen is shown without being filled.
        std::shared_ptr<DescriptionRecord> description;
        if (DescriptionRecord* record = sequence->GetDescriptionByName(first)) {
            description = LanguageResolverBase::LocalizeLevelDescription(
                std::make_shared<DescriptionRecord>(*record), first, false);
            if (auto photo = UI::LoadLevelPhoto(GetEngine(), first))
                description->SetIconSprite(std::move(photo));
        }
        LoadLevelScene(FindLevelScenePath(first), true, description.get());
        return;
    }
    if (LogicController* logic = Logic()) logic->StopLogic();
    // Both pointers are read before anything is unloaded, because StopAndUnloadLevel resets the
    // handles that match. The comparison below keeps a level held by both handles from being
    // unloaded twice.
    LevelRoot* loaded = loadedLevelRoot.Get();
    LevelRoot* current = currentLevel.Get();
    if (loaded) StopAndUnloadLevel(loaded, false);
    if (current && current != loaded) StopAndUnloadLevel(current, false);
    loadedLevelRoot.Reset();
    currentLevel.Reset();
    ILevelScreenHost* host = Host();
    if (!host) {
        Engine::Log::Error("SceneController: no screen host for level select");
        return;
    }
    host->HideLevelLoadingScreen();
    UI::LevelSelectScreen* screen = host->ShowLevelSelectScreen();
    host->SetHudVisible(false);
    if (!screen) return;
    if (!levelName->empty()) screen->SelectButtonByLevelName(*levelName);
    // Removed before it is added, so that showing the same screen again does not leave two
    // subscriptions.
    screen->OnCancelButtonPressed.Remove(this, &SceneController::HandleCancelSelectLevelPressed);
    screen->OnCancelButtonPressed.Add(this, &SceneController::HandleCancelSelectLevelPressed);
    // Unlike the cancel event, this one loses all its listeners, so the controller is the only one
    // to answer a click.
    screen->OnLevelSceneClicked.Clear();
    screen->OnLevelSceneClicked.Add(this, &SceneController::HandleLevelClicked);
}

void SceneController::HandleLevelClicked(const std::string& scenePath, const DescriptionRecord* description) {
    // A click without a scene or a description is ignored and the screen stays open.
    if (scenePath.empty() || !description) return;
    // Copied first: the screen's event and its button go away with it.
    std::string path = scenePath;
    DescriptionRecord record = *description;
    if (ILevelScreenHost* host = Host()) {
        // With the listeners gone, a further click on the closing screen cannot start a second
        // load.
        if (UI::LevelSelectScreen* screen = host->GetLevelSelectScreen()) screen->OnLevelSceneClicked.Clear();
        host->HideLevelSelectScreen();
    }
    LoadLevelScene(path, true, &record);
}

void SceneController::HandleCancelSelectLevelPressed() {
    Engine::Log::Info("SceneController: Player canceled LevelSelect...");
    // Leaves the launch screen flag as it is and blocks input detection.
    LoadStartupScene(false, true);
}

// --- loading

void SceneController::SubscribeLoadingScreen(UI::LevelLoadingScreen& screen) {
    // The loading screen can be the same object for several levels. Without the removal a single
    // press would run HandleStartLevelPressed once for every level shown so far.
    screen.OnStartGameButtonPressed.Remove(this, &SceneController::HandleStartLevelPressed);
    screen.OnStartGameButtonPressed.Add(this, &SceneController::HandleStartLevelPressed);
    screen.OnScreenCanceled.Remove(this, &SceneController::HandleCancelLoadingPressed);
    screen.OnScreenCanceled.Add(this, &SceneController::HandleCancelLoadingPressed);
}

void SceneController::LoadLevelScene(const std::optional<std::string>& scenePath, bool showLoadingScreen,
                                     const DescriptionRecord* description) {
    // A level select read ahead (for the title or a level's end) is not shown before this level.
    Engine::TemplateReadAhead::Of(GetEngine()).Drop();
    // The running level goes before the new one is asked for; StopAndUnloadLevel also stops the
    // logic that works on it.
    if (LevelRoot* current = currentLevel.Get()) StopAndUnloadLevel(current, false);
    if (description) {
        // Callers pass pointers to their own locals, such as the record in HandleLevelClicked, so
        // what must outlast this call is copied. ReloadCurrentLevelScene reads the stored record
        // back.
        DescriptionRecord shown = *description;
        mShownDescription = std::move(shown);
    } else {
        mShownDescription.reset();
    }
    // With a loading screen the level waits for the player's button; without one there is no
    // button to wait for, so it starts on arrival.
    startLevelAfterLoad = !showLoadingScreen;
    currentLevel.Reset();
    UI::LevelLoadingScreen* screen = nullptr;
    if (showLoadingScreen) {
        if (ILevelScreenHost* host = Host()) {
            screen = host->ShowLevelLoadingScreen();
            host->SetHudVisible(false);
        }
        if (screen && description) {
            screen->SetDescription(*description);
            UserDataController* userData = UserDataController::Instance();
            const PlayedLevelStats* stats =
                userData ? userData->GetPlayedLevelStats(description->LogicName()) : nullptr;
            // The zeros matter as well: a reused screen could otherwise go on showing the scores
            // of the level before.
            if (stats)
                screen->SetScreenScoreValues(stats->MaxScoreAchieved(), stats->MaxCoinsAchieved(),
                                             stats->TimesPerfect() > 0);
            else
                screen->SetScreenScoreValues(0, 0, false);
        }
        if (screen) {
            // Without the routine the button works from the first, because HandleStartLevelPressed
            // remembers an early press. With it, the button stays off until AsyncLoadScene has the
            // level in place.
            screen->SetIsLevelReadyToStart(!_useAsyncSceneLoading);
            SubscribeLoadingScreen(*screen);
            // Filled with the level's picture and texts, it draws in the next frame.
            if (ILevelScreenHost* host = Host()) host->PrefetchLevelLoadingScreen();
        }
    }
    // A missing path, an empty one and one that BuildIndexOf does not know take the same way out,
    // before any new load begins.
    if (!scenePath || scenePath->empty() || !GetEngine().Scenes().BuildIndexOf(*scenePath)) {
        ReturnToLevelSelectAfterFailedLoad(scenePath.value_or("(none)"));
        return;
    }
    if (_useAsyncSceneLoading) {
        // Has to come before StartRoutine: it clears shouldContinueAsyncLoading, stops the stored
        // routine and unloads every level found, all of which would hit the new load if done after
        // it.
        CancelAsyncLevelLoading();
        currentAsyncLoadSceneCoroutine = StartRoutine(AsyncLoadScene(*scenePath));
        return;
    }
    // A level asked for before replaces one still on its way.
    DropPendingLoad();
    auto& scenes = GetEngine().Scenes();
    // The subscription and mPendingSyncScene are both in place before the load is asked for, so an
    // arrival raised from inside Load() finds them. The handler ignores scenes while
    // mPendingSyncScene is empty.
    scenes.OnSceneLoaded.Remove(this, &SceneController::HandleSceneWasLoadedSync);
    scenes.OnSceneLoaded.Add(this, &SceneController::HandleSceneWasLoadedSync);
    mPendingSyncScene = *scenePath;
    Engine::Log::Info("SceneController: loading started [{0}]", FileStem(*scenePath));
    if (scenes.ReadsInSteps(*scenePath)) {
        // Read over the next frames behind the loading screen, which goes on drawing; the scene's arrival
        // is what the handler waits for, as it is for a load at once.
        mPendingLoad = scenes.LoadAsync(*scenePath, Engine::LoadMode::Additive);
        if (mPendingLoad->Failed()) {
            // Takes back the subscription and the pending name, so that a scene loaded later is
            // not taken for this level.
            DropPendingLoad();
            ReturnToLevelSelectAfterFailedLoad(*scenePath);
            return;
        }
    } else if (!scenes.Load(*scenePath, Engine::LoadMode::Additive)) {
        DropPendingLoad();
        ReturnToLevelSelectAfterFailedLoad(*scenePath);
        return;
    }
    // Looked up again, because the level may have arrived inside Load() and the handler may have
    // hidden the screen since.
    if (ILevelScreenHost* host = Host()) {
        if (UI::LevelLoadingScreen* shown = host->GetLevelLoadingScreen()) shown->SetLoadingProgress(1);
    }
}

void SceneController::ReturnToLevelSelectAfterFailedLoad(std::string_view why) {
    // A dead loading screen helps nobody: back to level select (whose cancel leads home).
    Engine::Log::Error("SceneController: the level scene '{0}' could not be loaded", why);
    if (ILevelScreenHost* host = Host()) host->HideLevelLoadingScreen();
    // An empty name, not a missing one: with none, ShowLevelSelect would send a new player into
    // the same failing first level again, without end.
    ShowLevelSelect(std::string());
}

void SceneController::HandleSceneWasLoadedSync(Engine::Scene* scene, Engine::LoadMode mode) {
    // Only additive scenes count, and only while a load without the routine is pending.
    // AsyncLoadScene leaves mPendingSyncScene empty and deals with its scene itself.
    if (!scene || mode != Engine::LoadMode::Additive || mPendingSyncScene.empty()) return;
    auto& scenes = GetEngine().Scenes();
    scenes.OnSceneLoaded.Remove(this, &SceneController::HandleSceneWasLoadedSync);
    mPendingSyncScene.clear();
    mPendingLoad.reset();
    // Read and cleared in one step, so a press made during this load cannot start a later level.
    bool startWhenLoaded = std::exchange(mStartWhenLoaded, false);
    ++_currentLevelLoadCounter;
    if (ILevelScreenHost* host = Host()) host->HideLevelSelectScreen();
    Engine::Scene* master = GetNode().GetScene();
    // The root has to leave the level's scene before UnloadAsync takes that scene down with all
    // that is still in it. It arrives switched off and stays so until StartLevel.
    LevelRoot* root = master ? MoveLevelRootToMasterScene(*scene, *master, true) : nullptr;
    scenes.UnloadAsync(scene);
    if (!root) {
        ReturnToLevelSelectAfterFailedLoad(scene->Name());
        return;
    }
    loadedLevelRoot = root->GetHandle<LevelRoot>();
    // No loading screen was asked for, so nobody will press start; otherwise the level waits, and
    // a press that came early is carried out below.
    if (startLevelAfterLoad) {
        StartLevel(root);
        return;
    }
    StartRoutine(PrepareLoadedLevel(root->GetHandle<LevelRoot>()));
    if (startWhenLoaded) HandleStartLevelPressed();
}

// The path is taken by value because the routine goes on after the call that started it has
// returned, when the caller's string may be gone.
Engine::Routine SceneController::AsyncLoadScene(std::string scenePath) {
    loadedLevelRoot.Reset();
    Engine::Log::Info("SceneController: asynchronous loading started [{0}]", FileStem(scenePath));
    Engine::Scene* master = GetNode().GetScene();
    auto loadingScreen = [] { return Host() ? Host()->GetLevelLoadingScreen() : nullptr; };
    // Hides the start and cancel panel until the level can be started. The capture by reference
    // holds across the waits because the routine's locals live in its own frame.
    auto setBar = [&](bool shown) {
        if (UI::LevelLoadingScreen* screen = loadingScreen()) {
            if (auto* bar = screen->GetNode().GetComponentInChildren<UI::SubmitCancelPanel>(true))
                bar->GetNode().SetActive(shown);
        }
    };
    setBar(false);
    // Set again here because CancelAsyncLevelLoading, which LoadLevelScene calls just before
    // starting this routine, has cleared it.
    shouldContinueAsyncLoading = true;
    ReleaseUnusedAssets(GetEngine());
    co_await Engine::NextFrame();
    auto& scenes = GetEngine().Scenes();
    auto op = scenes.LoadAsync(scenePath, Engine::LoadMode::Additive);
    op->SetAllowActivation(false);
    mPendingLoad = op;
    while (!op->IsDone()) {
        if (!shouldContinueAsyncLoading) {
            // Activation is allowed before leaving, so that the abandoned operation is not left
            // held back.
            op->SetAllowActivation(true);
            StopAndUnloadAnyLevel(false);
            co_return;
        }
        // The threshold is in MB and free memory in bytes. It is widened to 64 bits before the
        // multiplication, so a large threshold does not overflow a 32-bit product.
        if (enableEmergencyExit &&
            FreeBytes() < static_cast<std::int64_t>(emergencyMemThreshold) * BytesPerMB) {
            Engine::Log::Error("SceneController: free memory {0} bytes is below {1} MB; back to the start",
                               FreeBytes(), emergencyMemThreshold);
            op->SetAllowActivation(true);
            LoadStartupScene(false, true);
            co_return;
        }
        if (UI::LevelLoadingScreen* screen = loadingScreen()) screen->SetLoadingProgress(op->Progress());
        // The scene is held back until progress reaches 0.9: at 0.85 a pass only moves the bar, at
        // 0.9 it also allows activation, and the loop then runs on until IsDone().
        if (op->Progress() >= 0.9f) op->SetAllowActivation(true);
        co_await Engine::EndOfFrame();
        co_await Engine::NextFrame();
    }
    // Only this routine's own operation is cleared; a newer load stored in the meantime stays.
    if (mPendingLoad == op) mPendingLoad.reset();
    // The flag can fall during the last wait, after which the loop ends without testing it again.
    if (!shouldContinueAsyncLoading) co_return;
    if (UI::LevelLoadingScreen* screen = loadingScreen()) screen->SetLoadingProgress(1);
    Engine::Scene* levelScene = op->GetScene();
    LevelRoot* root = levelScene && master ? MoveLevelRootToMasterScene(*levelScene, *master, true) : nullptr;
    co_await Engine::NextFrame();
    if (levelScene) {
        auto unload = scenes.UnloadAsync(levelScene);
        // Waited for so that the release below also reaches what only the emptied scene still
        // held.
        co_await Engine::WaitUntil([unload] { return unload->IsDone(); });
    }
    ReleaseUnusedAssets(GetEngine());
    // Tested only after the unload, so that a scene without a usable LevelRoot is removed as well.
    if (!root) {
        ReturnToLevelSelectAfterFailedLoad(scenePath);
        co_return;
    }
    ++_currentLevelLoadCounter;
    loadedLevelRoot = root->GetHandle<LevelRoot>();
    if (startLevelAfterLoad) {
        StartLevel(root);
    } else {
        StartRoutine(PrepareLoadedLevel(root->GetHandle<LevelRoot>()));
        if (UI::LevelLoadingScreen* screen = loadingScreen()) {
            // Counterpart of the SetIsLevelReadyToStart call in LoadLevelScene: loadedLevelRoot is
            // set by now, so a press finds a level to start.
            screen->SetIsLevelReadyToStart(true);
            setBar(true);
        }
    }
}

Engine::Routine SceneController::PrepareLoadedLevel(Engine::Handle<LevelRoot> handle) {
    // From the frame after the scene's, while the loading screen waits for the player: what the level's
    // start would otherwise read in its own frame.
    co_await Engine::NextFrame();
    // The level may have been unloaded during the wait, hence the handle. If it has become the
    // current level it has already been started, and there is nothing left to prepare.
    LevelRoot* root = handle.Get();
    if (!root || currentLevel.Get() == root) co_return;
    if (GameAudioPlayer::HasInstance()) GameAudioPlayer::Instance()->PrepareLevelAudio(*root);
    if (ILevelScreenHost* host = Host()) host->PrefetchHud();
}

LevelRoot* SceneController::MoveLevelRootToMasterScene(Engine::Scene& levelScene, Engine::Scene& masterScene,
                                                       bool setInactive) {
    // The first usable root whose ShouldActivate() is true wins; failing that, the first usable
    // one. With A false, B true and C true the choice is B; with all three false it is A. Only
    // components on the scene's root nodes are looked at.
    LevelRoot* chosen = nullptr;
    for (const auto& node : levelScene.Roots()) {
        auto* root = node->GetComponent<LevelRoot>();
        // A root that its loader gave up on is on its way out.
        if (!root || node->IsDestroyed() || node->IsDestroyRequested()) continue;
        if (root->ShouldActivate()) {
            chosen = root;
            break;
        }
        if (!chosen) chosen = root;
    }
    if (!chosen) {
        Engine::Log::Error("SceneController: no LevelRoot found in scene '{0}'", levelScene.Name());
        return nullptr;
    }
    Engine::Log::Info("SceneController: primary LevelRoot node found '{0}'", chosen->GetNode().Name());
    // Recorded while the level's scene still exists, since ReloadCurrentLevelScene needs the path
    // after that scene is gone. A path already set is kept.
    if (chosen->SourceScenePath().empty())
        chosen->SetSourceScenePath(levelScene.Path().empty() ? levelScene.Name() : levelScene.Path());
    // Switched off before the move, so the level does not run in the master scene ahead of its
    // start.
    if (setInactive) chosen->GetNode().SetActive(false);
    chosen->GetEngine().Scenes().MoveToScene(&chosen->GetNode(), &masterScene);
    return chosen;
}

// --- starting

void SceneController::StartLevel(LevelRoot* levelRoot) {
    if (!levelRoot) return;
    if (GameAudioPlayer* audio = GameAudioPlayer::Instance())
        audio->PlayMusic(Logic::MusicType::Silence, 0.3f, false, false);
    if (ILevelScreenHost* host = Host()) host->HideLevelLoadingScreen();
    // Loaded levels come here switched off, so the node is turned on before the routine hands the
    // level to the logic.
    levelRoot->GetNode().SetActive(true);
    StartRoutine(StartLevelRoutine(levelRoot->GetHandle<LevelRoot>()));
}

Engine::Routine SceneController::StartLevelRoutine(Engine::Handle<LevelRoot> handle) {
    LogicController* logic = Logic();
    LevelRoot* root = handle.Get();
    if (!logic || !root) co_return;
    // Set before InitializeLevel can throw, so that ShowLevelSelect in the catch block finds the
    // broken level and unloads it.
    currentLevel = handle;
    logic->SetCurrentLevel(root);
    try {
        logic->InitializeLevel(root);
    } catch (const std::exception& error) {
        Engine::Log::Error("SceneController: the level '{0}' cannot start: {1}", root->GetNode().Name(),
                           error.what());
        ShowLevelSelect(std::string());
        co_return;
    }
    co_await Engine::EndOfFrame();
    // Fetched again because the level may have been unloaded while the routine waited, which would
    // leave the old pointer dangling.
    root = handle.Get();
    if (!root) co_return;
    ILevelScreenHost* host = Host();
    DescriptionRecord* description = root->Description();
    UI::LevelIntroScreen* intro =
        host ? host->ShowLevelIntroScreen(
                   description ? description->LevelTitle() : std::string(MissingDescriptionTitle),
                   description ? description->IconSprite() : nullptr)
             : nullptr;
    if (!intro) {
        // Without an intro screen the game starts at once.
        logic->StartGame();
        co_return;
    }
    // Starting the game and ending the intro are separate events: the first starts the logic,
    // possibly while the intro still shows, and the second only takes the screen away.
    intro->OnStartGameTrigger.Remove(this, &SceneController::HandleIntroStartTrigger);
    intro->OnStartGameTrigger.Add(this, &SceneController::HandleIntroStartTrigger);
    intro->OnLevelIntroFinished.Remove(this, &SceneController::HandleIntroFinished);
    intro->OnLevelIntroFinished.Add(this, &SceneController::HandleIntroFinished);
}

void SceneController::HandleIntroStartTrigger(float seconds) {
    // Unsubscribes first, so that one intro starts the game only once.
    if (ILevelScreenHost* host = Host()) {
        if (UI::LevelIntroScreen* intro = host->GetLevelIntroScreen())
            intro->OnStartGameTrigger.Remove(this, &SceneController::HandleIntroStartTrigger);
    }
    Engine::Log::Info("IntroScreen: StartGame triggered after {0} secs", seconds);
    if (LogicController* logic = Logic()) logic->StartGame();
}

void SceneController::HandleIntroFinished() {
    ILevelScreenHost* host = Host();
    if (!host) return;
    if (UI::LevelIntroScreen* intro = host->GetLevelIntroScreen())
        intro->OnLevelIntroFinished.Remove(this, &SceneController::HandleIntroFinished);
    // The screen may be hidden already, since StopAndUnloadLevel takes it away together with its
    // level.
    if (host->IsLevelIntroScreenVisible()) host->HideLevelIntroScreen();
}

// Runs twice for a player who has not watched the intro. The first call marks it as watched,
// saves, sets mWaitingForIntroVideo and plays the video; the end of the video calls again, and
// that call starts the level. For other players the first call starts it.
void SceneController::HandleStartLevelPressed() {
    LevelRoot* loaded = loadedLevelRoot.Get();
    if (!loaded) {
        // A level loaded without the background routine is ready to start from the first: one still being
        // read starts as soon as it is there.
        if (!mPendingSyncScene.empty()) mStartWhenLoaded = true;
        return;
    }
    UI::IIntroVideo* video = LevelScreenHosts::Of(GetEngine()).IntroVideo();
    if (!ShouldPlayIntroVideo() || mWaitingForIntroVideo) {
        mWaitingForIntroVideo = false;
        Engine::Log::Info("SceneController: Player started Level {0}", loaded->GetNode().Name());
        if (ILevelScreenHost* host = Host()) host->SetHudVisible(true);
        StartLevel(loaded);
        return;
    }
    if (GameAudioPlayer* audio = GameAudioPlayer::Instance())
        audio->PlayMusic(Logic::MusicType::Silence, 0.3f, false, false);
    // Written before the video starts, so that quitting during it does not show it again.
    if (UserDataController* userData = UserDataController::Instance()) {
        // No null test is needed here, because ShouldPlayIntroVideo() has just found the save
        // data.
        userData->CurrentSaveGameData()->HasWatchedIntro = true;
        userData->SaveSaveGameData();
    }
    if (ILevelScreenHost* host = Host()) host->HideLevelLoadingScreen();
    // Must be set before the video is asked for: HandleIntroVideoFinished returns at once without
    // it, and the level would never start.
    mWaitingForIntroVideo = true;
    if (!video) {
        Engine::Log::Warning("SceneController: no intro video to play; the level starts without it");
        HandleIntroVideoFinished();
        return;
    }
    // The callback holds a handle instead of this, because the video may end after the controller
    // is gone.
    auto self = GetHandle<SceneController>();
    video->PlayIntro([self] {
        if (SceneController* controller = self.Get()) controller->HandleIntroVideoFinished();
    });
}

void SceneController::HandleIntroVideoFinished() {
    // HandleStartLevelPressed clears the flag when it starts the level, so a second report of the
    // video's end does nothing.
    if (!mWaitingForIntroVideo) return;
    HandleStartLevelPressed();
}

void SceneController::HandleCancelLoadingPressed() {
    // While a background load runs, the cancel button has no effect.
    if (IsAsyncLoading()) return;
    CancelAsyncLevelLoading();
    Engine::Log::Info("SceneController: Player canceled Level Loading...");
    UserDataController* userData = UserDataController::Instance();
    // Before the first level is completed, ShowLevelSelect without a name would load that level
    // again, so cancelling leads to the start-up scene instead.
    if (userData && !userData->IsFirstLevelCompleted()) {
        LoadStartupScene(false, true);
        return;
    }
    if (auto name = LoadedLevelName())
        ShowLevelSelect(*name);
    else
        ShowLevelSelect();
}

void SceneController::ReloadCurrentLevelScene() {
    LevelRoot* current = currentLevel.Get();
    if (!current) {
        ShowLevelSelect();
        return;
    }
    // A copy, like the description below, because the level they come from is unloaded before
    // LoadLevelScene uses them.
    std::string path = current->SourceScenePath();
    Engine::Scene* active = GetEngine().Scenes().ActiveScene();
    // The level's own scene is the active one, so there is no master scene to keep: the scene is
    // loaded again in Single mode, which replaces everything.
    if (active && !path.empty() && active->Path() == path) {
        Engine::TemplateReadAhead::Of(GetEngine()).Drop();
        GetEngine().Scenes().LoadAsync(path, Engine::LoadMode::Single);
        return;
    }
    // The level's own record has neither the snapshot nor the coins that level select gave its screen.
    std::optional<DescriptionRecord> description;
    // The stored record belongs to the level last shown on a loading screen, so its name is
    // compared before it is used. Otherwise the level's own record has to do.
    if (mShownDescription && Engine::NameEquals(mShownDescription->LogicName(), current->GetLogicName()))
        description = *mShownDescription;
    else if (DescriptionRecord* record = current->Description())
        description = *record;
    StopAndUnloadLevel(current, false);
    currentLevel.Reset();
    loadedLevelRoot.Reset();
    LoadLevelScene(path.empty() ? std::optional<std::string>() : std::optional<std::string>(path), true,
                   description ? &*description : nullptr);
}

// --- unloading

bool SceneController::CancelAsyncLevelLoading() {
    // The routine and the pending load go before the levels, so that no scene can arrive with
    // another LevelRoot after the sweep. The result is false in every case.
    shouldContinueAsyncLoading = false;
    if (currentAsyncLoadSceneCoroutine.IsRunning()) StopRoutine(currentAsyncLoadSceneCoroutine);
    currentAsyncLoadSceneCoroutine = {};
    DropPendingLoad();
    StopAndUnloadAnyLevel(false);
    return false;
}

void SceneController::DropPendingLoad() {
    // A scene that was still being read never comes: left to run, it would stay beside the master scene
    // with its level awake.
    if (mPendingLoad) GetEngine().Scenes().CancelLoad(mPendingLoad);
    mPendingLoad.reset();
    // With the name empty, HandleStartLevelPressed knows that nothing is on its way. An early
    // press is forgotten together with the load it was meant for.
    mPendingSyncScene.clear();
    mStartWhenLoaded = false;
    GetEngine().Scenes().OnSceneLoaded.Remove(this, &SceneController::HandleSceneWasLoadedSync);
}

void SceneController::StopAndUnloadAnyLevel(bool unloadAssets) {
    // Goes through every LevelRoot the engine finds, not just the two held by handles, so a root
    // that arrived but was never moved is unloaded too.
    for (LevelRoot* root : GetEngine().FindAll<LevelRoot>(true)) StopAndUnloadLevel(root, unloadAssets);
}

// The FreeMemory function, when set, takes precedence over the system's figure. Either one is read
// as bytes; callers convert to MB.
std::int64_t SceneController::FreeBytes() {
    if (FreeMemory) return FreeMemory();
    return Core::CoreUtils::GetAllocateableMemory();
}

bool SceneController::NeedsCleanup(std::int64_t freeMB) const {
    if (!automaticResourceUnloading) return false;
    // Both comparisons are strict. With thresholds of 300 MB and 5 levels, 299 MB free or a sixth
    // load calls for a cleanup, while exactly 300 MB and 5 loads do not.
    return freeMB < unloadingMemThreshold || _currentLevelLoadCounter > levelCountThreshold;
}

void SceneController::StopAndUnloadLevel(LevelRoot* levelRoot, bool unloadAssets) {
    // Measured before anything is let go of, so the decision below rests on the memory left with
    // the level still in place.
    std::int64_t freeMB = FreeBytes() / BytesPerMB;
    if (ILevelScreenHost* host = Host(); host && host->IsLevelIntroScreenVisible())
        host->HideLevelIntroScreen();
    LogicController* logic = Logic();
    // The logic lets go of the level before its node is destroyed. A level that is not the logic's
    // current one leaves the logic untouched.
    if (logic && levelRoot && logic->CurrentLevel() == levelRoot) logic->StopAndUnloadCurrentLevel();
    if (levelRoot) {
        // Reset by hand because the node lasts until the end of the frame, and code running before
        // that must not take the level for a usable one.
        if (loadedLevelRoot.Get() == levelRoot) loadedLevelRoot.Reset();
        if (currentLevel.Get() == levelRoot) currentLevel.Reset();
        GetEngine().Destroy(&levelRoot->GetNode());
        ReleaseOnceUnloaded();
    }
    // True forces the cleanup; false leaves it to NeedsCleanup, which most unloads pass through.
    if (!unloadAssets) {
        if (!NeedsCleanup(freeMB)) return;
        Engine::Log::Info("SceneController: resource cleanup [ {0}Mb / {1}Mb | Lvl {2} / {3} )",
                          Grouped(freeMB), Grouped(unloadingMemThreshold), _currentLevelLoadCounter,
                          levelCountThreshold);
    }
    // The count starts over with each cleanup, so the next one by count needs more than
    // levelCountThreshold further loads.
    _currentLevelLoadCounter = 0;
    CleanupGameEntities();
    ReleaseUnusedAssets(GetEngine());
}

void SceneController::ReleaseOnceUnloaded() {
    // One running routine is enough when several levels are unloaded in a row, as in
    // StopAndUnloadAnyLevel. A controller that is not active starts none.
    if (mReleaseAfterUnload.IsRunning() || !IsActiveAndEnabled()) return;
    mReleaseAfterUnload = StartRoutine(ReleaseAfterUnload());
}

Engine::Routine SceneController::ReleaseAfterUnload() {
    // The level's nodes go at the end of the frame it was unloaded in; what only they held, in the next.
    co_await Engine::EndOfFrame();
    co_await Engine::NextFrame();
    ReleaseUnusedAssets(GetEngine());
}

void SceneController::CleanupGameEntities() {
    ++mCleanups;
    for (GameEntity* entity : GetEngine().FindAll<GameEntity>(true)) {
        // The entity may outlast this call, so its AnimSet is taken away now; it then no longer
        // holds the set when ReleaseUnusedAssets runs right after.
        entity->SetAnimSet(nullptr);
        GetEngine().Destroy(entity);
    }
}

void SceneController::LoadStartupScene(bool forceLaunchScreen, bool blockInputDeviceDetection) {
    // Ends any level load first, so that no level scene arrives while the start-up scene is on its
    // way.
    CancelAsyncLevelLoading();
    if (LevelRoot* current = currentLevel.Get()) StopAndUnloadLevel(current, true);
    currentLevel.Reset();
    // Both flags are static and so outlast the Single load that removes this controller's scene.
    // The launch screen flag is only ever cleared here; with forceLaunchScreen false it keeps its
    // value.
    if (forceLaunchScreen) Localization::PersistentData::DidShowLaunchScreen = false;
    Localization::PersistentData::BlockInputDetection = blockInputDeviceDetection;
    // Loaded over the next frame, so that the master scene is not torn down under this call.
    GetEngine().Scenes().LoadAsync(0, Engine::LoadMode::Single);
}

}  // namespace Brakk::Game::Flow
