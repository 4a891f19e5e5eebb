#pragma once
// The Gypsy's wagon, drawn around her from numbered polygons; the most recently linked one is the one
// the town finds.
#include <string>

#include "dungeon/town/house_billboards.h"
#include "dungeon/town/town_instance.h"
#include "engine/core/property.h"

class EmwTownGypsyBillboard : public EmwTownHouseBillboard, public EmwTownInstance<EmwTownGypsyBillboard> {
  VYR_DECLARE_CLASS(EmwTownGypsyBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit EmwTownGypsyBillboard(std::string name = "unnamed");
  void ClaimHouse() override { ClaimInstance(this); }

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;

  Vyr::Point3D<float> doorTopLeft{2450, -136, 0};
  Vyr::Point3D<float> doorBottomRight{2897, -621, 0};
};
