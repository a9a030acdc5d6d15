/*
 * Steers the game camera through the FollowCamera on the same node, which holds the focus targets,
 * the trick camera's shots, the size and the limits. Level start sets the player, neighbor and
 * mother handles, the limits and the player's offset, and the focus, trick camera and zoom methods
 * build on these. On each frame OnFrame sends the input to a touch pan or to a pointer and stick
 * pan, and a pan by the user takes the targets away so that the camera is free to move.
 * mTrickCamPlaying is the main shared state: while it is set, zooming is refused, the pointer and
 * stick pan counts as idle, and backups hold shots instead of targets. Outside the trick camera,
 * sizes are compared with mDefaultOrthoSize, so OnCreated has to run first.
 */
#include "flow/camera/GameCamHandler.h"

#include "flow/input/InputController.h"

#include "flow/input/HudServices.h"

#include "logic/controller/LogicController.h"

#include "world/WorldInterfaces.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Brakk::Game {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Engine::Vec2 Lerp(Engine::Vec2 a, Engine::Vec2 b, float t) {
    return a + (b - a) * t;
}

// Gives the actor's "focus" anchor, or its own transform when it has none. A missing actor gives
// null, so the caller's handle stays empty.
Engine::Node* FocusOf(Actor* actor) {
    return actor ? actor->GetAnchorOrEntityTransform("focus") : nullptr;
}

// The level's own bounds, or else the rectangle around its rooms.
std::optional<Engine::Rect> LevelBounds(LevelRoot& level) {
    if (auto bounds = level.Bounds()) return bounds;
    // Stays empty when no room has a size; ApplyLevelLimits then does nothing and the camera gets
    // no limits from the level.
    std::optional<Engine::Rect> all;
    for (LevelRoom* room : level.Rooms()) {
        const Engine::Vec3 p = room->Position();
        const Engine::Vec3 size = room->Size();
        // A room without an area would otherwise stretch the rectangle to its position.
        if (size.x <= 0 || size.y <= 0) continue;
        if (!all) {
            all = Engine::Rect{p.x, p.y, size.x, size.y};
            continue;
        }
        // Grows the rectangle to cover both. Rooms {0, 0, 4, 3} and {4, -1, 2, 3} give x from 0 to
        // 6 and y from -1 to 3, stored as {0, -1, 6, 4}.
        const float x0 = std::min(all->XMin(), p.x), y0 = std::min(all->YMin(), p.y);
        const float x1 = std::max(all->XMax(), p.x + size.x), y1 = std::max(all->YMax(), p.y + size.y);
        all = Engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return all;
}

}  // namespace

GameCamHandler::GameCamHandler() = default;
GameCamHandler::~GameCamHandler() = default;

// Looked up on every call and null when the node has no such component, which is why the callers
// check it.
Engine::FollowCamera* GameCamHandler::Follow() const {
    return GetNode().GetComponent<Engine::FollowCamera>();
}

Engine::Camera* GameCamHandler::GameCamera() const {
    return GetNode().GetComponent<Engine::Camera>();
}

Logic::LogicController* GameCamHandler::Logic() const {
    return Logic::LogicServices::Of(GetEngine()).Controller();
}

// --- life cycle

void GameCamHandler::OnCreated() {
    Engine::FollowCamera* follow = Follow();
    if (!follow) follow = GetNode().AddComponent<Engine::FollowCamera>();
    follow->SetEaseOut(mTrickCamFocusTime, mTrickCamEase);
    // The camera's size at creation becomes the normal one that zooming returns to. Without a
    // camera the member keeps the value it had.
    if (Engine::Camera* camera = GameCamera()) mDefaultOrthoSize = camera->OrthographicSize();
    follow->SetSize(mDefaultOrthoSize);
    // Negative means that no zoomed-out size has been recorded yet; HandleZoomFinished fills it
    // in.
    mZoomedOutOrthoSize = -1;
    mIsUserPanned = false;
}

