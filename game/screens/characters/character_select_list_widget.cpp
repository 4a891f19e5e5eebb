/*
 * Keeps no list and no selected pointer of its own: each query walks the child widgets again
 * through Items(), and selection and highlight live in the items themselves. A click on an item
 * arrives in ProcessEvent, which moves the selection, refreshes the checkbox tooltips and then
 * tells the parents. The highlight is a separate state that SelectCharacter sets without touching
 * the selection or sending an event.
 */
#include "game/screens/characters/character_select_list_widget.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/storage/root.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "launcher/core/date_time.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

VYR_CLASS(DskCharacterSelectListWidget, Vyr::GUIWidget)
// The list has no fields of its own: frame files may hold it.
VYR_BUILDABLE_FROM_STREAMS(DskCharacterSelectListWidget)

void DskCharacterSelectListWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Sections", 0, DskCharacterSelectListItemWidget::StaticClass()));
}

DskCharacterSelectListWidget::DskCharacterSelectListWidget(std::string name)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}, "") {}

// Children of other classes are left out. The sort is stable, so items sharing an index keep their
// child order: indices 2, 0, 0 come out as the two zeros in child order, then the 2.
std::vector<DskCharacterSelectListItemWidget*> DskCharacterSelectListWidget::Items() {
  std::vector<DskCharacterSelectListItemWidget*> items;
  for (Vyr::GUIWidget* child : Widgets().Members())
    if (auto* item = Vyr::Cast<DskCharacterSelectListItemWidget>(child)) items.push_back(item);
  std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->index < b->index; });
  return items;
}

// Items() hands back a separate vector, so removing children does not disturb the loop. Children
// that are not list items stay.
void DskCharacterSelectListWidget::Clear() {
  for (DskCharacterSelectListItemWidget* item : Items()) RemoveObject(item, WIDGETS);
}

DskCharacterSelectListItemWidget* DskCharacterSelectListWidget::GetSelectedItem() {
  for (DskCharacterSelectListItemWidget* item : Items())
    if (item->IsSelected()) return item;
  return nullptr;
}

DskCharacterInstanceBase* DskCharacterSelectListWidget::GetSelectedCharacter() {
  DskCharacterSelectListItemWidget* item = GetSelectedItem();
  return item ? item->GetCharacter() : nullptr;
}

DskCharacterSelectListItemWidget* DskCharacterSelectListWidget::GetHighlightedItem() {
  for (DskCharacterSelectListItemWidget* item : Items())
    if (item->IsHighlighted()) return item;
  return nullptr;
}

void DskCharacterSelectListWidget::SelectCharacter(DskCharacterInstanceBase* hero) {
  for (DskCharacterSelectListItemWidget* item : Items()) item->SetHighlighted(item->GetCharacter() == hero);
}

// Reads the selection as it stands, so it has to run after the SetSelected calls that change it.
void DskCharacterSelectListWidget::UpdateCheckboxTooltips() {
  for (DskCharacterSelectListItemWidget* item : Items())
    item->SetCheckboxTooltip(item->IsSelected() ? "char_list_chkbx_sel_ttip" : "char_list_chkbx_ttip");
}

int DskCharacterSelectListWidget::ProcessEvent(Vyr::VyrEvent* event) {
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskCharacterSelectedEvent) {
    auto* sender = Vyr::Cast<DskCharacterSelectListItemWidget>(e->sender);
    if (!sender) {
      return Vyr::Fail("DskCharacterSelectListWidget -> Logic error: list item event sent by sth else than list item");
    }
    // A click on the item already selected ends here, so the parents hear of a click only when it
    // changes the selection.
    if (sender->IsSelected()) return 0;
    for (DskCharacterSelectListItemWidget* item : Items())
      if (item->IsSelected()) item->SetSelected(false);
    sender->SetSelected(true);
    UpdateCheckboxTooltips();
    // The parents get a new event of the same kind with the hero in the sender's place, where the
    // incoming event had the item.
    Vyr::Event chosen(&DskCharacterSelectedEvent, 0, sender->GetCharacter());
    SendEventToParents(&chosen);
    return 0;
  }
  if (event->kind == &DskCharacterListCheckboxEvent) {
    SendEventToParents(event);
    return 0;
  }
  return 1;
}

int DskCharacterSelectListWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  Vyr::ClipRectScope clip;
  // The box takes the same offset as the drawing. The clip is restored before returning so that
  // widgets drawn later are not cut to this list.
  clip.Narrow(GetRect(offset));
  int result = Vyr::GUIWidget::RenderWidget(dt, offset, param);
  clip.Restore();
  return result;
}
