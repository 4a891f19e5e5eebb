#pragma once
// A fountain drawn by its hierarchy: liquid, glow and effects over it; once consumed it drains and
// can no longer be used.
#include <cstdint>
#include <memory>

#include "dungeon/objects/visual_base_obj.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {
class Texture;
}

class EmwFountainView : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwFountainView)
 public:
  enum Kind : uint32_t { KIND_HEAL = 0, KIND_MANA = 1, KIND_REJUVENATION = 2, KIND_COUNT = 3 };
  static constexpr uint32_t kBasinCount = 3;
  static constexpr uint32_t kLiquidSprites[KIND_COUNT] = {646, 647, 648};
  static constexpr uint32_t kGlowSprites[KIND_COUNT] = {643, 644, 645};
  static constexpr uint32_t kGlowColours[KIND_COUNT] = {0xFF0000u, 0x00FFFFu, 0xFF00FFu};

  EmwFountainView();
  ~EmwFountainView() override;

  // Makes the effects of the fountain's kind: fill, drink and rejuvenation-drink stopped, the idle
  // effect running unless the fountain is consumed. An effect whose file is missing is left out.
  void SetupEffects();
  // Consumed, the liquid drains and the idle effect stops; the fountain is no longer usable.
  void SetConsumed(bool value);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The hierarchy's pass 0.
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  // Pass 1, the clipped liquid, the front sprite, the glow and the effects.
  void Render(float dt, EmwDungeonBase* scene) override;
  // Two drop colliders: one over the fountain and one over its back.
  void OnPlaced(Vyr::Object* element, EmwDungeonBase* scene, int referencePoint) override;
  // After the visual record: kind, basin, front sprite and the consumed flag. A kind or basin
  // outside its table fails the load; a consumed fountain is posed "consumed" at once.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  bool IsUsable() override { return !consumed; }

  Vyr::EffectInstanceBase* GetFillEffect() const { return fill_.get(); }
  Vyr::EffectInstanceBase* GetDrinkEffect() const { return drink_.get(); }
  Vyr::EffectInstanceBase* GetRejuvDrinkEffect() const { return rejuvDrink_.get(); }
  Vyr::EffectInstanceBase* GetIdleEffect() const { return idle_.get(); }

  uint32_t fountainKind = KIND_HEAL;
  uint32_t basin = 0;
  uint32_t frontSprite = 0;
  float highlight = 0;
  float level = 0;
  float time = 0;
  bool consumed = false;
  bool selected = false;

 private:
  // How far above the position the liquid and the effects sit.
  float EffectLift() const { return fountainKind == KIND_REJUVENATION ? 70.0f : 10.0f; }
  uint32_t Grey() const;
  void DrawLiquid(EmwDungeonBase* scene, float drawY);

  std::unique_ptr<Vyr::EffectInstanceBase> fill_, drink_, rejuvDrink_, idle_;
};
