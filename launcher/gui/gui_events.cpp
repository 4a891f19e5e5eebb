/*
 * Tells widget events from other records by the address of their kind, so that a sender is read
 * only from a record known to have one.
 */
#include "launcher/gui/gui_events.h"

const char OrvResolutionChangedEvent = 0;
const char OrvEventUISettingsChanged = 0;

Vyr::Event* OrvAsWidgetEvent(Vyr::VyrEvent* event) {
  if (!event) return nullptr;
  const void* kind = event->kind;
  // A widget kind missing from this list yields null and so no sender.
  if (kind == &Vyr::GUIEventActivated || kind == &Vyr::GUIEventRightClicked ||
      kind == &Vyr::GUIEventSelectionChanged || kind == &Vyr::GUIEventTextChanged ||
      kind == &Vyr::GUIEventTextLimitReached || kind == &Vyr::GUIEventTooltipRequest ||
      kind == &Vyr::GUIEventFrameSwapped || kind == &OrvResolutionChangedEvent)
    return static_cast<Vyr::Event*>(event);
  return nullptr;
}

Vyr::Object* OrvEventSender(Vyr::VyrEvent* event) {
  Vyr::Event* widgetEvent = OrvAsWidgetEvent(event);
  return widgetEvent ? widgetEvent->sender : nullptr;
}
