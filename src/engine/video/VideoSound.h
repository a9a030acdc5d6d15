#pragma once
// The sound track of a video file, decoded whole into a clip: 16-bit PCM, mono or stereo, at the track's
// own sample rate. The sound service reads only the game's sound files; a film's track is read here, with
// the same FFmpeg that decodes its pictures.

#include <filesystem>
#include <memory>
#include <string>

namespace Brakk::Engine {

class AudioClip;

// The clip is known by `name`. None when the file has no sound track or it cannot be decoded, with
// `error` saying why. A track damaged part way gives what was decoded before the damage, and `error` says
// why the rest is missing.
std::shared_ptr<AudioClip> DecodeVideoSound(const std::filesystem::path& file, std::string name,
                                            std::string& error);

}  // namespace Brakk::Engine
