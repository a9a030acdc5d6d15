/*
 * Decodes a byte stream into an object graph in one forward pass, and throws NrbfError at the
 * first thing it does not accept. Run checks the header, reads records until the end mark, then
 * checks references and the root. Objects can hold further objects in place, so ReadObjectRecord,
 * ReadClassValues, ReadArray and ReadValueRecord call one another, with a depth limit. They share
 * the read position, the libraries and class metadata seen so far, and the graph, so the order of
 * reads must follow the stream exactly.
 */
#include "engine/formats/NrbfReader.h"

#include "engine/formats/NrbfRecords.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Brakk::Engine::Formats {

using Detail::BinaryArrayType;
using Detail::FixedSize;
using Detail::IsValuePrimitive;
using Detail::RecordType;

namespace {

// One record read where a value belongs: the value, and how many array slots it fills (a null run more
// than one).
struct Slot {
    NrbfValue value;
    std::int32_t count = 1;
};

// Good for one Run, which moves the graph out at the end. It keeps only a view of the bytes and a
// reference to the options, so both must outlive it.
class Reader {
  public:
    Reader(std::span<const std::byte> bytes, const NrbfReadOptions& options)
        : mBytes(bytes),
          mOptions(options),
          mAllowed(options.allowedClasses.begin(), options.allowedClasses.end()) {}

    NrbfGraph Run() {
        if (Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) Fail("no stream header");
        std::int32_t rootId = Int32();
        Int32();  // header id, unused
        std::int32_t major = Int32();
        std::int32_t minor = Int32();
        if (major != 1 || minor != 0) Fail("unknown stream version");
        if (rootId == 0) Fail("no root object");

        for (;;) {
            auto type = static_cast<RecordType>(Byte());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // The returned id is not needed at the top level, since the object is already in the
            // graph and is found through references or the root id.
            ReadObjectRecord(type);
        }

        // References are checked only now because one may name an object that comes later in the
        // stream, or one that is still being read.
        for (std::int32_t id : mReferences) {
            if (!mGraph.Find(id))
                Fail("a reference to object " + std::to_string(id) + ", which the stream lacks");
        }
        mGraph.SetRootId(rootId);
        const NrbfObject* root = mGraph.Root();
        if (!root) Fail("the root object " + std::to_string(rootId) + " is missing");
        if (!mOptions.rootClass.empty()) {
            // Compared without the assembly names of generic arguments, so `rootClass` must be
            // given in that plain form. An empty `rootClass` accepts a root of whatever kind.
            std::string rootName = root->kind == NrbfObject::Kind::Class
                                       ? NrbfPlainTypeName(root->classInfo->name)
                                       : "an array or string";
            if (rootName != mOptions.rootClass) {
                throw NrbfError("the root is " + rootName + ", not " + mOptions.rootClass);
            }
        }
        // The graph is a member, so without the move it would be copied.
        return std::move(mGraph);
    }

  private:
    // The position is where reading stopped, usually just past the field at fault.
    [[noreturn]] void Fail(const std::string& what) const {
        throw NrbfError(what + " (at byte " + std::to_string(mPos) + ")");
    }

    // Cannot wrap, because `mPos` moves only after Need has confirmed the bytes, and so never
    // passes the end.
    std::size_t Remaining() const { return mBytes.size() - mPos; }

    void Need(std::size_t count) const {
        // Compares with what is left instead of adding to `mPos`, so a huge count cannot overflow
        // the sum.
        if (count > Remaining()) Fail("the stream ends early");
    }

    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(mBytes[mPos++]);
    }

