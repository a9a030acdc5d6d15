#pragma once
// Reading and writing UTF-8 one code point at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace Brakk::Engine::Utf8 {

// Decodes one code point at `i` and advances past it; a malformed byte reads as itself (Latin-1).
char32_t Next(std::string_view text, std::size_t& i);
// Encodes a code point (up to U+10FFFF) at the end of `out`.
void Append(std::string& out, char32_t codePoint);

}  // namespace Brakk::Engine::Utf8
