// The turn-begin contraptions: activations paced through their phase or after a card, the failure
// that ends a run, the activation queue as peers receive it, and how each member chooses and acts
// on its monsters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "game/rules/battle/influence_battle_state_single.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/blocks/influence_edit_blocks.h"
#include "game/rules/influences/damage_monsters_on_turn_begin_influence.h"
#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"
#include "game/rules/blocks/activate_influence_card_block.h"
#include "game/rules/influences/turn_begin_contraptions.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/monster_push_stun_controller.h"
#include "tests/game/rules/influences/contraption_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

class TurnBeginContraptionTest : public ContraptionFixture {
 protected:
  // A damage contraption hitting one monster per activation, paid with one screw.
  DskInfluenceClass* AddHammer(int32_t counter, const char* name = "hammer") {
    DskInfluenceClass* cls = AddContraption(name, "DskDamageMonstersOnTurnBeginInfluence", counter, 1);
    Set<ParamObjectBool>(cls, "Decerase counter on failed activation", true);
    Set<ParamObjectInt>(cls, "Count", 1);
    Set<ParamObjectInt>(cls, "Damage", 5);
    return cls;
  }
  // Keeps the monster's queue busy for that long.
  static void Occupy(DskMonsterObj* monster, uint32_t ms) {
    StrongRef<DskMonsterWaitController> wait(new DskMonsterWaitController(nullptr, ms));
    wait->startTime = monster->GetControllersEndTime();
    monster->PushController(wait.Get());
  }
  // The battle clock of every controller the monster received from now on, over `seconds` of frames
  // (or until `until` answers true).
  std::vector<uint32_t> WatchHits(DskMonsterObj* monster, float seconds, const std::function<bool()>& until = {}) {
    std::vector<uint32_t> times;
    uint32_t seen = monster->sequenceCounter;
    for (float t = 0; t < seconds && !(until && until()); t += 0.02f) {
      BoardFrame(0.02f);
      for (; seen < monster->sequenceCounter; ++seen) times.push_back(arena->battleClock);
    }
    return times;
  }
};

TEST_F(TurnBeginContraptionTest, ActivationsArePacedThroughThePhaseAndAfterCards) {
  StrongRef<DskMonsterObj> monster = AddMonsterAt(100, 0);
  arena->battleClock = 1000;

  // Counter 3 in phase 0: three activations at least 0.3 s apart, the first once the board is idle;
  // the phase ends only after the third and its 0.3 s.
  AddHammer(3);
  SetResource("screws", 4);
  auto* hammer = Push<DskDamageMonstersOnTurnBeginInfluence>("hammer");
  Occupy(monster.Get(), 600);
  const uint32_t busyUntil = monster->GetControllersEndTime();
  battle->SetState(new DskInfluenceBattleStateSingle(Phase::PHASE_TURN_START));
  auto* phaseState = battle->GetState();
  const std::vector<uint32_t> times = WatchHits(monster.Get(), 5.0f, [&] { return battle->GetState() != phaseState; });
  ASSERT_EQ(times.size(), 3u);
  EXPECT_GE(times[0], busyUntil);
  EXPECT_GE(times[1], times[0] + 300);
  EXPECT_GE(times[2], times[1] + 300);
  EXPECT_NE(battle->GetState(), phaseState);
  EXPECT_GE(arena->battleClock, times[2] + 300);
  EXPECT_EQ(Resource("screws"), 1);
  EXPECT_EQ(hammer->GetActivationSequence(), 3);
  battle->SetState(recorder.Get());

  // Resources for one of three: the second fails, lowers the counter and the third is not tried.
  SetResource("screws", 1);
  ClearQueues();
  const uint32_t before = monster->sequenceCounter;
  RunContraptionPhase(hammer, Phase::PHASE_TURN_START);
  EXPECT_EQ(monster->sequenceCounter - before, 1u);
  EXPECT_EQ(hammer->GetCounter(), 2);
  EXPECT_EQ(hammer->GetPendingActivations(), 0);
  EXPECT_EQ(Resource("screws"), 0);

  // A card during the heroes' turn adds counter activations that do not wait for the busy board:
  // the first 0.3 s after the card, the second 0.3 s later.
  SetResource("screws", 5);
  ClearQueues();
  Occupy(monster.Get(), 5000);
  DskActivateInfluenceCardBlock block;
  block.Execute(Context(), std::nullopt);
  const uint32_t cardTime = arena->battleClock;
  const std::vector<uint32_t> carded = WatchHits(monster.Get(), 1.5f);
  ASSERT_EQ(carded.size(), 2u);
  EXPECT_GE(carded[0], cardTime + 300);
  EXPECT_GE(carded[1], carded[0] + 300);
  EXPECT_LT(carded[1], cardTime + 1500);
  EXPECT_TRUE(arena->IsBusy());
  ClearQueues();

  // Marked for removal while card activations are pending, it carries them out before it goes.
  block.Execute(Context(), std::nullopt);
  hammer->MarkForRemoval();
  const std::vector<uint32_t> last =
      WatchHits(monster.Get(), 1.5f, [&] { return !HeroGroup()->FindInfluenceByClass("hammer"); });
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("hammer"), nullptr);
  EXPECT_GE(arena->battleClock, last[1] + 300 - 20);
  ClearQueues();

  // "Remove influence on failed activation": the failing card activation ends it at once.
  DskInfluenceClass* cls = AddHammer(2, "brittle_hammer");
  Set<ParamObjectBool>(cls, "Remove influence on failed activation", true);
  SetResource("screws", 0);
  Push<DskDamageMonstersOnTurnBeginInfluence>("brittle_hammer");
  block.Execute(Context(), std::nullopt);
  const std::vector<uint32_t> none =
      WatchHits(monster.Get(), 1.0f, [&] { return !HeroGroup()->FindInfluenceByClass("brittle_hammer"); });
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("brittle_hammer"), nullptr);
}

