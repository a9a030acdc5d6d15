/*
 * Estimates allocatable memory as physical memory less the heap in use, both read afresh from
 * Linux and glibc on every call.
 */
#include "core/CoreUtils.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace Brakk::Core {

std::int64_t CoreUtils::SystemMemorySizeMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit) {
        // Whole megabytes, remainder dropped: 16384256 kB gives 16000.
        if (key == "MemTotal:") return kilobytes / 1024;
    }
    // Reached when the file cannot be read or has no such entry.
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<std::int64_t>(pages) * pageSize / (std::int64_t{1024} * 1024);
    return 0;
}

std::int64_t CoreUtils::HeapBytesInUse() {
    struct mallinfo2 info = mallinfo2();
    // uordblks leaves out blocks mapped directly with mmap, so hblkhd adds them.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

std::int64_t CoreUtils::GetAllocateableMemory() {
    return SystemMemorySizeMB() * 1048576 - HeapBytesInUse();
}

}  // namespace Brakk::Core
