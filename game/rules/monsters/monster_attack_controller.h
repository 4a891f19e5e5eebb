#pragma once
// Shows a monster's attack: the monster lunges towards the arena centre and plays its attack
// animation; half-way through its cue announces the strike (the attack action deals the damage
// then) and at the end the monster turns back and its observers learn the target.
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterAttackController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterAttackController)
 public:
  static constexpr uint8_t kType = 1;

  // The lunge from the position towards the arena centre: half the script's distance, its height on
  // the board squeezed by the arena's vertical scale; none on the centre itself.
  static Vyr::Point2D<float> Lunge(DskDungeon* arena, Vyr::Point2D<float> position, float distance);

  uint8_t GetTypeId() override { return kType; }
  // Not divided by the monster turn speed: the speed-up applied when queued shortens it instead.
  uint32_t GetDuration() override { return duration; }
  // Applies the monster's speed-up factor: faster animation, shorter duration.
  void OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // The monster's script names the lunge's distance; the figure lunges and turns that way.
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Sends the cue once, in the first update at or past half-way.
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Turns the monster back and tells the observers (only them) the target id.
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  float animationSpeed = 1.0f;
  uint32_t targetId = 0;
  // Milliseconds.
  uint32_t duration = 1000;
  float previousProgress = 0.0f;
  uint8_t savedDirection = 0;
};
