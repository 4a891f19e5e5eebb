#pragma once
// The influence fixture with what the turn, mana, draw and block rules need: the hero's pile events
// reach the battle as in a battle, the draw requests that reach the battle are recorded, cards and
// monsters are made in a line, and the value changes queued on a figure can be read back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/rules/battle/battle_state.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/influence_fixture.h"

namespace InfluenceTest {

// Hands every event of the piles it holds to the battle, as a hero's run state does.
class PileRelay : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(PileRelay)
 public:
  PileRelay(DskBattleControllerBase* battle_, DskCharacterDungeonComponent* piles);
  ~PileRelay() override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

 private:
  DskBattleControllerBase* battle_;
  Vyr::StdListDynGroup<Vyr::Object> held_;
};

// Records what reaches the battle from the influences: the draw requests the heroes' turn would
// serve and the uses the influence bar would show.
class RecordingState : public DskBattleState {
 public:
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase*) override;
  std::vector<std::pair<uint32_t, int32_t>> drawRequests;
  int used = 0;
};

class TurnRuleFixture : public InfluenceFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class P, class V>
  static void Set(DskInfluenceClass* cls, const char* name, V value) {
    P* param = cls->FindParam<P>(name);
    ASSERT_NE(param, nullptr) << name;
    param->value = value;
  }
  // A card of the class with that id, added to one of the hero's piles.
  DskCardInstance* AddCardTo(DskCardClass* cls, uint8_t pile, uint16_t id);
  // A living monster figure at the point.
  Vyr::StrongRef<DskMonsterObj> AddMonster(float x, float y);
  // Another hero figure with its own piles and HP.
  struct Ally {
    Vyr::StrongRef<Hero> hero;
    Vyr::StrongRef<DskCharacterObj> figure;
  };
  Ally AddAlly(const std::string& name, int16_t hp = 30);
  // BeginExecute, then ExecuteStep in 0.1 s frames until done; the number of steps taken.
  int RunPhase(DskInfluenceInstanceBase* influence, int32_t phase);
  // The changes of the value controllers of that kind queued on the figure, in order.
  template <class C>
  static std::vector<int32_t> Queued(DskMultiplayerObj* figure) {
    std::vector<int32_t> changes;
    for (auto& controller : figure->queuedControllers)
      if (auto* value = Vyr::Cast<C>(controller.Get())) changes.push_back(value->change);
    return changes;
  }
  // The uses the influences reported since the last call.
  int TakeUsed();

  Vyr::StrongRef<PileRelay> relay;
  Vyr::StrongRef<RecordingState> recorder;
};

}  // namespace InfluenceTest
