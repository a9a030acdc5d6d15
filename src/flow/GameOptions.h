#pragma once
// The player's settings: camera and control preferences, the tutorial level, the preferred input device,
// the volumes and their mute flags, the frame-rate display, the HUD size and the language. Stored as one
// compact JSON object whose keys are the field names, in field order.

#include "flow/OptionTypes.h"
#include "platform/SystemLanguage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Brakk::Game {

class GameOptions {
  public:
    bool AutoTrickCam = true;
    bool LockControls = false;
    std::int32_t TutorialLevel = 1;
    std::int32_t PreferredInput = 0;  // an InputDevice value
    float MasterVolume = 0.6f;        // linear, 0..1
    float EffectsVolume = 1.0f;
    float MusicVolume = 0.75f;
    bool MasterMute = false;
    bool EffectsMute = false;
    bool MusicMute = false;
    bool ShowFPS = false;
    bool AllowHUDScaling = true;
    std::int32_t HUDScalePreset = 0;  // a HUDPreset value
    std::string LanguageCode;

    // The defaults: the HUD preset that suits the screen and the device language's code.
    GameOptions();
    // The defaults, then the values of the text's keys, the volumes clamped into 0..1. A key that is
    // missing or holds another kind of value keeps its default. Raises Core::FormatException when the
    // text is no JSON object.
    static GameOptions FromJson(std::string_view json);

    // Copies all fields of the other record (nothing for none), clamping the volumes into 0..1.
    void CloneFrom(const GameOptions* other);
    std::string ToJson() const;

    // The stored preset when it is a HUDPreset value, else Default.
    HUDPreset GetHUDScalePreset() const;
    void SetHUDScalePreset(HUDPreset preset) { HUDScalePreset = static_cast<std::int32_t>(preset); }
    // The stored device when it is an InputDevice value, else None.
    InputDevice GetPreferredInput() const;
    void SetPreferredInput(InputDevice device) { PreferredInput = static_cast<std::int32_t>(device); }

    // The code of the device's language: "ar", "fr", "de", "hu", "in", "it", "ja", "pl", "ru", "es",
    // "zh" for simplified Chinese, else "en".
    static std::string GetPlatformLanguage();
    static std::string LanguageCodeOf(Platform::Commons::SystemLanguage language);

    // Where new records take their screen and device defaults from. The UI layer sets the preset
    // source at start-up; until then new records get Default. The language source is the device's.
    static void SetBestHUDPresetSource(std::function<HUDPreset()> source);
    static void SetDeviceLanguageSource(std::function<Platform::Commons::SystemLanguage()> source);
};

}  // namespace Brakk::Game
