#pragma once
// A particle effect placed in the town's scene, such as the snow of the winter sequence: it lives in
// the town's "Effects" group and is drawn in depth order with the billboards. It plays faster or
// slower, turns, scales and dims like any placed effect, and leaves the town once it was told to
// stop and its last particle has died.
#include <string>

#include "dungeon/town/billboard.h"
#include "engine/fx/effect_inst_obj.h"

class EmwTownEffectObj : public Vyr::EffectInstObj, public IEmwTownRenderable {
  VYR_DECLARE_CLASS(EmwTownEffectObj)
 public:
  explicit EmwTownEffectObj(std::string name = "unnamed");

  // Drawn with the alpha test off and ordinary blending restored afterwards; nothing at a power of 0
  // or below, which leaves the renderer's states alone.
  int Render(Vyr::VyrTime dt) override;
  Vyr::Point3D<float> GetPosition() override { return position; }
};
