#pragma once
// The events of the save-slot frame's hero list (an item's selection and checkbox) and the test of
// whether a listed hero can start a run.
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"

class DskCharacterInstanceBase;

// From an item to its list: the sender is the item. From the list on: the sender is the hero.
extern const char DskCharacterSelectedEvent;
// An item's checkbox was clicked while the item was in view (sender: the item).
extern const char DskCharacterListCheckboxEvent;

// A hero can start a run: there is one, no reward or location waits for it, and it is not a
// hero of the old endless mode.
bool DskIsHeroUsable(DskCharacterInstanceBase* hero);
