#pragma once
// The town's night sky in front of the backdrop: two bands of coloured haze drawn as bent, scrolling
// grids, the moon with a soft hole cut into the lower haze around it and a pulsing glow, and cloud
// sprites drifting across at a speed the wind sets. It keeps track of how much of the moon the clouds
// hide. The moon billboard feeds it the moon's place each frame; the volumetric light reads the
// moon's screen position from it. The most recently linked one is the one they find.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/town/town_billboard.h"
#include "dungeon/town/town_instance.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/random_engine.h"

namespace Vyr {
class Texture;
}

class EmwTownCloudsBillboard : public EmwTownBillboard, public EmwTownInstance<EmwTownCloudsBillboard> {
  VYR_DECLARE_CLASS(EmwTownCloudsBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr const char* kHazeTexture = "textures\\town\\hazes_center.tex";
  static constexpr const char* kPolygonFile = "cathedral2.ptx";
  static constexpr int kColumns = 10;
  static constexpr int kRows = 5;
  static constexpr int kCloudCount = 30;
  // Polygons of the polygon texture: the moon, its glow and the first of the ten cloud sprites.
  static constexpr uint32_t kMoonPolygon = 5;
  static constexpr uint32_t kMoonGlowPolygon = 3;
  static constexpr uint32_t kFirstCloudPolygon = 6;
  static constexpr uint32_t kCloudPolygonCount = 10;
  // The five points of the moon the cover test tries: centre, left, right, top, bottom.
  enum MoonPoint : int { MOON_CENTRE = 0, MOON_LEFT, MOON_RIGHT, MOON_TOP, MOON_BOTTOM, MOON_POINTS };

  struct Cloud {
    Vyr::Point2D<float> position{0, 0};
    float size = 0;
    float scale = 0;
    uint8_t polygon = 0;
    float extent = 0;
    float rotation = 0;
    float age = 0;
    float phase = 0;
    float baseHeight = 0;
    Vyr::Point3D<float> previous{0, 0, 0};
  };

  explicit EmwTownCloudsBillboard(std::string name = "unnamed");
  ~EmwTownCloudsBillboard() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Becomes the clouds the moon and the volumetric light find.
  void AfterLoad() override;
  // Loads its textures, builds both grids and spreads 30 clouds over its width.
  void AttachToFrames() override;
  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;

  // 0.8 with the moon's centre covered, else 1.0, less 0.2 for each covered edge point.
  float GetMoonVisibility() const;
  const std::vector<std::unique_ptr<Cloud>>& Clouds() const { return clouds_; }
  // Adds n clouds, spread over the width or just left of the left edge, and sorts them by size.
  void SpawnClouds(int n, bool spread);
  // The speed of a cloud in the present wind, units per second.
  float CloudSpeed(const Cloud& cloud) const;
  const DX8::Vertex& HazeVertex(int haze, int column, int row) const {
    return (haze == 1 ? haze1_ : haze2_)[column * kRows + row];
  }
  bool IsMoonCovered(int point) const { return moonCovered_[point]; }
  Vyr::Texture* GetHazeTexture() const { return hazeTexture_.Get(); }

  float curveOffset = 200.0f;
  Vyr::Point2D<float> moonPosition{44, 170};
  float moonWidth = 1.0f;
  float moonHaloSize = 0.02f;
  float moonFalloffSize = 0.1f;
  uint32_t haze1Colours[4] = {0xFF804000u, 0xFF804000u, 0xFF804000u, 0xFF804000u};
  uint32_t haze2Colours[4] = {0x800080C0u, 0x800080C0u, 0xFFFFFFFFu, 0xFFFFFFFFu};
  float moonHalfHeight = 0;
  Vyr::Point3D<float> moonDisplacement{0, 0, 0};
  Vyr::Point2D<float> moonScreenPosition{44, 170};
  float cloudSpeedNormal = 50.0f;
  float cloudSpeedHurricane = 100.0f;
  float cloudSpeedVariation = 500.0f;
  float moonFog = 0;
  bool renderClouds = true;
  bool renderHaze1 = true;
  bool renderHaze2 = true;
  bool renderMoon = true;

 private:
  void BuildGrids();
  void ColourGrids();
  void DrawHaze(const DX8::Vertex (&grid)[kColumns * kRows]);
  void DrawClouds();
  void DrawMoonGlow();
  float Uniform();

  DX8::Vertex haze1_[kColumns * kRows] = {};
  DX8::Vertex haze2_[kColumns * kRows] = {};
  std::vector<std::unique_ptr<Cloud>> clouds_;
  Vyr::StrongRef<Vyr::Texture> hazeTexture_;
  Vyr::RandomEngine random_;
  bool moonCovered_[MOON_POINTS] = {};
};
