/*
 * Checks that savegames survive the way from NRBF bytes to a SaveGameData and back, and that bad
 * bytes end in an NrbfError. Sample supplies stored files, and ExpectPlayedSample compares their
 * content both as read and after UpgradeSaveGameData. Other tests feed the serializer its own
 * output, whole or cut short, or a small graph built by hand to get member lists that the
 * serializer would not write.
 */
#include "engine/formats/NrbfReader.h"
#include "engine/formats/NrbfWriter.h"
#include "flow/SaveGameSerializer.h"
#include "flow/SaveGameUpgrade.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Brakk::Game;
using Brakk::Engine::Formats::NrbfError;

namespace {

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector instead of an error here; the failure then shows up when the bytes are
// deserialized.
std::vector<std::byte> Sample(const std::string& name) {
    std::ifstream in(std::string(BRAKK_SOURCE_DIR) + "/tests/data/savegame/" + name, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

// An upgraded copy recomputes its last played level at the next save, so it has none yet.
void ExpectPlayedSample(const SaveGameData& data, const char* lastPlayed = "level_peep") {
    EXPECT_EQ(data.PlayerName, "Jasko");
    EXPECT_TRUE(data.HasWatchedIntro);
    EXPECT_FALSE(data.HasWatchedOutro);
    EXPECT_EQ(data.LastPlayedLevelName, lastPlayed);
    EXPECT_EQ(data.GetCompletedTutorials(),
              (std::vector<TutorialID>{TutorialID::Explore, TutorialID::Sneak}));
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // statement.
    ASSERT_EQ(data.LevelStatsCount(), 3);
    const PlayedLevelStats* peep = data.GetPlayedLevelData("level_peep");
    ASSERT_TRUE(peep);
    EXPECT_EQ(peep->TimesPlayed(), 3);
    EXPECT_EQ(peep->TimesSolved(), 2);
    EXPECT_EQ(peep->TimesPerfect(), 1);
    EXPECT_EQ(peep->MaxCoinsAchieved(), 4);
    EXPECT_EQ(peep->MaxScoreAchieved(), 16049);
    EXPECT_EQ(peep->MinSolveTime(), 123.5f);
    const PlayedLevelStats* sofa = data.GetPlayedLevelData("level_sofa");
    ASSERT_TRUE(sofa);
    EXPECT_EQ(sofa->MaxCoinsAchieved(), 5);
    EXPECT_EQ(sofa->MaxScoreAchieved(), 12049);
    EXPECT_EQ(sofa->Stored().lastPlayedTime, peep->Stored().lastPlayedTime);
    EXPECT_EQ(*data.GetPlayedLevelData("level_mail"), PlayedLevelStats("level_mail"));  // never played
}

}  // namespace

TEST(SaveGameSerializer, ReadsTheSamples) {
    SaveGameData played = SaveGameSerializer::DeserializeFromByteArray(Sample("savegame-played.sav"));
    EXPECT_EQ(played.Version, 2);
    ExpectPlayedSample(played);

    auto old = std::make_shared<SaveGameData>(
        SaveGameSerializer::DeserializeFromByteArray(Sample("savegame-version1.sav")));
    EXPECT_EQ(old->Version, 1);
    ExpectPlayedSample(*old);
    // The one season lists just the three levels the sample already has, so the upgrade inserts
    // nothing and the count of three still holds.
    std::vector<SeasonLevels> seasons{{{"level_sofa", "level_peep", "level_mail"}, 0}};
    auto upgraded = UpgradeSaveGameData(old, 2, seasons);
    EXPECT_EQ(upgraded->Version, 2);
    ExpectPlayedSample(*upgraded, "");
    // level_peep and level_sofa carry the same time, so the order in the record's own list
    // decides, not the season's order, where level_sofa comes first. More coins do not break the
    // tie either: level_sofa has 5 against 4.
    upgraded->UpdateLastPlayedLevel();
    EXPECT_EQ(upgraded->LastPlayedLevelName, "level_peep");  // the earlier of two equal times

    // These bytes are refused by DeserializeFromByteArray and yet pass IsValidSaveGameData, so a
    // caller must still expect an NrbfError after a positive check.
    auto wrongRoot = Sample("savegame-wrong-root.sav");
    EXPECT_THROW(SaveGameSerializer::DeserializeFromByteArray(wrongRoot), NrbfError);
    // Valid means it decodes, whatever the root; cut short it does not.
    EXPECT_TRUE(SaveGameSerializer::IsValidSaveGameData(wrongRoot));
    auto playedBytes = Sample("savegame-played.sav");
    EXPECT_TRUE(SaveGameSerializer::IsValidSaveGameData(playedBytes));
    EXPECT_FALSE(
        SaveGameSerializer::IsValidSaveGameData(std::span(playedBytes).first(playedBytes.size() / 2)));
}

TEST(SaveGameSerializer, OurFilesReadBackIdenticallyAndStayByteStable) {
    SaveGameData data = SaveGameSerializer::DeserializeFromByteArray(Sample("savegame-played.sav"));
    data.SetPlayedLevelData(PlayedLevelStats("level_pig"));
    data.SetPlayedLevelData(PlayedLevelStats("level_pie"));  // five stats: spare capacity of three
    data.CheckTutorialCompleted(TutorialID::Combo, true);
    auto bytes = SaveGameSerializer::SerializeToByteArray(data);
    SaveGameData back = SaveGameSerializer::DeserializeFromByteArray(bytes);
    EXPECT_EQ(back, data);
    // Equal bytes from the record read back and from a second pass over the original mean that
    // writing depends on the record alone and does not change it.
    EXPECT_EQ(SaveGameSerializer::SerializeToByteArray(back), bytes);
    EXPECT_EQ(SaveGameSerializer::SerializeToByteArray(data), bytes);

    // A fresh record with no stats list round-trips as well.
    SaveGameData fresh;
    EXPECT_EQ(SaveGameSerializer::DeserializeFromByteArray(SaveGameSerializer::SerializeToByteArray(fresh)),
              fresh);

    // The layout is the one the independent writer uses: its reader side (ours) takes it with the
    // savegame's classes only, under our own library name.
    auto graph = Brakk::Engine::Formats::ReadNrbf(
        bytes, {{"Brakk.Game.SaveGameData", "Brakk.Game.PlayedLevelStats",
                 "System.Collections.Generic.List`1[[Brakk.Game.PlayedLevelStats]]",
                 "System.Collections.Generic.List`1[[System.String]]"},
                "Brakk.Game.SaveGameData"});
    EXPECT_EQ(graph.Root()->classInfo->library, SaveGameSerializer::LibraryName);
}

TEST(SaveGameSerializer, RefusesEveryTruncation) {
    auto bytes = SaveGameSerializer::SerializeToByteArray(
        SaveGameSerializer::DeserializeFromByteArray(Sample("savegame-played.sav")));
    // Runs from the empty input to one byte short of the whole; the full length is left out
    // because it must succeed. The span only narrows the view and the remaining bytes still follow
    // in memory, so a reader that ignored the length would decode them and fail the test by not
    // throwing.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(SaveGameSerializer::DeserializeFromByteArray(std::span(bytes.data(), length)), NrbfError)
            << length;
    }
}

TEST(SaveGameSerializer, MissingMembersTakeDefaultsAndWrongKindsAreRefused) {
    using namespace Brakk::Engine::Formats;
    // Writes a stream with a single object as its root. Members and values pair up by position.
    // The foreign library name is deliberate: the sparse record below must load in spite of it.
    auto build = [](std::vector<NrbfMember> members, std::vector<NrbfValue> values) {
        NrbfGraph graph;
        auto info = std::make_shared<NrbfClassInfo>(
            NrbfClassInfo{"Brakk.Game.SaveGameData", "Other, Version=9.9", members});
        graph.SetRootId(graph.AddClass(info, std::move(values)));
        return WriteNrbf(graph);
    };
    // Only a version and an unknown member: every other field is the default of a new record.
    SaveGameData sparse = SaveGameSerializer::DeserializeFromByteArray(
        build({{"Version", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)},
               {"Extra", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int64)}},
              {NrbfValue::Int32(1), NrbfValue::Int64(5)}));
    EXPECT_EQ(sparse.Version, 1);
    EXPECT_EQ(sparse.PlayerName, "Jasko");
    // The two lists have different defaults: missing stats stay absent, while missing tutorials
    // become an empty list.
    EXPECT_FALSE(sparse.LevelStats());
    EXPECT_TRUE(sparse.CompletedTutorialNames() && sparse.CompletedTutorialNames()->empty());

    // A version of another type, and a stats list that is really the root itself.
    EXPECT_THROW(
        SaveGameSerializer::DeserializeFromByteArray(
            build({{"Version", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int64)}}, {NrbfValue::Int64(2)})),
        NrbfError);
    // Reference 1 does resolve, to the root object, so the refusal must come from the kind of
    // object found and not from a dangling id.
    EXPECT_THROW(SaveGameSerializer::DeserializeFromByteArray(
                     build({{"levelStats", NrbfTypeInfo::Object()}}, {NrbfValue::Reference(1)})),
                 NrbfError);
}
