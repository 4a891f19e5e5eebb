#pragma once
// Stand-in behaviour blocks for the monster class: an action that can answer with another action,
// and a feature with a set number of sequence counters.
#include <string>

#include "game/rules/content/monster_class.h"

namespace MonsterTest {

class StandInAction : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(StandInAction)
 public:
  explicit StandInAction(std::string name) : DskMonsterActionBase(std::move(name)) {}

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase*, DskMonsterObj*) override {
    if (!accepts) return nullptr;
    return answer ? answer.Get() : this;
  }
  bool CanFail() override { return !accepts; }
  std::string GetDefaultUtfPrefix() override { return defaultPrefix; }
  int32_t GetDefaultSpriteId() override { return 0; }
  std::string GetDefaultTexturePath() override { return ""; }
  void CollectResources(DskResourceList&) override {}

  // What the action answers with when it accepts: another action, or itself when null.
  Vyr::StrongRef<DskMonsterActionBase> answer;
  bool accepts = true;
  std::string defaultPrefix = "standin";
  int32_t ownCounters = 0;

 protected:
  int32_t GetOwnSequenceCounters() override { return ownCounters; }
};

// Another registered action class, for the same-class comparison.
class OtherStandInAction : public StandInAction {
  VYR_DECLARE_CLASS(OtherStandInAction)
 public:
  using StandInAction::StandInAction;
};

// A feature that uses a set number of sequence counters.
class StandInFeature : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(StandInFeature)
 public:
  explicit StandInFeature(std::string name) : DskMonsterFeatureBase(std::move(name)) {}
  int32_t GetTotalSequenceCounters() override { return counters; }
  // The base finds nothing; a feature that can be named answers for itself.
  DskMonsterBlockBase* FindById(int32_t id) override { return id == GetId() ? this : nullptr; }
  void CollectResources(DskResourceList&) override {}
  int32_t counters = 0;
};

}  // namespace MonsterTest
