/*
 * Turns a type_info into readable text with the C++ ABI's demangler, falling back to the raw name
 * when that fails.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Brakk::Core {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer that the caller owns, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // Drop template arguments, then namespaces.
    int depth = 0;
    std::string plain;
    // '<' counts before the test and '>' after it, so both brackets are left out. A "::" inside
    // the arguments would otherwise mislead rfind.
    for (char c : full) {
        if (c == '<') ++depth;
        if (depth == 0) plain += c;
        if (c == '>') --depth;
    }
    auto pos = plain.rfind("::");
    return pos == std::string::npos ? plain : plain.substr(pos + 2);
}

}  // namespace Brakk::Core
