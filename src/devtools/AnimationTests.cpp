/*
 * Drives the animation test scenes. A tester's coroutine plays its clips in turn, and the clip
 * events it receives go out through OnAnimationEvent to the loader, which logs them and plays the
 * named sounds. The camera control and the walker work independently of these, each reading input
 * or time in its own callbacks. Components look up services and handles again at each use and do
 * nothing when one is absent.
 */
#include "devtools/AnimationTests.h"

#include "devtools/TimingSettings.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Brakk::DevTools {

using namespace Brakk::Engine;

// --- AnimationTester

void AnimationTester::OnCreated() {
    auto* player = GetNode().GetComponent<ClipPlayer>();
    if (!player) {
        Log::Warning("AnimationTester: no ClipPlayer on '{0}'; nothing will play", GetNode().Path());
        return;
    }
    mPlayer = player->GetHandle<ClipPlayer>();
    // The sequence decides what plays, not the player's own start clip.
    player->Stop();
    for (const auto& clip : mClips) {
        if (!clip) continue;
        float rate = clip->FrameRate();
        // A clip must last longer than 1.5 frames: at 30 frames a second, more than 0.05 s. The
        // rate test comes first to keep zero out of the division.
        if (rate > 0 && clip->Length() > 1.5f / rate) mStates.emplace(GetInstanceName(*clip), clip);
    }
}

// The key contains the object's address, so another clip with the same name does not match.
bool AnimationTester::HasState(const Clip& clip) const {
    return mStates.contains(GetInstanceName(clip));
}

void AnimationTester::StartSequence() {
    // Ends an earlier run first, so that two sequences never compete for one player.
    StopRoutine(mSequencerCoroutine);
    mSequencerCoroutine = StartRoutine(Sequence());
}

void AnimationTester::StopSequence() {
    StopRoutine(mSequencerCoroutine);
    mSequencerCoroutine = {};
    mPlaying = nullptr;
    if (auto* player = mPlayer.Get()) player->Stop();
}

Routine AnimationTester::Sequence() {
    if (mClips.empty()) co_return;
    while (true) {
        for (std::size_t i = 0; i < mClips.size(); ++i) {
            // This copy keeps the clip alive across the waits below, even if SetClips replaces the
            // list meanwhile.
            std::shared_ptr<Clip> clip = mClips[i];
            ClipPlayer* player = mPlayer.Get();
            if (!clip || !player || !HasState(*clip)) {
                // An unusable entry still costs a second. Without this wait, a list of only such
                // entries would loop without ever yielding to the engine.
                co_await WaitSeconds(1);
                continue;
            }
            player->Play(clip);
            mPlaying = clip.get();
            if (clip->Loops()) {
                // A loop never ends by itself: it is shown for one pass.
                co_await WaitSeconds(clip->Length());
            } else {
                const Clip* shown = clip.get();
                // The raw pointer in the lambda stays valid because `clip` lives in the coroutine
                // frame for the whole wait.
                co_await WaitWhile([this, shown] { return IsStillPlaying(shown); });
            }
            co_await WaitSeconds(1);
            if (ClipPlayer* p = mPlayer.Get()) p->Stop();
            mPlaying = nullptr;
        }
    }
}

// A vanished player or a missing state counts as finished, so the sequence cannot hang on it.
bool AnimationTester::IsStillPlaying(const Clip* clip) const {
    ClipPlayer* player = mPlayer.Get();
    ClipState* state = player ? player->GetState(clip) : nullptr;
    return state && state->Playing();
}

void AnimationTester::OnAnimComplete(const AnimEvent& event) {
    if (!mBlockAnimEvents) OnAnimationEvent.Raise(AnimEventType::Complete, &event);
}

void AnimationTester::OnAnimAudioTrigger(const AnimEvent& event) {
    if (!mBlockAnimEvents) OnAnimationEvent.Raise(AnimEventType::AudioTrigger, &event);
}

