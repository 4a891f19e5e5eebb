#pragma once
// A single-player battle controller over the monster fixture's arena, hero and monster, with its
// influence controller bound to the arena, a recorder of the game object's events, and an influence
// kind whose hook answers the test sets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "tests/game/rules/monsters/monster_fixture.h"

namespace TurnFlowTest {

// Records every hook call as "<name>:<call>" in the fixture's log.
class FlowInfluence : public DskInfluenceInstanceBase,
                      public IMonsterDamageModifierInfluence,
                      public IModifyIncomingDamageInfluence,
                      public IModifyManaInfluence,
                      public IKeepPlayerBlockInfluence,
                      public IKeepCardsInHand,
                      public IOnDiscardHand,
                      public ICantBePlayedInfluence,
                      public IModifyCostCheckInfluence {
  VYR_DECLARE_CLASS(FlowInfluence)
 public:
  explicit FlowInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return global; }

  int16_t ModifyMonsterDamage(DskMonsterObj*, DskCharacterObj*, int16_t damage) override {
    return monsterDamage.value_or(damage);
  }
  DskPredictedDamage ModifyIncomingDamage(DskDungeon*, DskCharacterObj*, const DskPredictedDamage& predicted) override;
  int32_t ModifyTurnMana(DskDungeon*, DskCharacterObj*, int32_t value) override { return mana.value_or(value); }
  bool KeepsBlock(DskCharacterObj*) override { return keepsBlock; }
  bool KeepsCardsInHand(DskCharacterObj*) override { return Record("KeepsCardsInHand"), keepsHand; }
  void OnDiscardHand(DskDungeon*, DskCharacterObj*) override { Record("OnDiscardHand"); }
  void OnHandDiscarding(DskDungeon*, DskCharacterObj*) override { Record("OnHandDiscarding"); }
  bool CanBePlayed(DskCardContext) override { return playable; }
  bool IgnoresCostCheck(DskCardContext) override { return ignoresCost; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;

  static std::vector<std::string>& Log();

  bool global = false;
  std::optional<int16_t> monsterDamage;
  int32_t incomingExtra = 0;
  std::optional<int32_t> mana;
  bool keepsBlock = false, keepsHand = false, playable = true, ignoresCost = false;
  // ExecuteStep answers done at this call (from 1).
  int32_t stepsToFinish = 1;
  int32_t steps = 0;

 private:
  void Record(const std::string& call) { Log().push_back(GetName() + ":" + call); }
};

// Keeps the board busy while `busy`.
class BusyObject : public DskDungeonLogicObj {
 public:
  bool IsFinished(DskDungeon*) override { return false; }
  bool IsBusy() override { return busy; }
  bool busy = true;
};

class TurnFlowFixture : public MonsterBehaviourTest::MonsterFixture {
 protected:
  // Receives what the battle posts to the game object.
  struct GameRecorder : Vyr::Object {
    GameRecorder() : Object("game") {}
    int ProcessEvent(Vyr::VyrEvent* event) override;
    std::vector<int32_t> achievements;
  };

  void SetUp() override;
  void TearDown() override;

  // A new influence of a fresh class of that name in the hero's group, or the global one.
  FlowInfluence* Push(const std::string& name, bool global = false);
  // One battle frame.
  void Frame(float seconds = 0.016f) { controller->Update(seconds); }
  std::string StateName() const {
    return controller->GetState() ? controller->GetState()->GetClassName() : std::string("none");
  }
  // A card of the fixture's class with that id and cost.
  Vyr::StrongRef<DskCardInstance> Card(uint16_t id, int16_t cost = 1);

  Vyr::StrongRef<DskBattleControllerSingle> controller;
  DskInfluenceController* influences = nullptr;
  Vyr::StrongRef<GameRecorder> game;
  std::vector<Vyr::StrongRef<DskInfluenceClass>> classes;
};

}  // namespace TurnFlowTest
