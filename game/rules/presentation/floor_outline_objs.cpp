/*
 * Drives an outline's progress up while it lives and down once it dies, and derives its reach, arc
 * and alpha from that.
 */
#include "game/rules/presentation/floor_outline_objs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/easing.h"

void DskFloorOutlineLife::Update(float dt, EmwDungObj* outline, EmwDungeonBase* scene) {
  if (life >= 0.0f) {
    life -= dt;
    // Once life drops below zero this block is skipped, so dying stays set and the fade-out
    // continues.
    dying = life <= 0.0f;
  }
  if (dying) {
    progress = std::max(0.0f, progress - kFadeRate * dt);
    gone = progress <= 0.0f;
    if (gone && scene && outline->IsInScene()) scene->RemoveDungObj(outline, 0.0f);
    return;
  }
  progress = std::min(1.0f, progress + kFadeRate * dt);
  if (!owner.Get()) life = 0.0f;
}

float DskFloorOutlineLife::Eased() const { return Vyr::EaseBack(progress); }

// At progress 0.5, floor(5.5) / 8 gives 0.625.
float DskFloorOutlineLife::Stepped() const { return std::min(1.0f, std::floor(11.0f * progress) / 8.0f); }

uint32_t DskFloorOutlineLife::Faded(Vyr::Color color) const {
  return Vyr::Color::ScaleAlpha(color, std::min(1.0f, 2.0f * progress)).argb;
}
