#pragma once
// Writing a file so that a crash or a full disk leaves either the old file or the new one, whole:
// the bytes go to a sibling temporary file, which is synced and then renamed over the target.

#include <filesystem>
#include <span>
#include <string>

namespace Brakk::Engine {

// On failure the target is untouched, the temporary file is removed and `error` says why; `errorNumber`,
// when given, gets the system's error number (ENOSPC on a full disk, EROFS on a read-only one).
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes,
                         std::string& error, int* errorNumber = nullptr);
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view text, std::string& error,
                         int* errorNumber = nullptr);

}  // namespace Brakk::Engine
