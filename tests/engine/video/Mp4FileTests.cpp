/*
 * Checks the film reader and decoder on good films, on one film laid out in other ways and on
 * copies with a single fault. A film's bytes become a tree of boxes, a test edits the tree, and
 * writing it out works out the box sizes again and moves the chunk offsets, so an edit does not
 * upset the rest. The copy is saved beside the test films and decoded in full into a summary that
 * is compared. Writing changes the tree, so each copy needs a tree of its own.
 */
#include "engine/audio/AudioClip.h"
#include "engine/video/Mp4File.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoSound.h"

#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Brakk::Engine;
using namespace Brakk::Engine::Testing;

namespace {

const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new VideoContentCleanup);

using ByteString = std::vector<std::uint8_t>;

ByteString ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const ByteString& bytes) {
    // Opening truncates, so a shorter film saved under a name used before leaves no tail of the
    // longer one. The temporary stream closes at the end of this statement, before a decoder opens
    // the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Big-endian, the byte order of MP4: 00 00 01 02 read with a width of 4 gives 258. An offset past
// the end throws through at().
std::uint64_t Get(const ByteString& bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | bytes.at(at + i);
    return value;
}

// The reverse of Get, filled from the last byte back. Bits that do not fit in `width` bytes are
// dropped: 258 in one byte leaves 2.
void Put(ByteString& bytes, std::size_t at, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i, value >>= 8) bytes.at(at + i) = static_cast<std::uint8_t>(value);
}

// A film's boxes as a tree, to make damaged and rearranged copies of a good film from, and to write out
// again with the chunk offsets moved along with the samples.
struct TestBox {
    std::string type;
    ByteString payload;  // of a box that holds no boxes
    std::vector<TestBox> children;
    bool container = false;
    std::size_t payloadAt = 0;  // where the payload was in the file read

    static bool IsContainer(const std::string& type) {
        // Only these boxes are opened up. The others, 'stsd' among them, stay a block of bytes, so
        // tests reach into them by byte offset.
        for (const char* name : {"moov", "trak", "mdia", "minf", "stbl", "edts", "dinf"}) {
            if (type == name) return true;
        }
        return false;
    }

    // Reads the boxes lying side by side in [from, to) and calls itself for the inside of a
    // container. It expects a good film, where each size covers at least its own header, as the
    // step by `size` moves the loop on.
    static std::vector<TestBox> Parse(const ByteString& bytes, std::size_t from, std::size_t to) {
        std::vector<TestBox> boxes;
        while (from + 8 <= to) {
            std::uint64_t size = Get(bytes, from, 4);
            std::size_t header = 8;
            // A size of 1 announces a 64-bit size after the type, for a header of 16 bytes. Both
            // forms of size count the header too.
            if (size == 1) {
                size = Get(bytes, from + 8, 8);
                header = 16;
            }
            TestBox box;
            box.type.assign(bytes.begin() + static_cast<std::ptrdiff_t>(from + 4),
                            bytes.begin() + static_cast<std::ptrdiff_t>(from + 8));
            box.container = IsContainer(box.type);
            box.payloadAt = from + header;
            if (box.container) {
                box.children = Parse(bytes, from + header, from + size);
            } else {
                box.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(from + header),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(from + size));
            }
            boxes.push_back(std::move(box));
            from += size;
        }
        return boxes;
    }

    // Reckoned from the present contents, so an edit that changes a payload's length carries
    // through to its parents. A container of two boxes with payloads of 4 and 12 bytes takes 8 +
    // 12 + 20 = 40 bytes, or 16 + 20 + 28 = 64 when wide.
    std::uint64_t Size(bool wide) const {
        std::uint64_t size = wide ? 16 : 8;
        if (!container) return size + payload.size();
        for (const TestBox& child : children) size += child.Size(wide);
        return size;
    }

    void Write(ByteString& out, bool wide) const {
        std::size_t at = out.size();
        out.resize(at + (wide ? 16 : 8));
        Put(out, at, wide ? 1 : Size(wide), 4);
        std::copy(type.begin(), type.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 4));
        if (wide) Put(out, at + 8, Size(wide), 8);
        if (!container) out.insert(out.end(), payload.begin(), payload.end());
        for (const TestBox& child : children) child.Write(out, wide);
    }

    void Visit(const std::function<void(TestBox&)>& visit) {
        visit(*this);
        for (TestBox& child : children) child.Visit(visit);
    }
};

