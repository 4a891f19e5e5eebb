/*
 * Swells and shakes a figure more strongly as its charge runs. Update moves progress from 0 to 1
 * through the shared progress clock, which also ends the mover, and Apply scales both the growth
 * and the tremble by that progress.
 */
#include "dungeon/objects/monster_shake_mover.h"

#include <cstdint>
#include <numbers>

#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/texture.h"

using EmwMoverFrame::ScaleBoth;

namespace {
Vyr::RefObj* CreateMonsterShake() { return new EmwMonsterShakeMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwMonsterShakeMover, "EmwMonsterShakeMover", nullptr, &CreateMonsterShake, nullptr, nullptr,
                    VYR_BASE(EmwMonsterShakeMover, Vyr::HierMover))

EmwMonsterShakeMover::EmwMonsterShakeMover(float chargeTime_, float shake_, float grow_)
    : chargeTime(chargeTime_), shake(shake_), grow(grow_) {}

void EmwMonsterShakeMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, 1.0f / chargeTime, dt); }

void EmwMonsterShakeMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float a = grow * progress, b = 1.0f + a;
  const Vyr::Texture* texture = instance && instance->GetHierarchy() ? instance->GetHierarchy()->GetTexture() : nullptr;
  for (Vyr::HierDrawRecord& record : records) {
    // A sprite grows about the point at half its width and three quarters of its height.
    if (texture && record.element && !EmwMoverFrame::IsShadowPart(record, instance)) {
      const int32_t id = record.element->GetSpriteId();
      if (id >= 0 && static_cast<uint32_t>(id) < texture->GetSpriteCount()) {
        const Vyr::SpriteRecord& sprite = texture->GetSprite(static_cast<uint32_t>(id));
        // The shift cancels the growth at the fixed point: with hotX 10, width 100 and a 0.3 it is
        // 3 - 15 = -12, which keeps the middle column in place once the sprite is drawn 1.3 times
        // as large.
        record.x += static_cast<float>(sprite.hotX) * a - 0.5f * static_cast<float>(sprite.width) * a;
        record.y += static_cast<float>(sprite.hotY) * a - 0.75f * static_cast<float>(sprite.height) * a;
      }
    }
    // Fresh numbers for each record make the parts shake apart from one another, the shadow
    // included.
    const float u = Vyr::FxUniform(), v = Vyr::FxUniform();
    record.x += (2.0f * u - 1.0f) * progress * shake;
    record.y += (v - 1.0f) * progress * shake;  // upwards only
    ScaleBoth(record, b);
  }
}

// The saved order puts grow before shake, unlike the constructor, and must stay so for existing
// records to read back correctly.
bool EmwMonsterShakeMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&progress, &chargeTime, &grow, &shake});
}
