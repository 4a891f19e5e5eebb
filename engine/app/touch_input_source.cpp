/*
 * Collects touches and gestures from finger messages or other producers in two queues, each with
 * its own mutex, and reduces them to one current touch and one current gesture per Poll. Poll ages
 * the old gesture, takes the queued gestures and then the touches, in that order because a gesture
 * can stand in for a missing touch. The result drives mouse events, while Update lets the scroll
 * speed left by a finished pan fade.
 */
#include "engine/app/touch_input_source.h"

#include <algorithm>

#include "engine/storage/root.h"

namespace Vyr {

namespace {
bool IsPan(int32_t kind) { return kind == GESTURE_PAN_BEGIN || kind == GESTURE_PAN || kind == GESTURE_PAN_END; }
constexpr float kScrollDecay = 0.66f;
}  // namespace

// Runs before new gestures are taken, so taps and pan ends last exactly one poll unless replaced.
// A pan begin becomes a plain pan, which stays current until another gesture replaces it.
void VyrTouchInputSource::AgeGesture() {
  switch (gesture_.kind) {
    case 3:
      gesture_.kind = 4;
      break;
    case GESTURE_PAN_BEGIN:
      gesture_.kind = GESTURE_PAN;
      break;
    case 9:
      gesture_.kind = 11;
      break;
    case GESTURE_TAP:
    case GESTURE_SECONDARY_TAP:
    case 5:
    case GESTURE_PAN_END:
    case 11:
      gesture_ = TouchGesture{};
      break;
    default:
      break;
  }
}

void VyrTouchInputSource::TakeGestures() {
  std::lock_guard<std::mutex> lock(gestureLock_);
  // A pan that goes on without a movement queued is a finger held still: it drags nothing.
  if (gesture_.kind == GESTURE_PAN) dragX = dragY = 0;
  for (const TouchGesture& g : gestureQueue_) {
    if (!IsPan(g.kind)) continue;
    dragX = static_cast<float>(g.MoveX());
    dragY = static_cast<float>(g.MoveY());
    // The end's movement becomes the scroll speed, unless that axis is locked, and the drag stops
    // so that the movement is not counted twice.
    if (g.kind == GESTURE_PAN_END) {
      scrollX = horizontalScrollLock ? 0.0f : static_cast<float>(g.MoveX());
      scrollY = verticalScrollLock ? 0.0f : static_cast<float>(g.MoveY());
      dragX = dragY = 0;
    }
  }
  // Searches from the newest gesture back. The pointer refers into the queue, so the gesture must
  // be copied before the queue is cleared.
  auto lastOf = [this](auto predicate) -> const TouchGesture* {
    for (auto it = gestureQueue_.rbegin(); it != gestureQueue_.rend(); ++it)
      if (predicate(it->kind)) return &*it;
    return nullptr;
  };
  // Taps win over everything else queued, then the other kinds that last one poll, then the newest
  // gesture. A tap followed by a pan begin in the same poll therefore still shows up as the tap.
  const TouchGesture* chosen = lastOf([](int32_t k) { return k == GESTURE_TAP || k == GESTURE_SECONDARY_TAP; });
  if (!chosen)
    chosen = lastOf([](int32_t k) {
      return k == GESTURE_TAP || k == GESTURE_SECONDARY_TAP || k == 5 || k == GESTURE_PAN_END || k == 11;
    });
  if (!chosen && !gestureQueue_.empty()) chosen = &gestureQueue_.back();
  if (chosen) gesture_ = *chosen;
  gestureQueue_.clear();
}

void VyrTouchInputSource::TakeTouches() {
  std::lock_guard<std::mutex> lock(touchLock_);
  // Only the newest touch counts; a down and up queued between two polls leave just the up, and a
  // tap gesture can then supply the press below.
  if (!touchQueue_.empty()) {
    touch_ = touchQueue_.back();
    touchQueue_.clear();
  }
  // The gesture acts as a touch for this poll, and the queued release ends it on the next. When a
  // pan ends, its end gesture thus keeps the primary touch down one poll longer.
  if (gesture_.kind != GESTURE_NONE && GetTouchPosition().state == TOUCH_NONE) {
    TouchRecord fromGesture;
    fromGesture.state = gesture_.kind == GESTURE_SECONDARY_TAP ? TOUCH_SECONDARY : TOUCH_PRIMARY;
    fromGesture.x = gesture_.X();
    fromGesture.y = gesture_.Y();
    touch_ = fromGesture;
    TouchRecord release = fromGesture;
    release.state = TOUCH_NONE;
    // Pushed directly because touchLock_ is already held; QueueTouch would lock the same
    // non-recursive mutex again.
    touchQueue_.push_back(release);
  }
  if (touch_.state != TOUCH_NONE) {
    lastTouchX = touch_.x;
    lastTouchY = touch_.y;
  }
}

void VyrTouchInputSource::EmulateMouse() {
  Root& root = *Root::Get();
  const TouchRecord& t = touch_;
  if (!leftHeld && !rightHeld) root.OnAppEvent(Root::APP_MOUSE_MOVE, t.x, t.y);
  if (t.state == TOUCH_PRIMARY || t.state == TOUCH_SECONDARY) {
    // The move goes out before the button press, so the press happens at the touched position.
    root.OnAppEvent(Root::APP_MOUSE_MOVE, t.x, t.y);
    bool primary = t.state == TOUCH_PRIMARY;
    uint8_t& held = primary ? leftHeld : rightHeld;
    // The held flag makes this one press per touch. If a second finger turns the touch secondary,
    // the right button goes down while the left stays down; both come up when the touch ends.
    if (!held) {
      root.OnAppEvent(Root::APP_KEY_DOWN, primary ? 1 : 2, 0);
      held = 1;
    }
  } else {
    if (leftHeld) {
      root.OnAppEvent(Root::APP_KEY_UP, 1, 0);
      leftHeld = 0;
    }
    if (rightHeld) {
      root.OnAppEvent(Root::APP_KEY_UP, 2, 0);
      rightHeld = 0;
    }
  }
}

bool VyrTouchInputSource::Poll() {
  AgeGesture();
  TakeGestures();
  TakeTouches();
  if (mouseEmulation) EmulateMouse();
  // A touch that is not panning stops the scrolling, so putting a finger down halts a list that is
  // still coasting. Pan kinds are excluded so that the touch made from a pan end does not wipe the
  // speed just set.
  if (!IsPan(gesture_.kind) && touch_.state != TOUCH_NONE) dragX = dragY = scrollX = scrollY = 0;
  return true;
}

int VyrTouchInputSource::Update(VyrTime dt) {
  // The loss is proportional to the speed: 100 with a dt of 0.5 drops by 33 to 67.
  scrollX -= scrollX * kScrollDecay * dt;
  scrollY -= scrollY * kScrollDecay * dt;
  return 1;
}

TouchRecord VyrTouchInputSource::GetTouchPosition() const {
  Root* root = Root::Instance();
  if (root && root->GetInputState().blocked) return TouchRecord{};
  return touch_;
}

TouchGesture VyrTouchInputSource::GetGesture() const {
  Root* root = Root::Instance();
  if (root && root->GetInputState().blocked) return TouchGesture{};
  return gesture_;
}

// During a pan the drag supplies the movement; after it the fading scroll speed does.
float VyrTouchInputSource::GetScrollDelta() const {
  Root* root = Root::Instance();
  if ((root && root->GetInputState().blocked) || verticalScrollLock || scrollbarDragging) return 0;
  return scrollY + dragY;
}

void VyrTouchInputSource::QueueTouch(const TouchRecord& touch) {
  std::lock_guard<std::mutex> lock(touchLock_);
  touchQueue_.push_back(touch);
}

void VyrTouchInputSource::QueueGesture(const TouchGesture& gesture) {
  std::lock_guard<std::mutex> lock(gestureLock_);
  gestureQueue_.push_back(gesture);
}

void VyrTouchInputSource::QueuePanMove(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  std::lock_guard<std::mutex> lock(gestureLock_);
  // Only the newest entry is merged, so order against taps and ends is kept. Moves of 5 and 3
  // between polls become one of 8 at the latest position, and a pan begin that absorbs a move
  // stays a begin.
  if (!gestureQueue_.empty()) {
    TouchGesture& last = gestureQueue_.back();
    if (last.kind == GESTURE_PAN_BEGIN || last.kind == GESTURE_PAN) {
      last.values[0] = x;
      last.values[1] = y;
      last.values[2] += dx;
      last.values[3] += dy;
      return;
    }
  }
  gestureQueue_.push_back(TouchGesture{GESTURE_PAN, {x, y, dx, dy}});
}

void VyrTouchInputSource::FingerDown(int32_t id, int32_t x, int32_t y) {
  if (std::find(fingers_.begin(), fingers_.end(), id) == fingers_.end()) fingers_.push_back(id);
  if (fingers_.size() == 1) {
    panning_ = false;
    panX_ = x;
    panY_ = y;
    lastStepX_ = lastStepY_ = 0;
  } else if (panning_) {
    // A second finger ends the pan where it is: it is no scroll any more.
    panning_ = false;
    // Zero movement sets the scroll speed to 0, so this pan does not coast.
    QueueGesture(TouchGesture{GESTURE_PAN_END, {panX_, panY_, 0, 0}});
  }
  QueueTouch(TouchRecord{fingers_.size() > 1 ? TOUCH_SECONDARY : TOUCH_PRIMARY, x, y});
}

void VyrTouchInputSource::FingerMove(int32_t id, int32_t x, int32_t y) {
  if (std::find(fingers_.begin(), fingers_.end(), id) == fingers_.end()) return;
  QueueTouch(TouchRecord{fingers_.size() > 1 ? TOUCH_SECONDARY : TOUCH_PRIMARY, x, y});
  if (fingers_.size() != 1) return;
  // Compared as squares with 8 * 8 = 64: a travel of (5, 6) gives 61 and is no pan yet, (6, 6)
  // gives 72 and starts one, carrying the whole travel as its first movement.
  int32_t dx = x - panX_, dy = y - panY_;
  if (!panning_) {
    // Until it pans, the travel counts from where the finger came down.
    if (dx * dx + dy * dy < kPanStartDistance * kPanStartDistance) return;
    panning_ = true;
    QueueGesture(TouchGesture{GESTURE_PAN_BEGIN, {x, y, dx, dy}});
  } else {
    QueuePanMove(x, y, dx, dy);
  }
  lastStepX_ = dx;
  lastStepY_ = dy;
  panX_ = x;
  panY_ = y;
}

void VyrTouchInputSource::FingerUp(int32_t id, int32_t x, int32_t y) {
  auto it = std::find(fingers_.begin(), fingers_.end(), id);
  if (it == fingers_.end()) return;
  fingers_.erase(it);
  if (panning_ && fingers_.empty()) {
    panning_ = false;
    // The pan ends with the speed of its last step, which the scroll carries on with.
    int32_t dx = x - panX_, dy = y - panY_;
    // A finger often lifts exactly where its last move left it, which would give no speed, so the
    // last step is used instead.
    if (dx == 0 && dy == 0) {
      dx = lastStepX_;
      dy = lastStepY_;
    }
    QueueGesture(TouchGesture{GESTURE_PAN_END, {x, y, dx, dy}});
  }
  // Lifting one of two fingers leaves the other one touching.
  QueueTouch(TouchRecord{fingers_.empty() ? TOUCH_NONE : TOUCH_PRIMARY, x, y});
}

// Looks for an existing source by type, not by name, so one inserted elsewhere is reused.
VyrTouchInputSource* VyrTouchInputSource::GetOrCreate() {
  Root* root = Root::Get();
  std::vector<Object*> sources;
  root->EnumObjects(Root::INPUT_SOURCES, sources);
  for (Object* source : sources)
    if (auto* touch = Cast<VyrTouchInputSource>(source)) return touch;
  auto* touch = new VyrTouchInputSource("touch");
  root->InsertObject(touch, Root::INPUT_SOURCES, 1);
  return touch;
}

VYR_CLASS(VyrTouchInputSource, VyrInputSource)

}  // namespace Vyr
