#pragma once
// The shockwave ring on the floor: a textured band that grows to its maximum radius, coloured and
// scrolled by element, with a glow for the fire, ice and poison waves. Parts not over floor fade out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"

namespace Vyr {
class Texture;
}

class DskShockwaveObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskShockwaveObj)
 public:
  static constexpr const char* kTexture = "textures\\shockwaves.tex";
  static constexpr int kPoints = 32;
  static constexpr int kSizeCount = 8;
  static constexpr int kElementCount = 4;
  // The glow's sprite in the scene's sprite texture.
  static constexpr uint32_t kGlowSprite = 0xC5;
  // The wave has run its course at this progress.
  static constexpr float kEnd = 1.25f;

  DskShockwaveObj();
  ~DskShockwaveObj() override;

  // Ring radius by size index, base speed by element (ground units per second).
  static float SizeOf(int32_t size);
  static float BaseSpeedOf(uint8_t element);

  // Places the wave and starts it: its maximum radius is the size modifier plus the size's radius,
  // its rate the speed modifier plus the element's speed over that radius. False, with the wave
  // left to remove itself at its first update, for a size or element outside the tables.
  bool Init(float sizeModifier, uint8_t element, int32_t size, float speedModifier, float x, float y);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  void RenderLight(float dt, EmwDungeonBase* scene) override;

  Vyr::Texture* GetTexture() const { return texture_.Get(); }

  float maximumRadius = 0;
  // Below 0 a start delay; 0 to 1.25 the wave's life.
  float progress = 0;
  // Progress per second.
  float rate = 0;
  // Per ring point, how much of the ring stands there (0 to 1).
  float visibility[kPoints] = {};
  // 0 plain, 1 fire, 2 ice, 3 poison.
  uint8_t element = 0;

 private:
  Vyr::StrongRef<Vyr::Texture> texture_;
};
