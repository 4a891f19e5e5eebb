#pragma once
// Action effects that drop something heavy onto the board: a meteor or rock, or a boulder that
// crumbles or explodes. Each lands at its target, at the arena centre without one, plus the spawn
// offset; spawned at a board position it lands on the position itself.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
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

namespace DskActionFxHeavyDropShared {

// The wave settings go along only when the impact makes a wave.
template <class Dropped>
void CopyShockwave(const DskActionFXHeavyDrop& effect, Dropped& dropped) {
  dropped.shockwaveOnImpact = effect.shockwaveOnImpact;
  if (!effect.shockwaveOnImpact) return;
  dropped.shockwaveSize = effect.shockwaveSize;
  dropped.shockwaveElement = effect.shockwaveElement;
  dropped.shockwaveSizeModifier = effect.shockwaveSizeModifier;
  dropped.shockwaveSpeedModifier = effect.shockwaveSpeedModifier;
}

}  // namespace DskActionFxHeavyDropShared
