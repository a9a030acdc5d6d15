#pragma once
// What the level logic asks of the layers above it: the HUD, the game camera, the game audio, the input
// controller and the user data. Each is a narrow interface that the higher layer implements and the
// application registers here; while one is missing, the logic goes on without it (a level runs with
// nothing drawn and nothing heard). Owned by the engine as a service.

#include "world/entities/EntityFlags.h"

#include "engine/base/Math.h"
#include "engine/scene/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Engine {
class Camera;
class Node;
class Sprite;
}  // namespace Brakk::Engine

namespace Brakk::Game {
class Anchor;
class GameEntity;
class GameScore;
class IFocusable;
class InventoryHandler;
class InventoryItem;
class LevelRoom;
class LevelRoot;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class LogicController;

enum class InputState : int { Disabled = 0, Game = 1, UI = 2 };
enum class InputDevice : int { None = 0, GamePad = 1, MouseKeyboard = 2, Touch = 3 };

enum class InputAction : int {
    None = 0,
    Stand,
    Move,
    DoAction,
    ActivateSneak,
    DeactivateSneak,
    InspectInventory,
    InspectWorld,
    InventoryLeft,
    InventoryRight,
    PanCamera,
    ToggleTrickCam,
    ToggleZoomCam,
    OpenMenu,
    View,
    Submit,
    Cancel,
    NavigateUI,
    AnyButtonUI,
    SwitchUser,
    MouseMoved,
    GameSubmit,
    GameCancel,
    Pause,
};
std::string_view ToString(InputAction action);
std::string_view ToString(InputState state);

enum class MusicType : int { Silence = 0, Normal, Slow, Fast, Caught, Title, MiniGame, UnSpecified };
enum class JingleType : int {
    Start = 0,
    Caught,
    Failed,
    GameWon,
    GameWonPerfect,
    Joke,
    ActionInterrupt,
    Alarm
};
enum class ApplauseType : int { Install = 0, Small, Medium, Big, VeryBig, LevelStart, LevelEnd };

// The three characters with a head portrait on the HUD.
enum class HeadOwner : int { Player, Neighbor, Mother };

class ILevelInput {
  public:
    virtual ~ILevelInput() = default;
    virtual void SetState(InputState state) = 0;
    virtual InputState State() const = 0;
    // The next queued action, removed from the queue; None when empty.
    virtual InputAction NextAction() = 0;
    virtual InputDevice CurrentDevice() const = 0;
    virtual Engine::Vec2 MoveAxis() const = 0;
    virtual Engine::Vec2 CameraPanAxis() const = 0;
    // The camera-pan keys or stick alone, without the pan of a mouse resting at the screen's edge.
    virtual Engine::Vec2 CameraPanKeyAxis() const { return {0, 0}; }
    // The mouse wheel's turn in this frame, in notches (up positive).
    virtual float WheelAxis() const { return 0; }
    virtual bool WasAnyMouseButtonPressed() const = 0;
    // Whether that pointer (a finger) is dragging the camera rather than pointing.
    virtual bool IsFingerUsingCamera(std::int64_t pointerId) const = 0;
    // Whether the mouse is over a HUD element now, and where it is (window pixels).
    virtual bool IsPointOverUi() const = 0;
    // Whether a HUD element lies at that window point: a pointer event's own position, which is newer
    // than the frame's mouse position when the pointer jumped and clicked within one frame.
    virtual bool IsPointOverUiAt(Engine::Vec2) const { return IsPointOverUi(); }
    virtual Engine::Vec2 MousePosition() const = 0;
};

// The hint icon slots of the HUD for the control states.
enum class HintIconSlot : int {
    Undefined = 0,
    Button1,
    Button2,
    Button3,
    WorldObject,
    HotWorldObject,
    TrickCamReady,
    TrickCamActive,
    ButtonPlus
};

// The localised words of the HUD with which the hover texts are built.
enum class HudWord : int { Use, With, Goto, Hide, Open, Look, UnHide };

class ILevelHud {
  public:
    virtual ~ILevelHud() = default;
    virtual void SetHeadAnim(HeadOwner head, std::string_view animName, bool loop) = 0;
    // A none sprite clears the bubble; the player's bubble shows itself only with autoShow.
    virtual void SetBubble(HeadOwner head, std::shared_ptr<Engine::Sprite> sprite, bool autoShow) = 0;
    virtual std::shared_ptr<Engine::Sprite> MissingIconSprite() const = 0;
    virtual void SetHeadProgress(HeadOwner head, float progress) = 0;
    // The rage meter, 1.0 at the bonus threshold.
    virtual void SetRageMeter(float normalizedRage) = 0;
    virtual void SetStatusText(std::string_view text, float seconds) = 0;
    virtual void SetStatusTextLock(bool locked) = 0;
    virtual bool IsJaskoBubbleVisible() const = 0;
    virtual void SetJaskoBubbleVisible(bool visible) = 0;
    // The world-space text bubble of an entity, made on first use and pinned to its anchor.
    virtual void ShowEntityText(GameEntity& entity, Anchor* anchor, std::string_view text) = 0;
    virtual void HideEntityText(GameEntity& entity) = 0;
    // The world-space progress bar of the player, the neighbour and the mother; false for others.
    virtual bool HasEntityProgress(const GameEntity& entity) const = 0;
    virtual bool IsEntityProgressVisible(const GameEntity& entity) const = 0;
    virtual void ShowEntityProgress(GameEntity& entity, Anchor* anchor) = 0;
    virtual void SetEntityProgress(GameEntity& entity, float progress) = 0;
    virtual void HideEntityProgress(GameEntity& entity) = 0;

