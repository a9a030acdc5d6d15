/*
 * Converts the progress record to and from the .NET binary serialization format. For writing,
 * Encoder builds an object graph with the class descriptions from Types() and hands it to
 * WriteNrbf. For reading, ReadNrbf parses the bytes under a list of permitted classes, and Decoder
 * then picks the members out of the graph by name. Member names therefore stand both in Classes
 * and in Decoder and have to agree. Problems are reported as NrbfError, which IsValidSaveGameData
 * turns into false and the other two entry points let through.
 */
#include "flow/SaveGameSerializer.h"

#include "core/logging/Logger.h"
#include "engine/formats/NrbfReader.h"
#include "engine/formats/NrbfWriter.h"

#include <bit>
#include <map>
#include <memory>

namespace Brakk::Game {

using namespace Engine::Formats;

namespace {

constexpr const char* SaveGameClass = "Brakk.Game.SaveGameData";
constexpr const char* StatsClass = "Brakk.Game.PlayedLevelStats";
constexpr const char* ListPrefix = "System.Collections.Generic.List`1[[";
constexpr const char* StringType =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The short names of the two list classes, without the library details that the written names in
// Classes carry. Decoder compares them with the result of NrbfPlainTypeName, and
// SaveGameReadOptions lists them as permitted.
const std::string StatsList = std::string(ListPrefix) + StatsClass + "]]";
const std::string StringList = std::string(ListPrefix) + "System.String]]";

// A stored date and time keeps its kind in the top two bits and its ticks in the 62 below, which
// TickMask selects.
constexpr std::uint64_t KindLocal = std::uint64_t{2} << 62;
constexpr std::uint64_t KindUniversal = std::uint64_t{1} << 62;
constexpr std::uint64_t TickMask = (std::uint64_t{1} << 62) - 1;

NrbfMember Int32Member(const char* name) {
    return {name, NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)};
}

struct Classes {
    std::string library{SaveGameSerializer::LibraryName};
    std::shared_ptr<NrbfClassInfo> saveGame = std::make_shared<NrbfClassInfo>();
    std::shared_ptr<NrbfClassInfo> stats = std::make_shared<NrbfClassInfo>();
    std::shared_ptr<NrbfClassInfo> statsList = std::make_shared<NrbfClassInfo>();
    std::shared_ptr<NrbfClassInfo> stringList = std::make_shared<NrbfClassInfo>();

    // The member order fixes the order of the values that Encoder passes to AddClass, so a member
    // added or moved here must be added or moved there too. Reading goes by name: after a rename,
    // older streams would lack the member and its field would keep the default.
    Classes() {
        std::string statsListName = std::string(ListPrefix) + StatsClass + ", " + library + "]]";
        std::string stringListName = std::string(ListPrefix) + StringType + "]]";
        *saveGame = {SaveGameClass,
                     library,
                     {Int32Member("Version"),
                      {"PlayerName", NrbfTypeInfo::String()},
                      {"HasWatchedIntro", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean)},
                      {"HasWatchedOutro", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean)},
                      Int32Member("Season02BonusCoins"),
                      {"SaveTime", NrbfTypeInfo::Primitive(NrbfPrimitiveType::DateTime)},
                      {"LastPlayedLevelName", NrbfTypeInfo::String()},
                      {"levelStats", NrbfTypeInfo::SystemClass(statsListName)},
                      {"completedTutorials", NrbfTypeInfo::SystemClass(stringListName)}}};
        *stats = {StatsClass,
                  library,
                  {{"_levelName", NrbfTypeInfo::String()},
                   Int32Member("_timesPlayed"),
                   Int32Member("_timesSolved"),
                   Int32Member("_timesPerfect"),
                   Int32Member("_maxCoinsAchieved"),
                   Int32Member("_maxScoreAchieved"),
                   {"_minSolveTime", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Single)},
                   {"_lastPlayedTime", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int64)}}};
        *statsList = {statsListName,
                      "",
                      {{"_items", NrbfTypeInfo::Class(std::string(StatsClass) + "[]", library)},
                       Int32Member("_size"),
                       Int32Member("_version")}};
        *stringList = {
            stringListName,
            "",
            {{"_items", NrbfTypeInfo::StringArray()}, Int32Member("_size"), Int32Member("_version")}};
    }
};

// Built at the first call and then shared, so the objects of one class point to the same
// description.
const Classes& Types() {
    static const Classes classes;
    return classes;
}

