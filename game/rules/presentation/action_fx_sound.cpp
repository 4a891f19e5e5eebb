/*
 * Stores a sound path with its volume, pitch and priority, and plays it at the point that
 * DskActionFXAtPoint works out.
 */
#include "game/rules/presentation/action_fx_sound.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/audio/sound.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

// The parent named here is DskActionFXBase and not the direct C++ base DskActionFXAtPoint, which
// has no VYR_DECLARE_CLASS of its own.
VYR_CLASS(DskActionFXSound, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXSound)

void DskActionFXSound::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskActionFXSound;
  Vyr::AddMemberField(cls, "Sound Path", &S::path);
  Vyr::AddMemberField(cls, "Sound Volume", &S::volume);
  Vyr::AddMemberField(cls, "Sound Pitch", &S::pitch);
  Vyr::AddMemberField(cls, "Sound Priority", &S::priority);
}

bool DskActionFXSound::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && s->SerializeString(path) && DskRecord::SerializeFloat(s, volume) &&
         DskRecord::SerializeFloat(s, pitch) && DskRecord::SerializeByte(s, priority);
}

void DskActionFXSound::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Sound::StaticClass(), path, list);
}

void DskActionFXSound::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  // An effect without a path is silent. The dungeon needs no test here, because both spawn forms
  // of the base return early on null.
  if (!path.empty()) dungeon->PlayDungSoundByName(path, x, y, volume, pitch, 0.0f, priority);
}
