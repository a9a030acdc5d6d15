#pragma once
// Helpers for the audio tests: a scratch content folder, sine waves written as WAV files, a log that
// collects what was said, and measures of rendered sound.

#include "engine/base/Log.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Engine::Testing {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        static int counter = 0;
        mPath = std::filesystem::temp_directory_path() /
                ("brakk-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(mPath);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    const std::filesystem::path& Path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

// Writes a 16-bit PCM WAV of a sine on every channel.
inline void WriteSineWav(const std::filesystem::path& file, int channels, int sampleRate, float seconds,
                         float frequency = 440.0f, float amplitude = 0.5f) {
    std::filesystem::create_directories(file.parent_path());
    auto frames = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    std::vector<std::int16_t> samples;
    for (std::uint32_t i = 0; i < frames; ++i) {
        auto value = static_cast<std::int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2.0 * M_PI * frequency * i / sampleRate)));
        for (int c = 0; c < channels; ++c) samples.push_back(value);
    }
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(sampleRate));
    u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Installs itself as the current log for its lifetime and keeps every record.
class LogCapture {
  public:
    LogCapture() {
        mLog.SetEcho(false);
        mLog.AddSink([this](const LogRecord& record) { mRecords.push_back(record); });
        mLog.Install();
    }
    ~LogCapture() { mLog.Uninstall(); }
    int Errors() const { return mLog.ErrorCount(); }
    std::string Text() const {
        std::string text;
        for (auto& record : mRecords) text += record.text + "\n";
        return text;
    }

  private:
    Log mLog;
    std::vector<LogRecord> mRecords;
};

// Root mean square of one channel of interleaved stereo.
inline float ChannelRms(std::span<const float> stereo, int channel) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++count) {
        sum += static_cast<double>(stereo[i]) * stereo[i];
    }
    return count ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

}  // namespace Brakk::Engine::Testing
