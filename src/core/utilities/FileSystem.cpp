/*
 * Backs the file system interface with std::filesystem and file streams opened in binary mode, so
 * bytes pass through unchanged. The two text methods go through the two Open methods, which throw
 * when a file cannot be opened. WriteText lets that exception reach its caller, while ReadText
 * turns it into a log entry and an empty optional.
 */
#include "core/utilities/FileSystem.h"

#include "core/Exception.h"
#include "core/logging/Logger.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Brakk::Platform::Utilities {

namespace {
// Reads errno, which later library calls may overwrite, so build the message straight after the
// failure.
std::string Reason(const std::string& path) {
    return "'" + path + "': " + std::strerror(errno);
}
}  // namespace

bool FileSystem::CheckIfFileExists(const std::string& file) {
    std::error_code ec;
    // The error_code overload reports a failed query as false instead of throwing.
    return std::filesystem::is_regular_file(file, ec);
}

bool FileSystem::CheckIfDirectoryExists(const std::string& directory) {
    std::error_code ec;
    return std::filesystem::is_directory(directory, ec);
}

void FileSystem::WriteText(const std::string& filePath, const std::string& fileContent) {
    auto stream = OpenForWriting(filePath);
    stream->write(fileContent.data(), static_cast<std::streamsize>(fileContent.size()));
    // Pushes buffered bytes out before the check below; a failure during the stream's destruction
    // would go unnoticed.
    stream->flush();
    if (!*stream) throw Core::IOException("Cannot write " + Reason(filePath));
}

std::optional<std::string> FileSystem::ReadText(const std::string& filePath) {
    try {
        auto stream = OpenForReading(filePath);
        std::ostringstream text;
        text << stream->rdbuf();
        // Tests the source, not `text`: inserting an empty file sets failbit on `text`, yet the
        // result is rightly an empty string, not nullopt.
        if (stream->bad()) throw Core::IOException("Cannot read " + Reason(filePath));
        return text.str();
    } catch (const std::exception& error) {
        Logging::Logger::Default()->Error("file read error: {0}\nError message:{1} ", filePath, error.what());
        return std::nullopt;
    }
}

std::unique_ptr<std::ostream> FileSystem::OpenForWriting(const std::string& filePath) {
    auto stream = std::make_unique<std::ofstream>(filePath, std::ios::binary | std::ios::trunc);
    if (!*stream) throw Core::IOException("Cannot create " + Reason(filePath));
    return stream;
}

std::unique_ptr<std::istream> FileSystem::OpenForReading(const std::string& filePath) {
    std::error_code ec;
    // On some platforms a folder opens for reading without an error, so it is refused first.
    if (std::filesystem::is_directory(filePath, ec))
        throw Core::IOException("'" + filePath + "' is a folder.");
    auto stream = std::make_unique<std::ifstream>(filePath, std::ios::binary);
    if (!*stream) throw Core::IOException("Cannot open " + Reason(filePath));
    return stream;
}

}  // namespace Brakk::Platform::Utilities
