#pragma once
// Ref<T>: a handle to a scene object or behaviour that reads as none once its target is destroyed.
//
// Every destroyable thing (SceneObject, Behaviour) derives from Trackable, which owns a slot in
// the process-wide liveness table. A slot holds a generation; destroying the target bumps it, so
// every Ref that captured the old generation now compares equal to none. This is the only way to
// hold a destroyable thing across frames; raw pointers live for one call at most.
//
// Consequences:
// - A check is one indexed load and compare; Refs are trivially copyable (three words).
// - Slots are recycled through a free list, so the table stays as large as the peak live count.
// - Main thread only, like everything in the scene.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class LivenessTable {
 public:
  static uint32_t Acquire();
  static void Release(uint32_t slot);
  // Inline and straight from the table's storage: every Ref check lands here.
  static uint32_t Generation(uint32_t slot) { return data_[slot]; }
  static size_t LiveCount();

 private:
  static std::vector<uint32_t>& generations();
  // The table's storage, set whenever it grows; constant-initialised, so it is valid before any
  // Trackable exists (and no Ref can hold a slot before one does).
  static inline const uint32_t* data_ = nullptr;
};

// Base of everything a Ref can point to.
class Trackable {
 public:
  Trackable() : slot_(LivenessTable::Acquire()), generation_(LivenessTable::Generation(slot_)) {}
  // A copy is a new thing with its own identity.
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { Expire(); }

  // True until the engine has destroyed this thing.
  bool IsAlive() const { return !expired_; }

 protected:
  // Turns every Ref to this into none. Called by the engine when destruction takes effect.
  void Expire() {
    if (!expired_) {
      expired_ = true;
      LivenessTable::Release(slot_);
    }
  }

 private:
  template <class T>
  friend class Ref;
  uint32_t slot_;
  uint32_t generation_;
  bool expired_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit so that `ref = &thing` reads naturally
    // Read through the base: a kind may have members of the same names.
    const Trackable* tracked = target;
    if (tracked && tracked->IsAlive()) {
      ptr_ = target;
      slot_ = tracked->slot_;
      generation_ = tracked->generation_;
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.ptr_), slot_(other.slot_), generation_(other.generation_) {}

  // The target, or nullptr once it is destroyed.
  T* Get() const {
    return ptr_ && LivenessTable::Generation(slot_) == generation_ ? ptr_ : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  // Two Refs are equal when they name the same live target, or both are none.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(const T* other) const { return Get() == other; }

  void Reset() { *this = Ref(); }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
