#pragma once
// The swing of an attack drawn over its target: a glowing ribbon along a quadratic curve across the
// target in a fraction of a second, optionally with a particle effect riding the curve, a
// mid-swing impact and hit sounds. Fifteen looks choose the ribbon; an element tints some of them.
//
// Creators call, in order: SetupSwooshOverEnemy, any overrides and SetEffect, InitMotion, SetTarget,
// PlayHitSound, then insert the object into the dungeon.
#include <cstdint>
#include <memory>
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/fx/effect_instance_base.h"
#include "launcher/gui/point_trail.h"

namespace Vyr {
class Object;
}

class DskSwooshObj : public EmwDungObj, public Vyr::Allocator<DskSwooshObj, 4, 4, DskSwooshObj> {
  VYR_DECLARE_CLASS(DskSwooshObj)
 public:
  static constexpr uint32_t kLookCount = 15;
  static constexpr const char* kShadowSwordEffect = "effects\\shadow_sword.vyr";

  DskSwooshObj();
  ~DskSwooshObj() override;

  // Chooses the look (0 to 14) and element, keeps the impact flag and the point it swings over; an
  // unknown look is logged and changes nothing else.
  void SetupSwooshOverEnemy(uint32_t look, uint32_t element, bool impact, float x, float y);
  // A new effect instance riding the curve; null or the empty effect leaves none.
  void SetEffect(Vyr::Object* effect);
  // Draws the curve's control points for the look.
  void InitMotion(EmwDungeonBase* dungeon);
  void SetTarget(EmwDungObj* target) { target_ = target; }
  void PlayHitSound(EmwDungeonBase* dungeon);
  EmwDungObj* GetFollowedObj() override { return target_.GetAs<EmwDungObj>(); }
  bool UpdateObj(float dt, EmwDungeonBase* dungeon) override;
  void RenderFront(float dt, EmwDungeonBase* dungeon) override;

  // The point of the swing at the current progress, on screen.
  Vyr::Point2D<float> SwingPoint(EmwDungeonBase* dungeon) const;
  // Progress per second of the look.
  float Speed() const;
  Vyr::EffectInstanceBase* GetEffectInstance() const { return effect_.get(); }

  OrvPointTrail trail;
  float progress = 0.0f;
  uint32_t element = 3;  // 0 fire, 1 ice, 2 poison, 3 none
  Vyr::Point2D<float> p0{0, 0}, p1{0, 0}, p2{0, 0};
  std::string effectPath;
  uint32_t look = 0;
  int32_t ribbonSprite = 18;
  uint32_t ribbonColour = 0xFFFFFFFFu;
  uint32_t tintColour = 0;
  float headWidth = 1.0f;
  float tailWidth = 0.8f;
  int32_t blendMode = 3;
  int32_t colourOperation = 1;
  bool impact = true;

 private:
  void Impact(EmwDungeonBase* dungeon);
  void DrawRibbon(EmwDungeonBase* dungeon, int32_t sprite, float head, float tail, uint32_t colour);

  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
  Vyr::WeakRef target_;
};
