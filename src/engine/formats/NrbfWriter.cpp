/*
 * Turns an object graph into stream bytes by walking it breadth first. Run writes the header, then
 * takes objects from a queue; writing an object's values gives ids to the objects it refers to and
 * queues those not met before, so cycles and shared objects end in references instead of
 * recursion. Strings are the exception and go inside the record that first refers to them. Ids,
 * libraries, known class metadata and the set of met objects are state shared by the methods of
 * one Writer. A library record has to be complete before the record that names it begins.
 */
#include "engine/formats/NrbfWriter.h"

#include "engine/formats/NrbfRecords.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace Brakk::Engine::Formats {

using Detail::BinaryArrayType;
using Detail::FixedSize;
using Detail::IsValuePrimitive;
using Detail::RecordType;

namespace {

// Holds a reference to the graph and pointers into it, so the graph has to stay alive and
// unchanged until Run returns.
class Writer {
  public:
    explicit Writer(const NrbfGraph& graph) : mGraph(graph) {}

    // Meant for one call: the buffer is moved out at the end, while the ids and the set of met
    // objects stay behind.
    std::vector<std::byte> Run() {
        const NrbfObject* root = mGraph.Root();
        if (!root) throw NrbfError("the graph has no root object");
        Record(RecordType::SerializedStreamHeader);
        // This is the first call of IdOf, so the root gets id 1, the start value of mNextId.
        Int32(IdOf(*root));
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        // The root counts as met before its values are written, so an object that refers back to
        // it yields a reference and does not queue it again.
        mQueued.insert(root->id);
        mQueue.push_back(root);
        while (!mQueue.empty()) {
            const NrbfObject* next = mQueue.front();
            mQueue.pop_front();
            WriteObject(*next);
        }
        Record(RecordType::MessageEnd);
        return std::move(mOut);
    }

