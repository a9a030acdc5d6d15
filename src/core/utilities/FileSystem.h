#pragma once
// A replaceable facade over the file system, so that tests can stand in for it.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Brakk::Platform::Utilities {

class IFileSystem {
  public:
    virtual ~IFileSystem() = default;
    virtual bool CheckIfFileExists(const std::string& file) = 0;
    virtual bool CheckIfDirectoryExists(const std::string& directory) = 0;
    virtual void WriteText(const std::string& filePath, const std::string& fileContent) = 0;
    virtual std::optional<std::string> ReadText(const std::string& filePath) = 0;
    virtual std::unique_ptr<std::ostream> OpenForWriting(const std::string& filePath) = 0;
    virtual std::unique_ptr<std::istream> OpenForReading(const std::string& filePath) = 0;
};

class FileSystem : public IFileSystem {
  public:
    bool CheckIfFileExists(const std::string& file) override;
    bool CheckIfDirectoryExists(const std::string& directory) override;
    // Creates or overwrites the file with the text (UTF-8, no byte-order mark). Raises IOException.
    void WriteText(const std::string& filePath, const std::string& fileContent) override;
    // The whole file, or none with a logged error.
    std::optional<std::string> ReadText(const std::string& filePath) override;
    // A stream on a created or truncated file. Raises IOException.
    std::unique_ptr<std::ostream> OpenForWriting(const std::string& filePath) override;
    // A stream on an existing file. Raises IOException.
    std::unique_ptr<std::istream> OpenForReading(const std::string& filePath) override;
};

}  // namespace Brakk::Platform::Utilities
