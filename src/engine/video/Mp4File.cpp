/*
 * Reads an MP4 file, or a copy of one held in memory, into at most one picture track and one sound
 * track, with the size, place, times and key flag of their samples. ReadIndex steps over the
 * top-level boxes by their headers, copies the 'moov' payload into a buffer and parses it with
 * nested EachBox and FindBox calls. The spans handed around during the parse point into that
 * buffer, which goes when ReadIndex returns, so whatever a track keeps is copied. Each step
 * returns false with its message in `error`, and Open and OpenBytes then close everything again.
 * The samples' own bytes are fetched later, one sample at a time, through Read.
 */
#include "engine/video/Mp4File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace Brakk::Engine {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Edit lists start a track no later than this (in its time scale): a damaged one must not overflow the
// times worked out from it.
constexpr std::int64_t kMaxStartTime = std::int64_t{1} << 40;

// Reads big-endian numbers from a box's bytes. Reading past the end reads zeros and leaves the cursor
// failed, so that a box's fields are read first and checked once.
class Cursor {
  public:
    explicit Cursor(Bytes data) : mData(data) {}

    // Takes at most 8 bytes, since the value is 64 bits wide. A read that does not fit moves the
    // cursor to the end, so later reads fail as well instead of picking up the bytes that were
    // left.
    std::uint64_t Read(std::size_t bytes) {
        if (!Has(bytes)) {
            mFailed = true;
            mPos = mData.size();
            return 0;
        }
        std::uint64_t value = 0;
        // The first byte ends up highest: 01 then 02 gives 0x01 << 8 | 0x02, which is 258.
        for (std::size_t i = 0; i < bytes; ++i) value = value << 8 | mData[mPos + i];
        mPos += bytes;
        return value;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
    std::uint64_t U64() { return Read(8); }
    void Skip(std::size_t bytes) {
        if (!Has(bytes)) mFailed = true;
        // The count is capped before it is added, so that a huge one cannot wrap mPos round to a
        // place before the end.
        mPos = std::min(mData.size(), mPos + std::min(bytes, mData.size()));
    }
    // The next `bytes` bytes, or none (and failed) when there are fewer.
    Bytes Take(std::size_t bytes) {
        if (!Has(bytes)) {
            mFailed = true;
            mPos = mData.size();
            return {};
        }
        Bytes taken = mData.subspan(mPos, bytes);
        mPos += bytes;
        return taken;
    }
    // Empty once a read has failed, as the failure left the cursor at the end.
    Bytes Rest() const { return mData.subspan(mPos); }
    std::size_t Left() const { return mData.size() - mPos; }
    // Compares with what is left instead of adding to mPos, which could overflow. mPos never
    // passes the end, so Left() cannot wrap below zero.
    bool Has(std::size_t bytes) const { return bytes <= Left(); }
    bool Ok() const { return !mFailed; }

  private:
    // A view only: the bytes must outlive the cursor and every span taken from it.
    Bytes mData;
    std::size_t mPos = 0;
    // Never cleared again, so one Ok() after a row of reads covers them all.
    bool mFailed = false;
};

using FourCc = std::array<char, 4>;

// A box's type as text for the messages; what is not printable shows as '?'.
std::string Name(const FourCc& type) {
    std::string name(type.begin(), type.end());
    for (char& c : name) {
        // Bytes from 0x80 up are caught whether char is signed or not: as negative numbers by the
        // first test, or as large ones by the second.
        if (c < 0x20 || c > 0x7e) c = '?';
    }
    return name;
}

// Compares all four characters, so a name of any other length matches nothing.
bool Is(const FourCc& type, std::string_view name) {
    return std::string_view(type.data(), type.size()) == name;
}

// The caller must have made sure that four bytes can be read.
FourCc TypeAt(const std::uint8_t* bytes) {
    FourCc type{};
    std::memcpy(type.data(), bytes, type.size());
    return type;
}

// One box as EachBox hands it out. The payload leaves the header out and is a view into the
// parent's bytes.
struct Box {
    FourCc type{};
    Bytes payload;
};

// Calls visit(box) for each box in `data`, the payload of the box `parent`, in order. False with `error`
// when a box does not fit in its parent, or when visit returns false (having set `error`).
template <class Visit>
bool EachBox(Bytes data, std::string_view parent, std::string& error, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t left = data.size() - pos;
        if (left < 8) {
            error = fmt::format("its '{0}' box ends inside the header of a box in it", parent);
            return false;
        }
        // 16 bytes are enough for the longer of the two header forms. When fewer are left, a box
        // that claims the longer form leaves the cursor failed, which is checked below.
        Cursor header(data.subspan(pos, std::min<std::size_t>(left, 16)));
        std::uint64_t size = header.U32();
        FourCc type = TypeAt(data.data() + pos + 4);
        // Steps over the type, read above, so that the 64-bit size that may follow is next.
        header.Skip(4);
        std::size_t headerSize = 8;
        // A size of 1 means that the real size is in the 8 bytes after the type, which makes the
        // header 16 bytes long.
        if (size == 1) {
            size = header.U64();
            headerSize = 16;
            if (!header.Ok()) {
                error =
                    fmt::format("its '{0}' box ends inside the header of its '{1}' box", parent, Name(type));
                return false;
            }
        } else if (size == 0) {
            size = left;  // to the end of the parent
        }
        // This also keeps the walk moving: pos grows by at least 8 each time, so a damaged size
        // cannot make the loop run for ever.
        if (size < headerSize) {
            error = fmt::format("its '{0}' box is {1} bytes, less than its own header", Name(type), size);
            return false;
        }
        // Tested against what is left, not as pos + size, which a 64-bit size could overflow.
        // After this the size fits in std::size_t, so the casts below lose nothing.
        if (size > left) {
            error = fmt::format("its '{0}' box ({1} bytes) is larger than the '{2}' box it is in", Name(type),
                                size, parent);
            return false;
        }
        Box box{type, data.subspan(pos + headerSize, static_cast<std::size_t>(size) - headerSize)};
        if (!visit(box)) return false;
        pos += static_cast<std::size_t>(size);
    }
    return true;
}

