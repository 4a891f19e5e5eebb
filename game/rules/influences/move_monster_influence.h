#pragma once
// On a hero: at every turn start up to counter monsters of the hero's sector are pushed from the
// near ring to the far band ("Push") or pulled from the far ring to the near band ("Pull"), each
// optionally hit for "Damage" and stunned.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskMoveMonsterInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskMoveMonsterInfluence)
 public:
  static constexpr float kMoveSpeed = 4.0f;
  static constexpr float kPresentationTime = 1.0f;
  static constexpr uint32_t kSwooshKind = 14;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The monsters the next move would pick from.
  std::vector<DskMonsterObj*> FindCandidates(DskDungeon* arena);

 private:
  void Move(DskDungeon* arena);
};