    // Reads little-endian, whatever the machine's byte order: the bytes 01 02 give 0x0201. `count`
    // must be at most 8, as a longer shift would be undefined.
    std::uint64_t Bits(std::size_t count) {
        Need(count);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(mBytes[mPos + i])) << (8 * i);
        }
        mPos += count;
        return value;
    }

    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }

    // A count that the remaining bytes must be able to hold at `bytesEach` bytes an item.
    std::int32_t Count(std::size_t bytesEach, const char* what) {
        std::int32_t count = Int32();
        if (count < 0) Fail(std::string("a negative ") + what);
        // Multiplied in 64 bits so the product cannot wrap. A count of 1000 at 2 bytes each is
        // refused when fewer than 2000 bytes remain, before the caller allocates for it.
        if (static_cast<std::uint64_t>(count) * bytesEach > Remaining())
            Fail(std::string("a ") + what + " past the end");
        return count;
    }

    // A length-prefixed UTF-8 string: the length in 7-bit groups, low group first, then the bytes.
    std::string String() {
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 are the five groups allowed; a sixth would come at 35.
            if (shift > 28) Fail("a string length of more than five bytes");
            std::uint8_t part = Byte();
            // AC 02 gives 0x2C, then adds 2 << 7, which makes 300. The top bit of AC says that
            // another group follows.
            length |= static_cast<std::uint64_t>(part & 0x7f) << shift;
            if (!(part & 0x80)) break;
        }
        // Five groups can hold 35 bits, so the length may still exceed what a signed 32-bit count
        // can express.
        if (length > INT32_MAX) Fail("a string length out of range");
        Need(length);
        std::string text(reinterpret_cast<const char*>(mBytes.data() + mPos), length);
        mPos += length;
        return text;
    }

    NrbfPrimitiveType PrimitiveType() {
        auto type = static_cast<NrbfPrimitiveType>(Byte());
        if (!IsValuePrimitive(type)) Fail("an unknown primitive type");
        return type;
    }

    NrbfValue Primitive(NrbfPrimitiveType type) {
        NrbfValue value = NrbfValue::Of(type, 0);
        // A size of 0 means the type has no fixed width and is read by its own rule below.
        if (std::size_t size = FixedSize(type)) {
            value.bits = Bits(size);
            // Reduces every non-zero byte to 1, so that two true values compare equal.
            if (type == NrbfPrimitiveType::Boolean) value.bits = value.bits != 0;
        } else if (type == NrbfPrimitiveType::Char) {
            std::uint8_t lead = Byte();
            // The lead byte tells how many bytes follow: E2 needs two more. The value 4 marks 0x80
            // to 0xBF, which cannot start a character.
            std::size_t extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 4;
            if (extra > 3) Fail("a malformed character");
            value.text.push_back(static_cast<char>(lead));
            Need(extra);
            for (std::size_t i = 0; i < extra; ++i) value.text.push_back(static_cast<char>(mBytes[mPos++]));
        } else if (type == NrbfPrimitiveType::Decimal) {
            value.text = String();
        } else {
            Fail("a primitive without a value");
        }
        return value;
    }

    void ReadLibrary() {
        std::int32_t id = Int32();
        std::string name = String();
        if (!mLibraries.emplace(id, std::move(name)).second)
            Fail("library id " + std::to_string(id) + " used twice");
    }

    const std::string& Library(std::int32_t id) const {
        // A library record must come before the first class that names its id, since nothing is
        // looked up again later.
        auto found = mLibraries.find(id);
        if (found == mLibraries.end()) Fail("an unknown library " + std::to_string(id));
        return found->second;
    }

    // The type of a member or an array's elements: its kind, then its extra information.
    NrbfTypeInfo TypeInfo(NrbfBinaryType binaryType) {
        NrbfTypeInfo info;
        info.binaryType = binaryType;
        switch (binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                info.primitive = PrimitiveType();
                break;
            case NrbfBinaryType::SystemClass:
                info.className = String();
                break;
            case NrbfBinaryType::Class:
                info.className = String();
                info.library = Library(Int32());
                break;
            default:
                break;
        }
        return info;
    }

    NrbfBinaryType BinaryType() {
        std::uint8_t type = Byte();
        // One comparison is enough because the enum's values run from 0 to PrimitiveArray without
        // a gap.
        if (type > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) Fail("an unknown member type");
        return static_cast<NrbfBinaryType>(type);
    }

    void CheckAllowed(const NrbfClassInfo& info) const {
        // The allowed names must be in plain form too. With an empty list no class is accepted,
        // though strings and arrays still are.
        std::string plain = NrbfPlainTypeName(info.name);
        if (!mAllowed.contains(plain)) Fail("the class '" + plain + "' is not accepted here");
    }

    // Counts the ReadObjectRecord calls now active, so that deeply nested input raises an error
    // instead of exhausting the stack. The destructor lowers the count on return and when an error
    // unwinds. With a limit of 2, a third object nested inside two others fails.
    struct DepthGuard {
        explicit DepthGuard(Reader& reader) : reader(reader) {
            if (++reader.mDepth > reader.mOptions.maxDepth) reader.Fail("records nested too deeply");
        }
        ~DepthGuard() { --reader.mDepth; }
        Reader& reader;
    };

    // Reads what stands for one non-primitive member or for the next array slots. Runs of nulls
    // are allowed only in arrays, because a member has room for a single value.
    Slot ReadValueRecord(bool inArray) {
        for (;;) {
            auto type = static_cast<RecordType>(Byte());
            switch (type) {
                case RecordType::BinaryLibrary:
                    // A library may be declared just before the object that needs it. It is no
                    // value itself, so the loop goes on to the next record.
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    return {};
                case RecordType::ObjectNullMultiple256:
                    if (!inArray) Fail("a run of nulls outside an array");
                    return {NrbfValue::Null(), Byte()};
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) Fail("a run of nulls outside an array");
                    std::int32_t count = Int32();
                    if (count < 0) Fail("a negative run of nulls");
                    return {NrbfValue::Null(), count};
                }
                case RecordType::MemberReference: {
                    std::int32_t id = Int32();
                    if (id == 0) Fail("a reference to object 0");
                    // Only noted here; Run checks that the object exists once the whole stream is
                    // read.
                    mReferences.push_back(id);
                    return {NrbfValue::Reference(id)};
                }
                case RecordType::MemberPrimitiveTyped:
                    return {Primitive(PrimitiveType())};
                default:
                    // An object written in place goes into the graph like a top-level one, and the
                    // holder keeps just its id. Both ways of writing it therefore look the same to
                    // the caller.
                    return {NrbfValue::Reference(ReadObjectRecord(type))};
            }
        }
    }

    // Reads a record that defines an object and returns the object's id.
    std::int32_t ReadObjectRecord(RecordType type) {
        DepthGuard guard(*this);
        switch (type) {
            case RecordType::BinaryObjectString: {
                NrbfObject object;
                object.kind = NrbfObject::Kind::String;
                object.id = Int32();
                object.text = String();
                return Add(std::move(object));
            }
            case RecordType::ClassWithId: {
                std::int32_t id = Int32();
                std::int32_t metadataId = Int32();
                // Metadata is named by the id of an earlier object of the class. No second check
                // against the allowed names is needed, as CheckAllowed runs before a class enters
                // this map.
                auto found = mClasses.find(metadataId);
                if (found == mClasses.end())
                    Fail("class metadata of an unknown object " + std::to_string(metadataId));
                return ReadClassValues(id, found->second);
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                std::int32_t id = Int32();
                auto info = std::make_shared<NrbfClassInfo>();
                info->name = String();
                std::int32_t count = Count(2, "member count");  // a name and a type byte at least
                info->members.resize(count);
                // The stream stores the members by column: all names, then all type bytes, then
                // the extra information of those types that have some. Merging these loops would
                // read the wrong bytes.
                for (auto& member : info->members) member.name = String();
                std::vector<NrbfBinaryType> kinds(count);
                for (auto& kind : kinds) kind = BinaryType();
                for (std::int32_t i = 0; i < count; ++i) info->members[i].type = TypeInfo(kinds[i]);
                // A system class has no library id in the stream, so reading one would shift
                // everything after it.
                if (type == RecordType::ClassWithMembersAndTypes) info->library = Library(Int32());
                CheckAllowed(*info);
                // Registered before the values are read, because an object nested in them may be
                // of the same class and refer to this id for its metadata.
                mClasses[id] = info;
                return ReadClassValues(id, std::move(info));
            }
            case RecordType::BinaryArray: {
                std::int32_t id = Int32();
                auto arrayType = static_cast<BinaryArrayType>(Byte());
                // Only these two kinds have the layout read below, with one length and no lower
                // bounds. A jagged array is an ordinary array whose elements are arrays.
                if (arrayType != BinaryArrayType::Single && arrayType != BinaryArrayType::Jagged) {
                    Fail("an array with several dimensions or lower bounds");
                }
                if (Int32() != 1) Fail("an array of more than one dimension");
                std::int32_t length = Int32();
                if (length < 0) Fail("a negative array length");
                NrbfTypeInfo elementType = TypeInfo(BinaryType());
                return ReadArray(id, std::move(elementType), length);
            }
            case RecordType::ArraySinglePrimitive: {
                std::int32_t id = Int32();
                std::int32_t length = Int32();
                if (length < 0) Fail("a negative array length");
                return ReadArray(id, NrbfTypeInfo::Primitive(PrimitiveType()), length);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::int32_t id = Int32();
                std::int32_t length = Int32();
                if (length < 0) Fail("a negative array length");
                NrbfTypeInfo elementType;
                // These records carry no type information, so the element type follows from the
                // record kind.
                elementType.binaryType =
                    type == RecordType::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
                return ReadArray(id, std::move(elementType), length);
            }
            default:
                Fail("an unexpected record of kind " + std::to_string(static_cast<int>(type)));
        }
    }

    // Takes its own share of the metadata, which stays alive even if reading nested objects
    // changes the class map.
    std::int32_t ReadClassValues(std::int32_t id, std::shared_ptr<const NrbfClassInfo> info) {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Class;
        object.id = id;
        // A value takes at least one byte, so the remaining bytes cap the reservation: 1000
        // members with 10 bytes left reserve 10. A short record that reuses a large class cannot
        // claim much memory.
        object.values.reserve(std::min<std::size_t>(info->members.size(), Remaining()));
        for (const NrbfMember& member : info->members) {
            // Primitive members are bare bytes with no record type in front, so the declared type
            // alone says how to read them.
            if (member.type.binaryType == NrbfBinaryType::Primitive) {
                object.values.push_back(Primitive(member.type.primitive));
            } else {
                // The slot count can be dropped: with runs of nulls refused, it is 1.
                object.values.push_back(ReadValueRecord(false).value);
            }
        }
        object.classInfo = std::move(info);
        // Added after its values, so objects nested in it enter the graph first, and their
        // references back to it cannot be resolved before the end.
        return Add(std::move(object));
    }

    std::int32_t ReadArray(std::int32_t id, NrbfTypeInfo elementType, std::int32_t length) {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        object.id = id;
        object.length = length;
        if (elementType.binaryType == NrbfBinaryType::Primitive) {
            // Types without a fixed size still take at least one byte an element, which lets the
            // check below limit them as well. An Int32 array of length 1000 needs 4000 bytes.
            std::size_t size = std::max<std::size_t>(FixedSize(elementType.primitive), 1);
            if (static_cast<std::uint64_t>(length) * size > Remaining())
                Fail("a primitive array past the end");
            for (std::int32_t i = 0; i < length; ++i) {
                NrbfValue value = Primitive(elementType.primitive);
                // Zero values are left out to save memory, so an index missing from a primitive
                // array means zero. The values 0, 7, 0 are kept as the single pair (1, 7).
                if (value.bits != 0 || !value.text.empty()) object.elements.emplace_back(i, std::move(value));
            }
        } else {
            std::int32_t index = 0;
            while (index < length) {
                Slot slot = ReadValueRecord(true);
                // Subtracting avoids the overflow that index + count could cause. At index 4 of
                // 10, a run of 7 fails because 6 slots are left.
                if (slot.count > length - index) Fail("a run of nulls past the end of the array");
                if (!slot.value.IsNull()) object.elements.emplace_back(index, std::move(slot.value));
                // A run of zero nulls does not advance the index, but it has used up bytes, so the
                // loop still ends when the stream does.
                index += slot.count;
            }
        }
        object.elementType = std::move(elementType);
        return Add(std::move(object));
    }

    std::int32_t Add(NrbfObject object) {
        std::int32_t id = object.id;
        if (id == 0) Fail("an object with id 0");
        // The graph refuses duplicates itself; checking first adds the byte position to the
        // message.
        if (mGraph.Find(id)) Fail("object id " + std::to_string(id) + " used twice");
        mGraph.Add(std::move(object));
        return id;
    }

    std::span<const std::byte> mBytes;
    std::size_t mPos = 0;
    const NrbfReadOptions& mOptions;
    std::unordered_set<std::string> mAllowed;
    NrbfGraph mGraph;
    std::unordered_map<std::int32_t, std::string> mLibraries;
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> mClasses;  // by object id
    // Ids may repeat here, once for each reference record read.
    std::vector<std::int32_t> mReferences;
    int mDepth = 0;
};

}  // namespace

// The reader lives only for this call, so the caller's bytes and options are no longer used once
// the graph is returned.
NrbfGraph ReadNrbf(std::span<const std::byte> bytes, const NrbfReadOptions& options) {
    return Reader(bytes, options).Run();
}

}  // namespace Brakk::Engine::Formats