// The capacity the platform's list has after adding that many items one by one.
std::int32_t ListCapacity(std::size_t count) {
    if (count == 0) return 0;
    // Doubling from 4: 3 items give 4, 5 give 8 and 9 give 16.
    return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(count)));
}

// Serves a single Run, because the graph and the string table fill up and are not cleared.
class Encoder {
  public:
    std::vector<std::byte> Run(const SaveGameData& data) {
        const Classes& types = Types();
        // The save time is written as local ticks with the local kind and no conversion, unlike a
        // level's last played time, which is stored as a universal stamp.
        std::int64_t saveTicks = data.SaveTime.time_since_epoch().count() + TicksAtEpoch;
        // The sign is tested first, as a negative count would become a huge unsigned one. Ticks
        // above the mask would run into the kind bits.
        if (saveTicks < 0 || static_cast<std::uint64_t>(saveTicks) > TickMask) {
            throw NrbfError("the save time is out of range");
        }
        // Stays as constructed when the record has no list, while an empty list still becomes a
        // list object; Decoder tells the two apart again.
        NrbfValue levelStats;
        if (data.LevelStats()) {
            std::vector<NrbfValue> items;
            for (const PlayedLevelStats& stats : *data.LevelStats()) items.push_back(Stats(stats));
            levelStats = List(types.statsList, NrbfTypeInfo::Class(StatsClass, types.library), items);
        }
        NrbfValue tutorials;
        if (data.CompletedTutorialNames()) {
            std::vector<NrbfValue> items;
            for (const std::string& name : *data.CompletedTutorialNames()) items.push_back(String(name));
            tutorials = List(types.stringList, NrbfTypeInfo::String(), items);
        }
        // Added last, because its values refer to the lists and strings that need their ids first;
        // SetRootId then marks it as the start of the graph.
        std::int32_t root = mGraph.AddClass(
            types.saveGame,
            {NrbfValue::Int32(data.Version), String(data.PlayerName), NrbfValue::Bool(data.HasWatchedIntro),
             NrbfValue::Bool(data.HasWatchedOutro), NrbfValue::Int32(data.Season02BonusCoins),
             NrbfValue::DateTime(static_cast<std::uint64_t>(saveTicks) | KindLocal),
             String(data.LastPlayedLevelName), levelStats, tutorials});
        mGraph.SetRootId(root);
        return WriteNrbf(mGraph);
    }

  private:
    // Equal texts become one string object, written once and then referred to.
    NrbfValue String(const std::string& text) {
        // The 0 only holds the place until AddString gives the id, so one lookup serves both
        // cases. If the last played level is also in the stats, both places refer to one string
        // object.
        auto [it, added] = mStrings.try_emplace(text, 0);
        if (added) it->second = mGraph.AddString(text);
        return NrbfValue::Reference(it->second);
    }

    NrbfValue Stats(const PlayedLevelStats& stats) {
        const PlayedLevelStats::Record& r = stats.Stored();
        return NrbfValue::Reference(mGraph.AddClass(
            Types().stats, {String(r.levelName), NrbfValue::Int32(r.timesPlayed),
                            NrbfValue::Int32(r.timesSolved), NrbfValue::Int32(r.timesPerfect),
                            NrbfValue::Int32(r.maxCoinsAchieved), NrbfValue::Int32(r.maxScoreAchieved),
                            NrbfValue::Single(r.minSolveTime), NrbfValue::Int64(r.lastPlayedTime)}));
    }

    NrbfValue List(const std::shared_ptr<NrbfClassInfo>& listClass, NrbfTypeInfo elementType,
                   const std::vector<NrbfValue>& items) {
        // The limit is 1073741823 items, for which the capacity is 2^30 and still fits 32 bits;
        // rounding up from more than 2^30 items would give 2^31, which does not.
        if (items.size() > static_cast<std::size_t>(INT32_MAX / 2))
            throw NrbfError("a list too long for the stream");
        std::vector<std::pair<std::int32_t, NrbfValue>> elements;
        for (std::size_t i = 0; i < items.size(); ++i)
            elements.emplace_back(static_cast<std::int32_t>(i), items[i]);
        // The array is as long as the capacity, but only the used slots get elements: 5 items make
        // a length of 8, five elements and a `_size` of 5.
        std::int32_t array =
            mGraph.AddArray(std::move(elementType), ListCapacity(items.size()), std::move(elements));
        auto count = static_cast<std::int32_t>(items.size());
        // The list's change counter: one change an added item.
        return NrbfValue::Reference(mGraph.AddClass(
            listClass, {NrbfValue::Reference(array), NrbfValue::Int32(count), NrbfValue::Int32(count)}));
    }

