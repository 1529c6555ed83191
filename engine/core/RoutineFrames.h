#pragma once
// Memory for routine (coroutine) frames. Routines start by the hundred in play (a death effect's
// return, a sound source's release, a weapon burst), so their frames come from free lists kept
// per size class instead of the heap: once the peak number of routines has been reached, starting
// one allocates nothing. Main thread only, like every routine.
#include <cstddef>

namespace engine::routine_frames {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size);

// Frames handed out and not yet given back (for tests and leak checks).
std::size_t Outstanding();

}  // namespace engine::routine_frames
