#pragma once
// Bobs a walking figure on its body parts' wobble and plays the owner's footsteps on every half
// period of the wobble of its body type 2. It runs until it is killed or removed; once its owner is
// gone it bobs on in silence.
#include <cstdint>

#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/ref_obj.h"

class DskPlayerWalkMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskPlayerWalkMover)
 public:
  // The first version of the figure's record that keeps the footstep sound and the owner.
  static constexpr uint8_t kOwnerVersion = 3;

  explicit DskPlayerWalkMover(uint32_t footSound = EDST_FOOTSTEP_SILENT, EmwDungObj* owner = nullptr);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  // The base fields, elapsed time and speed; from version 3 on the footstep sound and the owner.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetSpeed(float multi_) { multi = multi_; }
  // Each footstep's gain is drawn between these.
  void SetStepGain(float minimum, float maximum) {
    minStepGain = minimum;
    maxStepGain = maximum;
  }
  EmwDungObj* GetOwner() const;

  float elapsed = 0.0f;
  float stepAccumulator = 0.0f;
  float multi = 0.0f;
  float stepFrequency = -1.0f;  // below 0 until a record of body type 2 gives its wobble frequency
  float minStepGain = 0.7f;
  float maxStepGain = 1.0f;
  uint32_t foot_sound;
  Vyr::WeakRef owner;
};
