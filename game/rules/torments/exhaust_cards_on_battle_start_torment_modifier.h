#pragma once
// Moves cards of the draw pile to the exhaust pile, as many as the torment's parameter, the rarest
// first.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

class DskExhaustCardsOnBattleStartTormentModifier : public DskTormentModifier, public IDskOnBattleStart {
  VYR_DECLARE_CLASS(DskExhaustCardsOnBattleStartTormentModifier)
 public:
  explicit DskExhaustCardsOnBattleStartTormentModifier(std::string name = "unnamed")
      : DskTormentModifier(std::move(name)) {}
  // Nothing beyond the object record.
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  void OnBattleStart(DskTormentInstance* torment, DskDungeon* arena, DskCharacterDungeonComponent* piles) override;
  // 0 for rarity 2, 1 for rarity 1, 2 for rarity 0, 3 for any other: lower ranks go first.
  static int RarityRank(uint8_t rarity);
};
