#pragma once
// The battle fixture with monsters on the board, a card whose parameter block the context points
// at, and an action effect kind that records its spawns.
#include <string>
#include <vector>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_delay_spawner.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace BlocksTest {

// Records each spawn as "<operation> <where>" in one shared log.
class RecordingEffect : public DskActionFXBase {
  VYR_DECLARE_CLASS(RecordingEffect)
 public:
  explicit RecordingEffect(std::string name = "effect", float delay_ = 0.0f) : DskActionFXBase(std::move(name)) {
    delay = delay_;
  }
  bool IsTargetted() override { return false; }
  bool IsDependent() override { return dependent; }
  void SpawnDungObj(EmwDungeonBase*, float x, float y, float, float) override;
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float, float) override;
  void SpawnDependentDungObj(EmwDungeonBase*, float x, float y, float, float, Vyr::RefObj*) override;
  void SpawnDependentDungObj(EmwDungeonBase*, EmwDungObj* target, float, float, Vyr::RefObj*) override;
  void CollectResources(DskResourceList&) override {}
  static std::vector<std::string>& Spawns();
  bool dependent = false;
};

// Records its passes as "<name> prepare" and "<name> execute" and refuses to prepare on demand.
class ProbeBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(ProbeBlock)
 public:
  explicit ProbeBlock(std::string name = "probe", bool refuse_ = false)
      : DskCardBlockBase(std::move(name)), refuse(refuse_) {}
  bool Prepare(DskCardContext context, uint32_t) override;
  void Execute(DskCardContext context, EffectOrigin) override;
  bool Validate() override { return valid; }
  void CollectResources(DskResourceList&) override {}
  static std::vector<std::string>& Calls();
  bool refuse = false;
  bool valid = true;
  // Added to this channel in each execute (none when -1).
  int addChannel = -1;
  int16_t add = 0;
};

// Records "<name>=<value of its channel>" at every execute (and, when asked, every prepare), and
// the effect origins it was given.
class ValueProbe : public DskCardBlockBase {
 public:
  ValueProbe(std::string name, int channel_, bool logPrepare_ = false)
      : DskCardBlockBase(std::move(name)), channel(channel_), logPrepare(logPrepare_) {}
  bool Prepare(DskCardContext context, uint32_t) override;
  void Execute(DskCardContext context, EffectOrigin origin) override;
  void CollectResources(DskResourceList&) override {}
  static std::vector<std::string>& Log();
  int channel;
  bool logPrepare;
  std::vector<EffectOrigin> origins;
};

class BlocksFixture : public BattleTest::BattleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  Vyr::StrongRef<DskMonsterObj> AddMonster(uint32_t id, float x = 500.0f, float y = 500.0f);
  // The played card: in the hero's played pile, with instance id 7.
  DskCardContext Context();
  // The block, held, with its ids assigned from 1.
  template <class B>
  Vyr::StrongRef<B> Numbered(B* block) {
    Vyr::StrongRef<B> held(block);
    int32_t counter = 1;
    held->AssignIds(counter);
    return held;
  }
  // The delay spawners on the board.
  std::vector<DskActionFXDelaySpawner*> Spawners();

  Vyr::StrongRef<DskCardInstance> played;
  std::vector<Vyr::StrongRef<DskMonsterObj>> monsters;
};

}  // namespace BlocksTest
