#pragma once
// At every turn start gives the hero a resource influence ("Influence name") whose counter is
// drawn between "Counter min" and "Counter max" from an engine every peer seeds alike.
#include <cstdint>
#include <optional>

#include "engine/storage/random_engine.h"
#include "game/rules/influences/card_add_influences.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskAddRandomInfluenceEachTurnInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskAddRandomInfluenceEachTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The counter of the next added influence; a maximum below the minimum gives the minimum.
  int32_t DrawCounter();
  // The product of the hero run state's two shared numbers; none for a run state without them.
  static std::optional<uint32_t> SeedOf(DskCharacterObj* hero);

 private:
  Vyr::RandomEngine engine_;
  bool seeded_ = false;
};
