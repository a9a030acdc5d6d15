/*
 * Checks the NRBF reader and writer against sample save files and against small streams put
 * together byte by byte. Samples are read under a list of accepted classes into a graph of
 * objects, which is inspected, written out and read again; two graphs are compared by walking both
 * from their roots. Hand-built streams go through the same reader with a list that accepts one
 * class. Refused input has to surface as NrbfError.
 */
#include "engine/formats/NrbfReader.h"
#include "engine/formats/NrbfWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace Brakk::Engine::Formats;

namespace {

// The path hangs on BRAKK_SOURCE_DIR, which the build must define as a string literal, so the
// tests don't depend on the working directory.
std::vector<std::byte> Sample(const std::string& name) {
    std::ifstream in(std::string(BRAKK_SOURCE_DIR) + "/tests/data/savegame/" + name, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

const std::string kStatsList = "System.Collections.Generic.List`1[[Brakk.Game.PlayedLevelStats]]";
const std::string kStringList = "System.Collections.Generic.List`1[[System.String]]";

// The accepted classes come first, then the class the root must have. Generic names stand in the
// plain form without assemblies. The order matters to the test that erases the second entry.
NrbfReadOptions SavegameTypes() {
    return {{"Brakk.Game.SaveGameData", "Brakk.Game.PlayedLevelStats", kStatsList, kStringList},
            "Brakk.Game.SaveGameData"};
}

// Two graphs hold the same objects reached from their roots, whatever their ids.
void ExpectSameGraph(const NrbfGraph& a, const NrbfGraph& b) {
    // A list of pairs still to compare takes the place of recursion, so long chains of objects
    // don't use up the call stack.
    std::vector<std::pair<const NrbfObject*, const NrbfObject*>> todo{{a.Root(), b.Root()}};
    std::set<std::int32_t> seen;
    // References are followed, not compared, because the two graphs may number the same object
    // differently. A failed ASSERT in here leaves only the lambda; the walk itself goes on.
    auto sameValue = [&](const NrbfValue& x, const NrbfValue& y) {
        ASSERT_EQ(x.kind, y.kind);
        if (x.kind == NrbfValue::Kind::Reference) {
            todo.emplace_back(a.Resolve(x), b.Resolve(y));
        } else {
            EXPECT_EQ(x, y);
        }
    };
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ASSERT_TRUE(x && y);
        // Each object of the first graph is expanded once; without this, a cycle of references
        // would keep the loop running for ever.
        if (!seen.insert(x->id).second) continue;
        ASSERT_EQ(x->kind, y->kind);
        EXPECT_EQ(x->text, y->text);
        if (x->kind == NrbfObject::Kind::Class) {
            EXPECT_EQ(*x->classInfo, *y->classInfo);
            ASSERT_EQ(x->values.size(), y->values.size());
            for (std::size_t i = 0; i < x->values.size(); ++i) sameValue(x->values[i], y->values[i]);
        } else if (x->kind == NrbfObject::Kind::Array) {
            EXPECT_EQ(x->elementType, y->elementType);
            EXPECT_EQ(x->length, y->length);
            ASSERT_EQ(x->elements.size(), y->elements.size());
            for (std::size_t i = 0; i < x->elements.size(); ++i) {
                EXPECT_EQ(x->elements[i].first, y->elements[i].first);
                sameValue(x->elements[i].second, y->elements[i].second);
            }
        }
    }
}

// Builds small streams by hand for the malformed cases.
struct Bytes {
    std::vector<std::byte> data;
    Bytes& B(int v) {
        data.push_back(static_cast<std::byte>(v));
        return *this;
    }
    // Lowest byte first, so I(1) appends 01 00 00 00. The cast to unsigned makes -1 come out as
    // four ff bytes.
    Bytes& I(std::int32_t v) {
        for (int i = 0; i < 4; ++i) B((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
        return *this;
    }
    // The format stores lengths seven bits to a byte, with the high bit meaning that more follow.
    // One byte therefore only does for strings of up to 127 bytes.
    Bytes& S(const std::string& s) {
        B(static_cast<int>(s.size()));
        for (char c : s) B(static_cast<unsigned char>(c));
        return *this;
    }
    Bytes& Header(std::int32_t root = 1) { return B(0).I(root).I(-1).I(1).I(0); }
    // An accepted class "Box" of the platform's library with one member "v" typed Object.
    Bytes& BoxClass(std::int32_t id) { return B(4).I(id).S("Box").I(1).S("v").B(2); }
};

// Box is accepted so that a malformed stream built from it gets past the class check and fails for
// its own reason.
NrbfReadOptions BoxOptions() {
    return {{"Box"}, ""};
}

}  // namespace

TEST(Nrbf, ReadsAnIndependentWritersStream) {
    NrbfGraph graph = ReadNrbf(Sample("savegame-played.sav"), SavegameTypes());
    const NrbfObject* root = graph.Root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->classInfo->name, "Brakk.Game.SaveGameData");
    EXPECT_EQ(root->classInfo->library, "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(root->Member("Version")->AsInt32(), 2);
    EXPECT_EQ(graph.Resolve(*root->Member("PlayerName"))->text, "Jasko");
    EXPECT_EQ(root->Member("HasWatchedIntro")->AsBool(), true);
    // The top two of the 64 bits hold the kind of time and the rest the ticks, so the shift leaves
    // the kind alone.
    EXPECT_EQ(*root->Member("SaveTime")->AsDateTime() >> 62, 2u);  // local time

    // Forward references to the lists, the backing array with spare capacity and a run of nulls.
    const NrbfObject* stats = graph.Resolve(*root->Member("levelStats"));
    ASSERT_TRUE(stats);
    EXPECT_EQ(NrbfPlainTypeName(stats->classInfo->name), kStatsList);
    EXPECT_EQ(stats->Member("_size")->AsInt32(), 3);
    const NrbfObject* items = graph.Resolve(*stats->Member("_items"));
    ASSERT_TRUE(items);
    EXPECT_EQ(items->length, 4);
    // Null slots get no entry in elements: the array has four slots and the list uses three, which
    // leaves three entries.
    ASSERT_EQ(items->elements.size(), 3u);
    const NrbfObject* tutorials =
        graph.Resolve(*graph.Resolve(*root->Member("completedTutorials"))->Member("_items"));
    EXPECT_EQ(tutorials->length, 4);
    ASSERT_EQ(tutorials->elements.size(), 2u);
    EXPECT_EQ(graph.Resolve(tutorials->elements[1].second)->text, "Sneak");

    // Reused class metadata, and a string that the stream shares between two members.
    const NrbfObject* peep = graph.Resolve(items->elements[0].second);
    const NrbfObject* mail = graph.Resolve(items->elements[2].second);
    // This compares the pointers, not what they point to: both objects must share one class
    // description.
    EXPECT_EQ(peep->classInfo, mail->classInfo);
    EXPECT_EQ(peep->Member("_levelName")->id, root->Member("LastPlayedLevelName")->id);
    EXPECT_EQ(peep->Member("_minSolveTime")->AsSingle(), 123.5f);
    EXPECT_EQ(mail->Member("_lastPlayedTime")->AsInt64(), INT64_MIN);
    EXPECT_EQ(graph.Resolve(*mail->Member("_levelName"))->text, "level_mail");
}

TEST(Nrbf, WritesTheLayoutOfTheFormatsOwnSerializer) {
    auto sample = Sample("savegame-played.sav");
    NrbfGraph graph = ReadNrbf(sample, SavegameTypes());
    auto written = WriteNrbf(graph);
    // Same records in the same order; only the numbering of the last two objects differs, since
    // the sample's writer skipped an id.
    ASSERT_EQ(written.size(), sample.size());
    // Counting bytes by index relies on the sizes having been asserted equal just above.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) differing += written[i] != sample[i];
    EXPECT_LE(differing, 2u);
    ExpectSameGraph(graph, ReadNrbf(written, SavegameTypes()));
    // Once written by this writer, the bytes must no longer change on another trip through reader
    // and writer, numbering included.
    EXPECT_EQ(WriteNrbf(ReadNrbf(written, SavegameTypes())), written);
}

TEST(Nrbf, RefusesClassesAndRootsTheCallerDoesNotAccept) {
    auto played = Sample("savegame-played.sav");
    NrbfReadOptions noStats = SavegameTypes();
    // Index 1 is PlayedLevelStats in the list from SavegameTypes. The sample holds objects of that
    // class, so reading must fail without it.
    noStats.allowedClasses.erase(noStats.allowedClasses.begin() + 1);
    EXPECT_THROW(ReadNrbf(played, noStats), NrbfError);
    EXPECT_THROW(ReadNrbf(Sample("savegame-wrong-root.sav"), SavegameTypes()), NrbfError);
    NrbfReadOptions anyRoot = SavegameTypes();
    // The same file is read with the root check lifted, which shows that the root's class was the
    // reason for the refusal above.
    anyRoot.rootClass.clear();
    EXPECT_EQ(ReadNrbf(Sample("savegame-wrong-root.sav"), anyRoot).Root()->kind, NrbfObject::Kind::Class);
}

TEST(Nrbf, RefusesEveryTruncation) {
    auto played = Sample("savegame-played.sav");
    // Runs from no bytes at all to all but the last one, so even a stream that lacks just its end
    // mark has to be refused.
    for (std::size_t length = 0; length < played.size(); ++length) {
        std::span<const std::byte> part(played.data(), length);
        EXPECT_THROW(ReadNrbf(part, SavegameTypes()), NrbfError) << length;
    }
}

TEST(Nrbf, RefusesMalformedStreamsWithoutLargeAllocations) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The ids run from 1 to 200 because the header names 1 as the root and a repeated id would be
    // refused for another reason.
    Bytes deep;
    deep.Header();
    for (int i = 1; i <= 200; ++i) deep.BoxClass(i);  // each value an inline box, 200 deep
    // Sizes here promise more than the stream holds. The second case puts a run of three nulls
    // into two slots. In the third, ff ff ff 07 gives seven bits per byte, lowest first, which
    // makes 16,777,215 characters' worth of bytes with a single byte left to read.
    Case cases[] = {
        {"null run outside an array", Bytes().Header().BoxClass(1).B(13).B(2).B(11)},
        {"null run past the array end", Bytes().Header().B(17).I(1).I(2).B(13).B(3).B(11)},
        {"string longer than the input", Bytes().Header().B(6).I(1).B(0xff).B(0xff).B(0xff).B(0x07).B(11)},
        {"five-byte string length overflow",
         Bytes().Header().B(6).I(1).B(0xff).B(0xff).B(0xff).B(0xff).B(0x7f)},
        {"member count larger than the input", Bytes().Header().B(4).I(1).S("Box").I(0x7fffffff)},
        {"primitive array larger than the input", Bytes().Header().B(15).I(1).I(0x10000000).B(9).B(11)},
        {"negative array length", Bytes().Header().B(16).I(1).I(-1).B(11)},
        {"nested too deeply", deep},
        {"reference to no object", Bytes().Header().BoxClass(1).B(9).I(7).B(11)},
        {"object id used twice", Bytes().Header().B(6).I(1).S("a").B(6).I(1).S("b").B(11)},
        {"metadata of no object", Bytes().Header().B(1).I(1).I(5).B(11)},
        {"class not accepted", Bytes().Header().B(4).I(1).S("Other").I(0).B(11)},
        {"unknown library", Bytes().Header().B(5).I(1).S("Box").I(0).I(3).B(11)},
        {"unknown record", Bytes().Header().B(21).B(11)},
        {"missing root", Bytes().Header(9).B(6).I(1).S("a").B(11)},
        {"wrong version", Bytes().B(0).I(1).I(-1).I(2).I(0).B(11)},
    };
    // Only NrbfError will do: a std::bad_alloc from reserving a declared size would fail the case,
    // and its name is printed.
    for (const Case& c : cases) EXPECT_THROW(ReadNrbf(c.bytes.data, BoxOptions()), NrbfError) << c.what;
}

TEST(Nrbf, LongNullRunsCostNoMemory) {
    // The largest array there can be, one element and then nulls: the length is taken as declared.
    Bytes bytes;
    // The counts fill the array exactly: one string and 0x7ffffffe nulls make 0x7fffffff slots.
    // One slot more or less would no longer match the declared length.
    bytes.Header().B(16).I(1).I(0x7fffffff).B(6).I(2).S("x").B(14).I(0x7ffffffe).B(11);
    NrbfGraph graph = ReadNrbf(bytes.data, BoxOptions());
    EXPECT_EQ(graph.Root()->length, 0x7fffffff);
    ASSERT_EQ(graph.Root()->elements.size(), 1u);
    // Written back, the run stays one record.
    EXPECT_EQ(WriteNrbf(graph), bytes.data);
}

TEST(Nrbf, PlainTypeNamesDropAssemblies) {
    EXPECT_EQ(NrbfPlainTypeName("A`1[[B.C, Lib, Version=1.0.0.0]]"), "A`1[[B.C]]");
    // Commas between bracketed arguments stay, while those inside an argument start its assembly
    // and go with it. This holds at each depth: l2 is dropped within V, then l3 after it.
    EXPECT_EQ(NrbfPlainTypeName("D`2[[K, l1],[V`1[[W, l2]], l3]]"), "D`2[[K],[V`1[[W]]]]");
    // Empty brackets mark an array rather than type arguments and are kept.
    EXPECT_EQ(NrbfPlainTypeName("Brakk.Game.PlayedLevelStats[]"), "Brakk.Game.PlayedLevelStats[]");
}
