#pragma once
// The event record widgets send to their owners, and the widget event kinds.
#include <cstdint>

#include "engine/core/object.h"

namespace Vyr {

// What a widget reports: its kind (the address of one of the tags below), the sender's event id
// and the sender. Records live on the sender's stack for the duration of the send.
struct Event : VyrEvent {
  Event() = default;
  Event(const void* type, int32_t eventParam, Object* eventSender) : param(eventParam), sender(eventSender) {
    kind = type;
  }
  int32_t param = 0;
  Object* sender = nullptr;
};

// Event kinds; compared by address only.
extern const char GUIEventActivated;
extern const char GUIEventRightClicked;
extern const char GUIEventSelectionChanged;
extern const char GUIEventTextChanged;
extern const char GUIEventTextLimitReached;
extern const char GUIEventTooltipRequest;
extern const char GUIEventFrameSwapped;

}  // namespace Vyr