// The first box of a type in `data`; none when it has none.
bool FindBox(Bytes data, std::string_view parent, std::string_view type, std::optional<Bytes>& found,
             std::string& error) {
    // Callers may reuse the optional; an earlier result must not pass for this one.
    found.reset();
    // The walk goes on after a match, so a damaged box later in the same parent still makes the
    // call fail.
    return EachBox(data, parent, error, [&](const Box& box) {
        if (!found && Is(box.type, type)) found = box.payload;
        return true;
    });
}

// Skips the version and flags of a full box, giving the version.
std::uint8_t Version(Cursor& c) {
    // In an empty box this gives 0 and leaves the cursor failed; the callers find that out with
    // their own check after the fields that follow.
    std::uint8_t version = c.U8();
    c.Skip(3);
    return version;
}

// A box's table of `entries` entries of `entryBytes` each must lie in what is left of it.
bool TableFits(const Cursor& c, std::uint64_t entries, std::size_t entryBytes, std::string_view box,
               std::string& error) {
    // Divides instead of multiplying, so no entry count can overflow the test. With 20 bytes left
    // and entries of 8, two fit and a count of 3 is refused. Callers can then read the whole table
    // without checking each entry.
    if (!c.Ok() || entries > c.Left() / entryBytes) {
        error = fmt::format("its '{0}' box is too short for its {1} entries", box, entries);
        return false;
    }
    return true;
}

// The time scale and duration of an 'mvhd' or 'mdhd' box.
bool ReadTimes(Bytes payload, std::string_view box, std::uint32_t& timeScale, std::int64_t& duration,
               std::string& error) {
    Cursor c(payload);
    std::uint64_t length = 0;
    // Version 1 has 64-bit times and length, the others 32-bit ones; the time scale is 32 bits in
    // both.
    if (Version(c) == 1) {
        c.Skip(16);  // created, modified
        timeScale = c.U32();
        length = c.U64();
    } else {
        c.Skip(8);
        timeScale = c.U32();
        length = c.U32();
        if (length == 0xffffffffu) length = 0;  // not known
    }
    if (!c.Ok()) {
        error = fmt::format("its '{0}' box is too short", box);
        return false;
    }
    // A length beyond half the signed range is treated like one that is not known, as 0. ReadIndex
    // then works out the film's length from the tracks if it was the movie's own.
    duration = length > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2)
                   ? 0
                   : static_cast<std::int64_t>(length);
    return true;
}

// The parts of an MPEG-4 elementary stream description ('esds') that set up the decoder.
struct EsDescription {
    // Stays -1 until the decoder description has been read.
    int objectType = -1;
    // Points into the index buffer, so ReadDescription copies it into the track. Empty when the
    // stream carries no decoder configuration.
    Bytes config;
};

// A descriptor's tag and length; its contents follow in `c`.
bool ReadDescriptor(Cursor& c, std::uint8_t& tag, Bytes& contents) {
    tag = c.U8();
    std::size_t length = 0;
    // The length comes in up to four bytes of 7 bits each, where a set top bit says that another
    // follows. 0x81 0x05 gives 1 << 7 | 5, which is 133. Four bytes make at most 28 bits, so the
    // length cannot overflow.
    for (int i = 0; i < 4; ++i) {
        std::uint8_t byte = c.U8();
        length = length << 7 | (byte & 0x7fu);
        if (!(byte & 0x80u)) break;
    }
    contents = c.Take(length);
    return c.Ok();
}

// Reads the descriptors in `c` up to the first with the tag `wanted`. False when there is none; `c` is
// failed then when it ends inside a descriptor.
bool FindDescriptor(Cursor& c, std::uint8_t wanted, Bytes& contents) {
    // Descriptors with other tags are consumed whole on the way. `contents` then holds the last
    // one passed over, so it means something only when the result is true.
    while (c.Ok() && c.Left() > 0) {
        std::uint8_t tag = 0;
        if (ReadDescriptor(c, tag, contents) && tag == wanted) return true;
    }
    return false;
}

