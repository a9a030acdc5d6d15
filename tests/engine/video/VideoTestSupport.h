#pragma once
// Test videos, made once per test run with the ffmpeg program into a scratch content folder:
//   videos/tone.mp4     2 s of the moving test card at 24 pictures a second, with a 440 Hz tone
//   videos/colours.mp4  1 s of red, then 1 s of blue, without sound
//   videos/garbage.mp4  text that is no video at all

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Brakk::Engine::Testing {

inline const std::filesystem::path& VideoContent() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("brakk-video-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "videos");
        // H.264 where the encoder is there, else the plain MPEG-4 one that every ffmpeg has.
        std::string pick =
            "if ffmpeg -hide_banner -encoders 2>/dev/null | grep -q libx264; then V='-c:v libx264 -preset "
            "ultrafast'; else V='-c:v mpeg4 -q:v 3'; fi; ";
        std::string out = (path / "videos").string();
        std::string tone = pick +
                           "ffmpeg -v error -y -f lavfi -i testsrc=size=160x90:rate=24 -f lavfi -i "
                           "sine=frequency=440:sample_rate=44100 -t 2 $V -pix_fmt yuv420p -c:a aac '" +
                           out + "/tone.mp4'";
        std::string colours = pick +
                              "ffmpeg -v error -y -f lavfi -i color=c=red:s=160x90:r=24:d=1 -f lavfi -i "
                              "color=c=blue:s=160x90:r=24:d=1 -filter_complex '[0][1]concat=n=2:v=1:a=0' $V "
                              "-pix_fmt yuv420p '" +
                              out + "/colours.mp4'";
        EXPECT_EQ(std::system(tone.c_str()), 0) << "ffmpeg could not make the test video";
        EXPECT_EQ(std::system(colours.c_str()), 0) << "ffmpeg could not make the test video";
        std::ofstream(path / "videos/garbage.mp4") << std::string(4000, 'x') << "not a video at all";
        return path;
    }();
    return folder;
}

// Removes the scratch folder when the test program ends.
struct VideoContentCleanup : ::testing::Environment {
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(
            std::filesystem::temp_directory_path() / ("brakk-video-" + std::to_string(::getpid())), ignored);
    }
};

// Counts what a player said.
struct VideoEvents {
    int prepared = 0, started = 0, finished = 0, failed = 0;
    std::vector<std::string> errors;
};

}  // namespace Brakk::Engine::Testing