TEST_F(TurnBeginContraptionTest, PeersCarryOutOnlyNewActivationsWithTheDecidersTargets) {
  for (int i = 0; i < 4; ++i) AddMonsterAt(100.0f * float(i + 1), 0);
  DskInfluenceClass* cls = AddHammer(1);
  Set<ParamObjectInt>(cls, "Count", 2);
  Set<ParamObjectBool>(cls, "Nearest", false);
  Set<ParamObjectBool>(cls, "Furthest", false);
  SetResource("screws", 9);

  // The deciding peer chooses random targets; a second peer given its state hits the same ones.
  auto* decider = Push<DskDamageMonstersOnTurnBeginInfluence>("hammer");
  decider->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), figure->id});
  BoardFrame(0.02f);
  ASSERT_EQ(decider->GetQueue().size(), 1u);
  const std::vector<uint32_t> chosen = decider->GetQueue().front().targets;
  EXPECT_TRUE(decider->IsDirty());
  StrongRef<Vyr::VectorFile> state(new Vyr::VectorFile);
  ASSERT_TRUE(decider->EncodeState(state.Get()));
  BoardFrame(0.02f);
  ClearQueues();

  StrongRef<DskDamageMonstersOnTurnBeginInfluence> peer = Make<DskDamageMonstersOnTurnBeginInfluence>("hammer");
  peer->SetExecutedLocally(false);
  ASSERT_TRUE(Receive(peer.Get(), state.Get()));
  peer->Tick(battle.Get());
  EXPECT_EQ(peer->GetSelection(), chosen);
  for (auto& monster : monsters) {
    const bool isChosen = std::count(chosen.begin(), chosen.end(), monster->id) != 0;
    EXPECT_EQ(Hits(monster.Get()).size(), isChosen ? 1u : 0u);
  }
  // A peer never starts activations of its own, whatever it is told is pending.
  ASSERT_TRUE(Receive(peer.Get(), Record(peer.Get(), {}, 3).Get()));
  for (int i = 0; i < 20; ++i) BoardFrame(0.05f), peer->Tick(battle.Get());
  EXPECT_TRUE(peer->GetQueue().empty());
  EXPECT_EQ(Resource("screws"), 8);
  ClearQueues();

  // Sequence numbers: after 3, a record of 4 and 5 queues both; a later 3, or 5 again, queues none.
  const uint32_t a = monsters[0]->id, b = monsters[1]->id;
  StrongRef<DskDamageMonstersOnTurnBeginInfluence> receiver = Make<DskDamageMonstersOnTurnBeginInfluence>("hammer");
  receiver->SetExecutedLocally(false);
  struct Case {
    std::vector<Entry> entries;
    size_t queued;
  };
  const Case cases[] = {
      {{{{a}, 3}}, 1},
      {{{{a}, 4}, {{b}, 5}}, 2},
      {{{{a}, 3}}, 0},
      {{{{b}, 5}}, 0},
      {{{{a, b}, 6}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries.front().sequence);
    ASSERT_TRUE(Receive(receiver.Get(), Record(receiver.Get(), c.entries).Get()));
    EXPECT_EQ(receiver->GetQueue().size(), c.queued);
    receiver->Tick(battle.Get());
    EXPECT_TRUE(receiver->GetQueue().empty());
  }

  // Counts larger than the record can hold are refused before anything is queued.
  StrongRef<Vyr::VectorFile> whole = Record(receiver.Get(), {{{a, b}, 9}}, 2);
  const size_t idCountAt = whole->Bytes().size() - 16;
  struct Damage {
    size_t at;
    uint32_t value;
  };
  const Damage damaged[] = {{idCountAt - 4, 0x10000000u}, {idCountAt, 0x40000000u}, {idCountAt, 3u}};
  for (const Damage& d : damaged) {
    StrongRef<Vyr::VectorFile> bad(new Vyr::VectorFile);
    bad->Bytes() = whole->Bytes();
    std::memcpy(bad->Bytes().data() + d.at, &d.value, 4);
    VyrTest::LogCapture log;
    EXPECT_FALSE(Receive(receiver.Get(), bad.Get())) << d.at << " " << d.value;
    EXPECT_TRUE(receiver->GetQueue().empty());
    EXPECT_EQ(receiver->GetPendingActivations(), 0);
  }
  StrongRef<Vyr::VectorFile> cut(new Vyr::VectorFile);
  cut->Bytes().assign(whole->Bytes().begin(), whole->Bytes().end() - 2);
  EXPECT_FALSE(Receive(receiver.Get(), cut.Get()));
  EXPECT_TRUE(receiver->GetQueue().empty());
}