// Returns true for the two known function names even when mBlockAnimEvents holds the event back,
// and false for other names. The event is a local, so listeners get a pointer that is valid only
// during the call.
bool AnimationTester::OnClipEvent(const ClipEventCall& call) {
    bool complete = call.FunctionName() == CompleteFunction;
    bool audio = call.FunctionName() == AudioTriggerFunction;
    if (!complete && !audio) return false;
    AnimEvent event{call.clip.Name(), call.event.time, call.event.stringParameter, call.weight};
    if (complete) {
        OnAnimComplete(event);
    } else {
        OnAnimAudioTrigger(event);
    }
    return true;
}

// --- AnimTestLoader

void AnimTestLoader::OnCreated() {
    mRemakeTesters = GetNode().GetComponentsInChildren<AnimationTester>();
    mLegacyTesters.clear();
    // A source already set through the reflected field wins over the one on this node.
    if (!mAudioSource.Get()) {
        if (auto* source = GetNode().GetComponent<AudioSource>())
            mAudioSource = source->GetHandle<AudioSource>();
    }
}

void AnimTestLoader::OnStarted() {
    mLegacyTesters.clear();
    for (AnimationTester* tester : GetNode().GetComponentsInChildren<AnimationTester>()) {
        // Subscribing before the start lets the handler hear events from the first clip on.
        tester->OnAnimationEvent.Add(this, &AnimTestLoader::HandleAnimEvent);
        tester->StartSequence();
    }
}

void AnimTestLoader::OnEnabled() {
    for (AnimationTester* tester : mLegacyTesters)
        tester->OnAnimationEvent.Add(this, &AnimTestLoader::HandleAnimEvent);
}

void AnimTestLoader::OnDisabled() {
    for (AnimationTester* tester : mLegacyTesters)
        tester->OnAnimationEvent.Remove(this, &AnimTestLoader::HandleAnimEvent);
}

void AnimTestLoader::HandleAnimEvent(AnimationTester::AnimEventType type, const AnimEvent* event) {
    // Drops events from clips that contribute less than half of the blend: weight 0.5 passes, 0.49
    // does not.
    if (!event || event->weight < 0.5f || !mAudioSource.Get()) return;
    switch (type) {
        case AnimationTester::AnimEventType::Complete:
            Log::Info("Anim Completed: {0} ({1})", event->clipName, event->time);
            break;
        case AnimationTester::AnimEventType::AudioTrigger:
            Log::Info("Anim AudioTriggered: {0} ({1}) - [{2}]", event->clipName, event->time,
                      event->stringParameter);
            PlaySound(event->stringParameter);
            break;
        default:
            break;
    }
}

// Tries a name with a dot as a path first, then reduces the name to its stem and takes the first
// hit in SoundFolders order. "sfx/pop" has no dot, so it becomes "pop" and is tried as
// "audio/sfx/pop.ogg", then "audio/jingles/pop.ogg" and so on.
std::shared_ptr<AudioClip> AnimTestLoader::FindSound(std::string_view name) {
    auto* audio = GetEngine().GetService<Audio>();
    if (!audio || name.empty()) return nullptr;
    std::string error;
    // A full content path first, then the sound's name in the sound folders.
    if (name.find('.') != std::string_view::npos) {
        if (auto clip = audio->LoadClip(name, error)) return clip;
    }
    std::string stem(
        name.substr(name.find_last_of('/') == std::string_view::npos ? 0 : name.find_last_of('/') + 1));
    if (auto dot = stem.find_last_of('.'); dot != std::string::npos) stem.erase(dot);
    // Names such as "sfx/" or ".ogg" leave no stem to look for.
    if (stem.empty()) return nullptr;
    for (std::string_view folder : SoundFolders) {
        if (auto clip = audio->LoadClip(fmt::format("{}/{}.ogg", folder, stem), error)) return clip;
    }
    return nullptr;
}

