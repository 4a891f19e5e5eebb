/*
 * Makes the cosmetics section: a scrollable list, with one reference added for the caller.
 */
#include "game/almanac/almanac_gui.h"
#include "game/screens/scrollable_widgets.h"

Vyr::GUIWidget* DskAlmanacThread::BuildCosmeticsSection() {
  auto* list = new DskScrollableWidgetList("Scrollable list");
  list->AddRef();
  return list;
}
