// Freeze, stun and push-stun; the on-damage answers; the battle-start and push-action features;
// the buff on hit.
#include <gtest/gtest.h>

#include "game/rules/content/influence_events.h"
#include "game/rules/monsters/monster_action_move.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_feature_buff_on_hit.h"
#include "game/rules/monsters/monster_feature_on_battle_start_push_action.h"
#include "game/rules/monsters/monster_feature_on_damage.h"
#include "game/rules/monsters/monster_feature_on_damage_perform_action.h"
#include "game/rules/monsters/monster_feature_on_damage_return_damage.h"
#include "game/rules/monsters/monster_feature_push_action.h"
#include "game/rules/monsters/monster_action_buff.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_freeze_controller.h"
#include "game/rules/monsters/monster_push_stun_controller.h"
#include "game/rules/monsters/monster_stun_controller.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "engine/gui/tooltip_system.h"
#include "tests/game/rules/monsters/monster_fixture.h"
#include "game/rules/edges/game_edges.h"

namespace {

using MonsterBehaviourTest::TestLeaf;
using Vyr::StrongRef;

// Builds a 40 HP monster on a board that counts as the server, gives its class features or
// actions, triggers them by a direct call or by damage, and reads the result from the monster's
// queues, stored values and log. Most tests stop at what has been queued and don't run the queued
// controllers, so they clear the queue themselves when a second step has to be judged alone. The
// helpers here put features into the monster's class and turn the two queues into plain lists that
// can be compared.
class BattleFeaturesTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    arena->SetServer(true);
    monster->SetMonsterClass(monsterClass.Get());
    // Hit points are written after the class is assigned, so the tests start from 40 of 40
    // whatever the assignment does to them. Percentages further down rest on this 40.
    monster->hitPoints = monster->maxHitPoints = 40;
  }
  // Puts a feature into the monster's class and hands the same pointer back for further setup.
  // Each call sets the hit points to 40 of 40 again, so a test that needs other values has to
  // write them after its last call.
  template <class T>
  T* AddFeature(T* feature) {
    monsterClass->InsertObject(feature, DskMonsterClass::FEATURES, 1);
    // The class is assigned again because its feature list has just changed.
    monster->SetMonsterClass(monsterClass.Get());
    monster->hitPoints = monster->maxHitPoints = 40;
    return feature;
  }
  // A leaf of the test kind put into the feature's group.
  static TestLeaf* FeatureLeaf(Vyr::Object* feature, const char* name, bool accepts, Vyr::VyrGroup group) {
    auto* leaf = new TestLeaf(name);
    leaf->accepts = accepts;
    // InsertObject answers with the group the leaf ended up in, so a leaf that lands in another
    // group fails here and not later as a puzzling empty queue. It is an EXPECT because gtest's
    // ASSERT macros can't be used in a function that returns a value.
    EXPECT_EQ(feature->InsertObject(leaf, group, 1), group);
    return leaf;
  }
  // Names are copied out in queue order, so a comparison checks the order of the actions as well
  // as which ones are there.
  std::vector<std::string> Pending() {
    std::vector<std::string> names;
    for (auto& action : monster->GetPendingActions()) names.push_back(action->GetName());
    return names;
  }
  // The intent indices of the queued intent choices, front first.
  std::vector<int32_t> ChosenIntents() {
    std::vector<int32_t> out;
    // Controllers of other kinds fail the cast and are skipped. An empty result therefore means
    // that no intent choice is queued, not that the queue is empty.
    for (auto& entry : monster->queuedControllers)
      if (auto* choose = Vyr::Cast<DskMonsterChooseIntentController>(entry.Get())) out.push_back(choose->intentIndex);
    return out;
  }
};

// ---- freeze and stun ----

