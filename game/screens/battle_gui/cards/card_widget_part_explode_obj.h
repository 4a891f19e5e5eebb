#pragma once
// Throws the parts outwards from the card's centre while growing them, and back when reversed.
#include <string>
#include <utility>

#include "game/screens/battle_gui/cards/card_widget_part_multi_transform_obj.h"

class CardWidgetPartExplodeObj : public CardWidgetPartMultiTransformObj {
  VYR_DECLARE_CLASS(CardWidgetPartExplodeObj)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit CardWidgetPartExplodeObj(std::string name = "unnamed") : CardWidgetPartMultiTransformObj(std::move(name)) {}
  int Update(Vyr::VyrTime elapsed) override;

  float distance = 100.0f;
  float speed = 7.0f;  // progress per second
  bool reversed = false;
  bool repeat = false;  // restart when finished, running the other way
  float progress = 0;

 protected:
  void ApplyToPart(float x, float y, CardPartPlacement& placement) override;
};
