/*
 * Opens an OpenAL output, either the default sound device or a loopback that mixes into memory,
 * and hands out the sources and buffers that sounds play through. Opening fills a Handles, sets up
 * its context and only then wraps it in an AudioDevice, so a failure on the way releases whatever
 * was made so far. OpenAL calls act on the current context, so the methods that use sources or
 * buffers, or render, first make this device's context current. Source and buffer name 0 stands
 * for none throughout.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/base/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <future>
#include <vector>

namespace Brakk::Engine {

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<ALuint> sources;      // every source made, for deletion
    std::vector<ALuint> freeSources;  // of those, the ones not in use

    // The order matters: sources can only be deleted while their context is current, a context
    // must not be current when it is destroyed, and the device closes last. Either handle may be
    // null after a failed opening.
    ~Handles() {
        if (context) {
            alcMakeContextCurrent(context);
            if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

namespace {

// Settings shared by both kinds of device: distance and panning are worked out by the voices' owners, so
// OpenAL only places each voice by direction.
bool SetUpContext(ALCcontext* context) {
    if (!alcMakeContextCurrent(context)) return false;
    // With no distance model, a source's position changes its direction but not its loudness.
    // Doppler stays on: a source moving at 34.33 units per second towards the resting listener
    // plays about 1.11 times higher, 343.3 / (343.3 - 34.33).
    alDistanceModel(AL_NONE);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);  // world units (about metres) per second
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerf(AL_GAIN, 1.0f);
    // OpenAL keeps the first error until it is read, so this one check covers all the calls above.
    return alGetError() == AL_NO_ERROR;
}

}  // namespace

struct AudioDeviceOpening::Pending {
    std::future<ALCdevice*> device;
};

std::shared_ptr<AudioDeviceOpening> AudioDeviceOpening::Start() {
    std::shared_ptr<AudioDeviceOpening> opening(new AudioDeviceOpening());
    opening->mPending = std::make_unique<Pending>();
    // Only the device is opened there: its context is made, and anything logged, on the caller's thread.
    opening->mPending->device = std::async(std::launch::async, [] { return alcOpenDevice(nullptr); });
    return opening;
}

// An opening that was never used still owns its device, so this waits for the background open to
// finish and closes the result.
AudioDeviceOpening::~AudioDeviceOpening() {
    if (mPending && mPending->device.valid()) {
        if (ALCdevice* device = mPending->device.get()) alcCloseDevice(device);
    }
}

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int sampleRate)
    : mHandles(std::move(handles)), mLoopback(loopback), mSampleRate(sampleRate) {}

// Defined here, where Handles is a complete type and its destructor can be called.
AudioDevice::~AudioDevice() = default;

std::shared_ptr<AudioDevice> AudioDevice::OpenDefault(AudioDeviceOpening* opening) {
    auto handles = std::make_unique<Handles>();
    if (opening && opening->mPending && opening->mPending->device.valid()) {
        // Blocks until the background open is done. get() also leaves the future invalid, so
        // ownership passes to handles and the opening's destructor will not close the device a
        // second time. A null result is not retried.
        handles->device = opening->mPending->device.get();
    } else {
        handles->device = alcOpenDevice(nullptr);
    }
    if (!handles->device) return nullptr;
    handles->context = alcCreateContext(handles->device, nullptr);
    if (!handles->context || !SetUpContext(handles->context)) {
        Log::Error("audio: the sound device '{}' cannot be used",
                   alcGetString(handles->device, ALC_DEVICE_SPECIFIER));
        return nullptr;
    }
    ALCint frequency = 0;
    // No rate was asked for, so the one the device chose is read back.
    alcGetIntegerv(handles->device, ALC_FREQUENCY, 1, &frequency);
    Log::Info("audio: playing on '{}' at {} Hz", alcGetString(handles->device, ALC_DEVICE_SPECIFIER),
              frequency);
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(handles), false, frequency));
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("audio: this OpenAL has no loopback device");
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto handles = std::make_unique<Handles>();
    handles->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    handles->device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!handles->device || !handles->renderSamples) {
        Log::Error("audio: cannot open a loopback device");
        return nullptr;
    }
    // Plain stereo panning without head-related filters or a limiter, so that what a test hears is the mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    handles->context = alcCreateContext(handles->device, attributes);
    if (!handles->context || !SetUpContext(handles->context)) {
        Log::Error("audio: cannot set up the loopback device");
        return nullptr;
    }
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(handles), true, sampleRate));
}

void AudioDevice::MakeCurrent() const {
    // Checked on each use because another device may have made its own context current, or cleared
    // it on destruction.
    if (alcGetCurrentContext() != mHandles->context) alcMakeContextCurrent(mHandles->context);
}

std::uint32_t AudioDevice::NewSource() {
    MakeCurrent();
    // A reused source comes back stopped and without a buffer, but gain, pitch, looping and the
    // like keep the values its last user set.
    if (!mHandles->freeSources.empty()) {
        ALuint source = mHandles->freeSources.back();
        mHandles->freeSources.pop_back();
        return source;
    }
    // Clears any older error, which would otherwise be taken for a failure of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    mHandles->sources.push_back(source);
    return source;
}

void AudioDevice::FreeSource(std::uint32_t source) {
    if (source == 0) return;
    MakeCurrent();
    // Stopping comes first because OpenAL refuses to change the buffer of a playing or paused
    // source. Detaching also lets that buffer be deleted, which fails while a source holds it.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourceRewind(source);
    mHandles->freeSources.push_back(source);
}

std::uint32_t AudioDevice::NewBuffer(int channels, int sampleRate, std::span<const std::int16_t> samples) {
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // OpenAL copies the samples, so the caller may drop them afterwards. The size is in bytes:
    // 1000 stereo frames are 2000 samples, or 4000 bytes.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void AudioDevice::DeleteBuffer(std::uint32_t buffer) {
    if (buffer == 0) return;
    MakeCurrent();
    ALuint name = buffer;
    alDeleteBuffers(1, &name);
}

void AudioDevice::Render(std::span<float> interleavedStereo) {
    // Only a loopback device has renderSamples set, and fewer than two floats do not make a frame.
    if (!mLoopback || interleavedStereo.size() < 2) return;
    MakeCurrent();
    // The count is in frames of two floats: 1024 floats ask for 512 frames, and with 1025 the last
    // float is left untouched.
    mHandles->renderSamples(mHandles->device, interleavedStereo.data(),
                            static_cast<ALCsizei>(interleavedStereo.size() / 2));
}

}  // namespace Brakk::Engine
