#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Shows its class's owner effects at every turn start.
class DskStoneMaskInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStoneMaskInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskStoneMaskInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(int32_t phase, DskBattleControllerBase* controller, uint32_t linkedCharacterId) override;
  void DecodeExecution(Vyr::File* stream, int32_t phase, DskBattleControllerBase* controller,
                       uint32_t linkedCharacterId) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
