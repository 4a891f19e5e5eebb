/*
 * Holds the fields and record that the heavy drop effects share. Both spawn methods, by position
 * or by target, belong to this class, while derived classes supply SpawnAt to create their object.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/content/action_fx_base.h"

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

  // Has no default here: the constructor requires one, so each derived class picks its own, as
  // DskActionFXAvalange does with 1.
  int32_t kind;
  bool shockwaveOnImpact = true;
  int32_t shockwaveSize = 3;
  uint8_t shockwaveElement = 1;
  float shockwaveSizeModifier = 0;
  float shockwaveSpeedModifier = 0;

 protected:
  virtual void SpawnAt(EmwDungeonBase* dungeon, float x, float y) = 0;
};
