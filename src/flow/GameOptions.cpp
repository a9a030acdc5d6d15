/*
 * Fills a settings record from its defaults and the stored JSON, and writes it back as text. A
 * record starts in the constructor, which asks two replaceable sources for the HUD preset and the
 * language; FromJson then lays the stored values over it and clamps the volumes last. HUD size and
 * input device are kept as plain integers, so a number outside their enums survives a round trip
 * and is only judged by the getters. The sources are shared by all records and affect those
 * constructed after they are set.
 */
#include "flow/GameOptions.h"

#include "core/Exception.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Brakk::Game {

using Platform::Commons::SystemLanguage;

namespace {

// A function-local static exists from its first use, so a source can be set even while other
// static objects are still being initialised.
std::function<HUDPreset()>& BestHUDPresetSource() {
    static std::function<HUDPreset()> source;
    return source;
}

std::function<SystemLanguage()>& DeviceLanguageSource() {
    static std::function<SystemLanguage()> source;
    return source;
}

// Into 0..1; a value that is no number becomes 0.
float Clamp01(float value) {
    if (!(value > 0.0f)) return 0.0f;  // also turns -0 into 0
    return value > 1.0f ? 1.0f : value;
}

// The type of the field picks the overload. Kinds are matched strictly, so a stored 1 or "true"
// leaves a flag at its default.
void Take(const nlohmann::json& json, const char* key, bool& field) {
    auto found = json.find(key);
    if (found != json.end() && found->is_boolean()) field = found->get<bool>();
}

// A number written with a fraction, such as 2.0, counts as floating point and leaves the field
// alone.
void Take(const nlohmann::json& json, const char* key, std::int32_t& field) {
    auto found = json.find(key);
    if (found == json.end()) return;
    if (found->is_number_integer()) {
        // The parser stores integers without a minus sign as unsigned. Reading
        // 18446744073709551615 as signed would wrap to -1 and pass the range check, so each kind
        // is checked in its own type. 3000000000 is above 2147483647 and is ignored.
        if (found->is_number_unsigned()) {
            auto value = found->get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                field = static_cast<std::int32_t>(value);
            }
        } else {
            auto value = found->get<std::int64_t>();
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                field = static_cast<std::int32_t>(value);
            }
        }
    }
}

void Take(const nlohmann::json& json, const char* key, float& field) {
    auto found = json.find(key);
    if (found == json.end() || !found->is_number()) return;
    double value = found->get<double>();
    // Beyond the float range keeps its sign and stays out of range, for clamping.
    double limit = std::numeric_limits<float>::max();
    // Narrowing a double outside the float range is undefined, so it is capped first: 1e300
    // becomes the largest float, which FromJson then clamps to 1.
    field = static_cast<float>(value > limit ? limit : value < -limit ? -limit : value);
}

void Take(const nlohmann::json& json, const char* key, std::string& field) {
    auto found = json.find(key);
    if (found != json.end() && found->is_string()) field = found->get<std::string>();
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// The shortest digits that read back as the same float.
std::string Number(float value) {
    // JSON has no notation for NaN or infinity, and writing one would make the whole text
    // unreadable for FromJson.
    if (!std::isfinite(value)) return "0";
    return fmt::format("{}", value);
}

}  // namespace

GameOptions::GameOptions() {
    auto& preset = BestHUDPresetSource();
    HUDScalePreset = static_cast<std::int32_t>(preset ? preset() : HUDPreset::Default);
    LanguageCode = GetPlatformLanguage();
}

