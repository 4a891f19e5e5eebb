#pragma once
// How a card widget may be used by the sets showing it.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget_properties.h"

class CardWidgetCommonProperties : public CardWidgetProperties {
  VYR_DECLARE_CLASS(CardWidgetCommonProperties)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit CardWidgetCommonProperties(std::string name = "unnamed") : CardWidgetProperties(std::move(name)) {}
  bool disabled = false;
  bool highlightable = true;
  bool selectable = true;
  bool draggable = true;
};
