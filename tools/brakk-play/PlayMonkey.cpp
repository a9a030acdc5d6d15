// The monkey: random input of every kind from the run's seed, and the watch on what it may leave stuck.

#include "PlayHarness.h"

#include "flow/input/InputController.h"
#include "flow/scenes/SceneController.h"
#include "ui/framework/ScreenHandler.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/services/LogicServices.h"

#include "world/entities/EntityKinds.h"

#include "engine/base/Names.h"
#include "engine/base/Random.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Brakk::Play {

using namespace Brakk::Game;
using namespace Brakk::Game::Logic;

namespace {

// Game time that each kind of stall may last before it counts as for good. A trick frame and a paused
// Jasko last as long as the longest trick; the neighbour's longest stay in one job is a long sit.
constexpr double FrameOpenLimit = 120;
constexpr double InputOffLimit = 120;
constexpr double NeighborStillLimit = 240;
// A paused level with nothing on it to lead on: no pause screen, sub-screen, tutorial or box.
constexpr double PausedBareLimit = 60;
// How long the monkey may stay out of its level (lost, won, quit to the menus) or in its pause screens
// before it goes back in through the screens, as a player who wants to play on would.
constexpr double OutOfLevelLimit = 5;
constexpr double PausedLimit = 30;

}  // namespace

