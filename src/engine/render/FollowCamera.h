#pragma once
// Moves the camera on its node: it follows weighted targets, keeps its view inside numeric bounds,
// zooms within limits, and plays cinematics (a temporary target or a fixed shot, eased in, held, then
// eased back to what it followed). Sits on the node of a Camera and runs after everything has moved.
//
// Sizes are orthographic sizes (half the visible height, world units): zooming out makes it larger.

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Brakk::Engine {

class Camera;

enum class CameraEase : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut };
// Maps 0..1 to 0..1 (quadratic ease curves).
float ApplyEase(CameraEase ease, float t);

// The numeric bounds the view stays inside; each side can be turned off on its own.
struct CameraBounds {
    bool enabled = false;
    bool useTop = true, useBottom = true, useLeft = true, useRight = true;
    float top = 0, bottom = 0, left = 0, right = 0;  // world units

    template <class F>
    static void Reflect(F& f) {
        f.Field("enabled", &CameraBounds::enabled);
        f.Field("useTop", &CameraBounds::useTop);
        f.Field("useBottom", &CameraBounds::useBottom);
        f.Field("useLeft", &CameraBounds::useLeft);
        f.Field("useRight", &CameraBounds::useRight);
        f.Field("top", &CameraBounds::top);
        f.Field("bottom", &CameraBounds::bottom);
        f.Field("left", &CameraBounds::left);
        f.Field("right", &CameraBounds::right);
    }
};

// One shot of a cinematic: a node to look at (or a fixed position), how long the camera takes to get
// there, how long it stays (negative: until stopped) and the zoom there (2 shows half the height).
struct CinematicShot {
    Handle<Node> target;
    std::optional<Vec2> position;  // a fixed shot when set
    Vec2 offset{0, 0};
    float easeInSeconds = 0.5f;
    float holdSeconds = -1;
    float zoom = 1;
    CameraEase ease = CameraEase::EaseInOut;
};

class FollowCamera : public Component {
  public:
    struct Target {
        Handle<Node> node;
        Vec2 influence{1, 1};  // weight on x and y, 0..1
        Vec2 offset{0, 0};
        float weight = 0;  // grows to 1 as it is reached, falls to 0 as it is removed
        float rate = 0;    // weight change a second
        bool removing = false;
    };

    // --- follow targets
    // Follows `node` too; the camera takes `reachSeconds` to take it fully into account.
    void AddTarget(Node* node, Vec2 influence = {1, 1}, float reachSeconds = 0, Vec2 offset = {0, 0});
    // Lets go of `node` over `reachSeconds`.
    void RemoveTarget(const Node* node, float reachSeconds = 0);
    void RemoveAllTargets(float reachSeconds = 0);
    bool HasTarget(const Node* node) const;
    // The targets still followed (not being removed), in the order added.
    std::vector<Node*> TargetNodes() const;
    Node* FirstTarget() const;
    std::span<const Target> Targets() const { return mTargets; }

    // Puts the camera at `position` at once (inside the bounds); following goes on from there.
    void MoveTo(Vec2 position);
    // Where following puts the camera (before a cinematic takes over).
    Vec2 FollowPosition() const { return mFollowPosition; }

    // --- bounds
    const CameraBounds& Bounds() const { return mBounds; }
    void SetBounds(const CameraBounds& bounds) { mBounds = bounds; }
    CameraBounds& EditBounds() { return mBounds; }

    // --- zoom
    // The orthographic size following and zooming use (a cinematic's zoom comes on top).
    float Size() const { return mSize; }
    // Sets the size at once (within the limits) and ends a running zoom.
    void SetSize(float size);
    float MinSize() const { return mMinSize; }
    float MaxSize() const { return mMaxSize; }
    void SetSizeLimits(float minSize, float maxSize);
    // Changes the size by `delta` (positive zooms out) over `seconds`; at once for 0 or less.
    void ZoomBy(float delta, float seconds, CameraEase ease = CameraEase::Linear);
    void ZoomTo(float size, float seconds, CameraEase ease = CameraEase::Linear);
    bool IsZooming() const { return mZoom.has_value(); }
    // Raised when a zoom has reached its size.
    Event<> OnZoomFinished;

    // --- cinematics
    void AddShot(CinematicShot shot) { mShots.push_back(std::move(shot)); }
    void ClearShots() { mShots.clear(); }
    std::span<const CinematicShot> Shots() const { return mShots; }
    // The way back to following when the last shot ends or the cinematic is stopped.
    void SetEaseOut(float seconds, CameraEase ease);
    float EaseOutSeconds() const { return mEaseOutSeconds; }
    void Play();
    // Eases back to following (the ease-out time); `immediately` jumps back.
    void Stop(bool immediately = false);
    // Playing, from the first ease-in to the end of the ease-out.
    bool IsPlaying() const { return mCinematic.has_value(); }
    // Looks at one target (or a fixed position when `target` is null) for `holdSeconds` (negative: until
    // stopped), getting there in `blendSeconds`, then eases back.
    void PlayShot(Node* target, std::optional<Vec2> position, float blendSeconds, float holdSeconds,
                  float zoom = 1);
    // Raised with the index of the shot the camera has reached.
    Event<int> OnShotReached;
    Event<> OnCinematicFinished;

    // Moves the camera by `seconds`; called in the late frame with the frame's scaled time.
    void Step(float seconds);

    template <class F>
    static void Reflect(F& f) {
        f.Field("bounds", &FollowCamera::mBounds);
        f.Field("minSize", &FollowCamera::mMinSize);
        f.Field("maxSize", &FollowCamera::mMaxSize);
        f.Field("easeOutSeconds", &FollowCamera::mEaseOutSeconds);
    }

  protected:
    void OnCreated() override;
    void OnLateFrame() override;

  private:
    struct ZoomState {
        float from, to, seconds, elapsed;
        CameraEase ease;
    };
    struct CinematicState {
        int shot = 0;       // the shot being approached or held; == shot count while easing out
        float elapsed = 0;  // in the current phase
        bool holding = false;
        Vec2 fromPosition{0, 0};
        float fromZoom = 1;
        bool easingOut = false;
    };

    Camera* GetCamera() const;
    Vec2 HalfExtents(float size) const;
    Vec2 Clamp(Vec2 position, float size) const;
    Vec2 ShotPosition(const CinematicShot& shot) const;
    Vec2 FollowGoal();
    void Restart();
    void Apply(Vec2 position, float size);

    std::vector<Target> mTargets;
    Vec2 mAnchor{0, 0};  // where the camera stood when the targets last changed
    Vec2 mFollowPosition{0, 0};
    CameraBounds mBounds;
    float mSize = 5;
    float mMinSize = 0.1f;
    float mMaxSize = 1000;
    float mWrittenSize = -1;  // the camera size this component last set; anything else is adopted
    std::optional<ZoomState> mZoom;
    std::vector<CinematicShot> mShots;
    float mEaseOutSeconds = 0.5f;
    CameraEase mEaseOutEase = CameraEase::EaseInOut;
    std::optional<CinematicState> mCinematic;
    Vec2 mShownPosition{0, 0};
    float mShownZoom = 1;
};

}  // namespace Brakk::Engine
