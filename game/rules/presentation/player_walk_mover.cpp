#include "game/rules/presentation/player_walk_mover.h"

#include <cmath>

#include "dungeon/objects/mover_frame.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/shared_random.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/battle_movers.h"

using namespace DskBattleMoversShared;

namespace {
Vyr::RefObj* CreatePlayerWalk() { return new DskPlayerWalkMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskPlayerWalkMover, "DskPlayerWalkMover", nullptr, &CreatePlayerWalk, nullptr, nullptr,
                    VYR_BASE(DskPlayerWalkMover, Vyr::HierMover))

DskPlayerWalkMover::DskPlayerWalkMover(uint32_t footSound, EmwDungObj* owner_) : foot_sound(footSound), owner(owner_) {}

EmwDungObj* DskPlayerWalkMover::GetOwner() const { return owner.GetAs<EmwDungObj>(); }

void DskPlayerWalkMover::Update(float dt) {
  EmwMoverFrame::StepWeight(*this, dt);
  const float step = dt * multi;
  elapsed += step;
  EmwDungObj* walker = GetOwner();
  if (!walker) return;
  stepAccumulator += step;
  // While the step frequency is still unknown (negative) the product is negative: no footsteps.
  if (stepAccumulator * stepFrequency > kPi) {
    if (EmwDungeonBase* scene = EmwDungeonBase::GetCurrent()) {
      const float gain =
          static_cast<float>(minStepGain + (maxStepGain - minStepGain) * EmwRandom::VisualUniform());
      scene->PlayDungSoundType(static_cast<int32_t>(foot_sound), walker->x, walker->y, gain, 1.0f);
    }
    stepAccumulator -= kPi / stepFrequency;
  }
}

void DskPlayerWalkMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    // The footsteps follow the wobble of the first part of body type 2.
    if (stepFrequency < 0.0f && part && part->m_BodyType == 2) stepFrequency = part->m_BobFrequency;
    if (EmwMoverFrame::IsShadowPart(record, instance)) continue;
    const Wobble w = WobbleOf(part);
    // At most 0: the figure rises twice a stride, less as a kill fade lowers the weight.
    record.y += std::fabs(std::sin(w.frequency * elapsed + w.phase)) * (weight - 2.0f) * weight * w.amplitude;
  }
}

bool DskPlayerWalkMover::Serialize(Vyr::ObjectSerializator* s) {
  if (!HierMover::Serialize(s) || !DskRecord::SerializeFloat(s, elapsed) || !DskRecord::SerializeFloat(s, multi)) return false;
  // Older records end here: the walker reloads without footsteps.
  if (s->GetVersion() < kOwnerVersion) return true;
  if (!s->Serialize32(&foot_sound, 1)) return false;
  if (EmwDungeonBase* scene = EmwDungeonBase::GetCurrent()) return scene->SerializeObjRef(&owner, s, 2);
  // Without a scene there is no object to refer to: write none, read and drop the id.
  uint32_t none = 0;
  return s->Serialize32(&none, 1);
}
