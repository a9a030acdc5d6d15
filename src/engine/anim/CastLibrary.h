#pragma once
// The cast: every character's puppet clips, read from the content folder's "cast" folder.
//
//   rigs/<rig>.yaml        bones (name, parent, what they draw) and the draw order of each view
//   motions.yaml           the shared keyframed motions of the people rig; another rig names its own
//                          file in its "motions" line
//   effects.yaml/.svg      stars, soot, smoke, splash, sparks
//   props.yaml/.svg        props held in the hand
//   <character>/skin.yaml  the rig it uses and, per view, its SVG drawing and joints; what it can wear
//                          ("wears": part -> bone, drawn from the views' "wear-<part>" groups)
//   <character>/anims.yaml its named animations, one line each
//
// The shared files are read on the first request, and a character the first time it is asked for, unless
// `Preload` has set them reading on worker threads already; a request then waits for what it needs. Files
// that do not depend on each other (the motions, effects and props; a skin's views and its animation list)
// are read side by side. Content errors are logged with file and line, on the main thread and in the order
// of the files, and skip what they concern; the rest still loads.

#include "engine/anim/Clip.h"
#include "engine/anim/Puppet.h"
#include "engine/scene/Engine.h"

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

// Function name of the clip events that play a sound; their parameter is the sound's asset path.
inline constexpr std::string_view SoundEventFunction = "OnAnimAudioTrigger";
// Function names of the clip events that put a worn part on and take it off; their parameter is the
// part's name in the skin ("huntinghat"). The node's PuppetRenderer takes them.
inline constexpr std::string_view WearEventFunction = "OnAnimWear";
inline constexpr std::string_view TakeOffEventFunction = "OnAnimTakeOff";

// An engine service, so that the engine owns every loaded character.
class CastLibrary : public EngineService {
  public:
    // `contentPrefix` is the cast folder's path in the content folder, for the sprites of its parts.
    explicit CastLibrary(std::filesystem::path castFolder, std::string contentPrefix = "cast/");
    ~CastLibrary() override;
    CastLibrary(const CastLibrary&) = delete;
    CastLibrary& operator=(const CastLibrary&) = delete;

    // The character's clips in authored order (the first is its default), empty for an unknown one.
    std::span<const std::shared_ptr<const Clip>> Clips(std::string_view character);
    // A clip by character and animation name (both ignoring case); nullptr, logged, when missing.
    std::shared_ptr<const Clip> FindClip(std::string_view character, std::string_view animation);

    // A motion of the rig (by default the people rig's); nullptr when there is none.
    std::shared_ptr<const Motion> FindMotion(std::string_view name, std::string_view rig = "people");
    std::shared_ptr<const Skin> FindSkin(std::string_view character);
    // Every character folder, by name.
    std::vector<std::string> CharacterNames() const;

    // Starts reading the shared files and these characters on worker threads, so that their first request
    // finds them read or under way. Unknown names are left to that request, which reports them.
    void Preload(std::span<const std::string> characters);
    // Whether none of these characters, nor the shared files, is still being read on a worker.
    bool HasRead(std::span<const std::string> characters) const;

    // Content errors logged so far.
    int ErrorCount() const { return mErrors; }

  private:
    using MotionMap = std::map<std::string, std::shared_ptr<const Motion>, std::less<>>;
    // What every character refers to: the rigs, their motions, the effects and the held props.
    struct Shared {
        std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs;
        std::map<std::string, MotionMap, std::less<>> motions;  // by rig
        std::map<std::string, std::shared_ptr<const Effect>, std::less<>> effects;
        std::map<std::string, std::shared_ptr<const HeldProp>, std::less<>> props;
        std::vector<std::string> errors;  // reported once, by the main thread
    };
    struct Character {
        std::shared_ptr<const Skin> skin;
        std::vector<std::shared_ptr<const Clip>> clips;
    };
    struct CharacterRead {
        Character character;
        std::vector<std::string> errors;
    };
    struct Loader;
    static std::shared_ptr<Shared> ReadShared(const std::filesystem::path& folder, const std::string& prefix);
    static CharacterRead ReadCharacter(const std::filesystem::path& folder, const std::string& prefix,
                                       const Shared& shared, const std::string& key);

    Character* LoadCharacter(std::string_view name);
    const Shared& LoadShared();
    bool IsCharacterFolder(const std::string& key) const;
    // Logs content errors read on a worker (or here) and counts them.
    void Report(std::vector<std::string>& errors);

    std::filesystem::path mFolder;
    std::string mContentPrefix;
    // The shared files once they are in; never changed after, so that workers read them freely.
    std::shared_ptr<Shared> mShared;
    std::shared_future<std::shared_ptr<Shared>> mSharedReading;
    std::map<std::string, std::future<CharacterRead>, std::less<>> mReading;  // characters under way
    std::map<std::string, std::unique_ptr<Character>, std::less<>> mCharacters;
    int mErrors = 0;
};

}  // namespace Brakk::Engine
