#include "engine/system/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Brakk::Engine::ProcessMemory {

bool Configure() {
#if defined(__GLIBC__)
    static const bool configured = [] {
        // A fixed threshold also keeps the allocator from raising it each time a big block is freed,
        // which would put the next film's frames into the heap for good.
        bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 1;
        bool heaps = mallopt(M_ARENA_MAX, kHeaps) == 1;
        return mapped && heaps;
    }();
    return configured;
#else
    return false;
#endif
}

void ReturnFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace Brakk::Engine::ProcessMemory
