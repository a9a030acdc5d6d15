/*
 * Keeps savegames as files in one base folder, and offers a second store that keeps nothing. File
 * operations first turn a path and an optional extension into a full path through GetFullPath, do
 * their work before returning, and mostly report the outcome through a promise that is already
 * set. Failures travel as I/O errors, except for the write failures that the player can act on,
 * which become platform errors.
 */
#include "platform/SavegameStorage.h"

#include "core/logging/Logger.h"
#include "core/promises/PromiseExtensions.h"
#include "engine/system/AtomicFile.h"
#include "platform/PlatformTypes.h"

#include <fcntl.h>  // AT_FDCWD
#include <stdio.h>  // renameat2

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Brakk::Platform::Commons {

using Promises::Nothing;
using Promises::Promise;
using Promises::PromisePtr;

namespace {
// Clone keeps the concrete type although the parameter is a base reference, so a PlatformException
// still arrives as one with its error value.
template <class T>
PromisePtr<T> Failed(const Core::Exception& error) {
    auto promise = Promise<T>::Create(false);
    promise->Set(error.Clone());
    return promise;
}

template <class T>
PromisePtr<T> Succeeded(T value) {
    auto promise = Promise<T>::Create();
    promise->Set(std::move(value));
    return promise;
}

// The result includes the dot: "a/b.sav" gives ".sav". A dot in a folder name does not count, so
// "a.d/b" gives an empty text.
std::string ExtensionOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

// The platform error of a failed write that the player can act on: no space left, or a folder that
// takes no writes. Others travel as the file system's own error.
std::optional<PlatformError> WriteFailureKind(int errorNumber) {
    // An exhausted quota and a file over the size limit count as a full disk. As notifications,
    // the first group shows the DiskFull text and the second the DiskUnavailable text.
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return PlatformError::StorageOutOfStorage;
        case EROFS:
        case EACCES:
        case EPERM:
            return PlatformError::StorageCorrupted;
        default:
            return std::nullopt;
    }
}

// The file clock may count from another epoch than the system clock, so the time is converted
// before it is cut to the precision of DateTime.
Time::DateTime ToDateTime(fs::file_time_type time) {
    return std::chrono::time_point_cast<Time::DateTime::duration>(std::chrono::file_clock::to_sys(time));
}
}  // namespace

FileSavegameStorage::FileSavegameStorage(const std::string& basePath, std::string extension)
    : mExtension(std::move(extension)) {
    // Made absolute so that a later change of the working directory does not move the store. The
    // trailing slash goes because normalising keeps it: "/data/saves/" becomes "/data/saves",
    // while a lone "/" stays.
    fs::path base = fs::absolute(basePath).lexically_normal();
    std::string text = base.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    mBasePath = text;
    std::error_code ec;
    if (!fs::is_directory(mBasePath, ec)) {
        fs::create_directories(mBasePath, ec);
        if (ec) throw Core::IOException("Cannot create the folder '" + mBasePath + "': " + ec.message());
    }
}

// With the base "/data/saves" and the extension "sav", "slot1" and "slot1.sav" both give
// "/data/saves/slot1.sav". A custom extension is appended without looking at the present one:
// "slot1.sav" with "bak" gives "/data/saves/slot1.sav.bak". Full paths from GetAvailableSavegames
// already start with the base and are not prefixed again.
std::string FileSavegameStorage::GetFullPath(const std::string& path,
                                             const std::string& customExtension) const {
    std::string full = path;
    if (!path.starts_with(mBasePath)) full = (fs::path(mBasePath) / path).string();
    if (customExtension.empty()) {
        if (!ExtensionOf(full).ends_with(mExtension)) full += "." + mExtension;
    } else {
        full += "." + customExtension;
    }
    return full;
}

bool FileSavegameStorage::Exists(const std::string& path, const std::string& customExtension) {
    std::error_code ec;
    return fs::is_regular_file(GetFullPath(path, customExtension), ec);
}

std::optional<Time::DateTime> FileSavegameStorage::ReadModificationTime(const std::string& path,
                                                                        const std::string& customExtension) {
    std::error_code ec;
    auto full = GetFullPath(path, customExtension);
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    // The file can vanish after the check above, so this call has its own error test.
    auto time = fs::last_write_time(full, ec);
    if (ec) return std::nullopt;
    return ToDateTime(time);
}

// Throws straight away instead of returning a failed promise.
void FileSavegameStorage::WriteModificationTime(Time::DateTime, const std::string&, const std::string&) {
    throw Core::PlatformNotSupportedException("Operation is not supported on this platform.");
}

PromisePtr<Nothing> FileSavegameStorage::Instantiate() {
    return Succeeded(Nothing{});
}

PromisePtr<Nothing> FileSavegameStorage::InitializeUserStorage() {
    return Succeeded(Nothing{});
}

