/*
 * Plays a numbered board sound at the point SpawnAt is given, with the volume and pitch held in
 * the effect's record.
 */
#include "game/rules/presentation/action_fx_emw_sound.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

VYR_CLASS(DskActionFXEmwSound, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXEmwSound)

void DskActionFXEmwSound::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskActionFXEmwSound;
  Vyr::AddMemberField(cls, "Sound Type", &S::type);
  Vyr::AddMemberField(cls, "Sound Volume", &S::volume);
  Vyr::AddMemberField(cls, "Sound Pitch", &S::pitch);
}

bool DskActionFXEmwSound::Serialize(Vyr::ObjectSerializator* s) {
  // Type, volume and pitch follow the shared block in this order, which stored records depend on.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeU32(s, type) && DskRecord::SerializeFloat(s, volume) &&
         DskRecord::SerializeFloat(s, pitch);
}

void DskActionFXEmwSound::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  // The type is unsigned in the record but passed on as signed, so a value above 2147483647
  // arrives negative.
  dungeon->PlayDungSoundType(static_cast<int32_t>(type), x, y, volume, pitch, 0.0f);
}
