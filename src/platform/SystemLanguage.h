#pragma once
// The device's system language, as an enumeration of English language names.

#include <cstdint>
#include <string>
#include <string_view>

namespace Brakk::Platform::Commons {

enum class SystemLanguage : std::int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The English name ("German"); "Unknown" for any value outside the enumeration.
std::string ToString(SystemLanguage language);

// From a locale name such as "de_DE.UTF-8" or "zh_TW".
SystemLanguage LanguageFromLocale(std::string_view locale);

// The device's language, read from the locale settings (LC_ALL, LC_MESSAGES, LANG, in that order).
SystemLanguage DeviceSystemLanguage();
// The two-letter code of the languages the game knows ("in" for Indonesian); "en" for any other.
std::string LanguageCodeOf(SystemLanguage language);

}  // namespace Brakk::Platform::Commons