// The descriptors are nested: tag 3 holds tag 4, which holds tag 5. Each level gets a cursor over
// its parent's contents alone, so an inner length cannot reach beyond the descriptor it is in.
bool ReadEsds(Bytes payload, EsDescription& description, std::string& error) {
    Cursor c(payload);
    Version(c);
    Bytes es;
    if (!FindDescriptor(c, 3, es)) {
        error = "its 'esds' box has no stream description";
        return false;
    }
    Cursor stream(es);
    stream.Skip(2);  // the stream's id
    // The flags say which optional fields come before the decoder description. They must be
    // skipped in this order, or the search below would take their bytes for a descriptor's tag.
    std::uint8_t flags = stream.U8();
    if (flags & 0x80u) stream.Skip(2);            // the stream it depends on
    if (flags & 0x40u) stream.Skip(stream.U8());  // a URL
    if (flags & 0x20u) stream.Skip(2);            // the stream its clock comes from
    Bytes config;
    if (!FindDescriptor(stream, 4, config)) {
        error = "its 'esds' box has no decoder description";
        return false;
    }
    Cursor decoder(config);
    description.objectType = decoder.U8();
    decoder.Skip(12);  // stream type, buffer size, bit rates
    // The decoder specific information is left out where the stream needs none.
    Bytes specific;
    // A description too short for the fixed fields above ends up in the error branch too: the
    // search does nothing with a failed cursor, and Ok() tells that apart from a configuration
    // that is merely absent.
    if (FindDescriptor(decoder, 5, specific)) {
        description.config = specific;
    } else if (!decoder.Ok()) {
        error = "its 'esds' box has a damaged decoder description";
        return false;
    }
    return true;
}

const char* KindName(Mp4Kind kind) {
    return kind == Mp4Kind::Pictures ? "picture" : "sound";
}

// The sample description: the codec, its configuration, and the size of the pictures or the channels and
// rate of the sound.
bool ReadDescription(Bytes stsd, Mp4Track& track, std::string& error) {
    Cursor c(stsd);
    Version(c);
    std::uint32_t entries = c.U32();
    const char* kind = KindName(track.kind);
    if (!c.Ok() || entries == 0) {
        error = fmt::format("its {0} track has no sample description", kind);
        return false;
    }
    // With a single description, the samples need not record which one they belong to. ReadOffsets
    // holds 'stsc' to the same rule by accepting only description 1.
    if (entries > 1) {
        error = fmt::format("its {0} track has {1} sample descriptions, where films have one", kind, entries);
        return false;
    }
    // The entries are laid out as boxes themselves, with the codec as the type, so EachBox can
    // walk them.
    std::optional<Box> entry;
    if (!EachBox(c.Rest(), "stsd", error, [&](const Box& box) {
            if (!entry) entry = box;
            return true;
        })) {
        return false;
    }
    if (!entry) {
        error = fmt::format("its {0} track has no sample description", kind);
        return false;
    }
    Cursor e(entry->payload);
    e.Skip(8);  // reserved, data reference
    bool visual = Is(entry->type, "avc1") || Is(entry->type, "mp4v");
    bool audio = Is(entry->type, "mp4a");
    // A codec the films do not use is no error: the track is kept with its reason in `unusable`,
    // and the result is true so that the other track can still be read.
    if ((track.kind == Mp4Kind::Pictures && !visual) || (track.kind == Mp4Kind::Sound && !audio)) {
        track.unusable =
            fmt::format("its {0} track is coded as '{1}', which films are not", kind, Name(entry->type));
        return true;
    }
    if (visual) {
        // Together with the 8 bytes skipped above, this brings the cursor to the width.
        e.Skip(16);
        track.width = e.U16();
        track.height = e.U16();
        e.Skip(50);  // resolution, frame count, compressor's name, depth
    } else {
        std::uint16_t version = e.U16();
        e.Skip(6);
        track.channels = e.U16();
        e.Skip(6);  // sample size, compression, packet size
        // The rate is a 16.16 fixed-point number, and the shift drops the fraction: 0xBB800000
        // gives 0xBB80, which is 48000.
        track.sampleRate = static_cast<int>(e.U32() >> 16);
        // Without a rate of its own the sound takes the track's time scale, which ReadIndex has
        // therefore read before this. The cap of 1048576 keeps the value well inside an int.
        if (track.sampleRate == 0)
            track.sampleRate = static_cast<int>(std::min<std::uint32_t>(track.timeScale, 1u << 20));
        // Version 1 puts 16 more bytes before the boxes inside the description. Unless they are
        // skipped, the search for 'esds' would read them as a box header.
        if (version == 1) {
            e.Skip(16);
        } else if (version != 0) {
            error = fmt::format("its sound description is of version {0}, which films are not", version);
            return false;
        }
    }
    // One check for all the fields above. It has to come before Rest() is searched, as a failed
    // cursor would give no bytes and the message would blame a missing box.
    if (!e.Ok()) {
        error = fmt::format("its '{0}' sample description is too short", Name(entry->type));
        return false;
    }
    std::optional<Bytes> found;
    if (Is(entry->type, "avc1")) {
        if (!FindBox(e.Rest(), "avc1", "avcC", found, error)) return false;
        if (!found || found->empty()) {
            error = "its H.264 description has no 'avcC' configuration";
            return false;
        }
        track.codec = Mp4Codec::H264;
        track.config.assign(found->begin(), found->end());
        return true;
    }
    if (!FindBox(e.Rest(), Name(entry->type), "esds", found, error)) return false;
    if (!found) {
        error = fmt::format("its '{0}' description has no 'esds' box", Name(entry->type));
        return false;
    }
    EsDescription description;
    if (!ReadEsds(*found, description, error)) return false;
    int type = description.objectType;
    // The MPEG-4 object type must agree with the kind of entry: 0x20 in a sound entry is not taken
    // for video, but makes the track unusable.
    if (visual && type == 0x20) {
        track.codec = Mp4Codec::Mpeg4Video;
    } else if (audio && (type == 0x40 || (type >= 0x66 && type <= 0x68))) {
        track.codec = Mp4Codec::Aac;
    } else {
        track.unusable =
            fmt::format("its {0} track is of MPEG-4 object type 0x{1:02x}, which films are not", kind, type);
        return true;
    }
    // May be empty here, unlike the H.264 configuration, as an 'esds' box may leave the decoder's
    // part out.
    track.config.assign(description.config.begin(), description.config.end());
    return true;
}

