/*
 * Keeps a rectangle by its centre and size, and tests points against it without needing an object,
 * which lets a board plan ask the same question of a recipe.
 */
#include "dungeon/scene/drop_collider_obj.h"

#include "engine/core/object_serializator.h"

namespace {
Vyr::RefObj* CreateDropCollider() { return new EmwDropColliderObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwDropColliderObj, "EmwDropColliderObj", nullptr, &CreateDropCollider, nullptr, nullptr,
                    VYR_BASE(EmwDropColliderObj, EmwDungObj))

EmwDropColliderObj::EmwDropColliderObj() { flags = kFlags; }

bool EmwDropColliderObj::Covers(float x, float y, float width, float height, float px, float py) {
  // Width 100 at x 200 covers 150 to 250, both ends included.
  return px >= x - width / 2 && px <= x + width / 2 && py >= y - height / 2 && py <= y + height / 2;
}

bool EmwDropColliderObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&width), 1);
  // The height is passed through even when the width failed; ok carries that failure into the
  // result.
  return s->Serialize32(reinterpret_cast<uint32_t*>(&height), 1) && ok;
}

void EmwDropColliderObj::GetRect(float& left, float& top, float& right, float& bottom) {
  left = x - width / 2;
  top = y - height / 2;
  right = x + width / 2;
  bottom = y + height / 2;
}
