#pragma once
// Raises the cost of every card of its hero that `IsAffectedCard` picks, by the counter, while
// `IsActiveFor` holds; each raised card is remembered by id and lowered once the condition ends.
#include <cstdint>
#include <set>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCardInstance;

class DskModifyCardsCostInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyCardsCostInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool IsShownInBar() override { return false; }
  void Tick(IDskRunningBattle* controller) override;

  virtual bool IsAffectedCard(DskCardInstance* card) = 0;
  virtual bool IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent* piles) = 0;

  const std::set<uint16_t>& RaisedCards() const { return raised_; }

 protected:
  // New cards or a changed condition: raise what is due in the next frame.
  bool refresh_ = true;

 private:
  std::set<uint16_t> raised_;
};
