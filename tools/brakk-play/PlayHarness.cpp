#include "PlayHarness.h"

#include "app/GameSetup.h"

#include "flow/GameOptions.h"
#include "flow/LevelSet.h"
#include "flow/SaveGameData.h"
#include "flow/UserDataController.h"
#include "flow/camera/GameCamHandler.h"
#include "flow/input/InputController.h"
#include "flow/scenes/LaunchUI.h"
#include "flow/scenes/SceneController.h"
#include "localization/PersistentData.h"
#include "ui/framework/MessageBox.h"
#include "ui/framework/ScreenHandler.h"
#include "ui/framework/UIControllerBase.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/InventoryHUDPanel.h"
#include "ui/screens/LevelEndScreen.h"
#include "ui/screens/LevelLoadingScreen.h"
#include "ui/screens/LevelScreenHost.h"
#include "ui/screens/LevelSelectScreen.h"
#include "ui/screens/TutorialScreen.h"

#include "logic/brains/ActorBrain.h"
#include "logic/brains/WorldLinks.h"
#include "logic/controller/LogicController.h"
#include "logic/controlstates/ControlState.h"
#include "logic/paths/PathFinding.h"
#include "logic/score/LevelData.h"
#include "logic/score/LevelTrick.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/services/LogicServices.h"
#include "online/native/ServiceControl.h"
#include "online/porting/Achievements.h"
#include "online/services/UserManager.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/regions/RegionHandler.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIService.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <system_error>

#include <unistd.h>

namespace Brakk::Play {

using namespace Brakk::Game;
using namespace Brakk::Game::Logic;

namespace {

// The prepared player's best of each level: enough, summed over a season, for every next season.
constexpr int PreparedScorePerLevel = 100000;

}  // namespace

std::optional<PlayDevice> ParseDevice(std::string_view name) {
    if (name == "mouse") return PlayDevice::Mouse;
    if (name == "touch") return PlayDevice::Touch;
    if (name == "pad") return PlayDevice::Pad;
    return std::nullopt;
}

std::string ToJson(const PlayReport& r) {
    return fmt::format(
        R"({{"result":"{0}","coins":{1},"maxCoins":{2},"lives":{3},"ticks":{4},"errors":{5},"warnings":{6}}})",
        r.result, r.coins, r.maxCoins, r.lives, r.ticks, r.errors, r.warnings);
}

// What the trace compares from one frame to the next.
struct PlayHarness::Watch {
    std::map<std::string, std::string> states;
    std::map<std::string, std::string> rooms;
    std::map<std::string, std::string> inside;  // the object an actor is in, and whether he is hidden
    std::map<std::string, int> tricks;
    int coins = -1;
    int lives = -1;
    int device = -1;
    int trickCam = -1;
};

PlayHarness::PlayHarness(PlayOptions options)
    : mOptions(std::move(options)), mWatch(std::make_unique<Watch>()) {}

PlayHarness::~PlayHarness() {
    mInput.reset();
    mApp.reset();
    if (mTempData) {
        std::error_code ec;
        std::filesystem::remove_all(*mTempData, ec);
    }
}

Engine::Engine& PlayHarness::GetEngine() {
    return mApp->GetEngine();
}

Engine::ApplicationOptions PlayHarness::BaseOptions() const {
    Engine::ApplicationOptions options;
    options.offscreen = !mOptions.window;
    options.vsync = false;  // the window's frames are measured, not watched
    options.virtualClock = true;
    // The script is the only player: in a window, another one on the same display that takes the focus
    // would pause the level and stop the edge pans.
    options.virtualInput = true;
    options.width = mOptions.width;
    options.height = mOptions.height;
    options.seed = mOptions.seed;
    options.contentFolder = mOptions.contentFolder;
    return options;
}

bool PlayHarness::PrepareData(const std::filesystem::path& folder, std::string& error) {
    // The game itself writes the player into the empty folder: a run of its own up to the loaded user
    // data, whose settings and savegame are then changed and saved as the game saves them.
    Engine::ApplicationOptions options = BaseOptions();
    options.offscreen = true;
    options.dataFolder = folder;
    options.registerClasses = [](Engine::Engine& engine) {
        engine.GetLog().SetEcho(false);
        Game::RegisterGame(engine);
    };
    std::unique_ptr<Engine::Application> app = Engine::Application::Create(options, error);
    if (!app) return false;
    auto loaded = [] {
        UserDataController* userData = UserDataController::Instance();
        return userData && userData->IsLoadingFinished();
    };
    for (int i = 0; i < SecondsToFrames(60) && !loaded(); ++i) app->Frame();
    UserDataController* userData = UserDataController::Instance();
    if (!loaded() || userData->IsRunningInMemory() || !userData->CurrentSaveGameData()) {
        error = "the temporary data folder cannot be prepared: the game keeps no user data there";
        return false;
    }
    switch (mOptions.device) {
        case PlayDevice::Mouse:
            userData->CurrentOptions().SetPreferredInput(InputDevice::MouseKeyboard);
            break;
        case PlayDevice::Touch:
            userData->CurrentOptions().SetPreferredInput(InputDevice::Touch);
            break;
        case PlayDevice::Pad:
            userData->CurrentOptions().SetPreferredInput(InputDevice::GamePad);
            break;
    }
    userData->SaveGameOptions();
    SaveGameData& save = *userData->CurrentSaveGameData();
    save.HasWatchedIntro = true;
    for (int id = static_cast<int>(TutorialID::Alert); id <= static_cast<int>(TutorialID::Sneak); ++id)
        save.CheckTutorialCompleted(static_cast<TutorialID>(id), true);
    // Every level solved once with all its coins, which opens every season, and score enough.
    if (LevelSetSequence* sequence = userData->GetLevelSetSequence()) {
        for (const std::string& name : sequence->GetAllLevelNames()) {
            PlayedLevelStats stats(name);
            stats.IncreaseTimesPlayed();
            stats.IncreaseTimesSolved();
            LevelSet* season = sequence->GetLevelSet(name);
            stats.SetMaxCoinsAchieved(season ? season->GetAchievableCoins(name) : 0);
            stats.SetMaxScoreAchieved(PreparedScorePerLevel);
            save.SetPlayedLevelData(stats);
        }
    }
    userData->SaveSaveGameData();
    userData->RefreshLevelSetLocks();
    for (int i = 0; i < 10; ++i) app->Frame();
    app.reset();
    // What that run left in the process-wide data is not the player's: the real run starts afresh.
    Localization::PersistentData::Reset();
    return true;
}

bool PlayHarness::Start(std::string& error) {
    Engine::ApplicationOptions options = BaseOptions();
    if (mOptions.dataFolder) {
        options.dataFolder = mOptions.dataFolder;
    } else {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec) base = ".";
        for (int i = 0; i < 1000 && !mTempData; ++i) {
            auto candidate = base / fmt::format("brakk-play-{0}-{1}", static_cast<long long>(::getpid()), i);
            if (std::filesystem::create_directory(candidate, ec)) mTempData = candidate;
        }
        if (!mTempData) {
            error = "no temporary data folder can be made";
            return false;
        }
        options.dataFolder = mTempData;
        if (!PrepareData(*mTempData, error)) return false;
    }
    options.registerClasses = [this](Engine::Engine& engine) {
        engine.GetLog().SetEcho(false);
        engine.GetLog().AddSink([this](const Engine::LogRecord& record) {
            if (record.level == Engine::LogLevel::Error) {
                if (mErrors++ == 0) mFirstError = record.text;
                TraceLine(fmt::format("error {0}", record.text));
            } else if (record.level == Engine::LogLevel::Warning) {
                ++mWarnings;
                TraceLine(fmt::format("warning {0}", record.text));
            }
        });
        Game::RegisterGame(engine);
    };
    options.readAhead = [](Engine::Engine& engine) { Game::ReadAheadGame(engine); };
    mApp = Engine::Application::Create(options, error);
    if (!mApp) return false;
    Engine::Engine& engine = mApp->GetEngine();
    engine.GetTime().SetTargetFrameRate(FramesPerSecond);
    // Nothing is looked at between the shots: the frames are played, not drawn.
    if (Engine::Renderer* renderer = mApp->GetRenderer()) renderer->SetFrameDrawing(false);
    mInput = std::make_unique<Engine::VirtualInput>(
        engine.Events(), [this] { Frame(); }, Engine::Vec2{float(mOptions.width), float(mOptions.height)});
    // The mouse is in the window from the start, at rest in its middle.
    if (mOptions.device == PlayDevice::Mouse)
        mInput->MouseMove({mOptions.width / 2.0f, mOptions.height / 2.0f});
    if (mOptions.device == PlayDevice::Pad) mInput->ConnectController(PadId);
    // The device of the run is the player's choice in the settings, which the title applies.
    try {
        RunFrames(2);
    } catch (const Failure&) {
        // Told below, as a start that failed.
    }
    if (mErrors > 0) {
        error = fmt::format("the game logged an error while starting: {0}", mFirstError);
        return false;
    }
    return true;
}

// --- running

void PlayHarness::Frame() {
    // The online service answers on a worker thread: every request of the frames so far is answered
    // before the next, so that a run does not depend on the speed of the machine.
    OnlineService::ServiceControl::Flush();
    mApp->Frame();
    ++mFrames;
    Observe();
}

void PlayHarness::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
        CheckErrors();
        ReadTutorial();
    }
}

void PlayHarness::CheckErrors() const {
    if (mErrors > 0) throw Failure{fmt::format("the game logged an error: {0}", mFirstError)};
}

void PlayHarness::RunUntil(const std::function<bool()>& done, std::string_view what, double limitSeconds) {
    const int limit = SecondsToFrames(limitSeconds);
    for (int i = 0; i < limit; ++i) {
        if (done()) return;
        Frame();
        CheckErrors();
        ReadTutorial();
    }
    if (done()) return;
    throw Failure{fmt::format("{0} did not happen within {1} seconds of game time ({2})", what, limitSeconds,
                              PlayerSituation())};
}

