#pragma once
// The save-slot frame's hero list: it keeps exactly one item selected, turns an item's click into the
// screen's selection event and draws clipped to its own box.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gui/widget.h"
#include "game/screens/characters/character_select_list_item_widget.h"

class DskCharacterInstanceBase;
class DskCharacterSelectListItemWidget;

class DskCharacterSelectListWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCharacterSelectListWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskCharacterSelectListWidget(std::string name = "unnamed");

  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Drawn clipped to the list's own box.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // The items in list order.
  std::vector<DskCharacterSelectListItemWidget*> Items();
  void Clear();
  DskCharacterSelectListItemWidget* GetSelectedItem();
  DskCharacterInstanceBase* GetSelectedCharacter();
  DskCharacterSelectListItemWidget* GetHighlightedItem();
  // The gamepad highlight goes to the hero's item; none without the hero.
  void SelectCharacter(DskCharacterInstanceBase* hero);
  void UpdateCheckboxTooltips();
};
