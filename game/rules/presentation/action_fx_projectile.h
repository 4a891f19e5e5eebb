#pragma once
// The action effect that throws a purely visual missile at a point, with a speed and arc drawn from
// ranges; the same throw from the same place always draws the same.
#include <cstdint>
#include <string>

#include "engine/storage/random_engine.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/projectile_logic_obj.h"

class DskActionFXProjectile : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXProjectile)
 public:
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kSeed = 5489;

  explicit DskActionFXProjectile(std::string name = "unnamed") : DskActionFXBase(std::move(name)), random(kSeed) {}

  bool IsTargetted() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  // Only a throw towards a point launches; these log and do nothing.
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;
  // From the target (the arena centre without one) towards (dirX, dirY).
  void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY,
                                     float dirX, float dirY) override;
  void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY,
                                     float dirX, float dirY) override;

  // Of these only kind, variant, missileFlags, noView and effectPath are used.
  DskProjectileParams params;
  int32_t reserved = 2;
  float speedMin = 500.0f, speedMax = 500.0f;
  float arcMin = 0.0f, arcMax = 0.0f;
  Vyr::RandomEngine random;
};
