#pragma once
// Record kinds and fixed sizes of the stream, shared by the reader and the writer.

#include "engine/formats/NrbfGraph.h"

#include <cstddef>
#include <cstdint>

namespace Brakk::Engine::Formats::Detail {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryArrayType : std::uint8_t { Single = 0, Jagged = 1 };

// Bytes of a fixed-size primitive; 0 for Char and Decimal (variable) and for types that have no value.
constexpr std::size_t FixedSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

// Whether a primitive type can carry a value (Null and String cannot; 4 is unused).
constexpr bool IsValuePrimitive(NrbfPrimitiveType type) {
    return FixedSize(type) > 0 || type == NrbfPrimitiveType::Char || type == NrbfPrimitiveType::Decimal;
}

}  // namespace Brakk::Engine::Formats::Detail
