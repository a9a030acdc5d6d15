/*
 * Turns an older record into a new one in two steps: a possible coin bonus, then stats for levels
 * the record doesn't know yet.
 */
#include "flow/SaveGameUpgrade.h"

#include <algorithm>

namespace Brakk::Game {

std::shared_ptr<SaveGameData> UpgradeSaveGameData(std::shared_ptr<SaveGameData> old, std::int32_t newVersion,
                                                  std::span<const SeasonLevels> seasons) {
    if (!old) return nullptr;
    // Nothing is copied here: the caller gets its own object back, with Version changed in place.
    if (old->Version >= newVersion) {
        old->Version = newVersion;
        return old;
    }
    auto copy = std::make_shared<SaveGameData>(SaveGameData::CopyOf(*old));
    if (old->Version == 1 && seasons.size() >= 3) {
        std::int32_t coins = 0, score = 0;
        old->GetCoinsAndScoreSumsForLevels(coins, score, seasons[1].levelNames);
        // With a third-season minimum of 60, 43 coins are enough: 60 - 17 = 43, and the bonus
        // makes up the difference.
        if (coins >= seasons[2].minCoinsToUnlock - SaveGameData::Season02V2CoinIncrease) {
            copy->Season02BonusCoins = SaveGameData::Season02V2CoinIncrease;
        }
    }
    copy->Version = newVersion;

    std::vector<PlayedLevelStats> stats = copy->GetAllLevelStats(false);
    // Counts levels of the sequence, known or new: with stats A, C and the sequence A, B, C, B
    // goes in at 1.
    std::size_t index = 0;
    for (const SeasonLevels& season : seasons) {
        for (const std::string& name : season.levelNames) {
            if (!copy->GetPlayedLevelData(name)) {
                // A sequence that names a level twice can point past the end; such stats go last.
                stats.insert(stats.begin() + static_cast<std::ptrdiff_t>(std::min(index, stats.size())),
                             PlayedLevelStats(name));
            }
            ++index;
        }
    }
    copy->SetAllLevelStats(std::move(stats));
    return copy;
}

}  // namespace Brakk::Game
