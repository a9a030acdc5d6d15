#pragma once
// The base of every mini game: a component on the root of the game's template that the level logic
// creates through an entity's MiniGameHandler, ticks once per logic tick, reads and destroys (through
// the IMiniGame interface it declares). The base keeps the state and the success value, gathers the
// stick from the keyboard, the mouse and the controller, plays the success sound and runs the delayed
// success and the blinking of a sprite.

#include "logic/services/LogicServices.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/text/TextRenderer.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace Brakk::Game::MiniGames {

namespace Widget {
class DragSystem;
}

class MiniGameBase : public Engine::Component, public Logic::IMiniGame {
  public:
    enum class State : int {
        Initialized = 0,
        Running = 1,
        Finishing = 2,
        Succeeded = 3,
        Failed = 4,
        Closed = 5
    };

    // The game logic of every kind runs in Tick, called by the level logic, not in the per-frame step.
    static constexpr bool RunGameTickOnUpdate = false;
    // Mouse movement in window pixels (at the 1080-pixel reference height) to stick units: a hand's
    // quick stroke of some 250 pixels a second gives a stick of about 0.1 per logic tick.
    static constexpr float MousePixelsToStick = 0.02f;

    template <class F>
    static void Reflect(F& f) {
        f.Field("startDifficulty", &MiniGameBase::mStartDifficulty);
        f.Field("endDifficulty", &MiniGameBase::mEndDifficulty);
        f.Field("successSound", &MiniGameBase::mSuccessSound);
        f.Field("successVolume", &MiniGameBase::mSuccessVolume);
        f.Field("successCloseDelay", &MiniGameBase::mSuccessCloseDelay);
        f.Field("dragSystem", &MiniGameBase::mDragSystem);
        f.Field("miniGameName", &MiniGameBase::mMiniGameName);
        f.Field("progressStep", &MiniGameBase::mProgressStep);
        f.Field("hintLabel", &MiniGameBase::mHintLabel);
        f.Field("hintKey", &MiniGameBase::mHintKey);
        f.Field("keepInView", &MiniGameBase::mKeepInView);
    }

    MiniGameBase();
    ~MiniGameBase() override;

    // --- IMiniGame, as the level logic sees the game
    std::string Name() const override { return mMiniGameName; }
    MiniGameType Type() const override { return MiniGameType::Undefined; }
    void SetPosition(Engine::Vec3 world) override;
    // The game's half size in the world: all of it is kept inside the part of the view the HUD leaves free.
    Engine::Vec2 HalfExtent() const;
    void Tick() override;
    int ProgressStep() const override { return mProgressStep; }
    float SuccessValue() const override { return mSuccessValue; }
    // Stores the value only while the current one is not negative: a failed or closed game keeps -1.
    void SetSuccessValue(float value) override;
    void SucceedGame() override;
    bool IsSucceeded() const override { return mState == State::Succeeded; }
    bool IsFailed() const override { return mState == State::Failed; }
    bool IsClosed() const override { return mState == State::Closed; }
    bool NeedsToClose() const override { return mIsNeedToClose; }
    bool CanCancel() const override { return mCanCancel; }
    void SetStickX(float value) override { mStickPos.x = value; }
    void SetStickY(float value) override { mStickPos.y = value; }
    void Destroy() override { DestroyGame(); }

    const std::string& MiniGameName() const { return mMiniGameName; }
    bool IsRunning() const { return mState == State::Running; }
    bool IsFinishing() const { return mState == State::Finishing; }
    int StartDifficulty() const { return mStartDifficulty; }
    int EndDifficulty() const { return mEndDifficulty; }
    void SetStartDifficulty(int difficulty) { mStartDifficulty = difficulty; }
    void SetEndDifficulty(int difficulty) { mEndDifficulty = difficulty; }
    bool IsNeedToClose() const { return mIsNeedToClose; }
    void SetIsNeedToClose(bool close) { mIsNeedToClose = close; }

    void Initialize(std::string name) { mMiniGameName = std::move(name); }
    void Initialize(std::string name, int startDifficulty, int endDifficulty);
    void SetName(std::string name) { mMiniGameName = std::move(name); }
    void SetDifficultyRange(int startDifficulty, int endDifficulty);

    // Running with success 0, cancellable.
    void BeginGame();
    void FailGame();
    void CloseGame();
    void EndGame(bool success);
    State GetState() const { return mState; }
    void SetState(State state) { mState = state; }
    void SetStickXY(Engine::Vec2 stick) { mStickPos = stick; }
    Engine::Vec2 StickPos() const { return mStickPos; }

