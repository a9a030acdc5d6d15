#pragma once
// The savegame's bytes: one binary object-graph stream whose root is "Brakk.Game.SaveGameData", its
// lists written as the platform's generic lists. Reading accepts the savegame's own classes only, from
// whatever library a writer named, and gives a member the stream lacks its default.

#include "flow/SaveGameData.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Brakk::Game {

class SaveGameSerializer {
  public:
    // The library our files name for the game's two classes.
    static constexpr std::string_view LibraryName =
        "Brakk.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Raises Engine::Formats::NrbfError when the record cannot be written.
    static std::vector<std::byte> SerializeToByteArray(const SaveGameData& data);
    // Raises Engine::Formats::NrbfError for bytes that are no savegame.
    static SaveGameData DeserializeFromByteArray(std::span<const std::byte> bytes);
    // Whether the bytes decode (of the savegame's classes only, whatever the root); logs why not at Error
    // on the platform layer's default logger.
    static bool IsValidSaveGameData(std::span<const std::byte> bytes);
};

}  // namespace Brakk::Game