std::string PlayHarness::PlayerSituation() const {
    LogicController* logic = LogicServices::Of(mApp->GetEngine()).Controller();
    ActorBrain* player = logic && logic->IsCurrentLevelInitialized() ? logic->PlayerBrain() : nullptr;
    if (!player || !player->GetActor()) return "no level is played";
    const Engine::Vec3 at = player->GetActor()->Position();
    const auto& jobs = player->Jobs();
    const LevelRoom* room = player->GetActor()->CurrentRoom();
    std::string text = fmt::format("Jasko stands in {0} at x {1:.2f}, his job {2}, playing '{3}'",
                                   room ? room->RoomName() : "no room", at.x,
                                   jobs.Empty() ? std::string_view("none") : jobs.At(0)->Name(),
                                   EntityAnims::CurrentName(*player->GetActor()));
    if (ActorBrain* neighbor = logic->GetActorBrainByName(LogicController::NeighborName);
        neighbor && neighbor->GetActor()) {
        const auto& his = neighbor->Jobs();
        text += fmt::format("; the neighbour at x {0:.2f}, his job {1}", neighbor->GetActor()->Position().x,
                            his.Empty() ? std::string_view("none") : his.At(0)->Name());
    }
    return text;
}

void PlayHarness::TraceLine(std::string_view text) {
    if (!mOptions.trace) return;
    LogicController* logic = mApp ? LogicServices::Of(GetEngine()).Controller() : nullptr;
    fmt::print(mOptions.out, "{0} {1}\n", logic ? logic->LogicTicks() : 0, text);
}

void PlayHarness::Observe() {
    if (const int device = static_cast<int>(InputController::CurrentInputDevice());
        device != mWatch->device) {
        mWatch->device = device;
        static constexpr std::array<std::string_view, 4> names{"none", "pad", "mouse", "touch"};
        TraceLine(fmt::format("device {0}", device >= 0 && device < 4 ? names[std::size_t(device)] : "?"));
    }
    LogicController* logic = LogicServices::Of(GetEngine()).Controller();
    if (!logic || !logic->IsCurrentLevelInitialized()) return;
    Watch& w = *mWatch;
    if (ILevelCamera* camera = LogicServices::Of(GetEngine()).Camera()) {
        const int trickCam = camera->IsTrickCamActive() ? 1 : 0;
        if (w.trickCam >= 0 && trickCam != w.trickCam)
            TraceLine(trickCam ? "trick camera on" : "trick camera off");
        w.trickCam = trickCam;
    }
    for (ActorBrain* brain : logic->Registries().GetAllActorBrains(false)) {
        Actor* actor = brain->GetActor();
        if (!actor) continue;
        const std::string& name = actor->WorldObjectName();
        if (BrainScriptBase* script = brain->GetBrainScript()) {
            std::string state(script->GetState().Name());
            auto [it, added] = w.states.try_emplace(name, state);
            if (!added && it->second != state) {
                it->second = state;
                if (!state.empty()) TraceLine(fmt::format("{0} state {1}", name, state));
            }
        }
        const GameEntity* parent = actor->ParentEntity();
        std::string inside = fmt::format("{0}{1}", parent ? parent->WorldObjectName() : std::string("-"),
                                         actor->IsHidden() ? " hidden" : "");
        if (auto [at, first] = w.inside.try_emplace(name, inside); !first && at->second != inside) {
            at->second = inside;
            TraceLine(fmt::format("{0} inside {1}", name, inside));
        }
        LevelRoom* room = actor->CurrentRoom();
        std::string roomName = room ? room->RoomName() : std::string();
        auto [it, added] = w.rooms.try_emplace(name, roomName);
        if (!added && it->second != roomName) {
            it->second = roomName;
            if (!roomName.empty()) TraceLine(fmt::format("{0} room {1}", name, roomName));
        }
    }
    if (LevelRoot* level = logic->CurrentLevel()) {
        if (auto* data = level->GetNode().GetComponent<LevelData>()) {
            for (const auto& trick : data->LevelTrickAssets()) {
                if (!trick) continue;
                int& seen = w.tricks[trick->TrickName()];
                while (seen < trick->TimesPlayed()) {
                    ++seen;
                    TraceLine(fmt::format("trick {0}", trick->TrickName()));
                }
            }
        }
    }
    GameScore& score = logic->TheGameScore();
    if (w.coins >= 0 && score.CoinCount() != w.coins) TraceLine(fmt::format("coins {0}", score.CoinCount()));
    if (w.lives >= 0 && score.LivesCount() != w.lives)
        TraceLine(fmt::format("lives {0}", score.LivesCount()));
    w.coins = score.CoinCount();
    w.lives = score.LivesCount();
}

PlayReport PlayHarness::Report() const {
    PlayReport report;
    report.errors = mErrors;
    report.warnings = mWarnings;
    if (!mApp) return report;
    LogicController* logic = LogicServices::Of(mApp->GetEngine()).Controller();
    if (!logic) return report;
    GameScore& score = logic->TheGameScore();
    report.coins = score.CoinCount();
    report.maxCoins = score.MaxCoins();
    report.lives = score.LivesCount();
    report.ticks = logic->LogicTicks();
    if (logic->Rules().IsGameEnded()) report.result = score.LivesCount() > 0 ? "won" : "lost";
    return report;
}

std::optional<ScriptError> PlayHarness::Run(const ParsedScript& script) {
    if (script.error) return script.error;
    for (std::size_t i = 0; i < script.lines.size();) {
        const PlayLine& line = script.lines[i];
        try {
            // Branches: "if" goes on at its first side or skips it, "else" ends the first side.
            if (line.Verb() == "if") {
                i = Holds(line) ? i + 1 : line.jump;
                continue;
            }
            if (line.Verb() == "else") {
                i = line.jump;
                continue;
            }
            if (line.Verb() != "end") Execute(line);
            CheckErrors();
        } catch (const Failure& failure) {
            return ScriptError{line.number, failure.reason};
        }
        ++i;
    }
    return std::nullopt;
}

// --- the lines

void PlayHarness::Execute(const PlayLine& line) {
    const std::string& verb = line.Verb();
    // A tutorial that is up is read before the next order.
    WaitOutTutorial();
    if (verb == "level") return EnterLevel(line.Arg(0));
    if (verb == "press") return Press(line.Arg(0));
    if (verb == "hold") return Hold(line.Arg(0));
    if (verb == "release") return Release();
    if (verb == "click") return Click(line.Arg(0));
    // An order given while Jasko still climbs into a hideout would be lost: it waits until he is in.
    if (verb == "use" || verb == "combine" || verb == "walk" || verb == "go" || verb == "hide")
        WaitUntilInHideout();
    if (verb == "use") return Use(line.Arg(0), {});
    if (verb == "combine") return Use(line.Arg(1), line.Arg(0));
    if (verb == "walk") return Walk(line.Arg(0));
    if (verb == "go") return Go(line.Arg(0));
    if (verb == "sneak") {
        mSneak = line.Arg(0) == "on";
        // The controller's sneak is a button held; the pointer's goes with each order (the right button).
        // A touch player has the HUD's sneak switch.
        if (mOptions.device == PlayDevice::Touch) {
            Game::UI::GameUI* ui = Game::UI::GameUI::Instance();
            Game::UI::SneakButtonScript* sneak = ui ? ui->SneakButton() : nullptr;
            if (!sneak || !sneak->GetNode().ActiveInHierarchy()) throw Failure{"the HUD has no sneak switch"};
            if (sneak->State() != mSneak) PressControl(sneak->GetNode());
            if (sneak->State() != mSneak) throw Failure{"the HUD's sneak switch does not switch"};
            return;
        }
        if (mOptions.device == PlayDevice::Pad) {
            if (mSneak)
                mInput->Axis(PadId, "lefttrigger", 1);
            else
                mInput->Axis(PadId, "lefttrigger", 0);
            RunFrames(2);
        }
        return;
    }
    if (verb == "hide") return Hide(false);
    if (verb == "back") return Back();
    if (verb == "pause") return OpenPauseScreen();
    if (verb == "tutorials") {
        mReadTutorials = true;
        return;
    }
    if (verb == "minigame") return PlayMiniGame(line.Arg(0));
    if (verb == "wait") return RunFrames(SecondsToFrames(*ParseSeconds(line.Arg(0))));
    if (verb == "until") return RunUntil([&] { return Holds(line); }, fmt::format("'{0}'", line.text));
    if (verb == "expect") {
        if (!Holds(line)) {
            if (line.Arg(0) == "solved" || line.Arg(0) == "unsolved")
                throw Failure{fmt::format("the level '{0}' is {1}solved", line.Arg(1),
                                          line.Arg(0) == "solved" ? "not " : "")};
            if (line.Arg(0) == "option")
                throw Failure{fmt::format("the setting {0} is not {1}: {2}", line.Arg(1), line.Arg(2),
                                          UserDataController::Instance()->CurrentOptions().ToJson())};
            if (line.Arg(0) == "screen" || line.Arg(0) == "closed")
                throw Failure{fmt::format("expected '{0}' to be {1}", line.Arg(1),
                                          line.Arg(0) == "screen" ? "on screen" : "closed")};
            if (line.Arg(0) == "signed" || line.Arg(0) == "achievements")
                throw Failure{fmt::format("expected {0}", line.text.substr(line.text.find(' ') + 1))};
            if (line.Arg(0) == "achievement")
                throw Failure{
                    fmt::format("the achievements screen does not show '{0}' unlocked", line.Arg(1))};
            PlayReport r = Report();
            throw Failure{fmt::format("expected {0}, but the result is {1} with {2} coins and {3} lives",
                                      line.text.substr(line.text.find(' ') + 1), r.result, r.coins, r.lives)};
        }
        return;
    }
    if (verb == "signin") {
        // The player's answer whenever the service asks to sign in from now on.
        OnlineService::ServiceControl::SetFailing(OnlineService::Request::SignIn, line.Arg(0) == "decline");
        return;
    }
    if (verb == "achievements") {
        // A button of the service's own screen, which takes no input of the game's devices.
        using OnlineService::ScreenAction;
        if (!OnlineService::ServiceControl::PressScreenButton(line.Arg(0) == "signout" ? ScreenAction::SignOut
                                                                                       : ScreenAction::Close))
            throw Failure{"the achievements screen is not open"};
        return RunFrames(SecondsToFrames(0.5));
    }
    if (verb == "monkey") return Monkey(*ParseSeconds(line.Arg(0)));
    if (verb == "shot") return Shot(line.Arg(0));
}