void GameCamHandler::OnEnabled() {
    Subscribe();
    if (Engine::FollowCamera* follow = Follow()) {
        // Removing before adding keeps the handler registered once, however often the component is
        // enabled.
        follow->OnZoomFinished.Remove(this, &GameCamHandler::HandleZoomFinished);
        follow->OnZoomFinished.Add(this, &GameCamHandler::HandleZoomFinished);
    }
    mCurrentInputDevice = InputController::CurrentInputDevice();
    // With one of these devices the camera stays where the user left it after a pan. The flag is
    // not set again here when the device changes later.
    if (InputController::ItsMouseOrTouchController(mCurrentInputDevice)) mFocusPlayerAfterPan = false;
    mIsUserPanned = false;
    mIsUserPanningLocked = false;
    mInputPan = {0, 0};
    Logic::LogicServices::Of(GetEngine()).SetCamera(this);
}

void GameCamHandler::OnDisabled() {
    if (Engine::FollowCamera* follow = Follow())
        follow->OnZoomFinished.Remove(this, &GameCamHandler::HandleZoomFinished);
    Unsubscribe();
    auto& services = Logic::LogicServices::Of(GetEngine());
    // Another camera may have registered itself in the meantime, and its entry must not be
    // cleared.
    if (services.Camera() == this) services.SetCamera(nullptr);
}

// Follows the current logic controller: it returns at once while that is the one already
// subscribed to, and otherwise leaves the old one before joining the new one. This makes it cheap
// enough for OnFrame to call every frame.
void GameCamHandler::Subscribe() {
    Logic::LogicController* logic = Logic();
    if (logic == mSubscribed.Get()) return;
    Unsubscribe();
    if (!logic) return;
    logic->OnLevelWasInitialized.Remove(this, &GameCamHandler::HandleLevelInitialized);
    logic->OnLevelWasInitialized.Add(this, &GameCamHandler::HandleLevelInitialized);
    // Kept as a handle rather than a pointer, so Unsubscribe can ask whether the old controller
    // still exists before touching it.
    mSubscribed = logic->GetHandle<Logic::LogicController>();
}

void GameCamHandler::Unsubscribe() {
    if (Logic::LogicController* old = mSubscribed.Get())
        old->OnLevelWasInitialized.Remove(this, &GameCamHandler::HandleLevelInitialized);
    mSubscribed.Reset();
}

// --- level start

Engine::CameraBounds GameCamHandler::LevelLimits(const Engine::Rect& bounds, float softAreaSize,
                                                 float hudBottomBand, float orthoSize, float hudRightBand,
                                                 float aspect) {
    // softAreaSize counts twice, as a share of the level's size (half on either side) and as a
    // fixed margin. The HUD bands are shares of the picture, which is 2 * orthoSize high. With a
    // level from (0, 0) to (20, 10), softAreaSize 0.5, hudBottomBand 0.1 and orthoSize 5, top is
    // 10 + 2.5 + 0.5 = 13 and bottom is 0 - 2.5 - 0.5 - 1 = -4. Left is -5.5, and right is 25.5
    // without a right band.
    const Engine::Vec2 min{bounds.XMin(), bounds.YMin()};
    const Engine::Vec2 max{bounds.XMax(), bounds.YMax()};
    const Engine::Vec2 size = max - min;
    Engine::CameraBounds limits;
    limits.enabled = true;
    limits.top = max.y + size.y * softAreaSize / 2 + softAreaSize;
    limits.bottom = min.y - size.y * softAreaSize / 2 - softAreaSize - hudBottomBand * 2 * orthoSize;
    limits.left = min.x - size.x * softAreaSize / 2 - softAreaSize;
    limits.right = max.x + size.x * softAreaSize / 2 + softAreaSize + hudRightBand * 2 * orthoSize * aspect;
    return limits;
}

