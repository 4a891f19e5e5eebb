#pragma once
// A fresh root with an arena on a floor grid, a hero run state that forwards its piles' events to a
// battle controller, and a card class whose trigger lists record what runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "tests/support/fresh_root.h"

namespace BattleTest {

// A hero's run state: owns its piles (group 0) and artifacts (group 1, where a run state keeps
// them) and hands the piles' events to the battle.
class TestHero : public Vyr::DynGroupHelper<Vyr::Object>, public IDskBattleCharacter {
  VYR_DECLARE_CLASS(TestHero)
 public:
  explicit TestHero(std::string name = "hero");
  ~TestHero() override;

  DskCharacterDungeonComponent* GetDungeonComponent() override { return piles.Get(); }
  std::vector<DskCardInstance*> GetDeckCards() override { return deck; }
  std::vector<Vyr::Object*> GetCompanions() override { return companions; }
  int16_t GetCurrentHP() override { return 40; }
  int16_t GetMaxHP() override { return 50; }
  int32_t GetMapFloorIndex() override { return floor; }
  uint32_t GetSectorColor() override { return sectorColor; }
  void PushEnterLocationEvent(uint8_t kind) override { log.push_back("enter " + std::to_string(kind)); }
  void PushMarkerRunEvent(const std::string& text) override { log.push_back("marker " + text); }
  void CountHeroDeathSeen() override { ++deathsSeen; }
  void CountMonsterKilled() override { ++monstersKilled; }
  void PushScoreRunEvent(uint32_t type) override { scores.push_back(type); }
  std::string GetDungeonHierarchy() override { return hierarchy; }
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::StrongRef<DskCharacterDungeonComponent> piles;
  Vyr::Object* hub = nullptr;  // the battle controller, not owned
  std::vector<DskCardInstance*> deck;
  std::vector<Vyr::Object*> companions;
  std::vector<std::string> log;
  uint32_t sectorColor = 0xFF45723F;
  int deathsSeen = 0;
  int monstersKilled = 0;
  std::vector<uint32_t> scores;
  int32_t floor = 3;
  std::string hierarchy;  // the figure's hierarchy file; none by default

 private:
  Vyr::StdListDynGroup<Vyr::Object> children_;
  Vyr::StdListDynGroup<Vyr::Object> artifacts_;
};

// Records each run of its list as "<card name>:<list>".
class RecordingBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(RecordingBlock)
 public:
  explicit RecordingBlock(std::string name = "block") : DskCardBlockBase(std::move(name)) {}
  bool Prepare(DskCardContext context, uint32_t) override { return !refuse; }
  void Execute(DskCardContext context, EffectOrigin) override;
  void CollectResources(DskResourceList&) override {}
  static std::vector<std::string>& Runs();
  int list = 0;
  bool refuse = false;
};

// Records every call into the state in one shared log.
class TestState : public DskBattleState {
 public:
  TestState(std::string name_, std::vector<std::string>* log_, bool playerSide_ = false)
      : name(std::move(name_)), log(log_), playerSide(playerSide_) {}
  void OnEnterState(DskBattleControllerBase*) override { log->push_back(name + " enter"); }
  void OnExitState(DskBattleControllerBase*) override { log->push_back(name + " exit"); }
  void Update(float step, DskBattleControllerBase* controller) override;
  void ProcessEvent(Vyr::VyrEvent*, DskBattleControllerBase*) override { log->push_back(name + " event"); }
  bool IsPlayerSide() override { return playerSide; }
  ~TestState() override { log->push_back(name + " gone"); }

  std::string name;
  std::vector<std::string>* log;
  bool playerSide;
  // Set by the test: the state moves on to it in its next update.
  Vyr::StrongRef<DskBattleState> next;
};

// A figure controller that keeps one card's play on the board.
class HoldingController : public DskDungeonObjController {
 public:
  explicit HoldingController(DskCardParams* params_) : params(params_) {}
  bool UsesCardContext(const DskCardContext& context) override { return context.params == params; }
  DskCardParams* params;
};

class BattleFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A card of the recording class with that instance id, in no pile.
  Vyr::StrongRef<DskCardInstance> MakeCard(uint16_t id);
  // The hero's piles filled: `hand` cards in hand, `draw` in the draw pile, ids counted from `first`.
  void Fill(int hand, int draw, uint16_t first = 1);

  Vyr::StrongRef<DskDungeon> arena;
  Vyr::StrongRef<TestHero> hero;
  Vyr::StrongRef<DskCharacterObj> figure;
  Vyr::StrongRef<DskCardClass> cardClass;
};

}  // namespace BattleTest
