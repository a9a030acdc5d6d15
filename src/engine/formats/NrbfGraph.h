#pragma once
// The object graph of a binary object-graph stream (MS-NRBF): classes with named, typed members, arrays
// and strings, joined by object ids. NrbfReader fills one from bytes, NrbfWriter turns one into bytes; the
// meaning of the classes belongs to the caller.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Engine::Formats {

// A malformed stream, a type the caller does not accept, or a graph that cannot be written.
class NrbfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a member or an array element is typed in the stream.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct NrbfTypeInfo {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                                  // SystemClass and Class, as written
    std::string library;                                    // Class: the library's name

    static NrbfTypeInfo Primitive(NrbfPrimitiveType type) {
        return {NrbfBinaryType::Primitive, type, {}, {}};
    }
    static NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitiveType::Null, {}, {}}; }
    static NrbfTypeInfo Object() { return {}; }
    static NrbfTypeInfo StringArray() {
        return {NrbfBinaryType::StringArray, NrbfPrimitiveType::Null, {}, {}};
    }
    static NrbfTypeInfo SystemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, std::move(name), {}};
    }
    static NrbfTypeInfo Class(std::string name, std::string library) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::Null, std::move(name), std::move(library)};
    }
    bool operator==(const NrbfTypeInfo&) const = default;
};

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
    bool operator==(const NrbfMember&) const = default;
};

// A class's metadata, shared by every object of the class.
struct NrbfClassInfo {
    std::string name;     // full type name as written, with assembly names inside generic arguments
    std::string library;  // empty for a class of the platform's own library (a system class)
    std::vector<NrbfMember> members;
    bool operator==(const NrbfClassInfo&) const = default;
};

// A member value or an array element: null, a primitive, or a reference to an object of the graph.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    NrbfPrimitiveType type = NrbfPrimitiveType::Null;
    std::uint64_t bits = 0;  // fixed-size primitives: the value's bits, zero-extended
    std::string text;        // Char (as UTF-8) and Decimal (as its digits)
    std::int32_t id = 0;     // Reference: the object's id

    static NrbfValue Null() { return {}; }
    static NrbfValue Reference(std::int32_t objectId) {
        NrbfValue v;
        v.kind = Kind::Reference;
        v.id = objectId;
        return v;
    }
    static NrbfValue Of(NrbfPrimitiveType type, std::uint64_t bits) {
        NrbfValue v;
        v.kind = Kind::Primitive;
        v.type = type;
        v.bits = bits;
        return v;
    }
    static NrbfValue Bool(bool value) { return Of(NrbfPrimitiveType::Boolean, value ? 1 : 0); }
    static NrbfValue Int32(std::int32_t value) {
        return Of(NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value));
    }
    static NrbfValue Int64(std::int64_t value) {
        return Of(NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(value));
    }
    static NrbfValue Single(float value);
    // The DateTime's raw 64 bits: ticks in the low 62, the kind in the top two.
    static NrbfValue DateTime(std::uint64_t raw) { return Of(NrbfPrimitiveType::DateTime, raw); }

    bool IsNull() const { return kind == Kind::Null; }
    // Each gives a value only when this holds exactly that primitive type.
    std::optional<bool> AsBool() const;
    std::optional<std::int32_t> AsInt32() const;
    std::optional<std::int64_t> AsInt64() const;
    std::optional<float> AsSingle() const;
    std::optional<std::uint64_t> AsDateTime() const;

    bool operator==(const NrbfValue&) const = default;
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, Array, String };

    Kind kind = Kind::String;
    std::int32_t id = 0;
    // String
    std::string text;
    // Class: the metadata and one value a member, in member order
    std::shared_ptr<const NrbfClassInfo> classInfo;
    std::vector<NrbfValue> values;
    // Array of one dimension: its length and the elements that are not null, by rising index. Null runs
    // cost nothing, so a large declared length with few elements stays small in memory.
    NrbfTypeInfo elementType;
    std::int32_t length = 0;
    std::vector<std::pair<std::int32_t, NrbfValue>> elements;

    // The value of the member of that name, or none.
    const NrbfValue* Member(std::string_view name) const;
};

class NrbfGraph {
  public:
    std::int32_t RootId() const { return mRootId; }
    void SetRootId(std::int32_t id) { mRootId = id; }

    const NrbfObject* Find(std::int32_t id) const;
    const NrbfObject* Root() const { return Find(mRootId); }
    // The object a value refers to; none for null and primitives.
    const NrbfObject* Resolve(const NrbfValue& value) const;
    const std::map<std::int32_t, NrbfObject>& Objects() const { return mObjects; }

    // Adds an object under its id; raises NrbfError for id 0 or an id in use.
    void Add(NrbfObject object);
    // Conveniences that take the next free id and return it.
    std::int32_t AddString(std::string text);
    std::int32_t AddClass(std::shared_ptr<const NrbfClassInfo> classInfo, std::vector<NrbfValue> values);
    std::int32_t AddArray(NrbfTypeInfo elementType, std::int32_t length,
                          std::vector<std::pair<std::int32_t, NrbfValue>> elements);

  private:
    std::int32_t NextId();

    std::map<std::int32_t, NrbfObject> mObjects;
    std::int32_t mRootId = 0;
    std::int32_t mNextId = 1;
};

// A type name with the assembly qualification of its generic arguments removed:
// "List`1[[Brakk.Game.PlayedLevelStats, Game, Version=1.0.0.0]]" becomes
// "List`1[[Brakk.Game.PlayedLevelStats]]".
std::string NrbfPlainTypeName(std::string_view typeName);

}  // namespace Brakk::Engine::Formats
