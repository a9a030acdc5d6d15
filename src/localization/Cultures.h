#pragma once
// The offered languages, read from the culture list resource.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::Localization {

struct LexivoCultureInfo {
    std::string languageCode;  // ISO-639, such as "en"
    std::string englishName;
    std::string nativeName;
    bool isRightToLeft = false;
};

class LexivoCultureInfoCollection {
  public:
    static constexpr int LatestVersion = 4;
    int version = 0;
    std::vector<LexivoCultureInfo> cultureInfos;

    // A none culture is refused with a warning.
    void AddCultureInfo(const LexivoCultureInfo* cultureInfo);
    void RemoveCultureInfo(const LexivoCultureInfo* cultureInfo);
    // The first entry whose English name and code both equal the culture's, compared in lower case.
    const LexivoCultureInfo* FindCulture(const LexivoCultureInfo& cultureInfo) const;
    // The first entry whose code equals the lower-case code; none for an empty code.
    const LexivoCultureInfo* FindCulture(std::string_view languageCode) const;
    bool IsCultureInCollection(const LexivoCultureInfo& cultureInfo) const {
        return FindCulture(cultureInfo);
    }

    // Every "CultureInfo" element of the XML text, in document order; none for text that is no XML.
    static std::optional<LexivoCultureInfoCollection> Parse(std::string_view xml);
};

}  // namespace Brakk::Game::Localization