void AnimTestLoader::PlaySound(std::string_view name) {
    if (name.empty()) return;
    AudioSource* source = mAudioSource.Get();
    if (!source) return;
    auto clip = FindSound(name);
    if (!clip) {
        Log::Warning("AnimTestLoader: missing sfx asset received in 'AnimAudioTrigger' event [{0}]", name);
        return;
    }
    source->PlayOneShot(clip, 1.0f);
}

// --- TouchDrag

void TouchDrag::OnCreated() {
    // Remembers the view that Reset restores; without a main camera the member defaults remain.
    if (Camera* camera = Camera::Main(GetEngine())) {
        mStartPos = camera->GetNode().Position();
        mStartOrthoSize = camera->OrthographicSize();
    }
}

Vec2 TouchDrag::WorldUnderMouse(Camera& camera) const {
    auto* input = GetEngine().GetService<Input>();
    Vec2 mouse = input ? input->MousePosition() : Vec2{0, 0};
    // Mouse positions are window pixels; the camera maps output pixels.
    if (auto* renderer = GetEngine().GetService<Renderer>(); renderer && input) {
        Vec2 window = input->WindowSize();
        glm::ivec2 output = renderer->OutputSize();
        // With a window 800 wide and an output 1600 wide, mouse x 100 becomes 200. The size test
        // avoids dividing by zero.
        if (window.x > 0 && window.y > 0) mouse *= Vec2(output) / window;
    }
    return camera.ScreenToWorld(mouse);
}

void TouchDrag::OnFrame() {
    Camera* camera = Camera::Main(GetEngine());
    auto* input = GetEngine().GetService<Input>();
    if (!camera || !input) return;
    if (input->Mouse(MouseButton::Left).pressed) mTouchStart = Vec3(WorldUnderMouse(*camera), 0);

    auto fingers = input->Fingers();
    // Two fingers take precedence over dragging, so a pinch does not also pan.
    if (fingers.size() == 2) {
        const Finger& a = fingers[0];
        const Finger& b = fingers[1];
        // Subtracting each delta gives last frame's finger positions. A gap growing from 100 to
        // 150 zooms by 0.5.
        float previous = glm::length((a.position - a.delta) - (b.position - b.delta));
        float current = glm::length(a.position - b.position);
        Zoom((current - previous) * 0.01f);
    } else if (input->Mouse(MouseButton::Left).held) {
        Vec3 now(WorldUnderMouse(*camera), 0);
        // Keeps the grabbed world point under the mouse: grabbed at x 3 and now at 5, the camera
        // shifts by -2 and the mouse is over 3 again. That is why mTouchStart is not updated
        // during a drag.
        Vec3 direction = mTouchStart - now;
        camera->GetNode().SetPosition(camera->GetNode().Position() + direction);
    }
    Zoom(input->MouseWheel().y);
}

// A positive increment shrinks the orthographic size and so zooms in: size 5 with 0.5 gives 4.5.
// The limits bound that size, and std::clamp needs mZoomOutMin to be no greater than mZoomOutMax.
void TouchDrag::Zoom(float increment) {
    Camera* camera = Camera::Main(GetEngine());
    if (!camera) return;
    camera->SetOrthographicSize(std::clamp(camera->OrthographicSize() - increment, mZoomOutMin, mZoomOutMax));
}

void TouchDrag::Reset() {
    Log::Info("Resetting Camera...");
    Camera* camera = Camera::Main(GetEngine());
    if (!camera) return;
    camera->GetNode().SetPosition(mStartPos);
    camera->SetOrthographicSize(mStartOrthoSize);
}

