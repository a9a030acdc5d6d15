#include "online/porting/Achievements.h"

#include "core/logging/Logger.h"

#include <stdexcept>
#include <typeinfo>

namespace Brakk::Platform::Achievements {

const std::vector<AchievementRow>& AchievementTable() {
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

std::shared_ptr<IAchievementSnapshot> AnAchievement::GetSnapshot() const {
    return std::make_shared<AnAchievementSnapshot>(CurrentCount());
}

void AnAchievement::ApplySnapshot(const IAchievementSnapshot& snapshot) {
    if (!dynamic_cast<const AnAchievementSnapshot*>(&snapshot))
        throw std::invalid_argument("AnAchievement: snapshot of another kind");
    SetCurrentCount(snapshot.CurrentCount());
}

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
    throw std::invalid_argument("MakeAchievement: unknown achievement");
}

AchievementSystem::AchievementSystem(std::shared_ptr<IAchievementStorage> storage,
                                     std::shared_ptr<Commons::ISavegameStorage> savegameStorage)
    : mAchievementStorage(std::move(storage)), mSavegameStorage(std::move(savegameStorage)) {
    for (const AchievementRow& row : AchievementTable())
        mAchievements[row.shortName] = MakeAchievement(row.shortName, *mAchievementStorage);
}

void AchievementSystem::TriggerAchievement(AchievementShort shortName) {
    mAchievementStorage->IncrementAchievement(*mAchievements.at(shortName));
}

void AchievementSystem::Load() {
    if (mSavegameStorage && mSavegameStorage->Exists(ACHIEVEMENT_DATA_PATH, ACHIEVEMENT_DATA_EXTENSION)) {
        Logging::Logger::Debug->Info("[AchievementSystem] load AchievementData...");
        mAchievementData.reset();
        return;
    }
    mAchievementData.emplace();
}

void AchievementSystem::Save() {
    if (mAchievementData) mAchievementData->AchievementSnapshots.clear();
    for (auto& [shortName, achievement] : mAchievements) {
        auto snapshot = achievement->GetSnapshot();
        const auto& held = *achievement;
        if (mAchievementData)
            mAchievementData->AchievementSnapshots[std::type_index(typeid(held))] = snapshot;
    }
}

void AchievementSystem::UpdateAllAchievements() {
    if (mAchievementData) mAchievementData->AchievementSnapshots.clear();
    for (auto& [shortName, achievement] : mAchievements) {
        if (achievement->GetSnapshot()->CurrentCount() > 0)
            mAchievementStorage->IncrementAchievement(*achievement);
    }
}

}  // namespace Brakk::Platform::Achievements
