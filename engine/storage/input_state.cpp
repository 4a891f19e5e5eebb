/*
 * Tracks keys, pointer, pads and touch one frame at a time. Update starts a frame: it drops the
 * old edges, moves a pad-driven cursor, looks for and updates the touch source, and last lets the
 * root's own state take queued events, which InputQueue::TakesNow could refuse while the old edges
 * stood. The queries read the flags as they stand between updates, and `blocked` silences
 * IsAnyPressed and IsAnyDown.
 */
#include "engine/storage/input_state.h"

#include <algorithm>
#include <list>

#include "engine/storage/controller.h"
#include "engine/storage/input_queue.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
// Shared by all input states; while it is null, touch does not count as active.
InputState::TouchActiveQuery g_touchActive = nullptr;

// Whether an object is of the touch-source class, found by name so that this library needs no
// knowledge of the touch back end (and looking it up logs nothing while that class is absent).
bool IsTouchSource(Object* object) {
  Class* cls = object->GetClass();
  if (cls->GetName() == InputState::kTouchSourceClass) return true;
  std::list<Class*> bases;
  cls->EnumBases(bases, true);
  return std::any_of(bases.begin(), bases.end(),
                     [](Class* base) { return base->GetName() == InputState::kTouchSourceClass; });
}
}  // namespace

void InputState::SetTouchActiveQuery(TouchActiveQuery query) { g_touchActive = query; }

Object* InputState::GetTouchSource() const { return touchSource.GetAs<Object>(); }

bool InputState::TouchActive() const {
  Object* source = GetTouchSource();
  return source && g_touchActive && g_touchActive(source);
}

void InputState::Reset() {
  // The buttons are zeroed first, while the list still leads to the controllers.
  for (VyrController* c : controllers)
    for (uint8_t& b : c->buttons) b = 0;
  controllers.clear();
  activePad = nullptr;
  touchSource.Reset();
  for (uint8_t& k : keys) k = 0;
  InputQueue::Clear();
  cursorX = cursorY = previousCursorX = previousCursorY = 0;
  wheel = 0;
  blocked = 0;
  padMode = 0;
  cursorUsers = 0;
  touchLookupTimer = 1.0f;
  padCursorSpeed = 800.0f;
  autoUnblock = 1;
  analogScroll = 1;
}

bool InputState::IsAnyPressed() const {
  if (blocked) return false;
  // The codes of keyboard and mouse; the last byte of the table belongs to the pads.
  for (int k = 0; k < kKeyCount - 1; ++k)
    if (keys[k] & KEY_PRESSED) return true;
  for (const VyrController* c : controllers)
    if (c->IsAnyPressed()) return true;
  return TouchActive();
}

bool InputState::IsAnyDown() const {
  if (blocked) return false;
  for (int k = 0; k < kKeyCount - 1; ++k) {
    // These codes do not count as held, though IsAnyPressed does look at them.
    if (k >= 166 && k <= 183) continue;
    if (keys[k] & KEY_HELD) return true;
  }
  for (const VyrController* c : controllers)
    if (c->IsAnyDown()) return true;
  return TouchActive();
}

int InputState::GetDeviceKind() const {
  if (IsPadCursor() || IsPadOnly()) return DEVICE_PAD;
  // A source that exists is enough, touched or not; the pad modes win over it.
  if (GetTouchSource()) return DEVICE_TOUCH;
  return DEVICE_MOUSE;
}

std::string InputState::GetDeviceSuffix() const {
  switch (GetDeviceKind()) {
    case DEVICE_PAD: return "_pad";
    case DEVICE_TOUCH: return "_touch";
    default: return std::string();
  }
}

void InputState::Update(float dt) {
  Root* root = Root::Instance();
  const bool rootInput = root && &root->GetInputState() == this;
  // A key both pressed and held stays held; one with only its release edge goes to 0.
  for (uint8_t& k : keys) k &= KEY_HELD;
  if (autoUnblock) blocked = 0;
  wheel = 0;
  for (VyrController* c : controllers)
    for (uint8_t& b : c->buttons) b &= KEY_HELD;

  int32_t designWidth = root ? root->GetSettings().DesignWidth() : 0;
  int32_t designHeight = root ? root->GetSettings().DesignHeight() : 0;
  if (IsPadCursor() && activePad) {
    // At speed 800, stick 0.5 and dt 0.016 the step is 6.4, cut to 6.
    cursorX += static_cast<int32_t>(padCursorSpeed * activePad->leftStickX * dt);
    cursorY -= static_cast<int32_t>(padCursorSpeed * activePad->leftStickY * dt);
    // std::clamp needs an upper bound not below the lower one, hence the max with 0.
    cursorX = std::clamp(cursorX, 0, std::max(0, designWidth));
    cursorY = std::clamp(cursorY, 0, std::max(0, designHeight));
  } else if (IsPadOnly()) {
    cursorX = designWidth / 2;
    cursorY = designHeight / 2;
  }

  if (!touchSource.IsAlive() && root) {
    // Without a live source the search runs only when the frames' dt has added up to 1.0, not on
    // every frame.
    touchLookupTimer -= dt;
    if (touchLookupTimer <= 0) {
      touchLookupTimer = 1.0f;
      touchSource.Reset();
      std::vector<Object*> sources;
      root->EnumObjects(Root::INPUT_SOURCES, sources);
      for (Object* source : sources) {
        if (IsTouchSource(source)) {
          touchSource = source;
          break;
        }
      }
    }
  }
  // A source found just above is updated in this same frame.
  if (Object* source = GetTouchSource()) source->Update(dt);
  // What waited for this frame is taken now, ahead of the events the next frame's messages bring.
  if (rootInput) InputQueue::TakeWaiting(*root);
}

void InputState::ReleaseHeldKeys() {
  // A held key is left with its release edge alone, which the next Update clears to 0.
  for (uint8_t& k : keys)
    if (k & KEY_HELD) k = KEY_RELEASED;
}

}  // namespace Vyr
