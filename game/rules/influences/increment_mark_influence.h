#pragma once
// Raises the counter of its mark by one when the mark changes at the turn start (see
// DskModifyMarkAtTurnBeginInfluence); a peer replays the raise from the record.
#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/modify_mark_at_turn_begin_influence.h"

class DskIncrementMarkInfluence : public DskModifyMarkAtTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskIncrementMarkInfluence)
 public:
  using DskModifyMarkAtTurnBeginInfluence::DskModifyMarkAtTurnBeginInfluence;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  bool ModifyMark(DskDungeon* arena) override { return IncrementMark(arena); }
};
