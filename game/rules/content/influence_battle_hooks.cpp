/*
 * Registers IDskInfluenceCharacter as an interface with the class system under that name.
 */
#include "game/rules/content/influence_battle_hooks.h"

#include "engine/core/object.h"

VYR_IMPLEMENT_INTERFACE(IDskInfluenceCharacter, "IDskInfluenceCharacter", nullptr)
