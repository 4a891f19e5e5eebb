#pragma once
// Lowers the hero's maximum block to the torment's parameter through a controller on its figure.
#include <string>
#include <utility>

#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

class DskLimitBlockTormentModifier : public DskTormentModifier, public IDskOnBattleStart {
  VYR_DECLARE_CLASS(DskLimitBlockTormentModifier)
 public:
  explicit DskLimitBlockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  void OnBattleStart(DskTormentInstance* torment, DskDungeon* arena, DskCharacterDungeonComponent* piles) override;
};
