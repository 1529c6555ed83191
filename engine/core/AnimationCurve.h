#pragma once
// AnimationCurve: a value over time given by keys joined with straight lines, for easing an
// animation (a carousel's glide, say) without writing its formula in code.
//
// Keys are (time, value) pairs in increasing time. Evaluate(t) is the value of the line between
// the two keys around t; before the first key it is the first key's value, after the last the
// last's. No keys at all reads 0. The default is the straight line from (0, 0) to (1, 1), so an
// unconfigured curve changes nothing.
//
// Scene data (engine/scene/FieldCodec.h): a list of [time, value] pairs, times strictly
// increasing, for example [[0, 0], [0.7, 0.95], [1, 1]] for a glide that slows into its end.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

  static AnimationCurve Linear() { return AnimationCurve{}; }

  float Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (!(t > keys_.front().time)) return keys_.front().value;  // NaN reads the start too
    for (std::size_t i = 1; i < keys_.size(); ++i) {
      const Key& a = keys_[i - 1];
      const Key& b = keys_[i];
      if (t <= b.time) return a.value + (b.value - a.value) * ((t - a.time) / (b.time - a.time));
    }
    return keys_.back().value;
  }

  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_{{0, 0}, {1, 1}};
};

}  // namespace engine
