#pragma once
// The hero of the town backdrop, with three flickering glows.
#include <cstdint>
#include <string>

#include "dungeon/town/town_billboard.h"
#include "engine/core/ref_obj.h"

class EmwTownHeroBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownHeroBillboard)
 public:
  explicit EmwTownHeroBillboard(std::string name = "unnamed");

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;
  // The alpha of glow k (2, 4 or 6) at the present clock.
  uint8_t GlowAlpha(float k) const;
};