    // The stick under mouse control: the move axis, else the camera-pan keys, else the mouse movement
    // summed since the last tick (consumed); a stronger wheel turn drives the vertical part. The pan of
    // a mouse at the screen's edge never counts, so an edge pan under way does not steer the game.
    Engine::Vec2 MouseStickXY();
    void ConsumeAccumulatedMouseInput(Engine::Vec2& delta, float& wheel);

    // A pointer press or click of the game's drag system: `inside` the inner area or not; `worldPoint`
    // where the press was. The base closes the game on a click outside.
    virtual void OnClick(bool inside, Engine::Vec2 worldPoint);
    // Marks the game as asking to close and, when it is the level's current game, has the level
    // logic destroy it.
    void RequestDestroyMiniGame();
    // Cursor back to the arrow, hover information reset, the game's node destroyed.
    void DestroyGame();

    // Toggles the renderer's visibility every `blinkSeconds` until stopped.
    Engine::Routine BlinkSpriteCoroutine(Engine::Handle<Engine::SpriteRenderer> renderer, float blinkSeconds);
    // Waits `successCloseDelay` seconds of scaled time, stops the blinking and succeeds.
    Engine::Routine DelaySucceedGameCoroutine();

    Widget::DragSystem* DragSystem() const;
    void SetDragSystem(Widget::DragSystem* system);

    // The input in use, as the level's input controller tells it (none outside a level).
    Logic::InputDevice CurrentDevice() const;
    bool IsMouseControlled() const { return CurrentDevice() == Logic::InputDevice::MouseKeyboard; }
    bool IsTouchControlled() const { return CurrentDevice() == Logic::InputDevice::Touch; }

  protected:
    void OnCreated() final;
    void OnFrame() override;
    // The kind's own creation step, after the base's.
    virtual void OnGameCreated() {}
    // The per-frame input step; the dummy replaces it.
    virtual void FrameInput();
    // A localised line under the game saying what to do, when the template has a label for it: the
    // template's own, or the text of `key` with its "{0}", "{1}" ... filled in.
    void ShowHint();
    void ShowHint(std::string_view key, std::initializer_list<std::string_view> args);

    Engine::RoutineHandle mBlinkSpriteCoroutine;
    int mStartDifficulty = 1;
    int mEndDifficulty = 5;
    std::shared_ptr<Engine::AudioClip> mSuccessSound;
    float mSuccessVolume = 1;
    float mSuccessCloseDelay = 1;  // seconds
    Engine::Handle<Widget::DragSystem> mDragSystem;
    float mSuccessValue = 0;
    std::string mMiniGameName;
    int mProgressStep = 0;
    bool mCanCancel = false;
    Engine::Vec2 mStickPos{0, 0};
    Engine::Vec2 mAccumulatedMouseDelta{0, 0};  // stick units
    float mAccumulatedMouseWheel = 0;
    float mStickPosMultiplier = 0.02f;  // seconds per logic tick
    State mState = State::Initialized;
    bool mIsNeedToClose = false;
    Engine::Handle<Engine::TextRenderer> mHintLabel;
    std::string mHintKey;
    // Half the width and height of the game's picture with its hint and close button, in the
    // template's units: the game is placed so that all of it lies inside the camera's view.
    Engine::Vec2 mKeepInView{0, 0};
    Engine::Vec3 mPlacedAt{0, 0, 0};  // world, where the level logic put the game

    // The world position nearest `world` at which the game's picture (mKeepInView) lies in the part of
    // the view that the HUD leaves free; `top` is that part's upper edge, a viewport fraction from the top.
    Engine::Vec3 KeptInView(Engine::Vec3 world, float top) const;
    // The camera the game is kept in view of.
    const Engine::Camera* ViewCamera() const;
    // The lower edge of the HUD's portrait and rage bar, a viewport fraction from the top: a game that
    // reaches across the view's right half keeps below it.
    static constexpr float BelowTopHud = 0.31f;
    // Places the game again where SetPosition put it, kept in the view as the camera has moved since.
    void FollowView();

    // The mixer group of the game's sound effects, whose volume the player sets in the options.
    static constexpr std::string_view EffectsMixerGroup = "SFX";
    // Plays a clip once on the game's own audio source (made on first use), through the effects group.
    void PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1);
};

}  // namespace Brakk::Game::MiniGames
