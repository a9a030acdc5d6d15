/*
 * Expands a format text in one pass from left to right, copying plain characters and replacing
 * each slot by the argument it numbers. The parts of a slot are read in a fixed order: index,
 * width, format part, closing brace. Anything out of order ends in a FormatException, and the text
 * built so far is dropped.
 */
#include "core/TextForm.h"

#include "core/Exception.h"

#include <cctype>
#include <cstdlib>

namespace Brakk::Core {

namespace {
[[noreturn]] void Malformed() {
    throw FormatException("Input string was not in a correct format.");
}

void SkipBlanks(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
}
}  // namespace

std::string FormatComposite(std::string_view format, const std::string* args, std::size_t count) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Malformed();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Doubled braces are tested before a slot is opened, so "{{{0}}}" with the argument "a"
        // gives "{a}".
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i]))) Malformed();
        std::size_t index = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after every digit, which keeps the next multiplication by ten far from
            // overflow however long the number is.
            if (index > 1000000) Malformed();
            ++i;
        }
        SkipBlanks(format, i);
        long width = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipBlanks(format, i);
            bool left = false;
            if (i < format.size() && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i]))) Malformed();
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                width = width * 10 + (format[i] - '0');
                if (width > 1000000) Malformed();
                ++i;
            }
            if (left) width = -width;
            SkipBlanks(format, i);
        }
        if (i < format.size() && format[i] == ':') {
            ++i;
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{') Malformed();
                ++i;
            }
        }
        if (i >= format.size() || format[i] != '}') Malformed();
        ++i;
        // The arguments are touched only past this check, so args may be null when count is 0.
        if (index >= count) Malformed();
        const std::string& arg = args[index];
        // The width counts bytes, not characters, and a longer argument is never cut. "abc" in
        // {0,-8} gets 5 blanks after it, in {0,8} 5 blanks before it.
        std::size_t pad = static_cast<std::size_t>(std::labs(width));
        if (width > 0 && arg.size() < pad) out.append(pad - arg.size(), ' ');
        out += arg;
        if (width < 0 && arg.size() < pad) out.append(pad - arg.size(), ' ');
    }
    return out;
}

}  // namespace Brakk::Core
