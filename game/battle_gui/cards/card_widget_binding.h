#pragma once
// Card widgets bound to card instances: the first fill of a widget from its card, the child that
// keeps it in step with the card's live values, the widget's interaction flags, and a cache of
// widgets for screens that show many transient previews.
#include "game/battle_gui/cards/card_widget_binding/card_widget_binding_shared.h"
#include "game/battle_gui/cards/card_widget_binding/card_widget_card_prop.h"
#include "game/battle_gui/cards/card_widget_binding/card_widget_common_properties.h"
