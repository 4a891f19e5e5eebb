#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "engine/storage/input_state.h"

union SDL_Event;

namespace Vyr {

// Gesture kinds as the platform layer numbers them.
enum TouchGestureKind : int32_t {
  GESTURE_NONE = 0,
  GESTURE_TAP = 1,
  GESTURE_SECONDARY_TAP = 2,
  GESTURE_PAN_BEGIN = 6,
  GESTURE_PAN = 7,
  GESTURE_PAN_END = 8,
};

// Kind, then four values: for taps the first two are the position, for pans the last two are the
// movement.
struct TouchGesture {
  int32_t kind = 0;
  int32_t values[4] = {};
  int32_t X() const { return values[0]; }
  int32_t Y() const { return values[1]; }
  int32_t MoveX() const { return values[2]; }
  int32_t MoveY() const { return values[3]; }
  bool operator==(const TouchGesture&) const = default;
};

enum TouchState : uint8_t { TOUCH_NONE = 0, TOUCH_PRIMARY = 1, TOUCH_SECONDARY = 2 };

struct TouchRecord {
  uint8_t state = TOUCH_NONE;
  int32_t x = 0, y = 0;
  bool operator==(const TouchRecord&) const = default;
};

// Turns queued touch and gesture records into a current touch, a current gesture, a scroll amount
// and emulated mouse buttons. Its poll always reports true, so it belongs behind the pad sources.
class VyrTouchInputSource : public VyrInputSource {
  VYR_DECLARE_CLASS(VyrTouchInputSource)
 public:
  using VyrInputSource::VyrInputSource;

  bool Poll() override;
  bool HadActivity() override { return true; }
  // Scroll decay: each scroll speed loses 66 % of itself per second.
  int Update(VyrTime dt) override;

  TouchRecord GetTouchPosition() const;
  TouchGesture GetGesture() const;
  float GetScrollDelta() const;

  // Producers may call these from any thread.
  void QueueTouch(const TouchRecord& touch);
  void QueueGesture(const TouchGesture& gesture);
  // Queues the touch records of an SDL finger event, positions scaled to the design area; false for
  // any other event.
  bool QueueSdlEvent(const SDL_Event& event, int designWidth, int designHeight);

  uint8_t horizontalScrollLock = 0;
  uint8_t verticalScrollLock = 0;
  float dragX = 0, dragY = 0;
  float scrollX = 0, scrollY = 0;
  // Set by a scroll bar while it is dragged, so touch scrolling does not move the list as well.
  uint8_t scrollbarDragging = 0;
  uint8_t mouseEmulation = 1;
  uint8_t leftHeld = 0, rightHeld = 0;
  int32_t lastTouchX = 0, lastTouchY = 0;

 private:
  void AgeGesture();
  void TakeGestures();
  void TakeTouches();
  void EmulateMouse();

  mutable std::mutex gestureLock_;
  std::vector<TouchGesture> gestureQueue_;
  TouchGesture gesture_;
  mutable std::mutex touchLock_;
  std::vector<TouchRecord> touchQueue_;
  TouchRecord touch_;
  std::set<int64_t> fingersDown_;
};

}  // namespace Vyr
