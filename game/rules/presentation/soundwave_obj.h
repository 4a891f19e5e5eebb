#pragma once
// The sound wave ring on the floor, finer than the shockwave, in four colour types. Parts not over
// floor fade out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"

namespace Vyr {
class Texture;
}

class DskSoundwaveObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskSoundwaveObj)
 public:
  static constexpr int kPoints = 64;
  static constexpr int kTypeCount = 4;

  DskSoundwaveObj();
  ~DskSoundwaveObj() override;

  // The ring's texture, one reference held; null draws nothing.
  void SetTexture(Vyr::Texture* texture) { texture_ = texture; }
  Vyr::Texture* GetTexture() const { return texture_.Get(); }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void RenderBack(float dt, EmwDungeonBase* scene) override;

  float maximumRadius = 0;
  float progress = 0;
  float rate = 0;
  // Colour type 0 to 3; others draw nothing.
  int32_t type = 0;
  float visibility[kPoints] = {};
  // Per ring point, a factor on its visibility (0 hides the point).
  float segmentFactor[kPoints] = {};

 private:
  Vyr::StrongRef<Vyr::Texture> texture_;
};
