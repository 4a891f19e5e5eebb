#pragma once
// Projectiles from each eaten monster's place into the devourer, all arriving at the end; their
// curves come from a seed every peer shares.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterDevourController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterDevourController)
 public:
  static constexpr const char* kEffect = "effects\\devour_fx.vyr";

  uint8_t GetTypeId() override { return TYPE_DEVOUR; }
  uint32_t GetDuration() override { return duration; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // The curve factor of the next projectile, in [0.1, 0.4).
  float NextCurve();

  std::vector<Vyr::Point2D<float>> points;
  uint32_t seed = 0;
  // Milliseconds, not scaled; a peer's 0 reads as 1 so the flight speed stays finite.
  uint32_t duration = 1000;
  Vyr::RandomEngine engine{5489u};
};
