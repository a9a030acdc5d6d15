#pragma once
// Readable names of C++ types, for log lines that name the type of an object.

#include <string>
#include <typeinfo>

namespace Brakk::Core {

// "Brakk::Core::PriorityQueue<int>".
std::string FullTypeName(const std::type_info& type);
// The last name of the full one, without namespaces or template arguments: "PriorityQueue".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

}  // namespace Brakk::Core
