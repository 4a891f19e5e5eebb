/*
 * Keeps input events in arrival order until a frame can take them. Offer applies an event at once
 * or queues it, TakesNow decides from what the frame already holds, and TakeWaiting drains the
 * queue after a new frame has cleared the edges. One State, made on first use, serves all callers.
 */
#include "engine/storage/input_queue.h"

#include <algorithm>
#include <deque>
#include <iterator>

#include "engine/storage/root.h"

namespace Vyr {

namespace InputQueue {

namespace {

struct Event {
  int kind = 0;
  int value = 0;
  int value2 = 0;
};

struct State {
  std::deque<Event> waiting;
  // How the root takes an event (the entry that offered the waiting ones).
  Apply apply = nullptr;
};

State& TheState() {
  static State state;
  return state;
}

bool InRange(int key) { return key >= 0 && key < InputState::kKeyCount; }

}  // namespace

bool TakesNow(const InputState& input, int kind, int value, int value2) {
  constexpr int kMouseButtons[] = {1, 2, 4, 5, 6};
  switch (kind) {
    case Root::APP_KEY_DOWN:
      // A repeat of a key that is merely held passes. Out-of-range codes pass too, so they cannot
      // block the queue.
      return !InRange(value) || !(input.keys[value] & (KEY_PRESSED | KEY_RELEASED));
    case Root::APP_KEY_UP:
      return !InRange(value) || !(input.keys[value] & KEY_PRESSED);
    case Root::APP_MOUSE_MOVE:
      if (value == input.previousCursorX && value2 == input.previousCursorY) return true;
      if (input.wheel != 0) return false;
      return std::none_of(std::begin(kMouseButtons), std::end(kMouseButtons),
                          [&input](int b) { return (input.keys[b] & (KEY_PRESSED | KEY_RELEASED)) != 0; });
    default:
      return true;
  }
}

void Offer(Root& root, int kind, int value, int value2, Apply apply) {
  State& s = TheState();
  s.apply = apply;
  // An event the frame could take still queues behind waiting ones, or it would overtake them.
  if (s.waiting.empty() && TakesNow(root.GetInputState(), kind, value, value2))
    apply(root, kind, value, value2);
  else
    s.waiting.push_back({kind, value, value2});
}

void TakeWaiting(Root& root) {
  State& s = TheState();
  while (!s.waiting.empty() && s.apply) {
    const Event e = s.waiting.front();
    // Tested anew for each event, since applying the one before may have changed the state.
    if (!TakesNow(root.GetInputState(), e.kind, e.value, e.value2)) break;
    s.waiting.pop_front();
    s.apply(root, e.kind, e.value, e.value2);
  }
}

size_t WaitingCount() { return TheState().waiting.size(); }

void Clear() {
  TheState().waiting.clear();
}

}  // namespace InputQueue

}  // namespace Vyr