PromisePtr<std::vector<std::string>> FileSavegameStorage::GetAvailableSavegames() {
    struct Found {
        std::string path;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    std::error_code ec;
    std::string suffix = "." + mExtension;
    // Looks at the base folder itself, not at subfolders. A folder that cannot be opened gives an
    // empty list, not a failure.
    for (const auto& entry : fs::directory_iterator(mBasePath, ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError)) continue;
        std::string name = entry.path().filename().string();
        // The name must end with the store's own extension, so "slot1.sav" is listed and
        // "slot1.sav.bak" is not.
        if (!name.ends_with(suffix)) continue;
        found.push_back({entry.path().string(), entry.last_write_time(fileError)});
    }
    // Newest first; files with equal times keep the order in which the folder listed them.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.time > b.time; });
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (auto& f : found) paths.push_back(f.path);
    return Succeeded(std::move(paths));
}

PromisePtr<ReadStream> FileSavegameStorage::Read(const std::string& path, const std::string& customExtension,
                                                 StorageOperationFlags) {
    std::string full = GetFullPath(path, customExtension);
    std::error_code ec;
    // Checked before opening, because on Linux a file stream can open a folder and fail only when
    // it is read.
    if (fs::is_directory(full, ec))
        return Failed<ReadStream>(Core::IOException("'" + full + "' is a folder."));
    if (!fs::exists(full, ec))
        return Failed<ReadStream>(Core::IOException("Could not find file '" + full + "'."));
    auto stream = std::make_shared<std::ifstream>(full, std::ios::binary);
    if (!*stream) return Failed<ReadStream>(Core::IOException("Cannot open '" + full + "'."));
    return Succeeded<ReadStream>(std::move(stream));
}

PromisePtr<Nothing> FileSavegameStorage::Delete(const std::string& path, const std::string& customExtension) {
    std::string full = GetFullPath(path, customExtension);
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are refused first.
    if (fs::is_directory(full, ec)) {
        return Failed<Nothing>(Core::IOException("'" + full + "' is a folder, not a file."));
    }
    // Removing a file that does not exist sets no error, so deleting twice succeeds both times.
    fs::remove(full, ec);
    if (ec) return Failed<Nothing>(Core::IOException("Cannot delete '" + full + "': " + ec.message()));
    return Succeeded(Nothing{});
}

PromisePtr<Nothing> FileSavegameStorage::Write(const StorageParams& parameter, const MemoryStream& data,
                                               StorageOperationFlags) {
    std::string full = GetFullPath(parameter.Path, parameter.CustomExtension);
    std::string content = data.str();
    std::string error;
    int errorNumber = 0;
    if (!Engine::WriteFileAtomically(full, std::string_view(content), error, &errorNumber)) {
        // A full or a refusing folder is named as such, so that the player is told what happened and
        // not that the file was damaged.
        std::optional<PlatformError> kind = WriteFailureKind(errorNumber);
        if (!kind) return Failed<Nothing>(Core::IOException("Cannot write '" + full + "': " + error));
        // Logged here because the exception below carries just the error's name, without the path
        // or the system's reason.
        Logging::Logger::Default()->Warning("[FileSavegameStorage] Cannot write '{0}': {1}", full, error);
        return Failed<Nothing>(PlatformException(*kind));
    }
    return Succeeded(Nothing{});
}

// The default for a store that has no move of its own: it fails, so a caller does not take the
// file as moved.
PromisePtr<Nothing> ISavegameStorage::Move(const std::string& path, const std::string& customExtension,
                                           const std::string&, const std::string&) {
    return Failed<Nothing>(
        Core::IOException("This store cannot move '" + path + "." + customExtension + "'."));
}

PromisePtr<Nothing> FileSavegameStorage::Move(const std::string& path, const std::string& customExtension,
                                              const std::string& newPath,
                                              const std::string& newCustomExtension) {
    std::string from = GetFullPath(path, customExtension);
    std::string to = GetFullPath(newPath, newCustomExtension);
    // One step that refuses an existing target, so that a file moved aside never replaces another.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // Saved at once, since building the message strings may change errno.
        int error = errno;
        return Failed<Nothing>(
            Core::IOException("Cannot move '" + from + "' to '" + to + "': " + std::strerror(error)));
    }
    return Succeeded(Nothing{});
}

PromisePtr<Nothing> NullSavegameStorage::Instantiate() {
    return Succeeded(Nothing{});
}
PromisePtr<Nothing> NullSavegameStorage::InitializeUserStorage() {
    return Succeeded(Nothing{});
}
PromisePtr<std::vector<std::string>> NullSavegameStorage::GetAvailableSavegames() {
    return Succeeded(std::vector<std::string>{});
}
PromisePtr<ReadStream> NullSavegameStorage::Read(const std::string&, const std::string&,
                                                 StorageOperationFlags) {
    // An empty stream, not a null one, so callers can read from it as usual; they get no content
    // even after a Write.
    return Succeeded<ReadStream>(std::make_shared<std::stringstream>());
}
PromisePtr<Nothing> NullSavegameStorage::Write(const StorageParams&, const MemoryStream&,
                                               StorageOperationFlags) {
    return Succeeded(Nothing{});
}
PromisePtr<Nothing> NullSavegameStorage::Delete(const std::string&, const std::string&) {
    return Succeeded(Nothing{});
}

// Reads from the stream's current position to its end, so a second call on the same stream returns
// an empty text, as a null stream does.
std::string ReadAll(const ReadStream& stream) {
    std::ostringstream text;
    if (stream) text << stream->rdbuf();
    return text.str();
}

}  // namespace Brakk::Platform::Commons