void GameCamHandler::ApplyLevelLimits(float orthoSize, bool zoomedOut) {
    Engine::FollowCamera* follow = Follow();
    if (!follow || !mLevelBounds) return;
    // Stays 0 without a camera or a screen height, which drops the right HUD band from the limits
    // instead of dividing by zero.
    float aspect = 0;
    if (Engine::Camera* camera = GameCamera()) {
        const glm::ivec2 screen = camera->ScreenSize();
        if (screen.y > 0) aspect = float(screen.x) / float(screen.y);
    }
    Engine::CameraBounds limits = LevelLimits(*mLevelBounds, mSoftAreaSize, mHudBottomBand, orthoSize,
                                              zoomedOut ? mHudRightBand : 0, aspect);
    // LevelLimits knows nothing of which sides are in use, so those switches are carried over from
    // the present bounds; replacing the bounds whole would lose them.
    const Engine::CameraBounds& current = follow->EditBounds();
    limits.useTop = current.useTop;
    limits.useBottom = current.useBottom;
    limits.useLeft = current.useLeft;
    limits.useRight = current.useRight;
    follow->SetBounds(limits);
}

void GameCamHandler::HandleLevelInitialized(LevelRoot* level) {
    Logic::LogicController* logic = Logic();
    // Emptied first, so that without a logic controller or one of the actors no handle from the
    // previous level remains.
    mPlayerTransform.Reset();
    mNeighborTransform.Reset();
    mMotherTransform.Reset();
    if (logic) {
        if (Engine::Node* n = FocusOf(logic->GetPlayer())) mPlayerTransform = n->GetHandle();
        if (Engine::Node* n = FocusOf(logic->GetActorByName("neighbor"))) mNeighborTransform = n->GetHandle();
        if (Engine::Node* n = FocusOf(logic->GetActorByName("mother"))) mMotherTransform = n->GetHandle();
    }
    mPrePanTarget.Reset();
    mBackupTargets.clear();
    mBackupShots.clear();
    Engine::FollowCamera* follow = Follow();
    mLevelBounds = level ? LevelBounds(*level) : std::nullopt;
    if (follow && mLevelBounds) {
        // ApplyLevelLimits carries the side switches over, so they are put back to their defaults
        // first; otherwise the last level's switches would live on.
        follow->EditBounds() = Engine::CameraBounds{};
        ApplyLevelLimits(mDefaultOrthoSize, false);
    }
    // Without a focus anchor the camera looks at the middle of the player's room, not at his feet.
    mPlayerOffset = {0, 0};
    // The handle equals the player's own node just when there is no focus anchor. With a room from
    // y 2 to y 6 and the player at y 2, the offset is 2 + 4 / 2 - 2 = 2. It is measured here at
    // level start, not as he walks.
    if (Actor* player = logic ? logic->GetPlayer() : nullptr;
        player && mPlayerTransform.Get() == &player->GetNode()) {
        if (LevelRoom* room = player->CurrentRoom())
            mPlayerOffset.y = room->Position().y + room->Size().y / 2 - player->Position().y;
    }
    // Must come after the offset is set, because both the target and the jump read it through
    // OffsetFor.
    if (mFocusPlayerAtLevelInitialize) SetFocusTargetNoDelay(mPlayerTransform.Get());
    mZoomedOutOrthoSize = -1;
}

// --- focus

Engine::Node* GameCamHandler::FocusTarget() const {
    Engine::FollowCamera* follow = Follow();
    return follow ? follow->FirstTarget() : nullptr;
}

bool GameCamHandler::IsFocussingPlayer() const {
    if (mTrickCamPlaying) return false;
    // The first check matters when there is neither a target nor a player: two nulls would compare
    // as equal.
    return FocusTarget() && FocusTarget() == mPlayerTransform.Get();
}

Engine::Vec2 GameCamHandler::OffsetFor(const Engine::Node* node) const {
    return node && node == mPlayerTransform.Get() ? mPlayerOffset : Engine::Vec2{0, 0};
}

