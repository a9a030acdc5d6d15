#pragma once
// Text utilities of the localisation layer and the base of localised components.

#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Game::Localization {

class StringExtensions {
  public:
    // The key's text in the current language.
    static std::optional<std::string> Localize(std::string_view key);
    // The characters in reverse order, whole code points and inline tags kept intact.
    static std::string Reverse(std::string_view s);
    // Arabic shaping with vowel marks shown and Hindu digits.
    static std::string ApplyArabicLigatures(std::string_view s);
    // The shaped text in drawing order (the language button shows it so).
    static std::string ApplyArabicLigaturesAndReverse(std::string_view s);
    // Devanagari needs no shaping before it is shown: the engine's text layout joins its letters and
    // places its vowel signs itself, so the text passes as it stands.
    static std::string ApplyHindiLigatures(std::string_view s) { return std::string(s); }
};

// The base of localised components: the key, an alternative key and a secondary key.
class LocalizedBase : public Engine::Component {
  public:
    static constexpr std::string_view UninitializedKey = "INSERT_KEY_HERE";
    static constexpr std::string_view DefaultKey = "DEFAULT";

    bool enableFallback = true;
    std::string localizedKey{UninitializedKey};
    std::string alternativeKey{UninitializedKey};
    std::string secondaryKey{DefaultKey};
    bool UseAlternativeKey = false;

    virtual const std::string& LocalizedKey() const {
        return UseAlternativeKey ? alternativeKey : localizedKey;
    }
    virtual void SetLocalizedKey(std::string key) { localizedKey = std::move(key); }
    virtual const std::string& SecondaryKey() const { return secondaryKey; }
    virtual void SetSecondaryKey(std::string key) { secondaryKey = std::move(key); }

    // Logs the missing-key warning once per component.
    void PrintKeyNotFoundError();

    template <class F>
    static void Reflect(F& f) {
        f.Field("enableFallback", &LocalizedBase::enableFallback);
        f.Field("localizedKey", &LocalizedBase::localizedKey);
        f.Field("alternativeKey", &LocalizedBase::alternativeKey);
        f.Field("secondaryKey", &LocalizedBase::secondaryKey);
        f.Field("useAlternativeKey", &LocalizedBase::UseAlternativeKey);
    }

  protected:
    bool errorPrinted = false;
};

}  // namespace Brakk::Game::Localization
