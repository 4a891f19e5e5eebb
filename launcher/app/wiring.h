#pragma once
// Binds every edge of the launcher at start-up: the platform client, sound and lighting devices to
// the engine's wrappers, and the calls the lower launcher folders make up into this one (and the
// platform wrappers they read) to their targets. The game layer binds its own edge.
namespace OrvWiring {

// Safe to call again: the same targets are bound.
void Bind();
// Binds the engine's edges up to its devices and toolkit: the root's window, graphics, audio,
// crash-handler and script edges, the application's renderer, fonts, GUI services and pointer read.
// The launcher sits above all of them, so the list is kept here.
void BindEngine();
// The text fields' gamepad keyboard: the platform's where it draws one, else the engine's own.
void BindGamepadKeyboard();

}  // namespace OrvWiring
