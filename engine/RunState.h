#pragma once
// Engine state that belongs to one run of an engine, not to the process: the clock, input, the
// overlay and its screen size, the enabled cameras and render settings, the world drawables, the
// running canvases and the interface's press, drag and selected element, and the advertising
// events on their way and the advertising client's work.
// ResetRunState() puts every piece back as a fresh process has it; an engine calls it when it
// starts, so a test needs nothing but a seed and a store to begin from a known state.
//
// Layers above the engine may add their own class-level run state (a pause flag, say) with
// OnRunStateReset; those run after the engine's own, in the order added.
namespace engine {

void ResetRunState();
void OnRunStateReset(void (*reset)());

}  // namespace engine
