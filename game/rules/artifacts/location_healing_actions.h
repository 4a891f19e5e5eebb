#pragma once
// What the healing and gamble location actions share: the object of an option's first item.
#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

namespace LocationHealingActionsShared {

// The object of the first item; null when there is none.
Vyr::Object* FirstObject(const DskLocationItemList& items);

}  // namespace LocationHealingActionsShared

}  // namespace DskLocationActions
