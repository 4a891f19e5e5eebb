#pragma once
// The Healer's hut with its barrels and hanging herbs, drawn around him from numbered polygons; the
// most recently linked one is the one the town finds.
#include <cstdint>
#include <string>

#include "dungeon/town/house_billboards.h"
#include "dungeon/town/town_instance.h"
#include "engine/core/property.h"

class EmwTownHealerBillboard : public EmwTownHouseBillboard, public EmwTownInstance<EmwTownHealerBillboard> {
  VYR_DECLARE_CLASS(EmwTownHealerBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kBarrelSound = "sound_emw\\town_barrel.ogg";
  explicit EmwTownHealerBillboard(std::string name = "unnamed");
  void ClaimHouse() override { ClaimInstance(this); }

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;
  void SetupPieces() override;
  // (2 sin(50 shake), shake) while a barrel shakes.
  static Vyr::Point2D<float> BarrelOffset(float shake);

  Vyr::Point2D<float> anchorPoint{703, -698};
  Vyr::Point3D<float> doorTopLeft{523, -305, 0};
  Vyr::Point3D<float> doorBottomRight{761, -746, 0};
  Vyr::Point2D<float> redVialPos{1075, -472};
  Vyr::Point2D<float> blueVialPos{1097, -472};
  Vyr::Point3D<float> barrelA[2] = {{799, -517, 0}, {940, -720, 0}};
  Vyr::Point3D<float> barrelB[2] = {{914, -506, 0}, {1010, -699, 0}};
  float barrelShake[2] = {0, 0};
  // Seconds times the town's current wind: sways the herbs.
  float herbPhase = 0;

 private:
  void DrawAt(int32_t index, Vyr::Point2D<float> offset, bool additive, float alpha);
};
