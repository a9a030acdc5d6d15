/*
 * Builds clip events by type and receives them again when an animation plays. In each receiver
 * OnClipEvent compares the function name, hands a match to its handler and returns true; true
 * therefore means that the name was recognised, even if the handler then ignored the event. The
 * handlers drop events of clips at half weight or below. Sounds leave through the audio player
 * registered in WorldServices, and the chain handler starts the next animation on its entity.
 */
#include "world/anim/AnimEvents.h"

#include "world/WorldServices.h"
#include "world/anim/EntityAnimSet.h"
#include "world/entities/GameEntity.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Game {

namespace {
// Events of clips blended below half weight are not this animation's.
constexpr float MinimumEventWeight = 0.5f;

void PlaySound(Engine::Engine& engine, const std::string& sound, Engine::AudioSource* source) {
    // Looked up at every call because the player is registered only while it exists; without one
    // the sound is dropped silently.
    if (IGameAudio* audio = WorldServices::Of(engine).Audio()) audio->PlaySound(sound, source);
}
}  // namespace

Engine::ClipEvent AnimEvents::CreateAnimationEvent(float time, AnimEventType type) {
    Engine::ClipEvent event;
    event.time = time;
    switch (type) {
        case AnimEventType::Begin:
            event.functionName = AnimBeginCallback;
            break;
        case AnimEventType::Complete:
            event.functionName = AnimCompleteCallback;
            break;
        case AnimEventType::AudioTrigger:
            event.functionName = SoundTriggeredCallback;
            break;
        case AnimEventType::Undefined:
            break;
    }
    return event;
}

Engine::ClipEvent AnimEvents::CreateAudioTriggerEvent(float time, std::string sfxAssetPath) {
    Engine::ClipEvent event = CreateAnimationEvent(time, AnimEventType::AudioTrigger);
    event.stringParameter = std::move(sfxAssetPath);
    return event;
}

// --- AnimEventHandler

void AnimEventHandler::SetAudioSource(Engine::AudioSource* source) {
    // A null source clears the handle instead of being dereferenced.
    mAudioSource = source ? source->GetHandle<Engine::AudioSource>() : Engine::Handle<Engine::AudioSource>();
}

bool AnimEventHandler::OnClipEvent(const Engine::ClipEventCall& call) {
    if (!Engine::NameEquals(call.FunctionName(), AnimEvents::SoundTriggeredCallback)) return false;
    OnAnimAudioTrigger(call);
    return true;
}

void AnimEventHandler::OnAnimAudioTrigger(const Engine::ClipEventCall& call) {
    // The comparison is strict: in an even blend at 0.5 each, both clips stay silent, while 0.6
    // against 0.4 lets only the first be heard.
    if (!mIsHandlingEvents || call.weight <= MinimumEventWeight) return;
    PlaySound(GetEngine(), call.event.stringParameter, mAudioSource.Get());
}

void AnimEventHandler::LogAnimBegin(const Engine::ClipEventCall& call) {
    if (call.weight > MinimumEventWeight)
        Engine::Log::Info("Anim Started: {0} ({1})", call.clip.Name(), call.event.time);
}

void AnimEventHandler::LogAnimComplete(const Engine::ClipEventCall& call) {
    if (call.weight > MinimumEventWeight)
        Engine::Log::Info("Anim Completed: {0} ({1})", call.clip.Name(), call.event.time);
}

// --- AnimAudioEventHandler

void AnimAudioEventHandler::OnCreated() {
    // An already assigned source wins; next comes one found on the node or below it, and only then
    // is a new one added.
    if (mAudioSource) return;
    auto* source = GetNode().GetComponentInChildren<Engine::AudioSource>(true);
    if (!source) {
        source = GetNode().AddComponent<Engine::AudioSource>();
        source->SetPlayOnEnable(false);
    }
    mAudioSource = source->GetHandle<Engine::AudioSource>();
}

bool AnimAudioEventHandler::OnClipEvent(const Engine::ClipEventCall& call) {
    if (!Engine::NameEquals(call.FunctionName(), AnimEvents::SoundTriggeredCallback)) return false;
    OnAnimAudioTrigger(call);
    return true;
}

void AnimAudioEventHandler::OnAnimAudioTrigger(const Engine::ClipEventCall& call) {
    if (call.weight <= MinimumEventWeight) return;
    // Relay-only takes effect only while somebody listens: with no listeners the sound is played
    // here even when the flag is set.
    if (!OnAnimationEvent.Empty()) {
        OnAnimationEvent.Raise(call.event);
        if (mRelayOnly) return;
    }
    PlaySound(GetEngine(), call.event.stringParameter, mAudioSource.Get());
}

// --- AnimChainHandler

void AnimChainHandler::OnCreated() {
    // The entity is looked up once, here; without one the handler still accepts completion events
    // but chains nothing.
    if (auto* entity = GetNode().GetComponentInParent<GameEntity>())
        mEntity = entity->GetHandle<GameEntity>();
}

bool AnimChainHandler::OnClipEvent(const Engine::ClipEventCall& call) {
    if (!Engine::NameEquals(call.FunctionName(), AnimEvents::AnimCompleteCallback)) return false;
    OnAnimComplete(call);
    return true;
}

void AnimChainHandler::OnAnimComplete(const Engine::ClipEventCall& call) {
    GameEntity* entity = mEntity.Get();
    if (!mIsActive || !entity || call.weight <= MinimumEventWeight) return;
    EntityAnimSet* set = entity->AnimSet();
    // The event carries only the clip, so the record is found through it. A clip outside the
    // entity's set ends the matter here.
    EntityAnimation* current = set ? set->GetAnimByAnimationClip(&call.clip) : nullptr;
    if (!current) return;
    // This match is exact, though the next name is looked up without regard to case. It also takes
    // the first occurrence: the chain a, b, a, c runs a, b, a, b and never reaches c.
    auto it = std::find(mAnimChain.begin(), mAnimChain.end(), current->Name());
    // The last name of the chain has no successor, so the chain stops there.
    if (it == mAnimChain.end() || it + 1 == mAnimChain.end()) return;
    const std::string& nextName = *(it + 1);
    if (EntityAnimation* next = set->GetAnimByName(nextName)) {
        Engine::Log::Info("AnimChainHandler: chaining '{0}' -> '{1}'", current->Name(), nextName);
        entity->PlayAnim(next, nullptr);
    } else {
        Engine::Log::Error("AnimChainHandler: no animation '{0}' found in '{1}' 's AnimSet", nextName,
                           entity->GetLogicName());
    }
}

}  // namespace Brakk::Game
