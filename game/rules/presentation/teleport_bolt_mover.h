#pragma once
// The sharp teleport of a figure carried by a bolt: it fades, stretches up from the floor and takes
// the bolt's colour as its flash, in 1/3 s appearing and 1/5 s disappearing.
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

class DskTeleportBoltMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskTeleportBoltMover)
 public:
  // An appearing bolt plays the teleport sound at `position`; a disappearing one is silent.
  DskTeleportBoltMover(bool appear = true, Vyr::Color color = Vyr::Color(0xFFFFFFFFu),
                       Vyr::Point2D<float> position = {0.0f, 0.0f});
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // The base fields, then progress, colour and appear.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float progress = 0.0f;
  Vyr::Color color;
  bool appear;
};
