/*
 * Supplies the condition and the price of an exchange that the base class carries out.
 */
#pragma once
// Pays the missing mana with a piercing hit on the hero.
#include <cstdint>

#include "game/rules/influences/exchange_mana_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskBurritoInfluence : public DskExchangeManaInfluence {
  VYR_DECLARE_CLASS(DskBurritoInfluence)
 public:
  static constexpr uint32_t kHitMs = 250;
  static constexpr uint8_t kHitKind = 12;

  using DskExchangeManaInfluence::DskExchangeManaInfluence;
  // Only HasException decides; the unnamed number has no influence on the answer.
  bool CanExchange(DskDungeon* arena, int16_t) override { return !HasException(arena); }
  void OnExchangeCommitted(DskDungeon* arena, DskCharacterObj* hero) override;
};
