#pragma once
// A spider's web lying on the floor: it pops in, lies for its life and fades out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

class EmwSpiderWeb : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwSpiderWeb)
 public:
  static constexpr float kPopTime = 0.5f;
  static constexpr float kFadeTime = 0.5f;

  EmwSpiderWeb();

  // Ages, and leaves the board when its life is up (a negative life never ends).
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Pops in with an elastic scale, lies, fades out in its last half second.
  void RenderFloor(float dt, EmwDungeonBase* scene) override;
  // After the base record: sprite, a reserved value, age, life and a reserved flag.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  uint32_t sprite = 475;
  float life = 5.0f;
  float age = 0;
};
