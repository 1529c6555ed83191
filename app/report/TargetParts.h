#pragma once
// TargetParts<Part>: one behaviour of each target (its collider, its health...) found once and
// remembered, for the app's per-frame passes over every target (the bot's look at the foes, the
// report's digest). A lookup by kind walks an object's behaviours, and its children's, testing
// each one's type: for hundreds of foes every frame that costs more than what is done with them.
//
// What it answers is what a fresh lookup would: a target seen for the first time, another target
// where a destroyed one was, and one without the part (never found, or destroyed since) are
// looked up again. (Only a second part added where a lookup would find it before the first goes
// unseen; a foe gains no behaviours once it exists.) Entries of a scene that has gone are dropped
// when a target of another scene is asked about.
#include <unordered_map>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/Targettable.h"

namespace app {

template <class Part>
class TargetParts {
 public:
  using Finder = const Part* (*)(const engine::SceneObject&);
  explicit TargetParts(Finder find) : find_(find) {}

  // The part of `target`, or none.
  const Part* Of(const game::Targettable& target) {
    if (const engine::Scene* scene = target.Object().GetScene(); scene != scene_) {
      scene_ = scene;
      entries_.clear();
    }
    Entry& entry = entries_[&target];
    if (entry.target.Get() != &target || !entry.part) {
      entry.target = &target;
      entry.part = find_(target.Object());
    }
    return entry.part.Get();
  }

 private:
  struct Entry {
    engine::Ref<const game::Targettable> target;  // whose part this is
    engine::Ref<const Part> part;
  };
  Finder find_;
  const engine::Scene* scene_ = nullptr;
  std::unordered_map<const game::Targettable*, Entry> entries_;
};

}  // namespace app
