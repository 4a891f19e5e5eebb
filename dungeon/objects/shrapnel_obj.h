#pragma once
// One piece of debris thrown along an arc from a start point to a landing point on the floor,
// optionally trailed by a particle effect.
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

namespace Vyr {
class Texture;
}

class EmwPartFXObj;

class EmwShrapnelObj : public EmwDungObj, public Vyr::Allocator<EmwShrapnelObj, 32, 4, EmwShrapnelObj> {
  VYR_DECLARE_CLASS(EmwShrapnelObj)
 public:
  static constexpr float kSpeed = 500.0f;

  EmwShrapnelObj();
  ~EmwShrapnelObj() override;

  // Sets up the flight; without a delay the trail starts at once, in the current scene.
  void Init(float spriteScale, uint32_t spriteId, Vyr::Texture* spriteTexture, int32_t landingDecal,
            const std::string& trailEffect, float delay, float launchHeight, bool effectStep, float startX,
            float startY, float landingX, float landingY);
  EmwPartFXObj* GetTrail() const;
  Vyr::Texture* GetTexture() const { return texture_; }

  float velocityX = 0, velocityY = 0;
  int32_t decalPreset = 0;
  std::string trailEffect;
  float height = 0;
  uint32_t sprite = 0;
  float arc = 0;
  float flightTime = 0;
  float elapsed = 0;
  float distance = 0;
  float fade = -1.0f;
  float rotation = 0;
  float scale = 1.0f;

 private:
  void CreateTrail(bool effectStep);

  Vyr::Texture* texture_ = nullptr;  // one reference
  // The trail may end before the piece lands: it is held weakly.
  Vyr::WeakRef trail_;
};
