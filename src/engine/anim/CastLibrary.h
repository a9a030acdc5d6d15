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
// The shared files are read on the first request, and a character the first time it is asked for. Content
// errors are logged with file and line and skip what they concern; the rest still loads.

#include "engine/anim/Clip.h"
#include "engine/anim/Puppet.h"
#include "engine/scene/Engine.h"

#include <filesystem>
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

    // Content errors logged so far.
    int ErrorCount() const { return mErrors; }

  private:
    struct Character {
        std::shared_ptr<const Skin> skin;
        std::vector<std::shared_ptr<const Clip>> clips;
    };
    struct Loader;

    Character* LoadCharacter(std::string_view name);
    void LoadShared();

    std::filesystem::path mFolder;
    std::string mContentPrefix;
    std::map<std::string, std::shared_ptr<const Rig>, std::less<>> mRigs;
    using MotionMap = std::map<std::string, std::shared_ptr<const Motion>, std::less<>>;
    std::map<std::string, MotionMap, std::less<>> mMotions;  // by rig
    std::map<std::string, std::shared_ptr<const Effect>, std::less<>> mEffects;
    std::map<std::string, std::shared_ptr<const HeldProp>, std::less<>> mProps;
    std::map<std::string, std::unique_ptr<Character>, std::less<>> mCharacters;
    int mErrors = 0;
    bool mSharedLoaded = false;
};

}  // namespace Brakk::Engine
