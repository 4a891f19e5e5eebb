#pragma once
// Event kinds of the launcher's GUI layer, and the sender of the records that carry one.
#include "engine/gui/events.h"

// Sent (as a Vyr::Event) after the screen resolution changed; open windows centre themselves.
extern const char OrvResolutionChangedEvent;
// Broadcast (a plain record, no sender) by the application to its layers after the interface's
// settings changed, its size among them; windows lay themselves out again. The application's header
// declares it too, for the game's screens.
extern const char OrvEventUISettingsChanged;

// The sender of a widget event record (the toolkit's kinds and the launcher's own); null for any
// other kind of event, whose record may not carry a sender.
Vyr::Object* OrvEventSender(Vyr::VyrEvent* event);
// The record as a widget event, or null for another kind.
Vyr::Event* OrvAsWidgetEvent(Vyr::VyrEvent* event);
