#pragma once
// Writing an NrbfGraph as a binary object-graph stream (MS-NRBF), laid out the way the format's own
// serializer lays it out: the root first, then every referenced object in the order it was first met;
// a string inside the record that first refers to it; a library just before the first record that needs
// it; the metadata of a class written once and reused by id; runs of nulls in arrays folded. Object ids
// are given afresh in that order, so the same graph always gives the same bytes.

#include "engine/formats/NrbfGraph.h"

#include <cstddef>
#include <vector>

namespace Brakk::Engine::Formats {

// Raises NrbfError for a graph without its root, a reference to no object, a class whose values do not
// match its members, or an array whose elements lie outside it.
std::vector<std::byte> WriteNrbf(const NrbfGraph& graph);

}  // namespace Brakk::Engine::Formats
