/*
 * Turns an effect record into a light object in the dungeon. The record's fields are exposed as
 * named properties and also read or written as a stream, and both SpawnDungObj overloads pass them
 * to a fresh EmwLightFXObj. The overloads differ in whether the light is tied to an object or
 * stays at a point.
 */
#include "game/rules/presentation/action_fx_volume_light.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/light_fx_obj.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

VYR_CLASS(DskActionFXVolumeLight, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXVolumeLight)

void DskActionFXVolumeLight::RegisterProperties(Vyr::CppClass* cls) {
  using V = DskActionFXVolumeLight;
  Vyr::AddMemberField(cls, "Fade In Time", &V::fadeInTime);
  Vyr::AddMemberField(cls, "Fade Out Time", &V::fadeOutTime);
  Vyr::AddMemberField(cls, "Keep Time", &V::keepTime);
  Vyr::AddMemberField(cls, "Color", &V::colour);
  Vyr::AddMemberField(cls, "Scale", &V::scale);
  Vyr::AddMemberField(cls, "Inverted", &V::inverted);
  Vyr::AddMemberField(cls, "Die With Object", &V::dieWithObject);
  Vyr::AddMemberField(cls, "Test Collisions", &V::testCollisions);
}

// The chain fixes the stream order, with keepTime before fadeOutTime, unlike the property list
// above. It stops at the first failure, so a failed load leaves the later fields at their previous
// values.
bool DskActionFXVolumeLight::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeFloat(s, fadeInTime) &&
         DskRecord::SerializeFloat(s, keepTime) && DskRecord::SerializeFloat(s, fadeOutTime) &&
         DskRecord::SerializeFloat(s, scale) && DskRecord::SerializeU32(s, colour.argb) &&
         DskRecord::SerializeBool(s, inverted) && DskRecord::SerializeBool(s, dieWithObject) &&
         DskRecord::SerializeBool(s, testCollisions);
}

void DskActionFXVolumeLight::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float, float) {
  if (!dungeon || !target) return;
  Vyr::StrongRef<EmwLightFXObj> light(new EmwLightFXObj);
  // The target is held weakly, so the light does not keep it alive.
  light->followTarget = Vyr::WeakRef(target);
  light->hasTarget = dieWithObject;
  const Vyr::Point2D<float> at = target->GetPos();
  light->SetPos(at.x, at.y);
  light->Init(fadeInTime, keepTime, fadeOutTime, scale, colour, inverted);
  // The local strong reference ends with this function; from here on the light depends on the
  // dungeon's hold on it.
  dungeon->InsertDungObj(light.Get(), testCollisions);
}

// There is no object to follow here, so dieWithObject plays no part.
void DskActionFXVolumeLight::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float, float) {
  if (!dungeon) return;
  Vyr::StrongRef<EmwLightFXObj> light(new EmwLightFXObj);
  light->Init(fadeInTime, keepTime, fadeOutTime, scale, colour, inverted);
  light->SetPos(x, y);
  dungeon->InsertDungObj(light.Get(), testCollisions);
}
