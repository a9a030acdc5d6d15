#pragma once
// Drives the level camera on the main camera of the level's master scene, through the follow camera
// on the same node. It decides what the camera follows (the player's focus point), how the player pans
// it (screen-edge bands and the right stick under mouse and controller, finger drags under touch), the
// trick camera (a cinematic onto the neighbour, the mother or any target while a trick plays), the
// zoomed-out overview and its reset, and the camera limits, taken from the level's bounds when a level
// is initialised. The level logic decides when; this component carries it out. It registers itself as
// the level logic's camera while it is enabled.

#include "logic/services/LogicServices.h"

#include "engine/base/Math.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Engine {
class Camera;
class Node;
}  // namespace Brakk::Engine

namespace Brakk::Game {

class LevelRoot;
namespace Logic {
class LogicController;
}

class GameCamHandler : public Engine::Component, public Logic::ILevelCamera {
  public:
    // World units added to the orthographic size when zooming out.
    static constexpr float ZoomCamZoomValue = 4;
    static constexpr float DefaultZoomDuration = 0;

    template <class F>
    static void Reflect(F& f) {
        f.Field("focusPlayerAtLevelInitialize", &GameCamHandler::mFocusPlayerAtLevelInitialize);
        f.Field("focusPlayerAfterPan", &GameCamHandler::mFocusPlayerAfterPan);
        f.Field("reachFocusTargetDuration", &GameCamHandler::mReachFocusTargetDuration);
        f.Field("panSpeed", &GameCamHandler::mPanSpeed);
        f.Field("softAreaSize", &GameCamHandler::mSoftAreaSize);
        f.Field("hudBottomBand", &GameCamHandler::mHudBottomBand);
        f.Field("hudRightBand", &GameCamHandler::mHudRightBand);
        f.Field("edgeRegionThickness", &GameCamHandler::mEdgeRegionThickness);
        f.Field("trickCamFocusTime", &GameCamHandler::mTrickCamFocusTime);
        f.Field("trickCamZoom", &GameCamHandler::mTrickCamZoom);
        f.Field("trickCamEaseType", &GameCamHandler::mTrickCamEase);
        f.Field("limitBeforeCamMovement", &GameCamHandler::mLimitBeforeCamMovement);
    }

    GameCamHandler();
    ~GameCamHandler() override;

    // --- what the player's input reads
    // The pan that the screen-edge bands ask for this frame (-1..1 a side); the input controller takes
    // it as the camera-pan axis under mouse or touch when the sticks rest.
    Engine::Vec2 InputPan() const { return mInputPan; }
    // -1..1 a component: 0 at the inner border of a band, 1 (or -1) at the screen's edge. y is up.
    static Engine::Vec2 ScreenEdgeValue(Engine::Vec2 pointer, Engine::Vec2 screenSize, float bandFraction);
    float EdgeRegionThickness() const { return mEdgeRegionThickness; }
    // The camera's limits around a level's bounds. The bottom one lies lower by the share of the view
    // that the HUD's bottom band covers at that orthographic size, so that the lowest floor can be
    // brought up above the inventory bar; the right one further right by the share of the view's width
    // (aspect: width over height) that the controls at the right edge cover, so that the rightmost room
    // can be brought out from under them.
    static Engine::CameraBounds LevelLimits(const Engine::Rect& bounds, float softAreaSize,
                                            float hudBottomBand, float orthoSize, float hudRightBand = 0,
                                            float aspect = 0);
    void SetEdgeRegionThickness(float fraction) { mEdgeRegionThickness = fraction; }

    // --- state
    bool IsUserPanned() const { return mIsUserPanned; }
    bool IsUserPanningLocked() const { return mIsUserPanningLocked; }
    bool IsFocussingPlayer() const;
    float DefaultOrthoSize() const { return mDefaultOrthoSize; }
    float ZoomedOutOrthoSize() const { return mZoomedOutOrthoSize; }
    Engine::FollowCamera* Follow() const;

