/*
 * Registers the abstract transition class with Vyr::RefObj as its base.
 */
#include "game/screens/common/gui_screen_transition_base.h"

#include "engine/core/class_registry.h"

VYR_CLASS(DskGUIScreenTransitionBase, Vyr::RefObj)
