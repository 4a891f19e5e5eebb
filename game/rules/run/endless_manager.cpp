/*
 * Registers the modifier list as a property through the shared list manager's own registration.
 */
#include "game/rules/run/endless_manager.h"

#include "engine/core/property.h"

VYR_CLASS(DskEndlessManager, Vyr::Object)

void DskEndlessManager::RegisterProperties(Vyr::CppClass* cls) {
  DskEndlessManager::RegisterListProperties(cls, "Endless modifiers", DskEndlessManager::RELOAD_FIRST);
}