TEST_F(BattleFeaturesTest, TwoPushStunsMakeOneStunThatTakesTheStunActionAndGivesTheIntentBack) {
  auto* intent = AddIntent(new DskMonsterSpecialAction("pause"));
  // Ids have to be assigned before the intent and the stun action are asked for theirs, since the
  // checks below compare those ids with the queued and saved indices.
  monsterClass->AssignBlockIds();
  monster->SetIntent(intent);
  const int32_t stunId = monsterClass->GetStun()->GetId();

  StrongRef<DskMonsterPushStunController> first(new DskMonsterPushStunController());
  StrongRef<DskMonsterPushStunController> second(new DskMonsterPushStunController());
  // The push-stun is started by hand. Its start puts a stun controller into the monster's parallel
  // slot for stuns, and that stun queues the choice of the class's stun action.
  first->NotifyStart(arena.Get(), monster.Get());
  auto* stun = Vyr::Cast<DskMonsterStunController>(
      monster->GetParallelController(DskMonsterObjController::TYPE_STUN));
  ASSERT_NE(stun, nullptr);
  // The second push-stun meets a running stun. The same controller object must stay in the slot
  // and no second choice may be queued, or the intent saved by the first would be at risk of being
  // replaced by the stun action.
  second->NotifyStart(arena.Get(), monster.Get());
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_STUN), stun);
  EXPECT_EQ(ChosenIntents(), std::vector<int32_t>{stunId});
  EXPECT_TRUE(stun->hadIntent);
  // The saved index is unsigned while ids are signed, hence the cast.
  EXPECT_EQ(stun->savedIntentIndex, static_cast<uint32_t>(intent->GetId()));
  EXPECT_TRUE(monster->IsStunned());
  EXPECT_EQ(monster->turnsSinceStun, 0);
  EXPECT_FALSE(monster->CanBeStunned(arena.Get()));
  // The turn count decides here: 0 and 1 refuse a new stun and 2 allows it, even though the first
  // stun is still running at this point.
  monster->turnsSinceStun = 1;
  EXPECT_FALSE(monster->CanBeStunned(arena.Get()));
  monster->turnsSinceStun = 2;
  EXPECT_TRUE(monster->CanBeStunned(arena.Get()));

  // Removes the choice of the stun action, so the one found after the stop can only come from the
  // stop itself.
  monster->queuedControllers.clear();
  ASSERT_TRUE(monster->StopParallelController(arena.Get(), stun));
  EXPECT_FALSE(monster->IsStunned());
  // The intent it had is preferred, so it is the one chosen again.
  EXPECT_EQ(ChosenIntents(), std::vector<int32_t>{intent->GetId()});
}

// A monster that isn't authoritative still shows the stunned state, but choosing intents is left
// to the side that decides. Neither the start nor the stop of the stun may queue a choice, and the
// stop must not leave a preferred intent behind either.
TEST_F(BattleFeaturesTest, AGuestStunChangesTheLookButQueuesNoChoice) {
  monsterClass->AssignBlockIds();
  monster->authoritative = false;
  StrongRef<DskMonsterPushStunController> push(new DskMonsterPushStunController());
  push->NotifyStart(arena.Get(), monster.Get());
  EXPECT_TRUE(monster->IsStunned());
  EXPECT_TRUE(ChosenIntents().empty());
  auto* stun = monster->GetParallelController(DskMonsterObjController::TYPE_STUN);
  ASSERT_NE(stun, nullptr);
  monster->StopParallelController(arena.Get(), stun);
  EXPECT_TRUE(ChosenIntents().empty());
  EXPECT_FALSE(monster->GetPreferredIntent().has_value());
}

// Stunning a frozen monster, or freezing a stunned one, is an achievement; either state alone is not.
TEST_F(BattleFeaturesTest, StunnedAndFrozenTogetherIsAnnounced) {
  // Stands in as the game's event handler and counts one kind of achievement. The event's kind is
  // compared first, and && stops there on a mismatch, so the cast to Event is made for achievement
  // events only.
  struct Recorder : Vyr::Object {
    Recorder() : Object("game") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      if (event->kind == &DskAchievementEvents::kTag &&
          static_cast<Vyr::Event*>(event)->param == DskAchievementEvents::KIND_STUNNED_AND_FROZEN)
        ++count;
      return 1;
    }
    int count = 0;
  };
  StrongRef<Recorder> recorder(new Recorder);
  DskGameEvents::BindHandler(recorder.Get());
  monster->authoritative = false;  // no choice of intent to queue
  struct Case {
    bool freezeLast, otherOn;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "freeze last " << c.freezeLast << ", other state " << c.otherOn);
    // Cleared before the two setters, so an announcement made by them would be counted too and
    // break the expected 0 or 1.
    recorder->count = 0;
    // Sets the state that is not started last to otherOn and the other one to off, which also
    // wipes what the previous case left. For {true, true} the monster is stunned and not frozen,
    // then the freeze starts and one event is expected.
    monster->SetFrozen(!c.freezeLast && c.otherOn);
    monster->SetStunned(c.freezeLast && c.otherOn);
    StrongRef<DskMonsterObjController> last;
    if (c.freezeLast)
      last = new DskMonsterFreezeController();
    else
      last = new DskMonsterStunController();
    last->NotifyStart(arena.Get(), monster.Get());
    EXPECT_EQ(recorder->count, c.otherOn ? 1 : 0);
  }
  // The handler is bound through a static call and would stay bound after this test, so it is
  // taken back before the recorder's reference goes out of scope.
  DskGameEvents::BindHandler(nullptr);
}

TEST_F(BattleFeaturesTest, AFreezeLastsUntilStoppedAndAFrozenMoveOnlyThaws) {
  StrongRef<DskMonsterFreezeController> freeze(new DskMonsterFreezeController());
  // Started through the monster rather than by NotifyStart, because the test is also about the
  // slot: a second controller of the same type is refused with false while the first one runs.
  ASSERT_TRUE(monster->StartParallelController(freeze.Get(), arena.Get()));
  EXPECT_TRUE(monster->IsFrozen());
  StrongRef<DskMonsterFreezeController> again(new DskMonsterFreezeController());
  EXPECT_FALSE(monster->StartParallelController(again.Get(), arena.Get()));
  StrongRef<TestLeaf> observer(new TestLeaf("observer"));
  // The attempt to move uses up the freeze: the call reports false, and both the frozen state and
  // the controller in the slot are gone afterwards.
  EXPECT_FALSE(DskDungeonHelpers::MoveMonsterTo(arena.Get(), monster.Get(), 1.0f, 0, observer.Get(), {900, 900}));
  EXPECT_FALSE(monster->IsFrozen());
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE), nullptr);
}

