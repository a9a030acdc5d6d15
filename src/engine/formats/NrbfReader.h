#pragma once
// Reading a binary object-graph stream (MS-NRBF) into an NrbfGraph. The reader accepts what independent
// writers produce: any library names, class metadata reused by id, forward references, runs of nulls and
// arrays longer than their content. Everything it takes from the bytes is bounded by the bytes: a
// string, a member list or a primitive array is never longer than what is left of the input, nulls are
// not stored, and nesting is limited. Any malformed input raises NrbfError.

#include "engine/formats/NrbfGraph.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Engine::Formats {

struct NrbfReadOptions {
    // Class names the caller accepts, without assembly qualification (NrbfPlainTypeName); a class record
    // of any other type is refused. Strings and arrays are always accepted.
    std::vector<std::string> allowedClasses;
    // When set, the root object must be a class of this name (again without assembly qualification).
    std::string rootClass;
    // Records nested inside one another's values, at most.
    int maxDepth = 32;
};

// Raises NrbfError for malformed bytes, a refused class, a reference to no object or a wrong root.
NrbfGraph ReadNrbf(std::span<const std::byte> bytes, const NrbfReadOptions& options);

}  // namespace Brakk::Engine::Formats