// The boxes of a sample table.
struct SampleTable {
    // Each is the payload of the first box of its type, or unset when the table has none. They are
    // views into the index buffer.
    std::optional<Bytes> stsd, stts, ctts, stsc, stsz, stz2, stco, co64, stss;
};

// The samples' sizes ('stsz' or 'stz2'); sizes the samples.
bool ReadSizes(const SampleTable& table, std::uint64_t fileSize, Mp4Track& track, std::string& error) {
    // When both boxes are there, 'stsz' is the one used.
    const char* box = table.stsz ? "stsz" : "stz2";
    if (!table.stsz && !table.stz2) {
        error = fmt::format("its {0} track has no sample sizes ('stsz')", KindName(track.kind));
        return false;
    }
    Cursor c(table.stsz ? *table.stsz : *table.stz2);
    Version(c);
    std::uint32_t fixed = 0;
    unsigned bits = 32;
    if (table.stsz) {
        fixed = c.U32();
    } else {
        // 'stz2' has three unused bytes and the width of its entries where 'stsz' has the size
        // common to all samples.
        c.Skip(3);
        bits = c.U8();
        if (bits != 4 && bits != 8 && bits != 16) {
            error = fmt::format("its 'stz2' box has sizes of {0} bits", bits);
            return false;
        }
    }
    std::uint32_t count = c.U32();
    if (!c.Ok()) {
        error = fmt::format("its '{0}' box is too short", box);
        return false;
    }
    // Checked before the samples are allocated, so a damaged count cannot ask for an enormous
    // amount of memory.
    if (count > Mp4File::kMaxSamples) {
        error = fmt::format("its '{0}' box counts {1} samples, more than a film has (at most {2})", box,
                            count, Mp4File::kMaxSamples);
        return false;
    }
    // The product is worked out in 64 bits, as two 32-bit numbers can overflow 32. A size of 0
    // means that the samples have their own sizes in the table that follows.
    if (fixed > Mp4File::kMaxSampleBytes || (fixed > 0 && std::uint64_t{count} * fixed > fileSize)) {
        error = fmt::format("its '{0}' box gives {1} samples of {2} bytes, more than the file holds", box,
                            count, fixed);
        return false;
    }
    // Rounded up to whole bytes: 5 samples of 4 bits are 20 bits, (20 + 7) / 8 = 3 bytes. The loop
    // below indexes the table without further checks and relies on this.
    if (fixed == 0 && (std::uint64_t{count} * bits + 7) / 8 > c.Left()) {
        error = fmt::format("its '{0}' box is too short for its {1} samples", box, count);
        return false;
    }
    // Fixes the number of samples for the steps that follow: the times and the chunks must cover
    // exactly this many.
    track.samples.resize(count);
    if (fixed > 0) {
        for (Mp4Sample& sample : track.samples) sample.size = fixed;
        return true;
    }
    Bytes sizes = c.Rest();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        if (bits == 32) {
            size = static_cast<std::uint32_t>(sizes[i * 4]) << 24 |
                   static_cast<std::uint32_t>(sizes[i * 4 + 1]) << 16 |
                   static_cast<std::uint32_t>(sizes[i * 4 + 2]) << 8 | sizes[i * 4 + 3];
        } else if (bits == 16) {
            size = static_cast<std::uint32_t>(sizes[i * 2]) << 8 | sizes[i * 2 + 1];
        } else if (bits == 8) {
            size = sizes[i];
        } else {
            // Two sizes share a byte, the high half first: 0x5A gives 5 to the even sample and 10
            // to the odd one after it.
            size = (i % 2 == 0 ? sizes[i / 2] >> 4 : sizes[i / 2]) & 0x0fu;
        }
        if (size > Mp4File::kMaxSampleBytes) {
            error = fmt::format("its sample {0} is {1} bytes, larger than a film's", i + 1, size);
            return false;
        }
        track.samples[i].size = size;
    }
    return true;
}

