#pragma once
// RingQueue<T>: a first-in first-out queue over one growing buffer. Unlike std::deque, a queue
// that is pushed and popped in turn (a pool handing objects out and taking them back) never
// allocates once its buffer has reached the peak size.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RingQueue {
 public:
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  void Push(T value) {
    if (size_ == slots_.size()) Grow();
    slots_[(head_ + size_) % slots_.size()] = std::move(value);
    ++size_;
  }
  // The front item, removed. Only on a non-empty queue.
  T Pop() {
    T value = std::move(slots_[head_]);
    slots_[head_] = T{};
    head_ = (head_ + 1) % slots_.size();
    --size_;
    return value;
  }
  const T& Front() const { return slots_[head_]; }
  // The i-th item from the front.
  const T& At(size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
  void Reserve(size_t capacity) {
    while (slots_.size() < capacity) Grow();
  }

 private:
  void Grow() {
    std::vector<T> bigger(slots_.empty() ? 16 : slots_.size() * 2);
    for (size_t i = 0; i < size_; ++i) bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    slots_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<T> slots_;
  size_t head_ = 0, size_ = 0;
};

}  // namespace engine
