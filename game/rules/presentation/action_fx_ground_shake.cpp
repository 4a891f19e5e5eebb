/*
 * Turns a spawn into an earthshake of the whole board, with its length as the only setting.
 */
#include "game/rules/presentation/action_fx_ground_shake.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

VYR_CLASS(DskActionFXGroundShake, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXGroundShake)

void DskActionFXGroundShake::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Shake Time", &DskActionFXGroundShake::shakeTime);
}

bool DskActionFXGroundShake::Serialize(Vyr::ObjectSerializator* s) {
  // The shared block comes first in the record; if it fails, shakeTime is neither read nor
  // written.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeFloat(s, shakeTime);
}

void DskActionFXGroundShake::SpawnAt(EmwDungeonBase* dungeon, float, float) { dungeon->AddEarthshake(shakeTime); }
