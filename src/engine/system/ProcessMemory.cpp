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
        bool top = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptAtTopBytes)) == 1;
        return mapped && heaps && top;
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

std::size_t HeldFree() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

FreeMemoryWatch::FreeMemoryWatch(std::chrono::milliseconds interval, std::size_t growth)
    : mInterval(interval), mGrowth(growth) {
    mThread = std::thread([this] { Run(); });
}

FreeMemoryWatch::~FreeMemoryWatch() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

int FreeMemoryWatch::Returns() const {
    std::lock_guard lock(mMutex);
    return mReturns;
}

void FreeMemoryWatch::Run() {
    // What was free right after the last hand-back. The free total falls and rises again with every frame's
    // scratch; only a rise above this is memory freed since.
    std::size_t base = HeldFree();
    std::size_t last = base;
    int quiet = 0;
    bool moved = false;
    std::unique_lock lock(mMutex);
    while (!mWake.wait_for(lock, mInterval, [&] { return mStop; })) {
        lock.unlock();
        std::size_t free = HeldFree();
        // While it still rises, something is letting go of a lot (a load's end, a scene's pictures): handing
        // back then would hold up the thread that frees, and much of it would be taken again at once.
        bool rising = free > last + mGrowth / 2;
        moved = moved || free != last;
        last = free;
        bool grown = free >= base + mGrowth && !rising;
        // Memory that was handed back, taken again and freed again (pictures made and let go of in the
        // heap's sizes) leaves the total where it was: now and then it goes anyway.
        bool stale = ++quiet >= kIdleChecks && moved;
        if (grown || stale) {
            ReturnFree();
            base = last = HeldFree();
            moved = false;
        }
        if (grown || stale || quiet >= kIdleChecks) quiet = 0;
        lock.lock();
        if (grown || stale) ++mReturns;
    }
}

}  // namespace Brakk::Engine::ProcessMemory
