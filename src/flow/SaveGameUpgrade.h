#pragma once
// Bringing an older savegame up to the current version.

#include "flow/SaveGameData.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Game {

// What the upgrade needs of one season of the level sequence, in sequence order.
struct SeasonLevels {
    std::vector<std::string> levelNames;
    std::int32_t minCoinsToUnlock = 0;
};

// None for none. A record at `newVersion` or newer is relabelled `newVersion` and returned as it is.
// An older one is copied at `newVersion`: a version-1 record whose second-season coins reach the third
// season's minimum less 17 gets the 17 bonus coins, and every level of the sequence that has no stats
// gets new stats at its position in the sequence.
std::shared_ptr<SaveGameData> UpgradeSaveGameData(std::shared_ptr<SaveGameData> old, std::int32_t newVersion,
                                                  std::span<const SeasonLevels> seasons);

}  // namespace Brakk::Game