bool PlayHarness::Holds(const PlayLine& line) const {
    LogicController* logic = LogicServices::Of(mApp->GetEngine()).Controller();
    const std::string_view what = line.Arg(0);
    if (what == "screen" || what == "closed") {
        Engine::Node* node = FindControl(line.Arg(1));
        return (node && node->ActiveInHierarchy()) == (what == "screen");
    }
    if (what == "signed") {
        Vusk::UserManager::Profile* user = Vusk::UserManager::Instance().DefaultUser();
        return (user && user->IsSignedIn()) == (line.Arg(1) == "in");
    }
    if (what == "achievements")
        return OnlineService::ServiceControl::IsScreenOpen() == (line.Arg(1) == "open");
    if (what == "achievement") {
        // Unlocked on the service's screen, which names it by its title.
        const auto& rows = Platform::Achievements::AchievementTable();
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const auto& r) { return Engine::NameEquals(r.internalId, line.Arg(1)); });
        if (row == rows.end()) throw Failure{fmt::format("there is no achievement '{0}'", line.Arg(1))};
        const auto shown = OnlineService::ServiceControl::ShownScreen();
        if (!shown) throw Failure{"the achievements screen is not open"};
        return std::any_of(shown->entries.begin(), shown->entries.end(),
                           [&](const auto& e) { return e.unlocked && e.title == row->displayText; });
    }
    if (what == "solved" || what == "unsolved" || what == "option") {
        UserDataController* user =
            UserDataController::HasInstance() ? UserDataController::Instance() : nullptr;
        if (!user || !user->IsLoadingFinished()) return false;
        if (what != "option") {
            SaveGameData* save = user->CurrentSaveGameData();
            const PlayedLevelStats* stats =
                save ? save->GetPlayedLevelData(fmt::format("level_{0}", line.Arg(1))) : nullptr;
            return (stats && stats->TimesSolved() > 0) == (what == "solved");
        }
        // The setting as the settings file writes it: "MusicVolume":0.55 in the record's JSON.
        const std::string json = user->CurrentOptions().ToJson();
        const std::string key = fmt::format("\"{0}\":", line.Arg(1));
        const std::size_t at = json.find(key);
        if (at == std::string::npos) throw Failure{fmt::format("the settings have no '{0}'", line.Arg(1))};
        std::size_t end = json.find_first_of(",}", at + key.size());
        std::string value = json.substr(at + key.size(), end - at - key.size());
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        return value == line.Arg(2);
    }
    if (!logic) return false;
    GameScore& score = logic->TheGameScore();
    const PlayReport report = Report();
    // Waiting (or branching) on coins is for at least that many, on lives at most that many; expecting
    // them is for exactly that many.
    const bool exactly = line.Verb() == "expect";
    if (what == "coins")
        return exactly ? score.CoinCount() == *ParseCount(line.Arg(1))
                       : score.CoinCount() >= *ParseCount(line.Arg(1));
    if (what == "lives")
        return exactly ? score.LivesCount() == *ParseCount(line.Arg(1))
                       : score.LivesCount() <= *ParseCount(line.Arg(1));
    if (what == "won") return report.result == "won";
    if (what == "lost") return report.result == "lost";
    if (what == "end") return report.result != "running";
    // While a level loads (again) its characters are yet to come.
    if (!logic->IsCurrentLevelInitialized()) return false;
    // A trick is playing: its frame is open until it has been scored.
    if (what == "trick") return report.result == "running" && !logic->IsGameWonCheckEnabled();
    Actor* actor = logic->GetActorByName(what);
    if (!actor && line.Arg(1) == "in" && line.Arg(2).find('/') == std::string_view::npos) {
        // An object is in a room while it is in the world there (the glasses the chef lays down).
        if (const GameEntity* entity = logic->GetEntityByName(what)) {
            const LevelRoom* room = entity->IsActiveInWorld() ? entity->CurrentRoom() : nullptr;
            return room && Engine::NameEquals(room->RoomName(), line.Arg(2));
        }
    }
    if (!actor) throw Failure{fmt::format("the level has no actor '{0}'", what)};
    if (line.Arg(1) == "in") {
        // "room/object": inside that object (sitting in the sofa, hidden in the shrub).
        const std::string_view where = line.Arg(2);
        if (where.find('/') != std::string_view::npos) {
            const GameEntity* parent = actor->ParentEntity();
            return parent && Engine::NameEquals(parent->WorldObjectName(), where);
        }
        // "anc,lir": in any of those rooms.
        const LevelRoom* room = actor->CurrentRoom();
        if (!room) return false;
        for (std::size_t begin = 0; begin <= where.size();) {
            const std::size_t end = std::min(where.find(',', begin), where.size());
            if (Engine::NameEquals(room->RoomName(), where.substr(begin, end - begin))) return true;
            begin = end + 1;
        }
        return false;
    }
    auto* brain = actor->GetNode().GetComponent<ActorBrain>();
    BrainScriptBase* script = brain ? brain->GetBrainScript() : nullptr;
    return script && Engine::NameEquals(script->GetState().Name(), line.Arg(2));
}

void PlayHarness::PressControl(Engine::Node& node) {
    auto* rect = node.GetComponent<Engine::UI::UIRect>();
    auto* ui = GetEngine().GetService<Engine::UI::UIService>();
    if (!rect || !ui || !node.ActiveInHierarchy())
        throw Failure{fmt::format("the control '{0}' is not on screen", node.Name())};
    if (mOptions.device != PlayDevice::Pad) ScrollIntoView(node);
    const Engine::Vec2 at = ui->ToPointer(rect->ScreenBounds().Center());
    const Engine::Vec2 centre = Engine::Vec2{float(mOptions.width), float(mOptions.height)} * 0.5f;
    switch (mOptions.device) {
        case PlayDevice::Mouse:
            mInput->MouseMove(at);
            RunFrames(2);
            mInput->MouseDown();
            RunFrames(2);
            mInput->MouseUp();
            RunFrames(2);
            mInput->MouseMove(centre);
            break;
        case PlayDevice::Touch:
            mInput->FingerTap(at, 3, 3);
            break;
        case PlayDevice::Pad:
            // The stick's way through the menus is the screens' own affair: the selection lands on the
            // control, and the pad's submit presses it.
            if (auto* events = Engine::UI::EventSystem::Current(GetEngine())) events->SetSelected(&node);
            RunFrames(1);
            mInput->ButtonTap(PadId, "a", 2);
            break;
    }
    RunFrames(2);
}

void PlayHarness::ScrollIntoView(Engine::Node& node) {
    auto* view = node.GetComponentInParent<Engine::UI::ScrollView>();
    Engine::UI::UIRect* viewport = view ? view->Viewport() : nullptr;
    auto* rect = node.GetComponent<Engine::UI::UIRect>();
    auto* ui = GetEngine().GetService<Engine::UI::UIService>();
    if (!viewport || !rect || !ui) return;
    // The wheel over the list, or a finger drawn across it; the way that brings the control nearer.
    float direction = 1;
    auto offset = [&] {
        const Engine::Vec2 d = rect->ScreenBounds().Center() - viewport->ScreenBounds().Center();
        return view->Vertical() ? d.y : d.x;
    };
    auto inside = [&] {
        const auto bounds = viewport->ScreenBounds();
        const Engine::Vec2 c = rect->ScreenBounds().Center();
        return c.x >= bounds.XMin() && c.x <= bounds.XMax() && c.y >= bounds.YMin() && c.y <= bounds.YMax();
    };
    for (int step = 0; step < 40 && !inside(); ++step) {
        const float before = std::fabs(offset());
        const Engine::Vec2 at = ui->ToPointer(viewport->ScreenBounds().Center());
        const Engine::Vec2 way = view->Vertical() ? Engine::Vec2{0, direction} : Engine::Vec2{direction, 0};
        if (mOptions.device == PlayDevice::Mouse) {
            mInput->MouseMove(at);
            RunFrames(1);
            mInput->Scroll(way);
            RunFrames(6);
        } else {
            mInput->FingerDrag(at, at + way * 120.0f, 12, 8);
            RunFrames(6);
        }
        if (std::fabs(offset()) >= before - 0.5f) direction = -direction;
    }
    if (!inside()) throw Failure{fmt::format("the list cannot be scrolled to show '{0}'", node.Name())};
}

void PlayHarness::ThroughTitleAndMenu() {
    using Game::Flow::LaunchUI;
    using Game::Flow::SceneController;
    RunUntil(
        [] {
            LaunchUI* launch = LaunchUI::Instance();
            return launch && !launch->IsMenuScreenBlocked() &&
                   (launch->IsLaunchScreenVisible() || launch->IsMenuScreenVisible());
        },
        "the title screen", 60);
    // The title fades in before it takes a press.
    RunFrames(SecondsToFrames(0.5));
    if (!LaunchUI::Instance()->IsMenuScreenVisible()) {
        Engine::Node* title = GetEngine().FindNode("LaunchScreen");
        if (!title) throw Failure{"the title screen has no start button"};
        PressControl(*title);
        RunUntil([] { return LaunchUI::Instance() && LaunchUI::Instance()->IsMenuScreenVisible(); },
                 "the main menu", 10);
        RunFrames(SecondsToFrames(0.5));
    }
    Engine::Node* play = GetEngine().FindNode("Play");
    if (!play) throw Failure{"the main menu has no play button"};
    PressControl(*play);
    RunUntil([] { return SceneController::HasInstance(); }, "the master scene", 60);
    RunFrames(5);
}

void PlayHarness::OpenEverySeason() {
    UserDataController* user = UserDataController::HasInstance() ? UserDataController::Instance() : nullptr;
    SaveGameData* save = user ? user->CurrentSaveGameData() : nullptr;
    LevelSetSequence* sequence = user ? user->GetLevelSetSequence() : nullptr;
    if (!save || !sequence) return;
    // A player who has played every level with all its coins: each season's coins open the next.
    for (const std::string& levelName : sequence->GetAllLevelNames()) {
        PlayedLevelStats* stats = save->GetPlayedLevelData(levelName);
        LevelSet* season = sequence->GetLevelSet(levelName);
        if (stats && season) stats->SetMaxCoinsAchieved(season->GetAchievableCoins(levelName));
    }
    user->RefreshLevelSetLocks();
}

