/*
 * Writes the bytes to "<target>.tmp", then syncs, closes and renames it, each step running only if
 * those before it succeeded. The first failure sets the reported error, and one after the open
 * also removes the temporary file. The text overload passes its characters on as bytes.
 */
#include "engine/system/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Brakk::Engine {

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes,
                         std::string& error, int* errorNumber) {
    auto fail = [&](int number) {
        error = std::strerror(number);
        if (errorNumber) *errorNumber = number;
    };
    std::filesystem::path temp = target;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    const std::byte* data = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    // A write may take fewer bytes than asked: if 6 of 10 are taken, the next round sends the last
    // 4. An interrupted write is simply tried again.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Read before close, which may overwrite errno.
    if (!ok) fail(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        fail(errno);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        fail(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Sync the folder so that the rename itself survives a power cut.
    int dir =
        ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view text, std::string& error,
                         int* errorNumber) {
    return WriteFileAtomically(target, std::as_bytes(std::span(text.data(), text.size())), error,
                               errorNumber);
}

}  // namespace Brakk::Engine
