#pragma once
// The Barmaid's tavern with its swinging sign, drawn around her from numbered polygons; the most
// recently linked one is the one the town finds.
#include <string>

#include "dungeon/town/house_billboards.h"
#include "dungeon/town/town_instance.h"
#include "engine/core/property.h"

class EmwTownBarmaidBillboard : public EmwTownHouseBillboard, public EmwTownInstance<EmwTownBarmaidBillboard> {
  VYR_DECLARE_CLASS(EmwTownBarmaidBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kSignSound = "sound_emw\\town_sign.ogg";
  explicit EmwTownBarmaidBillboard(std::string name = "unnamed");
  void ClaimHouse() override { ClaimInstance(this); }

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;
  // Its own texture instead of the pieces of its name.
  void SetupPieces() override;
  // The sign's swing angle at the current phase, kick and wind.
  float SignAngle() const;

  Vyr::Point2D<float> signPivot{1484, -261};
  float swingPhase = 0;
  float signKick = 0;
  Vyr::Point3D<float> signCorners[2] = {{1414, -166, 0}, {1560, -352, 0}};
};