struct TestFilm {
    std::vector<TestBox> boxes;

    explicit TestFilm(const ByteString& bytes) : boxes(TestBox::Parse(bytes, 0, bytes.size())) {}

    TestBox& Top(const std::string& type) {
        for (TestBox& box : boxes) {
            if (box.type == type) return box;
        }
        throw std::runtime_error("no " + type);
    }
    // Every box of a type in the track whose handler is `handler` ("vide", "soun").
    void InTrack(const std::string& handler, const std::string& type,
                 const std::function<void(TestBox&)>& edit) {
        // Each track is gone through twice: the handler is settled before anything is edited,
        // because the box to edit may come before 'hdlr' or be 'hdlr' itself, as in the case
        // without a picture track.
        for (TestBox& trak : Top("moov").children) {
            if (trak.type != "trak") continue;
            bool match = false;
            trak.Visit([&](TestBox& box) {
                if (box.type == "hdlr" &&
                    std::string(box.payload.begin() + 8, box.payload.begin() + 12) == handler)
                    match = true;
            });
            if (!match) continue;
            trak.Visit([&](TestBox& box) {
                if (box.type == type) edit(box);
            });
        }
    }
    void EveryBox(const std::string& type, const std::function<void(TestBox&)>& edit) {
        for (TestBox& box : boxes) {
            box.Visit([&](TestBox& found) {
                if (found.type == type) edit(found);
            });
        }
    }

    // The boxes in the order of `order` (top-level types), with 64-bit sizes throughout when `wide`, the
    // chunk offsets 64-bit when `co64`, and the last box sized "to the end of the file" when `openEnded`.
    ByteString Write(const std::vector<std::string>& order, bool wide = false, bool co64 = false,
                     bool openEnded = false) {
        // payloadAt stays as it was read while the offsets are changed in place, so a second Write
        // of the same film would shift them twice. Top-level boxes that `order` does not name are
        // left out.
        std::size_t oldData = Top("mdat").payloadAt;
        if (co64) {
            // Must come before the sizes are summed: entries grow from 4 to 8 bytes, which
            // lengthens 'moov' and pushes on the samples behind it. With 3 chunks the payload goes
            // from 8 + 12 = 20 bytes to 8 + 24 = 32.
            EveryBox("stco", [](TestBox& box) {
                ByteString wider(box.payload.begin(), box.payload.begin() + 8);
                for (std::size_t at = 8; at + 4 <= box.payload.size(); at += 4) {
                    wider.resize(wider.size() + 8);
                    Put(wider, wider.size() - 8, Get(box.payload, at, 4), 8);
                }
                box.type = "co64";
                box.payload = wider;
            });
        }
        // Where the samples will begin: everything ahead of 'mdat' plus its header. With an 'ftyp'
        // of 32 bytes and a 'moov' of 3000 that is 32 + 3000 + 8 = 3040; had they begun at 40, the
        // shift would be 3000.
        std::uint64_t newData = 0;
        for (const std::string& type : order) {
            if (type == "mdat") {
                newData += wide ? 16 : 8;
                break;
            }
            newData += Top(type).Size(wide);
        }
        // Signed, as samples may move towards the start. Added to an unsigned offset, a negative
        // shift wraps round to the right value: 1000 and -40 give 960.
        auto shift = static_cast<std::int64_t>(newData) - static_cast<std::int64_t>(oldData);
        for (const char* type : {"stco", "co64"}) {
            int width = std::string(type) == "stco" ? 4 : 8;
            EveryBox(type, [&](TestBox& box) {
                for (std::size_t at = 8; at + width <= box.payload.size(); at += width) {
                    Put(box.payload, at, Get(box.payload, at, width) + shift, width);
                }
            });
        }
        ByteString out;
        for (const std::string& type : order) {
            std::size_t at = out.size();
            Top(type).Write(out, wide);
            // Size 0 means up to the end of the file; comparing addresses picks the last entry
            // alone. In a wide box the 0 replaces the 1, so the header counts as 8 bytes and the
            // long size becomes the start of the payload. The samples still begin 16 bytes into
            // the box, as the offsets say.
            if (openEnded && &type == &order.back()) Put(out, at, 0, 4);
        }
        return out;
    }
};

