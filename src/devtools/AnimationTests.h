#pragma once
// Components of the animation test scenes, where developers watch the cast's clips and movement outside
// a level: a tester that plays its clips one after another for ever, a loader that starts the testers
// below it and turns their clip events into log lines and sounds, a camera that pans and zooms with the
// mouse, wheel or two fingers, and a walker that moves right under a chosen update rhythm.

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Engine {
class Camera;
class RigidBody2D;
}  // namespace Brakk::Engine

namespace Brakk::DevTools {

// One clip event as the tester passes it on.
struct AnimEvent {
    std::string clipName;
    float time = 0;  // seconds into the clip
    std::string stringParameter;
    float weight = 0;  // the blend weight of the clip that fired it
};

class AnimationTester : public Engine::Component, public Engine::ClipEventReceiver {
  public:
    enum class AnimEventType { None = 0, Begin = 1, Complete = 2, AudioTrigger = 3 };
    static constexpr std::string_view CompleteFunction = "OnAnimComplete";
    static constexpr std::string_view AudioTriggerFunction = "OnAnimAudioTrigger";

    // A name unique to the object: its name, "_" and a number of its own.
    template <class T>
    static std::string GetInstanceName(const T& object) {
        return fmt::format("{}_{}", object.Name(), reinterpret_cast<std::uintptr_t>(&object));
    }

    // Raised for the events of its clips, unless they are blocked.
    Engine::Event<AnimEventType, const AnimEvent*> OnAnimationEvent;

    void StartSequence();
    void StopSequence();
    bool IsSequenceRunning() const { return mSequencerCoroutine.IsRunning(); }
    void OnAnimComplete(const AnimEvent& event);
    void OnAnimAudioTrigger(const AnimEvent& event);
    bool OnClipEvent(const Engine::ClipEventCall& call) override;

    const std::vector<std::shared_ptr<Engine::Clip>>& Clips() const { return mClips; }
    void SetClips(std::vector<std::shared_ptr<Engine::Clip>> clips) { mClips = std::move(clips); }
    // Whether the clip got a state of its own (clips of at most 1.5 frames do not).
    bool HasState(const Engine::Clip& clip) const;
    // The clip whose turn it is in the sequence, or none between clips.
    const Engine::Clip* Playing() const { return mPlaying; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("blockAnimEvents", &AnimationTester::mBlockAnimEvents);
        f.Field("clips", &AnimationTester::mClips);
    }

  protected:
    void OnCreated() override;

  private:
    Engine::Routine Sequence();
    bool IsStillPlaying(const Engine::Clip* clip) const;

    bool mBlockAnimEvents = false;
    std::vector<std::shared_ptr<Engine::Clip>> mClips;
    Engine::Handle<Engine::ClipPlayer> mPlayer;
    std::map<std::string, std::shared_ptr<Engine::Clip>, std::less<>> mStates;
    Engine::RoutineHandle mSequencerCoroutine;
    const Engine::Clip* mPlaying = nullptr;
};

// Starts every tester below it and logs their events; sound events play on its audio source (its own
// node's, unless one is named).
class AnimTestLoader : public Engine::Component {
  public:
    // The folders of the content where a sound is looked for by its name.
    static constexpr std::array<std::string_view, 4> SoundFolders{"audio/sfx", "audio/jingles",
                                                                  "audio/ambience", "audio/music"};

    void HandleAnimEvent(AnimationTester::AnimEventType type, const AnimEvent* event);
    const std::vector<AnimationTester*>& RemakeTesters() const { return mRemakeTesters; }
    // The sound named by an event ("sfx/pop", "audio/sfx/pop.ogg" or "pop"), or none when it is missing.
    std::shared_ptr<Engine::AudioClip> FindSound(std::string_view name);

    template <class F>
    static void Reflect(F& f) {
        f.Field("audioSource", &AnimTestLoader::mAudioSource);
        f.Field("legacyClips", &AnimTestLoader::mLegacyClips);
    }

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void PlaySound(std::string_view name);

    std::vector<AnimationTester*> mRemakeTesters;
    std::vector<AnimationTester*> mLegacyTesters;
    std::vector<std::shared_ptr<Engine::Clip>> mLegacyClips;
    Engine::Handle<Engine::AudioSource> mAudioSource;
};

// Pans the main camera with the left mouse button and zooms it with the wheel or two fingers.
class TouchDrag : public Engine::Component {
  public:
    void Zoom(float increment);
    void Reset();
    // One finger moves this object instead.
    void Update_();

    float ZoomOutMin() const { return mZoomOutMin; }
    float ZoomOutMax() const { return mZoomOutMax; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("speed", &TouchDrag::mSpeed);
        f.Field("zoomOutMin", &TouchDrag::mZoomOutMin);
        f.Field("zoomOutMax", &TouchDrag::mZoomOutMax);
    }

  protected:
    void OnCreated() override;
    void OnFrame() override;

  private:
    Engine::Vec2 WorldUnderMouse(Engine::Camera& camera) const;

    float mSpeed = 0.1f;
    float mZoomOutMin = 1;
    float mZoomOutMax = 8;
    Engine::Vec3 mTouchStart{0, 0, 0};
    Engine::Vec3 mStartPos{0, 0, 0};
    float mStartOrthoSize = 5;
};

// Moves its object right at moveSpeed under one update rhythm, back to the start past x = 30.
class WalkRight : public Engine::Component {
  public:
    enum class UpdateMode { Frame = 0, LateFrame = 1, PhysicsStep = 2, RigidBody = 3, Custom = 4 };

    void SetPos();
    void CustomUpdate();
    void Translate();
    UpdateMode Mode() const { return mUpdateMode; }
    void SetMode(UpdateMode mode) { mUpdateMode = mode; }
    float CustomDeltaTime() const { return mCustomDeltaTime; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("customRate", &WalkRight::mCustomRate);
        f.Field("updateMode", &WalkRight::mUpdateMode);
        f.Field("moveSpeed", &WalkRight::mMoveSpeed);
    }

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

  private:
    float StepSeconds() const;
    void MoveAlongOwnAxes(float distance);

    int mCustomRate = 24;  // steps a second
    UpdateMode mUpdateMode = UpdateMode::Frame;
    float mMoveSpeed = 1.92f;  // world units a second
    float mCustomDeltaTime = 1.0f / 24;
    Engine::Vec3 mStartPos{0, 0, 0};
    int mStartFps = 0;
    Engine::Handle<Engine::RigidBody2D> mBody;
    bool mUseRB = false;
    bool mInPhysicsStep = false;
};

}  // namespace Brakk::DevTools

namespace Brakk::Engine {
template <>
struct EnumNames<DevTools::WalkRight::UpdateMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using M = DevTools::WalkRight::UpdateMode;
        return std::to_array<std::pair<std::string_view, M>>({{"Frame", M::Frame},
                                                              {"LateFrame", M::LateFrame},
                                                              {"PhysicsStep", M::PhysicsStep},
                                                              {"RigidBody", M::RigidBody},
                                                              {"Custom", M::Custom}});
    }
};
}  // namespace Brakk::Engine
