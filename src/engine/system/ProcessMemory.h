#pragma once
// How the process's allocator gives memory back to the system. A game that loads a level, plays a
// full-screen film or lets go of a level frees tens of MB at a time; left to itself the allocator keeps
// much of that for later, spread over one heap for each thread that ever allocated, and the process
// grows with every level played.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace Brakk::Engine::ProcessMemory {

// Blocks of this size and above (pictures, decoded sound, film frames) are mapped on their own and go
// back to the system as soon as they are freed.
inline constexpr std::size_t kOwnMappingBytes = std::size_t{1} << 20;
// Free memory at the top of the main heap is left there up to this much when a block is freed, not
// handed back at once: a frame's scratch that is freed and taken again would otherwise make the heap
// shrink and grow, and fault its pages in afresh, every frame. The watch below hands it back.
inline constexpr std::size_t kKeptAtTopBytes = std::size_t{8} << 20;
// Threads share this many heaps, so that memory a worker freed serves the main thread's next level. With
// fewer, the workers that read and draw ahead at start-up wait on the main thread's heap while it loads the
// graphics driver.
inline constexpr int kHeaps = 4;

// Sets the allocator up as above. Called once at start-up, before the engine starts its threads; later
// calls change nothing. False where the allocator takes no such settings.
bool Configure();
// Hands the free memory that the allocator holds back to the system: after a level or a film has gone.
void ReturnFree();
// Bytes the heaps hold free (handed back or not); 0 where the allocator does not say.
std::size_t HeldFree();

// Hands free memory back from a thread of its own while the game runs. Smaller blocks than the ones mapped
// on their own stay in the heaps when freed: a load's parsed files and scratch, the pictures of small
// sprites and text that come and go. Every `interval` it looks at what the heaps hold free, and hands it
// back once that has grown by `growth` since the last time and stopped rising, or after `interval` x
// `kIdleChecks` in which it has changed at all; so a burst of freed memory goes an interval or two after
// its end and a game that allocates nothing is left alone. Handing back takes a few ms, in which a thread
// that allocates from the heap being handed back waits; it never runs on the main thread.
class FreeMemoryWatch {
  public:
    static constexpr int kIdleChecks = 16;

    explicit FreeMemoryWatch(std::chrono::milliseconds interval = std::chrono::milliseconds(250),
                             std::size_t growth = std::size_t{2} << 20);
    // Stops the thread (at most the hand-back it is in).
    ~FreeMemoryWatch();
    FreeMemoryWatch(const FreeMemoryWatch&) = delete;
    FreeMemoryWatch& operator=(const FreeMemoryWatch&) = delete;

    // How many times it has handed memory back.
    int Returns() const;

  private:
    void Run();

    const std::chrono::milliseconds mInterval;
    const std::size_t mGrowth;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    int mReturns = 0;
    std::thread mThread;
};

}  // namespace Brakk::Engine::ProcessMemory