void PlayHarness::Monkey(double seconds) {
    Engine::Random& random = GetEngine().GetRandom();
    const int end = static_cast<int>(mFrames) + SecondsToFrames(seconds);
    const float w = float(mOptions.width), h = float(mOptions.height);
    static constexpr std::array<std::string_view, 8> keys{"w", "a", "s", "d", "e", "leftshift", "c", "space"};
    static constexpr std::array<std::string_view, 11> buttons{
        "a", "b", "x", "y", "leftshoulder", "rightshoulder", "start", "back", "dpleft", "dpright", "dpup"};
    static constexpr std::array<std::string_view, 2> sticks{"left", "right"};
    static constexpr std::array<std::string_view, 2> triggers{"lefttrigger", "righttrigger"};
    mStalls = {};
    const std::int64_t begin = mFrames;
    std::int64_t playing = 0, paused = 0, last = mFrames, outSince = -1, pausedSince = -1;
    int reentries = 0;
    while (mFrames < end) {
        const Engine::Vec2 at{random.Range(0.0f, w - 1), random.Range(0.0f, h - 1)};
        switch (random.Range(0, 5)) {
            case 0:
                mInput->ClickAt(
                    at, random.Range(0, 3) == 0 ? Engine::MouseButton::Right : Engine::MouseButton::Left);
                break;
            case 1:
                mInput->MouseMove(at);
                RunFrames(random.Range(1, 30));
                break;
            case 2:
                mInput->FingerTap(at, random.Range(1, 20), 5);
                break;
            case 3:
                mInput->KeyHold(keys[static_cast<std::size_t>(random.Range(0, int(keys.size())))],
                                random.Range(1, 40));
                break;
            default:
                if (mOptions.device != PlayDevice::Pad) {
                    RunFrames(random.Range(1, 60));
                    break;
                }
                // The controller's own input: the sticks walk Jasko and pan the view, the triggers
                // hold sneaking and the trick camera, the buttons do the rest.
                switch (random.Range(0, 3)) {
                    case 0: {
                        const std::string_view stick = sticks[static_cast<std::size_t>(random.Range(0, 2))];
                        mInput->StickPush(PadId, stick,
                                          {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)});
                        RunFrames(random.Range(1, 120));
                        mInput->StickPush(PadId, stick, {0, 0});
                        break;
                    }
                    case 1: {
                        const std::string_view trigger =
                            triggers[static_cast<std::size_t>(random.Range(0, 2))];
                        mInput->Axis(PadId, trigger, 1);
                        RunFrames(random.Range(1, 60));
                        mInput->Axis(PadId, trigger, 0);
                        RunFrames(1);
                        break;
                    }
                    default:
                        mInput->ButtonTap(
                            PadId, buttons[static_cast<std::size_t>(random.Range(0, int(buttons.size())))]);
                        break;
                }
                break;
        }
        CheckErrors();
        if (std::string stall = FindStall(); !stall.empty()) throw Failure{stall};
        // The frames since the last look count as played where the level runs unpaused now.
        const MonkeyPlace place = FindMonkeyPlace();
        if (place == MonkeyPlace::Playing) playing += mFrames - last;
        if (place == MonkeyPlace::Paused) paused += mFrames - last;
        last = mFrames;
        outSince = place == MonkeyPlace::Out ? (outSince < 0 ? mFrames : outSince) : -1;
        pausedSince = place == MonkeyPlace::Paused ? (pausedSince < 0 ? mFrames : pausedSince) : -1;
        const bool away = (outSince >= 0 && mFrames - outSince > SecondsToFrames(OutOfLevelLimit)) ||
                          (pausedSince >= 0 && mFrames - pausedSince > SecondsToFrames(PausedLimit));
        if (away && !mLevelName.empty() && mFrames < end) {
            ++reentries;
            MonkeyReenter();
            last = mFrames;
            outSince = pausedSince = -1;
            mStalls = {};
        }
    }
    // Leaves no key or button held, and starts the level again: by its restart where the monkey is still
    // in it, else back in through the screens; where they do not lead there, the run goes on from them.
    mInput->MouseMove({w / 2, h / 2});
    if (mOptions.device == PlayDevice::Pad) {
        for (std::string_view stick : sticks) mInput->StickPush(PadId, stick, {0, 0});
        for (std::string_view trigger : triggers) mInput->Axis(PadId, trigger, 0);
    }
    RunFrames(2);
    LogicController* logic = LogicServices::Of(GetEngine()).Controller();
    Flow::SceneController* flow =
        Flow::SceneController::HasInstance() ? Flow::SceneController::Instance() : nullptr;
    const auto loaded = flow ? flow->LoadedLevelName() : std::nullopt;
    const bool inLevel = logic && logic->IsCurrentLevelInitialized() && loaded &&
                         Engine::NameEquals(*loaded, fmt::format("level_{0}", mLevelName));
    const double total = double(mFrames - begin) / FramesPerSecond;
    auto share = [&](std::int64_t frames) {
        return total > 0 ? 100.0 * double(frames) / double(mFrames - begin) : 0.0;
    };
    fmt::print(mOptions.out,
               "monkey: {0:.0f} of {1:.0f} s played in the level ({2:.0f}%), {3:.0f}% paused, {4} times back "
               "in\n",
               double(playing) / FramesPerSecond, total, share(playing), share(paused), reentries);
    if (mLevelName.empty()) return;
    if (inLevel) {
        EnterLevel(mLevelName);
    } else if (!MonkeyReenter()) {
        TraceLine("the monkey left the level");
    }
}

PlayHarness::MonkeyPlace PlayHarness::FindMonkeyPlace() {
    LogicController* logic = LogicServices::Of(GetEngine()).Controller();
    Flow::SceneController* flow =
        Flow::SceneController::HasInstance() ? Flow::SceneController::Instance() : nullptr;
    const auto loaded = flow ? flow->LoadedLevelName() : std::nullopt;
    if (!logic || !logic->IsCurrentLevelInitialized() || !loaded ||
        !Engine::NameEquals(*loaded, fmt::format("level_{0}", mLevelName)) || Report().result != "running")
        return MonkeyPlace::Out;
    return logic->IsPaused() ? MonkeyPlace::Paused : MonkeyPlace::Playing;
}

