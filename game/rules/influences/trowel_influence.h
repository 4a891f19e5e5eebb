/*
 * Declares the exhaust influence, which overrides the state coding along with the event handler
 * because it keeps a reaction count of its own.
 */
#pragma once
// Gives "Block" x counter for every card its hero exhausts.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_exhaust_card_influence.h"

class DskTrowelInfluence : public DskOnExhaustCardInfluence {
  VYR_DECLARE_CLASS(DskTrowelInfluence)
 public:
  using DskOnExhaustCardInfluence::DskOnExhaustCardInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnExhaustCard(DskDungeon* arena) override;
  int32_t GetReactionsSeen() const { return reactionsSeen_; }

 private:
  // Written after the base state as a 32-bit value, so encoding and decoding must change together.
  int32_t reactionsSeen_ = 0;
};
