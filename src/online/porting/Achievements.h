#pragma once
// The game's eleven achievements, each unlocked in one step, their snapshots, and the registry of them
// over the achievement storage.

#include "platform/OnlineServices.h"
#include "platform/SavegameStorage.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace Brakk::Platform::Achievements {

using Commons::AchievementShort;
using Commons::IAchievementStorage;

class IAchievementSnapshot {
  public:
    virtual ~IAchievementSnapshot() = default;
    virtual int CurrentCount() const = 0;
};

class AnAchievementSnapshot : public IAchievementSnapshot {
  public:
    explicit AnAchievementSnapshot(int currentCount) : mCurrentCount(currentCount) {}
    int CurrentCount() const override { return mCurrentCount; }

  private:
    int mCurrentCount = 0;
};

class AnAchievement : public Commons::IAchievement {
  public:
    // The storage must outlive the achievement.
    explicit AnAchievement(IAchievementStorage& storage) : mAchievementStorage(storage) {}

    virtual std::string ToString() const = 0;
    virtual int CurrentCount() const { return mCurrentCount; }
    virtual void SetCurrentCount(int count) { mCurrentCount = count; }
    virtual int MaxCount() const { return 1; }
    virtual int SteamAchievementId() const = 0;
    virtual std::string SteamStatName() const { return ""; }
    virtual int Ps4AchievementId() const = 0;
    virtual int XboxOneAchievementId() const = 0;
    virtual std::string InternalID() const = 0;
    virtual std::shared_ptr<IAchievementSnapshot> GetSnapshot() const;
    // A snapshot of another kind is an error (invalid_argument).
    virtual void ApplySnapshot(const IAchievementSnapshot& snapshot);
    virtual void Dispose() {}
    // Sends one step to the storage.
    void Trigger() { mAchievementStorage.IncrementAchievement(*this); }

  private:
    int mCurrentCount = 0;
    IAchievementStorage& mAchievementStorage;
};

// One row of the achievement table.
struct AchievementRow {
    AchievementShort shortName;
    const char* internalId;
    const char* displayText;
    int steamId;
    int ps4Id;
    int xboxOneId;
};

// A leaf of the table; each named achievement below is one.
class TableAchievement : public AnAchievement {
  public:
    TableAchievement(IAchievementStorage& storage, const AchievementRow& row)
        : AnAchievement(storage), mRow(row) {}
    std::string ToString() const override { return mRow.displayText; }
    int SteamAchievementId() const override { return mRow.steamId; }
    int Ps4AchievementId() const override { return mRow.ps4Id; }
    int XboxOneAchievementId() const override { return mRow.xboxOneId; }
    std::string InternalID() const override { return mRow.internalId; }

  private:
    const AchievementRow& mRow;
};

// The table, in AchievementShort order.
const std::vector<AchievementRow>& AchievementTable();

// The first name is the class's own, which cannot stand in parentheses.
#define BRAKK_ACHIEVEMENT(Class, Index, Id)                                          \
    class Class : public TableAchievement { /* NOLINT(bugprone-macro-parentheses) */ \
      public:                                                                        \
        static constexpr const char* internalID = Id;                                \
        explicit Class(IAchievementStorage& storage)                                 \
            : TableAchievement(storage, AchievementTable()[Index]) {}                \
    };
BRAKK_ACHIEVEMENT(PilotAchievement, 0, "Pilot")
BRAKK_ACHIEVEMENT(SecondSeasonAchievement, 1, "SecondSeason")
BRAKK_ACHIEVEMENT(FirstStrikeAchievement, 2, "FirstStrike")
BRAKK_ACHIEVEMENT(ThirdSeasonAchievement, 3, "ThirdSeason")
BRAKK_ACHIEVEMENT(SecondStrikeAchievement, 4, "SecondStrike")
BRAKK_ACHIEVEMENT(FourthSeasonAchievement, 5, "FourthSeason")
BRAKK_ACHIEVEMENT(ThirdStrikeAchievement, 6, "ThirdStrike")
BRAKK_ACHIEVEMENT(FinaleAchievement, 7, "Finale")
BRAKK_ACHIEVEMENT(HomeRunAchievement, 8, "HomeRun")
BRAKK_ACHIEVEMENT(AllWellAchievement, 9, "AllWell")
BRAKK_ACHIEVEMENT(PrankMasterAchievement, 10, "PrankMaster")
#undef BRAKK_ACHIEVEMENT

// A new leaf of the given kind.
std::unique_ptr<AnAchievement> MakeAchievement(AchievementShort shortName, IAchievementStorage& storage);

class AchievementData {
  public:
    // Snapshot by the achievement's class.
    std::map<std::type_index, std::shared_ptr<IAchievementSnapshot>> AchievementSnapshots;
};

class AchievementSystem : public Commons::IAchievementSystem {
  public:
    static constexpr const char* ACHIEVEMENT_DATA_PATH = "Achievements";
    static constexpr const char* ACHIEVEMENT_DATA_EXTENSION = "json";

    AchievementSystem(std::shared_ptr<IAchievementStorage> storage,
                      std::shared_ptr<Commons::ISavegameStorage> savegameStorage);

    void TriggerAchievement(AchievementShort shortName) override;
    void Load() override;
    void Save() override;
    void UpdateAllAchievements() override;

    // The snapshot data as a binary object-graph stream, and back. A failure is a warning of the default
    // logger and gives none; so do no bytes, and bytes whose root is no AchievementData.
    static std::optional<std::vector<std::byte>> SerializeToByteArray(const AchievementData& saveData);
    static std::optional<AchievementData> DeserializeFromByteArray(std::span<const std::byte> data);

    const AchievementData* Data() const { return mAchievementData ? &*mAchievementData : nullptr; }
    AnAchievement& Achievement(AchievementShort shortName) { return *mAchievements.at(shortName); }

  private:
    std::shared_ptr<IAchievementStorage> mAchievementStorage;
    std::map<AchievementShort, std::unique_ptr<AnAchievement>> mAchievements;
    std::shared_ptr<Commons::ISavegameStorage> mSavegameStorage;
    std::optional<AchievementData> mAchievementData;
};

}  // namespace Brakk::Platform::Achievements
