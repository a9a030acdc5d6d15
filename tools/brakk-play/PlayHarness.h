#pragma once
// Plays the real game offscreen from a script, as a player would: every order becomes input events at
// screen positions (the engine's virtual input), the camera is panned to bring what is wanted into view,
// and the harness waits on what the characters do. It reads any state but never changes one.

#include "PlayScript.h"

#include "engine/base/Math.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
struct ApplicationOptions;
class Application;
class Engine;
class Node;
class VirtualInput;
}  // namespace Brakk::Engine

namespace Brakk::Game {
namespace MiniGames {
class HideMiniGame;
class SearchMiniGame;
class TrickMiniGame;
}  // namespace MiniGames
class GameEntity;
class LevelRoom;
class LevelRoot;
namespace Logic {
class LogicController;
class ActorBrain;
class IMiniGame;
}  // namespace Logic
}  // namespace Brakk::Game

namespace Brakk::Play {

enum class PlayDevice { Mouse, Touch, Pad };
std::optional<PlayDevice> ParseDevice(std::string_view name);

struct PlayOptions {
    std::uint64_t seed = 1;
    PlayDevice device = PlayDevice::Mouse;
    // The application's data folder, used as it is; none: a temporary folder, removed afterwards.
    std::optional<std::filesystem::path> dataFolder;
    int width = 1280;
    int height = 720;
    // Draws into a window with the graphics card's renderer instead of offscreen (the benchmarks); the
    // clock stays virtual.
    bool window = false;
    bool trace = false;
    // Seconds that Jasko first hides in the level's nearest hideout on entering each level, before the
    // script's next line: the walkthrough then has to win from wherever the others have got to.
    std::optional<double> hideFirst;
    // Where the trace and the final line go.
    std::FILE* out = stdout;
    // Tests: a content folder of their own.
    std::optional<std::filesystem::path> contentFolder;
};

// The run's frame rate: game time passes by whole frames of it.
inline constexpr int FramesPerSecond = 60;
inline int SecondsToFrames(double seconds) {
    return static_cast<int>(std::lround(seconds * FramesPerSecond));
}

struct PlayReport {
    std::string result = "running";  // won, lost or running
    int coins = 0;
    int maxCoins = 0;
    int lives = 0;
    int ticks = 0;
    int errors = 0;
    int warnings = 0;
};
std::string ToJson(const PlayReport& report);

class PlayHarness {
  public:
    explicit PlayHarness(PlayOptions options);
    ~PlayHarness();
    PlayHarness(const PlayHarness&) = delete;
    PlayHarness& operator=(const PlayHarness&) = delete;

    // Starts the game; false with a reason when it cannot.
    bool Start(std::string& error);
    // Plays the lines in order; the first that fails, with its reason.
    std::optional<ScriptError> Run(const ParsedScript& script);
    PlayReport Report() const;

    Engine::Engine& GetEngine();
    // Game time played so far, in frames of 1/60 s.
    std::int64_t Frames() const { return mFrames; }

  private:
    struct Failure {
        std::string reason;
    };
    struct Watch;

    Engine::ApplicationOptions BaseOptions() const;
    // Writes a player who has opened every season, done every tutorial and chosen the run's device into
    // the empty folder, by a short run of the game.
    bool PrepareData(const std::filesystem::path& folder, std::string& error);

    // --- running
    void Frame();
    void RunFrames(int count);
    // Runs frames until `done` holds or the game time limit passes; fails with `what` then.
    void RunUntil(const std::function<bool()>& done, std::string_view what, double limitSeconds = 600);
    void CheckErrors() const;
    // Where Jasko stands and what he does, for a failure's reason.
    std::string PlayerSituation() const;
    void Observe();
    void TraceLine(std::string_view text);

    // --- the lines
    void Execute(const PlayLine& line);
    void EnterLevel(std::string_view name);
    // One step from wherever the game is towards the level's loading screen, by its screens: true once
    // level select or that loading screen is on its way.
    bool LeaveForLevel(std::string_view name);
    void OpenPauseScreen();
    // From the title through the main menu's play button into the master scene.
    void ThroughTitleAndMenu();
    // From level select (or the first level's own loading screen) to the loading screen's start.
    void ThroughLevelSelect(std::string_view name);
    void OpenEverySeason();
    void Use(std::string_view key, std::string_view itemName);
    // Takes the item in hand through the inventory bar: a click or tap on its slot (scrolling the row
    // to it), or the pad's shoulder buttons where Jasko stands at the object it is for.
    void SelectItem(std::string_view itemName);
    void Walk(std::string_view roomName);
    // The order to walk to the room, and on at once while he is on his way.
    void Go(std::string_view roomName);
    // In the nearest hideout without a mini game: in his room, else in any other; away from the others:
    // the fewest rooms away, and in none where a character who catches him is.
    void Hide(bool awayFromOthers);
    // While Jasko is still getting into a hideout, runs on until he is in.
    void WaitUntilInHideout();
    // Hidden in that hideout, and no longer busy getting in.
    bool IsSettledIn(const Game::GameEntity& hideout) const;
    // Plays the running mini game to the given end, with the device's input (in PlayMiniGames.cpp).
    void PlayMiniGame(std::string_view end);
    // Random input of every kind for a while, from the seed (in PlayMonkey.cpp); a stall fails it.
    void Monkey(double seconds);
    // What the monkey finds stuck: a trick frame never closed, input never given back, the neighbour
    // standing still in one job for good. Empty while all is well.
    std::string FindStall();
    // Where the monkey is: in its level and playing, in its level's pause, or out of it (ended, in the
    // menus, another level).
    enum class MonkeyPlace { Playing, Paused, Out };
    MonkeyPlace FindMonkeyPlace();
    // Back into the monkey's level through the screens; false, and the monkey plays on, where they do not
    // lead there yet.
    bool MonkeyReenter();
    void Shot(std::string_view file);
    // A control found by its name: "press" where it takes the pointer, "click" at its middle.
    void Press(std::string_view name);
    // "hold": the pointer goes down on the middle of the control and stays down until "release".
    void Hold(std::string_view name);
    void Release();
    void Click(std::string_view name);
    // The device's own way back: Escape, the pad's B, or a tap on the Back button on screen.
    void Back();
    // With "tutorials": a tutorial that is up is read for a second and continued by the device.
    void ReadTutorial();
    // Runs while a tutorial is up (it is read as the device does it), at most a minute.
    void WaitOutTutorial();
    Engine::Node* FindControl(std::string_view name) const;
    bool Holds(const PlayLine& line) const;

