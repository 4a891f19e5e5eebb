#pragma once
// The houses of three town people, drawn around their person from numbered polygons of a polygon
// texture: the Barmaid's tavern with its swinging sign, the Gypsy's wagon and the Healer's hut with
// its barrels and hanging herbs. Lit parts take the billboard's fog, light parts glow with the
// house's channel. Each class's most recently linked billboard is the one the town finds.
#include <string>

#include "dungeon/town/town_character_billboard.h"
#include "dungeon/town/town_instance.h"
#include "platform/d3d9/d3dx.h"

// Shared drawing and clicking of the three houses.
class EmwTownHouseBillboard : public EmwTownCharacterBillboard {
 public:
  using EmwTownCharacterBillboard::EmwTownCharacterBillboard;

  // Links as every person does, and becomes its class's billboard the town finds.
  void AfterLoad() override;

  // The channel light (1 - fog) x (85 x glow pulse + 170 x open fade) of house channel `channel`.
  float ChannelLight(int channel) const;
  // Whether this frame's click lands inside the area between two billboard-space corners: only at
  // "Town Mid", in the seasonal town and with the mouse not blocked.
  bool IsClicked(const Vyr::Point3D<float>& first, const Vyr::Point3D<float>& second);
  // Calm 0 to hurricane 1, from the town's wind.
  float WindStrength() const;

 protected:
  virtual void ClaimHouse() = 0;
  // Sways what is drawn next about a point of the picture (at k times the draw scale): translate
  // there, shear by the angle, squash by its cosine, translate back. The caller restores `saved`.
  d3d9::D3DXMATRIX SwayAbout(Vyr::Point2D<float> pivot, float k, float angle);
  // A polygon at k times the draw scale, moved by `offset` scene units: lit by the fog, or added
  // white with an alpha.
  void DrawLit(int32_t index, float k, Vyr::Point2D<float> offset = {0, 0});
  void DrawAdditive(int32_t index, float k, float alpha, Vyr::Point2D<float> offset = {0, 0});
  // Resets the transform to the billboard's depth and applies the town's clipping.
  void BeginHouse();
  static bool Halloween();
  void PlayClickSound(const char* file);
};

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