// When each sample is decoded ('stts') and shown ('ctts').
bool ReadTimesOfSamples(const SampleTable& table, Mp4Track& track, std::string& error) {
    std::vector<Mp4Sample>& samples = track.samples;
    if (!table.stts) {
        error = fmt::format("its {0} track has no sample times ('stts')", KindName(track.kind));
        return false;
    }
    Cursor c(*table.stts);
    Version(c);
    std::uint32_t entries = c.U32();
    if (!TableFits(c, entries, 8, "stts", error)) return false;
    // Each entry is a run of samples of equal length. Runs of 3 samples of 512 and 1 of 256 decode
    // at 0, 512, 1024 and 1536.
    std::size_t next = 0;
    std::int64_t time = 0;
    std::uint64_t longestRun = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::uint32_t count = c.U32();
        std::uint32_t delta = c.U32();
        // `next` never passes the number of samples, so the subtraction cannot wrap, and the loop
        // below stays inside the vector.
        if (count > samples.size() - next) {
            error = fmt::format("its 'stts' box gives times to more than its {0} samples", samples.size());
            return false;
        }
        // The frame duration is that of the longest run, so an odd last sample does not decide it.
        // Between runs of equal length the first wins.
        if (count > longestRun) {
            longestRun = count;
            track.frameDuration = delta;
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            samples[next++].decodeTime = time;
            time += delta;
        }
    }
    if (next != samples.size()) {
        error = fmt::format("its 'stts' box gives times to {0} of its {1} samples", next, samples.size());
        return false;
    }
    // The decode time is the starting point for every sample. The 'ctts' offsets are added to it,
    // and it stands as it is where there are none.
    for (Mp4Sample& sample : samples) sample.displayTime = sample.decodeTime;
    if (!table.ctts) return true;
    Cursor d(*table.ctts);
    Version(d);  // version 1 makes the offsets signed; version 0 ones past 2^31 are taken as negative too
    entries = d.U32();
    if (!TableFits(d, entries, 8, "ctts", error)) return false;
    next = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::uint32_t count = d.U32();
        // Read as signed, so 0xfffffe00 moves a sample 512 units earlier.
        auto offset = static_cast<std::int32_t>(d.U32());
        if (count > samples.size() - next) {
            error = fmt::format("its 'ctts' box gives times to more than its {0} samples", samples.size());
            return false;
        }
        // The entries may cover fewer samples than there are, unlike those of 'stts'; the rest are
        // shown when they are decoded.
        for (std::uint32_t k = 0; k < count; ++k) samples[next++].displayTime += offset;
    }
    return true;
}

// Where each sample lies: the chunks ('stco' or 'co64') and how many samples each holds ('stsc'). A
// sample that lies past the end of the file ends the track there (the file was cut short).
bool ReadOffsets(const SampleTable& table, std::uint64_t fileSize, Mp4Track& track, std::string& error) {
    std::vector<Mp4Sample>& samples = track.samples;
    if (!table.stsc || (!table.stco && !table.co64)) {
        error = fmt::format("its {0} track does not say where its samples are ('stsc', 'stco')",
                            KindName(track.kind));
        return false;
    }
    Cursor s(*table.stsc);
    Version(s);
    std::uint32_t runs = s.U32();
    if (!TableFits(s, runs, 12, "stsc", error)) return false;
    // 'co64' has 64-bit offsets and is used only when there is no 'stco'.
    bool wide = !table.stco;
    Cursor o(wide ? *table.co64 : *table.stco);
    Version(o);
    std::uint32_t chunks = o.U32();
    if (!TableFits(o, chunks, wide ? 8 : 4, wide ? "co64" : "stco", error)) return false;

    // A track without samples is valid, and its runs and chunks are not looked at. From here on
    // there is at least one sample.
    if (samples.empty()) return true;

    // Each run of stsc gives the samples a chunk holds, from its first chunk to the next run's.
    auto readRun = [&](std::uint32_t& first, std::uint32_t& samplesEach) {
        first = s.U32();
        samplesEach = s.U32();
        std::uint32_t description = s.U32();
        if (description != 1) {
            error =
                fmt::format("its 'stsc' box uses sample description {0}, where films have one", description);
            return false;
        }
        return true;
    };
    std::uint32_t first = 0, perChunk = 0;
    if (runs == 0) {
        error = "its 'stsc' box is empty";
        return false;
    }
    if (!readRun(first, perChunk)) return false;
    // Chunks are numbered from 1. A first run that began later would leave the chunks before it
    // without a number of samples.
    if (first != 1) {
        error = "its 'stsc' box does not start at the first chunk";
        return false;
    }
    std::uint32_t runsRead = 1;
    std::uint32_t nextFirst = 0, nextPerChunk = 0;
    bool haveNext = false;
    // Reads one run ahead, since a run ends only where the next begins. Runs (1, 3) and (4, 2)
    // over 5 chunks give chunks 1 to 3 three samples each and chunks 4 and 5 two each, 13 in all.
    // The last run holds for all the chunks that remain.
    auto peek = [&] {
        haveNext = runsRead < runs;
        if (!haveNext) return true;
        ++runsRead;
        if (!readRun(nextFirst, nextPerChunk)) return false;
        // Starts must rise strictly, or the loop below, which waits for the chunk equal to
        // nextFirst, would pass a run by and never take it up.
        if (nextFirst <= first) {
            error = "its 'stsc' box has its chunks out of order";
            return false;
        }
        return true;
    };
    if (!peek()) return false;
    std::size_t next = 0;
    std::size_t inFile = samples.size();  // the samples before the first that lies past the end
    for (std::uint32_t chunk = 1; chunk <= chunks && next < samples.size(); ++chunk) {
        if (haveNext && chunk == nextFirst) {
            // `first` has to move on before peek() is called, as peek() compares the run after
            // this one with it.
            first = nextFirst;
            perChunk = nextPerChunk;
            if (!peek()) return false;
        }
        std::uint64_t offset = wide ? o.U64() : o.U32();
        // Samples lie one after another within a chunk, so each starts where the one before it
        // ends. Only the chunk's own offset is stored.
        for (std::uint32_t k = 0; k < perChunk && next < samples.size(); ++k) {
            Mp4Sample& sample = samples[next];
            // The offset is tested first so that the subtraction cannot wrap. The minimum keeps
            // the earliest such sample, even when chunks are not in file order and later samples
            // lie inside the file again.
            if (offset > fileSize || sample.size > fileSize - offset) inFile = std::min(inFile, next);
            sample.offset = offset;
            offset += sample.size;
            ++next;
        }
    }
    // Too few chunks are an error, while chunks left over once all the samples are placed are
    // ignored.
    if (next != samples.size()) {
        error = fmt::format("its 'stsc' and '{0}' boxes place {1} of its {2} samples", wide ? "co64" : "stco",
                            next, samples.size());
        return false;
    }
    if (inFile == 0 && !samples.empty()) {
        error = fmt::format("its {0} track's samples lie outside the file", KindName(track.kind));
        return false;
    }
    // Cuts from the first sample outside the file, so the track stays an unbroken run from its
    // start. ReadKeys runs after this and sees only what is left.
    samples.resize(inFile);
    return true;
}