void PlayHarness::ThroughLevelSelect(std::string_view name) {
    using Game::Flow::SceneController;
    const std::string sceneName = fmt::format("level_{0}", name);
    auto host = [this] { return Game::UI::LevelScreenHosts::Of(GetEngine()).Host(); };
    auto loadingFor = [&]() -> Game::UI::LevelLoadingScreen* {
        SceneController* flow = SceneController::Instance();
        Game::UI::ILevelScreenHost* screens = host();
        Game::UI::LevelLoadingScreen* loading = screens ? screens->GetLevelLoadingScreen() : nullptr;
        if (!flow || !loading || !loading->IsVisible()) return nullptr;
        auto loaded = flow->LoadedLevelName();
        return loaded && Engine::NameEquals(*loaded, sceneName) ? loading : nullptr;
    };
    // A new player is taken to the first level at once; any other goes by level select.
    RunUntil(
        [&] {
            Game::UI::ILevelScreenHost* screens = host();
            Game::UI::LevelLoadingScreen* loading = screens ? screens->GetLevelLoadingScreen() : nullptr;
            Game::UI::LevelSelectScreen* select = screens ? screens->GetLevelSelectScreen() : nullptr;
            // Ready to start from the first, the loading screen may still wait for its level.
            SceneController* flow = SceneController::Instance();
            return (loading && loading->IsVisible() && loading->IsLevelReadyToStart() && flow &&
                    flow->LoadedLevelRoot()) ||
                   (select && select->IsVisible());
        },
        "level select or the loading screen", 60);
    if (!loadingFor()) {
        Game::UI::ILevelScreenHost* screens = host();
        Game::UI::LevelSelectScreen* select = screens ? screens->GetLevelSelectScreen() : nullptr;
        if (!select || !select->IsVisible())
            throw Failure{fmt::format(
                "level select is not open to a player who has not solved the first level, so '{0}' cannot "
                "be chosen",
                name)};
        RunFrames(SecondsToFrames(0.5));
        Game::UI::LevelSelectButton* button = select->GetButtonByLevelName(sceneName);
        if (!button) throw Failure{fmt::format("level select shows no '{0}'", name)};
        if (!button->IsOpen() && mTempData) {
            // The run's own player has every season open: a later season's level is one refresh away.
            OpenEverySeason();
            select->RefreshButtonStates();
            RunFrames(SecondsToFrames(0.5));
        }
        if (!button->IsOpen()) throw Failure{fmt::format("the level '{0}' is locked", name)};
        PressControl(button->GetNode());
        RunUntil([&] { return loadingFor() && loadingFor()->IsLevelReadyToStart(); }, "the loading screen",
                 60);
    }
    RunFrames(SecondsToFrames(0.5));
    Engine::Node* start = loadingFor()->GetNode().Find("Start");
    if (!start) throw Failure{"the loading screen has no start button"};
    PressControl(*start);
}

void PlayHarness::OpenPauseScreen() {
    switch (mOptions.device) {
        case PlayDevice::Mouse:
        case PlayDevice::Touch:
            // The keyboard's Escape on the desktop; a touch player has the pause button of the HUD.
            if (mOptions.device == PlayDevice::Touch) {
                Game::UI::GameUI* ui = Game::UI::GameUI::Instance();
                Game::UI::MouseControlPanel* panel = ui ? ui->GetMouseControlPanel() : nullptr;
                Engine::Node* pause = panel ? panel->GetNode().Find("Pause") : nullptr;
                if (!pause) throw Failure{"the HUD has no pause button"};
                // While the HUD is away, the trick camera is on (a drag ends it, and the HUD comes back)
                // or Jasko is caught (the player waits).
                if (!pause->ActiveInHierarchy()) {
                    const Engine::Vec2 centre{mOptions.width * 0.5f, mOptions.height * 0.5f};
                    mInput->FingerDrag(centre, centre + Engine::Vec2{mOptions.width * 0.2f, 0});
                    RunFrames(SecondsToFrames(2));
                    if (!pause->ActiveInHierarchy()) break;
                }
                PressControl(*pause);
            } else {
                mInput->KeyTap("escape", 2);
            }
            break;
        case PlayDevice::Pad:
            mInput->ButtonTap(PadId, "start", 2);
            break;
    }
    RunFrames(SecondsToFrames(0.5));
}

bool PlayHarness::LeaveForLevel(std::string_view name) {
    using Game::Flow::LaunchUI;
    using Game::Flow::SceneController;
    Engine::Engine& engine = GetEngine();
    auto visible = [&](std::string_view node) {
        Engine::Node* n = engine.FindNode(node);
        return n && n->ActiveInHierarchy() ? n : nullptr;
    };
    auto openBox = []() -> Engine::Node* {
        if (!Game::UI::UIControllerBase::IsAnyMessageBoxOpen()) return nullptr;
        Game::UI::MessageBox* box = Game::UI::UIControllerBase::Instance()->CurrentMessageBox();
        return box ? &box->GetNode() : nullptr;
    };
    // A question left open is answered no.
    if (Engine::Node* box = openBox(); box && box->Find("Box/Answers/Cancel")) {
        PressControl(*box->Find("Box/Answers/Cancel"));
        RunFrames(SecondsToFrames(0.5));
        return false;
    }
    if (LaunchUI::HasInstance() && !SceneController::HasInstance()) {
        ThroughTitleAndMenu();
        return false;
    }
    LogicController* logic = LogicServices::Of(engine).Controller();
    if (!logic || !logic->IsCurrentLevelInitialized()) return true;
    const bool same = mLevelName == name;
    if (Engine::Node* end = visible("LevelEndScreen")) {
        PressControl(*end->Find(same ? "Box/Buttons/Restart" : "Box/Buttons/Continue"));
        RunFrames(SecondsToFrames(0.5));
        return true;
    }
    // A screen opened from the pause screen (its options, the tutorials to read again) goes back to it.
    if (visible("LevelPauseTutorialsScreen") || visible("LevelPauseOptionScreen")) {
        Back();
        RunFrames(SecondsToFrames(0.5));
        return false;
    }
    Engine::Node* pause = visible("LevelPauseScreen");
    if (!pause) {
        // No pause while the player's input is off: through the level's opening, as Jasko walks in.
        InputController* input = InputController::HasInstance() ? InputController::Instance() : nullptr;
        if (input && input->State() == InputState::Disabled) {
            RunUntil(
                [&] {
                    LogicController* now = LogicServices::Of(engine).Controller();
                    return input->State() != InputState::Disabled || !now ||
                           !now->IsCurrentLevelInitialized();
                },
                "the player's input back on", 60);
            return false;
        }
        OpenPauseScreen();
        return false;
    }
    // The same level again by restart; another one by quitting to the title.
    Engine::Node* button = pause->Find(same ? "Box/Buttons/Restart" : "Box/Buttons/Quit");
    if (!button) throw Failure{"the pause screen has no way out of the level"};
    PressControl(*button);
    RunFrames(SecondsToFrames(0.5));
    Engine::Node* box = openBox();
    Engine::Node* yes = box ? box->Find("Box/Answers/Ok") : nullptr;
    if (!yes) throw Failure{"the pause screen does not ask before it leaves the level"};
    PressControl(*yes);
    RunFrames(SecondsToFrames(1));
    return same;
}

void PlayHarness::EnterLevel(std::string_view name) {
    const std::string sceneName = fmt::format("level_{0}", name);
    if (!Game::Flow::SceneController::FindLevelScenePath(sceneName))
        throw Failure{
            fmt::format("there is no level '{0}' (no scene '{1}' in the scene list)", name, sceneName)};
    // From wherever the game is, by its own screens.
    bool ready = false;
    for (int step = 0; step < 12 && !ready; ++step) {
        ready = LeaveForLevel(name);
        CheckErrors();
    }
    if (!ready) {
        std::string shown;
        for (std::string_view screen :
             {"LaunchScreen", "MenuScreen", "LevelSelectScreen", "LevelLoadingScreen", "LevelPauseScreen",
              "LevelPauseOptionScreen", "LevelPauseTutorialsScreen", "LevelEndScreen", "TutorialScreen",
              "MessageBox"}) {
            Engine::Node* node = GetEngine().FindNode(screen);
            if (node && node->ActiveInHierarchy())
                shown += fmt::format("{0}{1}", shown.empty() ? "" : ", ", screen);
        }
        throw Failure{fmt::format("the game's screens do not lead to the level '{0}' (on screen: {1})", name,
                                  shown.empty() ? std::string("none of the game's screens") : shown)};
    }
    ThroughLevelSelect(name);
    mLevelName = std::string(name);
    mWatch = std::make_unique<Watch>();
    // The player has control once his script runs and the level is not paused.
    RunUntil(
        [&] {
            LogicController* logic = LogicServices::Of(GetEngine()).Controller();
            ActorBrain* player = logic ? logic->PlayerBrain() : nullptr;
            return logic && player && !logic->IsPaused() && logic->LogicTicks() > 0 &&
                   InputController::Instance() && InputController::Instance()->State() == InputState::Game;
        },
        "the player's control of the level", 120);
    // The opening's last steps (the hint texts, the first hover) take their frames before he listens.
    RunFrames(SecondsToFrames(1));
    if (mOptions.hideFirst) {
        TraceLine(fmt::format("hide first for {0} s", *mOptions.hideFirst));
        Hide(true);
        RunFrames(SecondsToFrames(*mOptions.hideFirst));
    }
}

LogicController& PlayHarness::Logic() const {
    LogicController* logic = LogicServices::Of(mApp->GetEngine()).Controller();
    if (!logic || !logic->IsCurrentLevelInitialized())
        throw Failure{"no level is being played ('level NAME' first)"};
    return *logic;
}

ActorBrain& PlayHarness::Player() const {
    ActorBrain* player = Logic().PlayerBrain();
    if (!player) throw Failure{"the level has no player"};
    return *player;
}

