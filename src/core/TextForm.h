#pragma once
// The text form of a value, as logs and messages show it: texts as they are, truth values as "True"
// and "False", numbers and anything fmt can format through fmt, and objects through their ToString().

#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brakk::Core {

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
std::string ToText(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (HasToString<D>) {
        return std::string(value.ToString());
    } else {
        return fmt::format("{}", value);
    }
}

// The composite format of the platform layer: {0}, {1,-8} and {2:format} slots; "{{" and "}}"
// stand for single braces. Raises FormatException for a lone brace, a bad field or an index past
// the arguments. The format part after ':' is ignored: arguments arrive as texts.
std::string FormatComposite(std::string_view format, const std::string* args, std::size_t count);

}  // namespace Brakk::Core