// Replaces the present targets by this one, reached over mReachFocusTargetDuration. Null just
// clears them and leaves the camera without a target.
void GameCamHandler::SetFocusTarget(Engine::Node* node) {
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    follow->RemoveAllTargets(0);
    if (node) follow->AddTarget(node, {1, 1}, mReachFocusTargetDuration, OffsetFor(node));
}

void GameCamHandler::SetFocusTarget(IFocusable& focusable) {
    SetFocusTarget(focusable.Transform());
    focusable.SetIsFocused(true);
}

// Like SetFocusTarget, but the target counts at once and the camera is moved onto it, so that a
// level does not open with a travelling shot.
void GameCamHandler::SetFocusTargetNoDelay(Engine::Node* node) {
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    follow->RemoveAllTargets(0);
    if (!node) return;
    follow->AddTarget(node, {1, 1}, 0, OffsetFor(node));
    const Engine::Vec3 p = node->Position();
    follow->MoveTo(Engine::Vec2{p.x, p.y} + OffsetFor(node));
}

void GameCamHandler::AddFocusTarget(Engine::Node* node) {
    Engine::FollowCamera* follow = Follow();
    if (follow && node) follow->AddTarget(node, {1, 1}, mReachFocusTargetDuration, OffsetFor(node));
}

void GameCamHandler::AddFocusTarget(IFocusable& focusable) {
    AddFocusTarget(focusable.Transform());
    focusable.SetIsFocused(true);
}

void GameCamHandler::RemoveFocusTarget(Engine::Node* node) {
    Engine::FollowCamera* follow = Follow();
    if (follow && node) follow->RemoveTarget(node, mReachFocusTargetDuration);
}

void GameCamHandler::RemoveFocusTarget(IFocusable& focusable) {
    RemoveFocusTarget(focusable.Transform());
    focusable.SetIsFocused(false);
}

void GameCamHandler::RemoveFocusTargets() {
    if (Engine::FollowCamera* follow = Follow()) follow->RemoveAllTargets(0);
}

// Saves shots while the trick camera plays and targets otherwise. RestoreFocusTargets chooses its
// list by the same flag at the time of its own call, so the two belong together only when the
// trick camera is in the same state for both.
void GameCamHandler::BackupFocusTargets() {
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    if (mTrickCamPlaying) {
        mBackupShots.assign(follow->Shots().begin(), follow->Shots().end());
    } else {
        mBackupTargets.clear();
        for (Engine::Node* n : follow->TargetNodes()) mBackupTargets.push_back(n->GetHandle());
    }
}

void GameCamHandler::RestoreFocusTargets() {
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    if (mTrickCamPlaying) {
        follow->ClearShots();
        for (const Engine::CinematicShot& shot : mBackupShots) follow->AddShot(shot);
    } else {
        follow->RemoveAllTargets(0);
        for (const auto& handle : mBackupTargets) {
            // A node destroyed since the backup is skipped. The others come back with weight {1,
            // 1} and without a transition, whatever they had before.
            if (Engine::Node* n = handle.Get()) follow->AddTarget(n, {1, 1}, 0, OffsetFor(n));
        }
    }
}

// --- the frame

Engine::Vec2 GameCamHandler::ScreenEdgeValue(Engine::Vec2 pos, Engine::Vec2 screen, float f) {
    // The value grows from 0 at the inner border of the edge band to 1 at the window's edge, with
    // the sign giving the direction. On a 1000 x 800 screen with f = 0.1, the pointer at (25, 780)
    // gives x = -(1 - 25 / 100) = -0.75 and y = -(1 - 20 / 80) = -0.75. Positions outside the
    // window are held at 1, and a band of no width gives 0.
    const float a = screen.x * f;
    const float b = screen.y * f;
    Engine::Vec2 v{0, 0};
    if (a > 0) {
        if (pos.x <= a)
            v.x = -Clamp01(1 - pos.x / a);
        else if (pos.x >= screen.x - a)
            v.x = Clamp01(1 - (screen.x - pos.x) / a);
    }
    if (b > 0) {
        // Window pixels run downward; the world's y axis points up.
        if (pos.y >= screen.y - b)
            v.y = -Clamp01(1 - (screen.y - pos.y) / b);
        else if (pos.y <= b)
            v.y = Clamp01(1 - pos.y / b);
    }
    return v;
}

