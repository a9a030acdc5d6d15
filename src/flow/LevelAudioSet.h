#pragma once
// A level's sounds: its music for each kind of play, its jingles, its looping ambience and the table of
// one-shot effects that animations, scripts, mini games and applause name. Used through a copy per owner.

#include "core/ExtendedSO.h"
#include "logic/services/LogicServices.h"

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
class Value;
}

namespace Brakk::Game {

// A clip with the volume it plays at (linear, 0..1).
struct GameAudioClip {
    std::shared_ptr<Engine::AudioClip> Clip;
    float Volume = 1.0f;

    template <class F>
    static void Reflect(F& f) {
        f.Field("clip", &GameAudioClip::Clip);
        f.Field("volume", &GameAudioClip::Volume);
    }

    // The clip's name (its file name without folder and extension), "" without a clip.
    std::string AssetName() const { return Clip ? Clip->Name() : std::string(); }
    bool HasAudio() const { return Clip != nullptr; }
};

// Drops entries without a clip and later entries whose clip name repeats (ignoring case), then orders
// the rest by clip name. A list of fewer than two entries stays as it is.
void SortAndClean(std::vector<GameAudioClip>& clips);

class LevelAudioSet : public Core::ExtendedSOOf<LevelAudioSet> {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("ambienceClip", &LevelAudioSet::ambienceClip);
        f.Field("musicNormal", &LevelAudioSet::musicNormal);
        f.Field("musicSlow", &LevelAudioSet::musicSlow);
        f.Field("musicFast", &LevelAudioSet::musicFast);
        f.Field("musicTitle", &LevelAudioSet::musicTitle);
        f.Field("musicMiniGame", &LevelAudioSet::musicMiniGame);
        f.Field("jingleStart", &LevelAudioSet::jingleStart);
        f.Field("jingleCaught", &LevelAudioSet::jingleCaught);
        f.Field("jingleFailed", &LevelAudioSet::jingleFailed);
        f.Field("jingleGameWon", &LevelAudioSet::jingleGameWon);
        f.Field("jingleGameWonPerfect", &LevelAudioSet::jingleGameWonPerfect);
        f.Field("jingleJoke", &LevelAudioSet::jingleJoke);
        f.Field("actionInterrupt", &LevelAudioSet::actionInterrupt);
        f.Field("alarm", &LevelAudioSet::alarm);
        f.Field("gameAudioClips", &LevelAudioSet::gameAudioClips);
    }

    GameAudioClip ambienceClip;
    std::shared_ptr<Engine::AudioClip> musicNormal, musicSlow, musicFast, musicTitle, musicMiniGame;
    std::shared_ptr<Engine::AudioClip> jingleStart, jingleCaught, jingleFailed, jingleGameWon,
        jingleGameWonPerfect, jingleJoke, actionInterrupt, alarm;
    std::vector<GameAudioClip> gameAudioClips;

    std::vector<GameAudioClip>& GameAudioClips() { return gameAudioClips; }

    // Normal serves Caught as well; Silence and UnSpecified have none.
    std::shared_ptr<Engine::AudioClip> GetMusicClip(Logic::MusicType type) const;
    std::shared_ptr<Engine::AudioClip> GetJingleClip(Logic::JingleType type) const;
    bool HasAmbienceClip() const { return ambienceClip.HasAudio(); }
    const GameAudioClip* GetAmbienceClip() const { return HasAmbienceClip() ? &ambienceClip : nullptr; }
    // The first effect of that name (ignoring case), else the ambience when its name matches.
    const GameAudioClip* GetAudioClip(std::string_view name) const;
    // The content paths of the sounds a set's document names, in its order: each clip field's, and the
    // clip of each entry with a volume.
    static std::vector<std::string> SoundPaths(const Engine::Value& document);

  protected:
    // Lets go of the audio data of the listed clips.
    void OnDestroyed() override;
};

}  // namespace Brakk::Game