GameEntity& PlayHarness::FindEntity(std::string_view key) const {
    GameEntity* entity = Logic().GetEntityByName(key);
    if (entity) entity = LogicRegistries::GetActiveEntityOrAlternative(entity);
    if (!entity || !entity->IsActiveInWorld())
        throw Failure{fmt::format("the level has no '{0}' in play", key)};
    return *entity;
}

LevelRoom& PlayHarness::FindRoom(std::string_view name) const {
    LevelRoom* room = Logic().GetRoomByName(name);
    if (!room) throw Failure{fmt::format("the level has no room '{0}'", name)};
    return *room;
}

Engine::Vec2 PlayHarness::ScreenOf(Engine::Vec3 world) const {
    Engine::Camera* camera = Engine::Camera::Main(mApp->GetEngine());
    if (!camera) throw Failure{"there is no camera"};
    return camera->WorldToScreen({world.x, world.y});
}

bool PlayHarness::PanIntoView(Engine::Vec3 world, float left, float right) {
    const Engine::Vec2 size{float(mOptions.width), float(mOptions.height)};
    const Engine::Vec2 centre = size * 0.5f;
    auto inView = [&](Engine::Vec2 s) {
        return s.x > size.x * left && s.x < size.x * right && s.y > size.y * 0.15f && s.y < size.y * 0.85f;
    };
    LeaveTrickCam();
    // Frames of panning through which the view has stood still, counted from the last look at it.
    int still = 0;
    std::int64_t lookedAt = mFrames;
    Engine::Vec2 last = ScreenOf(world);
    for (int step = 0; step < SecondsToFrames(30); ++step) {
        // A trick that goes off meanwhile takes the camera away: the player leaves it again.
        if (LeaveTrickCam()) {
            still = 0;
            lookedAt = mFrames;
            last = ScreenOf(world);
            continue;
        }
        const Engine::Vec2 s = ScreenOf(world);
        if (inView(s)) break;
        // A pointer at the edge or a stick takes a frame a look and eases in: the view stands still when
        // it has not moved at all. A drag by touch is a whole look of its own, and the view stands when
        // the drag brought the point no nearer along the axes where it lies outside the band: along the
        // others it creeps on towards the middle by ever smaller steps.
        bool stands = Engine::NearlyEqual(s, last);
        if (mOptions.device == PlayDevice::Touch) {
            const bool outX = last.x <= size.x * left || last.x >= size.x * right;
            const bool outY = last.y <= size.y * 0.15f || last.y >= size.y * 0.85f;
            stands = (!outX || std::fabs(s.x - last.x) < 1) && (!outY || std::fabs(s.y - last.y) < 1);
        }
        if (stands) {
            // The camera is at its limit: what is on screen at all will do. Through 20 frames of
            // panning that tells; a drag takes longer than that, and one that leaves the view where it
            // was tells at once.
            still += std::max(1, static_cast<int>(mFrames - lookedAt));
            if (still > 20) break;
        } else {
            still = 0;
        }
        lookedAt = mFrames;
        last = s;
        // Towards the middle of the band asked for.
        const Engine::Vec2 off = s - Engine::Vec2{size.x * (left + right) * 0.5f, centre.y};
        switch (mOptions.device) {
            case PlayDevice::Mouse: {
                // Into the edge band on the side (or corner) where the point lies.
                Engine::Vec2 at = centre;
                if (std::fabs(off.x) > size.x * std::min(0.38f, (right - left) * 0.5f))
                    at.x = off.x > 0 ? size.x - 1 : 0;
                if (std::fabs(off.y) > size.y * 0.35f) at.y = off.y > 0 ? size.y - 1 : 0;
                // The inventory bar fills the middle of the bottom edge, and the view does not pan
                // while the pointer is over the HUD: to pan down, a player points beside the bar.
                if (at.y > centre.y && at.x == centre.x) at.x = size.x * 0.22f;
                if (!Engine::NearlyEqual(mInput->MousePosition(), at)) mInput->MouseMove(at);
                Frame();
                break;
            }
            case PlayDevice::Touch: {
                // A finger held a moment, then drawn across: the view follows it the other way.
                Engine::Vec2 drag = -off;
                const float maxDrag = size.y * 0.35f;
                if (glm::length(drag) > maxDrag) drag = glm::normalize(drag) * maxDrag;
                mInput->FingerDown(7, centre);
                RunFrames(10);
                for (int i = 1; i <= 12; ++i) {
                    mInput->FingerMove(7, centre + drag * (float(i) / 12.0f));
                    Frame();
                }
                mInput->FingerUp(7);
                RunFrames(2);
                step += 24;
                break;
            }
            case PlayDevice::Pad: {
                Engine::Vec2 stick{std::clamp(off.x / (size.x * 0.4f), -1.0f, 1.0f),
                                   std::clamp(off.y / (size.y * 0.4f), -1.0f, 1.0f)};
                mInput->StickPush(PadId, "right", stick);
                break;
            }
        }
        CheckErrors();
    }
    if (mOptions.device == PlayDevice::Mouse) {
        mInput->MouseMove(centre);
        Frame();
    } else if (mOptions.device == PlayDevice::Pad) {
        mInput->StickPush(PadId, "right", {0, 0});
    }
    // A pan eases off after the hand has left the band: wait until the view is still.
    for (int i = 0; i < SecondsToFrames(3); ++i) {
        if (LeaveTrickCam()) continue;
        const Engine::Vec2 before = ScreenOf(world);
        Frame();
        CheckErrors();
        ReadTutorial();
        if (Engine::NearlyEqual(before, ScreenOf(world))) break;
    }
    const Engine::Vec2 s = ScreenOf(world);
    return s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
}

void PlayHarness::BringIntoView(Engine::Vec3 world, float left, float right) {
    // A trick that goes off while the view is panned takes the view away to it; the player waits a
    // moment, leaves its camera and pans again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (PanIntoView(world, left, right)) return;
        RunFrames(SecondsToFrames(1));
    }
    throw Failure{"the camera cannot be panned to show it"};
}

bool PlayHarness::LeaveTrickCam() {
    ILevelCamera* camera = LogicServices::Of(GetEngine()).Camera();
    if (!camera || !camera->IsTrickCamActive()) return false;
    // The camera key, or the pad's trigger, as a player leaves the trick camera to look about.
    switch (mOptions.device) {
        case PlayDevice::Mouse:
            mInput->KeyHold("v", 2);
            break;
        case PlayDevice::Touch: {
            // The HUD is hidden meanwhile: a touch player drags the view a little, which ends it.
            const Engine::Vec2 centre{mOptions.width / 2.0f, mOptions.height / 2.0f};
            mInput->FingerDown(7, centre);
            RunFrames(10);
            for (int i = 1; i <= 6; ++i) {
                mInput->FingerMove(7, centre + Engine::Vec2{0, 5.0f * float(i)});
                Frame();
            }
            mInput->FingerUp(7);
            break;
        }
        case PlayDevice::Pad:
            mInput->Axis(PadId, "righttrigger", 1);
            RunFrames(2);
            mInput->Axis(PadId, "righttrigger", 0);
            break;
    }
    RunFrames(SecondsToFrames(0.5));
    return true;
}

std::optional<Engine::Vec2> PlayHarness::FindPoint(Engine::Vec2 seed,
                                                   const std::function<bool(Engine::Vec2)>& accept) const {
    const float w = float(mOptions.width), h = float(mOptions.height);
    auto inside = [&](Engine::Vec2 p) { return p.x >= 2 && p.y >= 2 && p.x <= w - 3 && p.y <= h - 3; };
    // Outward in rings of 10 pixels; the point must stay clear of the edge-pan bands.
    const float band = std::max(w, h) * 0.04f;
    for (float radius = 0; radius <= 500; radius += 10) {
        const int steps = radius == 0 ? 1 : static_cast<int>(radius * 0.6f) + 6;
        for (int i = 0; i < steps; ++i) {
            const float a = float(i) / float(steps) * 6.2831853f;
            Engine::Vec2 p = seed + Engine::Vec2{std::cos(a), std::sin(a)} * radius;
            if (!inside(p) || p.x < band || p.x > w - band || p.y < band || p.y > h - band) continue;
            if (accept(p)) return p;
        }
    }
    return std::nullopt;
}

Engine::Vec2 PlayHarness::LandingPoint(Engine::Vec2 screen) const {
    if (mOptions.device != PlayDevice::Touch) return screen;
    // A touch travels as a fraction of the window and is scaled back on arrival: the finger lands a
    // rounding away from where it was aimed, and a point on an object's very edge would miss it.
    const Engine::Vec2 window{float(mOptions.width), float(mOptions.height)};
    return (screen / window) * window;
}

bool PlayHarness::TopHitIsEntity(Engine::Vec2 screen, const GameEntity& entity) const {
    auto* input = mApp->GetEngine().GetService<Engine::Input>();
    auto hit = input->Pointers().Raycast(LandingPoint(screen));
    if (!hit) return false;
    auto handler = hit->handler.lock();
    auto* region = dynamic_cast<ClickRegion*>(handler.get());
    return region && region->Entity() == &entity;
}

bool PlayHarness::IsFloorOf(Engine::Vec2 screen, const LevelRoom& room) const {
    auto* input = mApp->GetEngine().GetService<Engine::Input>();
    auto hit = input->Pointers().Raycast(LandingPoint(screen));
    if (!hit) return false;
    auto handler = hit->handler.lock();
    auto* region = dynamic_cast<ClickRegion*>(handler.get());
    if (!region) return false;
    GameEntity* entity = region->Entity();
    // The room's own click area, or its floor.
    if (entity && !dynamic_cast<const Floor*>(entity)) return false;
    Engine::Camera* camera = Engine::Camera::Main(mApp->GetEngine());
    const Engine::Vec2 world = camera->ScreenToWorld(screen);
    const RoomRegion* roomRegion = nullptr;
    LevelRoom* at = Logic().Registries().GetRoomAt({world.x, world.y, 0}, &roomRegion);
    return at == &room && roomRegion && !roomRegion->isWall;
}

