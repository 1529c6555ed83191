#pragma once
// Engine state that belongs to one run of an engine, not to the process: the clock, input, the
// overlay and its screen size, the enabled cameras and render settings, the world drawables, the
// running canvases and the interface's press, drag and selected element, and the advertising
// events on their way and the advertising client's work. Each engine puts every piece back as a
// fresh process has it when it starts, so a test needs nothing but a seed and a store to begin
// from a known state.
//
// The frame loop resets its clock and input itself; the modules above it are named here, the
// one place that knows them all. RegisterRunState() hands the loop their resets and the
// advertising client's frame (engine/loop/Engine.h: OnRunStateReset, AddStandingSystem). The
// application calls it once before its first engine, as the test and benchmark programs do at
// their start; calling it again changes nothing. Layers above the engine add their own
// class-level run state (a pause flag, say) with OnRunStateReset after it: those run after the
// engine's own, in the order added.
namespace engine {

void RegisterRunState();

}  // namespace engine
