/*
 * Recycles coroutine frames: Free files a block under its size class, Allocate takes the newest
 * back, and both must be given the same size.
 */
#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>
#include <vector>

namespace engine::routine_frames {
namespace {

// Size classes of 64 bytes up to 2 KiB; bigger frames (rare: a routine with large locals) use
// the heap directly.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;

struct FreeLists {
  std::array<std::vector<void*>, kClasses> lists;
  std::size_t outstanding = 0;
  ~FreeLists() {
    for (auto& list : lists)
      for (void* p : list) ::operator delete(p);
  }
};

FreeLists& Lists() {
  static FreeLists lists;
  return lists;
}

// Rounds up: 64 bytes give class 0, 65 give 1, 2048 give 31, the last one pooled.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  FreeLists& f = Lists();
  ++f.outstanding;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  auto& list = f.lists[c];
  // The full class size, so the block fits any later frame of its class.
  if (list.empty()) return ::operator new((c + 1) * kGranule);
  void* p = list.back();
  list.pop_back();
  return p;
}

void Free(void* frame, std::size_t size) {
  FreeLists& f = Lists();
  --f.outstanding;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  // Held for reuse until the lists are destroyed.
  f.lists[c].push_back(frame);
}

std::size_t Outstanding() { return Lists().outstanding; }

}  // namespace engine::routine_frames