// Follows just the first finger that moved, and shifts the object against it: a delta of 10 at
// speed 0.1 moves it by -1.
void TouchDrag::Update_() {
    auto* input = GetEngine().GetService<Input>();
    if (!input) return;
    for (const Finger& finger : input->Fingers()) {
        if (finger.phase != TouchPhase::Moved) continue;
        Vec3 p = GetNode().LocalPosition();
        GetNode().SetLocalPosition(p + Vec3(-finger.delta.x * mSpeed, -finger.delta.y * mSpeed, 0));
        return;
    }
}

// --- WalkRight

void WalkRight::OnCreated() {
    mStartPos = GetNode().Position();
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    settings.SetTargetFrameRate(60);
    mStartFps = settings.TargetFrameRate();
    Log::Info("WalkRight: target frame rate {0}", mStartFps);
    // The body is looked up only here and its velocity set only in OnStarted, so the RigidBody
    // mode must be chosen before creation.
    if (mUpdateMode == UpdateMode::RigidBody) {
        if (auto* body = GetNode().GetComponent<RigidBody2D>()) mBody = body->GetHandle<RigidBody2D>();
    }
    mUseRB = mBody.Get() != nullptr;
}

void WalkRight::OnStarted() {
    if (auto* body = mBody.Get()) body->SetVelocity({mMoveSpeed, 0});
    // A rate of 24 gives steps of about 0.042 s; zero or less keeps the previous step.
    if (mCustomRate > 0) mCustomDeltaTime = 1.0f / static_cast<float>(mCustomRate);
    Log::Info("WalkRight: maximum queued frames {0}", TimingSettings::Get(GetEngine()).MaxQueuedFrames());
    if (mUpdateMode == UpdateMode::Custom) {
        // Takes the first step at once, since the timer first fires after a full interval.
        CustomUpdate();
        InvokeRepeating("CustomUpdate", mCustomDeltaTime, mCustomDeltaTime, [this] { CustomUpdate(); });
    }
}

void WalkRight::OnFrame() {
    Log::Info("WalkRight: moveSpeed {0}", mMoveSpeed);
    if (mCustomRate > 0) mCustomDeltaTime = 1.0f / static_cast<float>(mCustomRate);
    // Applies in every update mode, including those that move the object elsewhere.
    if (GetNode().Position().x > 30) GetNode().SetPosition(mStartPos);
    if (mUpdateMode == UpdateMode::Frame) SetPos();
}

void WalkRight::OnLateFrame() {
    if (mUpdateMode == UpdateMode::LateFrame) SetPos();
}

void WalkRight::OnPhysicsStep() {
    if (mUpdateMode != UpdateMode::PhysicsStep) return;
    // Makes StepSeconds return the fixed step while SetPos runs; it must be cleared again, or
    // later frame updates would use the wrong duration.
    mInPhysicsStep = true;
    SetPos();
    mInPhysicsStep = false;
}

float WalkRight::StepSeconds() const {
    const Time& time = GetEngine().GetTime();
    return mInPhysicsStep ? time.FixedStep() : time.Delta();
}

// Moves along world x whatever the rotation: at speed 1.92, a step of 0.5 s adds 0.96.
void WalkRight::SetPos() {
    Vec3 p = GetNode().Position();
    p.x += mMoveSpeed * StepSeconds();
    GetNode().SetPosition(p);
}

// Rotation is in degrees and turns the direction of travel: at 90 the object moves up along y
// instead of right.
void WalkRight::MoveAlongOwnAxes(float distance) {
    float radians = glm::radians(GetNode().Rotation());
    Vec3 p = GetNode().Position();
    p += Vec3(std::cos(radians), std::sin(radians), 0) * distance;
    GetNode().SetPosition(p);
}

// Uses the nominal step instead of measured time: 1.92 at 24 steps a second is 0.08 units a call.
void WalkRight::CustomUpdate() {
    MoveAlongOwnAxes(mMoveSpeed * mCustomDeltaTime);
}

void WalkRight::Translate() {
    MoveAlongOwnAxes(mMoveSpeed * StepSeconds());
}

}  // namespace Brakk::DevTools