void PlayHarness::Tap(Engine::Vec2 screen) {
    switch (mOptions.device) {
        case PlayDevice::Mouse: {
            const Engine::MouseButton button =
                mSneak ? Engine::MouseButton::Right : Engine::MouseButton::Left;
            mInput->MouseMove(screen);
            RunFrames(2);
            mInput->MouseDown(button);
            RunFrames(2);
            mInput->MouseUp(button);
            RunFrames(1);
            mInput->MouseMove(Engine::Vec2{float(mOptions.width), float(mOptions.height)} * 0.5f);
            RunFrames(1);
            break;
        }
        case PlayDevice::Touch:
            mInput->FingerTap(screen, 3, 3);
            RunFrames(1);
            break;
        case PlayDevice::Pad:
            mInput->ButtonTap(PadId, "a", 2);
            RunFrames(1);
            break;
    }
}

PlayHarness::JobsSnapshot PlayHarness::Snapshot() const {
    const auto& jobs = Player().Jobs();
    return {jobs.Count(), jobs.Empty() ? nullptr : jobs.At(0).get()};
}

bool PlayHarness::WaitUntilCarriedOut(std::string_view order, JobsSnapshot before, bool againAfterTrick,
                                      bool untilTaken) {
    // Only his script's own jobs are left: he has nothing more to do.
    auto idle = [&] {
        const auto& jobs = Player().Jobs();
        for (int i = 0; i < jobs.Count(); ++i) {
            if (!dynamic_cast<const BrainScriptBase*>(jobs.At(i).get())) return false;
        }
        return true;
    };
    bool started = false;
    int quiet = 0;
    // A trick that takes hold of Jasko as the order is given loses it: its camera takes the view away
    // from under the finger or the pointer before it is lifted. How long he has been free again since.
    bool held = false;
    int freeAgain = 0;
    const int limit = SecondsToFrames(600);
    for (int i = 0; i < limit; ++i) {
        if (Logic().Rules().IsGameEnded()) return true;
        const auto& jobs = Player().Jobs();
        if (jobs.Count() > before.count || (!jobs.Empty() && jobs.At(0).get() != before.top)) started = true;
        if (started && untilTaken) return true;
        // A mini game that the order started is the next line's to play.
        if (started && Logic().IsMiniGameRunning()) return true;
        if (started && idle()) {
            if (++quiet >= 6) return true;
        } else {
            quiet = 0;
        }
        if (!started && againAfterTrick) {
            if (Player().IsPaused())
                held = true;
            else if (held && ++freeAgain > SecondsToFrames(0.5))
                return false;
        }
        if (!started && !held && i > SecondsToFrames(3))
            throw Failure{fmt::format("Jasko did not take the order to {0}", order)};
        Frame();
        CheckErrors();
        ReadTutorial();
    }
    throw Failure{
        fmt::format("Jasko did not carry out the order to {0} within ten minutes of game time ({1})", order,
                    PlayerSituation())};
}

void PlayHarness::Use(std::string_view key, std::string_view itemName) {
    GameEntity& entity = FindEntity(key);
    const std::string order =
        itemName.empty() ? fmt::format("use {0}", key) : fmt::format("combine {0} with {1}", itemName, key);
    // Into a hideout he stays as long as he likes: the order is carried out once he is hidden inside. A
    // hideout's own mini game is the next line's to play, as any other.
    const bool hiding = itemName.empty() && entity.IsHideout() && !entity.IsContainer() &&
                        !entity.GetNode().GetComponent<IMiniGameOffer>();
    // Already hidden there, he stays: a click on it would only bring him out.
    if (hiding && Player().GetActor()->IsHidden() && Player().GetActor()->ParentEntity() == &entity) return;
    // False when a trick took the order from him as it was given (see WaitUntilCarriedOut).
    auto carriedOut = [&](JobsSnapshot before, bool againAfterTrick) {
        if (!hiding) return WaitUntilCarriedOut(order, before, againAfterTrick);
        if (!WaitUntilCarriedOut(order, before, againAfterTrick, true)) return false;
        Actor* jasko = Player().GetActor();
        GameEntity& hideout = FindEntity(key);
        RunUntil([&] { return jasko->IsHidden() && jasko->ParentEntity() == &hideout; },
                 fmt::format("Jasko hiding in '{0}'", key), 60);
        return true;
    };
    if (mOptions.device == PlayDevice::Pad) {
        auto trickCam = [&] {
            ILevelCamera* camera = LogicServices::Of(GetEngine()).Camera();
            return camera && camera->IsTrickCamActive();
        };
        // A trick that starts as he presses turns the camera to it, and the buttons go with it: he
        // leaves it, sees to the object again and presses once more.
        for (int attempt = 0;; ++attempt) {
            // At the object first: the shoulder buttons pressed there take the item out for it.
            WalkPadTo(entity);
            if (!itemName.empty()) SelectItem(itemName);
            if (trickCam() && attempt < 3) continue;
            const JobsSnapshot before = Snapshot();
            Tap({});
            bool taken = false;
            for (int i = 0; i < 6 && !taken; ++i) {
                const auto& jobs = Player().Jobs();
                taken = jobs.Count() > before.count || (!jobs.Empty() && jobs.At(0).get() != before.top);
                if (!taken) Frame();
            }
            if (taken || !trickCam() || attempt >= 3) {
                carriedOut(before, false);
                return;
            }
        }
    }
    // An order that a trick took from him as it was given is given again once the trick lets him go,
    // as a player taps or clicks again: the item taken in hand anew, the object found anew (the trick
    // may have put its twin in its place).
    for (int attempt = 1;; ++attempt) {
        GameEntity& target = attempt == 1 ? entity : FindEntity(key);
        if (!itemName.empty()) SelectItem(itemName);
        auto point = ClickablePointOf(target);
        if (!point)
            throw Failure{
                fmt::format("'{0}' cannot be clicked: nothing of it lies uncovered on screen", key)};
        const JobsSnapshot before = Snapshot();
        Tap(*point);
        if (carriedOut(before, attempt < 3)) return;
        TraceLine(fmt::format("the order to {0} again, after the trick", order));
    }
}

std::optional<Engine::Vec2> PlayHarness::ClickablePointOf(GameEntity& entity) {
    auto find = [&] {
        return FindPoint(ScreenOf(entity.Position()),
                         [&](Engine::Vec2 p) { return TopHitIsEntity(p, entity); });
    };
    BringIntoView(entity.Position());
    auto point = find();
    // Low in a room, a thing may lie under the inventory bar in the middle of the bottom edge, or high
    // up under a head: a player pans it to one side of the screen, then the other.
    if (!point) {
        BringIntoView(entity.Position(), 0.14f, 0.26f);
        point = find();
    }
    if (!point) {
        BringIntoView(entity.Position(), 0.74f, 0.86f);
        point = find();
    }
    return point;
}

void PlayHarness::SelectItem(std::string_view itemName) {
    // The HUD is away while the trick camera is on: the player leaves it to reach the bar.
    if (LeaveTrickCam()) RunFrames(SecondsToFrames(0.5));
    Game::UI::GameUI* ui = Game::UI::GameUI::Instance();
    Game::UI::InventoryHUDPanel* bar = ui ? ui->InventoryPanel() : nullptr;
    if (!bar || !bar->IsVisible()) throw Failure{"the inventory bar is not on screen"};
    auto selected = [&] {
        InventoryItem* item = bar->SelectedItem();
        return item && Engine::NameEquals(item->ItemName(), itemName);
    };
    // Under the pad, a press is needed even for the item in hand: it is what offers it to the object.
    if (selected() && mOptions.device != PlayDevice::Pad) return;
    int index = -1;
    for (int i = 0; i < static_cast<int>(bar->Slots().size()); ++i) {
        InventoryItem* item = bar->ItemAt(i);
        if (item && Engine::NameEquals(item->ItemName(), itemName)) index = i;
    }
    if (index < 0) throw Failure{fmt::format("Jasko carries no '{0}'", itemName)};
    const int count = static_cast<int>(bar->Slots().size());
    if (mOptions.device == PlayDevice::Pad) {
        // The shoulder buttons move the bar's focus, and the focused item is the one in hand; the
        // pad's hints then offer to combine. Whatever takes the offer away before the press (a
        // tutorial that the first offer brings up, the hot spot changing under him) has the player
        // offer it again, as he sees it gone.
        auto offered = [&] {
            LogicController* logic = LogicServices::Of(GetEngine()).Controller();
            ControlStateMachine* states = logic ? logic->StateMachine() : nullptr;
            return selected() && states && states->ActiveState() &&
                   Engine::NameEquals(states->ActiveState()->StateName(), "combine");
        };
        auto press = [&](std::string_view button) {
            mInput->ButtonTap(PadId, button, 2);
            RunFrames(3);
        };
        for (int attempt = 0; attempt < 3 && (attempt == 0 || !offered()); ++attempt) {
            // The nearer way round the bar: the right shoulder moves the focus one slot to the left, the
            // left one to the right. The item in focus already is left and come back to.
            const int focus = bar->FocusedSlotIndex();
            const int leftward = focus < 0 ? count : ((focus - index) % count + count) % count;
            const int rightward = focus < 0 ? count : ((index - focus) % count + count) % count;
            const bool goLeft = leftward <= rightward;
            if (std::min(leftward, rightward) == 0 && count > 1)
                press(goLeft ? "leftshoulder" : "rightshoulder");
            for (int i = 0; i < count + 1 && (i == 0 || !selected()); ++i)
                press(goLeft ? "rightshoulder" : "leftshoulder");
            // He presses A as soon as he sees the offer, and looks again if it has gone by then.
            for (int i = 0; i < SecondsToFrames(0.5) && !offered(); ++i) Frame();
            RunFrames(6);
        }
    } else {
        auto* barRect = bar->GetNode().GetComponent<Engine::UI::UIRect>();
        for (int i = 0; i <= count && !selected(); ++i) {
            Game::UI::InventoryHUDSlotHandler* slot = bar->SlotAt(index);
            auto* rect = slot ? slot->GetNode().GetComponent<Engine::UI::UIRect>() : nullptr;
            if (!rect) break;
            const Engine::Vec2 centre = rect->ScreenBounds().Center();
            const auto bounds = barRect->ScreenBounds();
            if (centre.x >= bounds.XMin() && centre.x <= bounds.XMax()) {
                PressControl(slot->GetNode());
                continue;
            }
            // Out of the row's view: its scroll buttons bring it in.
            Engine::UI::Button* scroll = centre.x < bounds.XMin() ? bar->LeftButton() : bar->RightButton();
            if (!scroll) break;
            PressControl(scroll->GetNode());
        }
    }
    if (!selected())
        throw Failure{fmt::format("the inventory bar does not give Jasko the '{0}' in hand", itemName)};
}

