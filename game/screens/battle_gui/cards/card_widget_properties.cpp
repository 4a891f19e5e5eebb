/*
 * Registers the base class with no factory functions and no properties of its own.
 */
#include "game/screens/battle_gui/cards/card_widget_properties.h"

#include "engine/core/class_registry.h"

VYR_IMPLEMENT_CLASS(CardWidgetProperties, "CardWidgetProperties", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(CardWidgetProperties, Vyr::Object))
