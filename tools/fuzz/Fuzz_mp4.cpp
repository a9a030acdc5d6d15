// Feeds arbitrary bytes to the films' MP4 reader. A refusal is fine; a crash, a sanitizer report, a huge
// allocation or a track whose samples lie outside the file is a finding.

#include "engine/video/Mp4File.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Brakk::Engine;
    Mp4File file;
    std::string error;
    if (!file.OpenBytes(std::span(data, size), error)) {
        if (error.empty()) std::abort();  // a refusal says why
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    for (const Mp4Track& track : file.Tracks()) {
        if (track.samples.size() > Mp4File::kMaxSamples || track.timeScale == 0) std::abort();
        for (const Mp4Sample& sample : track.samples) {
            bytes.resize(sample.size);
            if (!file.Read(sample, bytes.data(), error)) std::abort();
        }
    }
    return 0;
}
