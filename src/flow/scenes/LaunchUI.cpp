/*
 * Runs the title and the menu while the master scene loads behind them. OnStarted starts two
 * routines: LoadMasterScene waits for the user data, loads the scene and holds its activation
 * back, while ActivateMenu waits for that load and then picks the screen to show. They meet in two
 * flags: isMasterSceneLoaded lets the menu appear, and wasStartGameButtonPressed lets the loaded
 * scene take over. The submit handlers set the second flag or switch screens; they load nothing
 * themselves.
 */
#include "flow/scenes/LaunchUI.h"

#include "ui/framework/NodeSearch.h"
#include "ui/screens/LaunchScreen.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/MenuScreen.h"
#include "ui/screens/ScreenTexts.h"

#include "flow/GameAudioPlayer.h"
#include "flow/GameOptions.h"
#include "flow/PlatformController.h"
#include "flow/UserDataController.h"
#include "flow/input/InputController.h"
#include "flow/scenes/SceneController.h"
#include "localization/LanguageManager.h"
#include "localization/PersistentData.h"

#include "engine/base/Log.h"
#include "engine/runtime/TemplateReadAhead.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

namespace Brakk::Game::Flow {

namespace EUI = Engine::UI;
using Localization::PersistentData;

LaunchUI::LaunchUI() = default;
LaunchUI::~LaunchUI() = default;

// Falls back to a search of the engine while no handle is stored, for callers that come before
// OnCreated, and keeps what it finds for the next call.
LaunchUI* LaunchUI::Instance() {
    if (LaunchUI* known = sInstance.Get()) return known;
    Engine::Engine* engine = Engine::Engine::Current();
    LaunchUI* found = engine ? engine->FindFirst<LaunchUI>(true) : nullptr;
    if (found) sInstance = found->GetHandle<LaunchUI>();
    return found;
}

void LaunchUI::OnCreated() {
    UIControllerBase::OnCreated();
    sInstance = GetHandle<LaunchUI>();
    Engine::Log::Info("Launching ....");
    // A screen that is already assigned is kept; the search below this node only fills an empty
    // handle.
    if (!menuScreen) {
        if (auto* found = UI::FirstInChildren<UI::MenuScreen>(GetNode(), true))
            menuScreen = found->GetHandle<UI::MenuScreen>();
    }
    if (!menuScreen) Engine::Log::Error("LaunchUI: MenuScreen not found in scene...");
    if (!launchScreen) {
        if (auto* found = UI::FirstInChildren<UI::LaunchScreen>(GetNode(), true))
            launchScreen = found->GetHandle<UI::LaunchScreen>();
    }
    if (!launchScreen) Engine::Log::Warning("LaunchUI: LaunchScreen not found in scene...");
    if (UI::MenuScreen* menu = menuScreen.Get()) {
        // Set before the node is made active, so that the menu already knows it has to start
        // hidden when activation sets it going.
        menu->SetHideAtStart(true);
        menu->GetNode().SetActive(true);
    }
    if (UI::LaunchScreen* title = launchScreen.Get()) title->GetNode().SetActive(true);
    loadingText = UI::ScreenText("GENERIC|Loading", loadingText);
    readyText = UI::ScreenText("GENERIC|Ready", readyText);
    PersistentData::AreAutoLigaturesEnabled = automaticLigatures;
    if (PlatformController* host = PlatformController::Instance()) {
        if (auto* platform = host->GetPlatform())
            platform->SetCurrentPresence(std::string(PlatformController::MainMenuPresence));
    }
}

void LaunchUI::OnEnabled() {
    UIControllerBase::OnEnabled();
    if (UI::MenuScreen* menu = menuScreen.Get()) {
        // Each handler is removed before it is added, so enabling this object again cannot leave
        // it subscribed twice and answering one press two times.
        menu->OnScreenSubmitPressed.Remove(this, &LaunchUI::HandleMenuScreenSubmit);
        menu->OnScreenSubmitPressed.Add(this, &LaunchUI::HandleMenuScreenSubmit);
        menu->OnScreenCancelPressed.Remove(this, &LaunchUI::HandleMenuScreenCancel);
        menu->OnScreenCancelPressed.Add(this, &LaunchUI::HandleMenuScreenCancel);
    }
    if (UserDataController* userData = UserDataController::Instance()) {
        userData->OnGameOptionsChanged.Remove(this, &LaunchUI::HandleOptionsChanged);
        userData->OnGameOptionsChanged.Add(this, &LaunchUI::HandleOptionsChanged);
    }
    if (EUI::Button* button = launchScreenButton.Get()) {
        button->Clicked.Remove(this, &LaunchUI::HandleTitleClicked);
        button->Clicked.Add(this, &LaunchUI::HandleTitleClicked);
    }
    // Of the panels below this node, only the menu, the title and the sub menus are activated
    // here; any other panel keeps the state it has.
    for (UI::PanelHandlerBase* panel : GetNode().GetComponentsInChildren<UI::PanelHandlerBase>(true)) {
        if (panel != menuScreen.Get() && panel != launchScreen.Get() &&
            !dynamic_cast<UI::SubMenuPanel*>(panel))
            continue;
        panel->GetNode().SetActive(true);
    }
}

// Takes back the subscriptions that OnEnabled made. The sources are looked up again and checked,
// since a screen or the user data may be gone before this object is.
void LaunchUI::OnDisabled() {
    UIControllerBase::OnDisabled();
    if (UI::MenuScreen* menu = menuScreen.Get()) {
        menu->OnScreenSubmitPressed.Remove(this, &LaunchUI::HandleMenuScreenSubmit);
        menu->OnScreenCancelPressed.Remove(this, &LaunchUI::HandleMenuScreenCancel);
    }
    if (UserDataController* userData = UserDataController::Instance())
        userData->OnGameOptionsChanged.Remove(this, &LaunchUI::HandleOptionsChanged);
    if (EUI::Button* button = launchScreenButton.Get())
        button->Clicked.Remove(this, &LaunchUI::HandleTitleClicked);
}

void LaunchUI::OnDestroyed() {
    UIControllerBase::OnDestroyed();
    GetEngine().GetTime().SetPaced(true);  // left while the menu was still waiting
    // Cleared only while it still points here: another launch UI may have stored itself in the
    // meantime, and its handle has to survive.
    if (sInstance.Get() == this) sInstance.Reset();
}

void LaunchUI::OnStarted() {
    UIControllerBase::OnStarted();
    // Back from a level, the scenes before this one are gone by now, and with them the last level and
    // the master scene: what only they held goes before the master scene is loaded again.
    ReleaseUnusedAssets(GetEngine());
    SetProgress(0, false);
    if (UI::LaunchScreen* title = launchScreen.Get()) title->SetIsCaptionVisible(false);
    // On a return to the menu the title was seen before, so its canvas is switched off for the
    // wait. ShowLaunchScreen switches it on again.
    if (PersistentData::DidShowLaunchScreen && !skipMenuScreen) {
        if (UI::LaunchScreen* title = launchScreen.Get()) {
            if (EUI::Canvas* canvas = title->PanelCanvas()) canvas->SetEnabled(false);
        }
    }
    StartRoutine(LoadMasterScene());
    StartRoutine(ActivateMenu());
}

// --- the two routines

Engine::Routine LaunchUI::LoadMasterScene() {
    // Cleared before the load can report itself ready. ActivateMenu waits for that report before
    // it may set the flag, so a start without any menu is not lost here.
    wasStartGameButtonPressed = false;
    ShowBusy();
    SetProgress(0.001f, true);
    Engine::Log::Info("LoadMasterScene(): waiting for PlatformController...");
    // Looked at the end of each frame: the user data's own wait ends there, so the load starts in the
    // frame that has read the settings and the savegame, and takes its first step in the next.
    while (IsLoadMasterSceneBlocked()) co_await Engine::EndOfFrame();
    Engine::Log::Info("LoadMasterScene(): unblocked, start async loading operation...");
    // The master scene's templates and pictures (the HUD's, the screens') are read while the menu shows,
    // and so is the level select that it opens on; with the savegame read, its levels' snapshots are
    // known.
    auto& scenes = GetEngine().Scenes();
    // A scene name that is not in the build list only skips the read-ahead; the load below is
    // asked for either way.
    if (std::optional<int> master = scenes.BuildIndexOf(masterSceneName))
        Engine::TemplateReadAhead::Of(GetEngine())
            .Start(scenes.BuildList()[static_cast<std::size_t>(*master)].path);
    UI::LevelSelectScreen::ReadAhead(GetEngine(), levelSelectScreenPrefab);
    auto op = scenes.LoadAsync(masterSceneName, Engine::LoadMode::Single);
    // The load replaces the present scene, so activation is held back; otherwise the menu would
    // vanish as soon as loading was through.
    op->SetAllowActivation(false);
    // A background load takes its first step in the frame after it was asked for: the polls start
    // there, so that a load that is held back at once is seen at once and not a whole poll later.
    co_await Engine::NextFrame();
    while (!op->IsDone()) {
        // Progress from 0.9 on counts as loaded, with only activation left. The bar is scaled to
        // that range: a progress of 0.45 fills half of it, and 0.9 fills it whole.
        if (op->Progress() < 0.9f) {
            SetProgress(op->Progress() / 0.9f, true);
        } else {
            isMasterSceneLoaded = true;
            // The full bar stays visible only while something else, such as the splash screen,
            // still blocks the menu.
            SetProgress(1, IsMenuScreenBlocked());
            // A press is picked up by the next poll, so activation follows it by up to about a
            // tenth of a second.
            op->SetAllowActivation(wasStartGameButtonPressed);
        }
        // Real seconds keep the polls going whatever the time scale is.
        co_await Engine::WaitRealSeconds(0.1f);
    }
    if (op->Failed())
        Engine::Log::Error("LoadMasterScene(): the scene '{0}' could not be loaded", masterSceneName);
    Engine::Log::Info("LoadMasterScene(): async loading completed...");
}

Engine::Routine LaunchUI::ActivateMenu() {
    ShowBusy();
    Engine::Log::Info("LaunchUI: waiting for MainMenu to become ready...");
    float started = GetEngine().GetTime().RealNow();
    // At the game's start the frames meanwhile show only the platform's boxes over the title: they keep
    // neither to the display's refresh nor to the frame rate, and the title comes as soon as it can.
    if (!PersistentData::DidShowLaunchScreen) GetEngine().GetTime().SetPaced(false);
    co_await Engine::WaitWhile([this] { return IsMenuScreenBlocked(); });
    // Pacing comes back as soon as the wait is over, before any screen is shown.
    GetEngine().GetTime().SetPaced(true);
    Engine::Log::Info("LaunchUI: MainMenu ready after {0} secs...",
                      GetEngine().GetTime().RealNow() - started);
    HideBusy();
    SetProgress(0, false);
    if (UI::LaunchScreen* title = launchScreen.Get()) title->SetIsCaptionVisible(true);
    if (auto* events = EUI::EventSystem::Current(GetEngine())) events->SetSendNavigationEvents(true);
    // Once the title has been shown, the menu opens directly. Otherwise skipLaunchScreen leads
    // past the title, and without it the title is shown. With skipMenuScreen set the first case
    // never applies, so a return from a level goes by skipLaunchScreen too.
    if (!skipMenuScreen && PersistentData::DidShowLaunchScreen) {
        ShowMenuScreen();
    } else if (skipLaunchScreen) {
        PersistentData::DidShowLaunchScreen = true;
        // With both screens skipped nothing is shown: the flag alone makes the load routine
        // activate the master scene at its next poll.
        if (skipMenuScreen)
            wasStartGameButtonPressed = true;
        else
            ShowMenuScreen();
    } else {
        ShowLaunchScreen();
    }
    ApplyGameOptions(nullptr);
    StartRoutine(PlayTitleMusic(0.1f));
}

Engine::Routine LaunchUI::PlayTitleMusic(float delay) {
    if (!GameAudioPlayer::Instance()) co_return;
    co_await Engine::WaitSeconds(delay);
    // Applied once more after the delay, so that the volumes and mutes of this moment hold when
    // the music starts.
    ApplyGameOptions(nullptr);
    Engine::Log::Info("LaunchUI: starting title music...");
    // Fetched again rather than kept from before the wait, since the player may have gone during
    // it.
    if (GameAudioPlayer* audio = GameAudioPlayer::Instance())
        audio->PlayMusic(Logic::MusicType::Title, 0.3f, true, false);
}

void LaunchUI::SetProgress(float progress, bool shown) {
    EUI::Image* bar = loadingProgressBar.Get();
    if (!bar) return;
    UI::SetBarFill(bar, progress);
    // The bar's parent is switched, so that whatever surrounds the fill appears and disappears
    // with it.
    if (Engine::Node* node = bar->GetNode().Parent()) node->SetActive(shown);
}

float LaunchUI::LoadingProgress() const {
    EUI::Image* bar = loadingProgressBar.Get();
    return UI::BarFill(bar);
}

// --- screens

bool LaunchUI::IsMenuScreenVisible() const {
    UI::MenuScreen* menu = menuScreen.Get();
    return menu && menu->IsVisible();
}

bool LaunchUI::IsLaunchScreenVisible() const {
    UI::LaunchScreen* title = launchScreen.Get();
    return title && title->IsVisible();
}

void LaunchUI::ShowLaunchScreen() {
    if (UI::MenuScreen* menu = menuScreen.Get()) HideScreen(menu);
    if (UI::LaunchScreen* title = launchScreen.Get()) {
        if (EUI::Canvas* canvas = title->PanelCanvas()) canvas->SetEnabled(true);
        ShowScreen(title);
    }
    // Remembered outside this object: the next launch UI reads it in OnStarted and ActivateMenu to
    // open on the menu instead of the title.
    PersistentData::DidShowLaunchScreen = true;
}

void LaunchUI::ShowMenuScreen() {
    if (UserDataController* userData = UserDataController::Instance()) userData->Activate();
    if (UI::LaunchScreen* title = launchScreen.Get()) HideScreen(title);
    if (UI::MenuScreen* menu = menuScreen.Get()) ShowScreen(menu);
}

void LaunchUI::GoBackToMainMenu() {
    if (UI::MenuScreen* menu = menuScreen.Get()) menu->ShowMainMenu();
}

// Without a user data controller there is nothing to wait for, so the load is not blocked.
bool LaunchUI::IsLoadMasterSceneBlocked() const {
    UserDataController* userData = UserDataController::Instance();
    return userData && !userData->IsLoadingFinished();
}

// The menu needs the loaded master scene, a finished splash screen and the user data. A splash
// check that was not set blocks nothing. HandleLaunchScreenSubmit asks the same question, so the
// title cannot be left early.
bool LaunchUI::IsMenuScreenBlocked() const {
    if (!isMasterSceneLoaded) return true;
    if (IsSplashScreenFinished && !IsSplashScreenFinished()) return true;
    return IsLoadMasterSceneBlocked();
}

void LaunchUI::ApplyGameOptions(GameOptions* options) {
    UserDataController* userData = UserDataController::Instance();
    // Null means the user data's current options. Options passed in are applied even without a
    // user data controller; with neither, everything stays as it is.
    if (!options && userData) options = &userData->CurrentOptions();
    if (!options) return;
    if (Localization::LanguageManager::HasInstance() && !options->LanguageCode.empty()) {
        Localization::LanguageManager& manager = *Localization::LanguageManager::Instance();
        // This method runs several times during a start, so the language is changed only when it
        // differs from the loaded one.
        if (manager.LoadedLanguage() != options->LanguageCode) manager.ChangeLanguage(options->LanguageCode);
    }
    if (GameAudioPlayer::Instance()) {
        // The volumes first and the mutes after them, so that a muted group stays silent.
        GameAudioPlayer::SetMasterVolume(options->MasterVolume);
        GameAudioPlayer::SetSFXVolume(options->EffectsVolume);
        GameAudioPlayer::SetMusicVolume(options->MusicVolume);
        if (options->MasterMute) GameAudioPlayer::SetMasterMixerMuted(true);
        if (options->EffectsMute) GameAudioPlayer::SetSfxMixerMuted(true);
        if (options->MusicMute) GameAudioPlayer::SetMusicMixerMuted(true);
    }
    ApplyPreferredInput(*options);
}

// Switches only to a device that is present and not already in use. For example, with no choice
// stored, touch current, a mouse present and no touch screen, the mouse is taken; with a touch
// screen the preference stays None and touch is kept.
void LaunchUI::ApplyPreferredInput(const GameOptions& options) {
    if (!InputController::HasInstance()) return;
    InputDevice preferred = options.GetPreferredInput();
    // Without a choice of the player's, the start device is the mouse where there is one.
    if (preferred == InputDevice::None && InputController::HasInputDevice(InputDevice::MouseKeyboard) &&
        InputController::CurrentInputDevice() == InputDevice::Touch && !InputController::HasTouchScreen())
        preferred = InputDevice::MouseKeyboard;
    if (preferred == InputDevice::None || preferred == InputController::CurrentInputDevice()) return;
    if (InputController::HasInputDevice(preferred)) InputController::SetCurrentInputDevice(preferred);
}

// --- handlers

void LaunchUI::HandleLaunchScreenSubmit() {
    // A submit that comes too early is dropped, not remembered: the player has to press again once
    // the menu is ready.
    if (IsMenuScreenBlocked()) return;
    if (skipMenuScreen)
        wasStartGameButtonPressed = true;
    else
        ShowMenuScreen();
}

void LaunchUI::HandleLaunchScreenCancel() {
    Engine::Log::Info("LaunchScreen Cancel: <do nothing> Got to Intro Anim eventually ?");
}

void LaunchUI::HandleMenuScreenSubmit() {
    Engine::Log::Info("MenuScreen Submit: starting MasterScene");
    // The flag is all that is needed: the loop in LoadMasterScene reads it and lets the scene
    // activate.
    wasStartGameButtonPressed = true;
}

void LaunchUI::HandleMenuScreenCancel() {
    Engine::Log::Info("MenuScreen Cancel: switching to LaunchScreen");
    // The background load is left alone, so the master scene stays ready while the title is
    // showing.
    ShowLaunchScreen();
}

}  // namespace Brakk::Game::Flow
