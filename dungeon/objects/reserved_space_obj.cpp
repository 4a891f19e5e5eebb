/*
 * Keeps a patch of the board occupied for an owner. Init sets the circle, label and lifetime, and
 * UpdateObj removes the object when the lifetime runs out or the owner is gone.
 */
#include "dungeon/objects/reserved_space_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"

namespace {
Vyr::RefObj* CreateReservedSpace() { return new EmwReservedSpaceObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwReservedSpaceObj, "EmwReservedSpaceObj", nullptr, &CreateReservedSpace, nullptr, nullptr,
                    VYR_BASE(EmwReservedSpaceObj, EmwDungObj))

void EmwReservedSpaceObj::Init(float circleRadius, uint8_t reservationFlag, const std::string& label, float lifetime,
                               float posX, float posY) {
  SetPos(posX, posY);
  life = lifetime;
  radius = circleRadius;
  flag = reservationFlag;
  name = label;
  flags = FLAG_COLLIDES_WITH_WALLS | FLAG_BLOCKING | FLAG_PROP | FLAG_NO_MISSILES;
}

bool EmwReservedSpaceObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // A lifetime of 0 or less at the start means no time limit, so only the owner's end removes the
  // object. The early return keeps an expired object from being removed twice in one update.
  if (life > 0) {
    life -= dt;
    if (life <= 0) {
      if (scene) scene->RemoveDungObj(this, 0.0f);
      return true;
    }
  }
  if (!owner.IsAlive() && scene) scene->RemoveDungObj(this, 0.0f);
  return true;
}

bool EmwReservedSpaceObj::GetDeltoid(EmwDeltoidShape& shape) {
  if (!footprint.enabled) return false;
  shape = footprint;
  // The stored footprint's own position is ignored, so the shape follows the object.
  shape.x = x;
  shape.y = y;
  return true;
}

bool EmwReservedSpaceObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  bool ok = s->SerializeBytes(&flag, 1);
  ok = s->Serialize32(reinterpret_cast<uint32_t*>(&life), 1) && ok;
  // The name is processed even after an earlier failure, because the call stands before ok.
  return s->SerializeString(name) && ok;
}