void PlayHarness::Walk(std::string_view roomName) {
    LevelRoom& room = FindRoom(roomName);
    if (mOptions.device == PlayDevice::Pad) return PadToRoom(room);
    Engine::Vec3 target = room.Position();
    if (const auto& path = room.RoomPath()) {
        const Engine::Vec3 a = path->Begin, b = path->End;
        target = (a + b) * 0.5f;
    }
    BringIntoView(target);
    auto point = FindPoint(ScreenOf(target), [&](Engine::Vec2 p) { return IsFloorOf(p, room); });
    if (!point) throw Failure{fmt::format("no floor of '{0}' can be clicked on screen", roomName)};
    const std::string order = fmt::format("walk to {0}", roomName);
    for (int attempt = 1;; ++attempt) {
        const JobsSnapshot before = Snapshot();
        Tap(*point);
        if (WaitUntilCarriedOut(order, before, attempt < 3)) return;
        TraceLine(fmt::format("the order to {0} again, after the trick", order));
        BringIntoView(target);
        point = FindPoint(ScreenOf(target), [&](Engine::Vec2 p) { return IsFloorOf(p, room); });
        if (!point) throw Failure{fmt::format("no floor of '{0}' can be clicked on screen", roomName)};
    }
}

void PlayHarness::Go(std::string_view roomName) {
    LevelRoom& room = FindRoom(roomName);
    if (Player().GetActor()->CurrentRoom() == &room)
        throw Failure{fmt::format("Jasko is in '{0}' already", roomName)};
    if (mOptions.device == PlayDevice::Pad) return PadToRoom(room, false);
    Engine::Vec3 target = room.Position();
    if (const auto& path = room.RoomPath()) target = (path->Begin + path->End) * 0.5f;
    BringIntoView(target);
    auto point = FindPoint(ScreenOf(target), [&](Engine::Vec2 p) { return IsFloorOf(p, room); });
    if (!point) throw Failure{fmt::format("no floor of '{0}' can be clicked on screen", roomName)};
    const JobsSnapshot before = Snapshot();
    Tap(*point);
    RunUntil(
        [&] {
            const auto& jobs = Player().Jobs();
            return jobs.Count() > before.count || (!jobs.Empty() && jobs.At(0).get() != before.top);
        },
        fmt::format("Jasko taking the order to walk to {0}", roomName), 3);
}

void PlayHarness::Hide(bool awayFromOthers) {
    ActorBrain& player = Player();
    Actor* jasko = player.GetActor();
    // Rooms by the number of doors and stairs between them and Jasko's.
    std::vector<std::pair<const LevelRoom*, int>> steps;
    if (awayFromOthers && jasko->CurrentRoom()) {
        steps.emplace_back(jasko->CurrentRoom(), 0);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            for (Portal* portal : steps[i].first->GetPortals(false)) {
                const LevelRoom* next = portal->TargetRoom();
                if (next && std::ranges::none_of(steps, [&](const auto& s) { return s.first == next; }))
                    steps.emplace_back(next, steps[i].second + 1);
            }
        }
    }
    auto stepsTo = [&](const LevelRoom* room) {
        for (const auto& [r, n] : steps)
            if (r == room) return n;
        return 100;
    };
    // Whether a character who catches him, or gives him away, is in the room: asleep or out of sight
    // too, since walking past wakes him or her.
    auto watched = [&](const LevelRoom* room) {
        for (Actor* actor : Logic().Registries().GetAllActors(false)) {
            if (actor == jasko || !actor->IsActiveInWorld()) continue;
            if (actor->GetFlag(EntityFlag::Bad) && actor->CurrentRoom() == room) return true;
        }
        return false;
    };
    // Whether one of them is a door or a flight of stairs away: he may be on his way in.
    auto nextToWatched = [&](const LevelRoom* room) {
        if (!room) return false;
        for (Portal* portal : room->GetPortals(false))
            if (portal->TargetRoom() && watched(portal->TargetRoom())) return true;
        return false;
    };
    GameEntity* best = nullptr;
    float bestDistance = 0;
    for (Item* item : Logic().Registries().GetAllItems(false)) {
        if (!item->IsHideout() || !item->IsActiveInWorld()) continue;
        if (item->GetNode().GetComponent<IMiniGameOffer>()) continue;
        float d = glm::length(item->Position() - jasko->Position());
        if (awayFromOthers) {
            // As a player goes: the fewest rooms away, and none where one of the others is.
            d += 1000.0f * static_cast<float>(stepsTo(item->CurrentRoom()));
            // Of the rooms as near, rather one that none of them is next to.
            if (watched(item->CurrentRoom()))
                d += 100000;
            else if (nextToWatched(item->CurrentRoom()))
                d += 500;
        } else if (item->CurrentRoom() != jasko->CurrentRoom()) {
            d += 1000;
        }
        if (!best || d < bestDistance) {
            best = item;
            bestDistance = d;
        }
    }
    if (!best) throw Failure{"the level has no hideout without a mini game"};
    // Hidden in it already (the first hiding of a variant run), he stays: a click would bring him out.
    if (jasko->IsHidden() && jasko->ParentEntity() == best) return;
    // He stays inside until the next order: the order is carried out once he is hidden.
    const std::string key = best->WorldObjectName();
    if (mOptions.device == PlayDevice::Pad) {
        WalkPadTo(*best);
        Tap({});
    } else {
        auto point = ClickablePointOf(*best);
        if (!point)
            throw Failure{
                fmt::format("'{0}' cannot be clicked: nothing of it lies uncovered on screen", key)};
        Tap(*point);
    }
    RunUntil([&] { return jasko->IsHidden() && jasko->ParentEntity() == best; },
             fmt::format("Jasko hiding in '{0}'", key), 60);
}

void PlayHarness::WaitUntilInHideout() {
    LogicController* logic = LogicServices::Of(GetEngine()).Controller();
    if (!logic || !logic->IsCurrentLevelInitialized() || !logic->PlayerBrain()) return;
    Actor* jasko = Player().GetActor();
    GameEntity* hideout = jasko->ParentEntity();
    if (!jasko->IsHidden() || !hideout || !hideout->IsHideout()) return;
    RunUntil([&] { return jasko->ParentEntity() != hideout || IsSettledIn(*hideout); },
             fmt::format("Jasko getting into '{0}'", hideout->WorldObjectName()), 10);
}

bool PlayHarness::IsSettledIn(const GameEntity& hideout) const {
    // Hidden inside, and done getting in: an order given while he still climbs in is lost, as a
    // player's click is while Jasko does something that cannot be broken off. Done, his top job is the
    // stay in the hideout, or his own script when nothing else is left.
    ActorBrain& player = Player();
    const Actor* jasko = player.GetActor();
    const auto& jobs = player.Jobs();
    if (!jasko->IsHidden() || jasko->ParentEntity() != &hideout || jobs.Empty()) return false;
    const auto& top = jobs.At(0);
    return top->IsStoppable() || dynamic_cast<const BrainScriptBase*>(top.get()) != nullptr;
}

void PlayHarness::Shot(std::string_view file) {
    const std::filesystem::path path{std::string(file)};
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // The picture of the frame as the window shows it. A few frames are drawn first, so that the
    // pictures made in the background are there.
    if (Engine::Renderer* renderer = mApp->GetRenderer()) {
        renderer->SetFrameDrawing(true);
        RunFrames(3);
        renderer->SetFrameDrawing(false);
    }
    if (!mApp->SaveScreenshot(path)) throw Failure{fmt::format("the shot '{0}' cannot be written", file)};
}

Engine::Node* PlayHarness::FindControl(std::string_view name) const {
    // "Screen/Box/Button": the first part by its name anywhere, the rest as the path below it.
    const std::size_t slash = name.find('/');
    Engine::Node* node = mApp->GetEngine().FindNode(name.substr(0, slash));
    if (node && slash != std::string_view::npos) node = node->Find(name.substr(slash + 1));
    return node;
}

void PlayHarness::Click(std::string_view name) {
    Engine::Node* node = FindControl(name);
    if (!node) throw Failure{fmt::format("there is no control '{0}'", name)};
    PressControl(*node);
    RunFrames(2);
}

void PlayHarness::WaitOutTutorial() {
    if (!mReadTutorials) return;
    auto tutorialUp = [this] {
        Engine::Node* node = GetEngine().FindNode("TutorialScreen");
        auto* screen = node ? node->GetComponent<Game::UI::TutorialScreen>() : nullptr;
        return screen && screen->IsVisible();
    };
    for (int i = 0; i < SecondsToFrames(60) && tutorialUp(); ++i) RunFrames(1);
}

void PlayHarness::ReadTutorial() {
    if (!mReadTutorials || mReadingTutorial) return;
    Engine::Node* node = GetEngine().FindNode("TutorialScreen");
    auto* screen = node ? node->GetComponent<Game::UI::TutorialScreen>() : nullptr;
    if (!screen || !screen->IsVisible() || screen->IsFading()) {
        mTutorialFrames = 0;
        return;
    }
    // Read a moment, then continued as the device does it: the pad's button, a click or tap anywhere.
    if (++mTutorialFrames < SecondsToFrames(1)) return;
    mReadingTutorial = true;
    ++mTutorialsRead;
    const Engine::UI::Text* title = screen->Caption();
    TraceLine(fmt::format("tutorial {0}", title ? title->GetText() : std::string("?")));
    Engine::Node* press = node->Find(mOptions.device == PlayDevice::Pad ? "Card/Continue" : "Anywhere");
    if (press && press->ActiveInHierarchy()) {
        if (mOptions.device == PlayDevice::Mouse) {
            // Beside the card, where only the screen-wide button takes the click.
            mInput->MouseMove({mOptions.width * 0.5f, mOptions.height * 0.97f});
            RunFrames(2);
            mInput->MouseDown();
            RunFrames(2);
            mInput->MouseUp();
            RunFrames(2);
        } else if (mOptions.device == PlayDevice::Touch) {
            mInput->FingerTap({mOptions.width * 0.5f, mOptions.height * 0.97f}, 3, 3);
            RunFrames(2);
        } else {
            PressControl(*press);
        }
    }
    mTutorialFrames = 0;
    mReadingTutorial = false;
}

