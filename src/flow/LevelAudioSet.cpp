/*
 * Finds a level's clips by kind or by name, tidies its effect list and reads the sound paths out
 * of a set's document. The path reader works on the document alone and needs no set, so sounds can
 * be known before one is built. The lookups hand out what the set's fields hold and give null for
 * a kind or name that has no clip.
 */
#include "flow/LevelAudioSet.h"

#include "engine/base/Names.h"
#include "engine/scene/Value.h"

#include <algorithm>

namespace Brakk::Game {

using Logic::JingleType;
using Logic::MusicType;

void SortAndClean(std::vector<GameAudioClip>& clips) {
    if (clips.size() < 2) return;
    std::vector<GameAudioClip> kept;
    for (GameAudioClip& entry : clips) {
        if (!entry.Clip) continue;
        std::string name = entry.AssetName();
        // Compares with the entries already kept, so the first of a repeated name wins: Bell,
        // horn, bell leaves Bell and horn.
        bool repeated = std::ranges::any_of(
            kept, [&](const GameAudioClip& other) { return Engine::NameEquals(other.AssetName(), name); });
        if (!repeated) kept.push_back(std::move(entry));
    }
    // Sorting comes after dropping repeats, so that the list's own order decides which one stays.
    // This order is case-sensitive: Zip comes before bell.
    std::ranges::stable_sort(
        kept, [](const GameAudioClip& a, const GameAudioClip& b) { return a.AssetName() < b.AssetName(); });
    clips = std::move(kept);
}

std::vector<std::string> LevelAudioSet::SoundPaths(const Engine::Value& document) {
    std::vector<std::string> paths;
    // An entry is either a bare path or a map with a clip key: a map with clip a.wav and volume
    // 0.5 adds a.wav.
    auto clipOf = [&](const Engine::Value& entry) {
        if (entry.IsScalar() && !entry.Text().empty()) {
            paths.push_back(entry.Text());
        } else if (entry.IsMap()) {
            for (const auto& [key, value] : entry.Entries()) {
                if (key == "clip" && value.IsScalar() && !value.Text().empty()) paths.push_back(value.Text());
            }
        }
    };
    if (!document.IsMap()) return paths;
    for (const auto& [key, value] : document.Entries()) {
        // This entry's text would otherwise be collected as a path.
        if (key == "class") continue;
        if (value.IsList()) {
            for (const Engine::Value& item : value.Items()) clipOf(item);
        } else {
            clipOf(value);
        }
    }
    return paths;
}

std::shared_ptr<Engine::AudioClip> LevelAudioSet::GetMusicClip(MusicType type) const {
    switch (type) {
        case MusicType::Normal:
        case MusicType::Caught:
            return musicNormal;
        case MusicType::Slow:
            return musicSlow;
        case MusicType::Fast:
            return musicFast;
        case MusicType::Title:
            return musicTitle;
        case MusicType::MiniGame:
            return musicMiniGame;
        default:
            return nullptr;
    }
}

std::shared_ptr<Engine::AudioClip> LevelAudioSet::GetJingleClip(JingleType type) const {
    switch (type) {
        case JingleType::Start:
            return jingleStart;
        case JingleType::Caught:
            return jingleCaught;
        case JingleType::Failed:
            return jingleFailed;
        case JingleType::GameWon:
            return jingleGameWon;
        case JingleType::GameWonPerfect:
            return jingleGameWonPerfect;
        case JingleType::Joke:
            return jingleJoke;
        case JingleType::ActionInterrupt:
            return actionInterrupt;
        case JingleType::Alarm:
            return alarm;
    }
    return nullptr;
}

// The pointer leads into this set, so it holds only while the set lives and gameAudioClips is not
// changed.
const GameAudioClip* LevelAudioSet::GetAudioClip(std::string_view name) const {
    for (const GameAudioClip& entry : gameAudioClips) {
        if (entry.Clip && Engine::NameEquals(entry.AssetName(), name)) return &entry;
    }
    if (Engine::NameEquals(ambienceClip.AssetName(), name)) return &ambienceClip;
    return nullptr;
}

void LevelAudioSet::OnDestroyed() {
    ExtendedSOOf<LevelAudioSet>::OnDestroyed();
    // The entries keep their place and volume, but GetAudioClip skips them from here on. The audio
    // data itself goes when its last shared owner lets go.
    for (GameAudioClip& entry : gameAudioClips) entry.Clip.reset();
}

}  // namespace Brakk::Game
