/*
 * Answers which levels exist, in what order, and which of them are unlocked. A LevelSet works on
 * its description records and carries one lock state for all its levels, set from coins and score.
 * A LevelSetSequence strings the sets together and passes questions on to them in order, so the
 * order of sets and records decides which level is first, last or next. Level names are compared
 * through Engine::NameEquals in the searches written out here.
 */
#include "flow/LevelSet.h"

#include "engine/base/Names.h"

#include <cctype>

namespace Brakk::Game {

std::vector<std::string> LevelSet::LevelNames() const {
    std::vector<std::string> names;
    for (const DescriptionRecord& record : ToList()) names.push_back(record.LogicName());
    return names;
}

// Both thresholds must be reached, and reaching one exactly is enough: with 10 coins needed, 10
// pass and 9 do not. The state is computed afresh on each call, so lower numbers lock the set
// again.
void LevelSet::RefreshLockedState(std::int32_t coins, std::int32_t score) {
    mIsUnlocked = coins >= mMinCoinsToUnlock && score >= mMinScoreToUnlock;
}

// An unknown name gives 0, the same as a level whose record holds 0.
int LevelSet::GetAchievableCoins(std::string_view levelName) {
    DescriptionRecord* record = GetDescriptionByName(levelName);
    return record ? record->IntegerData() : 0;
}

// An unknown name is ignored and adds no record.
void LevelSet::SetAchievableCoins(std::string_view levelName, int coins) {
    if (DescriptionRecord* record = GetDescriptionByName(levelName)) record->SetIntegerData(coins);
}

int LevelSet::GetTotalAchievableCoins() const {
    int total = 0;
    for (const DescriptionRecord& record : ToList()) total += record.IntegerData();
    return total;
}

bool LevelSet::ContainsLevelName(std::string_view levelName) const {
    for (const DescriptionRecord& record : ToList()) {
        if (Engine::NameEquals(record.LogicName(), levelName)) return true;
    }
    return false;
}

// The result is cleared first and stays empty on failure, so sceneName must not be a view of the
// same string. A name that is nothing but the prefix is refused.
bool LevelSet::TrySanitizeSceneName(std::string_view sceneName, std::string& sanitized) {
    sanitized.clear();
    std::string lower(sceneName);
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() <= SceneNamePrefix.size() || !lower.starts_with(SceneNamePrefix)) return false;
    // The search starts behind the prefix, so a split character inside the prefix does not cut the
    // name. Without a later one, find gives npos and substr keeps the whole name.
    std::size_t end = lower.find(SplitChar, SceneNamePrefix.size());
    sanitized = lower.substr(0, end);
    return true;
}

int LevelSetSequence::LevelCount() const {
    int count = 0;
    for (const auto& season : mLevelSets) count += season ? season->LevelCount() : 0;
    return count;
}

std::vector<std::string> LevelSetSequence::GetAllLevelNames() const {
    std::vector<std::string> names;
    for (const auto& season : mLevelSets) {
        if (!season) continue;
        // LevelNames returns a fresh list, so its strings can be moved out without touching the
        // set.
        for (std::string& name : season->LevelNames()) names.push_back(std::move(name));
    }
    return names;
}

// Locked sets count here too.
std::optional<std::string> LevelSetSequence::FirstLevelName() const {
    std::vector<std::string> names = GetAllLevelNames();
    if (names.empty()) return std::nullopt;
    return names.front();
}

std::optional<std::string> LevelSetSequence::LastLevelName() const {
    std::vector<std::string> names = GetAllLevelNames();
    if (names.empty()) return std::nullopt;
    return names.back();
}

// Each set is judged by its own state, so an unlocked set behind a locked one is still included.
std::vector<std::string> LevelSetSequence::GetAllUnlockedLevelNames() const {
    std::vector<std::string> names;
    for (const auto& season : mLevelSets) {
        if (!season || !season->IsUnlocked()) continue;
        for (std::string& name : season->LevelNames()) names.push_back(std::move(name));
    }
    return names;
}

bool LevelSetSequence::IsLevelUnlocked(std::string_view levelName, bool lockAllAfterFirstLocked) const {
    bool anyLocked = false;
    for (const auto& season : mLevelSets) {
        if (!season) break;
        // Updated before the name is looked for, so it covers this set and those before it. With
        // sets unlocked, locked, unlocked, a level of the third is locked when
        // lockAllAfterFirstLocked is true and unlocked when it is false.
        anyLocked = anyLocked || !season->IsUnlocked();
        if (season->ContainsLevelName(levelName))
            return season->IsUnlocked() && !(lockAllAfterFirstLocked && anyLocked);
    }
    return false;
}

std::optional<std::string> LevelSetSequence::GetNextLevelName(std::string_view levelName) const {
    // An empty name stands for the time before the first level, and is answered from the first
    // season alone.
    if (levelName.empty()) {
        LevelSet* first = FirstSeason();
        std::vector<std::string> names = first ? first->LevelNames() : std::vector<std::string>{};
        if (names.empty()) return std::nullopt;
        return names.front();
    }
    std::vector<std::string> names = GetAllLevelNames();
    // Writing i + 1 < size avoids the wrap that size - 1 would have on an empty list. With a, b, c
    // the successor of b is c, while c has none. The step may cross into the next set, whether
    // that is unlocked or not.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        if (Engine::NameEquals(names[i], levelName)) return names[i + 1];
    }
    return std::nullopt;
}

// The set stays owned by the sequence; the caller gets a plain pointer, null for an unknown name.
LevelSet* LevelSetSequence::GetLevelSet(std::string_view levelName) const {
    for (const auto& season : mLevelSets) {
        if (season && season->ContainsLevelName(levelName)) return season.get();
    }
    return nullptr;
}

DescriptionRecord* LevelSetSequence::GetDescriptionByName(std::string_view levelName) const {
    for (const auto& season : mLevelSets) {
        if (!season) continue;
        if (DescriptionRecord* record = season->GetDescriptionByName(levelName)) return record;
    }
    return nullptr;
}

std::vector<SeasonLevels> LevelSetSequence::ToSeasonLevels() const {
    std::vector<SeasonLevels> seasons;
    // The sequence ends at its first empty entry.
    for (const auto& season : mLevelSets) {
        if (!season) break;
        seasons.push_back({season->LevelNames(), season->GetMinCoinsToUnlock()});
    }
    return seasons;
}

}  // namespace Brakk::Game
