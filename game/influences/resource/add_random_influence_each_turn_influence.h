#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/object.h"
#include "engine/storage/random_engine.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// At every turn start gives the hero a resource influence ("Influence name") whose counter is
// drawn between "Counter min" and "Counter max" from an engine every peer seeds alike.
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
