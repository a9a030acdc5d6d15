/*
 * Moves its node and sizes the Camera on it: it follows weighted targets within bounds, with timed
 * zooms and scripted shots on top. Each late frame Step takes over outside changes, advances the
 * zoom and the target weights, computes the follow position, lays a running cinematic over it and
 * writes the result through Apply. Following goes on beneath a cinematic, so the ease-out has a
 * live place to return to. Apply records what it wrote in mShownPosition and mWrittenSize, which
 * lets Step tell outside changes from its own.
 */
#include "engine/render/FollowCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <limits>

namespace Brakk::Engine {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float ApplyEase(CameraEase ease, float t) {
    // Step passes elapsed time over duration, which can overshoot 1 on the last frame; the clamp
    // makes that land exactly on the end.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case CameraEase::Linear:
            return t;
        case CameraEase::EaseIn:
            return t * t;
        case CameraEase::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case CameraEase::EaseInOut:
            // Two parabolas meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

Camera* FollowCamera::GetCamera() const {
    return GetNode().GetComponent<Camera>();
}

void FollowCamera::OnCreated() {
    Vec3 p = GetNode().Position();
    mFollowPosition = mAnchor = mShownPosition = {p.x, p.y};
    if (Camera* camera = GetCamera()) mSize = camera->OrthographicSize();
    mSize = std::clamp(mSize, mMinSize, mMaxSize);
}

void FollowCamera::OnLateFrame() {
    Step(GetEngine().GetTime().Delta());
}

// --- targets -----------------------------------------------------------------------------------

void FollowCamera::AddTarget(Node* node, Vec2 influence, float reachSeconds, Vec2 offset) {
    if (!node) return;
    // A node is listed once. Adding it again updates its entry and fades on from the present
    // weight, which also calls back a target that is being removed.
    for (Target& t : mTargets) {
        if (t.node.Get() == node) {
            t.influence = influence;
            t.offset = offset;
            t.removing = false;
            t.rate = reachSeconds > 0 ? 1 / reachSeconds : 0;
            if (reachSeconds <= 0) t.weight = 1;
            Restart();
            return;
        }
    }
    Target target;
    target.node = node->GetHandle();
    target.influence = influence;
    target.offset = offset;
    // A fade starts at weight 0 and Step adds rate * seconds, so 2 seconds make a rate of 0.5.
    // Without a fade the target has full weight at once.
    target.weight = reachSeconds > 0 ? 0 : 1;
    target.rate = reachSeconds > 0 ? 1 / reachSeconds : 0;
    mTargets.push_back(target);
    Restart();
}

void FollowCamera::RemoveTarget(const Node* node, float reachSeconds) {
    for (auto it = mTargets.begin(); it != mTargets.end(); ++it) {
        if (it->node.Get() != node) continue;
        if (reachSeconds <= 0) {
            mTargets.erase(it);
        } else {
            it->removing = true;
            // The negative rate lets Step fade the weight and erase the entry at 0. A target at
            // half weight is gone in half of reachSeconds.
            it->rate = -1 / reachSeconds;
        }
        Restart();
        return;
    }
}

void FollowCamera::RemoveAllTargets(float reachSeconds) {
    if (reachSeconds <= 0) {
        mTargets.clear();
    } else {
        for (Target& t : mTargets) {
            t.removing = true;
            t.rate = -1 / reachSeconds;
        }
    }
    Restart();
}

bool FollowCamera::HasTarget(const Node* node) const {
    return std::any_of(mTargets.begin(), mTargets.end(),
                       [&](const Target& t) { return !t.removing && t.node.Get() == node; });
}

std::vector<Node*> FollowCamera::TargetNodes() const {
    std::vector<Node*> out;
    for (const Target& t : mTargets) {
        if (Node* n = t.node.Get(); n && !t.removing) out.push_back(n);
    }
    return out;
}

Node* FollowCamera::FirstTarget() const {
    for (const Target& t : mTargets) {
        if (Node* n = t.node.Get(); n && !t.removing) return n;
    }
    return nullptr;
}

// The follow goal blends the targets by weight and influence; whatever weight they lack on an axis goes
// to the anchor. After a change of targets the anchor is placed so that the goal does not jump.
void FollowCamera::Restart() {
    // Solves FollowGoal's formula for the anchor. With the follow position at x = 10 and a target
    // at x = 30 with influence 1 and weight 0.5, sum is 15 and the anchor becomes (10 - 15) / 0.5
    // = -10. FollowGoal then gives 15 - 0.5 * 10 = 10 again.
    Vec2 weight{0, 0}, sum{0, 0};
    for (const Target& t : mTargets) {
        Node* n = t.node.Get();
        if (!n) continue;
        Vec3 p = n->Position();
        Vec2 w = t.influence * ApplyEase(CameraEase::EaseInOut, t.weight);
        weight += w;
        sum += w * (Vec2{p.x, p.y} + t.offset);
    }
    for (int axis = 0; axis < 2; ++axis) {
        float anchorWeight = std::max(0.0f, 1 - weight[axis]);
        // When the targets hold all the weight the anchor has no say, and dividing by nearly 0
        // would throw it far away, so it stays.
        if (anchorWeight > 1e-4f) {
            mAnchor[axis] =
                ((weight[axis] + anchorWeight) * mFollowPosition[axis] - sum[axis]) / anchorWeight;
        }
    }
}

Vec2 FollowCamera::FollowGoal() {
    Vec2 weight{0, 0}, sum{0, 0};
    for (const Target& t : mTargets) {
        // Step erases targets whose node is gone before it calls this, so Get() is not checked; a
        // new caller must do the same.
        Vec3 p = t.node.Get()->Position();
        Vec2 w = t.influence * ApplyEase(CameraEase::EaseInOut, t.weight);
        weight += w;
        sum += w * (Vec2{p.x, p.y} + t.offset);
    }
    Vec2 goal;
    for (int axis = 0; axis < 2; ++axis) {
        float anchorWeight = std::max(0.0f, 1 - weight[axis]);
        // Never below 1. Two targets at full weight and influence 1 make 2, leave the anchor
        // nothing and are averaged: x = 0 and x = 10 give 5.
        float total = weight[axis] + anchorWeight;
        goal[axis] = (sum[axis] + anchorWeight * mAnchor[axis]) / total;
    }
    return goal;
}

void FollowCamera::MoveTo(Vec2 position) {
    mFollowPosition = Clamp(position, mSize);
    // Set before Restart, which leaves the anchor alone on an axis the targets hold fully. On such
    // an axis the next Step returns to the targets.
    mAnchor = mFollowPosition;
    Restart();
    if (!mCinematic) Apply(mFollowPosition, mSize);
}

// --- bounds and zoom ---------------------------------------------------------------------------

Vec2 FollowCamera::HalfExtents(float size) const {
    float aspect = 16.0f / 9.0f;
    if (Camera* camera = GetCamera()) {
        CameraView view = camera->View();
        aspect = static_cast<float>(view.viewport.width) / static_cast<float>(view.viewport.height);
    }
    return {size * aspect, size};
}

Vec2 FollowCamera::Clamp(Vec2 position, float size) const {
    if (!mBounds.enabled) return position;
    // The centre is limited so that the view's edges stay inside: left 0, right 20 and a half
    // width of 5 allow 5 to 15. An unused side is infinite, so lo > hi can only happen with both
    // sides in use.
    Vec2 half = HalfExtents(size);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    auto clampAxis = [](float v, bool useLow, float low, bool useHigh, float high, float halfSize) {
        float lo = useLow ? low + halfSize : -kInf;
        float hi = useHigh ? high - halfSize : kInf;
        // A view larger than the bounds is centred on them.
        if (lo > hi) return (low + high) / 2;
        return std::clamp(v, lo, hi);
    };
    return {clampAxis(position.x, mBounds.useLeft, mBounds.left, mBounds.useRight, mBounds.right, half.x),
            clampAxis(position.y, mBounds.useBottom, mBounds.bottom, mBounds.useTop, mBounds.top, half.y)};
}

void FollowCamera::SetSize(float size) {
    mSize = std::clamp(size, mMinSize, mMaxSize);
    // Setting a size drops a running zoom without raising OnZoomFinished.
    mZoom.reset();
    if (!mCinematic) Apply(mShownPosition, mSize);
}

void FollowCamera::SetSizeLimits(float minSize, float maxSize) {
    // Keeps the limits above 0 and in order: a minimum of 8 with a maximum of 5 gives 5 for both.
    mMinSize = std::max(1e-3f, std::min(minSize, maxSize));
    mMaxSize = std::max(mMinSize, maxSize);
    mSize = std::clamp(mSize, mMinSize, mMaxSize);
}

void FollowCamera::ZoomBy(float delta, float seconds, CameraEase ease) {
    // Counts from the present size, so a call during a zoom does not add to that zoom's end size.
    ZoomTo(mSize + delta, seconds, ease);
}

void FollowCamera::ZoomTo(float size, float seconds, CameraEase ease) {
    size = std::clamp(size, mMinSize, mMaxSize);
    if (seconds <= 0) {
        SetSize(size);
        OnZoomFinished.Raise();
        return;
    }
    mZoom = ZoomState{mSize, size, seconds, 0, ease};
}

// --- cinematics --------------------------------------------------------------------------------

void FollowCamera::SetEaseOut(float seconds, CameraEase ease) {
    mEaseOutSeconds = std::max(0.0f, seconds);
    mEaseOutEase = ease;
}

void FollowCamera::Play() {
    if (mShots.empty()) return;
    CinematicState state;
    // Starts from what is on screen, so playing again during a cinematic blends on without a jump.
    state.fromPosition = mShownPosition;
    state.fromZoom = mShownZoom;
    mCinematic = state;
}

void FollowCamera::Stop(bool immediately) {
    if (!mCinematic) return;
    if (immediately) {
        mCinematic.reset();
        mShownZoom = 1;
        Apply(mFollowPosition, mSize);
        OnCinematicFinished.Raise();
        return;
    }
    // A second call must not start the ease-out over.
    if (mCinematic->easingOut) return;
    mCinematic->easingOut = true;
    mCinematic->holding = false;
    mCinematic->elapsed = 0;
    mCinematic->fromPosition = mShownPosition;
    mCinematic->fromZoom = mShownZoom;
}

void FollowCamera::PlayShot(Node* target, std::optional<Vec2> position, float blendSeconds, float holdSeconds,
                            float zoom) {
    CinematicShot shot;
    if (target) shot.target = target->GetHandle();
    shot.position = target ? std::nullopt : position;
    shot.easeInSeconds = blendSeconds;
    shot.holdSeconds = holdSeconds;
    shot.zoom = zoom;
    // Replaces the whole shot list, and with the ease-out time below this stays in force for later
    // Play calls.
    mShots.assign(1, shot);
    mEaseOutSeconds = std::max(0.0f, blendSeconds);
    Play();
}

Vec2 FollowCamera::ShotPosition(const CinematicShot& shot) const {
    if (Node* n = shot.target.Get()) {
        Vec3 p = n->Position();
        return Vec2{p.x, p.y} + shot.offset;
    }
    // Also reached when the shot's target is gone; with no fixed position the shot then stays with
    // the live follow position.
    return shot.position.value_or(mFollowPosition) + shot.offset;
}

// --- the step ----------------------------------------------------------------------------------

void FollowCamera::Apply(Vec2 position, float size) {
    Vec3 p = GetNode().Position();
    GetNode().SetPosition({position.x, position.y, p.z});
    mShownPosition = position;
    if (Camera* camera = GetCamera()) {
        camera->SetOrthographicSize(size);
        // Read back because the camera raises very small sizes; the requested value could look
        // like an outside change in Step.
        mWrittenSize = camera->OrthographicSize();
    }
}

void FollowCamera::Step(float seconds) {
    seconds = std::max(0.0f, seconds);
    Camera* camera = GetCamera();
    // Someone else moved or sized the camera: take that as the new state.
    if (camera && mWrittenSize >= 0 && std::abs(camera->OrthographicSize() - mWrittenSize) > 1e-5f) {
        mSize = std::clamp(camera->OrthographicSize(), mMinSize, mMaxSize);
        mZoom.reset();
    }
    Vec3 node = GetNode().Position();
    // Outside moves are ignored during a cinematic, and Apply overwrites them.
    if (!mCinematic && !NearlyEqual(Vec2{node.x, node.y}, mShownPosition)) {
        mFollowPosition = mAnchor = {node.x, node.y};
        Restart();
    }

    bool zoomFinished = false;
    if (mZoom) {
        mZoom->elapsed += seconds;
        float t = mZoom->elapsed / mZoom->seconds;
        mSize = mZoom->from + (mZoom->to - mZoom->from) * ApplyEase(mZoom->ease, t);
        if (t >= 1) {
            mSize = mZoom->to;
            mZoom.reset();
            zoomFinished = true;
        }
    }

    bool changed = false;
    for (auto it = mTargets.begin(); it != mTargets.end();) {
        if (!it->node.Get()) {
            // The pull of a lost node ends at once, without a fade, so the anchor has to be placed
            // anew below.
            it = mTargets.erase(it);
            changed = true;
            continue;
        }
        it->weight = std::clamp(it->weight + it->rate * seconds, 0.0f, 1.0f);
        if (it->removing && it->weight <= 0) {
            it = mTargets.erase(it);
            changed = true;
            continue;
        }
        ++it;
    }
    if (changed) Restart();
    mFollowPosition = Clamp(FollowGoal(), mSize);

    std::vector<int> reached;
    bool finished = false;
    Vec2 shown = mFollowPosition;
    float zoom = 1;
    if (mCinematic) {
        CinematicState& c = *mCinematic;
        c.elapsed += seconds;
        if (!c.easingOut && c.shot >= static_cast<int>(mShots.size())) {
            c.easingOut = true;
            c.elapsed = 0;
        }
        if (!c.easingOut) {
            const CinematicShot& shot = mShots[c.shot];
            Vec2 target = ShotPosition(shot);
            if (!c.holding) {
                float t = shot.easeInSeconds > 0 ? c.elapsed / shot.easeInSeconds : 1;
                float e = ApplyEase(shot.ease, t);
                shown = Lerp(c.fromPosition, target, e);
                zoom = c.fromZoom + (shot.zoom - c.fromZoom) * e;
                if (t >= 1) {
                    c.holding = true;
                    c.elapsed = 0;
                    reached.push_back(c.shot);
                }
            } else {
                shown = target;
                zoom = shot.zoom;
                // A negative holdSeconds holds the shot until Stop or another Play.
                if (shot.holdSeconds >= 0 && c.elapsed >= shot.holdSeconds) {
                    // The next blend, or the ease-out after the last shot, starts from where the
                    // target is now, not from where it was when the hold began.
                    c.fromPosition = target;
                    c.fromZoom = shot.zoom;
                    c.holding = false;
                    c.elapsed = 0;
                    if (++c.shot >= static_cast<int>(mShots.size())) c.easingOut = true;
                }
            }
        } else {
            float t = mEaseOutSeconds > 0 ? c.elapsed / mEaseOutSeconds : 1;
            float e = ApplyEase(mEaseOutEase, t);
            shown = Lerp(c.fromPosition, mFollowPosition, e);
            zoom = c.fromZoom + (1 - c.fromZoom) * e;
            if (t >= 1) {
                // This ends the life of c, so only locals are used from here on.
                mCinematic.reset();
                finished = true;
                shown = mFollowPosition;
                zoom = 1;
            }
        }
    }
    mShownZoom = zoom > 1e-3f ? zoom : 1e-3f;
    // Zoom 2 shows a size of 5 as 2.5. The view then covers a different area than mFollowPosition
    // was clamped for, so the position is clamped again with the shown size.
    float size = mSize / mShownZoom;
    Apply(Clamp(shown, size), size);

    // Events come after the last use of the state, so a handler that calls Play, Stop or ZoomTo
    // does not disturb this step.
    if (zoomFinished) OnZoomFinished.Raise();
    for (int index : reached) OnShotReached.Raise(index);
    if (finished) OnCinematicFinished.Raise();
}

}  // namespace Brakk::Engine
