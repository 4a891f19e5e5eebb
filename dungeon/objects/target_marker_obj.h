#pragma once
// Four corner brackets that close in on a point and fade: a target marked for a while.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

class EmwTargetMarkerObj : public EmwDungObj, public Vyr::Allocator<EmwTargetMarkerObj, 32, 0, EmwTargetMarkerObj> {
  VYR_DECLARE_CLASS(EmwTargetMarkerObj)
 public:
  // The brackets' sprites of the scene's sprite texture, corner by corner, plain and variant.
  static constexpr uint32_t kPlainSprites[4] = {396, 397, 398, 399};
  static constexpr uint32_t kVariantSprites[4] = {405, 406, 407, 408};
  static constexpr float kSpread = 15.0f;
  static constexpr float kFadeTime = 0.25f;

  EmwTargetMarkerObj();

  // Ages; removed once its duration is over.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The four brackets, closing in and growing opaque, shrinking away at the end.
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  // After the base record: size, age, duration and the variant flag.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  float size = 0;
  float duration = 0;
  float age = 0;
  bool variant = false;
};