void PlayHarness::Back() {
    switch (mOptions.device) {
        case PlayDevice::Mouse:
            mInput->KeyTap("escape", 2);
            break;
        case PlayDevice::Touch: {
            // The Back on the screen: an open box's cancel answer, the Back button of the screen's bar
            // (the one on screen), or else the Back button of a screen that has no bar.
            Engine::Node* back = nullptr;
            auto* controller = Game::UI::UIControllerBase::InstanceOrNull();
            Game::UI::MessageBox* box = controller ? controller->CurrentMessageBox() : nullptr;
            if (Engine::UI::Button* cancel = box ? box->CancelButton() : nullptr;
                cancel && cancel->GetNode().ActiveInHierarchy())
                back = &cancel->GetNode();
            Engine::Node* barBack = nullptr;
            for (auto* bar : GetEngine().FindAll<Game::UI::SubmitCancelPanel>()) {
                Engine::Node* cancel = bar->CancelNode();
                if (cancel && cancel->ActiveInHierarchy()) barBack = cancel;
            }
            if (!back) back = barBack;
            // The screen's own Back is the one nearest its top: a cycle button may carry a Back arrow.
            for (auto* screen : GetEngine().FindAll<Game::UI::ScreenHandler>()) {
                if (back) break;
                if (!screen->IsVisible()) continue;
                std::vector<Engine::Node*> level{&screen->GetNode()};
                while (!back && !level.empty()) {
                    std::vector<Engine::Node*> next;
                    for (Engine::Node* n : level) {
                        auto* button = n->GetComponent<Engine::UI::Button>();
                        if (Engine::NameEquals(n->Name(), "Back") && n->ActiveInHierarchy() && button &&
                            button->IsInteractable()) {
                            back = n;
                            break;
                        }
                        for (const auto& child : n->Children()) next.push_back(child.get());
                    }
                    level = std::move(next);
                }
            }
            // A screen with no Back of its own (the pause screen) leaves the system's Back key.
            if (back)
                PressControl(*back);
            else
                mInput->KeyTap("escape", 2);
            break;
        }
        case PlayDevice::Pad:
            mInput->ButtonTap(PadId, "b", 2);
            break;
    }
    RunFrames(SecondsToFrames(0.5));
}

void PlayHarness::Press(std::string_view name) {
    Engine::Node* node = FindControl(name);
    if (!node) throw Failure{fmt::format("there is no visible control '{0}'", name)};
    auto* input = GetEngine().GetService<Engine::Input>();
    // Where the control itself takes the pointer.
    auto point = FindPoint({mOptions.width / 2.0f, mOptions.height / 2.0f}, [&](Engine::Vec2 p) {
        auto hit = input->Pointers().Raycast(p);
        auto handler = hit ? hit->handler.lock() : nullptr;
        auto* component = dynamic_cast<Engine::Component*>(handler.get());
        return component && (&component->GetNode() == node || component->GetNode().Parent() == node);
    });
    if (!point) throw Failure{fmt::format("the control '{0}' is not on screen", name)};
    Tap(*point);
    RunFrames(2);
}

void PlayHarness::Hold(std::string_view name) {
    if (mOptions.device == PlayDevice::Pad) throw Failure{"'hold' is for the mouse or a touch"};
    if (mHolding) throw Failure{"the pointer is held down already"};
    Engine::Node* node = FindControl(name);
    auto* rect = node ? node->GetComponent<Engine::UI::UIRect>() : nullptr;
    auto* ui = GetEngine().GetService<Engine::UI::UIService>();
    if (!rect || !ui || !node->ActiveInHierarchy())
        throw Failure{fmt::format("the control '{0}' is not on screen", name)};
    const Engine::Vec2 at = ui->ToPointer(rect->ScreenBounds().Center());
    if (mOptions.device == PlayDevice::Mouse) {
        mInput->MouseMove(at);
        RunFrames(2);
        mInput->MouseDown();
    } else {
        mInput->FingerDown(HoldFinger, at);
    }
    mHolding = true;
    RunFrames(2);
}

void PlayHarness::Release() {
    if (!mHolding) throw Failure{"'release' without 'hold'"};
    mHolding = false;
    if (mOptions.device == PlayDevice::Mouse) {
        mInput->MouseUp();
        RunFrames(1);
        mInput->MouseMove(Engine::Vec2{float(mOptions.width), float(mOptions.height)} * 0.5f);
    } else {
        mInput->FingerUp(HoldFinger);
    }
    RunFrames(2);
}

// --- under the game controller

void PlayHarness::WalkPadTo(const GameEntity& entity) {
    ActorBrain& player = Player();
    // The buttons act on Jasko only outside the trick camera.
    LeaveTrickCam();
    // Out of a hideout first: its hint offers the A button for that.
    if (const GameEntity* inside = player.GetActor()->ParentEntity(); inside && inside != &entity) {
        Tap({});
        RunUntil([&] { return !player.GetActor()->ParentEntity(); },
                 fmt::format("Jasko leaving '{0}'", inside->WorldObjectName()), 10);
    }
    LogicController& logic = Logic();
    // A floor's spot is where its hint shows up along the room, not the room's middle.
    float targetX = entity.Position().x;
    if (RegionHandler* spot = entity.IsFloor() ? entity.GetHotRegion(false) : nullptr) {
        for (Engine::Collider2D* collider :
             spot->GetNode().GetComponentsInChildren<Engine::Collider2D>(false))
            targetX = collider->Bounds().Center().x;
    }
    // Caught on the way, he is brought back to where the level starts him: the player lets go of the
    // stick, sees him there once he is free again, and walks him over anew. Caught for the last time, the
    // level is over and so is the walk.
    for (int attempt = 0;; ++attempt) {
        if (entity.CurrentRoom() && player.GetActor()->CurrentRoom() != entity.CurrentRoom())
            PadToRoom(*entity.CurrentRoom());
        const LevelRoom* walkedIn = player.GetActor()->CurrentRoom();
        // Once it lights up he lets go of the stick; it must still be lit once he stands, or he goes on.
        int standing = -1;
        bool takenAway = false;
        RunUntil(
            [&] {
                if (logic.Rules().IsGameEnded()) {
                    mInput->StickPush(PadId, "left", {0, 0});
                    return true;
                }
                if (player.GetActor()->CurrentRoom() != walkedIn) {
                    mInput->StickPush(PadId, "left", {0, 0});
                    takenAway = true;
                    return true;
                }
                if (standing >= 0 && logic.HotEntity() == &entity) return ++standing > 3;
                standing = -1;
                if (logic.HotEntity() == &entity) {
                    mInput->StickPush(PadId, "left", {0, 0});
                    standing = 0;
                    return false;
                }
                const float dx = targetX - player.GetActor()->Position().x;
                mInput->StickPush(PadId, "left", {dx > 0 ? 0.8f : -0.8f, 0});
                return false;
            },
            fmt::format("Jasko standing at '{0}'", entity.WorldObjectName()), 60);
        if (!takenAway || logic.Rules().IsGameEnded()) return;
        if (attempt >= 3)
            throw Failure{fmt::format("Jasko is taken away again and again on his way to '{0}' ({1})",
                                      entity.WorldObjectName(), PlayerSituation())};
        RunUntil(
            [&] {
                const Actor* jasko = player.GetActor();
                return jasko->CurrentRoom() && !player.IsPaused() && InputController::Instance() &&
                       InputController::Instance()->State() == InputState::Game;
            },
            "Jasko free again", 60);
        TraceLine(fmt::format("the way to {0} again, from {1}", entity.WorldObjectName(),
                              player.GetActor()->CurrentRoom()->RoomName()));
    }
}

void PlayHarness::PadToRoom(const LevelRoom& room, bool arrive) {
    // Room by room along the doors, each taken as a player would: stand at it and press the button.
    for (int hop = 0; hop < 12; ++hop) {
        Actor* jasko = Player().GetActor();
        LevelRoom* here = jasko->CurrentRoom();
        if (here == &room) return;
        // The first door of the way that Jasko takes when he is sent there by a click: the game's own
        // search, by what each door costs and the distances walked.
        Engine::Vec3 target = room.Position();
        if (const auto& path = room.RoomPath()) target = (path->Begin + path->End) * 0.5f;
        Dijkstra search;
        const std::vector<LevelRoom*> way = search.Find(*jasko, const_cast<LevelRoom*>(&room), target);
        if (way.size() < 2 || way.front() != here)
            throw Failure{fmt::format("no door leads to '{0}'", room.RoomName())};
        Portal* door = nullptr;
        for (Portal* p : here->GetPortals(true)) {
            if (!p->IsActiveInWorld() || p->TargetRoom() != way[1]) continue;
            if (!door || std::fabs(p->Position().x - jasko->Position().x) <
                             std::fabs(door->Position().x - jasko->Position().x))
                door = p;
        }
        if (!door) throw Failure{fmt::format("no door leads to '{0}'", room.RoomName())};
        WalkPadTo(*door);
        if (Logic().Rules().IsGameEnded()) return;
        const JobsSnapshot before = Snapshot();
        Tap({});
        if (!arrive && door->TargetRoom() == &room) {
            RunUntil(
                [&] {
                    const auto& jobs = Player().Jobs();
                    return jobs.Count() > before.count || (!jobs.Empty() && jobs.At(0).get() != before.top) ||
                           jasko->CurrentRoom() != here;
                },
                fmt::format("Jasko taking '{0}'", door->WorldObjectName()), 3);
            return;
        }
        RunUntil([&] { return jasko->CurrentRoom() && jasko->CurrentRoom() != here; },
                 fmt::format("Jasko going through '{0}'", door->WorldObjectName()), 60);
        RunFrames(30);
    }
}

}  // namespace Brakk::Play