void GameCamHandler::OnFrame() {
    // Asked every frame because the logic controller can appear or be replaced while this
    // component stays enabled.
    Subscribe();
    Logic::LogicController* logic = Logic();
    if (logic && logic->IsMiniGameRunning()) return;
    const float seconds = GetEngine().GetTime().Delta();
    if (InputController::CurrentInputDevice() == Logic::InputDevice::Touch)
        TouchPan(seconds);
    else
        PointerAndStickPan(seconds);
}

void GameCamHandler::PointerAndStickPan(float seconds) {
    Engine::FollowCamera* follow = Follow();
    Engine::Camera* camera = GameCamera();
    if (!follow || !camera) return;
    Engine::Input* input = GetEngine().GetService<Engine::Input>();
    InputController* controller = InputController::Instance();
    mInputPan = {0, 0};
    if (input && input->MousePresent() && input->HasFocus()) {
        const glm::ivec2 size = camera->ScreenSize();
        mInputPan =
            ScreenEdgeValue(input->MousePosition(), {float(size.x), float(size.y)}, mEdgeRegionThickness);
        // A pointer over the UI pans nothing; asked only in the edge bands, since it casts through the UI.
        if (mInputPan != Engine::Vec2{0, 0} && controller && controller->IsPointOverUi()) mInputPan = {0, 0};
    }

    // A running trick camera or a locked pan counts as idle even with a pan vector left, so a pan
    // under way is wound up below.
    const bool idle = mTrickCamPlaying || mIsUserPanningLocked || mPanVector == Engine::Vec2{0, 0};
    const bool gamepad = InputController::IsGamePadControlled();
    if (idle) {
        // Runs once, on the first idle frame after a pan. The focus goes to the player if so
        // configured, or with a gamepad to the target from before the pan; otherwise the camera
        // stays where it is.
        if (mIsUserPanned) {
            mIsUserPanned = false;
            if (mFocusPlayerAfterPan) {
                if (FocusTarget() != mPlayerTransform.Get()) SetFocusTarget(mPlayerTransform.Get());
            } else if (gamepad) {
                if (Engine::Node* back = mPrePanTarget.Get())
                    follow->AddTarget(back, {1, 1}, 0, OffsetFor(back));
            }
            mPrePanTarget.Reset();
        }
    } else {
        if (!mIsUserPanned) {
            mIsUserPanned = true;
            // The target has to be remembered before RemoveAllTargets takes it away. With no
            // target the player is kept as the one to return to.
            Engine::Node* first = FocusTarget();
            Engine::Node* back = first ? first : mPlayerTransform.Get();
            mPrePanTarget = back ? back->GetHandle() : Engine::Handle<Engine::Node>();
            // The trick camera cannot be playing here, since that counts as idle, but the call
            // still notifies and drops the listeners waiting on OnShotReached.
            StopTrickCam();
            follow->RemoveAllTargets(0);
        }
        // The vector is a pull, not a destination: with a pan vector (2, 0), mPanSpeed 3 and a
        // frame of 0.02 s, the camera moves 0.06 * 2 = 0.12. The cap at 1 keeps a long frame from
        // moving it further than the vector itself.
        const Engine::Vec2 p = camera->Position();
        follow->MoveTo(Lerp(p, p + mPanVector, std::min(1.0f, seconds * mPanSpeed)));
    }
    // With a gamepad the vector lasts one frame and has to be set again for the pan to go on. With
    // other devices it fades: a frame of 0.02 s takes off a tenth, which lets the camera glide to
    // a stop.
    if (gamepad)
        mPanVector = {0, 0};
    else
        mPanVector = Lerp(mPanVector, {0, 0}, std::min(1.0f, seconds * 5));
    // The easing never reaches zero by itself; a pan this slow has ended.
    if (glm::length(mPanVector) < 1e-3f) mPanVector = {0, 0};
}

