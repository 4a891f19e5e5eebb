/*
 * Exposes the interaction flags of a card widget as named properties tied straight to the member
 * fields, so no code runs when one changes.
 */
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"

#include "engine/core/property.h"

VYR_CLASS(CardWidgetCommonProperties, CardWidgetProperties)

void CardWidgetCommonProperties::RegisterProperties(Vyr::CppClass* cls) {
  using C = CardWidgetCommonProperties;
  Vyr::AddMemberField(cls, "Disabled", &C::disabled);
  Vyr::AddMemberField(cls, "Highlightable", &C::highlightable);
  Vyr::AddMemberField(cls, "Selectable", &C::selectable);
  Vyr::AddMemberField(cls, "Draggable", &C::draggable);
}
