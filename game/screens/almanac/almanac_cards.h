#pragma once
// The almanac's cards section: the event of its sort buttons and the building of the section over
// the grids' cards, with its class selector on a hero class.
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"

class DskCharacterClass;

// A sort button's press, sent to its parents with the button's event id (1001 to 1003).
extern const char DskAlmanacEventSortButton;

namespace DskAlmanacContent {
// The cards section (main thread) over the grids' cards, the selector on the hero class; with one
// reference for the caller.
Vyr::GUIWidget* BuildCardsSection(const DskAlmanacCardLists& lists, DskCharacterClass* heroClass);
}  // namespace DskAlmanacContent
