#pragma once
// The savegame store: every file the game keeps (settings, savegame, the achievement marker) is read and
// written through it, addressed by a name and an extension inside one folder. The file store does its
// work inside the call, so the promises it returns have already finished.

#include "core/promises/Promise.h"
#include "core/timing/TimeProvider.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Brakk::Platform::Commons {

class IPlatform;

enum class StorageOperationFlags : std::uint16_t { None = 0, UseSystemDialog = 1, DisableCorruptMsg = 4 };

// A write request; the file store uses only Path and CustomExtension.
struct StorageParams {
    std::string Path;
    std::string CustomExtension;
    std::string Title;
    std::string NewTitle;
    std::string SubTitle;
    std::string Detail;
    std::string IconPath;
};

// The in-memory byte stream that a write takes its content from.
using MemoryStream = std::stringstream;
// An open stream of a whole file; it belongs to the caller.
using ReadStream = std::shared_ptr<std::istream>;
// What is left to read of the stream, whole; empty for none.
std::string ReadAll(const ReadStream& stream);

class ISavegameStorage {
  public:
    virtual ~ISavegameStorage() = default;
    virtual bool IsEnabled() const = 0;
    virtual bool CanReadModificationTime() const = 0;
    virtual Promises::PromisePtr<Promises::Nothing> Instantiate() = 0;
    virtual Promises::PromisePtr<Promises::Nothing> InitializeUserStorage() = 0;
    virtual Promises::PromisePtr<std::vector<std::string>> GetAvailableSavegames() = 0;
    virtual Promises::PromisePtr<ReadStream> Read(const std::string& path, const std::string& customExtension,
                                                  StorageOperationFlags operationFlags) = 0;
    virtual Promises::PromisePtr<Promises::Nothing> Write(const StorageParams& parameter,
                                                          const MemoryStream& data,
                                                          StorageOperationFlags operationFlags) = 0;
    virtual bool Exists(const std::string& path, const std::string& customExtension) = 0;
    virtual std::optional<Time::DateTime> ReadModificationTime(const std::string& path,
                                                               const std::string& customExtension) = 0;
    virtual Promises::PromisePtr<Promises::Nothing> Delete(const std::string& path,
                                                           const std::string& customExtension) = 0;
    virtual void WriteModificationTime(Time::DateTime date, const std::string& path,
                                       const std::string& customExtension) = 0;
    // Renames a file at once, whole, and never over another: fails when the target exists. A store that
    // cannot rename fails every move.
    virtual Promises::PromisePtr<Promises::Nothing> Move(const std::string& path,
                                                         const std::string& customExtension,
                                                         const std::string& newPath,
                                                         const std::string& newCustomExtension);
    virtual void Dispose() = 0;
};

// Files directly in a base folder. A failed read, write or delete gives a failed promise that raises
// nothing of its own; a write replaces the file whole or leaves the old one (written to a sibling file,
// synced, then renamed over it).
class FileSavegameStorage : public ISavegameStorage {
  public:
    // Creates the base folder when missing; raises IOException when that fails.
    FileSavegameStorage(const std::string& basePath, std::string extension);

    bool IsEnabled() const override { return true; }
    bool CanReadModificationTime() const override { return true; }
    bool Exists(const std::string& path, const std::string& customExtension) override;
    std::optional<Time::DateTime> ReadModificationTime(const std::string& path,
                                                       const std::string& customExtension) override;
    // Raises PlatformNotSupportedException.
    void WriteModificationTime(Time::DateTime date, const std::string& path,
                               const std::string& customExtension) override;
    void Dispose() override {}
    Promises::PromisePtr<Promises::Nothing> Instantiate() override;
    Promises::PromisePtr<Promises::Nothing> InitializeUserStorage() override;
    // Files of the default extension, newest first.
    Promises::PromisePtr<std::vector<std::string>> GetAvailableSavegames() override;
    Promises::PromisePtr<ReadStream> Read(const std::string& path, const std::string& customExtension,
                                          StorageOperationFlags operationFlags) override;
    Promises::PromisePtr<Promises::Nothing> Delete(const std::string& path,
                                                   const std::string& customExtension) override;
    Promises::PromisePtr<Promises::Nothing> Write(const StorageParams& parameter, const MemoryStream& data,
                                                  StorageOperationFlags operationFlags) override;
    Promises::PromisePtr<Promises::Nothing> Move(const std::string& path, const std::string& customExtension,
                                                 const std::string& newPath,
                                                 const std::string& newCustomExtension) override;

    const std::string& BasePath() const { return mBasePath; }

  protected:
    // The name joined to the folder (unless it already starts with the folder), then the extension:
    // the custom one always, else the default one unless the name's own extension ends with it.
    std::string GetFullPath(const std::string& path, const std::string& customExtension) const;

  private:
    std::string mBasePath;
    std::string mExtension;
};

// A store that keeps nothing; nothing constructs it.
class NullSavegameStorage : public ISavegameStorage {
  public:
    bool IsEnabled() const override { return true; }
    bool CanReadModificationTime() const override { return true; }
    Promises::PromisePtr<Promises::Nothing> Instantiate() override;
    Promises::PromisePtr<Promises::Nothing> InitializeUserStorage() override;
    Promises::PromisePtr<std::vector<std::string>> GetAvailableSavegames() override;
    Promises::PromisePtr<ReadStream> Read(const std::string&, const std::string&,
                                          StorageOperationFlags) override;
    Promises::PromisePtr<Promises::Nothing> Write(const StorageParams&, const MemoryStream&,
                                                  StorageOperationFlags) override;
    bool Exists(const std::string&, const std::string&) override { return false; }
    std::optional<Time::DateTime> ReadModificationTime(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    Promises::PromisePtr<Promises::Nothing> Delete(const std::string&, const std::string&) override;
    void WriteModificationTime(Time::DateTime, const std::string&, const std::string&) override {}
    void Dispose() override {}
    std::string GetNextCustomSavePath() const { return {}; }
};

// A test store that delays every operation by game time (through the platform's application) and can be
// told to fail its next read or write; nothing constructs it.
class FakeSlowFileSavegameStorage : public FileSavegameStorage {
  public:
    FakeSlowFileSavegameStorage(IPlatform& platform, const std::string& basePath, std::string extension);

    static inline bool FAKE_READ_ERROR = false;
    static inline bool FAKE_WRITE_CORRUPTED_ERROR = false;
    static inline bool FAKE_WRITE_OUT_OF_STORAGE_ERROR = false;

    Promises::PromisePtr<Promises::Nothing> Instantiate() override;
    Promises::PromisePtr<Promises::Nothing> InitializeUserStorage() override;
    Promises::PromisePtr<std::vector<std::string>> GetAvailableSavegames() override;
    Promises::PromisePtr<ReadStream> Read(const std::string& path, const std::string& customExtension,
                                          StorageOperationFlags operationFlags) override;
    Promises::PromisePtr<Promises::Nothing> Write(const StorageParams& parameter, const MemoryStream& data,
                                                  StorageOperationFlags operationFlags) override;
    Promises::PromisePtr<Promises::Nothing> Delete(const std::string& path,
                                                   const std::string& customExtension) override;

  private:
    void Delay(std::function<void()> action, float delay);

    IPlatform& mPlatform;
};

}  // namespace Brakk::Platform::Commons
