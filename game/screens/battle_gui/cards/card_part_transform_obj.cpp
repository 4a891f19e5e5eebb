#include "game/screens/battle_gui/cards/card_part_transform_obj.h"

#include "engine/core/class_registry.h"

VYR_CLASS(CardPartTransformObj, Vyr::Object)
