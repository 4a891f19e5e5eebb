/*
 * Adds to an existing mark at the turn's beginning, through the machinery of its base.
 */
#pragma once
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/mark/modify_mark_at_turn_begin_influence.h"
#include "game/presentation/on_ground_part_fx_obj.h"

class DskIncrementMarkInfluence : public DskModifyMarkAtTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskIncrementMarkInfluence)
 public:
  using DskModifyMarkAtTurnBeginInfluence::DskModifyMarkAtTurnBeginInfluence;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  /* Only passes on the inherited increment and its result; unlike DskMarkOrIncrementMarkInfluence,
     it does not fall back to marking a random monster. */
  bool ModifyMark(DskDungeon* arena) override { return IncrementMark(arena); }
};
