// The "minigame" line: the running mini game played to the end asked for, as a player plays it with the
// device in use. The player reads the game's picture (where the cursor, the reels and the ball are) and
// answers with input alone; the outcome is then left to the job that started the game.

#include "PlayHarness.h"

#include "minigames/HideMiniGame.h"
#include "minigames/SearchMiniGame.h"
#include "minigames/TestMiniGames.h"
#include "minigames/TrickMiniGame.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/scripts/BrainScriptBase.h"

#include "world/entities/EntityKinds.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Brakk::Play {

using namespace Brakk::Game;
using namespace Brakk::Game::Logic;
using namespace Brakk::Game::MiniGames;

namespace {

// A finger's first movement that makes its press a drag, window pixels.
constexpr float DragThresholdPixels = 14;

// A hidden player who wins the balance game keeps the ball up this long and then leaves the hideout.
constexpr double BalanceSeconds = 20;

std::string_view KindName(IMiniGame& game) {
    if (dynamic_cast<TrickMiniGame*>(&game)) return "trick";
    if (dynamic_cast<SearchMiniGame*>(&game)) return "search";
    if (dynamic_cast<HideMiniGame*>(&game)) return "hide";
    if (dynamic_cast<DummyMiniGame*>(&game)) return "dummy";
    return "auto";
}

}  // namespace

// Mouse movement in window pixels for a movement of `reference` pixels at the 1080-pixel height that the
// games measure the mouse by.
float PlayHarness::MousePixels(float reference) const {
    return reference * static_cast<float>(mOptions.height) / 1080.0f;
}

Engine::Vec2 PlayHarness::WindowPoint(float fx, float fy) const {
    return {static_cast<float>(mOptions.width) * fx, static_cast<float>(mOptions.height) * fy};
}

float PlayHarness::PixelsPerWorldUnit(Engine::Vec3 at) const {
    return std::abs(ScreenOf(at + Engine::Vec3{1, 0, 0}).x - ScreenOf(at).x);
}

// A mouse that has run near the window's edge is put back to the middle, as a player lifts his mouse
// and sets it down again; the game takes the jump as one movement, which the steering then corrects.
// `ended` is asked after each frame the lift takes, so that a game that ends meanwhile is seen as it ends
// (won or lost) before it is gone; the result is true once it has ended.
bool PlayHarness::KeepMouseInWindow(const std::function<bool()>& ended) {
    const Engine::Vec2 at = mInput->MousePosition();
    const float w = float(mOptions.width), h = float(mOptions.height);
    if (at.x > w * 0.1f && at.x < w * 0.9f && at.y > h * 0.1f && at.y < h * 0.9f) return false;
    // The leave runs a frame of its own.
    mInput->MouseLeave();
    if (ended()) return true;
    mInput->MouseMove({w / 2, h / 2});
    Frame();
    return ended();
}

void PlayHarness::LeaveMiniGame(IMiniGame& game) {
    const Engine::Vec2 corner = WindowPoint(0.06f, 0.08f);
    switch (mOptions.device) {
        case PlayDevice::Mouse:
            mInput->ClickAt(corner);
            break;
        case PlayDevice::Touch:
            mInput->FingerTap(corner, 2, 5);
            break;
        case PlayDevice::Pad:
            if (!game.CanCancel()) throw Failure{"the mini game cannot be left now"};
            mInput->ButtonTap(PadId, "b", 2);
            break;
    }
}

