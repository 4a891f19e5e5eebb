#pragma once
// Marks a random monster while no monster is marked.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/modify_mark_at_turn_begin_influence.h"

class DskMarkRandomMonsterInfluence : public DskModifyMarkAtTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskMarkRandomMonsterInfluence)
 public:
  using DskModifyMarkAtTurnBeginInfluence::DskModifyMarkAtTurnBeginInfluence;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  bool ModifyMark(DskDungeon* arena) override { return MarkRandomMonster(arena); }
  bool MarkRandomMonster(DskDungeon* arena);
  // The peers' half: the presentation, and the mark where the board decides.
  virtual void DecodeRemote_Impl(DskDungeon* arena);

  uint32_t GetMarkedMonsterId() const { return markedMonsterId_; }

 protected:
  uint32_t markedMonsterId_ = 0;
};
