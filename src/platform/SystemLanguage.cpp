/*
 * Converts between locale names, SystemLanguage values, English names and short language codes.
 * DeviceSystemLanguage picks a locale string from the environment and hands it to
 * LanguageFromLocale, which cuts it into language and region and looks the language up in a table.
 * ToString and LanguageCodeOf go the other way, from the enumeration to text. No state is kept
 * between calls, and input that is not recognised ends in a fallback value, not in an error.
 */
#include "platform/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace Brakk::Platform::Commons {

// Uses the enumeration's numeric value as an index into the table, so the names must stand in
// exactly the order of the enumerators in the header. Afrikaans is 0 and Unknown is 42, which
// makes 43 entries. A language inserted in the header alone would shift every later name by one.
std::string ToString(SystemLanguage language) {
    static constexpr std::array<std::string_view, 43> names = {"Afrikaans",
                                                               "Arabic",
                                                               "Basque",
                                                               "Belarusian",
                                                               "Bulgarian",
                                                               "Catalan",
                                                               "Chinese",
                                                               "Czech",
                                                               "Danish",
                                                               "Dutch",
                                                               "English",
                                                               "Estonian",
                                                               "Faroese",
                                                               "Finnish",
                                                               "French",
                                                               "German",
                                                               "Greek",
                                                               "Hebrew",
                                                               "Hungarian",
                                                               "Icelandic",
                                                               "Indonesian",
                                                               "Italian",
                                                               "Japanese",
                                                               "Korean",
                                                               "Latvian",
                                                               "Lithuanian",
                                                               "Norwegian",
                                                               "Polish",
                                                               "Portuguese",
                                                               "Romanian",
                                                               "Russian",
                                                               "SerboCroatian",
                                                               "Slovak",
                                                               "Slovenian",
                                                               "Spanish",
                                                               "Swedish",
                                                               "Thai",
                                                               "Turkish",
                                                               "Ukrainian",
                                                               "Vietnamese",
                                                               "ChineseSimplified",
                                                               "ChineseTraditional",
                                                               "Unknown"};
    // A negative value turns into a huge unsigned number here, so the single upper bound check
    // below catches it too: -1 and 43 both give "Unknown".
    auto index = static_cast<std::size_t>(language);
    return std::string(index < names.size() ? names[index] : "Unknown");
}

// Only Chinese looks at the region; for every other language the part before the first separator
// decides alone, so "pt_BR" and "pt_PT" both give Portuguese.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Without a separator find_first_of returns npos and substr then takes the whole string, so a
    // bare "de" works as well as "de_DE.UTF-8".
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    // The region is the two characters after the separator: "zh_TW.UTF-8" gives "TW". A dot starts
    // the character set, so "zh.UTF-8" has no region. The size test keeps locale[code.size()]
    // inside the string, and for "zh_" substr starts exactly at the end, which is allowed and
    // gives an empty region.
    std::string_view region = locale.size() > code.size() && locale[code.size()] != '.'
                                  ? locale.substr(code.size() + 1, 2)
                                  : std::string_view();
    // Chinese is decided before the table because its code alone does not tell the script. A
    // missing region or one not listed here, as in "zh" or "zh_CN", counts as simplified; the
    // plain Chinese value is never returned.
    if (code == "zh") {
        return region == "TW" || region == "HK" || region == "MO" ? SystemLanguage::ChineseTraditional
                                                                  : SystemLanguage::ChineseSimplified;
    }
    // Several codes may lead to one language, as "nb", "nn" and "no" do for Norwegian, so the
    // table cannot simply be read backwards to get a code.
    static constexpr std::pair<std::string_view, SystemLanguage> codes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    // The whole code must match, in lower case: "fil" is not taken for "fi", and "DE" ends as
    // Unknown.
    for (auto& [prefix, language] : codes) {
        if (code == prefix) return language;
    }
    return SystemLanguage::Unknown;
}

// The first variable that is set and not empty decides alone. If LC_ALL holds a language missing
// from the table the answer is Unknown, and LANG is not asked.
SystemLanguage DeviceSystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // getenv gives null for a variable that is not set; an empty one is passed over in the
        // same way.
        if (value && *value) {
            std::string_view locale(value);
            // These locales name no language, and the table has no entry for them, so without this
            // test "C.UTF-8" would come out as Unknown instead of English.
            if (locale == "C" || locale == "POSIX" || locale.starts_with("C."))
                return SystemLanguage::English;
            return LanguageFromLocale(locale);
        }
    }
    return SystemLanguage::Unknown;
}

// Not the reverse of LanguageFromLocale: Indonesian is read from "id" but written as "in".
// Languages without a case of their own, such as Czech, and Unknown share the default.
std::string LanguageCodeOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Arabic:
            return "ar";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Hungarian:
            return "hu";
        case SystemLanguage::Indonesian:
            return "in";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Polish:
            return "pl";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::ChineseSimplified:
            return "zh";
        default:
            return "en";
    }
}

}  // namespace Brakk::Platform::Commons
