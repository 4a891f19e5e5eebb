/*
 * Registers the abstract monster modifier under its torment modifier base class.
 */
#include "game/rules/run/modify_monsters_modifier_base.h"

VYR_CLASS(DskModifyMonstersModifierBase, DskTormentModifier)
