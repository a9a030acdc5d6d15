#pragma once
// How the process's allocator gives memory back to the system. A game that loads a level, plays a
// full-screen film or lets go of a level frees tens of MB at a time; left to itself the allocator keeps
// much of that for later, spread over one heap for each thread that ever allocated, and the process
// grows with every level played.

#include <cstddef>

namespace Brakk::Engine::ProcessMemory {

// Blocks of this size and above (pictures, decoded sound, film frames) are mapped on their own and go
// back to the system as soon as they are freed.
inline constexpr std::size_t kOwnMappingBytes = std::size_t{1} << 20;
// Threads share this many heaps, so that memory a worker freed serves the main thread's next level. With
// fewer, the workers that read and draw ahead at start-up wait on the main thread's heap while it loads the
// graphics driver.
inline constexpr int kHeaps = 4;

// Sets the allocator up as above. Called once at start-up, before the engine starts its threads; later
// calls change nothing. False where the allocator takes no such settings.
bool Configure();
// Hands the free memory that the allocator holds back to the system: after a level or a film has gone.
void ReturnFree();

}  // namespace Brakk::Engine::ProcessMemory