    NrbfGraph mGraph;
    std::map<std::string, std::int32_t> mStrings;
};

// Reads from a graph it does not own, which must outlive it. An absent member is accepted and
// leaves the default, but a member of the wrong type ends the whole decoding with NrbfError.
class Decoder {
  public:
    explicit Decoder(const NrbfGraph& graph) : mGraph(graph) {}

    SaveGameData Run() {
        // Requires a graph with a root; DeserializeFromByteArray reads with the savegame class as
        // the root class.
        const NrbfObject& root = *mGraph.Root();
        // The defaults of a new record stand in for absent members: without SaveTime the save time
        // is now, without levelStats there is no stats list, and without completedTutorials the
        // list is empty.
        SaveGameData data;
        Int32(root, "Version", data.Version);
        String(root, "PlayerName", data.PlayerName);
        Bool(root, "HasWatchedIntro", data.HasWatchedIntro);
        Bool(root, "HasWatchedOutro", data.HasWatchedOutro);
        Int32(root, "Season02BonusCoins", data.Season02BonusCoins);
        if (const NrbfValue* time = Member(root, "SaveTime")) {
            std::optional<std::uint64_t> raw = time->AsDateTime();
            if (!raw) Fail("SaveTime", "a date and time");
            auto ticks = static_cast<std::int64_t>(*raw & TickMask) - TicksAtEpoch;
            // A universal time is turned into the stamp form, top bit set, so that FromTimeStamp
            // can add the zone's offset. Ticks of another kind are taken as local time unchanged.
            if ((*raw & ~TickMask) == KindUniversal) {
                data.SaveTime =
                    FromTimeStamp(static_cast<std::int64_t>((*raw & TickMask) | (std::uint64_t{1} << 63)));
            } else {
                data.SaveTime = LocalTime(Ticks(ticks));
            }
        }
        String(root, "LastPlayedLevelName", data.LastPlayedLevelName);
        if (const NrbfValue* stats = Member(root, "levelStats")) {
            // Null restores the record without a list, so that writing and reading keep it
            // distinct from an empty list.
            if (stats->IsNull()) {
                data.SetAllLevelStats(std::nullopt);
            } else {
                std::vector<PlayedLevelStats> all;
                for (const NrbfValue* item : ListItems(*stats, StatsList, "levelStats")) {
                    all.push_back(ReadStats(Object(*item, StatsClass, "levelStats")));
                }
                data.SetAllLevelStats(std::move(all));
            }
        }
        if (const NrbfValue* tutorials = Member(root, "completedTutorials")) {
            if (tutorials->IsNull()) {
                data.SetCompletedTutorialNames(std::nullopt);
            } else {
                std::vector<std::string> names;
                for (const NrbfValue* item : ListItems(*tutorials, StringList, "completedTutorials")) {
                    names.push_back(Text(*item, "completedTutorials"));
                }
                data.SetCompletedTutorialNames(std::move(names));
            }
        }
        return data;
    }

  private:
    // Being noreturn lets callers use the value right after their check without another branch.
    [[noreturn]] static void Fail(const std::string& member, const char* expected) {
        throw NrbfError("the member " + member + " holds no " + expected);
    }

    // A member the stream lacks is none: the field keeps its default.
    static const NrbfValue* Member(const NrbfObject& object, const char* name) { return object.Member(name); }

    static void Int32(const NrbfObject& object, const char* name, std::int32_t& field) {
        if (const NrbfValue* value = Member(object, name)) {
            auto number = value->AsInt32();
            if (!number) Fail(name, "32-bit integer");
            field = *number;
        }
    }

    static void Bool(const NrbfObject& object, const char* name, bool& field) {
        if (const NrbfValue* value = Member(object, name)) {
            auto flag = value->AsBool();
            if (!flag) Fail(name, "truth value");
            field = *flag;
        }
    }

    void String(const NrbfObject& object, const char* name, std::string& field) const {
        if (const NrbfValue* value = Member(object, name)) field = Text(*value, name);
    }

    // A string's text; null reads as "".
    std::string Text(const NrbfValue& value, const std::string& member) const {
        if (value.IsNull()) return {};
        const NrbfObject* target = mGraph.Resolve(value);
        if (!target || target->kind != NrbfObject::Kind::String) Fail(member, "string");
        return target->text;
    }

