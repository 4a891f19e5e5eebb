/*
 * Extends the join popup with a list of lobbies to pick from and a turning spinner. SetLobbies
 * matches the list's selectors to the search results, and a selector's pick comes back through
 * ProcessEvent, which passes it to the parents unchanged. Cancel, the second button and the pad
 * keys stay with the base popup, to which both overrides hand on.
 */
#include "game/screens/coop_screens/character_select_quickplay_popup.h"

#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "game/screens/coop_screens/join_popups.h"
#include "game/screens/coop_screens/lobby_quickplay_selector.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

VYR_CLASS(DskCharacterSelectQuickplayPopup, DskCharacterSelectJoinPopup)

DskCharacterSelectQuickplayPopup::DskCharacterSelectQuickplayPopup(std::string name)
    : DskCharacterSelectJoinPopup(std::move(name)) {
  // Build imports the frame file, so it has to run before the lookups by name below can find the
  // spinner and the list in it.
  Build(kFrameFile, "Cancel", "Play", "Label");
  spinner_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Spinner"));
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "List"));
}

DskCharacterSelectQuickplayPopup::~DskCharacterSelectQuickplayPopup() = default;

// The pointers are borrowed from the list, whose members of other types are skipped. Without a
// list the result is empty.
std::vector<DskLobbyQuickplaySelector*> DskCharacterSelectQuickplayPopup::GetSelectors() const {
  std::vector<DskLobbyQuickplaySelector*> selectors;
  if (!list_) return selectors;
  // In the list's order, top to bottom.
  for (Vyr::GUIWidget* widget : list_->Widgets().Members())
    if (auto* selector = Vyr::Cast<DskLobbyQuickplaySelector>(widget)) selectors.push_back(selector);
  return selectors;
}

void DskCharacterSelectQuickplayPopup::SetLobbies(const std::vector<DskLobbyAdvancedSearch::Entry>& entries) {
  if (!list_) return;
  // A snapshot, so adding to or removing from the list below does not disturb the indices. With
  // two selectors and four entries, the first two are refilled and two are created; with three
  // selectors and one entry, the last two are removed.
  std::vector<DskLobbyQuickplaySelector*> selectors = GetSelectors();
  for (size_t i = 0; i < entries.size(); ++i) {
    Vyr::StrongRef<DskLobbyQuickplaySelector> selector;
    if (i < selectors.size()) {
      selector = selectors[i];
    } else {
      selector = new DskLobbyQuickplaySelector("Selector");
      list_->InsertObject(selector.Get(), WIDGETS, 1);
    }
    selector->SetLobby(entries[i]);
    // Applied to new and reused selectors alike, since SetSelectable reaches only those in the
    // list at the time it is called.
    selector->SetEnabled(selectable_);
  }
  for (size_t i = entries.size(); i < selectors.size(); ++i) list_->RemoveObject(selectors[i], WIDGETS);
  list_->Arrange();
  // The old targets may name selectors just removed, so the list is emptied before it is built
  // again from the present ones.
  if (Vyr::PadNavigationList* navigation = GetNavigation()) navigation->Clear();
  RebuildPadNavigation(false);
}

void DskCharacterSelectQuickplayPopup::SetSelectable(bool selectable) {
  if (selectable == selectable_) return;
  selectable_ = selectable;
  for (DskLobbyQuickplaySelector* selector : GetSelectors()) selector->SetEnabled(selectable);
}

int DskCharacterSelectQuickplayPopup::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskLobbyQuickplaySelectedEvent) {
    // Keeps the popup alive while the parents handle the pick, as one of them may release it.
    Vyr::StrongRef<DskCharacterSelectQuickplayPopup> held(this);
    // Each parent in turn, until one takes it.
    for (const Vyr::ParentLink* link = FirstParentLink(); link; link = link->next)
      if (link->parent && link->parent->ProcessEvent(event) == 0) return 0;
    // Reported as handled even when no parent took it, so a pick does not reach the base popup.
    return 0;
  }
  return DskCharacterSelectJoinPopup::ProcessEvent(event);
}

int DskCharacterSelectQuickplayPopup::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The summed time is used directly as the rotation, so the spinner turns at a constant rate
  // whatever the frame length. A spinner widget that is not a sprite is left still.
  spinnerTime_ += static_cast<float>(dt);
  if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(spinner_.Get())) sprite->SetRotation(spinnerTime_);
  return DskCharacterSelectJoinPopup::UpdateWidget(dt, offset);
}
