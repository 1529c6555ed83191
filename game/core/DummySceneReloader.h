#pragma once
// DummySceneReloader: lives in the relay scene "DummyScene". Loading the relay scene replaces the
// main scene; this then loads "MainScene" again, so a fresh copy of the game starts.
#include "engine/scene/Behaviour.h"

namespace game {

inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kRelayScene = "DummyScene";

class DummySceneReloader : public engine::Behaviour {
 public:
  void OnStart() override;
};

}  // namespace game
