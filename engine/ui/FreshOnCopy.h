#pragma once
// FreshOnCopy<T>: a member a copy does not carry over. Behaviours are cloned by copy; what a
// widget learned at run time (when it came on screen, a drag under way) belongs to the original,
// so the clone starts from T{} and learns its own.
namespace engine {

template <class T>
struct FreshOnCopy {
  T value{};

  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) {
    value = T{};
    return *this;
  }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace engine
