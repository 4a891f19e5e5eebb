#pragma once
// The one screen navigator: code that wants another screen queues a transition; the navigator runs
// them one at a time, records the current screen, tells its observers and switches the music.
#include <cstdint>
#include <string>

#include "engine/gui/events.h"
#include "game/rules/edges/screen_ids.h"

// Sent when a transition has finished (sender null), with the screen left and the screen reached.
extern const char DskNavigatorScreenChangedEvent;

enum DskTransitionFade : int32_t { FADE_NONE = 0, FADE_OVERLAY = 1, FADE_TIMED = 2 };

// The id's name for log lines; ids outside the table print as their number.
std::string ScreenIdToString(DskScreenId id);

// Sent to the navigator's observers: a transition has started (sender: the navigator).
extern const char DskNavigatorTransitionStartedEvent;

struct DskNavigatorScreenChanged : Vyr::Event {
  DskNavigatorScreenChanged(DskScreenId left, DskScreenId reached)
      : Vyr::Event(&DskNavigatorScreenChangedEvent, 0, nullptr), from(left), to(reached) {}
  DskScreenId from, to;
};
