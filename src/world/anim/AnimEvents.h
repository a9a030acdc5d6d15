#pragma once
// The clip events that animations carry, by function name, and the three small receivers of them: sound
// triggers played on the entity's audio source (AnimEventHandler, on the sprite player's node, quiet
// while the player is paused), the same for nodes without a player with an optional relay
// (AnimAudioEventHandler), and the chain that starts the next authored animation when one completes
// (AnimChainHandler).

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {

class GameEntity;

enum class AnimEventType : int { Undefined = 0, Begin = 1, Complete = 2, AudioTrigger = 3 };

class AnimEvents {
  public:
    static constexpr std::string_view AnimBeginCallback = "OnAnimBegin";
    static constexpr std::string_view AnimCompleteCallback = "OnAnimComplete";
    static constexpr std::string_view SoundTriggeredCallback = "OnAnimAudioTrigger";

    // Authoring: an event at `time` seconds named after its type (no name for Undefined).
    static Engine::ClipEvent CreateAnimationEvent(float time, AnimEventType type);
    // An audio trigger whose parameter is the sound's asset path.
    static Engine::ClipEvent CreateAudioTriggerEvent(float time, std::string sfxAssetPath);
};

class AnimEventHandler : public Engine::Component, public Engine::ClipEventReceiver {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("audioSource", &AnimEventHandler::mAudioSource);
    }

    Engine::AudioSource* AudioSource() const { return mAudioSource.Get(); }
    void SetAudioSource(Engine::AudioSource* source);
    bool IsHandlingEvents() const { return mIsHandlingEvents; }
    void SetHandlingEvents(bool handling) { mIsHandlingEvents = handling; }

    bool OnClipEvent(const Engine::ClipEventCall& call) override;
    void OnAnimAudioTrigger(const Engine::ClipEventCall& call);
    // Debugging receivers, under names that no clip event carries: they log the clip and the time.
    void DISABLED_OnAnimBegin(const Engine::ClipEventCall& call) { LogAnimBegin(call); }
    void DISABLED_OnAnimComplete(const Engine::ClipEventCall& call) { LogAnimComplete(call); }

    // "Anim Started: <clip> (<time>)" and "Anim Completed: ...", for events of clips above half weight.
    static void LogAnimBegin(const Engine::ClipEventCall& call);
    static void LogAnimComplete(const Engine::ClipEventCall& call);

  protected:
    void OnStarted() override { mIsHandlingEvents = true; }

  private:
    Engine::Handle<Engine::AudioSource> mAudioSource;
    bool mIsHandlingEvents = true;
};

class AnimAudioEventHandler : public Engine::Component, public Engine::ClipEventReceiver {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("audioSource", &AnimAudioEventHandler::mAudioSource);
        f.Field("relayOnly", &AnimAudioEventHandler::mRelayOnly);
    }

    // Raised with each sound trigger while it has listeners.
    Engine::Event<const Engine::ClipEvent&> OnAnimationEvent;

    Engine::AudioSource* AudioSource() const { return mAudioSource.Get(); }
    bool RelayOnly() const { return mRelayOnly; }
    void SetRelayOnly(bool relayOnly) { mRelayOnly = relayOnly; }

    bool OnClipEvent(const Engine::ClipEventCall& call) override;
    void OnAnimAudioTrigger(const Engine::ClipEventCall& call);

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<Engine::AudioSource> mAudioSource;
    bool mRelayOnly = false;
};

class AnimChainHandler : public Engine::Component, public Engine::ClipEventReceiver {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("isActive", &AnimChainHandler::mIsActive);
        f.Field("animChain", &AnimChainHandler::mAnimChain);
    }

    bool IsActive() const { return mIsActive; }
    void SetIsActive(bool active) { mIsActive = active; }
    std::vector<std::string>& AnimChain() { return mAnimChain; }

    bool OnClipEvent(const Engine::ClipEventCall& call) override;
    void OnAnimComplete(const Engine::ClipEventCall& call);

  protected:
    void OnCreated() override;

  private:
    bool mIsActive = true;
    std::vector<std::string> mAnimChain;
    Engine::Handle<GameEntity> mEntity;
};

}  // namespace Brakk::Game
