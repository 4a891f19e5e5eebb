#pragma once
// Action effects that drop something heavy onto the board: a meteor or rock, or a boulder that
// crumbles or explodes. Each lands at its target, at the arena centre without one, plus the spawn
// offset; spawned at a board position it lands on the position itself.
#include <cstdint>
#include <string>

#include "game/rules/content/action_fx_base.h"

// The fields and record both kinds share, and where they land.
class DskActionFXHeavyDrop : public DskActionFXBase {
 public:
  static constexpr uint8_t kVersion = 1;
  DskActionFXHeavyDrop(std::string name, int32_t defaultKind) : DskActionFXBase(std::move(name)), kind(defaultKind) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return false; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

  int32_t kind;
  bool shockwaveOnImpact = true;
  int32_t shockwaveSize = 3;
  uint8_t shockwaveElement = 1;
  float shockwaveSizeModifier = 0;
  float shockwaveSpeedModifier = 0;

 protected:
  virtual void SpawnAt(EmwDungeonBase* dungeon, float x, float y) = 0;
};

// Starts a falling object of its kind (1 a meteor, any other a plain rock).
class DskActionFXMeteor : public DskActionFXHeavyDrop {
  VYR_DECLARE_CLASS(DskActionFXMeteor)
 public:
  explicit DskActionFXMeteor(std::string name = "unnamed") : DskActionFXHeavyDrop(std::move(name), 2) {}

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};

// Starts a boulder of its kind, which may leave the scene darkened for a while after it explodes.
class DskActionFXAvalange : public DskActionFXHeavyDrop {
  VYR_DECLARE_CLASS(DskActionFXAvalange)
 public:
  explicit DskActionFXAvalange(std::string name = "unnamed") : DskActionFXHeavyDrop(std::move(name), 1) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  bool darkenScene = true;
  float darkenFadeIn = 1.0f;
  float darkenFadeOut = 1.0f;
  float darkenStrength = 1.0f;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
