/*
 * Registers the root of the actions and exposes its two numbers as editable properties.
 */
#include "game/rules/content/monster_intent_base.h"

#include "engine/core/property.h"

VYR_CLASS(DskMonsterIntentBase, DskMonsterBlockBase)

void DskMonsterIntentBase::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Weight", &DskMonsterIntentBase::weight);
  Vyr::AddMemberField(cls, "Skip chance", &DskMonsterIntentBase::skipChance);
}