void GameCamHandler::TouchPan(float seconds) {
    Logic::LogicController* logic = Logic();
    Logic::ILevelHud* hud = Logic::LogicServices::Of(GetEngine()).Hud();
    InputController* controller = InputController::Instance();
    // These checks come before the touches are evaluated, so a dragged item, a pause or blocked
    // input never moves the camera.
    if (hud && hud->IsInventoryItemDragged()) return;
    if ((logic && logic->IsPaused()) || InputController::IsInputBlock()) return;
    if (!controller || controller->State() != Logic::InputState::Game) return;
    Engine::Input* input = GetEngine().GetService<Engine::Input>();
    Engine::Camera* camera = GameCamera();
    Engine::FollowCamera* follow = Follow();
    if (!input || !camera || !follow) return;

    Engine::Vec3 delta = controller->Touches().CalculateMovementDirection(
        input->Fingers(), seconds, [camera](Engine::Vec2 pixels) { return camera->ScreenToWorld(pixels); });
    if (input->Fingers().empty()) {
        mTimerBeforeCameraMovement = 0;
    } else if (mTimerBeforeCameraMovement < mLimitBeforeCamMovement) {
        // Holds the pan back at the start of a touch, so that a tap does not shift the picture.
        // With a limit of 0.1 s and frames of 0.03 s the timer runs 0.03, 0.06, 0.09, 0.12: four
        // frames are dropped and the fifth may pan.
        mTimerBeforeCameraMovement += seconds;
        delta = {0, 0, 0};
    }
    if (delta.x != 0 || delta.y != 0) {
        // A touch player has no button for the trick camera while it hides the HUD: his drag ends it as
        // that button does, through the level logic, which lets go of Jasko and the mother as well.
        // Stopped by the camera alone, Jasko would stay held for as long as the trick's frame is open.
        if (mTrickCamPlaying && logic && logic->IsCurrentLevelInitialized())
            logic->Presentation().ToggleTrickCam(true, nullptr);
        // Also needed after ToggleTrickCam, or without a logic controller: it does nothing to the
        // HUD if the trick camera has already ended.
        StopTrickCam();
        follow->RemoveAllTargets(0);
        const Engine::Vec2 p = camera->Position();
        follow->MoveTo({p.x + delta.x, p.y + delta.y});
    }
}

void GameCamHandler::DragCamera() {
    Engine::Input* input = GetEngine().GetService<Engine::Input>();
    Engine::Camera* camera = GameCamera();
    Engine::FollowCamera* follow = Follow();
    if (!input || !camera || !follow) return;
    const bool touching = !input->Fingers().empty();
    // A finger takes precedence; the mouse counts just while its left button is held.
    if (!touching && !input->Mouse(Engine::MouseButton::Left).held) return;
    Engine::Vec2 delta{0, 0};
    float threshold = 0;
    if (touching) {
        // Window pixels run downward: against the finger, with the world's y axis up.
        const Engine::Vec2 moved = input->Fingers().front().delta;
        delta = {-moved.x, moved.y};
        threshold = 5;
    } else {
        InputController* controller = InputController::Instance();
        const Engine::Vec2 moved = controller ? controller->MouseDeltaUnscaled() : input->MouseDelta();
        delta = {moved.x, -moved.y};
        threshold = 0.2f;
    }
    // The drag gives the direction and not the speed: an axis past the threshold moves by one full
    // step. A finger moved by (8, -3) gives delta (-8, -3), so x goes one step left and y, below
    // 5, stays still.
    const float step = GetEngine().GetTime().Delta() * mPanSpeed;
    Engine::Vec2 move{0, 0};
    if (std::fabs(delta.x) >= threshold) move.x = (delta.x > 0 ? 1.0f : -1.0f) * step;
    if (std::fabs(delta.y) >= threshold) move.y = (delta.y > 0 ? 1.0f : -1.0f) * step;
    if (move == Engine::Vec2{0, 0}) return;
    follow->MoveTo(camera->Position() + move);
}

