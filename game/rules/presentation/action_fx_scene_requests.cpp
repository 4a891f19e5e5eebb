#include "game/rules/presentation/action_fx_scene_requests.h"

#include "dungeon/scene/dungeon_scene.h"
#include "engine/audio/sound.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

void DskActionFXSound::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskActionFXSound;
  Vyr::AddMemberField(cls, "Sound Path", &S::path);
  Vyr::AddMemberField(cls, "Sound Volume", &S::volume);
  Vyr::AddMemberField(cls, "Sound Pitch", &S::pitch);
  Vyr::AddMemberField(cls, "Sound Priority", &S::priority);
}

void DskActionFXEmwSound::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskActionFXEmwSound;
  Vyr::AddMemberField(cls, "Sound Type", &S::type);
  Vyr::AddMemberField(cls, "Sound Volume", &S::volume);
  Vyr::AddMemberField(cls, "Sound Pitch", &S::pitch);
}

void DskActionFXDecal::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskActionFXDecal;
  Vyr::AddMemberField(cls, "Decal Preset", &D::preset);
  Vyr::AddMemberField(cls, "Effect Time", &D::effectTime);
  Vyr::AddMemberField(cls, "Floor Test", &D::floorTest);
  Vyr::AddMemberField(cls, "Quick Disappear", &D::quickDisappear);
}

void DskActionFXGroundShake::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Shake Time", &DskActionFXGroundShake::shakeTime);
}

VYR_CLASS(DskActionFXSound, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXSound)
VYR_CLASS(DskActionFXEmwSound, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXEmwSound)
VYR_CLASS(DskActionFXDecal, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXDecal)
VYR_CLASS(DskActionFXGroundShake, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXGroundShake)

void DskActionFXAtPoint::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  if (dungeon) SpawnAt(dungeon, x + offsetX, y + offsetY);
}

void DskActionFXAtPoint::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  if (!dungeon) return;
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y);
}

// ---- a sound file ----

bool DskActionFXSound::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && s->SerializeString(path) && DskRecord::SerializeFloat(s, volume) &&
         DskRecord::SerializeFloat(s, pitch) && DskRecord::SerializeByte(s, priority);
}

void DskActionFXSound::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Sound::StaticClass(), path, list);
}

void DskActionFXSound::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  if (!path.empty()) dungeon->PlayDungSoundByName(path, x, y, volume, pitch, 0.0f, priority);
}

// ---- a numbered sound of the board ----

bool DskActionFXEmwSound::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeU32(s, type) && DskRecord::SerializeFloat(s, volume) &&
         DskRecord::SerializeFloat(s, pitch);
}

void DskActionFXEmwSound::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  dungeon->PlayDungSoundType(static_cast<int32_t>(type), x, y, volume, pitch, 0.0f);
}

// ---- a decal ----

bool DskActionFXDecal::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeI32(s, preset) &&
         DskRecord::SerializeFloat(s, effectTime) && DskRecord::SerializeBool(s, floorTest) &&
         DskRecord::SerializeBool(s, quickDisappear);
}

void DskActionFXDecal::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  dungeon->AddDecalOnPos(x, y, preset, effectTime, 0.0f, floorTest, quickDisappear);
}

// ---- a shake of the board ----

bool DskActionFXGroundShake::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeFloat(s, shakeTime);
}

void DskActionFXGroundShake::SpawnAt(EmwDungeonBase* dungeon, float, float) { dungeon->AddEarthshake(shakeTime); }
