/*
 * Shares a limited number of device sources among the voices, and finds, decodes and keeps the
 * clips they play. Each frame begins with Advance, which moves the clocks and revives silent
 * voices, and ends with FollowSources, which places the sources and then sends out the gains. The
 * lists of voices, sources and listeners hold plain pointers to objects owned elsewhere, so an
 * entry must leave its list before its object dies. AcquireSource and ReleaseSource keep the count
 * of sounding voices that both the limit and the revival rely on.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"
#include "engine/system/Paths.h"

#include <algorithm>

namespace Brakk::Engine {

Audio::Audio(AudioOptions options) : mOptions(std::move(options)) {
    // At least one voice can be heard, even when the options ask for 0 or fewer.
    mOptions.maxSoundingVoices = std::max(1, mOptions.maxSoundingVoices);
    switch (mOptions.output) {
        case AudioOutput::Default:
            mDevice = AudioDevice::OpenDefault(mOptions.openingDevice.get());
            // The options live as long as the service, so the finished opening is let go here
            // rather than held with them.
            mOptions.openingDevice.reset();
            if (!mDevice) Log::Info("audio: no sound device; the game runs silently");
            break;
        case AudioOutput::Loopback:
            mDevice = AudioDevice::OpenLoopback(std::max(8000, mOptions.loopbackSampleRate));
            break;
        case AudioOutput::Silent:
            break;
    }
}

Audio& Audio::Install(Engine& engine, AudioOptions options) {
    // The engine's generated folder is used only along with its content folder: options that name
    // their own content folder but no generated one keep the latter empty.
    if (options.contentFolder.empty()) {
        options.contentFolder = engine.GetPaths().ContentFolder();
        if (options.generatedFolder.empty()) options.generatedFolder = engine.GetPaths().GeneratedFolder();
    }
    Audio* audio = engine.AddService(std::make_unique<Audio>(std::move(options)));
    Registry& registry = engine.GetRegistry();
    registry.RegisterComponent<AudioSource>("Brakk.Engine.AudioSource");
    registry.RegisterComponent<AudioListener>("Brakk.Engine.AudioListener");
    // The service outlives every load: the engine drops its services only when it is going away. The
    // asset database keeps what it loads itself, and lets go of it when no level holds it any more.
    registry.AddLoader(typeid(AudioClip),
                       [audio](std::string_view path, std::string& error) -> std::shared_ptr<Asset> {
                           return audio->LoadClip(path, error, false);
                       });
    return *audio;
}

std::shared_ptr<AudioDeviceOpening> Audio::StartOpeningDefaultDevice() {
    return AudioDeviceOpening::Start();
}

// The device goes last: a clip that dies with the cache deletes its buffers on the device, which
// it reaches through a weak pointer. Clips still held elsewhere find that pointer expired once the
// device is gone, and skip the deletion.
Audio::~Audio() {
    // Voices and sources may outlive the service: they go on silently.
    for (AudioSource* source : mSources) source->mRegisteredWith = nullptr;
    mSources.clear();
    mListeners.clear();
    for (AudioVoice* voice : mVoices) voice->Detach();
    mVoices.clear();
    mClips.clear();
    mDevice.reset();
}

bool Audio::IsLoopback() const {
    return mDevice && mDevice->IsLoopback();
}

int Audio::SampleRate() const {
    return mDevice ? mDevice->SampleRate() : 0;
}

bool Audio::LoadMixer(std::string_view contentPath) {
    auto file = ContentPaths().Content(contentPath);
    if (!file) {
        Log::Error("audio: '{}' is not a path inside the content folder", contentPath);
        return false;
    }
    return mMixer.LoadFile(*file);
}

Paths Audio::ContentPaths() const {
    Paths paths(mOptions.contentFolder, {});
    paths.SetGeneratedFolder(mOptions.generatedFolder);
    return paths;
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view contentPath) {
    // Asked before loading, because the call below records a new failure itself; asked afterwards,
    // every failure would look known and none would be logged.
    bool knownFailure = mFailedClips.contains(contentPath);
    std::string error;
    auto clip = LoadClip(contentPath, error);
    if (!clip && !knownFailure) Log::Error("{}", error);
    return clip;
}

// Looks in the cache, then among the lent clips, then among the known failures, and decodes only
// when all three miss. A returned clip has had just its header checked: its samples are decoded on
// a worker thread, and faults met there are logged later by the clip, not reported in `error`.
std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view contentPath, std::string& error, bool cache) {
    if (auto found = mClips.find(contentPath); found != mClips.end()) return found->second;
    if (auto lent = mLentClips.find(contentPath); lent != mLentClips.end()) {
        std::shared_ptr<AudioClip> clip = lent->second.lock();
        // A lent clip that is still alive moves into the cache when caching is asked for, so that
        // one path never has two decoded copies. An expired entry is erased, and the search goes
        // on.
        if (clip && cache) mClips.emplace(std::string(contentPath), clip);
        if (!clip || cache) mLentClips.erase(lent);
        if (clip) return clip;
    }
    if (auto failed = mFailedClips.find(contentPath); failed != mFailedClips.end()) {
        error = failed->second;
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    std::string why = "not a path inside the content folder";
    if (auto file = ContentPaths().Content(contentPath)) {
        // Without a device to hand them to, only a sound's length is needed.
        clip = AudioClip::Decode(*file, std::string(contentPath), why, mDevice != nullptr);
    }
    if (!clip) {
        error = fmt::format("{}:0: sound: {}", contentPath, why);
        mFailedClips.emplace(std::string(contentPath), error);
        return nullptr;
    }
    if (cache) {
        mClips.emplace(std::string(contentPath), clip);
    } else {
        mLentClips.insert_or_assign(std::string(contentPath), clip);
    }
    return clip;
}

void Audio::UnloadClip(std::string_view contentPath) {
    if (auto found = mClips.find(contentPath); found != mClips.end()) mClips.erase(found);
    if (auto lent = mLentClips.find(contentPath); lent != mLentClips.end()) mLentClips.erase(lent);
}

void Audio::ReleaseUnusedClips() {
    // A use count of 1 is the cache's own hold; weak pointers among the lent clips do not add to
    // it.
    std::erase_if(mClips, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(mLentClips, [](const auto& entry) { return entry.second.expired(); });
}

std::unique_ptr<AudioVoice> Audio::CreateVoice() {
    auto voice = std::unique_ptr<AudioVoice>(new AudioVoice(this));
    // The caller owns the voice and the list only points to it, so Forget has to run before the
    // voice is destroyed: Advance and ApplyMix follow every pointer here.
    mVoices.push_back(voice.get());
    return voice;
}

void Audio::Forget(AudioVoice& voice) {
    std::erase(mVoices, &voice);
}

void Audio::Advance(float realSeconds) {
    // Clocks run before the search for room, so that sources given back by sounds ending now can
    // be reused in the same frame.
    for (AudioVoice* voice : mVoices) voice->Advance(realSeconds);
    if (!mDevice) return;
    // Voices that were kept silent for want of room are heard again, most important first.
    while (mSoundingVoices < mOptions.maxSoundingVoices) {
        AudioVoice* best = nullptr;
        for (AudioVoice* voice : mVoices) {
            if (voice->IsSounding() || voice->mState == VoiceState::Stopped || !voice->mClip) continue;
            // A lower number matters more, and among equals the latest started wins: of priority
            // 10, priority 5 with serial 2 and priority 5 with serial 7, the last is chosen.
            if (!best || voice->mPriority < best->mPriority ||
                (voice->mPriority == best->mPriority && voice->mStartSerial > best->mStartSerial)) {
                best = voice;
            }
        }
        // A failed start has to end the loop, since the next round would pick the same voice
        // again. A paused voice gets its source back still paused.
        if (!best || !best->StartOnDevice(best->mTime, best->mState == VoiceState::Paused, false)) break;
    }
}

void Audio::ApplyMix() {
    for (AudioVoice* voice : mVoices) voice->ApplyGain();
}

void Audio::Render(std::span<float> interleavedStereo) {
    if (!IsLoopback()) {
        std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
        return;
    }
    ApplyMix();
    // Streamed sounds are fed between pieces shorter than what their queues hold.
    constexpr std::size_t kPiece = std::size_t{2} * 4096;
    for (std::size_t at = 0; at < interleavedStereo.size(); at += kPiece) {
        for (AudioVoice* voice : mVoices) voice->FeedStream();
        mDevice->Render(interleavedStereo.subspan(at, std::min(kPiece, interleavedStereo.size() - at)));
    }
}

AudioListener* Audio::Listener() const {
    for (auto it = mListeners.rbegin(); it != mListeners.rend(); ++it) {
        if ((*it)->IsActiveAndEnabled()) return *it;
    }
    return nullptr;
}

void Audio::FollowSources(float realSeconds) {
    std::optional<Vec3> listener;
    Vec3 listenerVelocity{0, 0, 0};
    if (AudioListener* heard = Listener()) {
        Vec3 position = heard->GetNode().Position();
        // The speed stays zero without an earlier position or when no time has passed, which also
        // avoids dividing by zero. Moving from x = 2 to x = 3 in 0.5 s gives 2 units a second.
        if (mListenerPosition && realSeconds > 0)
            listenerVelocity = (position - *mListenerPosition) / realSeconds;
        listener = position;
    }
    // Stored even when empty: a listener that returns after a gap then starts at rest, instead of
    // getting a speed from a position long out of date.
    mListenerPosition = listener;
    mListenerVelocity = listenerVelocity;
    for (AudioSource* source : mSources)
        source->Follow(listener ? &*listener : nullptr, listenerVelocity, realSeconds);
    ApplyMix();
}

void Audio::OnFrameBegin(Engine& engine) {
    Advance(engine.GetTime().UnscaledDelta());
}

void Audio::OnFrameEnd(Engine& engine) {
    FollowSources(engine.GetTime().UnscaledDelta());
}

// Every source handed out raises the count by one, and ReleaseSource lowers it again. The device
// may refuse a source below the limit too; then the search for a voice to silence is tried just
// the same.
std::uint32_t Audio::AcquireSource(AudioVoice& voice, bool mayTakeOver) {
    if (!mDevice) return 0;
    if (mSoundingVoices < mOptions.maxSoundingVoices) {
        if (std::uint32_t source = mDevice->NewSource()) {
            ++mSoundingVoices;
            return source;
        }
    }
    if (!mayTakeOver) return 0;
    // No room: the least important voice heard (the oldest among equals) goes on silently, unless it
    // matters more than this one.
    AudioVoice* victim = nullptr;
    for (AudioVoice* other : mVoices) {
        // Voices with a lower number than the asker's are spared, equals are not. An asker of
        // priority 5 facing priority 3, priority 5 with serial 8 and priority 5 with serial 2
        // silences the last.
        if (other == &voice || !other->IsSounding() || other->mPriority < voice.mPriority) continue;
        if (!victim || other->mPriority > victim->mPriority ||
            (other->mPriority == victim->mPriority && other->mStartSerial < victim->mStartSerial)) {
            victim = other;
        }
    }
    if (!victim) return 0;
    victim->Virtualize();
    // Asked anew rather than assumed: the device can still refuse, and then the caller gets 0
    // although the victim has gone silent.
    if (std::uint32_t source = mDevice->NewSource()) {
        ++mSoundingVoices;
        return source;
    }
    return 0;
}

void Audio::ReleaseSource(std::uint32_t source) {
    // 0 stands for no source, so it must not lower the count.
    if (!mDevice || source == 0) return;
    mDevice->FreeSource(source);
    --mSoundingVoices;
}

float Audio::GainOf(const MixerGroup* group) const {
    // No group, or a group that this mixer does not own, is heard at the root's gain.
    if (group && mMixer.Owns(*group)) return group->EffectiveGain();
    return mMixer.Root().EffectiveGain();
}

}  // namespace Brakk::Engine
