/*
 * Builds a floor decal in two steps: the constructor sets the radius and pass flags shared by all
 * decals, and Init then fills in place, sprite, size, timing and animation style for one of them.
 */
#include "dungeon/objects/decal_obj.h"

namespace {
Vyr::RefObj* CreateDecal() { return new EmwDecalObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwDecalObj, "EmwDecalObj", nullptr, &CreateDecal, nullptr, nullptr,
                    VYR_BASE(EmwDecalObj, EmwDungObj))

EmwDecalObj::EmwDecalObj() {
  radius = 10.0f;
  flags = FLAG_FLOOR_PASS | FLAG_PROP | FLAG_SAVED;
}

void EmwDecalObj::Init(float posX, float posY, uint32_t spriteId, float spriteScale, float angle, float life,
                       uint8_t animation, bool quick, float startDelay) {
  SetPos(posX, posY);
  scale = spriteScale;
  rotation = angle;
  sprite = spriteId;
  lifetime = life;
  age = -startDelay;
  style = animation;
  quickFade = quick;
}
