#pragma once
// The mix: a small tree of gain groups (Master above Music, SFX, UI ...) that every voice plays through.
// Each group has a volume in decibels, and may expose it to code under a parameter name ("MusicVolume").
// A group's effective gain is the product of the linear gains from it up to the root.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

// The quietest volume a group can have: at this level and below it is silent.
inline constexpr float kSilentDecibels = -80.0f;
// The loudest a group may be turned up.
inline constexpr float kMaxDecibels = 20.0f;

// Linear gain of a level in dB; kSilentDecibels and below give exactly 0.
float DecibelsToGain(float decibels);
// dB of a linear gain; 0 and below give kSilentDecibels.
float GainToDecibels(float gain);

class MixerGroup : public std::enable_shared_from_this<MixerGroup> {
  public:
    MixerGroup(std::string name, const std::shared_ptr<MixerGroup>& parent)
        : mName(std::move(name)), mParent(parent) {}
    MixerGroup(const MixerGroup&) = delete;
    MixerGroup& operator=(const MixerGroup&) = delete;

    const std::string& Name() const { return mName; }
    // None for the root.
    MixerGroup* Parent() const { return mParent.lock().get(); }
    const std::vector<std::shared_ptr<MixerGroup>>& Children() const { return mChildren; }
    // The name of the exposed volume parameter, or "" when the volume is not exposed.
    const std::string& VolumeParameter() const { return mParameter; }

    // This group's own volume in dB, clamped to kSilentDecibels..kMaxDecibels.
    float Volume() const { return mVolume; }
    void SetVolume(float decibels);
    // Linear gain of this group alone, then of the path to the root.
    float Gain() const { return DecibelsToGain(mVolume); }
    float EffectiveGain() const;
    bool IsDescendantOf(const MixerGroup& other) const;

  private:
    friend class AudioMixer;
    std::string mName;
    std::weak_ptr<MixerGroup> mParent;  // owned by the parent's children list
    std::string mParameter;
    float mVolume = 0;
    std::vector<std::shared_ptr<MixerGroup>> mChildren;
};

class AudioMixer {
  public:
    // A mixer with a single root group "Master" and no exposed parameters.
    AudioMixer();

    // Replaces the tree with the one described in YAML (see content/audio/mixer.yaml). On an error
    // (logged with `sourceName` and the line) the current tree stays and the result is false.
    // Groups of the old tree that are still held elsewhere no longer belong to the mixer; voices routed to
    // them play through the root instead.
    bool Load(std::string_view yamlText, std::string_view sourceName);
    bool LoadFile(const std::filesystem::path& file);

    MixerGroup& Root() const { return *mRoot; }
    // The first group of that name, depth first, compared without regard to case; none when absent.
    MixerGroup* FindGroup(std::string_view name) const;
    std::vector<MixerGroup*> Groups() const;

    // Exposed parameters by name (without regard to case), in dB. Setting an unknown or non-finite
    // value changes nothing and returns false.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;
    std::vector<std::string> Parameters() const;

    // Whether a group belongs to this mixer's current tree.
    bool Owns(const MixerGroup& group) const;

  private:
    class Parser;
    static std::shared_ptr<MixerGroup> AddChild(const std::shared_ptr<MixerGroup>& parent, std::string name);
    static void SetParameterName(MixerGroup& group, std::string parameter) {
        group.mParameter = std::move(parameter);
    }
    MixerGroup* FindParameter(std::string_view parameter) const;

    std::shared_ptr<MixerGroup> mRoot;
};

}  // namespace Brakk::Engine
