/*
 * Takes the object of an option's first item, with an empty list giving null.
 */
#include "game/rules/artifacts/location_healing_actions.h"

namespace DskLocationActions {

namespace LocationHealingActionsShared {

Vyr::Object* FirstObject(const DskLocationItemList& items) { return items.empty() ? nullptr : items[0].object.Get(); }

}  // namespace LocationHealingActionsShared

}  // namespace DskLocationActions
