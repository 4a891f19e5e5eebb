#pragma once
// A sprite of the scene's sprite texture laid on the floor for a while: blood, craters, ice, mud.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

class EmwDecalObj : public EmwDungObj, public Vyr::Allocator<EmwDecalObj, 32, 4, EmwDecalObj> {
  VYR_DECLARE_CLASS(EmwDecalObj)
 public:
  EmwDecalObj();

  // The age starts at minus the delay: nothing shows before it reaches 0.
  void Init(float posX, float posY, uint32_t sprite, float scale, float rotation, float lifetime, uint8_t style,
            bool quickFade, float startDelay);

  uint32_t sprite = 0;
  float scale = 1.0f;
  float rotation = 0;
  float lifetime = 0;  // negative: never removed
  float age = 0;
  uint8_t style = 0;   // appear and disappear animation, 0..3
  bool quickFade = false;
  bool paused = false;
};