// Which samples decode by themselves ('stss'); all of them when the box is missing.
bool ReadKeys(const SampleTable& table, Mp4Track& track, std::string& error) {
    std::vector<Mp4Sample>& samples = track.samples;
    if (!table.stss) {
        for (Mp4Sample& sample : samples) sample.key = true;
        return true;
    }
    Cursor c(*table.stss);
    Version(c);
    std::uint32_t entries = c.U32();
    if (!TableFits(c, entries, 4, "stss", error)) return false;
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::uint32_t number = c.U32();
        // Samples are numbered from 1 here, and 0 would wrap round in the index below.
        if (number == 0) {
            error = "its 'stss' box names sample 0";
            return false;
        }
        // Samples past the end of a file cut short are gone.
        if (number <= samples.size()) samples[number - 1].key = true;
    }
    return true;
}

bool ReadSampleTable(Bytes stbl, std::uint64_t fileSize, Mp4Track& track, std::string& error) {
    SampleTable table;
    std::pair<const char*, std::optional<Bytes>*> slots[] = {
        {"stsd", &table.stsd}, {"stts", &table.stts}, {"ctts", &table.ctts},
        {"stsc", &table.stsc}, {"stsz", &table.stsz}, {"stz2", &table.stz2},
        {"stco", &table.stco}, {"co64", &table.co64}, {"stss", &table.stss}};
    if (!EachBox(stbl, "stbl", error, [&](const Box& box) {
            for (auto& [type, slot] : slots) {
                // The first box of a type wins. Types not in the list are passed over.
                if (Is(box.type, type) && !*slot) *slot = box.payload;
            }
            return true;
        })) {
        return false;
    }
    if (!table.stsd) {
        error = fmt::format("its {0} track has no sample description", KindName(track.kind));
        return false;
    }
    if (!ReadDescription(*table.stsd, track, error)) return false;
    if (!track.unusable.empty()) return true;  // its samples are never read
    // The order matters: the sizes create the samples, the times must match that full number, the
    // offsets need the sizes and may then shorten the list, and the keys are set on what remains.
    // The first step to fail ends the chain, so its message stays in `error`.
    return ReadSizes(table, fileSize, track, error) && ReadTimesOfSamples(table, track, error) &&
           ReadOffsets(table, fileSize, track, error) && ReadKeys(table, track, error);
}

