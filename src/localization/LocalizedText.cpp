/*
 * Looks up texts by key, reverses strings, prepares Arabic for display and reports keys that were
 * not found. The string helpers keep no state of their own: lookups go to the language manager and
 * shaping goes to the engine. The report belongs to the component base, and derived components
 * call it when the manager lacks their key.
 */
#include "localization/LocalizedText.h"

#include "core/StringExtensions.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Node.h"
#include "engine/text/ArabicShaping.h"
#include "localization/LanguageManager.h"

#include <vector>

namespace Brakk::Game::Localization {

std::optional<std::string> StringExtensions::Localize(std::string_view key) {
    LanguageManager* manager = LanguageManager::Instance();
    return manager ? manager->GetTextValue(key) : std::nullopt;
}

std::string StringExtensions::Reverse(std::string_view s) {
    // Units: whole code points, or whole "<...>" tags.
    std::vector<std::string_view> units;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t start = i;
        if (s[i] == '<') {
            std::size_t close = s.find('>', i);
            // A '<' with no '>' after it, or with another '<' in between, is an ordinary
            // character. In "a<b<i>" only "<i>" stays whole, and the result is "<i>b<a".
            if (close != std::string_view::npos &&
                s.substr(i + 1, close - i - 1).find('<') == std::string_view::npos) {
                units.push_back(s.substr(start, close - start + 1));
                i = close + 1;
                continue;
            }
        }
        // Moves i past one whole code point, so the bytes of a multi-byte character stay in order.
        Engine::Utf8::Next(s, i);
        units.push_back(s.substr(start, i - start));
    }
    std::string out;
    out.reserve(s.size());
    for (auto it = units.rbegin(); it != units.rend(); ++it) out += *it;
    return out;
}

std::string StringExtensions::ApplyArabicLigatures(std::string_view s) {
    return Engine::ApplyArabicShaping(s, {.showTashkeel = true, .hinduDigits = true});
}

std::string StringExtensions::ApplyArabicLigaturesAndReverse(std::string_view s) {
    // Shaping comes first because a letter's form depends on its neighbours in reading order,
    // which reordering would change.
    return Engine::ToVisualOrder(ApplyArabicLigatures(s));
}

void LocalizedBase::PrintKeyNotFoundError() {
    if (errorPrinted) return;
    errorPrinted = true;
    if (localizedKey == UninitializedKey) {
        Engine::Log::Warning("WARNING: localizedKey not configured for [{0}]", GetNode().Name());
    } else {
        Engine::Log::Warning("WARNING: localizedKey '{0}' not found on [{1}]", localizedKey,
                             GetNode().Name());
    }
}

}  // namespace Brakk::Game::Localization