    // --- status line and hover
    virtual bool IsStatusTextLocked() const = 0;
    virtual std::string Word(HudWord word) const = 0;
    // The localised verb of an action word ("use", "look" ...), or none when it is no such word.
    virtual std::optional<std::string> ActionVerb(std::string_view actionName) const = 0;
    // The HUD's sneak touch button: none when the HUD has none (or it is not shown), else whether it is on.
    virtual std::optional<bool> SneakButtonState() const = 0;

    // --- inventory bar, bubbles and descriptions
    virtual bool IsInventoryPanelVisible() const = 0;
    virtual InventoryItem* SelectedInventoryItem() const = 0;
    virtual void SetSelectedInventoryItem(InventoryItem* item) = 0;
    virtual InventoryItem* HoveredInventoryItem() const = 0;
    virtual bool IsInventoryItemDragged() const = 0;
    virtual void ScrollInventoryLeft() = 0;
    virtual void ScrollInventoryRight() = 0;
    virtual bool IsCombineBubbleVisible() const = 0;
    virtual void SetCombineBubbleVisible(bool visible) = 0;
    virtual void SetHintIconPanelVisible(bool visible) = 0;
    virtual void ToggleEntityDescription(GameEntity& entity) = 0;
    virtual void HideEntityDescription() = 0;
    virtual void ToggleInventoryDescription(InventoryItem& item) = 0;
    virtual void HideInventoryDescription() = 0;
    virtual void HideAllHintIconSlots() = 0;
    virtual void ShowHintIconSlot(HintIconSlot slot, std::string_view iconName) = 0;
    virtual void SetCursor(std::string_view cursorName) = 0;
    virtual void ApplyNextHudSizePreset() = 0;
    virtual void SetHudVisible(bool visible) = 0;
};

// The level's screens: tutorials, the pause screen and the level end.
class ILevelScreens {
  public:
    virtual ~ILevelScreens() = default;
    virtual void ShowTutorial(TutorialID id) = 0;
    virtual bool IsTutorialShown() const = 0;
    virtual void ShowLevelEnd(const GameScore& score, bool hasWon) = 0;
    // Plays the outro video; `onFinished` is called when it has ended.
    virtual void PlayOutro(std::function<void()> onFinished) = 0;
    virtual bool IsPauseScreenShown() const = 0;
    // Whether the pause screen may be toggled now (no intro, level end or message box in the way).
    virtual bool MayTogglePause() const = 0;
    virtual void SetPauseScreenShown(bool shown) = 0;
};

// A running mini game, as the level logic sees it.
class IMiniGame {
  public:
    virtual ~IMiniGame() = default;
    virtual std::string Name() const = 0;
    virtual MiniGameType Type() const = 0;
    virtual void SetPosition(Engine::Vec3 world) = 0;
    // One logic tick.
    virtual void Tick() = 0;
    // How far the action advances this tick (negative when it loses ground).
    virtual int ProgressStep() const = 0;
    virtual float SuccessValue() const = 0;
    virtual void SetSuccessValue(float value) = 0;
    virtual void SucceedGame() = 0;
    virtual bool IsSucceeded() const = 0;
    virtual bool IsFailed() const = 0;
    virtual bool IsClosed() const = 0;
    virtual bool NeedsToClose() const = 0;
    virtual bool CanCancel() const = 0;
    virtual void SetStickX(float value) = 0;
    virtual void SetStickY(float value) = 0;
    // Takes it out of the scene.
    virtual void Destroy() = 0;
};

// The component of an entity that offers a mini game; the mini games implement it.
class IMiniGameHandler : public IMiniGameOffer {
  public:
    // A new instance in `room`, or none.
    virtual std::shared_ptr<IMiniGame> CreateMiniGame(LevelRoom* room) = 0;
};

class ILevelCamera {
  public:
    virtual ~ILevelCamera() = default;
    virtual bool IsZoomed() const = 0;
    virtual void ZoomReset(float seconds, bool refocusPlayer) = 0;
    virtual bool IsTrickCamActive() const = 0;
    virtual void StartTrickCam(Engine::Node& target) = 0;
    virtual void StartNeighborTrickCam() = 0;
    virtual void StartMotherTrickCam() = 0;
    virtual void StopTrickCam() = 0;
    virtual bool IsUserTrickCam() const = 0;
    virtual void SetUserTrickCamFlag(bool userStarted) = 0;
    virtual Engine::Node* FocusTarget() const = 0;
    // Makes the focusable the one target (its IsFocused set).
    virtual void SetFocusTarget(IFocusable& focusable) = 0;
    virtual void BackupFocusTargets() = 0;
    virtual void RestoreFocusTargets() = 0;
    virtual void SetUserPanningLocked(bool locked) = 0;
    virtual void SetPanVector(Engine::Vec2 pan) = 0;
    virtual void ZoomOut(float seconds) = 0;
    // The camera the level is shown through, or none.
    virtual Engine::Camera* GameCamera() const = 0;
};

class ILevelAudio {
  public:
    virtual ~ILevelAudio() = default;
    virtual void PlayJingle(JingleType jingle) = 0;
    virtual void PlayJingleByName(std::string_view assetName) = 0;
    virtual void PlayApplause(ApplauseType applause) = 0;
    // Fades the jingle source out and stops it.
    virtual void StopJingle() = 0;
    virtual MusicType CurrentMusic() const = 0;
    virtual void PlayMusic(MusicType music, float fadeSeconds, bool loop, bool resetPosition) = 0;
    virtual void CancelDelayedLevelMusicStart() = 0;
    virtual void StartAmbienceLoop() = 0;
    virtual void StopAmbienceLoop() = 0;
};

class IUserData {
  public:
    virtual ~IUserData() = default;
    // The player's automatic trick-camera option.
    virtual bool AutoTrickCam() const = 0;
    // 1 shows the tutorials, 0 does not.
    virtual int TutorialLevel() const = 0;
    // Whether the tutorial was completed before; records it when asked.
    virtual bool CheckTutorialCompleted(TutorialID id, bool setCompleted) = 0;
    virtual void ApplyGameEndScore(LevelRoot& level, const GameScore& score, bool success) = 0;
    // The last level of the level-set sequence, compared without regard to case.
    virtual bool IsLastLevel(std::string_view levelName) const = 0;
    virtual bool HasWatchedOutro() const = 0;
    virtual void SetWatchedOutro() = 0;
    // The logic of a level starts: the platform's presence becomes the level's key and the
    // achievement state is stored. Nothing happens without a platform host.
    virtual void OnLevelLogicStarted(std::string_view /*presenceKey*/) {}
};

// The developer's tutorial debugger, registered while it is enabled in an active object.
class ITutorialEnforcer {
  public:
    virtual ~ITutorialEnforcer() = default;
    // Tutorials show even when they are off or completed before.
    virtual bool EnforcesTutorials() const = 0;
};

class LogicServices : public Engine::EngineService {
  public:
    // The engine's instance, made on first use.
    static LogicServices& Of(Engine::Engine& engine);

