/*
 * Keeps the achievement table, builds one object per row, and turns a set of snapshots into a
 * binary object graph and back. AchievementSystem creates its achievements from the table in its
 * constructor and hands each the same storage, through which later steps are sent. A snapshot
 * carries just the current count and is filed under the achievement's C++ class. In the byte
 * stream that class becomes a text name, and LeafClasses translates in both directions. The two
 * byte-array functions are static: they use only their argument and the constant tables, never the
 * state of a system.
 */
#include "online/porting/Achievements.h"

#include "core/logging/Logger.h"
#include "engine/formats/NrbfReader.h"
#include "engine/formats/NrbfWriter.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace Brakk::Platform::Achievements {

namespace {

using namespace Engine::Formats;

constexpr const char* Library = "Brakk.Platform, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* DataClass = "Assets.Platforms.Orvane.Achievements.AchievementData";
constexpr const char* SnapshotClass = "Assets.Platforms.Orvane.Achievements.AnAchievementSnapshot";
// Put in front of a leaf name to form the full class name, so the final dot has to stay. Writing
// and reading build the name the same way and compare it exactly; after a change to this prefix,
// bytes written earlier are refused as an unknown class.
constexpr const char* LeafNamespace = "Assets.Platforms.Orvane.Achievements.";

// The snapshots are kept by the achievement's class; the stream names each class.
const std::vector<std::pair<std::type_index, std::string>>& LeafClasses() {
    // A type_index has no value that can be stored and read back in another run, so the stream
    // holds these strings instead. A new achievement class needs an entry here, or serializing a
    // set that contains it fails. Changing a string makes earlier data with the old one
    // unreadable.
    static const std::vector<std::pair<std::type_index, std::string>> classes = {
        {typeid(PilotAchievement), "PilotAchievement"},
        {typeid(SecondSeasonAchievement), "SecondSeasonAchievement"},
        {typeid(FirstStrikeAchievement), "FirstStrikeAchievement"},
        {typeid(ThirdSeasonAchievement), "ThirdSeasonAchievement"},
        {typeid(SecondStrikeAchievement), "SecondStrikeAchievement"},
        {typeid(FourthSeasonAchievement), "FourthSeasonAchievement"},
        {typeid(ThirdStrikeAchievement), "ThirdStrikeAchievement"},
        {typeid(FinaleAchievement), "FinaleAchievement"},
        {typeid(HomeRunAchievement), "HomeRunAchievement"},
        {typeid(AllWellAchievement), "AllWellAchievement"},
        {typeid(PrankMasterAchievement), "PrankMasterAchievement"},
    };
    return classes;
}

// The two record layouts of the stream. Values are handed to AddClass by position, so the member
// order here must match the order used in SerializeToByteArray: first the class names, then the
// snapshots.
struct DataTypes {
    std::shared_ptr<NrbfClassInfo> data = std::make_shared<NrbfClassInfo>();
    std::shared_ptr<NrbfClassInfo> snapshot = std::make_shared<NrbfClassInfo>();
    DataTypes() {
        // The table as two lists of one length: the classes and their snapshots.
        *data = {DataClass,
                 Library,
                 {{"achievementClasses", NrbfTypeInfo::StringArray()},
                  {"snapshots", NrbfTypeInfo::Class(std::string(SnapshotClass) + "[]", Library)}}};
        *snapshot = {
            SnapshotClass, Library, {{"CurrentCount", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)}}};
    }
};

// Built on the first call and then shared, so every record of a kind points to the same class
// description.
const DataTypes& Types() {
    static const DataTypes types;
    return types;
}

// Spreads an array of the graph into a plain vector of its full length. Elements are stored with
// their index, and positions without one keep a default NrbfValue: length 3 with elements 0 and 2
// leaves slot 1 at the default. An index outside the length makes at() throw, which the caller's
// catch turns into a failed read.
std::vector<NrbfValue> Elements(const NrbfGraph& graph, const NrbfValue* array) {
    const NrbfObject* object = array ? graph.Resolve(*array) : nullptr;
    if (!object || object->kind != NrbfObject::Kind::Array) throw NrbfError("a list of the table is missing");
    std::vector<NrbfValue> out(static_cast<std::size_t>(object->length));
    for (const auto& [index, value] : object->elements) out.at(static_cast<std::size_t>(index)) = value;
    return out;
}

}  // namespace

