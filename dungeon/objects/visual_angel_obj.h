#pragma once
// A winged figure drawn by a hierarchy instance: it descends (state 1), hovers bobbing with
// flapping wings (state 0) and rises away fading out (state 2), then leaves the board.
#include <cstdint>
#include <memory>

#include "dungeon/objects/visual_base_obj.h"
#include "engine/fx/effect_instance_base.h"

class EmwVisualAngelObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwVisualAngelObj)
 public:
  enum State : int32_t { STATE_HOVERING = 0, STATE_ARRIVING = 1, STATE_LEAVING = 2 };
  static constexpr float kArrivalTime = 0.8f;
  static constexpr float kFlapInterval = 0.3f;
  static constexpr float kFlightHeight = 50.0f;

  EmwVisualAngelObj();
  ~EmwVisualAngelObj() override;

  // Starts a state from its beginning; any other value than the three freezes the state logic.
  void SetState(int32_t newState);
  int32_t GetState() const { return state; }
  // Replaces the effect the angel carries by a new instance of a loaded effect, or none.
  void SetEffect(Vyr::ParticleEffect* particleEffect);
  Vyr::EffectInstanceBase* GetEffect() const { return effect.get(); }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The figure, lifted and bobbing, then its effect at its feet.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The shadow: grey when unseen, white when fully seen.
  void RenderBack(float dt, EmwDungeonBase* scene) override;

  float visibility = 0;
  std::unique_ptr<Vyr::EffectInstanceBase> effect;
  Vyr::WeakRef links[3];
  int32_t state = STATE_HOVERING;
  float stateTimer = 0;
  float alpha = 0;
  float lift = 0;
  float bob = 0;
  float wingTimer = 0;  // negative: the wings stay still
  float unusedA = 7.0f, unusedB = 2.0f;
  uint8_t wingsOpen = 1;
};
