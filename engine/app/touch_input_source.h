#pragma once
// Touch and gesture input turned into a pointer, a scroll amount and mouse buttons.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"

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

  // The fingers of the window's pointer messages, positions in design coordinates (main thread).
  // The first finger down is a primary touch, any further finger makes it a secondary one; a lone
  // finger that travels further than a tap would is a pan: it begins, moves and ends with the finger.
  void FingerDown(int32_t id, int32_t x, int32_t y);
  void FingerMove(int32_t id, int32_t x, int32_t y);
  void FingerUp(int32_t id, int32_t x, int32_t y);
  // How far a lone finger travels, in design pixels, before it pans.
  static constexpr int32_t kPanStartDistance = 8;

  // The root's touch source; made on first use and put behind every other input source, since its
  // poll always ends the polling.
  static VyrTouchInputSource* GetOrCreate();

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
  // Queues a pan movement, adding it to a pan movement still queued so that none is lost between polls.
  void QueuePanMove(int32_t x, int32_t y, int32_t dx, int32_t dy);

  mutable std::mutex gestureLock_;
  std::vector<TouchGesture> gestureQueue_;
  TouchGesture gesture_;
  mutable std::mutex touchLock_;
  std::vector<TouchRecord> touchQueue_;
  TouchRecord touch_;
  // The fingers down, in the order they came; the pan of the first one: where it was last seen
  // (where it came down, until it pans) and its last step.
  std::vector<int32_t> fingers_;
  bool panning_ = false;
  int32_t panX_ = 0, panY_ = 0;
  int32_t lastStepX_ = 0, lastStepY_ = 0;
};

}  // namespace Vyr
