/*
 * Registers the class and hands the name down to the base; playerId_ starts out as nobody's id.
 */
#include "game/rules/run/character_instance_multi.h"

#include <utility>

#include "engine/core/property.h"

VYR_CLASS(DskCharacterInstanceMulti, DskCharacterInstanceBase)

DskCharacterInstanceMulti::DskCharacterInstanceMulti(std::string name) : DskCharacterInstanceBase(std::move(name)) {}

DskCharacterInstanceMulti::~DskCharacterInstanceMulti() = default;
