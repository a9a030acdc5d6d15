/*
 * Checks the mixer without playing any sound: the decibel conversions, the group tree built from
 * YAML, the parameters that set group volumes by name, and what happens when a tree is replaced.
 * Most tests load the same small description and then read gains back from its groups. A failed
 * load must leave the current tree in place, while a successful one cuts the old groups loose.
 */
#include "engine/audio/AudioMixer.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Brakk::Engine;
using Brakk::Engine::Testing::LogCapture;

namespace {

// Ambience sits two levels down and exposes no parameter, so it tests inherited gain. Groups
// without a volume start at 0 dB, a gain of 1.
constexpr const char* kMix = R"(
Master:
  parameter: MasterVolume
  groups:
    Music: {parameter: MusicVolume, volume: -6}
    SFX:
      parameter: SFXVolume
      groups:
        Ambience: {volume: -12}
    UI: {parameter: UIVolume}
)";

}  // namespace

TEST(AudioMixer, ConvertsDecibelsWithASilentFloor) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB / 20): -6.0206 / 20 = -0.30103, which gives 0.5. From the floor downwards the
    // result is plain zero.
    for (auto c :
         {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2}, Case{-80, 0}, Case{-200, 0}}) {
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
    }
    EXPECT_FLOAT_EQ(GainToDecibels(1), 0);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(GainToDecibels(0), kSilentDecibels);
    // Zero and negative gains have no logarithm and give the floor, as does 1e-9, which would
    // otherwise be -180 dB.
    EXPECT_FLOAT_EQ(GainToDecibels(-1), kSilentDecibels);
    EXPECT_FLOAT_EQ(GainToDecibels(1e-9f), kSilentDecibels);
}

TEST(AudioMixer, BuildsTheTreeAndMultipliesGainsDownIt) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Load(kMix, "mixer.yaml"));
    std::vector<std::string> names;
    for (auto* group : mixer.Groups()) names.push_back(group->Name());
    // Groups are listed depth first, each parent before its children and siblings in the order
    // written.
    EXPECT_EQ(names, (std::vector<std::string>{"Master", "Music", "SFX", "Ambience", "UI"}));

    // Names are matched without regard to case, for groups and parameters alike.
    MixerGroup* ambience = mixer.FindGroup("ambience");
    ASSERT_NE(ambience, nullptr);
    EXPECT_EQ(ambience->Parent(), mixer.FindGroup("SFX"));
    EXPECT_NEAR(ambience->EffectiveGain(), DecibelsToGain(-12), 1e-5f);

    ASSERT_TRUE(mixer.SetFloat("mastervolume", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", -6.0206f));
    // Master and SFX each halve the signal, so 0.5 * 0.5 = 0.25 is applied on top of the group's
    // own -12 dB.
    EXPECT_NEAR(ambience->EffectiveGain(), 0.25f * DecibelsToGain(-12), 1e-5f);
    EXPECT_NEAR(mixer.FindGroup("Music")->EffectiveGain(), 0.5f * DecibelsToGain(-6), 1e-5f);
    EXPECT_NEAR(mixer.FindGroup("UI")->EffectiveGain(), 0.5f, 1e-5f);

    // Silencing a parent silences everything below it.
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", kSilentDecibels));
    EXPECT_EQ(ambience->EffectiveGain(), 0.0f);
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), kSilentDecibels);
}

TEST(AudioMixer, ParametersRejectUnknownNamesAndNonsenseAndClamp) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Load(kMix, "mixer.yaml"));
    // Ambience is missing from the list because it exposes no parameter.
    EXPECT_EQ(mixer.Parameters(),
              (std::vector<std::string>{"MasterVolume", "MusicVolume", "SFXVolume", "UIVolume"}));
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", -3));
    EXPECT_FALSE(mixer.GetFloat("NoSuchVolume").has_value());
    // NaN is refused, not clamped, and the -6 from the description stays. Numbers out of range are
    // accepted and clamped.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -6.0f);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -500));
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), kSilentDecibels);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", 100));
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), kMaxDecibels);
}

TEST(AudioMixer, ABadDescriptionIsReportedWithItsLineAndKeepsTheCurrentTree) {
    struct Case {
        const char* yaml;
        const char* message;
    };
    // Parameters 'V' and 'v' clash because case is ignored. For the unclosed list only the file
    // prefix is checked, as the rest is the parser's wording.
    const Case cases[] = {
        {"Master:\n  groups:\n    Music: {colour: red}\n",
         "mixer.yaml:3: mixer: group 'Music': unknown field 'colour'"},
        {"Master:\n  parameter: V\n  groups:\n    Music: {parameter: v}\n",
         "mixer.yaml:4: mixer: parameter 'v' is exposed twice"},
        {"Master:\n  volume: loud\n", "mixer.yaml:2: mixer: group 'Master': volume must be a number of dB"},
        {"Master: {}\nOther: {}\n", "the mixer is a map with one root group"},
        {"Master: [1, 2\n", "mixer.yaml:"},
        {"Master:\n  groups: [Music]\n",
         "mixer.yaml:2: mixer: group 'Master': groups must be a map of groups"},
    };
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Load(kMix, "mixer.yaml"));
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(mixer.Load(c.yaml, "mixer.yaml")) << c.yaml;
        EXPECT_EQ(log.Errors(), 1) << c.yaml;
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();
        // The failed descriptions have no such group, so finding it proves the old tree is still
        // in use.
        EXPECT_NE(mixer.FindGroup("Ambience"), nullptr) << c.yaml;
    }
}

TEST(AudioMixer, GroupsOfAReplacedTreeNoLongerBelongToIt) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Load(kMix, "mixer.yaml"));
    // Sharing ownership keeps the group alive when Load drops its tree; a bare pointer would
    // dangle.
    auto held = mixer.FindGroup("Ambience")->shared_from_this();
    EXPECT_TRUE(mixer.Owns(*held));
    // The new tree has an Ambience as well, so Owns must go by the object and not by its name.
    ASSERT_TRUE(mixer.Load("Main:\n  groups: {Ambience: {}}\n", "other.yaml"));
    EXPECT_FALSE(mixer.Owns(*held));
    // Its parents are gone with the old tree; it stands alone and reads safely.
    EXPECT_EQ(held->Parent(), nullptr);
    EXPECT_NEAR(held->EffectiveGain(), DecibelsToGain(-12), 1e-5f);
    EXPECT_EQ(mixer.Root().Name(), "Main");
}
