#include "dungeon/objects/text_obj.h"

#include "dungeon/scene/dungeon_scene.h"

// Made in code only.
VYR_IMPLEMENT_CLASS(EmwTextObj, "EmwTextObj", nullptr, nullptr, nullptr, nullptr, VYR_BASE(EmwTextObj, EmwDungObj))

EmwTextObj::EmwTextObj() {
  radius = 1.0f;
  flags = FLAG_FRONT_PASS | FLAG_NO_FLOOR_TEST | FLAG_EFFECT_STEP | FLAG_PROP;
}

void EmwTextObj::SetText(float heightOffset_, const std::string& text_, Vyr::Color color_, float lifetime_) {
  heightOffset = heightOffset_;
  text = text_;
  color = color_;
  lifetime = lifetime_;
  age = 0.0f;
}

bool EmwTextObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (delay >= 0.0f) {
    delay -= dt;
    return true;
  }
  age += dt;
  if (lifetime <= age && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}