bool PlayHarness::MonkeyReenter() {
    // Leaves no key, stick or trigger held from the random input before it goes through the screens.
    const float w = float(mOptions.width), h = float(mOptions.height);
    if (mOptions.device == PlayDevice::Mouse) mInput->MouseMove({w / 2, h / 2});
    if (mOptions.device == PlayDevice::Pad) {
        for (std::string_view stick : {"left", "right"}) mInput->StickPush(PadId, stick, {0, 0});
        for (std::string_view trigger : {"lefttrigger", "righttrigger"}) mInput->Axis(PadId, trigger, 0);
    }
    RunFrames(2);
    // The menus may have reset the progress: the run's own player has every season open again.
    if (mTempData) OpenEverySeason();
    // Tutorials that a reset brought back are read on the way in.
    const bool read = mReadTutorials;
    mReadTutorials = true;
    bool entered = true;
    try {
        EnterLevel(mLevelName);
    } catch (const Failure& failure) {
        // The screens the monkey left behind may not lead back yet: it plays on and tries again later.
        TraceLine(fmt::format("the monkey cannot go back into the level: {0}", failure.reason));
        entered = false;
    }
    mReadTutorials = read;
    CheckErrors();
    TraceLine(entered ? "the monkey is back in the level" : "the monkey plays on outside the level");
    return entered;
}

std::string PlayHarness::FindStall() {
    LogicController* logic = LogicServices::Of(GetEngine()).Controller();
    // Between levels and after a level's end nothing is expected to move.
    if (!logic || !logic->IsCurrentLevelInitialized() || Report().result != "running") {
        mStalls = {};
        return {};
    }
    // Frames count on while the level is paused: the harness steps them at a fixed rate.
    auto since = [&](std::int64_t& from, bool holds, double limit) {
        if (!holds) {
            from = -1;
            return false;
        }
        if (from < 0) from = mFrames;
        return mFrames - from > SecondsToFrames(limit);
    };
    if (logic->IsPaused()) {
        // A paused level waits for the player, as long as some screen shows him the way on.
        const auto screens = GetEngine().FindAll<Game::UI::ScreenHandler>();
        const bool bare = std::none_of(screens.begin(), screens.end(), [](const Game::UI::ScreenHandler* s) {
            return s->IsVisible() || s->IsFading();
        });
        std::int64_t pausedBare = mStalls.pausedBare;
        mStalls = {};
        mStalls.pausedBare = pausedBare;
        if (since(mStalls.pausedBare, bare, PausedBareLimit))
            return fmt::format("the level has been paused with no screen on it for {0} seconds",
                               PausedBareLimit);
        return {};
    }
    mStalls.pausedBare = -1;
    if (since(mStalls.frameOpen, !logic->IsGameWonCheckEnabled(), FrameOpenLimit))
        return fmt::format("a trick frame has been open for {0} seconds of game time", FrameOpenLimit);
    ActorBrain* jasko = logic->PlayerBrain();
    if (since(mStalls.jaskoPaused, jasko && jasko->IsPaused(), InputOffLimit))
        return fmt::format("Jasko has been paused for {0} seconds of game time", InputOffLimit);
    InputController* input = InputController::HasInstance() ? InputController::Instance() : nullptr;
    const bool inputOff = InputController::IsInputBlock() ||
                          (input && !input->IsGameStateActive() && !input->IsUIStateActive());
    if (since(mStalls.inputOff, inputOff, InputOffLimit))
        return fmt::format("the player's input has been off for {0} seconds of game time", InputOffLimit);
    ActorBrain* neighbor = logic->GetActorBrainByName(LogicController::NeighborName);
    if (neighbor && neighbor->GetActor()) {
        const auto& jobs = neighbor->Jobs();
        const BrainScriptBase* script = neighbor->GetBrainScript();
        const std::string at = fmt::format(
            "{0} {1} {2} {3:.1f}", script ? std::string(script->GetState().Name()) : std::string(),
            static_cast<const void*>(jobs.Empty() ? nullptr : jobs.At(0).get()), jobs.Count(),
            neighbor->GetActor()->Position().x);
        const bool still = at == mStalls.neighborAt;
        mStalls.neighborAt = at;
        if (since(mStalls.neighborStill, still, NeighborStillLimit))
            return fmt::format("the neighbour has stood still in one job for {0} seconds of game time ({1})",
                               NeighborStillLimit, PlayerSituation());
    }
    return {};
}

}  // namespace Brakk::Play