    // Each stays registered until cleared with nullptr; none of them is owned here.
    ILevelInput* Input() const { return mInput; }
    ILevelHud* Hud() const { return mHud; }
    ILevelCamera* Camera() const { return mCamera; }
    ILevelAudio* Audio() const { return mAudio; }
    IUserData* UserData() const { return mUserData; }
    ILevelScreens* Screens() const { return mScreens; }
    void SetScreens(ILevelScreens* screens) { mScreens = screens; }
    void SetInput(ILevelInput* input) { mInput = input; }
    void SetHud(ILevelHud* hud) { mHud = hud; }
    void SetCamera(ILevelCamera* camera) { mCamera = camera; }
    void SetAudio(ILevelAudio* audio) { mAudio = audio; }
    void SetUserData(IUserData* userData) { mUserData = userData; }
    ITutorialEnforcer* TutorialEnforcer() const { return mTutorialEnforcer; }
    void SetTutorialEnforcer(ITutorialEnforcer* enforcer) { mTutorialEnforcer = enforcer; }

    // The level-logic controller that registered itself, or none.
    LogicController* Controller() const { return mController; }
    void SetController(LogicController* controller) { mController = controller; }

  private:
    ILevelInput* mInput = nullptr;
    ILevelHud* mHud = nullptr;
    ILevelCamera* mCamera = nullptr;
    ILevelAudio* mAudio = nullptr;
    IUserData* mUserData = nullptr;
    ILevelScreens* mScreens = nullptr;
    ITutorialEnforcer* mTutorialEnforcer = nullptr;
    LogicController* mController = nullptr;
};

}  // namespace Brakk::Game::Logic