// ---- on damage ----

TEST_F(BattleFeaturesTest, OnDamageEntriesTriggerWithinTheirBounds) {
  using Bound = DskMonsterFeatureOnDamage_PerformAction::Bound;
  struct Case {
    const char* what;
    // An empty optional means that this amount isn't limited. Total is HP lost plus damage
    // absorbed by block, and each bound that is set must hold.
    std::optional<Bound> total, hp, block;
    int32_t hpLost, absorbed;
    bool triggers;
  };
  const Case cases[] = {
      {"a fully blocked hit", {}, {}, {}, 0, 4, true},
      {"a hit that changes nothing", {}, {}, {}, 0, 0, false},
      {"below the HP bound", {}, Bound{5, 10}, {}, 4, 0, false},
      {"at the HP bound's low end", {}, Bound{5, 10}, {}, 5, 0, true},
      {"at the HP bound's high end", {}, Bound{5, 10}, {}, 10, 0, true},
      {"total over its bound", Bound{0, 6}, {}, {}, 4, 3, false},
      {"block within its bound", {}, {}, Bound{2, 3}, 1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<DskMonsterFeatureOnDamage_PerformAction> entry(new DskMonsterFeatureOnDamage_PerformAction("entry"));
    entry->totalBound = c.total;
    entry->hpBound = c.hp;
    entry->blockBound = c.block;
    // Both ends of a bound belong to it, so 5 and 10 pass for {5, 10} and 4 doesn't. For the
    // total, 4 lost and 3 absorbed make 7, which is over 6. A hit of 0 and 0 is refused even with
    // no bounds set.
    EXPECT_EQ(entry->ShouldTrigger(arena.Get(), monster.Get(), nullptr, c.hpLost, c.absorbed), c.triggers);
  }
}

TEST_F(BattleFeaturesTest, ReturnDamageFollowsItsInputMode) {
  struct Case {
    // Selects the input: 0 takes HP lost plus block, 1 the HP lost, 2 the block.
    uint8_t mode;
    float multiplier;
    int32_t extra, hpLost, absorbed, value;
  };
  const Case cases[] = {
      {0, 0.0f, 1, 7, 3, 1},   // the defaults return 1 whatever the damage
      {1, 0.5f, 0, 7, 3, 3},   // half of 7 HP
      {0, 0.5f, 0, 7, 3, 5},   // half of 10
      {2, 2.0f, 1, 7, 3, 7},   // twice the block, plus 1
      {9, 1.0f, 0, 7, 3, 10},  // an unknown mode takes the total
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
    StrongRef<DskMonsterFeatureOnDamage_ReturnDamage> entry(new DskMonsterFeatureOnDamage_ReturnDamage("return"));
    entry->inputMode = c.mode;
    entry->SetInputMultiplier(c.multiplier);
    entry->SetExtra(c.extra);
    // The input is multiplied, the fraction dropped, and the extra added. In mode 1 with 0.5, 7 HP
    // give 3.5 and so 3; in mode 2 with 2.0 and an extra of 1, 3 absorbed give 6 + 1 = 7.
    EXPECT_EQ(entry->GetValue(arena.Get(), monster.Get(), nullptr, c.hpLost, c.absorbed), c.value);
  }
  StrongRef<DskMonsterFeatureOnDamage_ReturnDamage> entry(new DskMonsterFeatureOnDamage_ReturnDamage("return"));
  // Negative settings are raised to 0 by the setters.
  entry->SetInputMultiplier(-2);
  entry->SetExtra(-5);
  EXPECT_EQ(entry->GetInputMultiplier(), 0.0f);
  EXPECT_EQ(entry->GetExtra(), 0);
}

TEST_F(BattleFeaturesTest, ASurvivedHitStoresTheAttackerAndValueAndQueuesTheAnswer) {
  auto* feature = AddFeature(new DskMonsterFeatureOnDamage("thorns"));
  auto* entry = new DskMonsterFeatureOnDamage_ReturnDamage("return");
  entry->inputMode = DskMonsterFeatureOnDamage_ReturnDamage::INPUT_HP;
  entry->SetInputMultiplier(0.5f);
  // With no extra, the value to be stored is just half the HP lost: 7 * 0.5 = 3.5, kept as 3.
  entry->SetExtra(0);
  auto* answer = new TestLeaf("answer");
  entry->InsertObject(answer, DskMonsterFeatureOnDamage_PerformAction::ACTION, 1);
  feature->InsertObject(entry, DskMonsterFeatureOnDamage::ACTIONS, 1);
  // Assigned once more, since the entry and its answer went in after AddFeature had set the class.
  monster->SetMonsterClass(monsterClass.Get());
  // 30 HP survive the hit of 7, and without block all 7 are lost as HP, which is the input this
  // entry reads.
  monster->hitPoints = 30;
  monster->block = 0;

  // The hit itself runs the features.
  EXPECT_EQ(monster->TakeDamage(figure.Get(), DskMonsterObj::Hit{7, 0}, arena.Get(), nullptr, ""), 1);
  EXPECT_EQ(feature->GetStoredAttackerId(monster.Get()), figure->id);
  EXPECT_EQ(feature->GetStoredValue(monster.Get()), 3);
  EXPECT_EQ(Pending(), std::vector<std::string>{"answer"});

  struct Case {
    const char* what;
    bool server;
    int32_t hp;
  };
  // Each case switches off one condition: the first has enough HP but isn't on the server, the
  // second is on the server but leaves the monster at 0 HP.
  for (const Case c : {Case{"a guest board", false, 30}, Case{"a killing hit", true, 0}}) {
    SCOPED_TRACE(c.what);
    arena->SetServer(c.server);
    monster->hitPoints = c.hp;
    // Had the features run, 9 HP lost would have stored 4 and queued a second answer. The 3 and
    // the single pending action are what the first hit left.
    DskMonsterFeatureOnDamage::RunAll(arena.Get(), monster.Get(), figure.Get(), 9, 0);
    EXPECT_EQ(feature->GetStoredValue(monster.Get()), 3);
    EXPECT_EQ(Pending().size(), 1u);
  }
}

TEST_F(BattleFeaturesTest, AnOnDamageFeatureNeedsAnEntryAndTakesThreeCounters) {
  auto* feature = AddFeature(new DskMonsterFeatureOnDamage("thorns"));
  // With no entry yet, validation fails and writes one message that names the feature.
  EXPECT_FALSE(feature->Validate());
  EXPECT_EQ(log->Count("Object 'thorns': action is not set"), 1u);
  auto* entry = new DskMonsterFeatureOnDamage_PerformAction("entry");
  entry->InsertObject(new DskMonsterActionMove("step"), DskMonsterFeatureOnDamage_PerformAction::ACTION, 1);
  feature->InsertObject(entry, DskMonsterFeatureOnDamage::ACTIONS, 1);
  monsterClass->AssignBlockIds();
  EXPECT_TRUE(feature->Validate());
  // The feature's own three counters plus one for the move action inside its entry.
  EXPECT_EQ(feature->GetTotalSequenceCounters(), 4);
  auto* step = Vyr::Cast<DskMonsterActionMove>(entry->GetAction());
  // Counters are handed out in one run, the feature's three first, so the nested action starts at
  // an offset of 3. An overlap would let the two overwrite each other's stored numbers.
  EXPECT_EQ(step->GetFirstSequenceCounterIndex(), feature->GetFirstSequenceCounterIndex() + 3);
  // The class finds the action by id although it sits two levels down, inside an entry of a
  // feature.
  EXPECT_EQ(monsterClass->FindAction(step->GetId()), step);
}

// ---- battle start and push action ----

TEST_F(BattleFeaturesTest, PushActionFeaturesQueueTheirChoicesInListOrder) {
  // All three features live in the same class, and the middle one keeps no actions. It shows that
  // a feature with nothing to choose is logged and passed over without stopping those after it.
  auto* first = AddFeature(new DskMonsterFeaturePushAction("first"));
  auto* empty = AddFeature(new DskMonsterFeaturePushAction("empty"));
  auto* second = AddFeature(new DskMonsterFeaturePushAction("second"));
  FeatureLeaf(first, "a", true, DskMonsterFeaturePushAction::ACTIONS);
  FeatureLeaf(first, "declines", false, DskMonsterFeaturePushAction::ACTIONS);
  FeatureLeaf(second, "b", true, DskMonsterFeaturePushAction::ACTIONS);
  (void)empty;
  // One static call serves all features of the monster's class. In the first feature the leaf that
  // declines adds nothing to the queue and no log line, because "a" was there to be chosen.
  DskMonsterFeaturePushAction::Execute(monster.Get(), arena.Get());
  EXPECT_EQ(Pending(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log->Count("DskMonsterFeaturePushAction::Execute -> No action selected"), 1u);
}

TEST_F(BattleFeaturesTest, BattleStartQueuesOnlyWhereTheBoardDecides) {
  auto* feature = AddFeature(new DskMonsterFeatureOnBattleStart_PushAction("opening"));
  FeatureLeaf(feature, "declines", false, DskMonsterFeatureOnBattleStart_PushAction::ACTIONS);
  FeatureLeaf(feature, "opening_move", true, DskMonsterFeatureOnBattleStart_PushAction::ACTIONS);
  // The same feature is run twice, first where the board doesn't decide. That run must leave the
  // queue empty, so the single entry found later comes from the server run.
  arena->SetServer(false);
  feature->Execute(arena.Get(), monster.Get());
  EXPECT_TRUE(Pending().empty());
  arena->SetServer(true);
  feature->Execute(arena.Get(), monster.Get());
  EXPECT_EQ(Pending(), std::vector<std::string>{"opening_move"});
  // Checked after both runs, so being skipped on a guest board must not be logged as a failed
  // selection.
  EXPECT_EQ(log->Count("No action selected"), 0u);

  // This one never joins a class. Execute works on the object it is called on, and with no actions
  // it logs that nothing was selected.
  StrongRef<DskMonsterFeatureOnBattleStart_PushAction> nothing(new DskMonsterFeatureOnBattleStart_PushAction("none"));
  nothing->Execute(arena.Get(), monster.Get());
  EXPECT_EQ(log->Count("DskMonsterFeatureOnBattleStart_PushAction::Execute -> No action selected"), 1u);
}

// ---- buff on hit ----

TEST_F(BattleFeaturesTest, BuffOnHitFollowsTheHPLostWithinItsRange) {
  StrongRef<DskMonsterFeatureBuffOnHit> buff(new DskMonsterFeatureBuffOnHit("rage"));
  buff->inputMultiplier = 0.5f;
  buff->extra = 1;
  buff->SetValueRange({2, 4});
  struct Case {
    int32_t hpLost, amount;
  };
  for (const Case c : {Case{1, 2}, Case{6, 4}, Case{12, 4}, Case{4, 3}}) {
    SCOPED_TRACE(c.hpLost);
    // The amount is HP lost * 0.5 + 1, held within 2 to 4. Losing 1 gives 1.5 and is lifted to 2,
    // losing 4 gives 3 untouched, and losing 12 gives 7 and is cut to 4.
    EXPECT_EQ(buff->GetAmount(c.hpLost), c.amount);
  }
  // With the ends the wrong way round, the low end is kept and the high end raised to it, so {5,
  // 3} becomes {5, 5}.
  buff->SetValueRange({5, 3});
  EXPECT_EQ(buff->GetValueRange().x, 5);
  EXPECT_EQ(buff->GetValueRange().y, 5);
}

TEST_F(BattleFeaturesTest, BuffOnHitQueuesTheControllerOfItsType) {
  struct Case {
    uint8_t type;
    uint8_t controllerType;
    int32_t change;
    uint32_t durationMs;
  };
  const Case cases[] = {
      {1, DskMonsterObjController::TYPE_STRENGTH, 3, 250},
      {3, DskMonsterObjController::TYPE_MAX_HP, 3, 500},
      {4, DskMonsterObjController::TYPE_HP, 3, 500},
      {5, DskMonsterObjController::TYPE_HP, 1, 500},  // 3 % of 40
      {7, DskMonsterObjController::TYPE_BLOCK, 3, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    // A fresh class for each case, since Execute runs the features of the whole class and those of
    // earlier cases would queue controllers as well.
    monsterClass = new DskMonsterClass("ghoul");
    auto* buff = AddFeature(new DskMonsterFeatureBuffOnHit("rage"));
    buff->type = c.type;
    buff->inputMultiplier = 1.0f;
    monster->queuedControllers.clear();
    // 3 HP lost at a multiplier of 1 make an amount of 3. Type 5 reads that as a percentage of the
    // maximum: 3 % of 40 is 1.2, which becomes 1.
    DskMonsterFeatureBuffOnHit::Execute(monster.Get(), 3);
    ASSERT_EQ(monster->queuedControllers.size(), 1u);
    DskDungeonObjController* queued = monster->queuedControllers[0].Get();
    EXPECT_EQ(queued->GetTypeId(), c.controllerType);
    // The monster counts as the source of its own buff.
    EXPECT_EQ(queued->sourceId, monster->id);
    // Strength changes come in a controller class of their own, so the change and duration are
    // read through whichever of the two casts fits.
    if (auto* value = dynamic_cast<DskMonsterValueController*>(queued)) {
      EXPECT_EQ(value->change, c.change);
      EXPECT_EQ(value->duration, c.durationMs);
    } else if (auto* strength = Vyr::Cast<DskMonsterStrengthController>(queued)) {
      EXPECT_EQ(strength->change, c.change);
      EXPECT_EQ(strength->duration, c.durationMs);
    }
  }
  monsterClass = new DskMonsterClass("ghoul");
  // A type with no controller queues nothing and is logged with the class name and the type
  // number.
  AddFeature(new DskMonsterFeatureBuffOnHit("odd"))->type = 9;
  monster->queuedControllers.clear();
  DskMonsterFeatureBuffOnHit::Execute(monster.Get(), 3);
  EXPECT_TRUE(monster->queuedControllers.empty());
  EXPECT_EQ(log->Count("DskMonsterFeatureBuffOnHit::Execute -> failed to create controller (ghoul, 9)"), 1u);
}

TEST(MonsterBuffs, EachTypeChangesItsTargetAsTheTableSays) {
  StrongRef<DskMonsterObj> target(new DskMonsterObj);
  target->maxHitPoints = 40;
  struct Case {
    uint8_t type;
    int32_t hp, value, change;
  };
  const Case cases[] = {
      {1, 10, 5, 5}, {2, 10, 5, 0}, {3, 10, 5, 5}, {4, 10, 5, 5},
      {5, 10, 50, 20}, {6, 10, 50, 10}, {6, 30, 50, -10}, {7, 10, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " hp " << c.hp);
    target->hitPoints = c.hp;
    // Type 5 takes a percentage of the maximum: 50 % of 40 is 20, whatever the current HP. Type 6
    // aims at that level, so it gives +10 from 10 HP and -10 from 30. Type 2 has no amount and
    // reports 0.
    EXPECT_EQ(DskMonsterBuffs::GetChange(c.type, c.value, target.Get()), c.change);
  }
  // The types run from 1 to 7; the numbers on either side give no controller, and callers have to
  // expect null.
  EXPECT_EQ(DskMonsterBuffs::CreateController(0, 5, target.Get(), true, 0), nullptr);
  EXPECT_EQ(DskMonsterBuffs::CreateController(8, 5, target.Get(), true, 0), nullptr);
}

}  // namespace

namespace {

// ---- the buff action ----

class BuffActionTest : public BattleFeaturesTest {
 protected:
  // Creates a further monster 50 to the right of the main one, with a class of its own that
  // carries the family name. The position is taken when the call is made, so a test that moves the
  // main monster does that first. The returned pointer is plain; the two vectors keep the monster
  // and its class alive until TearDown.
  DskMonsterObj* Other(int32_t hp, const char* family = "ghouls") {
    StrongRef<DskMonsterObj> other = DskMonsterObj::CreateOn(*arena, 0, 0);
    auto* cls = new DskMonsterClass("other");
    cls->familyName = family;
    classes.emplace_back(cls);
    other->SetMonsterClass(cls);
    other->maxHitPoints = 40;
    other->hitPoints = hp;
    other->SetPos(monster->x + 50, monster->y);
    others.push_back(other);
    return other.Get();
  }
  void TearDown() override {
    // Monsters are released before the classes they use, and both before the base fixture is torn
    // down. Left to the destructors, the vectors would go in reverse order of declaration, classes
    // first.
    others.clear();
    classes.clear();
    BattleFeaturesTest::TearDown();
  }
  std::vector<StrongRef<DskMonsterObj>> others;
  std::vector<StrongRef<DskMonsterClass>> classes;
};

TEST_F(BuffActionTest, HealsTargetOnlyMonstersThatNeedThem) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t value, hp;
    bool chosen;
  };
  const Case cases[] = {
      {"a heal at full HP", 4, 5, 40, false},
      {"a heal of 0 at full HP", 4, 0, 40, true},
      {"a heal when hurt", 4, 5, 39, true},
      {"up to half from a quarter", 6, 50, 10, true},
      {"up to half from three quarters", 6, 50, 30, false},
      {"strength always", 1, 3, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    monster->hitPoints = c.hp;
    StrongRef<DskMonsterActionBuff> buff(new DskMonsterActionBuff("buff"));
    buff->type = c.type;
    buff->value = c.value;
    // The action offers itself only if it finds a target. Type 6 with 50 aims at 20 of 40 HP, so
    // 10 HP qualifies and 30 doesn't. A type 4 heal is declined at full HP, but not when its value
    // is 0.
    EXPECT_EQ(buff->GetMonsterAction(arena.Get(), monster.Get()) != nullptr, c.chosen);
  }
  monster->hitPoints = 10;
  StrongRef<DskMonsterActionBuff> upTo(new DskMonsterActionBuff("buff"));
  upTo->type = 6;
  upTo->value = 50;
  upTo->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  auto* heal = dynamic_cast<DskMonsterValueController*>(monster->queuedControllers[0].Get());
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->GetTypeId(), DskMonsterObjController::TYPE_HP);
  // From 10 HP up to 50 % of 40 is a change of 10, not the 50 set as value.
  EXPECT_EQ(heal->change, 10);
}

TEST_F(BuffActionTest, OthersAreFilteredLimitedAndCanBreakTheBuff) {
  DskMonsterObj* a = Other(9);
  DskMonsterObj* b = Other(3);
  DskMonsterObj* c = Other(7, "rats");
  DskMonsterObj* d = Other(3);
  StrongRef<DskMonsterActionBuff> buff(new DskMonsterActionBuff("rally"));
  buff->buffOthers = true;
  buff->buffSelf = false;
  // Without a filter or limit, the targets come in the order in which the monsters were created.
  EXPECT_EQ(buff->CollectTargets(arena.Get(), monster.Get()), (std::vector<DskMonsterObj*>{a, b, c, d}));
  buff->familyFilter = "ghouls";
  EXPECT_EQ(buff->CollectTargets(arena.Get(), monster.Get()), (std::vector<DskMonsterObj*>{a, b, d}));
  buff->familyFilter.clear();
  buff->limitOthers = true;
  // The limit keeps the monsters with the least HP: of 9, 3, 7 and 3 these are b and d.
  buff->maxOthers = 2;
  EXPECT_EQ(buff->CollectTargets(arena.Get(), monster.Get()), (std::vector<DskMonsterObj*>{b, d}));
  buff->limitOthers = false;
  // The others stand 50 away, so a range of 10 leaves none of them. With breakWhenNoOthers that
  // cancels the whole buff, the performer's own share included; without it the performer is still
  // buffed.
  buff->maxDistance = 10.0f;
  buff->buffSelf = true;
  buff->breakWhenNoOthers = true;
  EXPECT_TRUE(buff->CollectTargets(arena.Get(), monster.Get()).empty());
  EXPECT_EQ(buff->GetMonsterAction(arena.Get(), monster.Get()), nullptr);
  buff->breakWhenNoOthers = false;
  EXPECT_EQ(buff->CollectTargets(arena.Get(), monster.Get()), std::vector<DskMonsterObj*>{monster.Get()});
}

// The prediction of a buff changes the predicted numbers of its targets still standing, by type.
TEST_F(BuffActionTest, APredictionChangesTheTargetsPredictedNumbersByType) {
  DskMonsterObj* other = Other(20);  // max HP 40
  DskMonsterObj* fallen = Other(20);
  // Differs from the predicted strength of 5, so that type 2 visibly goes back to the base value
  // and not to the prediction.
  other->baseStrength = 2;
  struct Case {
    uint8_t type;
    DskMonsterPrediction expected;  // for `other`, predicted from strength 5, HP 30 of max 32
  };
  const Case cases[] = {
      {1, {other, 9, 30, 32, false}},   // strength + 4
      {2, {other, 2, 30, 32, false}},   // back to the base strength
      {3, {other, 5, 30, 36, false}},   // max HP + 4
      {4, {other, 5, 32, 32, false}},   // HP + 4, within the predicted max
      {5, {other, 5, 31, 32, false}},   // 4 % of the real max HP 40 is 1: HP + 1
      {6, {other, 5, 30, 32, false}},   // up to 4 % of 40: HP 20 needs nothing, so no target
      {7, {other, 5, 30, 32, false}},   // block changes no prediction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    StrongRef<DskMonsterActionBuff> buff(new DskMonsterActionBuff("rally"));
    buff->buffOthers = true;
    buff->buffSelf = false;
    buff->type = c.type;
    buff->value = 4;
    // The fallen monster has 20 real HP and passes as a target, but its row is marked dead and
    // must stay as it was. The performer's row shows that a monster which isn't a target is left
    // alone.
    std::vector<DskMonsterPrediction> table = {{other, 5, 30, 32, false}, {fallen, 5, 30, 32, true},
                                               {monster.Get(), 5, 30, 32, false}};
    // The rows are changed in place. Type 4 adds 4 to the predicted 30 and stops at the predicted
    // maximum of 32, while type 6 picks its targets by their real HP.
    buff->PredictOutcome(arena.Get(), monster.Get(), table);
    EXPECT_EQ(table[0].strength, c.expected.strength);
    EXPECT_EQ(table[0].hitPoints, c.expected.hitPoints);
    EXPECT_EQ(table[0].maxHitPoints, c.expected.maxHitPoints);
    EXPECT_EQ(table[1].strength, 5);  // marked dead
    EXPECT_EQ(table[1].hitPoints, 30);
    EXPECT_EQ(table[2].strength, 5);  // not a target
  }
}

TEST_F(BuffActionTest, ABuffOfOnlyOthersWaitsOnThePerformerAndAResetHasNoObserver) {
  DskMonsterObj* other = Other(20);
  StrongRef<DskMonsterActionBuff> buff(new DskMonsterActionBuff("rally"));
  buff->buffOthers = true;
  buff->buffSelf = false;
  buff->type = 7;
  buff->value = 4;
  buff->SetDuration(0.5f);
  // The target gets the block change without an observer. The performer, which receives no buff
  // itself, gets a wait of the action's duration instead, and that wait carries the observer; 0.5
  // seconds become 500 ms.
  buff->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(other->queuedControllers.size(), 1u);
  EXPECT_EQ(other->queuedControllers[0]->GetTypeId(), DskMonsterObjController::TYPE_BLOCK);
  EXPECT_EQ(other->queuedControllers[0]->Observers().size(), 0u);
  EXPECT_EQ(other->queuedControllers[0]->sourceId, monster->id);
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  auto* wait = Vyr::Cast<DskMonsterWaitController>(monster->queuedControllers[0].Get());
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->duration, 500u);
  EXPECT_EQ(wait->Observers().size(), 1u);

  monster->queuedControllers.clear();
  StrongRef<DskMonsterActionBuff> reset(new DskMonsterActionBuff("regrow"));
  reset->type = 2;
  reset->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  // A reset is queued on the performer itself, yet no observer is attached to it, unlike the wait
  // above.
  EXPECT_EQ(monster->queuedControllers[0]->Observers().size(), 0u);
  auto* strength = Vyr::Cast<DskMonsterStrengthController>(monster->queuedControllers[0].Get());
  ASSERT_NE(strength, nullptr);
  EXPECT_TRUE(strength->resetToBase);

  monster->queuedControllers.clear();
  StrongRef<DskMonsterActionBuff> odd(new DskMonsterActionBuff("odd"));
  odd->type = 9;
  odd->PerformAction(arena.Get(), monster.Get());
  EXPECT_EQ(log->Count("DskMonsterActionBuff::PerformAction -> failed to create controller (ghoul, 9)"), 1u);
}