  private:
    void Byte(std::uint8_t value) { mOut.push_back(static_cast<std::byte>(value)); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    // Emits the lowest byte first whatever the byte order of the machine: Bits(0x0102, 2) gives
    // 02, then 01. Bytes of value beyond count are dropped.
    void Bits(std::uint64_t value, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Int32(std::int32_t value) { Bits(static_cast<std::uint32_t>(value), 4); }

    // The length in bytes goes first, in groups of seven bits from the lowest up, with the top bit
    // set while more follow. For 300 bytes, 300 & 0x7f = 44 is written as ac, then 300 >> 7 = 2 as
    // 02. An empty text still gets its one zero byte, because the loop tests its condition at the
    // end.
    void String(const std::string& text) {
        std::uint64_t length = text.size();
        if (length > INT32_MAX) throw NrbfError("a string too long for the stream");
        do {
            std::uint8_t part = length & 0x7f;
            length >>= 7;
            Byte(length ? part | 0x80 : part);
        } while (length);
        for (char c : text) Byte(static_cast<std::uint8_t>(c));
    }

    // Hands out the next number the first time an object is named, which may be long before its
    // record is written. That is how a forward reference and the later record come to agree.
    std::int32_t IdOf(const NrbfObject& object) {
        auto [it, added] = mIds.try_emplace(object.id, mNextId);
        if (added) ++mNextId;
        return it->second;
    }

    // The first use of a name writes a whole BinaryLibrary record; later uses just return the id.
    // A first use in the middle of another record would split that record, so callers prepare
    // their libraries beforehand. Libraries draw from the same counter as objects, which keeps the
    // two sorts of id from colliding.
    std::int32_t LibraryId(const std::string& name) {
        auto found = mLibraries.find(name);
        if (found != mLibraries.end()) return found->second;
        std::int32_t id = mNextId++;
        mLibraries.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    // Writes the library records a type needs before the record that uses it.
    void PrepareLibrary(const NrbfTypeInfo& type) {
        if (type.binaryType == NrbfBinaryType::Class) LibraryId(type.library);
    }

    // Writes the bare value without its type. The type has to be in the stream already, from class
    // metadata, an array header or the type byte of ValueRecord.
    void Primitive(const NrbfValue& value) {
        if (value.kind != NrbfValue::Kind::Primitive || !IsValuePrimitive(value.type)) {
            throw NrbfError("a primitive member without a primitive value");
        }
        if (std::size_t size = FixedSize(value.type)) {
            Bits(value.bits, size);
        } else if (value.type == NrbfPrimitiveType::Char) {
            // The bytes go out with no length in front, so an empty text would shift everything
            // after it. UTF-8 takes one to four bytes for a character, hence the bounds.
            if (value.text.empty() || value.text.size() > 4) throw NrbfError("a malformed character");
            for (char c : value.text) Byte(static_cast<std::uint8_t>(c));
        } else {
            // Only Decimal gets here; it travels as text with a length prefix.
            String(value.text);
        }
    }

    void TypeExtra(const NrbfTypeInfo& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(type.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                String(type.className);
                break;
            case NrbfBinaryType::Class:
                String(type.className);
                Int32(LibraryId(type.library));
                break;
            default:
                break;
        }
    }

    const NrbfObject& Target(const NrbfValue& value) const {
        const NrbfObject* target = mGraph.Find(value.id);
        if (!target)
            throw NrbfError("a reference to object " + std::to_string(value.id) + ", which the graph lacks");
        return *target;
    }

    // A value where a record belongs: null, a typed primitive, a string written here the first time it
    // is met, or a reference to an object that is queued to follow.
    void ValueRecord(const NrbfValue& value) {
        switch (value.kind) {
            case NrbfValue::Kind::Null:
                Record(RecordType::ObjectNull);
                return;
            case NrbfValue::Kind::Primitive:
                Record(RecordType::MemberPrimitiveTyped);
                Byte(static_cast<std::uint8_t>(value.type));
                Primitive(value);
                return;
            case NrbfValue::Kind::Reference:
                break;
        }
        const NrbfObject& target = Target(value);
        // A string met for the first time is written in place and marked as met, without entering
        // the queue, which would write it a second time. Later references to it fall through to
        // MemberReference.
        if (target.kind == NrbfObject::Kind::String && !mQueued.contains(target.id)) {
            mQueued.insert(target.id);
            WriteObject(target);
            return;
        }
        Record(RecordType::MemberReference);
        Int32(IdOf(target));
        // insert reports true just for an object not met before, so one with many referrers is
        // queued once.
        if (mQueued.insert(target.id).second) mQueue.push_back(&target);
    }

    // Picks the shortest record for a gap: 1 null takes one byte, 2 to 255 take two, and from 256
    // on, where the count no longer fits a byte, five. Expects a count of at least 1, which fillTo
    // ensures.
    void NullRun(std::int64_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            Int32(static_cast<std::int32_t>(count));
        }
    }

    void WriteObject(const NrbfObject& object) {
        switch (object.kind) {
            case NrbfObject::Kind::String:
                Record(RecordType::BinaryObjectString);
                Int32(IdOf(object));
                String(object.text);
                return;
            case NrbfObject::Kind::Class:
                WriteClass(object);
                return;
            case NrbfObject::Kind::Array:
                WriteArray(object);
                return;
        }
    }

    void WriteClass(const NrbfObject& object) {
        if (!object.classInfo) throw NrbfError("a class object without its class");
        const NrbfClassInfo& info = *object.classInfo;
        if (object.values.size() != info.members.size()) {
            throw NrbfError("the object of '" + info.name + "' has not one value a member");
        }
        // Looks for equal metadata already written. The pointer test is the quick path for objects
        // that share one description; the comparison by content catches equal descriptions held
        // separately. The id found is that of the first object written with this metadata.
        std::optional<std::int32_t> metadataId;
        for (const auto& [known, id] : mMetadata) {
            if (known == &info || *known == info) {
                metadataId = id;
                break;
            }
        }
        if (metadataId) {
            Record(RecordType::ClassWithId);
            Int32(IdOf(object));
            Int32(*metadataId);
        } else {
            // All libraries this class needs are written here, before its record starts. The
            // LibraryId calls further down, also those through TypeExtra, then merely look up ids.
            if (!info.library.empty()) LibraryId(info.library);
            for (const NrbfMember& member : info.members) PrepareLibrary(member.type);
            Record(info.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                        : RecordType::ClassWithMembersAndTypes);
            Int32(IdOf(object));
            mMetadata.emplace_back(&info, IdOf(object));
            String(info.name);
            Int32(static_cast<std::int32_t>(info.members.size()));
            for (const NrbfMember& member : info.members) String(member.name);
            // The type bytes of all members form one block and their extra data a second one after
            // it, so these two loops cannot be merged.
            for (const NrbfMember& member : info.members)
                Byte(static_cast<std::uint8_t>(member.type.binaryType));
            for (const NrbfMember& member : info.members) TypeExtra(member.type);
            if (!info.library.empty()) Int32(LibraryId(info.library));
        }
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            if (info.members[i].type.binaryType == NrbfBinaryType::Primitive) {
                // The value is written without its type, so a mismatch would misalign the stream:
                // an Int64 in an Int32 member would put eight bytes where four are expected.
                if (object.values[i].type != info.members[i].type.primitive) {
                    throw NrbfError("member '" + info.members[i].name + "' of '" + info.name +
                                    "' holds another primitive type");
                }
                Primitive(object.values[i]);
            } else {
                ValueRecord(object.values[i]);
            }
        }
    }

    void WriteArray(const NrbfObject& object) {
        const NrbfTypeInfo& type = object.elementType;
        std::int64_t previous = -1;
        // Checked before any byte of the array goes out. Starting from -1, the test refuses
        // negative, repeated and descending indexes, and those at or past length. The gap filling
        // below relies on this order.
        for (const auto& [index, value] : object.elements) {
            if (index <= previous || index >= object.length)
                throw NrbfError("array elements out of order or range");
            previous = index;
        }
        bool primitive = type.binaryType == NrbfBinaryType::Primitive;
        if (primitive) {
            Record(RecordType::ArraySinglePrimitive);
            Int32(IdOf(object));
            Int32(object.length);
            Byte(static_cast<std::uint8_t>(type.primitive));
        } else if (type.binaryType == NrbfBinaryType::String || type.binaryType == NrbfBinaryType::Object) {
            Record(type.binaryType == NrbfBinaryType::String ? RecordType::ArraySingleString
                                                             : RecordType::ArraySingleObject);
            Int32(IdOf(object));
            Int32(object.length);
        } else {
            // This general record serves element types that need data of their own, such as
            // classes and nested arrays.
            PrepareLibrary(type);
            Record(RecordType::BinaryArray);
            Int32(IdOf(object));
            Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
            Int32(1);  // rank
            Int32(object.length);
            Byte(static_cast<std::uint8_t>(type.binaryType));
            TypeExtra(type);
        }

        std::int64_t next = 0;  // the first slot not yet written
        // Fills the slots before index. With length 10 and object elements at 0 and 4, the gap
        // before 4 becomes a run of 3 nulls and the last call adds a run of 5. A primitive array
        // cannot hold null records, so its gaps are filled with zero values one by one.
        auto fillTo = [&](std::int64_t index) {
            if (index <= next) return;
            if (primitive) {
                NrbfValue zero = NrbfValue::Of(type.primitive, 0);
                // Char and Decimal are written from text, not from bits, and Primitive refuses a
                // Char whose text is empty.
                if (type.primitive == NrbfPrimitiveType::Char) zero.text = std::string(1, '\0');
                if (type.primitive == NrbfPrimitiveType::Decimal) zero.text = "0";
                for (std::int64_t i = next; i < index; ++i) Primitive(zero);
            } else {
                NullRun(index - next);
            }
            next = index;
        };
        for (const auto& [index, value] : object.elements) {
            fillTo(index);
            if (primitive) {
                if (value.type != type.primitive)
                    throw NrbfError("an array element of another primitive type");
                Primitive(value);
            } else {
                ValueRecord(value);
            }
            next = index + 1;
        }
        // Covers the slots after the last element, or the whole array when it has no elements.
        fillTo(object.length);
    }

    const NrbfGraph& mGraph;
    std::vector<std::byte> mOut;
    std::unordered_map<std::int32_t, std::int32_t> mIds;  // graph id to written id
    std::int32_t mNextId = 1;
    std::unordered_map<std::string, std::int32_t> mLibraries;
    // Class metadata written so far, with the id of the object whose record carries it.
    std::vector<std::pair<const NrbfClassInfo*, std::int32_t>> mMetadata;
    std::unordered_set<std::int32_t> mQueued;  // written, or waiting in the queue
    std::deque<const NrbfObject*> mQueue;
};

}  // namespace

std::vector<std::byte> WriteNrbf(const NrbfGraph& graph) {
    return Writer(graph).Run();
}

}  // namespace Brakk::Engine::Formats