// The display time the first edit starts the track at; 0 without an edit list.
bool ReadStart(Bytes trak, Mp4Track& track, std::string& error) {
    std::optional<Bytes> edts, elst;
    if (!FindBox(trak, "trak", "edts", edts, error)) return false;
    if (!edts) return true;
    if (!FindBox(*edts, "edts", "elst", elst, error)) return false;
    if (!elst) return true;
    Cursor c(*elst);
    bool wide = Version(c) == 1;
    std::uint32_t entries = c.U32();
    // An entry is a duration, a media time and a 4-byte rate: 8 + 8 + 4 bytes in version 1, 4 + 4
    // + 4 otherwise.
    if (!TableFits(c, entries, wide ? 20 : 12, "elst", error)) return false;
    for (std::uint32_t i = 0; i < entries; ++i) {
        c.Skip(wide ? 8 : 4);  // how long the edit lasts
        // The narrow form goes through a signed 32-bit number, so 0xffffffff becomes -1 in both
        // forms and the test for an empty edit works for either.
        std::int64_t mediaTime =
            wide ? static_cast<std::int64_t>(c.U64()) : static_cast<std::int32_t>(c.U32());
        c.Skip(4);                      // rate
        if (mediaTime == -1) continue;  // an edit that shows nothing
        if (mediaTime < 0 || mediaTime > kMaxStartTime) {
            error = fmt::format("its edit list starts at an impossible time ({0})", mediaTime);
            return false;
        }
        // Only the first edit that shows something counts. With edits at -1, 1024 and 5000 the
        // track starts at 1024.
        track.startTime = mediaTime;
        break;
    }
    return true;
}

}  // namespace

Mp4File::~Mp4File() {
    Close();
}

// Can be called in any state, also twice or on a file half opened. An mFd of -1 is what makes
// ReadAt use the bytes in memory, and the length must be 0 again because ReadIndex raises it from
// there.
void Mp4File::Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    mBytes.clear();
    mSize = 0;
    mTracks.clear();
    mLength = 0;
}

