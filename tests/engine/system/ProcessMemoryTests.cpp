#include "engine/system/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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
#endif

}  // namespace
