/*
 * Builds the tree of gain groups from YAML and answers lookups by walking it. Load hands the text
 * to a Parser, which fills a new tree under a root of its own, and mRoot is replaced only once the
 * whole text has been accepted. The lookups by group or parameter name search the current tree on
 * each call, so there is no index to keep in step after a Load.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Brakk::Engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

// The floor keeps tiny gains in range: 0.00001 would be -100 dB and comes out as -80. NaN takes
// the first return.
float GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilentDecibels;
    return std::max(kSilentDecibels, 20.0f * std::log10(gain));
}

// A non-finite level leaves the old volume in place, since clamp would let NaN through into the
// gain of this group and those below it.
void MixerGroup::SetVolume(float decibels) {
    if (!std::isfinite(decibels)) return;
    mVolume = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
}

// A group at -20 dB under a root at -20 dB gets 0.1 * 0.1 = 0.01; one silent group on the path
// makes the result 0.
float MixerGroup::EffectiveGain() const {
    float gain = Gain();
    for (MixerGroup* group = Parent(); group; group = group->Parent()) gain *= group->Gain();
    return gain;
}

// A group counts as its own descendant, which Owns needs in order to accept the root itself.
bool MixerGroup::IsDescendantOf(const MixerGroup& other) const {
    for (const MixerGroup* group = this; group; group = group->Parent()) {
        if (group == &other) return true;
    }
    return false;
}

AudioMixer::AudioMixer() : mRoot(std::make_shared<MixerGroup>("Master", nullptr)) {}

namespace {

// Visits a group before its children, and the children in the order they were added. The name
// lookups rely on this for which match comes first.
template <class F>
void VisitGroups(MixerGroup& group, F&& visit) {
    visit(group);
    for (auto& child : group.Children()) VisitGroups(*child, visit);
}

}  // namespace

// Reads one group map at a time, keeping the parameter names seen so far.
class AudioMixer::Parser {
  public:
    explicit Parser(std::string_view source) : mSource(source) {}

    // One group and its children; false after logging the first error.
    bool Parse(const std::string& name, const YAML::Node& node, const std::shared_ptr<MixerGroup>& group) {
        // A name with nothing after it is a valid group: 0 dB, no parameter, no children.
        if (node.IsNull()) return true;
        if (!node.IsMap()) return Fail(node, fmt::format("group '{}' must be a map", name));
        for (auto entry : node) {
            auto key = entry.first.as<std::string>();
            const YAML::Node& value = entry.second;
            if (key == "volume") {
                float decibels = 0;
                if (!value.IsScalar() || !YAML::convert<float>::decode(value, decibels) ||
                    !std::isfinite(decibels)) {
                    return Fail(value, fmt::format("group '{}': volume must be a number of dB", name));
                }
                group->SetVolume(decibels);
            } else if (key == "parameter") {
                auto parameter = value.IsScalar() ? value.as<std::string>() : std::string();
                if (parameter.empty())
                    return Fail(value, fmt::format("group '{}': parameter must be a name", name));
                // The list is shared by all levels of the recursion, so a name may occur once in
                // the whole tree; FindParameter would only reach the first of two.
                if (std::any_of(mParameters.begin(), mParameters.end(),
                                [&](const std::string& p) { return NameEquals(p, parameter); })) {
                    return Fail(value, fmt::format("parameter '{}' is exposed twice", parameter));
                }
                mParameters.push_back(parameter);
                SetParameterName(*group, parameter);
            } else if (key == "groups") {
                if (!value.IsMap())
                    return Fail(value, fmt::format("group '{}': groups must be a map of groups", name));
                for (auto child : value) {
                    auto childName = child.first.as<std::string>();
                    if (childName.empty()) return Fail(child.first, "a group needs a name");
                    // The child joins its parent before its own map is read. If that reading
                    // fails, Load drops the whole unfinished tree.
                    auto childGroup = AddChild(group, childName);
                    if (!Parse(childName, child.second, childGroup)) return false;
                }
            } else {
                return Fail(entry.first, fmt::format("group '{}': unknown field '{}'", name, key));
            }
        }
        return true;
    }

    bool Fail(const YAML::Node& node, const std::string& message) {
        // yaml-cpp counts lines from 0.
        Log::Error("{}:{}: mixer: {}", mSource, node.Mark().line + 1, message);
        return false;
    }

  private:
    std::string_view mSource;
    std::vector<std::string> mParameters;
};

// The parent owns the child and the child refers back weakly, so no ownership cycle keeps a
// dropped tree alive.
std::shared_ptr<MixerGroup> AudioMixer::AddChild(const std::shared_ptr<MixerGroup>& parent,
                                                 std::string name) {
    auto child = std::make_shared<MixerGroup>(std::move(name), parent);
    parent->mChildren.push_back(child);
    return child;
}

bool AudioMixer::Load(std::string_view yamlText, std::string_view sourceName) {
    YAML::Node document;
    try {
        document = YAML::Load(std::string(yamlText));
    } catch (const YAML::Exception& e) {
        Log::Error("{}:{}: mixer: {}", sourceName, e.mark.line + 1, e.msg);
        return false;
    }
    Parser parser(sourceName);
    // Empty text parses to a null node and is turned down here as well.
    if (!document.IsMap() || document.size() != 1) {
        return parser.Fail(document, "the mixer is a map with one root group");
    }
    auto entry = *document.begin();
    auto rootName = entry.first.as<std::string>();
    auto root = std::make_shared<MixerGroup>(rootName, nullptr);
    // Reading a key as a string throws when the key is itself a map or a list; that ends the load
    // like any other error.
    try {
        if (!parser.Parse(rootName, entry.second, root)) return false;
    } catch (const YAML::Exception& e) {
        Log::Error("{}:{}: mixer: {}", sourceName, e.mark.line + 1, e.msg);
        return false;
    }
    // Raw pointers handed out earlier by FindGroup or Groups may dangle from here on, as the old
    // tree loses its owner.
    mRoot = std::move(root);
    return true;
}

bool AudioMixer::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("mixer: cannot read '{}'", file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Load(text.str(), file.string());
}

MixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    MixerGroup* found = nullptr;
    // The walk does not stop at a match; testing `found` keeps later ones from replacing it.
    VisitGroups(*mRoot, [&](MixerGroup& group) {
        if (!found && NameEquals(group.Name(), name)) found = &group;
    });
    return found;
}

std::vector<MixerGroup*> AudioMixer::Groups() const {
    std::vector<MixerGroup*> groups;
    VisitGroups(*mRoot, [&](MixerGroup& group) { groups.push_back(&group); });
    return groups;
}

MixerGroup* AudioMixer::FindParameter(std::string_view parameter) const {
    MixerGroup* found = nullptr;
    VisitGroups(*mRoot, [&](MixerGroup& group) {
        // Without the check for empty, asking for "" would match the first group that exposes
        // nothing.
        if (!found && !group.VolumeParameter().empty() && NameEquals(group.VolumeParameter(), parameter)) {
            found = &group;
        }
    });
    return found;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    MixerGroup* group = FindParameter(parameter);
    if (!group || !std::isfinite(decibels)) return false;
    group->SetVolume(decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (MixerGroup* group = FindParameter(parameter)) return group->Volume();
    return std::nullopt;
}

std::vector<std::string> AudioMixer::Parameters() const {
    std::vector<std::string> names;
    VisitGroups(*mRoot, [&](MixerGroup& group) {
        if (!group.VolumeParameter().empty()) names.push_back(group.VolumeParameter());
    });
    return names;
}

// Compares by identity, not by name: a group of a replaced tree climbs to another root, or to a
// parent that is gone, and is refused.
bool AudioMixer::Owns(const MixerGroup& group) const {
    return group.IsDescendantOf(*mRoot);
}

}  // namespace Brakk::Engine