Engine::Routine GameCamHandler::EnableAudioListenerAfterEndOfFrame() {
    co_await Engine::EndOfFrame();
    // Looked up after the wait, so the listener is the one the node has at the end of the frame,
    // if any.
    if (auto* listener = GetNode().GetComponent<Engine::AudioListener>()) listener->SetEnabled(true);
}

// --- trick camera

void GameCamHandler::StartTrickCam(Engine::Node& target) {
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    if (ICameraHud* overlay = HudServices::Of(GetEngine()).CameraHud()) overlay->ShowTrickCamHintPanel();
    if (Logic::ILevelHud* hud = Logic::LogicServices::Of(GetEngine()).Hud()) hud->SetHudVisible(false);
    float zoom = mTrickCamZoom;
    // Cancels the zoomed-out size, so the trick camera shows its target equally large either way.
    // With default size 5, zoomed-out size 8 and mTrickCamZoom 2, the zoom becomes 3.2, and 8 /
    // 3.2 = 2.5 equals 5 / 2. This has to come before mTrickCamPlaying is set, because IsZoomed
    // answers false from then on.
    if (IsZoomed() && mZoomedOutOrthoSize > 0) zoom *= mZoomedOutOrthoSize / mDefaultOrthoSize;
    Engine::Node* first = follow->Shots().empty() ? nullptr : follow->Shots().front().target.Get();
    // A target that is already the first shot, directly or through a child node such as its focus
    // anchor, is not queued again, so repeated calls do not pile up shots.
    if (!first || (first != &target && first->Parent() != &target)) {
        Engine::CinematicShot shot;
        shot.target = target.GetHandle();
        shot.easeInSeconds = mTrickCamFocusTime;
        shot.holdSeconds = -1;
        shot.zoom = zoom;
        shot.ease = mTrickCamEase;
        // The target stands on the floor: framed at his feet, half the picture would be the floor below.
        // His feet sit a quarter of the way up instead, with the room above him.
        shot.offset = {0, 0.5f * mDefaultOrthoSize / mTrickCamZoom};
        follow->AddShot(shot);
    }
    mTrickCamPlaying = true;
    if (!follow->IsPlaying()) follow->Play();
}

void GameCamHandler::StartNeighborTrickCam() {
    // Does nothing in a level without this actor, as the handle is then empty.
    if (Engine::Node* n = mNeighborTransform.Get()) StartTrickCam(*n);
}

void GameCamHandler::StartMotherTrickCam() {
    if (Engine::Node* n = mMotherTransform.Get()) StartTrickCam(*n);
}

void GameCamHandler::AddTrickCamTargetReachedListenener(std::function<void()> handler) {
    Engine::FollowCamera* follow = Follow();
    if (!follow || !handler) return;
    // The running id gives each handler its own registration under the same owner, so several can
    // wait at once. They stay until StopTrickCam, which raises the event once more, so a handler
    // must bear being called again after its target was reached.
    follow->OnShotReached.Add(this, mNextTrickCamListenerId++,
                              [handler = std::move(handler)](int) { handler(); });
}

void GameCamHandler::StopTrickCam() {
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    // Whoever waits for the target hears that the shot is over, whether or not it was reached.
    follow->OnShotReached.Raise(0);
    follow->OnShotReached.Clear();
    // The listeners above are served on every call, but the HUD, the hint panel and the shots are
    // touched just when a trick camera really ends. Callers can therefore stop it without asking
    // first.
    if (!mTrickCamPlaying) return;
    mTrickCamPlaying = false;
    if (Logic::ILevelHud* hud = Logic::LogicServices::Of(GetEngine()).Hud()) hud->SetHudVisible(true);
    if (ICameraHud* overlay = HudServices::Of(GetEngine()).CameraHud()) overlay->HideTrickCamHintPanel();
    follow->ClearShots();
    follow->Stop();
}