// With a range, hovering the monster long enough puts down a circle of that range that follows it
// and outlines the monsters inside; held-back tooltips take both away again. A marker of another
// kind is not the buff's to move or remove.
TEST_F(BuffActionTest, AHoveredRangedBuffShowsItsRangeAndOutlinesTheMonstersInside) {
  // Placed before the others are created, because Other puts them relative to this position:
  // inside ends up at 550.
  monster->SetPos(500, 500);
  DskMonsterObj* inside = Other(40);  // 50 away
  DskMonsterObj* outside = Other(40);
  outside->SetPos(900, 500);
  StrongRef<DskMonsterActionBuff> buff(new DskMonsterActionBuff("rally"));
  // Long enough to count as hovering, so the missing range is the only reason for no marker.
  // Further down, 0.4 with a range is still too short.
  monster->hoverTime = 0.5f;
  buff->UpdateIndicator(arena.Get(), monster.Get());
  EXPECT_FALSE(monster->intentMarker.IsAlive()) << "no range, no indicator";

  buff->maxDistance = 150.0f;
  monster->hoverTime = 0.4f;
  buff->UpdateIndicator(arena.Get(), monster.Get());
  EXPECT_FALSE(monster->intentMarker.IsAlive());
  EXPECT_EQ(inside->outlines.Find(DskMonsterActionBuff::kOutlineEntry), nullptr);

  monster->hoverTime = 0.5f;
  buff->UpdateIndicator(arena.Get(), monster.Get());
  // The test holds its own reference so that it can still look at the circle after the monster's
  // marker has let go of it.
  StrongRef<DskCircleRendererObj> circle(monster->intentMarker.GetAs<DskCircleRendererObj>());
  ASSERT_NE(circle.Get(), nullptr);
  EXPECT_TRUE(circle->IsInScene());
  EXPECT_FLOAT_EQ(circle->centreX, 500);
  EXPECT_FLOAT_EQ(circle->circleRadius, 150);
  EXPECT_EQ(circle->color, Vyr::Color(0x64EDEA1Au));
  // The owner ties the circle to this buff.
  EXPECT_EQ(circle->fade.owner.Get(), buff.Get());
  DskOutlineSet::Entry* outline = inside->outlines.Find(DskMonsterActionBuff::kOutlineEntry);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->color, Vyr::Color(0xFFEDEA1Au));
  EXPECT_TRUE(inside->outlines.active);
  EXPECT_EQ(outside->outlines.Find(DskMonsterActionBuff::kOutlineEntry), nullptr);

  // The same circle follows the monster.
  monster->SetPos(520, 500);
  buff->UpdateIndicator(arena.Get(), monster.Get());
  // The existing circle is moved; a new one for each update would fail this comparison.
  EXPECT_EQ(monster->intentMarker.Get(), circle.Get());
  EXPECT_FLOAT_EQ(circle->centreX, 520);

  {
    // The tooltip system isn't passed to the buff, which still notices it while it exists. The
    // inner scope ends the hold, so the later update outlines monsters again with the hover time
    // unchanged.
    Vyr::TooltipSystem tooltips;
    tooltips.suppressed = true;
    buff->UpdateIndicator(arena.Get(), monster.Get());
  }
  EXPECT_FALSE(monster->intentMarker.IsAlive());
  EXPECT_EQ(circle->fade.life, 0.0f);  // fades out and leaves the board by itself
  EXPECT_EQ(inside->outlines.Find(DskMonsterActionBuff::kOutlineEntry), nullptr);

  StrongRef<DskConeRendererObj> cone(new DskConeRendererObj());
  // The marker slot now holds something other than a circle. The update leaves it in place but
  // still outlines the monsters in range.
  monster->intentMarker = cone.Get();
  buff->UpdateIndicator(arena.Get(), monster.Get());
  EXPECT_EQ(monster->intentMarker.Get(), cone.Get());
  EXPECT_NE(inside->outlines.Find(DskMonsterActionBuff::kOutlineEntry), nullptr);
  // The hover has ended, but clean-up goes by the circle. With a cone in the slot the buff removes
  // neither the marker nor the outlines.
  monster->hoverTime = 0.0f;
  buff->UpdateIndicator(arena.Get(), monster.Get());
  EXPECT_EQ(monster->intentMarker.Get(), cone.Get());
  EXPECT_NE(inside->outlines.Find(DskMonsterActionBuff::kOutlineEntry), nullptr);  // left to expire
}

}  // namespace
