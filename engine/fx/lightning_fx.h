#pragma once
// A lightning bolt: a strip laid along a quadratic curve from a start over a control point to an
// end, whose look comes from a named preset in one process-wide table. The bolt reveals itself,
// jitters, and fades; with "remove when done" it releases its own reference once faded and once
// its sparks have died out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/lightning_particle_instance.h"
#include "engine/render/texture.h"

namespace Vyr {

struct LightningPreset {
  float jitterAmplitude = 15.0f;
  float jitterIntervalMin = 0.0f;
  float jitterIntervalMax = 0.1f;
  int32_t jitterChance = 60;  // percent
  float endTaper = 0.1f;
  float startTaper = 0.1f;
  int32_t segments = 8;
  float endHalfWidth = 30.0f;
  float startHalfWidth = 30.0f;
  float textureDensity = 0.005f;
  float textureScrollSpeed = 3.0f;
  float widthNoiseAmount = 1.0f;
  float widthNoiseFrequency = 10.0f;
  float widthNoiseSpeed = 5.0f;
  float midWanderAmplitude = 120.0f;
  float midWanderSpeed = 1.0f;
  float revealStart = 0.0f;
  // Above 0: seconds until the bolt starts fading by itself. The default preset never does.
  float lifetime = 0.0f;
  float intensity = 1.0f;
  int32_t jitterPoints = 5;
  uint32_t color = 0xFFFFFFFFu;
  // "textures\\beam.tex" from the texture manager; copies share it.
  StrongRef<Texture> beamTexture = DefaultBeamTexture();
  std::string particleEffect;
  bool removeWhenDone = false;
  bool buildPolygon = false;

  static Texture* DefaultBeamTexture();
};

class VyrLightningFX;

class VyrLightningFX : public AppObject {
  VYR_DECLARE_CLASS(VyrLightningFX)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kDefaultPreset = "default";

  // An unknown preset falls back to "default" with an error line; without "default" either the
  // bolt has no preset and releases itself at its first update.
  VyrLightningFX(std::string name, const std::string& presetName, float startX, float startY, float midX, float midY,
                 float endX, float endY);

  // Stores a copy under the name, replacing one stored there. Bolts keep pointers into the table:
  // a name must not be replaced or erased while bolts made from it exist.
  static void AddPreset(const std::string& name, const LightningPreset& preset);
  static bool ErasePreset(const std::string& name);
  static const LightningPreset* FindPreset(const std::string& name);

  // The bolt holds a reference to itself until it is done (or has no preset).
  void SetAutoRelease();
  // Drops the bolt's reference to itself now (its owner is gone).
  void LetGo();
  ~VyrLightningFX() override;
  // 0 when the bolt had no preset and let itself go; else 1.
  int Update(VyrTime elapsed) override;
  // The bolt at width scale 1.
  int Render(VyrTime elapsed) override;
  // Queues the strip (one quad per segment) additively at `widthScale` times the preset's width,
  // rebuilds the outline when the preset asks for it, draws the sparks, and leaves blend mode 1.
  int DrawBolt(float widthScale);

  // At curve parameter t (0 at the start, 1 at the end).
  float GetHalfWidth(float t) const;
  uint32_t GetColor(float t) const;
  void GetJitterOffset(float t, Point2D<float>& point) const;
  // The outline's perimeter and bounds from its points.
  void UpdatePolygonExtents();
  Point2D<float> CurveAt(float t) const;

  const LightningPreset* GetPreset() const { return preset_; }
  VyrLightningParticleInstance* GetParticleInstance() const { return particles_.get(); }

  Point2D<float> start, mid, end;
  Point2D<float> velocity{0.0f, 0.0f};
  std::vector<Point2D<float>> jitterOffsets;
  float reveal = 0.5f;
  float fade = -1.0f;  // -1 while not fading, then 0 to 1
  float intensity = 1.0f;
  float jitterTimer = 0.0f;
  float widthNoiseTime = 0.0f;
  float midWanderTime = 0.0f;
  float textureScroll = 0.0f;
  float remainingLife = -1.0f;
  bool removeWhenDone = false;
  // Left edge from the end back to the start, then the right edge from the start to the end:
  // 2 × segments + 2 points, sized once.
  std::vector<Point2D<float>> outline;
  Point2D<float> outlineMax{0.0f, 0.0f};
  Point2D<float> outlineMin{0.0f, 0.0f};
  float outlinePerimeter = 0.0f;
  int32_t outlineType = 0;

 private:
  const LightningPreset* preset_ = nullptr;
  std::unique_ptr<VyrLightningParticleInstance> particles_;
  bool holdsItself_ = false;
};

}  // namespace Vyr