void GameCamHandler::SetUserTrickCamFlag(bool userStarted) {
    if (!userStarted) {
        mIsUserTrickCam = false;
        return;
    }
    // Setting the flag has an effect just while the trick camera plays, so it must follow
    // StartTrickCam; clearing it works at any time.
    if (mTrickCamPlaying) mIsUserTrickCam = true;
}

// --- zoom

bool GameCamHandler::IsZoomed() const {
    // During the trick camera the size says nothing about the user's zoom, so the answer is no.
    // The tolerance below absorbs rounding left by an animated zoom.
    if (mTrickCamPlaying) return false;
    Engine::FollowCamera* follow = Follow();
    return follow && std::fabs(follow->Size() - mDefaultOrthoSize) > 1e-4f;
}

void GameCamHandler::ZoomOut(float seconds) {
    if (mTrickCamPlaying) return;
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    // The limits are set for the final size before the zoom starts: from size 5 with a zoom value
    // of 3 they are worked out for 8. They then include the right HUD band as well.
    ApplyLevelLimits(follow->Size() + ZoomCamZoomValue, true);
    if (seconds <= 0) {
        follow->SetSize(follow->Size() + ZoomCamZoomValue);
        // An immediate change starts no ZoomBy, so the new size is recorded by a direct call.
        HandleZoomFinished();
    } else {
        follow->ZoomBy(ZoomCamZoomValue, seconds, Engine::CameraEase::Linear);
    }
    if (ICameraHud* hud = HudServices::Of(GetEngine()).CameraHud()) hud->SetZoomCamToggleOn(true);
}

void GameCamHandler::HandleZoomFinished() {
    Engine::FollowCamera* follow = Follow();
    if (!follow) return;
    // Keeps the first zoomed-out size of the level. The end of a reset lands here too, but the
    // size then equals the default and nothing is recorded.
    if (mZoomedOutOrthoSize < 0 && std::fabs(follow->Size() - mDefaultOrthoSize) > 1e-4f)
        mZoomedOutOrthoSize = follow->Size();
}

void GameCamHandler::ZoomReset(float seconds, bool refocusPlayer) {
    if (mTrickCamPlaying) return;
    Engine::FollowCamera* follow = Follow();
    if (!follow || !IsZoomed()) return;
    ApplyLevelLimits(mDefaultOrthoSize, false);
    // refocusPlayer makes the reset immediate, even when seconds is above zero.
    if (refocusPlayer || seconds <= 0) {
        follow->SetSize(mDefaultOrthoSize);
        follow->EditBounds().useTop = true;
        follow->EditBounds().useBottom = true;
        if (refocusPlayer) {
            // What is left of a pan is dropped; otherwise the next frame would pull the camera off
            // the player again.
            mInputPan = {0, 0};
            mPanVector = {0, 0};
            mIsUserPanned = false;
            if (Engine::Node* player = mPlayerTransform.Get()) {
                const Engine::Vec3 p = player->Position();
                follow->MoveTo(Engine::Vec2{p.x, p.y} + mPlayerOffset);
            }
        }
    } else {
        follow->ZoomTo(mDefaultOrthoSize, seconds, Engine::CameraEase::Linear);
        // Set after ApplyLevelLimits, which carries the old switches over, so the normal view is
        // held at the top and bottom again whatever was set while zoomed out.
        follow->EditBounds().useTop = true;
        follow->EditBounds().useBottom = true;
    }
    if (ICameraHud* hud = HudServices::Of(GetEngine()).CameraHud()) hud->SetZoomCamToggleOn(false);
}

}  // namespace Brakk::Game