const std::vector<AchievementRow>& AchievementTable() {
    // The leaf classes pick their row by position, for example HomeRunAchievement takes row 8, so
    // inserting or moving a row means changing the indices in the header too. The three numbers
    // are the Steam, PS4 and Xbox One ids, so Second Season has 7, 1 and 2. Achievements keep
    // references to these rows, which stay valid because the vector is static and const.
    static const std::vector<AchievementRow> table = {
        {AchievementShort::Pilot, "Pilot", "Pilot", 5, 0, 1},
        {AchievementShort::SecondSeason, "SecondSeason", "Second Season", 7, 1, 2},
        {AchievementShort::FirstStrike, "FirstStrike", "First Strike", 2, 2, 3},
        {AchievementShort::ThirdSeason, "ThirdSeason", "Third Season", 9, 3, 4},
        {AchievementShort::SecondStrike, "SecondStrike", "Second Strike", 8, 4, 5},
        {AchievementShort::FourthSeason, "FourthSeason", "Fourth Season", 3, 5, 6},
        {AchievementShort::ThirdStrike, "ThirdStrike", "Third Strike", 10, 6, 7},
        {AchievementShort::Finale, "Finale", "Finale", 1, 7, 8},
        {AchievementShort::HomeRun, "HomeRun", "Home Run", 4, 8, 9},
        {AchievementShort::AllThatsWell, "AllWell", "All well's that ends well", 0, 9, 10},
        {AchievementShort::PrankMaster, "PrankMaster", "Prank Master", 6, 10, 11},
    };
    return table;
}

// The count is copied, so a snapshot doesn't follow later changes of the achievement.
std::shared_ptr<IAchievementSnapshot> AnAchievement::GetSnapshot() const {
    return std::make_shared<AnAchievementSnapshot>(CurrentCount());
}

void AnAchievement::ApplySnapshot(const IAchievementSnapshot& snapshot) {
    // Casting the pointer gives null on a mismatch, so the caller gets invalid_argument instead of
    // bad_cast, and the count is left untouched.
    if (!dynamic_cast<const AnAchievementSnapshot*>(&snapshot))
        throw std::invalid_argument("AnAchievement: snapshot of another kind");
    SetCurrentCount(snapshot.CurrentCount());
}

// Each leaf keeps a reference to the storage, not a share in it. A new AchievementShort with a
// table row needs a case here as well, since the constructor of AchievementSystem calls this for
// every row.
std::unique_ptr<AnAchievement> MakeAchievement(AchievementShort shortName, IAchievementStorage& storage) {
    switch (shortName) {
        case AchievementShort::Pilot:
            return std::make_unique<PilotAchievement>(storage);
        case AchievementShort::SecondSeason:
            return std::make_unique<SecondSeasonAchievement>(storage);
        case AchievementShort::FirstStrike:
            return std::make_unique<FirstStrikeAchievement>(storage);
        case AchievementShort::ThirdSeason:
            return std::make_unique<ThirdSeasonAchievement>(storage);
        case AchievementShort::SecondStrike:
            return std::make_unique<SecondStrikeAchievement>(storage);
        case AchievementShort::FourthSeason:
            return std::make_unique<FourthSeasonAchievement>(storage);
        case AchievementShort::ThirdStrike:
            return std::make_unique<ThirdStrikeAchievement>(storage);
        case AchievementShort::Finale:
            return std::make_unique<FinaleAchievement>(storage);
        case AchievementShort::HomeRun:
            return std::make_unique<HomeRunAchievement>(storage);
        case AchievementShort::AllThatsWell:
            return std::make_unique<AllWellAchievement>(storage);
        case AchievementShort::PrankMaster:
            return std::make_unique<PrankMasterAchievement>(storage);
    }
    // Reached only by a value without a case above.
    throw std::invalid_argument("MakeAchievement: unknown achievement");
}

