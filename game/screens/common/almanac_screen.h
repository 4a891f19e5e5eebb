#pragma once
// The almanac as the common screen opens, finds and closes it: the almanac's screen implements it
// and is made through the screens' "almanac" edge.
#include "engine/core/class_registry.h"

class OrvKeyShortcutList;

// Sent by the almanac's screen to its parents, every update once its frame is gone (id 0): the opener
// removes it.
extern const char DskAlmanacEventClosed;

class IDskAlmanacScreen {
  VYR_DECLARE_INTERFACE(IDskAlmanacScreen)
 public:
  // Escape, the close button's back request and the opener's shortcut; nothing while closing.
  virtual void StartClosing() = 0;
  // The screen's own key shortcuts, processed each update.
  virtual OrvKeyShortcutList& GetShortcuts() = 0;
};
