#pragma once
// A lightning bolt: a strip laid along a quadratic curve from a start over a control point to an
// end, whose look comes from a named preset in one process-wide table. The bolt reveals itself,
// jitters, and fades; with "remove when done" it releases its own reference once faded.
#include <map>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"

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
  std::string particleEffect;
  bool removeWhenDone = false;
  bool buildPolygon = false;
};

class VyrLightningFX : public AppObject {
  VYR_DECLARE_CLASS(VyrLightningFX)
 public:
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
  // 0 when the bolt had no preset and let itself go; else 1.
  int Update(VyrTime elapsed) override;

  const LightningPreset* GetPreset() const { return preset_; }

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
  std::vector<Point2D<float>> outline;

 private:
  const LightningPreset* preset_ = nullptr;
  bool holdsItself_ = false;
};

}  // namespace Vyr