AchievementSystem::AchievementSystem(std::shared_ptr<IAchievementStorage> storage,
                                     std::shared_ptr<Commons::ISavegameStorage> savegameStorage)
    : mAchievementStorage(std::move(storage)), mSavegameStorage(std::move(savegameStorage)) {
    // The storage is dereferenced here and so must not be null; the savegame storage may be, as
    // Load checks it. The header declares the storage before the achievements, so on destruction
    // the achievements go first and their references never outlive it.
    for (const AchievementRow& row : AchievementTable())
        mAchievements[row.shortName] = MakeAchievement(row.shortName, *mAchievementStorage);
}

// Sends a step straight to the storage without touching the achievement's count here. A short name
// that has no table row makes at() throw out_of_range.
void AchievementSystem::TriggerAchievement(AchievementShort shortName) {
    mAchievementStorage->IncrementAchievement(*mAchievements.at(shortName));
}

void AchievementSystem::Load() {
    if (mSavegameStorage && mSavegameStorage->Exists(ACHIEVEMENT_DATA_PATH, ACHIEVEMENT_DATA_EXTENSION)) {
        Logging::Logger::Debug->Info("[AchievementSystem] load AchievementData...");
        mAchievementData.reset();
        return;
    }
    // With no stored data, or no savegame storage at all, an empty set is created. Data() then
    // returns a pointer instead of null, and Save has a place for its snapshots.
    mAchievementData.emplace();
}

void AchievementSystem::Save() {
    if (mAchievementData) mAchievementData->AchievementSnapshots.clear();
    for (auto& [shortName, achievement] : mAchievements) {
        auto snapshot = achievement->GetSnapshot();
        // Through a reference to a polymorphic object, typeid gives the class of the actual leaf,
        // such as PilotAchievement, and not AnAchievement. That is the key LeafClasses looks up.
        const auto& held = *achievement;
        if (mAchievementData)
            mAchievementData->AchievementSnapshots[std::type_index(typeid(held))] = snapshot;
    }
}

void AchievementSystem::UpdateAllAchievements() {
    if (mAchievementData) mAchievementData->AchievementSnapshots.clear();
    for (auto& [shortName, achievement] : mAchievements) {
        // An achievement with a count of 0 is passed over; any higher count, whether 1 or 5, sends
        // a single increment.
        if (achievement->GetSnapshot()->CurrentCount() > 0)
            mAchievementStorage->IncrementAchievement(*achievement);
    }
}

}  // namespace Brakk::Platform::Achievements