TEST_F(TurnBeginContraptionTest, MembersChooseAndStunOrHitTheirMonsters) {
  StrongRef<DskMonsterObj> near = AddMonsterAt(30, 100);
  StrongRef<DskMonsterObj> far = AddMonsterAt(40, -400);
  StrongRef<DskMonsterObj> middle = AddMonsterAt(250, -40);
  StrongRef<DskMonsterObj> stunnedBefore = AddMonsterAt(-200, -30);
  for (auto* attacker : {near.Get(), far.Get(), middle.Get()}) attacker->SetIntent(new DskMonsterAttackAction("strike"));
  stunnedBefore->turnsSinceStun = 1;  // stunned last turn
  figure->x = 50;  // in the sector of `near` alone
  figure->y = 300;

  DskInfluenceClass* damage = AddContraption("hammer", "DskDamageMonstersOnTurnBeginInfluence", 1, 0);
  Set<ParamObjectInt>(damage, "Damage", 5);
  DskInfluenceClass* stun = AddContraption("stunner", "DskStunMonstersOnTurnBeginInfluence", 1, 0);
  DskInfluenceClass* brillance = AddContraption("brillance", "DskBrillanceInfluence", 1, 0);
  Set<ParamObjectInt>(brillance, "Damage", 7);
  Set<ParamObjectInt>(brillance, "Stunned count", 2);

  struct Case {
    const char* what;
    DskInfluenceClass* cls;
    std::function<void()> configure;
    std::vector<uint32_t> chosen;  // in order; empty with `anyOf` set
    std::vector<uint32_t> anyOf;   // the chosen ones come from these, as many as `count`
    size_t count;
    size_t stuns, hits;
    uint8_t hitFlags;
  };
  const Case cases[] = {
      {"nearest first", damage, [&] {
         Set<ParamObjectInt>(damage, "Count", 2);
         Set<ParamObjectBool>(damage, "Nearest", true);
       }, {near->id, stunnedBefore->id}, {}, 2, 0, 2, 0},
      {"furthest first", damage, [&] {
         Set<ParamObjectBool>(damage, "Nearest", false);
         Set<ParamObjectBool>(damage, "Furthest", true);
       }, {far->id, middle->id}, {}, 2, 0, 2, 0},
      {"random, in the hero's sector only", damage, [&] {
         Set<ParamObjectBool>(damage, "Furthest", false);
         Set<ParamObjectBool>(damage, "Player sector", true);
         Set<ParamObjectInt>(damage, "Count", 9);
       }, {near->id}, {}, 1, 0, 1, 0},
      {"stuns a monster about to attack", stun, [&] {
         Set<ParamObjectBool>(stun, "With attack intent", true);
         Set<ParamObjectInt>(stun, "Count", 1);
       }, {}, {near->id, far->id, middle->id}, 1, 1, 0, 0},
      {"one stunned last turn is hit instead", stun, [&] {
         Set<ParamObjectBool>(stun, "With attack intent", false);
         Set<ParamObjectInt>(stun, "Count", 4);
         Set<ParamObjectInt>(stun, "Damage", 6);
       }, {}, {near->id, far->id, middle->id, stunnedBefore->id}, 4, 3, 1, 0},
      {"or left alone without damage", stun, [&] { Set<ParamObjectInt>(stun, "Damage", 0); },
       {}, {near->id, far->id, middle->id, stunnedBefore->id}, 4, 3, 0, 0},
      {"brillance stuns two attackers and pierces the unstunnable", brillance, [] {},
       {}, {stunnedBefore->id, near->id, far->id, middle->id}, 3, 2, 1, DskMonsterHitController::kPiercing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.configure();
    auto* contraption = Push<DskModifyMonstersOnTurnBeginInfluence>(c.cls->GetName());
    // The activation is chosen and carried out; what it gave the monsters stays in their queues.
    RunContraptionPhase(contraption, Phase::PHASE_TURN_START, false, 10);
    const std::vector<uint32_t>& chosen = contraption->GetSelection();
    ASSERT_EQ(chosen.size(), c.count);
    if (!c.chosen.empty()) {
      EXPECT_EQ(chosen, c.chosen);
    }
    for (uint32_t id : chosen)
      if (!c.anyOf.empty()) {
        EXPECT_NE(std::find(c.anyOf.begin(), c.anyOf.end(), id), c.anyOf.end()) << id;
      }
    size_t stuns = 0, hits = 0;
    for (auto& monster : monsters) {
      for (auto& controller : monster->queuedControllers)
        stuns += Vyr::Cast<DskMonsterPushStunController>(controller.Get()) != nullptr;
      for (DskMonsterHitController* hit : Hits(monster.Get())) {
        ++hits;
        EXPECT_EQ(hit->damageFlags, c.hitFlags);
        EXPECT_EQ(hit->swooshKind, 1u);
      }
    }
    EXPECT_EQ(stuns, c.stuns);
    EXPECT_EQ(hits, c.hits);
    if (c.cls == brillance) {
      EXPECT_EQ(chosen.front(), stunnedBefore->id);
    }
    contraption->MarkForRemoval();
    ClearQueues();
    Frame(0.01f);
  }
}

TEST_F(TurnBeginContraptionTest, AHitBeyondWhatAHitCarriesIsHeldThereNotWrapped) {
  StrongRef<DskMonsterObj> near = AddMonsterAt(30, 100);
  figure->x = 50;
  figure->y = 300;
  DskInfluenceClass* damage = AddContraption("hammer", "DskDamageMonstersOnTurnBeginInfluence", 1, 0);
  Set<ParamObjectInt>(damage, "Count", 1);
  Set<ParamObjectBool>(damage, "Nearest", true);
  for (const auto& [set, dealt] : {std::pair<int32_t, uint16_t>{70000, 32767}, {-5, 0}}) {
    SCOPED_TRACE(set);
    Set<ParamObjectInt>(damage, "Damage", set);
    auto* contraption = Push<DskModifyMonstersOnTurnBeginInfluence>("hammer");
    RunContraptionPhase(contraption, Phase::PHASE_TURN_START, false, 10);
    const std::vector<DskMonsterHitController*> hits = Hits(near.Get());
    if (dealt > 0) {
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(hits[0]->damage, dealt);
    } else {
      for (DskMonsterHitController* hit : hits) EXPECT_EQ(hit->damage, 0);
    }
    contraption->MarkForRemoval();
    ClearQueues();
    Frame(0.01f);
  }
}

}  // namespace
}  // namespace InfluenceTest
