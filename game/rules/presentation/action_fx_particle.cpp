/*
 * Puts a particle effect on the board in one of three ways: attached to the target, at a point, or
 * turned toward a direction point. The point spawns get their place from PlaceAt, where
 * forceCenter outranks the given position. The target form of the directed spawn picks a base
 * point and hands over to the coordinate form, which creates the object and then sets its
 * rotation. Serialize reads records of older versions as well as the present one.
 */
#include "game/rules/presentation/action_fx_particle.h"

#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

void DskActionFXParticle::RegisterProperties(Vyr::CppClass* cls) {
  using P = DskActionFXParticle;
  Vyr::AddMemberField(cls, "Particle Path", &P::path);
  Vyr::AddMemberField(cls, "Follow", &P::follow);
  Vyr::AddMemberField(cls, "Front", &P::front);
  Vyr::AddMemberField(cls, "On Floor", &P::onFloor);
  Vyr::AddMemberField(cls, "Force spawn at center", &P::forceCenter);
  Vyr::AddMemberField(cls, "Y offset", &P::yOffset);
}

VYR_CLASS(DskActionFXParticle, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXParticle)

bool DskActionFXParticle::Serialize(Vyr::ObjectSerializator* s) {
  // The base block comes first in the record, ahead of this kind's version byte.
  if (!DskActionFXBase::Serialize(s)) return false;
  uint8_t version = kVersion;
  // A version above 3 is refused, because its layout is unknown here. Older ones pass, and the
  // fields they lack keep the values they already had, such as yOffset 0 on a fresh effect.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  bool ok = s->SerializeString(path) && DskRecord::SerializeBool(s, follow) && DskRecord::SerializeBool(s, front) &&
            DskRecord::SerializeBool(s, onFloor);
  // Version 1 has one more bool after onFloor. It must still be read to keep the stream in step,
  // and its value is thrown away.
  if (ok && version == 1) {
    bool dropped = false;
    ok = DskRecord::SerializeBool(s, dropped);
  }
  // New fields go at the end behind their own version test: a version 2 record ends after yOffset,
  // a version 3 record after forceCenter.
  if (ok && version >= 2) ok = DskRecord::SerializeFloat(s, yOffset);
  if (ok && version >= 3) ok = DskRecord::SerializeBool(s, forceCenter);
  return ok;
}

void DskActionFXParticle::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::ParticleEffect::StaticClass(), path, list);
}

Vyr::Point2D<float> DskActionFXParticle::PlaceAt(EmwDungeonBase* dungeon, float x, float y, float offsetX,
                                                 float offsetY) const {
  // The forced centre takes neither the offsets nor yOffset. Otherwise both add up: (100, 50) with
  // offset (5, -10) and yOffset 20 gives (105, 60).
  if (forceCenter) return DskActionFX::ArenaCentre(dungeon);
  return {x + offsetX, y + offsetY + yOffset};
}

void DskActionFXParticle::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  if (!dungeon) return;
  // This test comes first, so forceCenter also wins over follow, and the branches below can rely
  // on a target.
  if (!target || forceCenter) {
    const Vyr::Point2D<float> centre = DskActionFX::ArenaCentre(dungeon);
    dungeon->AddFxOnPos(path.c_str(), centre.x, centre.y, 0.0f, onFloor);
  } else if (follow) {
    dungeon->AddFxToObj(path.c_str(), target, true, front, 0.0f, onFloor);
  } else {
    const Vyr::Point2D<float> at = target->GetPos();
    dungeon->AddFxOnPos(path.c_str(), at.x + offsetX, at.y + offsetY + yOffset, 0.0f, onFloor);
  }
}

void DskActionFXParticle::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  if (!dungeon) return;
  const Vyr::Point2D<float> at = PlaceAt(dungeon, x, y, offsetX, offsetY);
  dungeon->AddFxOnPos(path.c_str(), at.x, at.y, 0.0f, onFloor);
}

void DskActionFXParticle::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX,
                                                        float offsetY, float dirX, float dirY) {
  // The base goes on without offsets, since the coordinate form adds them itself through PlaceAt.
  const Vyr::Point2D<float> base =
      !target || forceCenter ? DskActionFX::ArenaCentre(dungeon) : target->GetPos();
  SpawnDungObjInTargetDirection(dungeon, base.x, base.y, offsetX, offsetY, dirX, dirY);
}

void DskActionFXParticle::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float x, float y, float offsetX,
                                                        float offsetY, float dirX, float dirY) {
  if (!dungeon) return;
  const Vyr::Point2D<float> at = PlaceAt(dungeon, x, y, offsetX, offsetY);
  // Only this way of spawning hands the effect's own delay to the object.
  EmwPartFXObj* object = dungeon->AddFxOnPos(path.c_str(), at.x, at.y, delay, onFloor);
  if (!object) {
    return Vyr::Fail<void>("DskActionFXParticle::SpawnDungObjInTargetDirection -> %s not found", path.c_str());
  }
  // The turn is taken on screen, from the given point (without offsets) toward the direction point.
  const Vyr::Point2D<float> from = dungeon->WorldToScreen(x, y);
  const Vyr::Point2D<float> to = dungeon->WorldToScreen(dirX, dirY);
  float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // When both points fall together on screen the length is 0 and the division is skipped; dx and
  // dy stay 0.
  if (length != 0.0f) {
    dx /= length;
    dy /= length;
  }
  // A quarter turn minus atan2(dx, dy) is the angle from the screen's x axis: (1, 0) gives 0 and
  // (0, 1) gives about 1.57. A zero direction also gives 1.57.
  object->rotationOverride = 1.5707964f - std::atan2(dx, dy);
  object->useRotationOverride = true;
}
