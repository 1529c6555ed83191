#pragma once

namespace engine {
// Registers the behaviour kinds the engine itself offers to scene data (physics bodies and
// colliders, sprite renderers, cameras, widgets, the advertisement page). Safe to call more than
// once.
void RegisterEngineKinds();
}  // namespace engine
