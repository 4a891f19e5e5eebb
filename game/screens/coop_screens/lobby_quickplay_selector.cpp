/*
 * Shows one lobby as a row of hero summaries and reports a click on it to the enclosing quick-play
 * popup. SetLobby rebuilds the widget tree from two layout files and keeps a copy of the entry.
 * GetCharacterWidgets and SetEnabled keep no lists of their own but search the current tree.
 * ProcessEvent turns an activation into a selection event with the selector as sender.
 */
#include "game/screens/coop_screens/lobby_quickplay_selector.h"

#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/character_select_quickplay_popup.h"
#include "game/screens/coop_screens/join_popups.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

namespace {
// Every button below the widget, at any depth.
void CollectButtons(Vyr::GUIWidget* widget, std::vector<Vyr::GUIButton*>& buttons) {
  std::vector<Vyr::Object*> children;
  widget->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) {
    // The two tests are independent: a button that is itself a widget is collected and then
    // searched for buttons nested inside it.
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(child)) buttons.push_back(button);
    if (auto* inner = Vyr::Cast<Vyr::GUIWidget>(child)) CollectButtons(inner, buttons);
  }
}
}  // namespace

VYR_CLASS(DskLobbyQuickplaySelector, Vyr::GUIWidget)

DskLobbyQuickplaySelector::DskLobbyQuickplaySelector(std::string name) : Vyr::GUIWidget(std::move(name)) {}

void DskLobbyQuickplaySelector::SetLobby(const DskLobbyAdvancedSearch::Entry& entry) {
  // The children are copied into a list first, so that removing them does not disturb the
  // enumeration. This lets the selector be filled again for another lobby.
  std::vector<Vyr::Object*> old;
  EnumObjects(WIDGETS, old);
  for (Vyr::Object* child : old) RemoveObject(child, WIDGETS);
  // If the layout does not load, the selector keeps its size and gets the summaries alone.
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kFile));
  if (root) SetSize(root->GetSize());
  float x = 0;
  int index = 1;
  for (const DskLobbyDescription::Character& hero : entry.characters) {
    Vyr::StrongRef<Vyr::GUIWidget> summary = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kCharacterFile));
    // A bare widget stands in for a summary layout that does not load; the calls below then create
    // the texts and the sprite in it.
    if (!summary) summary = new Vyr::GUIWidget("Character");
    // Each summary by its own name: the selector's widgets are found by name.
    summary->SetName("Character " + std::to_string(index++));
    Vyr::AdoptRef(GetWidgetOrCreateText(summary.Get(), "Floor"))->SetLabel(std::to_string(hero.floor));
    Vyr::AdoptRef(GetWidgetOrCreateText(summary.Get(), "Torment"))->SetLabel(std::to_string(hero.torment));
    Vyr::StrongRef<Vyr::GUITextWidget> name = Vyr::AdoptRef(GetWidgetOrCreateText(summary.Get(), "Class"));
    Vyr::StrongRef<Vyr::GUISpriteWidget> sprite =
        Vyr::AdoptRef(GetWidgetOrCreateSprite(summary.Get(), "Class Sprite"));
    // A class name that is not found leaves the class text and sprite as the layout made them. A
    // known one is looked up by its name plus "_disp_name".
    if (DskCharacterClass* cls = DskCharacterManager::FindByName(hero.className)) {
      name->SetUseTable(false);
      name->SetLabel(Vyr::Root::Get()->GetStringTable().GetString(hero.className + "_disp_name"));
      sprite->SetTexture(cls->GetTexture());
      sprite->SetSpriteId(cls->classIconSpriteId);
    }
    // Only x changes, so the layout's own height on the screen is kept. With a step of 310, three
    // heroes stand at 0, 310 and 620.
    Vyr::Point3D<float> at = summary->GetPosition();
    at.x = x;
    summary->SetPosition(at);
    x += kCharacterStep;
    InsertObject(summary.Get(), WIDGETS, 1);
  }
  // The entry's own widgets go last, so that they are drawn below the summaries.
  if (root) {
    std::vector<Vyr::Object*> children;
    root->EnumObjects(WIDGETS, children);
    for (Vyr::Object* child : children) {
      // Removing the child may drop the root's last reference to it, so it is held until the
      // selector has taken it.
      Vyr::StrongRef<Vyr::Object> held(child);
      root->RemoveObject(child, WIDGETS);
      InsertObject(child, WIDGETS, 1);
    }
  }
  entry_ = entry;
}

std::vector<Vyr::GUIWidget*> DskLobbyQuickplaySelector::GetCharacterWidgets() const {
  std::vector<Vyr::GUIWidget*> found;
  // A summary is recognised by its "Class Sprite", which SetLobby ensures even for a hero of
  // unknown class. Renaming that widget would empty this list.
  for (Vyr::GUIWidget* widget : const_cast<DskLobbyQuickplaySelector*>(this)->Widgets().Members())
    if (widget->FindObject("Class Sprite")) found.push_back(widget);
  return found;
}

// Reaches only the buttons present now. SetLobby replaces them with newly loaded ones, so a
// disabled state has to be set again after it.
void DskLobbyQuickplaySelector::SetEnabled(bool enabled) {
  std::vector<Vyr::GUIButton*> buttons;
  CollectButtons(this, buttons);
  for (Vyr::GUIButton* button : buttons) button->SetEnabled(enabled);
}

int DskLobbyQuickplaySelector::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    Vyr::StrongRef<DskLobbyQuickplaySelector> held(this);
    // The nearest enclosing quick-play popup hears the pick.
    for (Vyr::Object* up = this; up;) {
      // The climb follows the first parent link at each level and ends at an object without one.
      const Vyr::ParentLink* link = up->FirstParentLink();
      up = link ? link->parent : nullptr;
      if (auto* popup = Vyr::Cast<DskCharacterSelectQuickplayPopup>(up)) {
        // The event lives on the stack and is delivered directly, so it is valid only during this
        // call.
        Vyr::Event selected(&DskLobbyQuickplaySelectedEvent, 0, this);
        popup->ProcessEvent(&selected);
        return 0;
      }
    }
    // Without a popup above, the activation still ends here and is not passed to the base class.
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
