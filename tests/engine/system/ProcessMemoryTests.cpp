#include "engine/system/ProcessMemory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Brakk::Engine;

// Under a sanitizer the sanitizer's allocator takes the place of the system's and ignores its settings.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRAKK_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BRAKK_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(BRAKK_SANITIZER_ALLOCATOR)
// Bytes the allocator holds free in its heaps.
std::size_t HeldFree() {
    return mallinfo2().fordblks;
}

// Blocks of the heap's own sizes, every other one freed so that the free ones lie between used ones
// (as a level's load leaves them) and cannot go back by shrinking the heap from its top.
struct Holes {
    std::vector<void*> kept;
    explicit Holes(std::size_t bytes) {
        constexpr std::size_t kBlock = 64 << 10;
        std::vector<void*> freed;
        for (std::size_t made = 0; made < 2 * bytes; made += 2 * kBlock) {
            freed.push_back(std::malloc(kBlock));
            kept.push_back(std::malloc(kBlock));
            std::memset(freed.back(), 1, kBlock);
        }
        for (void* block : freed) std::free(block);
    }
    ~Holes() {
        for (void* block : kept) std::free(block);
    }
};

// A picture's worth of memory, written to and freed again, as each film frame is.
void UseAndFree(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, bytes);
    std::free(block);
}

TEST(ProcessMemory, BigBlocksGoBackToTheSystemEveryTimeTheyAreFreed) {
    ASSERT_TRUE(ProcessMemory::Configure());
    EXPECT_TRUE(ProcessMemory::Configure()) << "a second call changes nothing";
    const std::size_t before = HeldFree();
    // Left to itself the allocator would keep the second and later ones in its heap once the first
    // had been freed.
    for (int i = 0; i < 4; ++i) UseAndFree(8 << 20);
    EXPECT_LT(HeldFree(), before + ProcessMemory::kOwnMappingBytes);
}

TEST(ProcessMemory, ScratchFreedAtTheTopOfTheHeapStaysThereUntilHandedBack) {
    ASSERT_TRUE(ProcessMemory::Configure());
    ProcessMemory::ReturnFree();
    // Blocks smaller than those mapped on their own, as a frame's scratch, grow the main heap at its top.
    constexpr std::size_t kBlock = 512 << 10;
    const void* start = sbrk(0);
    std::vector<void*> blocks;
    for (std::size_t made = 0; made + kBlock <= ProcessMemory::kKeptAtTopBytes * 3 / 4; made += kBlock) {
        blocks.push_back(std::malloc(kBlock));
        std::memset(blocks.back(), 1, kBlock);
    }
    const void* grown = sbrk(0);
    ASSERT_GT(grown, start);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
    EXPECT_EQ(sbrk(0), grown) << "freeing them does not shrink the heap, to grow it again for the next frame";
    ProcessMemory::ReturnFree();
    EXPECT_LT(sbrk(0), grown) << "handing back does";
}

TEST(ProcessMemory, TheWatchHandsBackABurstOfFreedMemoryAndLeavesAQuietHeapAlone) {
    using namespace std::chrono_literals;
    ASSERT_EQ(ProcessMemory::HeldFree(), HeldFree());
    ProcessMemory::FreeMemoryWatch watch(20ms, 4 << 20);
    // Nothing freed: some intervals go by without a hand-back.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(watch.Returns(), 0);

    Holes holes(16 << 20);
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (watch.Returns() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_GE(watch.Returns(), 1) << "the freed blocks go back within an interval or so";

    // Quiet again: what the heap holds free has gone back, and nothing is done until more is freed.
    std::this_thread::sleep_for(50ms);
    const int returns = watch.Returns();
    std::this_thread::sleep_for(20ms * (ProcessMemory::FreeMemoryWatch::kIdleChecks + 4));
    EXPECT_EQ(watch.Returns(), returns);
}
#endif

}  // namespace