    // --- ILevelCamera
    bool IsZoomed() const override;
    void ZoomReset(float seconds, bool refocusPlayer) override;
    void ZoomOut(float seconds) override;
    bool IsTrickCamActive() const override { return mTrickCamPlaying; }
    void StartTrickCam(Engine::Node& target) override;
    void StartNeighborTrickCam() override;
    void StartMotherTrickCam() override;
    void StopTrickCam() override;
    bool IsUserTrickCam() const override { return mIsUserTrickCam; }
    bool IsUserInitiatedTrickCam() const { return mIsUserTrickCam; }
    // Called each time the trick camera reaches a target, and once more when it is stopped, after
    // which the listeners are dropped. An empty handler is ignored.
    void AddTrickCamTargetReachedListenener(std::function<void()> handler);
    void SetUserTrickCamFlag(bool userStarted) override;
    Engine::Node* FocusTarget() const override;
    void SetFocusTarget(IFocusable& focusable) override;
    void SetFocusTarget(Engine::Node* node);
    void SetFocusTargetNoDelay(Engine::Node* node);
    // A further follow target beside the others, with full influence, reached in the focus time.
    void AddFocusTarget(Engine::Node* node);
    void AddFocusTarget(IFocusable& focusable);
    // That follow target goes, over the focus time; RemoveFocusTargets drops them all at once.
    void RemoveFocusTarget(Engine::Node* node);
    void RemoveFocusTarget(IFocusable& focusable);
    void RemoveFocusTargets();
    // Follows the player again.
    void FocusOnJasko() { SetFocusTarget(mPlayerTransform.Get()); }
    void ClearUserTrickCamFlag() { mIsUserTrickCam = false; }
    void BackupFocusTargets() override;
    void RestoreFocusTargets() override;
    void SetUserPanningLocked(bool locked) override { mIsUserPanningLocked = locked; }
    void LockUserPanning() { SetUserPanningLocked(true); }
    void UnLockUserPanning() { SetUserPanningLocked(false); }
    // While a finger touches or the primary mouse button is held, steps the camera along each axis on
    // which this frame's drag reaches its threshold (5 pixels of the first finger, against its
    // direction; 0.2 pixels of the mouse, with it), by the frame time times the pan speed.
    void DragCamera();
    // Waits for the end of the frame, then enables the camera node's audio listener when it has one.
    Engine::Routine EnableAudioListenerAfterEndOfFrame();
    void SetPanVector(Engine::Vec2 pan) override { mPanVector = pan; }
    Engine::Vec2 PanVector() const { return mPanVector; }
    Engine::Camera* GameCamera() const override;

    // The level's camera limits and the first focus; on the level logic's level-initialised event.
    void HandleLevelInitialized(LevelRoot* level);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

  private:
    Logic::LogicController* Logic() const;
    void Subscribe();
    void Unsubscribe();
    void PointerAndStickPan(float seconds);
    void TouchPan(float seconds);
    void HandleZoomFinished();
    // The level's limits for the view at that orthographic size (the HUD's bands grow with the view);
    // zoomed out, the right one also leaves room for the controls at the screen's right edge.
    void ApplyLevelLimits(float orthoSize, bool zoomedOut);
    // The follow offset of a target: the player's, when he has no focus anchor.
    Engine::Vec2 OffsetFor(const Engine::Node* node) const;

    // Settings.
    bool mFocusPlayerAtLevelInitialize = true;
    bool mFocusPlayerAfterPan = true;  // forced off under mouse and touch
    float mReachFocusTargetDuration = 0.5f;
    float mPanSpeed = 10;  // a second
    float mSoftAreaSize = 0.01f;
    // The share of the view's height under the inventory bar and its hover text.
    float mHudBottomBand = 0.17f;
    // The share of the view's width under the pointer-mode controls at the right edge; the zoomed-out
    // view, which shows the whole level, leaves room for it.
    float mHudRightBand = 0.08f;
    // Narrow bands, so that a pointer at rest near the picture's edge does not drift the view.
    float mEdgeRegionThickness = 0.03f;
    float mTrickCamFocusTime = 0.2f;
    float mTrickCamZoom = 1.25f;
    Engine::CameraEase mTrickCamEase = Engine::CameraEase::EaseInOut;
    float mLimitBeforeCamMovement = 0.1f;  // seconds a touch lasts before it drags the camera

    float mDefaultOrthoSize = 5;
    float mZoomedOutOrthoSize = -1;
    std::optional<Engine::Rect> mLevelBounds;
    float mTimerBeforeCameraMovement = 0;
    Engine::Vec2 mPanVector{0, 0};
    Engine::Vec2 mInputPan{0, 0};
    Engine::Handle<Engine::Node> mPlayerTransform;
    Engine::Vec2 mPlayerOffset{0, 0};
    Engine::Handle<Engine::Node> mNeighborTransform;
    Engine::Handle<Engine::Node> mMotherTransform;
    Engine::Handle<Engine::Node> mPrePanTarget;
    std::vector<Engine::Handle<Engine::Node>> mBackupTargets;
    std::vector<Engine::CinematicShot> mBackupShots;
    bool mIsUserPanned = false;
    bool mIsUserPanningLocked = false;
    bool mIsUserTrickCam = false;
    bool mTrickCamPlaying = false;
    Logic::InputDevice mCurrentInputDevice = Logic::InputDevice::None;
    int mNextTrickCamListenerId = 1;
    Engine::Handle<Logic::LogicController> mSubscribed;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct EnumNames<CameraEase> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, CameraEase>>({{"Linear", CameraEase::Linear},
                                                                       {"EaseIn", CameraEase::EaseIn},
                                                                       {"EaseOut", CameraEase::EaseOut},
                                                                       {"EaseInOut", CameraEase::EaseInOut}});
    }
};

}  // namespace Brakk::Engine
