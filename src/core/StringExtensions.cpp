#include "core/StringExtensions.h"

#include <locale.h>
#include <clocale>
#include <cwctype>
#include <functional>

namespace Brakk::Core {

namespace {
// The C.UTF-8 locale carries the full simple case mapping; without it only ASCII letters fold.
locale_t CaseLocale() {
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

namespace Utf8 {
char32_t Next(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return b0;
    }
    char32_t cp = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace Utf8

bool StringExtensions::EqualsIgnoreCase(std::string_view s1, std::string_view s2) {
    if (s1.data() == s2.data() && s1.size() == s2.size()) return true;
    std::size_t i = 0, j = 0;
    while (i < s1.size() && j < s2.size()) {
        if (Upper(Utf8::Next(s1, i)) != Upper(Utf8::Next(s2, j))) return false;
    }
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
