#pragma once
// The board object that fades a light on its own, then leaves: the light of an object leaving the
// scene, faded out at its place, or a light of its own that fades in and out.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

class EmwLightFadeObj : public EmwDungObj, public Vyr::Allocator<EmwLightFadeObj, 8, 4, EmwLightFadeObj> {
  VYR_DECLARE_CLASS(EmwLightFadeObj)
 public:
  // Takes over the light of an object leaving the scene and fades it out at its place.
  EmwLightFadeObj(float fadeTime, EmwDungObj* object);
  // A light of its own that fades in (when fadeIn is positive) and out (when fadeOut is).
  EmwLightFadeObj(float lightRadius, float fadeIn, Vyr::Color color, float fadeOut, float posX, float posY);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;

  Vyr::Color targetColor;
  float fadeOutSpeed = 0;
  float level = 0;
  float fadeInSpeed = -1.0f;
};
