#pragma once
// Stand-ins for the monster action kinds, which live in a folder above the content:
// one action class that plays every kind, bound as the kinds the monster class asks about.
#include <string>

#include "game/content/monster_class.h"

namespace MonsterTest {

class StandInAction : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(StandInAction)
 public:
  explicit StandInAction(std::string name) : DskMonsterActionBase(std::move(name)) {}

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase*, DskMonsterObj*) override { return accepts ? this : nullptr; }
  bool CanFail() override { return !accepts; }
  std::string GetDefaultUtfPrefix() override { return defaultPrefix; }
  int32_t GetDefaultSpriteId() override { return 0; }
  std::string GetDefaultTexturePath() override { return ""; }
  void CollectResources(DskResourceList&) override {}

  IDskMonsterActionKinds::Kind kind = IDskMonsterActionKinds::KIND_OTHER;
  uint8_t target = 0;
  int32_t specialType = 0;
  std::string influence;
  bool accepts = true;
  std::string defaultPrefix = "standin";
  int32_t ownCounters = 0;
  uint8_t style = 0;
  float speed = 1.0f;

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

class StandInKinds : public IDskMonsterActionKinds {
 public:
  DskMonsterActionBase* CreateBuiltIn(BuiltIn which, const std::string& name) override;
  Facts Describe(DskMonsterActionBase* action) override;
  void SetMove(DskMonsterActionBase* move, uint8_t style, float speed) override;
};

// Binds the stand-ins for its lifetime, then gives back what was bound before.
class BoundStandIns {
 public:
  BoundStandIns() {
    previousKinds_ = DskMonsterHooks::BindActionKinds(&kinds);
  }
  ~BoundStandIns() {
    DskMonsterHooks::BindActionKinds(previousKinds_);
  }
  StandInKinds kinds;

 private:
  IDskMonsterActionKinds* previousKinds_ = nullptr;
};

}  // namespace MonsterTest
