#pragma once
// Shares the owner's gains of "Influence name" with every other living hero, one instance per stack,
// up to the counter unless "Persistent".
#include <cstdint>
#include <string>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskInfluenceController;

class DskInspireInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskInspireInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  // Two frames after the counter ran out (without "Persistent"); else the owner's death test.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  // The base record, then the gained stacks.
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // Finds gains from the owner's total of tracked stacks.
  void TrackStamina(DskDungeon* arena);
  // Gives the other heroes what was gained and not yet shared.
  void ShareGains(DskDungeon* arena);
  void GiveToOtherHeroes(DskDungeon* arena, const std::string& className);

  int32_t GetGained() const { return gained_; }
  int32_t GetGiven() const { return given_; }

 private:
  bool IsPersistent() const;
  DskInfluenceController* Influences(DskDungeon* arena) const;

  int32_t given_ = 0;
  int32_t gained_ = 0;
  int32_t gainedWhenLastShared_ = 0;
  int32_t framesDepleted_ = 0;
  int32_t lastTrackedTotal_ = 0;
  bool hasLastTrackedTotal_ = false;
};