void PlayHarness::PlayMiniGame(std::string_view endWord) {
    LogicController& logic = Logic();
    if (!logic.IsMiniGameRunning()) throw Failure{"no mini game is running"};
    const MiniGameEnd end = *ParseMiniGameEnd(endWord);
    IMiniGame* game = logic.CurrentMiniGame();
    const std::string kind(KindName(*game));
    auto* trick = dynamic_cast<TrickMiniGame*>(game);
    auto* search = dynamic_cast<SearchMiniGame*>(game);
    auto* hide = dynamic_cast<HideMiniGame*>(game);
    auto* dummy = dynamic_cast<DummyMiniGame*>(game);
    if (end == MiniGameEnd::Lose && (search || (!trick && !hide && !dummy)))
        throw Failure{fmt::format("the {0} game cannot be lost: it ends when it is done or left", kind)};
    if (end == MiniGameEnd::Leave && !trick && !search && !hide)
        throw Failure{fmt::format("the {0} game cannot be left: it has no place to click beside it", kind)};

    ActorBrain& player = Player();
    // What the game's last tick showed: the job reads it once the game is gone.
    bool succeeded = false, failed = false, closed = false;
    auto watch = [&] {
        IMiniGame* now = logic.CurrentMiniGame();
        if (now != game) return true;
        succeeded = succeeded || now->IsSucceeded() || now->SuccessValue() >= 1.0f;
        failed = failed || now->IsFailed();
        closed = closed || now->IsClosed();
        return false;
    };
    TraceLine(fmt::format("minigame {0} open", kind));
    // The first ticks only open the game.
    RunFrames(3);
    // A new player's first game of a kind opens with its tutorial, read before the game is played: the
    // reader's click would otherwise knock the hand off the game.
    WaitOutTutorial();
    if (watch()) throw Failure{"the mini game ended by itself before it was played"};

    if (end == MiniGameEnd::Leave) {
        LeaveMiniGame(*game);
        RunUntil(watch, "the mini game being left", 10);
    } else if (end == MiniGameEnd::Lose) {
        if (dummy) {
            // The dummy's own way to fail: Escape, the right button or the controller's B.
            if (mOptions.device == PlayDevice::Pad)
                mInput->ButtonTap(PadId, "b", 2);
            else if (mOptions.device == PlayDevice::Mouse)
                mInput->ClickAt(WindowPoint(0.5f, 0.5f), Engine::MouseButton::Right);
            else
                mInput->KeyTap("escape", 2);
        }
        // Hands off: the cursor drifts out of the green, the ball rolls off the board.
        RunUntil(watch, "the mini game being lost", 120);
    } else if (trick) {
        PlayTrick(*trick, watch);
    } else if (search) {
        PlayReels(*search, watch);
    } else if (hide) {
        PlayBalance(*hide, watch);
        if (watch()) throw Failure{"the ball fell although the player balanced it"};
        LeaveMiniGame(*game);
        RunUntil(watch, "the hideout being left", 10);
    } else {
        // The dummy and the automatic game fill by themselves.
        RunUntil(watch, "the end of the mini game", 120);
    }
    ReleaseMiniGameInput();

    // The outcome as the job that started the game read it.
    std::string_view outcome = succeeded ? "won" : failed ? "lost" : "left";
    if (hide && !failed) outcome = end == MiniGameEnd::Win ? "won" : "left";
    TraceLine(fmt::format("minigame {0} {1}", kind, outcome));
    const std::string_view wanted = end == MiniGameEnd::Win    ? "won"
                                    : end == MiniGameEnd::Lose ? "lost"
                                                               : "left";
    if (outcome != wanted) throw Failure{fmt::format("the {0} game was {1}, not {2}", kind, outcome, wanted)};
    // The job that started the game carries the outcome out: the combination, the taking, the fall.
    int quiet = 0;
    std::string lastAction;
    RunUntil(
        [&] {
            const auto& jobs = player.Jobs();
            bool idle = !player.GetActor()->IsHidden();
            for (int i = 0; i < jobs.Count(); ++i) {
                if (!dynamic_cast<const BrainScriptBase*>(jobs.At(i).get())) idle = false;
                // Each action he plays as the job's follow-up ("Actions: TAKE"), once.
                const std::string info = jobs.At(i)->GetStateInfo(player);
                const auto at = info.find("Actions: ");
                if (at == std::string::npos) continue;
                std::string action = info.substr(at + 9);
                std::transform(action.begin(), action.end(), action.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (action != lastAction) TraceLine(fmt::format("jasko action {0}", action));
                lastAction = action;
            }
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 6 || logic.Rules().IsGameEnded();
        },
        "the end of the job that started the mini game", 30);
}

void PlayHarness::ReleaseMiniGameInput() {
    if (mFingerDown) {
        mInput->FingerUp(0);
        mFingerDown = false;
    }
    if (mOptions.device == PlayDevice::Pad) mInput->StickPush(PadId, "left", {0, 0});
    Frame();
}

// The dexterity game: the cursor is steered back toward its start as it drifts.
void PlayHarness::PlayTrick(TrickMiniGame& game, const std::function<bool()>& ended) {
    RunUntil(
        [&] {
            if (ended()) return true;
            const Engine::Vec3 d = game.CursorPosition() - game.StartPosition();
            switch (mOptions.device) {
                case PlayDevice::Mouse:
                    if (KeepMouseInWindow(ended)) return true;
                    // Half the way back a logic tick.
                    mInput->MouseMove(mInput->MousePosition() + Engine::Vec2{-d.x, d.y} * MousePixels(125));
                    break;
                case PlayDevice::Touch: {
                    const Engine::Vec2 centre = ScreenOf(game.GetNode().Position());
                    const float unit = PixelsPerWorldUnit(game.GetNode().Position());
                    // The game may be won in a frame that the finger takes to be lifted or set down
                    // again: it is watched after each, so that its end is seen before it is gone.
                    if (mFingerDown && std::abs(mFinger.x - centre.x) > unit * 1.2f) {
                        mInput->FingerUp(0);
                        mFingerDown = false;
                        Frame();
                        if (ended()) return true;
                    }
                    if (!mFingerDown) {
                        mFinger = centre;
                        mInput->FingerDown(0, mFinger);
                        mFingerDown = true;
                        Frame();
                        if (ended()) return true;
                        // Past the drag threshold, sideways.
                        mFinger += Engine::Vec2{DragThresholdPixels, 0};
                        mInput->FingerMove(0, mFinger);
                        Frame();
                        if (ended()) return true;
                    }
                    mFinger += Engine::Vec2{-d.x, d.y} * (unit * 0.62f) + Engine::Vec2{unit * 0.005f, 0};
                    mInput->FingerMove(0, mFinger);
                    break;
                }
                case PlayDevice::Pad: {
                    const float m = std::hypot(d.x, d.y);
                    const Engine::Vec2 stick =
                        m > 0.02f ? Engine::Vec2{-d.x, -d.y} / m : Engine::Vec2{-d.x, -d.y} * 50.0f;
                    mInput->StickPush(PadId, "left", {stick.x, -stick.y});
                    return ended();
                }
            }
            return false;
        },
        "the dexterity game being won", 120);
}

// The reel game: the reels are worked left to right, each rolled until it shows the searched item.
void PlayHarness::PlayReels(SearchMiniGame& game, const std::function<bool()>& ended) {
    int wait = 20;
    RunUntil(
        [&] {
            if (ended()) return true;
            if (game.IsEndTriggered() || wait-- > 0) return false;
            const auto& slots = game.Slots();
            if (slots.empty()) throw Failure{"the reel game has no reels"};
            std::size_t reel = 0;
            while (reel < slots.size() && slots[reel]->MiddleIcon() == game.TargetIndex()) ++reel;
            // Every reel shows the item: the game sees it once the last roll has ended.
            if (reel == slots.size()) return false;
            const Engine::Vec2 at = ScreenOf(slots[reel]->GetNode().Position());
            // A roll or a reel change waits out the game's cool-down and the roll's end.
            wait = 24;

            switch (mOptions.device) {
                case PlayDevice::Mouse:
                    if (game.ActiveSlot() != static_cast<int>(reel)) {
                        mInput->ClickAt(at);
                    } else {
                        mInput->MouseMove(at);
                        mInput->Scroll({0, 1});
                    }
                    break;
                case PlayDevice::Touch: {
                    // Up the reel: past the drag threshold, then a short stroke whose delta rolls it; the
                    // finger lifts as soon as the middle row shows the item.
                    const float unit = PixelsPerWorldUnit(slots[reel]->GetNode().Position());
                    mFinger = at;
                    mInput->FingerDown(0, mFinger);
                    Frame();
                    mFingerDown = true;
                    mFinger += Engine::Vec2{0, -DragThresholdPixels};
                    mInput->FingerMove(0, mFinger);
                    Frame();
                    mFinger += Engine::Vec2{0, -unit * 0.12f};
                    mInput->FingerMove(0, mFinger);
                    // The game may end under the finger (a stroke read as a tap beside it): its reels go with
                    // it.
                    for (int i = 0; i < 20; ++i) {
                        if (ended() || slots[reel]->MiddleIcon() == game.TargetIndex()) break;
                        Frame();
                    }
                    if (ended()) {
                        mInput->FingerUp(0);
                        mFingerDown = false;
                        return true;
                    }
                    mInput->FingerUp(0);
                    mFingerDown = false;
                    wait = 22;
                    break;
                }
                case PlayDevice::Pad:
                    if (game.ActiveSlot() < static_cast<int>(reel))
                        mInput->StickPush(PadId, "left", {1, 0});
                    else
                        mInput->StickPush(PadId, "left", {0, -1});
                    mInput->StickPush(PadId, "left", {0, 0});
                    break;
            }
            return ended();
        },
        "the reel game being solved", 120);
}

// The balance game, played as a feedback hand: each frame it reads where the ball is and how fast it
// rolls, picks the tilt that brings it back over the middle of the board, and gives the input that makes
// the board take that tilt against its own tipping toward the ball. The mouse and the finger tilt by
// their movement, so every tilt held walks the hand sideways; their hand walks itself home while the
// ball is up in the air, where the board's tilt does not reach it.
void PlayHarness::PlayBalance(HideMiniGame& game, const std::function<bool()>& ended) {
    Engine::Node* ball = game.Ball();
    Engine::Node* board = game.Board();
    auto* ballBody = ball ? ball->GetComponent<Engine::RigidBody2D>() : nullptr;
    if (!ball || !board || !ballBody) throw Failure{"the balance game has no ball or board"};
    const float w = float(mOptions.width), h = float(mOptions.height);
    // The hand goes to the game's panel in the middle of the screen first: the pointer that opened it
    // may rest on the hideout at an edge.
    if (mOptions.device == PlayDevice::Mouse) {
        mInput->MouseMove({w / 2, h / 2});
        Frame();
    }
    // The pad's stick answers only past its dead zone.
    auto* engineInput = GetEngine().GetService<Engine::Input>();
    const float deadZone = engineInput ? engineInput->StickDeadZone() : 0;
    // Stick units per window pixel of mouse movement, and per world unit of finger drag, in one tick.
    const float perPixel = MiniGameBase::MousePixelsToStick * 1080.0f / h;
    const float perUnit = game.TouchScale();
    // The game reads the movement once a logic tick (a physics step of 1/50 s, which runs before the
    // frame's input is read): the movement given since its last read, in stick units, and the time
    // since that step, which says whether the coming frame reads it.
    constexpr float TickSeconds = 0.02f;
    constexpr float FrameSeconds = 1.0f / FramesPerSecond;
    float pending = 0;
    float sinceStep = 0;
    std::int64_t ticks = Logic().LogicTicks();
    const int frames = static_cast<int>(BalanceSeconds * FramesPerSecond);
    for (int i = 0; i < frames; ++i) {
        if (ended()) return;
        // The ball in the game's own units: across the board from its middle, and above it.
        const float scale = std::max(0.01f, std::abs(game.GetNode().LossyScale().x));
        const float across = ball->LocalPosition().x - board->LocalPosition().x;
        const float above = ball->LocalPosition().y - board->LocalPosition().y;
        const Engine::Vec2 speed = ballBody->Velocity() / scale;
        // Where the mouse or finger is, from -1 (the window's left edge) to 1 (its right edge).
        float hand = 0;
        if (mOptions.device == PlayDevice::Mouse) hand = (mInput->MousePosition().x - w / 2) / (w / 2);
        if (mOptions.device == PlayDevice::Touch && mFingerDown) hand = (mFinger.x - w / 2) / (w / 2);
        hand = std::clamp(hand, -1.0f, 1.0f);

        // Degrees of tilt for the ball's offset and speed (a positive tilt lifts the right end); the
        // ball is kept a little to the side that walks the hand home.
        const float target = hand * 0.1f;
        const float tilt = std::clamp((across - target) * 40.0f + speed.x * 22.0f, -38.0f, 38.0f);
        float stick = std::clamp(
            (game.BoardHeight() * game.BallWeightContribution() - tilt) / game.MaxTiltAngle(), -1.0f, 1.0f);
        // Rising clear of the board (it rests some 0.3 above the board's middle), the ball does not feel
        // the tilt: the mouse or finger goes back toward the middle.
        if (mOptions.device != PlayDevice::Pad && speed.y > 0 && above > 0.34f) stick = -hand * 0.3f;

        // The movement is summed up to the game's next read: a frame that reads starts the next sum.
        const bool readsNext = sinceStep + FrameSeconds >= TickSeconds - 1e-5f;
        float give = readsNext ? stick : stick - pending;
        switch (mOptions.device) {
            case PlayDevice::Pad: {
                const float raw =
                    stick == 0 ? 0 : std::copysign(deadZone + std::abs(stick) * (1 - deadZone), stick);
                // Only the stick's axis: the frame below is the one that carries it.
                mInput->Axis(PadId, "leftx", raw);
                break;
            }
            case PlayDevice::Mouse: {
                // The cursor is kept inside the window, where a stroke past the edge is lost.
                const Engine::Vec2 from = mInput->MousePosition();
                const float x = std::clamp(from.x + give / perPixel, 1.0f, w - 1);
                mInput->MouseMove({x, from.y});
                give = (x - from.x) * perPixel;
                break;
            }
            case PlayDevice::Touch: {
                const float unit = PixelsPerWorldUnit(game.GetNode().Position());
                // A finger near the screen's edge is lifted and set down in the middle again.
                if (mFingerDown && (mFinger.x < w * 0.05f || mFinger.x > w * 0.95f)) {
                    mInput->FingerUp(0);
                    mFingerDown = false;
                    Frame();
                }
                if (!mFingerDown) {
                    mFinger = {w / 2, h * 0.8f};
                    mInput->FingerDown(0, mFinger);
                    Frame();
                    mFinger += Engine::Vec2{DragThresholdPixels, 0};
                    mInput->FingerMove(0, mFinger);
                    Frame();
                    mFingerDown = true;
                    ticks = Logic().LogicTicks();
                    pending = 0;
                }
                mFinger += Engine::Vec2{give / perUnit * unit, 0};
                mInput->FingerMove(0, mFinger);
                break;
            }
        }
        Frame();
        CheckErrors();
        const std::int64_t now = Logic().LogicTicks();
        const bool read = now != ticks;
        ticks = now;
        pending = read ? give : pending + give;
        sinceStep = read ? std::max(0.0f, sinceStep + FrameSeconds - TickSeconds)
                         : std::min(sinceStep + FrameSeconds, TickSeconds - 1e-4f);
    }
    ReleaseMiniGameInput();
}

}  // namespace Brakk::Play