    // --- acting as a player
    Game::Logic::LogicController& Logic() const;
    Game::Logic::ActorBrain& Player() const;
    Game::GameEntity& FindEntity(std::string_view key) const;
    Game::LevelRoom& FindRoom(std::string_view name) const;
    Engine::Vec2 ScreenOf(Engine::Vec3 world) const;
    // Pans the camera (by the device's own means) until the world point is well inside the picture.
    // Within [left, right] of the screen's width, as far as the camera goes.
    void BringIntoView(Engine::Vec3 world, float left = 0.12f, float right = 0.88f);
    // One pan of the view towards the point; whether it is on screen after it.
    bool PanIntoView(Engine::Vec3 world, float left, float right);
    // A point of the entity that a click reaches, panning it out from under the HUD when it lies there.
    std::optional<Engine::Vec2> ClickablePointOf(Game::GameEntity& entity);
    // Out of the trick camera by the device's own control, so that the view can be panned; whether it was on.
    bool LeaveTrickCam();
    // A screen point near `seed` whose topmost pointer target satisfies `accept`.
    std::optional<Engine::Vec2> FindPoint(Engine::Vec2 seed,
                                          const std::function<bool(Engine::Vec2)>& accept) const;
    // Where a tap or click aimed at the screen point reaches the game.
    Engine::Vec2 LandingPoint(Engine::Vec2 screen) const;
    bool TopHitIsEntity(Engine::Vec2 screen, const Game::GameEntity& entity) const;
    bool IsFloorOf(Engine::Vec2 screen, const Game::LevelRoom& room) const;
    void Tap(Engine::Vec2 screen);
    // Presses a control of the screens by the device: a click, a tap, or the pad's submit on it.
    void PressControl(Engine::Node& node);
    // Scrolls the list that holds the control (by wheel or finger) until the control is in its view.
    void ScrollIntoView(Engine::Node& node);
    // The player's jobs before an order: how many, and the top one (not owned).
    struct JobsSnapshot {
        int count = 0;
        const void* top = nullptr;
    };
    JobsSnapshot Snapshot() const;
    // Waits until the player has taken the order (his jobs changed) and carried it out (only his
    // script's own jobs are left), or with `untilTaken` only until he has taken it. With
    // `againAfterTrick`, false when a trick took hold of him as the order was given and he never took
    // it: it is to be given again, now that he is free.
    bool WaitUntilCarriedOut(std::string_view order, JobsSnapshot before, bool againAfterTrick = false,
                             bool untilTaken = false);
    // Under the game controller: walks Jasko until the entity is the one he stands at.
    void WalkPadTo(const Game::GameEntity& entity);
    // With `arrive` false it goes on as soon as Jasko has taken the last door.
    void PadToRoom(const Game::LevelRoom& room, bool arrive = true);

    // --- playing a mini game
    void PlayTrick(Game::MiniGames::TrickMiniGame& game, const std::function<bool()>& ended);
    void PlayReels(Game::MiniGames::SearchMiniGame& game, const std::function<bool()>& ended);
    void PlayBalance(Game::MiniGames::HideMiniGame& game, const std::function<bool()>& ended);
    // A click or tap beside the game, or the controller's back button.
    void LeaveMiniGame(Game::Logic::IMiniGame& game);
    // Lifts the finger and centres the stick.
    void ReleaseMiniGameInput();
    bool KeepMouseInWindow(const std::function<bool()>& ended);
    float MousePixels(float reference) const;
    // The point at these fractions of the window's width and height, in window pixels.
    Engine::Vec2 WindowPoint(float fx, float fy) const;
    float PixelsPerWorldUnit(Engine::Vec3 at) const;

    PlayOptions mOptions;
    std::unique_ptr<Engine::Application> mApp;
    std::unique_ptr<Engine::VirtualInput> mInput;
    std::optional<std::filesystem::path> mTempData;
    std::int64_t mFrames = 0;
    int mErrors = 0;
    int mWarnings = 0;
    std::string mFirstError;
    bool mSneak = false;
    bool mHolding = false;
    bool mReadTutorials = false;
    bool mReadingTutorial = false;
    int mTutorialFrames = 0;
    int mTutorialsRead = 0;
    std::string mLevelName;
    std::unique_ptr<Watch> mWatch;
    // Since which frame each kind of stall has held; -1 while it does not.
    struct StallWatch {
        std::int64_t frameOpen = -1;
        std::int64_t jaskoPaused = -1;
        std::int64_t inputOff = -1;
        std::int64_t neighborStill = -1;
        std::int64_t pausedBare = -1;
        std::string neighborAt;  // his state, job and place when he last changed
    };
    StallWatch mStalls;
    Engine::Vec2 mFinger{0, 0};  // window pixels, while a finger plays a mini game
    bool mFingerDown = false;
    static constexpr int PadId = 1;
    // The finger of "hold", apart from the one that taps.
    static constexpr std::int64_t HoldFinger = 1;
};

}  // namespace Brakk::Play
