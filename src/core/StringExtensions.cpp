/*
 * Compares, hashes and converts UTF-8 text without regard to case, folding one code point at a
 * time. Equality and the hash go through the same upper-case mapping, so "Door" and "DOOR" are
 * equal and also hash alike, which keyed maps depend on. The only shared state is a locale handle
 * created on first use.
 */
#include "core/StringExtensions.h"

#include "engine/base/Utf8.h"

#include <locale.h>
#include <clocale>
#include <cwctype>
#include <functional>

namespace Brakk::Core {

namespace {
namespace Utf8 = Engine::Utf8;

// The C.UTF-8 locale carries the full simple case mapping; without it only ASCII letters fold.
locale_t CaseLocale() {
    // Created once and kept for the life of the process. A null result is kept too, and then Upper
    // and Lower return characters from 0x80 up unchanged.
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t Upper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (locale_t locale = CaseLocale())
        return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
    return c;
}

char32_t Lower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (locale_t locale = CaseLocale())
        return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
    return c;
}
}  // namespace

bool StringExtensions::EqualsIgnoreCase(std::string_view s1, std::string_view s2) {
    if (s1.data() == s2.data() && s1.size() == s2.size()) return true;
    std::size_t i = 0, j = 0;
    while (i < s1.size() && j < s2.size()) {
        // Next moves its index past the code point it reads; i and j are separate because matching
        // letters may differ in byte length.
        if (Upper(Utf8::Next(s1, i)) != Upper(Utf8::Next(s2, j))) return false;
    }
    // Both texts must be used up: "door" against "doors" stops with j at 4 of 5 and gives false.
    return i == s1.size() && j == s2.size();
}

bool StringExtensions::EqualsIgnoreCase(const std::string* s1, const std::string* s2) {
    if (!s1 || !s2) return !s1 && !s2;
    return EqualsIgnoreCase(std::string_view(*s1), std::string_view(*s2));
}

std::string StringExtensions::ToUpperInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) Utf8::Append(out, Upper(Utf8::Next(text, i)));
    return out;
}

std::string StringExtensions::ToLowerInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) Utf8::Append(out, Lower(Utf8::Next(text, i)));
    return out;
}

std::size_t OrdinalIgnoreCaseHash::operator()(std::string_view text) const {
    return std::hash<std::string>{}(StringExtensions::ToUpperInvariant(text));
}

}  // namespace Brakk::Core
