/*
 * Supplies clips made of a list of pictures and the loader that builds them from content.
 * AddPropClipLoader puts itself in front of the registered clip loader: paths below "cast/" go to
 * that one, other paths to LoadPropClip. LoadPropClip reads one named entry of a YAML document and
 * turns its frames, rate, loop flag and sounds into a SpriteClip. During playback SpriteAt maps
 * the clip's time to a picture.
 */
#include "world/anim/SpriteClip.h"

#include "world/anim/EntityAnimation.h"

#include "engine/anim/CastLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <charconv>

namespace Brakk::Game {

// The length follows from the frame count: 12 frames at 24 a second last 0.5 seconds. The base
// class is initialised before mFrames, so the count is read before the list is moved away.
SpriteClip::SpriteClip(std::string name, std::vector<std::shared_ptr<Engine::Sprite>> frames, float frameRate,
                       bool loop)
    : Engine::Clip(std::move(name), frames.empty() ? 0.0f : static_cast<float>(frames.size()) / frameRate,
                   frameRate, loop ? Engine::WrapMode::Loop : Engine::WrapMode::Once),
      mFrames(std::move(frames)) {}

// Cuts the time down to a whole frame: 0.1 seconds at 24 frames a second is 2.4, so frame 2. The
// clamp matters at the end, where 0.5 seconds of a 12-frame clip gives 12 and is brought back to
// 11. The picture can be null where one failed to load.
const std::shared_ptr<Engine::Sprite>& SpriteClip::SpriteAt(float seconds) const {
    // The function returns a reference, so the answer for a clip without frames needs an object
    // that outlives the call.
    static const std::shared_ptr<Engine::Sprite> none;
    if (mFrames.empty()) return none;
    int frame = std::clamp(static_cast<int>(seconds * FrameRate()), 0, static_cast<int>(mFrames.size()) - 1);
    return mFrames[static_cast<std::size_t>(frame)];
}

namespace {

// Null with `error` filled means the clip as a whole is unusable. Faults in a single picture or
// sound are only logged, and the clip is still built.
std::shared_ptr<Engine::Asset> LoadPropClip(std::string_view path, std::string& error) {
    auto hash = path.find('#');
    if (hash == std::string_view::npos || !path.substr(0, hash).ends_with(".yaml")) {
        error = std::string(path) + ":0: a prop's clip is named <folder>/<file>.yaml#<animation>";
        return nullptr;
    }
    Engine::Engine* engine = Engine::Engine::Current();
    auto* database = engine ? engine->GetService<Engine::AssetDatabase>() : nullptr;
    if (!database) {
        error = std::string(path) + ":0: no content to read the clip file from";
        return nullptr;
    }
    std::string file(path.substr(0, hash));
    std::string_view name = path.substr(hash + 1);
    const Engine::Value* document = database->Document(file, error);
    if (!document) return nullptr;
    const Engine::Value* entry = nullptr;
    if (document->IsMap()) {
        // The search runs through the whole map, so of several matching keys the last one counts.
        for (const auto& [key, value] : document->Entries()) {
            if (Engine::NameEquals(key, name)) entry = &value;
        }
    }
    if (!entry || !entry->IsMap()) {
        error = file + ":0: no animation '" + std::string(name) + "'";
        return nullptr;
    }

    float fps = EntityAnimation::SpriteAnimFrameRate;
    if (const Engine::Value* v = entry->Get("fps")) {
        double d = 0;
        // Zero and negative rates are refused because the clip's length is the frame count divided
        // by the rate. A missing key keeps the default of 24.
        if (!Engine::Detail::ParseDouble(*v, d) || d <= 0) {
            error = v->Where() + ": fps is a number above 0";
            return nullptr;
        }
        fps = static_cast<float>(d);
    }
    bool loop = false;
    if (const Engine::Value* v = entry->Get("loop"); v && !Engine::Detail::ParseBool(*v, loop)) {
        error = v->Where() + ": loop is true or false";
        return nullptr;
    }
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    if (const Engine::Value* v = entry->Get("frames"); v && v->IsList()) {
        for (const Engine::Value& item : v->Items()) {
            std::string why;
            auto sprite = std::dynamic_pointer_cast<Engine::Sprite>(
                database->Load(item.Text(), typeid(Engine::Sprite), why));
            if (!sprite) {
                // A missing picture leaves a gap in the animation, not a broken clip.
                Engine::Log::Error("{0}", why.empty() ? item.Where() + ": not a picture" : why);
            }
            // The null picture is stored too: dropping it would shift later frames to earlier
            // times and move them against the sounds, which are keyed by frame number.
            frames.push_back(std::move(sprite));
        }
    } else {
        error = entry->Where() + ": a prop's animation lists its frames";
        return nullptr;
    }
    auto clip = std::make_shared<SpriteClip>(std::string(name), std::move(frames), fps, loop);
    if (const Engine::Value* sounds = entry->Get("sounds"); sounds && sounds->IsMap()) {
        for (const auto& [frameText, sound] : sounds->Entries()) {
            int frame = 0;
            auto [end, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
            // The whole key has to be a number from 0 up: "12" is taken, while "12a" and "-1" are
            // logged and skipped without losing the other sounds.
            if (ec != std::errc() || end != frameText.data() + frameText.size() || frame < 0) {
                Engine::Log::Error("{0}: a sound is keyed by its frame number", sound.Where());
                continue;
            }
            clip->AddEvent({clip->FrameTime(frame), std::string(Engine::SoundEventFunction), sound.Text()});
        }
    }
    return clip;
}

}  // namespace

// Call this after the cast's clip loader is registered. The loader present at this moment is
// copied into the new one; with none present, "cast/" paths fail with an error.
void AddPropClipLoader(Engine::Registry& registry) {
    Engine::Registry::Loader previous;
    if (const auto* loader = registry.FindLoader(typeid(Engine::Clip))) previous = *loader;
    registry.AddLoader(typeid(Engine::Clip), [previous](std::string_view path, std::string& error) {
        if (path.starts_with("cast/")) {
            if (previous) return previous(path, error);
            error = std::string(path) + ":0: the cast is not installed";
            return std::shared_ptr<Engine::Asset>();
        }
        return LoadPropClip(path, error);
    });
}

}  // namespace Brakk::Game