    const NrbfObject& Object(const NrbfValue& value, const std::string& plainClass,
                             const std::string& member) const {
        const NrbfObject* target = mGraph.Resolve(value);
        if (!target || target->kind != NrbfObject::Kind::Class ||
            NrbfPlainTypeName(target->classInfo->name) != plainClass) {
            Fail(member, plainClass.c_str());
        }
        return *target;
    }

    // The values of a list's first `_size` slots that are not null, in order.
    std::vector<const NrbfValue*> ListItems(const NrbfValue& value, const std::string& listClass,
                                            const std::string& member) const {
        const NrbfObject& list = Object(value, listClass, member);
        std::int32_t size = 0;
        Int32(list, "_size", size);
        std::vector<const NrbfValue*> items;
        const NrbfValue* itemsValue = Member(list, "_items");
        if (!itemsValue || itemsValue->IsNull()) {
            // A list without an array is accepted only as an empty one.
            if (size != 0) Fail(member, "list with its items");
            return items;
        }
        const NrbfObject* array = mGraph.Resolve(*itemsValue);
        if (!array || array->kind != NrbfObject::Kind::Array) Fail(member, "list with an array of items");
        // `_size` comes from the stream, so it is held against the array's length before it limits
        // the loop.
        if (size < 0 || size > array->length) Fail(member, "list whose size fits its array");
        for (const auto& [index, element] : array->elements) {
            // Slots from `_size` on are spare capacity: with a length of 8 and a size of 5,
            // indexes 5 to 7 are left out. Stopping at the first such index relies on elements
            // being in ascending order.
            if (index >= size) break;
            items.push_back(&element);
        }
        return items;
    }

    PlayedLevelStats ReadStats(const NrbfObject& object) const {
        // Fills the record directly and not through the best-keeping setters, so stored values
        // arrive unfiltered. An absent solve time stays NeverSolved and an absent play time
        // NeverPlayed.
        PlayedLevelStats::Record r;
        String(object, "_levelName", r.levelName);
        Int32(object, "_timesPlayed", r.timesPlayed);
        Int32(object, "_timesSolved", r.timesSolved);
        Int32(object, "_timesPerfect", r.timesPerfect);
        Int32(object, "_maxCoinsAchieved", r.maxCoinsAchieved);
        Int32(object, "_maxScoreAchieved", r.maxScoreAchieved);
        if (const NrbfValue* value = Member(object, "_minSolveTime")) {
            auto seconds = value->AsSingle();
            if (!seconds) Fail("_minSolveTime", "32-bit float");
            r.minSolveTime = *seconds;
        }
        if (const NrbfValue* value = Member(object, "_lastPlayedTime")) {
            auto stamp = value->AsInt64();
            if (!stamp) Fail("_lastPlayedTime", "64-bit integer");
            // Already in stamp form, so it is taken over bit for bit and converted only when
            // LastPlayedTime is asked for.
            r.lastPlayedTime = *stamp;
        }
        return PlayedLevelStats(std::move(r));
    }

    const NrbfGraph& mGraph;
};

// The classes a stream may contain, followed by the class its root must have. A new class in the
// savegame has to be added here as well as in Classes.
NrbfReadOptions SaveGameReadOptions() {
    return {{SaveGameClass, StatsClass, StatsList, StringList}, SaveGameClass};
}

}  // namespace

// Throws NrbfError for a save time that does not fit 62 bits or for a list that is too long.
std::vector<std::byte> SaveGameSerializer::SerializeToByteArray(const SaveGameData& data) {
    return Encoder().Run(data);
}

SaveGameData SaveGameSerializer::DeserializeFromByteArray(std::span<const std::byte> bytes) {
    // The graph must stay a named local, because Decoder keeps only a reference to it.
    NrbfGraph graph = ReadNrbf(bytes, SaveGameReadOptions());
    return Decoder(graph).Run();
}

// Parses the stream but does not run Decoder, so true does not promise that
// DeserializeFromByteArray succeeds: a permitted class as another root, or a member of the wrong
// type, passes here and fails there.
bool SaveGameSerializer::IsValidSaveGameData(std::span<const std::byte> bytes) {
    // Whether the stream decodes, whatever its root; the classes are still only the savegame's own.
    NrbfReadOptions options = SaveGameReadOptions();
    // Lifts the demand on the root class while the list of permitted classes stays in force.
    options.rootClass.clear();
    try {
        ReadNrbf(bytes, options);
        return true;
    } catch (const NrbfError& error) {
        Platform::Logging::Logger::Default()->Error(error.what());
        return false;
    }
}

}  // namespace Brakk::Game
