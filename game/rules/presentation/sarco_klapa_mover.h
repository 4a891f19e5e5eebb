#pragma once
// Slides the lid's body parts (body type 0) to the left over two seconds; never saved.
#include "engine/anim/hier_mover.h"

class DskSarcoKlapaMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskSarcoKlapaMover)
 public:
  static constexpr float kRate = 0.5f;  // of the opening per second
  static constexpr float kSlide = 150.0f;

  DskSarcoKlapaMover() = default;

  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return false; }

  float progress = 0.0f;
};