// What a decoder makes of a film: its description, each picture's time and index and a sum of its
// pixels, and its sound.
struct Decoded {
    std::string error;
    VideoInfo info;
    std::vector<double> times;
    std::vector<std::int64_t> indices;
    std::uint64_t pixelSum = 0;
    double rewoundTime = -1;
    std::size_t soundFrames = 0;
    int channels = 0, sampleRate = 0;
    std::int64_t soundSum = 0;
    std::string soundError;
};

Decoded Decode(const std::filesystem::path& file) {
    Decoded out;
    VideoDecoder decoder;
    if (!decoder.Open(file, out.error, 1)) return out;
    out.info = decoder.Info();
    VideoFrame frame;
    std::string error;
    // The loop stops at the end and at a failure alike; the error text tells them apart. The
    // checks below are EXPECT because ASSERT cannot be used in a function that returns a value.
    while (decoder.Next(frame, error) == DecodeResult::Frame) {
        out.times.push_back(frame.time);
        out.indices.push_back(frame.index);
        for (std::uint32_t pixel : frame.image.pixels) out.pixelSum += pixel;
    }
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_TRUE(decoder.Rewind(error)) << error;
    if (decoder.Next(frame, error) == DecodeResult::Frame) out.rewoundTime = frame.time;
    // Sound is decoded from the file by a separate call. Without a clip, soundError has the reason
    // and the counts stay 0, while the pictures already gathered are kept.
    if (auto clip = DecodeVideoSound(file, "sound", out.soundError)) {
        out.soundFrames = clip->Frames();
        out.channels = clip->Channels();
        out.sampleRate = clip->SampleRate();
        for (std::int16_t sample : clip->Samples()) out.soundSum += sample;
    }
    return out;
}

struct Mp4 : ::testing::Test {
    std::filesystem::path folder = VideoContent() / "videos";
    ByteString tone = ReadAll(folder / "tone.mp4");

    std::filesystem::path Save(const std::string& name, const ByteString& bytes) {
        WriteAll(folder / name, bytes);
        return folder / name;
    }
};

