#include "engine/app/touch_input_source.h"

#include <SDL.h>

#include "engine/storage/root.h"

namespace Vyr {

namespace {
bool IsPan(int32_t kind) { return kind == GESTURE_PAN_BEGIN || kind == GESTURE_PAN || kind == GESTURE_PAN_END; }
constexpr float kScrollDecay = 0.66f;
}  // namespace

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
  for (const TouchGesture& g : gestureQueue_) {
    if (!IsPan(g.kind)) continue;
    dragX = static_cast<float>(g.MoveX());
    dragY = static_cast<float>(g.MoveY());
    if (g.kind == GESTURE_PAN_END) {
      scrollX = horizontalScrollLock ? 0.0f : static_cast<float>(g.MoveX());
      scrollY = verticalScrollLock ? 0.0f : static_cast<float>(g.MoveY());
      dragX = dragY = 0;
    }
  }
  auto lastOf = [this](auto predicate) -> const TouchGesture* {
    for (auto it = gestureQueue_.rbegin(); it != gestureQueue_.rend(); ++it)
      if (predicate(it->kind)) return &*it;
    return nullptr;
  };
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
  if (!touchQueue_.empty()) {
    touch_ = touchQueue_.back();
    touchQueue_.clear();
  }
  if (gesture_.kind != GESTURE_NONE && GetTouchPosition().state == TOUCH_NONE) {
    TouchRecord fromGesture;
    fromGesture.state = gesture_.kind == GESTURE_SECONDARY_TAP ? TOUCH_SECONDARY : TOUCH_PRIMARY;
    fromGesture.x = gesture_.X();
    fromGesture.y = gesture_.Y();
    touch_ = fromGesture;
    TouchRecord release = fromGesture;
    release.state = TOUCH_NONE;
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
    root.OnAppEvent(Root::APP_MOUSE_MOVE, t.x, t.y);
    bool primary = t.state == TOUCH_PRIMARY;
    uint8_t& held = primary ? leftHeld : rightHeld;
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
  if (!IsPan(gesture_.kind) && touch_.state != TOUCH_NONE) dragX = dragY = scrollX = scrollY = 0;
  return true;
}

int VyrTouchInputSource::Update(VyrTime dt) {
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

bool VyrTouchInputSource::QueueSdlEvent(const SDL_Event& event, int designWidth, int designHeight) {
  if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERUP && event.type != SDL_FINGERMOTION) return false;
  const SDL_TouchFingerEvent& f = event.tfinger;
  TouchRecord touch;
  touch.x = static_cast<int32_t>(f.x * static_cast<float>(designWidth));
  touch.y = static_cast<int32_t>(f.y * static_cast<float>(designHeight));
  if (event.type == SDL_FINGERUP) {
    fingersDown_.erase(f.fingerId);
    // Lifting one of two fingers leaves the other one touching.
    touch.state = fingersDown_.empty() ? TOUCH_NONE : TOUCH_PRIMARY;
  } else {
    fingersDown_.insert(f.fingerId);
    touch.state = fingersDown_.size() > 1 ? TOUCH_SECONDARY : TOUCH_PRIMARY;
  }
  QueueTouch(touch);
  return true;
}

VYR_IMPLEMENT_CLASS(VyrTouchInputSource, "VyrTouchInputSource", &NamedFactoryOf<VyrTouchInputSource>,
                    &DefaultFactoryOf<VyrTouchInputSource>, nullptr, nullptr,
                    VYR_BASE(VyrTouchInputSource, VyrInputSource))

}  // namespace Vyr
