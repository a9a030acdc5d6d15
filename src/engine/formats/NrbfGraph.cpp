/*
 * Stores objects in a map by id and hands out lookups, typed reads of values and fresh ids. The
 * Add helpers for strings, classes and arrays take an id from NextId, fill an object and pass it
 * to Add, which refuses id 0 and duplicates and moves the id counter on. Type names are reduced by
 * a separate scan that keeps a stack of open brackets.
 */
#include "engine/formats/NrbfGraph.h"

#include <bit>

namespace Brakk::Engine::Formats {

NrbfValue NrbfValue::Single(float value) {
    return Of(NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}

std::optional<bool> NrbfValue::AsBool() const {
    if (kind != Kind::Primitive || type != NrbfPrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

std::optional<std::int32_t> NrbfValue::AsInt32() const {
    if (kind != Kind::Primitive || type != NrbfPrimitiveType::Int32) return std::nullopt;
    // The bits are zero-extended, so -1 is held as 0xFFFFFFFF; narrowing to 32 bits first brings
    // the sign back.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::optional<std::int64_t> NrbfValue::AsInt64() const {
    if (kind != Kind::Primitive || type != NrbfPrimitiveType::Int64) return std::nullopt;
    return static_cast<std::int64_t>(bits);
}

std::optional<float> NrbfValue::AsSingle() const {
    if (kind != Kind::Primitive || type != NrbfPrimitiveType::Single) return std::nullopt;
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

std::optional<std::uint64_t> NrbfValue::AsDateTime() const {
    if (kind != Kind::Primitive || type != NrbfPrimitiveType::DateTime) return std::nullopt;
    return bits;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (kind != Kind::Class || !classInfo) return nullptr;
    // Stops at the shorter list, because AddClass does not check that there is one value for each
    // member. With duplicate names the first wins.
    for (std::size_t i = 0; i < classInfo->members.size() && i < values.size(); ++i) {
        if (classInfo->members[i].name == name) return &values[i];
    }
    return nullptr;
}

// The pointer stays valid while more objects are added, as map nodes do not move.
const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
    auto found = mObjects.find(id);
    return found == mObjects.end() ? nullptr : &found->second;
}

const NrbfObject* NrbfGraph::Resolve(const NrbfValue& value) const {
    if (value.kind != NrbfValue::Kind::Reference) return nullptr;
    return Find(value.id);
}

void NrbfGraph::Add(NrbfObject object) {
    if (object.id == 0) throw NrbfError("object id 0 is not allowed");
    std::int32_t id = object.id;
    // The id was copied out first because the object is moved from here, and the message below
    // still needs it.
    if (!mObjects.emplace(id, std::move(object)).second) {
        throw NrbfError("object id " + std::to_string(id) + " is used twice");
    }
    // Keeps the counter above the ids added so far: after id 7 it is 8. INT32_MAX is left out
    // because adding 1 would overflow.
    if (id >= mNextId && id < INT32_MAX) mNextId = id + 1;
}

// Does not reserve the id: until an object is added under it, a second call returns the same one.
// Gaps below the counter are not filled.
std::int32_t NrbfGraph::NextId() {
    while (mObjects.contains(mNextId)) {
        if (mNextId == INT32_MAX) throw NrbfError("no object id left");
        ++mNextId;
    }
    return mNextId;
}

std::int32_t NrbfGraph::AddString(std::string text) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::String;
    object.id = NextId();
    object.text = std::move(text);
    std::int32_t id = object.id;
    Add(std::move(object));
    return id;
}

std::int32_t NrbfGraph::AddClass(std::shared_ptr<const NrbfClassInfo> classInfo,
                                 std::vector<NrbfValue> values) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.id = NextId();
    object.classInfo = std::move(classInfo);
    object.values = std::move(values);
    std::int32_t id = object.id;
    Add(std::move(object));
    return id;
}

std::int32_t NrbfGraph::AddArray(NrbfTypeInfo elementType, std::int32_t length,
                                 std::vector<std::pair<std::int32_t, NrbfValue>> elements) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    object.id = NextId();
    object.elementType = std::move(elementType);
    object.length = length;
    object.elements = std::move(elements);
    std::int32_t id = object.id;
    Add(std::move(object));
    return id;
}

std::string NrbfPlainTypeName(std::string_view typeName) {
    // A generic argument is a bracket that opens right after the argument list's '[' or after a ','
    // between arguments; inside it, everything from the first ',' at its own level is the assembly.
    std::string out;
    out.reserve(typeName.size());
    std::vector<bool> isArgument;  // one entry per open bracket
    for (std::size_t i = 0; i < typeName.size(); ++i) {
        char c = typeName[i];
        if (c == '[') {
            // In "List`1[[A, Game]]" the first '[' has no bracket around it and opens the list;
            // the second follows '[' and opens an argument. The '[' of "A[]" follows a letter, so
            // it is neither.
            bool argument = !isArgument.empty() && !out.empty() && (out.back() == '[' || out.back() == ',');
            isArgument.push_back(argument);
            out += c;
        } else if (c == ']') {
            if (!isArgument.empty()) isArgument.pop_back();
            // Commas outside an argument are kept, such as the one between two arguments or in
            // "[,]". So is an assembly name after the outermost type, where no bracket is open.
            out += c;
        } else if (c == ',' && !isArgument.empty() && isArgument.back()) {
            // Skip to this argument's closing bracket, past any brackets nested in the assembly text.
            int depth = 0;
            // Looks one character ahead so that the closing ']' is left for the main loop, which
            // pops the stack and copies it.
            while (i + 1 < typeName.size()) {
                char next = typeName[i + 1];
                if (next == '[') ++depth;
                if (next == ']') {
                    if (depth == 0) break;
                    --depth;
                }
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Brakk::Engine::Formats
