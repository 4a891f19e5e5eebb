#pragma once
// Three soft hazes of moonlight over the town, for the character-select view, the town view and the
// cathedral view. Which shows, and how strongly, follows the depth of the town's camera between the
// zones; each fades in and out with a damped ramp, flickers at its rim, is centred on the moon's
// screen position and dimmed as the clouds hide the moon. The most recently made one is the one the
// town and the clouds find.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"

namespace Vyr {
class Texture;
}

class EmwTown;

class EmwTownVolumetric : public Vyr::AppObject, public Vyr::SingletonEx<EmwTownVolumetric> {
  VYR_DECLARE_CLASS(EmwTownVolumetric)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kHazesTexture = "textures\\town\\town_hazes.tex";
  enum Haze : int { CHAR_SELECT = 0, TOWN = 1, CATHEDRAL = 2, HAZE_COUNT = 3, ALL_HAZES = 3 };
  // The ramp of a haze's strength: 0.5 s.
  static constexpr float kRampOmega = 4.0f;
  static constexpr int kRimVertices = 10;

  explicit EmwTownVolumetric(std::string name = "unnamed");
  ~EmwTownVolumetric() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // Sets factor `which` (0 the town dimming, 1 the moon visibility, -1 both) of haze `haze` (3: all
  // three); returns the last factor set.
  int SetFactor(float value, int haze, int which);
  // The town whose camera and flags the hazes follow, and the camera depths that part the zones.
  void SetTown(EmwTown* town, float nearDepth, float farDepth);
  EmwTown* GetTown() const;
  // The zone weights of camera depth c: char select, town, cathedral. All 0 without a town, with the
  // town off, or with depths that part no zones (a near depth of 0 or less, a far one not beyond it).
  void ZoneWeights(float c, float (&weights)[HAZE_COUNT]) const;
  float GetPower(int haze) const { return powers[haze % HAZE_COUNT]; }
  float GetFactor(int haze, int which) const { return factors[haze % HAZE_COUNT][which & 1]; }
  Vyr::Texture* GetTexture() const { return texture_.Get(); }

  Vyr::Point2D<float> centre{0, 0};
  float zoneNear = 0;
  float zoneFar = 0;
  float powers[HAZE_COUNT] = {-1.0f, -1.0f, -1.0f};
  float powerVelocities[HAZE_COUNT] = {};
  float factors[HAZE_COUNT][2] = {{1, 1}, {1, 1}, {1, 1}};
  float scaleMultipliers[HAZE_COUNT] = {37.0f, 24.0f, 24.0f};
  float hazeClock = 0;

 private:
  void DrawHaze(int haze, float power);

  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::WeakRef town_;
};