namespace Brakk::Platform::Achievements {

// Writes two parallel lists, class names and snapshots, joined by their index. Children are added
// to the graph before their parents, because a reference needs the id that adding returns.
std::optional<std::vector<std::byte>> AchievementSystem::SerializeToByteArray(
    const AchievementData& saveData) {
    try {
        NrbfGraph graph;
        std::vector<std::pair<std::int32_t, NrbfValue>> classes;
        std::vector<std::pair<std::int32_t, NrbfValue>> snapshots;
        for (const auto& entry : saveData.AchievementSnapshots) {
            const auto& type = entry.first;
            const auto& snapshot = entry.second;
            auto leaf = std::find_if(LeafClasses().begin(), LeafClasses().end(),
                                     [&type](const auto& entry) { return entry.first == type; });
            // One class without a name ends the whole attempt: the exception leads to the warning
            // and no bytes, not to a partial table.
            if (leaf == LeafClasses().end())
                throw NrbfError(std::string("no achievement class ") + type.name());
            // The size before the append is the index of the new pair. With two entries the first
            // gets 0 in both lists and the second gets 1.
            auto index = static_cast<std::int32_t>(classes.size());
            classes.emplace_back(index, NrbfValue::Reference(graph.AddString(LeafNamespace + leaf->second)));
            // A missing snapshot is written as an explicit null, so both lists keep the same
            // length and later entries still line up.
            NrbfValue count = snapshot ? NrbfValue::Reference(graph.AddClass(
                                             Types().snapshot, {NrbfValue::Int32(snapshot->CurrentCount())}))
                                       : NrbfValue::Null();
            snapshots.emplace_back(index, count);
        }
        // Taken before the lists are moved into the graph, since classes can no longer be relied
        // on when the second array is built.
        auto length = static_cast<std::int32_t>(classes.size());
        std::int32_t classArray = graph.AddArray(NrbfTypeInfo::String(), length, std::move(classes));
        std::int32_t snapshotArray =
            graph.AddArray(NrbfTypeInfo::Class(SnapshotClass, Library), length, std::move(snapshots));
        // The root comes last because it refers to the ids of both arrays.
        graph.SetRootId(graph.AddClass(
            Types().data, {NrbfValue::Reference(classArray), NrbfValue::Reference(snapshotArray)}));
        return WriteNrbf(graph);
    } catch (const std::exception& e) {
        Logging::Logger::Default()->Warning("AchievementData: failed to serialize data: {0}",
                                            std::string(e.what()));
        return std::nullopt;
    }
}

// Undoes SerializeToByteArray. The result is built in a local and returned only when every entry
// was read, so one bad entry rejects the whole stream.
std::optional<AchievementData> AchievementSystem::DeserializeFromByteArray(std::span<const std::byte> data) {
    if (data.empty()) return std::nullopt;
    try {
        NrbfReadOptions options;
        // Only the two record classes are listed. The achievement classes appear in the stream as
        // plain strings and are checked against LeafClasses below.
        options.allowedClasses = {DataClass, SnapshotClass};
        NrbfGraph graph = ReadNrbf(data, options);
        const NrbfObject* root = graph.Root();
        // A readable stream with another root returns here without the warning that the exceptions
        // below lead to.
        if (!root || root->kind != NrbfObject::Kind::Class || !root->classInfo ||
            NrbfPlainTypeName(root->classInfo->name) != DataClass)
            return std::nullopt;
        std::vector<NrbfValue> classes = Elements(graph, root->Member("achievementClasses"));
        std::vector<NrbfValue> snapshots = Elements(graph, root->Member("snapshots"));
        // Entries are paired by index, so lists of different length can't be matched.
        if (classes.size() != snapshots.size()) throw NrbfError("the table's lists differ in length");
        AchievementData out;
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const NrbfObject* name = graph.Resolve(classes[i]);
            if (!name || name->kind != NrbfObject::Kind::String)
                throw NrbfError("an achievement class is missing");
            auto leaf = std::find_if(LeafClasses().begin(), LeafClasses().end(), [name](const auto& entry) {
                return LeafNamespace + entry.second == name->text;
            });
            if (leaf == LeafClasses().end()) throw NrbfError("unknown achievement class " + name->text);
            std::shared_ptr<IAchievementSnapshot> snapshot;
            // When the element resolves to no object, the class still gets an entry, with a null
            // snapshot. This matches the null written for a missing snapshot.
            if (const NrbfObject* record = graph.Resolve(snapshots[i])) {
                const NrbfValue* count =
                    record->kind == NrbfObject::Kind::Class ? record->Member("CurrentCount") : nullptr;
                if (!count || !count->AsInt32()) throw NrbfError("a snapshot without its count");
                snapshot = std::make_shared<AnAchievementSnapshot>(*count->AsInt32());
            }
            // If a class name occurs twice, the later entry replaces the earlier one.
            out.AchievementSnapshots[leaf->first] = std::move(snapshot);
        }
        return out;
    } catch (const std::exception& e) {
        Logging::Logger::Default()->Warning("AchievementData: failed to deserialize data: {0}",
                                            std::string(e.what()));
        return std::nullopt;
    }
}

}  // namespace Brakk::Platform::Achievements
