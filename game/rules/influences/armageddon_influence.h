#pragma once
// Counts down one per monsters' turn; at 0 meteors fall on the monsters. Every peer computes the
// same storm from the linked id.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskArmageddonInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskArmageddonInfluence)
 public:
  // Seconds the storm keeps the execution, and the reach of one meteor.
  static constexpr float kStormTime = 6.0f;
  static constexpr float kMeteorReach = 250.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Queues the meteors' hits; answers the number of meteors.
  int32_t Storm(DskDungeon* arena, uint32_t seed);

 private:
  float elapsed_ = 0.0f;
};
