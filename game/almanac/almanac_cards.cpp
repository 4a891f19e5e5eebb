/*
 * Makes the cards section: a plain widget named "Cards", with one reference added for the caller.
 */
#include "game/almanac/almanac_gui.h"
#include "engine/gui/widget.h"

Vyr::GUIWidget* DskAlmanacThread::BuildCardsSection(DskCharacterClass*) {
  auto* w = new Vyr::GUIWidget("Cards");
  w->AddRef();
  return w;
}