TEST_F(Mp4, TheTestFilmsAreReadWithTheirPicturesAtTheirTimesAndTheirSound) {
    Decoded tone = Decode(folder / "tone.mp4");
    ASSERT_TRUE(tone.error.empty()) << tone.error;
    EXPECT_EQ(tone.info.width, 160);
    EXPECT_EQ(tone.info.height, 90);
    EXPECT_DOUBLE_EQ(tone.info.frameRate, 24);
    EXPECT_DOUBLE_EQ(tone.info.length, 2);
    EXPECT_EQ(tone.info.frameCount, 48);
    EXPECT_TRUE(tone.info.hasSound);
    ASSERT_EQ(tone.times.size(), 48u);
    for (std::size_t i = 0; i < tone.times.size(); ++i) {
        EXPECT_NEAR(tone.times[i], static_cast<double>(i) / 24, 1e-9) << i;
        EXPECT_EQ(tone.indices[i], static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(tone.rewoundTime, 0);
    // 2 s at 44.1 kHz, in whole packets of 1024 samples, without those the encoder put before the start.
    EXPECT_TRUE(tone.soundError.empty()) << tone.soundError;
    EXPECT_EQ(tone.channels, 1);
    EXPECT_EQ(tone.sampleRate, 44100);
    // 2 s are 88200 samples, or 86.13 packets, so 87 packets are needed: 89088 samples.
    EXPECT_EQ(tone.soundFrames, 87u * 1024);

    Decoded colours = Decode(folder / "colours.mp4");
    ASSERT_TRUE(colours.error.empty()) << colours.error;
    EXPECT_FALSE(colours.info.hasSound);
    EXPECT_EQ(colours.times.size(), 48u);
    EXPECT_EQ(colours.soundFrames, 0u);
    EXPECT_EQ(colours.soundError, "no sound in it");
}

TEST_F(Mp4, TheSameFilmLaidOutOtherwiseGivesTheSamePicturesAndSound) {
    Decoded original = Decode(folder / "tone.mp4");
    ASSERT_TRUE(original.error.empty()) << original.error;
    struct Layout {
        const char* name;
        std::vector<std::string> order;
        bool wide, co64, openEnded;
    };
    for (const Layout& layout :
         {Layout{"index first", {"ftyp", "moov", "mdat"}, false, false, false},
          Layout{"64-bit sizes and offsets", {"ftyp", "moov", "mdat"}, true, true, false},
          Layout{"index last, to the end", {"ftyp", "mdat", "moov"}, false, false, true},
          Layout{"samples last, to the end", {"ftyp", "moov", "mdat"}, true, false, true}}) {
        SCOPED_TRACE(layout.name);
        TestFilm film(tone);
        Decoded copy =
            Decode(Save("layout.mp4", film.Write(layout.order, layout.wide, layout.co64, layout.openEnded)));
        ASSERT_TRUE(copy.error.empty()) << copy.error;
        EXPECT_EQ(copy.info.frameCount, original.info.frameCount);
        EXPECT_EQ(copy.info.length, original.info.length);
        EXPECT_EQ(copy.times, original.times);
        EXPECT_EQ(copy.pixelSum, original.pixelSum);
        EXPECT_EQ(copy.soundFrames, original.soundFrames);
        EXPECT_EQ(copy.soundSum, original.soundSum);
    }
}

TEST_F(Mp4, ADamagedOrForeignFilmGivesItsReasonAndNoPictures) {
    struct Case {
        const char* name;
        std::function<ByteString(const ByteString&)> make;
        std::string expected;
    };
    // Makes a function that is called later, so it captures its arguments by value. Since sizes
    // are worked out again on writing, the reader meets the edited table itself and not a box that
    // no longer fits.
    auto edit = [](const std::string& handler, const std::string& type,
                   std::function<void(TestBox&)> change) {
        return [=](const ByteString& good) {
            TestFilm film(good);
            film.InTrack(handler, type, change);
            return film.Write({"ftyp", "mdat", "moov"});
        };
    };
    // Offsets in these edits count from the payload, which opens with 4 bytes of version and
    // flags. 'stsd' has its count at 4 and its first codec at 12, 'stsz' its sample count at 8,
    // 'stts' the sample count of its first entry at 8. Cutting 4 bytes off 'stsz' leaves 47 sizes
    // for 48 samples.
    const Case cases[] = {
        {"not a film", [](const ByteString&) { return ByteString(5000, 'x'); },
         "does not start with an 'ftyp' box"},
        {"cut short in its index",
         [](const ByteString& good) { return ByteString(good.begin(), good.end() - 300); }, "its 'moov' box"},
        {"a box larger than its parent",
         [](const ByteString& good) {
             TestFilm film(good);
             ByteString bytes = film.Write({"ftyp", "mdat", "moov"});
             // 'moov' was written last, so it starts its own size before the end. Searching from
             // there avoids the same four letters turning up by chance among the samples.
             auto index = static_cast<std::ptrdiff_t>(bytes.size() - film.Top("moov").Size(false));
             const std::string type = "stsz";
             auto at = static_cast<std::size_t>(
                 std::search(bytes.begin() + index, bytes.end(), type.begin(), type.end()) - bytes.begin());
             // The size stands in the 4 bytes before the type and is changed after writing, as
             // Write would correct it. A box of under 1000 bytes now claims 100000 to 100999,
             // hence "(100" in the message.
             Put(bytes, at - 4, Get(bytes, at - 4, 4) + 100000, 4);
             return bytes;
         },
         "its 'stsz' box (100"},
        {"a table shorter than its count",
         edit("vide", "stsz", [](TestBox& box) { box.payload.resize(box.payload.size() - 4); }),
         "is too short for its 48 samples"},
        {"an absurd sample count",
         edit("vide", "stsz", [](TestBox& box) { Put(box.payload, 8, 0x7fffffff, 4); }),
         "counts 2147483647 samples"},
        {"a picture codec of no film",
         edit("vide", "stsd", [](TestBox& box) { std::copy_n("hvc1", 4, &box.payload[12]); }),
         "its picture track is coded as 'hvc1'"},
        {"no picture track",
         edit("vide", "hdlr", [](TestBox& box) { std::copy_n("text", 4, &box.payload[8]); }),
         "it holds no moving pictures"},
        {"two sample descriptions", edit("vide", "stsd", [](TestBox& box) { Put(box.payload, 4, 2, 4); }),
         "2 sample descriptions"},
        {"more times than samples", edit("vide", "stts", [](TestBox& box) { Put(box.payload, 8, 49, 4); }),
         "gives times to more than its 48 samples"},
        {"samples outside the file",
         edit("vide", "stco",
              [](TestBox& box) {
                  for (std::size_t at = 8; at + 4 <= box.payload.size(); at += 4)
                      Put(box.payload, at, 0xffffff00u, 4);
              }),
         "samples lie outside the file"},
        {"fragments",
         [](const ByteString& good) {
             TestFilm film(good);
             film.Top("moov").children.push_back(TestBox{.type = "mvex", .payload = {}});
             return film.Write({"ftyp", "mdat", "moov"});
         },
         "fragmented"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteString bytes = c.make(tone);
        Decoded decoded = Decode(Save("damaged.mp4", bytes));
        EXPECT_NE(decoded.error.find(c.expected), std::string::npos) << decoded.error;
        EXPECT_TRUE(decoded.times.empty());
        // The reader alone says the same of the bytes in memory.
        Mp4File file;
        std::string error;
        // The reader may accept a film that the decoder then refuses, so the messages are compared
        // only when both refuse. The decoder's text must contain the reader's and may say more.
        bool opened = file.OpenBytes(bytes, error);
        if (!opened) {
            EXPECT_NE(decoded.error.find(error), std::string::npos) << error;
        }
    }
}

TEST_F(Mp4, AFilmCutShortInItsSamplesPlaysUpToTheCutAndASoundOfNoFilmIsLeftOut) {
    TestFilm film(tone);
    // With the index first, the cut takes samples and leaves the tables whole, still listing 48
    // pictures. Decode itself checks that the pictures then run out without an error.
    ByteString whole = film.Write({"ftyp", "moov", "mdat"});
    Decoded cut = Decode(
        Save("cut.mp4",
             ByteString(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 2 / 3))));
    ASSERT_TRUE(cut.error.empty()) << cut.error;
    EXPECT_GT(cut.times.size(), 10u);
    EXPECT_LT(cut.times.size(), 48u);
    EXPECT_GT(cut.soundFrames, 0u);

    TestFilm other(tone);
    // Renames the codec of the first sound description. That costs the film its sound alone: it
    // still opens and gives all its pictures.
    other.InTrack("soun", "stsd", [](TestBox& box) { std::copy_n("ac-3", 4, &box.payload[12]); });
    Decoded foreign = Decode(Save("foreign.mp4", other.Write({"ftyp", "mdat", "moov"})));
    ASSERT_TRUE(foreign.error.empty()) << foreign.error;
    EXPECT_EQ(foreign.times.size(), 48u);
    EXPECT_EQ(foreign.soundFrames, 0u);
    EXPECT_NE(foreign.soundError.find("its sound track is coded as 'ac-3'"), std::string::npos)
        << foreign.soundError;
}

}  // namespace