GameOptions GameOptions::FromJson(std::string_view text) {
    nlohmann::json json;
    try {
        // Empty text and numbers too large for a double fail here too, and reach the caller as the
        // same exception type.
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw Core::FormatException(std::string("The settings text is no valid JSON: ") + error.what());
    }
    if (!json.is_object()) throw Core::FormatException("The settings text is no JSON object.");
    // Keys not listed here are ignored, so a new field needs a line here as well as a place in
    // ToJson.
    GameOptions options;
    Take(json, "AutoTrickCam", options.AutoTrickCam);
    Take(json, "LockControls", options.LockControls);
    Take(json, "TutorialLevel", options.TutorialLevel);
    Take(json, "PreferredInput", options.PreferredInput);
    Take(json, "MasterVolume", options.MasterVolume);
    Take(json, "EffectsVolume", options.EffectsVolume);
    Take(json, "MusicVolume", options.MusicVolume);
    Take(json, "MasterMute", options.MasterMute);
    Take(json, "EffectsMute", options.EffectsMute);
    Take(json, "MusicMute", options.MusicMute);
    Take(json, "ShowFPS", options.ShowFPS);
    Take(json, "AllowHUDScaling", options.AllowHUDScaling);
    Take(json, "HUDScalePreset", options.HUDScalePreset);
    Take(json, "LanguageCode", options.LanguageCode);
    options.MasterVolume = Clamp01(options.MasterVolume);
    options.EffectsVolume = Clamp01(options.EffectsVolume);
    options.MusicVolume = Clamp01(options.MusicVolume);
    return options;
}

void GameOptions::CloneFrom(const GameOptions* other) {
    if (!other) return;
    *this = *other;
    // The fields are public and may hold any value, so the copy is clamped again; a NaN volume
    // becomes 0.
    MasterVolume = Clamp01(MasterVolume);
    EffectsVolume = Clamp01(EffectsVolume);
    MusicVolume = Clamp01(MusicVolume);
}

std::string GameOptions::ToJson() const {
    // The language is the one free text. The library quotes and escapes it, and the replace
    // handler puts the replacement character for invalid UTF-8 where the default handler would
    // throw.
    std::string language =
        nlohmann::json(LanguageCode).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Values are matched to keys by position alone, so two swapped flags would still compile.
    // Doubled braces print as single ones.
    return fmt::format(
        "{{\"AutoTrickCam\":{},\"LockControls\":{},\"TutorialLevel\":{},\"PreferredInput\":{},"
        "\"MasterVolume\":{},\"EffectsVolume\":{},\"MusicVolume\":{},\"MasterMute\":{},\"EffectsMute\":{},"
        "\"MusicMute\":{},\"ShowFPS\":{},\"AllowHUDScaling\":{},\"HUDScalePreset\":{},\"LanguageCode\":{}}}",
        Bool(AutoTrickCam), Bool(LockControls), TutorialLevel, PreferredInput, Number(MasterVolume),
        Number(EffectsVolume), Number(MusicVolume), Bool(MasterMute), Bool(EffectsMute), Bool(MusicMute),
        Bool(ShowFPS), Bool(AllowHUDScaling), HUDScalePreset, language);
}

HUDPreset GameOptions::GetHUDScalePreset() const {
    // Relies on the enum running from 0 to Large without gaps. A stored -1 gives Default here, but
    // the field keeps -1 and ToJson writes it again.
    if (HUDScalePreset >= 0 && HUDScalePreset <= static_cast<std::int32_t>(HUDPreset::Large)) {
        return static_cast<HUDPreset>(HUDScalePreset);
    }
    return HUDPreset::Default;
}

InputDevice GameOptions::GetPreferredInput() const {
    if (PreferredInput >= 0 && PreferredInput <= static_cast<std::int32_t>(InputDevice::Touch)) {
        return static_cast<InputDevice>(PreferredInput);
    }
    return InputDevice::None;
}

std::string GameOptions::LanguageCodeOf(SystemLanguage language) {
    // The qualified name matters: unqualified, the call would find this member and recurse without
    // end.
    return Platform::Commons::LanguageCodeOf(language);
}

std::string GameOptions::GetPlatformLanguage() {
    auto& source = DeviceLanguageSource();
    return LanguageCodeOf(source ? source() : Platform::Commons::DeviceSystemLanguage());
}

// An empty function brings back Default. Whatever the source captures must stay alive while it is
// set, since it is called for each newly constructed record.
void GameOptions::SetBestHUDPresetSource(std::function<HUDPreset()> source) {
    BestHUDPresetSource() = std::move(source);
}

void GameOptions::SetDeviceLanguageSource(std::function<SystemLanguage()> source) {
    DeviceLanguageSource() = std::move(source);
}

}  // namespace Brakk::Game
