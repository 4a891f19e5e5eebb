#pragma once
// The order of the window's input across frames. A frame reads one pointer position and one state
// per key, so an event that the current frame cannot take without hiding another (a second edge
// of a key, a release in the frame of its press, the pointer moving on after a button's edge or a
// wheel notch) waits here and is taken, in arrival order, by the frames that follow. Every press and
// release is then seen once, in a frame of its own, where it happened, whatever the frame rate. Key,
// button, pointer and wheel events of the window reach the root's event entry through here (callers
// that write the input state themselves, the pad and touch sources, do not); main thread only.
#include <cstddef>

namespace Vyr {

class Root;
struct InputState;

namespace InputQueue {

// An input event of the window: taken at once (through `apply`, the root's event entry) when the
// frame can take it and nothing waits before it, else queued.
using Apply = void (*)(Root& root, int kind, int value, int value2);
void Offer(Root& root, int kind, int value, int value2, Apply apply);
// After the edges were cleared: what waits is taken as far as the new frame can take it.
void TakeWaiting(Root& root);
// Whether the input state's current frame can take the event after what it took.
bool TakesNow(const InputState& input, int kind, int value, int value2);
size_t WaitingCount();
// Everything forgotten (a new input state).
void Clear();

}  // namespace InputQueue

}  // namespace Vyr