bool Mp4File::Open(const std::filesystem::path& file, std::string& error) {
    Close();
    mFd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (mFd < 0 || ::fstat(mFd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // The reason is taken from errno before Close(), whose own system call could change it.
        error = mFd < 0 ? std::strerror(errno) : "it is not a file";
        Close();
        return false;
    }
    mSize = static_cast<std::uint64_t>(status.st_size);
    if (ReadIndex(error)) return true;
    // The index may have failed after a track was added; closing drops that too, so a failed open
    // leaves nothing behind.
    Close();
    return false;
}

bool Mp4File::OpenBytes(std::span<const std::uint8_t> bytes, std::string& error) {
    Close();
    // Keeps its own copy, so the caller's bytes may go once this returns.
    mBytes.assign(bytes.begin(), bytes.end());
    mSize = mBytes.size();
    if (ReadIndex(error)) return true;
    Close();
    return false;
}

// The pointer leads into mTracks and is good only until the next Open, OpenBytes or Close.
// ReadIndex uses this as well, to see whether it already has a track of a kind.
const Mp4Track* Mp4File::Find(Mp4Kind kind) const {
    auto found =
        std::find_if(mTracks.begin(), mTracks.end(), [&](const Mp4Track& t) { return t.kind == kind; });
    return found == mTracks.end() ? nullptr : &*found;
}

bool Mp4File::ReadAt(std::uint64_t offset, void* out, std::size_t size) const {
    // Written so that offset + size is never formed, as a large offset could overflow it.
    if (offset > mSize || size > mSize - offset) return false;
    if (mFd < 0) {
        // An empty vector may have a null data(), which memcpy must not be given even for 0 bytes.
        if (size > 0) std::memcpy(out, mBytes.data() + offset, size);
        return true;
    }
    auto* to = static_cast<char*>(out);
    while (size > 0) {
        // pread takes the offset with the call and leaves the descriptor's own position alone, so
        // reads on several threads do not disturb each other. It may give fewer bytes than asked
        // for, hence the loop.
        ssize_t got = ::pread(mFd, to, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // 0 means that the file has become shorter since it was opened; going on would never end.
        if (got <= 0) return false;
        to += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// `out` must have room for sample.size bytes.
bool Mp4File::Read(const Mp4Sample& sample, std::uint8_t* out, std::string& error) const {
    if (!ReadAt(sample.offset, out, sample.size)) {
        error = fmt::format("cannot read its sample at byte {0}", sample.offset);
        return false;
    }
    return true;
}

bool Mp4File::ReadIndex(std::string& error) {
    std::vector<std::uint8_t> moov;
    bool found = false;
    for (std::uint64_t offset = 0; offset < mSize;) {
        std::array<std::uint8_t, 16> head{};
        // A last box may be shorter than 16 bytes in all, so only what the file still has is read.
        // Eight bytes are the least a header takes.
        std::size_t have = static_cast<std::size_t>(std::min<std::uint64_t>(head.size(), mSize - offset));
        if (have < 8 || !ReadAt(offset, head.data(), have)) {
            error = fmt::format("it ends inside the header of a box, at byte {0}", offset);
            return false;
        }
        Cursor header(Bytes(head.data(), have));
        std::uint64_t size = header.U32();
        FourCc type = TypeAt(head.data() + 4);
        std::uint64_t headerSize = 8;
        if (size == 1) {
            if (have < 16) {
                error = fmt::format("it ends inside the header of its '{0}' box", Name(type));
                return false;
            }
            header.Skip(4);
            size = header.U64();
            headerSize = 16;
        } else if (size == 0) {
            size = mSize - offset;  // to the end of the file
        }
        if (offset == 0 && !Is(type, "ftyp")) {
            error = "it is no MP4 file: it does not start with an 'ftyp' box";
            return false;
        }
        // Makes sure that the offset moves on with every box, as in EachBox.
        if (size < headerSize) {
            error = fmt::format("its '{0}' box is {1} bytes, less than its own header", Name(type), size);
            return false;
        }
        if (size > mSize - offset) {
            // A file cut short in its samples still plays up to the cut; a cut index is no index.
            if (!Is(type, "mdat")) {
                error = fmt::format("its '{0}' box ({1} bytes) runs past the end of the file ({2} bytes)",
                                    Name(type), size, mSize);
                return false;
            }
            // Stopping at the end of the file ends the loop. ReadOffsets later drops the samples
            // that lay beyond the cut.
            size = mSize - offset;
        }
        if (Is(type, "moof")) {
            error = "it is a fragmented MP4 file, which films are not";
            return false;
        }
        if (Is(type, "moov")) {
            if (found) {
                error = "it has two 'moov' boxes";
                return false;
            }
            // Checked before the buffer is sized, so a damaged size cannot claim more memory than
            // an index may take.
            if (size - headerSize > kMaxIndexBytes) {
                error = fmt::format("its 'moov' box is {0} bytes, larger than a film's", size);
                return false;
            }
            moov.resize(static_cast<std::size_t>(size - headerSize));
            if (!ReadAt(offset + headerSize, moov.data(), moov.size())) {
                error = "cannot read its 'moov' box";
                return false;
            }
            found = true;
        }
        // The walk goes on after the index, since the boxes behind it can still show that the file
        // is fragmented or has a second index.
        offset += size;
    }
    if (!found) {
        error = "it has no 'moov' box, which says where its pictures are";
        return false;
    }

    std::uint32_t movieScale = 0;
    std::int64_t movieDuration = 0;
    bool ok = EachBox(moov, "moov", error, [&](const Box& box) {
        if (Is(box.type, "mvex")) {
            error = "it is a fragmented MP4 file, which films are not";
            return false;
        }
        if (Is(box.type, "mvhd")) return ReadTimes(box.payload, "mvhd", movieScale, movieDuration, error);
        if (!Is(box.type, "trak")) return true;
        std::optional<Bytes> mdia, hdlr, mdhd, minf, stbl;
        if (!FindBox(box.payload, "trak", "mdia", mdia, error)) return false;
        if (!mdia) return true;  // a track without media shows nothing
        if (!FindBox(*mdia, "mdia", "hdlr", hdlr, error) || !FindBox(*mdia, "mdia", "mdhd", mdhd, error) ||
            !FindBox(*mdia, "mdia", "minf", minf, error)) {
            return false;
        }
        Mp4Track track;
        // Without an 'hdlr' box the cursor gets no bytes and fails, so the check below passes the
        // track over.
        Cursor handler(hdlr ? *hdlr : Bytes{});
        Version(handler);
        handler.Skip(4);
        Bytes handlerType = handler.Take(4);
        if (!handler.Ok()) return true;  // no handler: a track of no kind the films use
        std::string_view kind(reinterpret_cast<const char*>(handlerType.data()), handlerType.size());
        if (kind == "vide") {
            track.kind = Mp4Kind::Pictures;
        } else if (kind == "soun") {
            track.kind = Mp4Kind::Sound;
        } else {
            return true;
        }
        // Only the first track of each kind is played: the others are not read at all.
        if (Find(track.kind)) return true;
        if (!mdhd || !minf) {
            error =
                fmt::format("its {0} track has no '{1}' box", KindName(track.kind), mdhd ? "minf" : "mdhd");
            return false;
        }
        if (!ReadTimes(*mdhd, "mdhd", track.timeScale, track.duration, error)) return false;
        // The length worked out at the end divides by this.
        if (track.timeScale == 0) {
            error = fmt::format("its {0} track has no time scale", KindName(track.kind));
            return false;
        }
        if (!FindBox(*minf, "minf", "stbl", stbl, error)) return false;
        if (!stbl) {
            error = fmt::format("its {0} track has no sample table ('stbl')", KindName(track.kind));
            return false;
        }
        // The time scale is already in the track at this point, as the sound description may fall
        // back on it.
        if (!ReadStart(box.payload, track, error) || !ReadSampleTable(*stbl, mSize, track, error))
            return false;
        // An unusable track is added too, so it counts as the first of its kind and a later one of
        // that kind is not read.
        mTracks.push_back(std::move(track));
        return true;
    });
    if (!ok) return false;
    // The length is in seconds: a duration of 90000 at a scale of 600 is 150.
    if (movieScale > 0 && movieDuration > 0) {
        mLength = static_cast<double>(movieDuration) / movieScale;
    } else {
        for (const Mp4Track& track : mTracks) {
            // Tracks have time scales of their own, so they are compared in seconds, and the
            // longest one counts. The result stays 0 when no duration is known.
            mLength = std::max(mLength, static_cast<double>(track.duration) / track.timeScale);
        }
    }
    return true;
}

}  // namespace Brakk::Engine
