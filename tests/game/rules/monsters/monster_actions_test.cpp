// The action base as the leaves use it (numbering, repeat rule, skip chance, validation, stored
// form), the special, stun, escape and move leaves, and the binding of the action kinds.
#include <gtest/gtest.h>

#include "game/rules/board/battle_events.h"

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/monsters/dummy_operand.h"
#include "game/rules/monsters/monster_action_conditional.h"
#include "game/rules/monsters/monster_action_escape.h"
#include "game/rules/monsters/monster_action_move.h"
#include "game/rules/monsters/monster_action_sequence.h"
#include "game/rules/monsters/monster_action_stun.h"
#include "game/rules/monsters/monster_escape_controller.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"
#include "tests/game/rules/monsters/monster_fixture.h"

namespace {

using MonsterBehaviourTest::TestLeaf;
using Vyr::StrongRef;

// An effect that records where it was spawned and lists one resource named after itself.
class RecordingEffect : public DskActionFXBase {
  VYR_DECLARE_CLASS(RecordingEffect)
 public:
  explicit RecordingEffect(std::string name) : DskActionFXBase(std::move(name)) {}
  // Reporting itself as targeted goes with the overload that records. The one that takes bare
  // coordinates does nothing, so an effect spawned without a target would leave targets empty.
  bool IsTargetted() override { return true; }
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override {}
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float, float) override { targets.push_back(target); }
  void CollectResources(DskResourceList& list) override { list.push_back(GetName()); }
  std::vector<EmwDungObj*> targets;
};

VYR_IMPLEMENT_CLASS(RecordingEffect, "MonsterActionsTestEffect", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingEffect, DskActionFXBase))

class MonsterActionsTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  // The controllers queued on the monster, front first.
  std::vector<DskMonsterObjController*> Queued() {
    std::vector<DskMonsterObjController*> out;
    for (auto& entry : monster->queuedControllers) out.push_back(Vyr::Cast<DskMonsterObjController>(entry.Get()));
    return out;
  }
  // Runs a controller as the monster's queue will: begin, then finish.
  void RunFront() {
    StrongRef<DskMonsterObjController> front(Queued().front());
    front->NotifyStart(arena.Get(), monster.Get());
    front->NotifyFinish(arena.Get(), monster.Get());
  }
};

// These three exist in the class before a test adds an intent, and they are reached through their
// own getters. Special type 0 is the plain wait.
TEST_F(MonsterActionsTest, TheBuiltInsAreAWaitAMoveAndAStun) {
  auto* wait = Vyr::Cast<DskMonsterSpecialAction>(monsterClass->GetFallbackWait());
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->specialType, 0);
  EXPECT_NE(Vyr::Cast<DskMonsterActionMove>(monsterClass->GetMoveIfNoTarget()), nullptr);
  EXPECT_NE(Vyr::Cast<DskMonsterActionStun>(monsterClass->GetStun()), nullptr);
}

// Ids run over the built-ins first, 0 to 2, then over the added intents with a parent before its
// children: the sequence is 3 and its members 4 and 5. Sequence counters have a numbering of their
// own, given to the nodes that need one: the built-in move has 0 and the sequence 1, hence two in
// total.
TEST_F(MonsterActionsTest, ASequenceOfTwoSpecialActionsNumbersItsNodesAfterTheBuiltIns) {
  auto* sequence = AddIntent(new DskMonsterActionSequence("rotation"));
  auto* first = new DskMonsterSpecialAction("first");
  auto* second = new DskMonsterSpecialAction("second");
  sequence->InsertObject(first, DskMonsterIntentListAction::INTENTS, 1);
  sequence->InsertObject(second, DskMonsterIntentListAction::INTENTS, 1);
  // Numbering comes after the tree is complete, as it walks the nodes that are there at the time.
  // The monster takes the class later still, because the number of its counters comes from this
  // step.
  monsterClass->AssignBlockIds();
  EXPECT_EQ(monsterClass->GetFallbackWait()->GetId(), 0);
  EXPECT_EQ(monsterClass->GetMoveIfNoTarget()->GetId(), 1);
  EXPECT_EQ(monsterClass->GetMoveIfNoTarget()->GetFirstSequenceCounterIndex(), 0);
  EXPECT_EQ(monsterClass->GetStun()->GetId(), 2);
  EXPECT_EQ(sequence->GetId(), 3);
  EXPECT_EQ(sequence->GetFirstSequenceCounterIndex(), 1);
  EXPECT_EQ(first->GetId(), 4);
  EXPECT_EQ(second->GetId(), 5);
  EXPECT_EQ(monsterClass->GetTotalSequenceCounters(), 2);
  EXPECT_EQ(monsterClass->FindAction(5), second);
  EXPECT_EQ(monsterClass->FindAction(3), sequence);
  monster->SetMonsterClass(monsterClass.Get());
  EXPECT_EQ(monster->GetSequenceCounters(), (std::vector<int16_t>{-1, -1}));
  // Counters outside the vector read as not started and are never written.
  monster->SetSequenceCounter(2, 5);
  EXPECT_EQ(monster->GetSequenceCounter(2), -1);
  EXPECT_EQ(monster->GetSequenceCounter(-1), -1);
}

TEST_F(MonsterActionsTest, RepeatRuleLooksAtTheNewestFinishedActions) {
  auto* bite = AddIntent(new DskMonsterSpecialAction("bite"));
  auto* other = AddIntent(new DskMonsterSpecialAction("other"));
  auto* leaf = AddIntent(new TestLeaf("leaf"));
  struct Case {
    int32_t count;
    uint8_t type;
    // Oldest first, in the order of the appends, so the last entry is the newest. In {other, leaf,
    // bite} a count of 2 looks at bite and leaf.
    std::vector<DskMonsterActionBase*> history;
    bool blocked;
  };
  // The type picks what is compared: 0 the class, 1 the prefix, 2 the node itself. Type 2 works
  // the other way round from the first two: it blocks when the newest entries are all nodes other
  // than this one, so {leaf, other} blocks and {bite, other} does not. A count of 0 switches the
  // rule off, and the unknown type 5 does not block even with five equal entries.
  const Case cases[] = {
      {0, 0, {bite, bite}, false},
      {2, 0, {bite, other}, true},         // same class
      {2, 0, {other, leaf, bite}, false},  // the newest two differ in class
      {3, 0, {bite, bite}, false},         // shorter history never blocks
      {2, 2, {leaf, other}, true},         // both are other nodes
      {2, 2, {bite, other}, false},
      {2, 1, {bite, other}, true},         // same prefix
      {5, 5, {bite, bite, bite, bite, bite}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << int(c.type) << " " << c.history.size());
    monster->SetMonsterClass(monsterClass.Get());
    // A new monster starts with an empty history, so entries of the case before cannot count here.
    monster = DskMonsterObj::CreateOn(*arena, 0, 0);
    for (DskMonsterActionBase* entry : c.history) monster->AppendToActionHistory(entry);
    bite->repeatControlCounter = c.count;
    bite->repeatCheckType = c.type;
    EXPECT_EQ(DskMonsterActionRules::IsRepeatLimitReached(bite, monster.Get()), c.blocked);
    // The same answer is expected through the choice itself: a blocked action gives null.
    EXPECT_EQ(Choose(bite) == nullptr, c.blocked);
  }
  // Up to now both special actions shared their default prefix, which is why type 1 blocked on
  // {bite, other}. With a prefix of its own, the newest entry no longer matches and the same
  // history lets bite through.
  other->utfPrefixOverride = "different";
  monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->AppendToActionHistory(bite);
  monster->AppendToActionHistory(other);
  bite->repeatControlCounter = 2;
  bite->repeatCheckType = 1;
  EXPECT_FALSE(DskMonsterActionRules::IsRepeatLimitReached(bite, monster.Get()));
}

TEST_F(MonsterActionsTest, SkipChanceRefusesWhenTheDrawIsBelowIt) {
  auto* wait = AddIntent(new DskMonsterSpecialAction("wait"));
  EXPECT_FALSE(wait->CanFail());
  // CanFail says whether a refusal is possible at all. A skip chance above 0 is enough for it, and
  // so is a repeat count, as the end of the test shows.
  wait->skipChance = 1.0f;
  EXPECT_TRUE(wait->CanFail());
  EXPECT_EQ(Choose(wait), nullptr);
  wait->skipChance = 0.5f;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Vyr::SharedRandomEngine().seed(seed);
    // The copy yields the number that the shared generator will give next without moving it on, so
    // the test knows the draw that Choose is about to make. It has to be taken after the seeding
    // and before the choice.
    Vyr::RandomEngine peek = Vyr::SharedRandomEngine();
    // Dividing by 2^32 maps the 32-bit draw to the range from 0 to 1. A draw of 0x40000000 gives
    // 0.25, below 0.5, and the action is refused; 0xC0000000 gives 0.75 and it is chosen.
    float u = static_cast<float>(peek.Next()) * (1.0f / 4294967296.0f);
    EXPECT_EQ(Choose(wait) == nullptr, u < 0.5f) << seed;
  }
  wait->skipChance = 0;
  // At a chance of 0 no draw lies below it, so fifty choices in a row succeed whatever state the
  // generator is in.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Choose(wait), wait);
  wait->repeatControlCounter = 1;
  EXPECT_TRUE(wait->CanFail());
}

TEST_F(MonsterActionsTest, BaseValidationChecksTheTextureThenThePrefix) {
  Vyr::StrongRef<TestLeaf> leaf(new TestLeaf("claw"));
  EXPECT_TRUE(leaf->Validate());
  // The hyphen is what fails. The underscore and the capital letter in the next prefix are
  // accepted, so the second failure comes from the texture path alone.
  leaf->utfPrefixOverride = "claw-2";
  EXPECT_FALSE(leaf->Validate());
  // Counting to exactly 1 also shows that the successful validation before it logged no such
  // message.
  EXPECT_EQ(log->Count("Object 'claw': Prefix <claw-2> can contain only alphanumeric and '_' characters!"), 1u);
  leaf->utfPrefixOverride = "Claw_2";
  leaf->texturePathOverride = "textures\\missing.tex";
  EXPECT_FALSE(leaf->Validate());
  EXPECT_EQ(log->Count("Object 'claw': Path <textures\\missing.tex> is not a valid file path!"), 1u);
}

TEST_F(MonsterActionsTest, DefaultsOfTheLeaves) {
  struct Case {
    DskMonsterActionBase* action;
    const char* prefix;
    int32_t sprite;
  };
  StrongRef<DskMonsterSpecialAction> wait(new DskMonsterSpecialAction("w")), look(new DskMonsterSpecialAction("l")),
      odd(new DskMonsterSpecialAction("o"));
  // Type 0 stays with wait, 1 turns the special action into the escape look, and 7 is a value
  // without a meaning: it gets an empty prefix but still the same sprite as type 1.
  look->specialType = 1;
  odd->specialType = 7;
  StrongRef<DskMonsterActionMove> flank(new DskMonsterActionMove("f")), reposition(new DskMonsterActionMove("r")),
      shift(new DskMonsterActionMove("s"));
  reposition->type = 1;
  shift->type = 2;
  StrongRef<DskMonsterActionStun> stun(new DskMonsterActionStun("stun"));
  StrongRef<DskMonsterActionEscape> escape(new DskMonsterActionEscape("e"));
  const Case cases[] = {
      {wait.Get(), "spec_action_wait", 256}, {look.Get(), "spec_action_escape", 255}, {odd.Get(), "", 255},
      {stun.Get(), "action_stun", 418},      {escape.Get(), "action_escape", 255},    {flank.Get(), "action_move_flank", 254},
      {reposition.Get(), "action_move_reposition", 252}, {shift.Get(), "action_move_shift", 251},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.action->GetDefaultUtfPrefix(), c.prefix);
    EXPECT_EQ(c.action->GetDefaultSpriteId(), c.sprite);
    EXPECT_EQ(c.action->GetDefaultTexturePath(), "textures\\dsk_gui.tex");
  }
  // The stun offers itself to no choice: GetMonsterAction gives null although CanFail is false.
  // Code that takes CanFail as a promise of an action must not count on it for the stun.
  EXPECT_FALSE(stun->CanFail());
  EXPECT_EQ(stun->GetMonsterAction(arena.Get(), monster.Get()), nullptr);
  EXPECT_FALSE(reposition->CanFail());
  // A move's CanFail depends on its type: the default flank can come to nothing, while
  // repositioning reports that it cannot.
  EXPECT_TRUE(flank->CanFail());
  // The read-only properties show the defaults.
  auto* property = look->GetClass()->FindValueProperty("Default sprite id");
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->GetText(look.Get()), "255");
}

TEST_F(MonsterActionsTest, SpecialActionPausesFromTheBattleClockAndPlaysItsEffectsAtTheBeginning) {
  auto* wait = AddIntent(new DskMonsterSpecialAction("wait"));
  // The monster's queue is empty, so the pause starts at the battle clock. A second one queues
  // behind the first: 5000 + 300 = 5300.
  arena->battleClock = 5000;
  wait->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(Queued().size(), 1u);
  auto* pause = Vyr::Cast<DskMonsterWaitController>(Queued().front());
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->duration, 300u);
  EXPECT_EQ(pause->startTime, 5000u);
  EXPECT_EQ(pause->sequence, 1u);
  // The one observer is how the action hears its pause begin, which is the moment its effects
  // play.
  EXPECT_EQ(pause->Observers().size(), 1u);
  // The action keeps no timer. It reports RUNNING while the monster still has controllers queued
  // and FINISHED once the queue is empty, as the end of the test shows.
  EXPECT_EQ(wait->UpdateAction(0.1f, arena.Get(), monster.Get()), DskMonsterActionBase::RUNNING);

  // Special type 1 pauses for 1000 ms where type 0 pauses for 300.
  wait->specialType = 1;
  wait->PerformAction(arena.Get(), monster.Get());
  auto* longer = Vyr::Cast<DskMonsterWaitController>(Queued().back());
  EXPECT_EQ(longer->duration, 1000u);
  EXPECT_EQ(longer->startTime, 5300u);  // after the first pause
  monster->queuedControllers.clear();
  EXPECT_EQ(wait->UpdateAction(0.1f, arena.Get(), monster.Get()), DskMonsterActionBase::FINISHED);
}

TEST_F(MonsterActionsTest, StunActionPausesEndsTheStunAndFinishesAtOnce) {
  auto* stun = Vyr::Cast<DskMonsterActionStun>(monsterClass->GetStun());
  monster->SetMonsterClass(monsterClass.Get());
  // A parallel controller is found by its type id, so a controller with nothing but that id is
  // enough to stand as a running stun.
  struct StunType : DskMonsterObjController {
    uint8_t GetTypeId() override { return TYPE_STUN; }
  };
  StrongRef<DskMonsterObjController> running(new StunType);
  monster->SetParallelController(arena.Get(), running.Get());
  // The pause is expected to start at the monster's own time, 700, whereas the special action's
  // test sets the arena's battle clock.
  monster->time = 700;
  stun->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Vyr::Cast<DskMonsterWaitController>(Queued().front())->duration, 300u);
  EXPECT_EQ(Queued().front()->startTime, 700u);
  // Performing the action is what takes the stun controller away; the 300 ms pause is still in the
  // queue at this point.
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_STUN), nullptr);
  // Unlike the special action, the stun does not wait for its pause: it is finished while the
  // pause is still queued.
  EXPECT_EQ(stun->UpdateAction(0, arena.Get(), monster.Get()), DskMonsterActionBase::FINISHED);
  // Even with the pause already gone the action does not wait for ever.
  monster->queuedControllers.clear();
  EXPECT_EQ(stun->UpdateAction(0, arena.Get(), monster.Get()), DskMonsterActionBase::FINISHED);
}

TEST_F(MonsterActionsTest, EscapeWaitsItsDelayThenLeavesUnlessFrozen) {
  auto* escape = AddIntent(new DskMonsterActionEscape("flee"));
  escape->transitionType = 3;
  // The delay is in seconds and becomes a wait of 1500 ms. The escape controller starts where that
  // wait ends: 100 + 1500 = 1600.
  escape->SetDelay(1.5f);
  monster->time = 100;
  escape->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(Queued().size(), 2u);
  auto* pause = Vyr::Cast<DskMonsterWaitController>(Queued()[0]);
  auto* leave = Vyr::Cast<DskMonsterEscapeController>(Queued()[1]);
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(pause->duration, 1500u);
  EXPECT_EQ(pause->startTime, 100u);
  // The action observes the pause and not the escape controller, so its effects on the monster
  // play when the delay begins and not when the monster leaves.
  EXPECT_EQ(pause->Observers().size(), 1u);
  EXPECT_EQ(leave->startTime, 1600u);
  EXPECT_EQ(leave->transitionType, 3);
  EXPECT_EQ(leave->Observers().size(), 0u);

  // A negative delay reads back as 0, also through the property.
  auto* delay = escape->GetClass()->FindValueProperty("Delay");
  ASSERT_NE(delay, nullptr);
  // SetText accepts the text and reports success. The value is held at 0, so a caller cannot tell
  // from the result that it was changed.
  EXPECT_TRUE(delay->SetText(escape, "-2"));
  EXPECT_FLOAT_EQ(escape->GetDelay(), 0.0f);
  // A delay past what the clock can hold waits as long as it can.
  monster->queuedControllers.clear();
  escape->SetDelay(1e30f);
  escape->PerformAction(arena.Get(), monster.Get());
  // 1e30 seconds is far beyond 32 bits, so the wait is held at 4294967295 ms, the highest value a
  // duration can have.
  EXPECT_EQ(Vyr::Cast<DskMonsterWaitController>(Queued()[0])->duration, 4294967295u);

  // Frozen: the freeze is stopped, a short pause follows and the monster stays.
  monster->queuedControllers.clear();
  struct FreezeType : DskMonsterObjController {
    uint8_t GetTypeId() override { return TYPE_FREEZE; }
  };
  StrongRef<DskMonsterObjController> freeze(new FreezeType);
  // The freeze is looked up by type id among the parallel controllers, so this bare one is enough
  // to make the monster count as frozen.
  monster->SetParallelController(arena.Get(), freeze.Get());
  escape->PerformAction(arena.Get(), monster.Get());
  // A single entry means that no escape controller was queued: the monster stays. The 200 ms pause
  // has no observer either, so the escape's effects do not play for an attempt that the freeze
  // used up.
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Vyr::Cast<DskMonsterWaitController>(Queued()[0])->duration, 200u);
  EXPECT_EQ(Queued()[0]->Observers().size(), 0u);
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE), nullptr);
}

TEST_F(MonsterActionsTest, StoredFormsRoundTripAndCheckTheirVersions) {
  StrongRef<DskMonsterActionEscape> escape(new DskMonsterActionEscape("flee"));
  // The fields get distinct, unusual values so that one that is not stored, or is read in
  // another's place, shows after loading.
  escape->weight = 2.5f;
  escape->skipChance = 0.25f;
  escape->repeatControlCounter = 3;
  escape->repeatCheckType = 2;
  escape->spriteIdOverride = 9;
  escape->texturePathOverride = "textures\\x.tex";
  escape->utfPrefixOverride = "flee_now";
  escape->intentFx = "effects\\fear.vyr";
  escape->SetDelay(0.75f);
  escape->transitionType = 4;
  // The chained action is part of the stored tree too and comes back as a child under its own
  // name.
  escape->InsertObject(new DskMonsterSpecialAction("after"), DskMonsterActionBase::ACTION_CHAIN);
  StrongRef<DskMonsterActionEscape> loaded =
      ContentTest::Adopt<DskMonsterActionEscape>(ContentTest::LoadTree(ContentTest::SaveTree(escape.Get())));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_FLOAT_EQ(loaded->weight, 2.5f);
  EXPECT_FLOAT_EQ(loaded->skipChance, 0.25f);
  EXPECT_EQ(loaded->repeatControlCounter, 3);
  EXPECT_EQ(loaded->repeatCheckType, 2);
  EXPECT_EQ(loaded->spriteIdOverride, 9);
  EXPECT_EQ(loaded->texturePathOverride, "textures\\x.tex");
  EXPECT_EQ(loaded->utfPrefixOverride, "flee_now");
  EXPECT_EQ(loaded->intentFx, "effects\\fear.vyr");
  EXPECT_FLOAT_EQ(loaded->GetDelay(), 0.75f);
  EXPECT_EQ(loaded->transitionType, 4);
  ASSERT_NE(loaded->GetChainedAction(), nullptr);
  EXPECT_EQ(loaded->GetChainedAction()->GetName(), "after");

  StrongRef<DskMonsterActionSequence> sequence(new DskMonsterActionSequence("turns"));
  sequence->startMin = 1;
  sequence->startMax = 2;
  sequence->numberOfActions = 4;
  sequence->walkMode = 3;
  sequence->incrementOnFail = true;
  // The three stuns and the conditional added after them have to come back in this order, because
  // a sequence walks its members by position.
  for (const char* name : {"a", "b", "c"})
    sequence->InsertObject(new DskMonsterActionStun(name), DskMonsterIntentListAction::INTENTS, 1);
  // Nesting a conditional checks child lists within child lists: its operand and both branches
  // have to land in the right list again, with "yes" under true and "no" under false.
  auto* conditional = new DskMonsterActionConditional("if");
  conditional->combineMode = 1;
  conditional->InsertObject(new DskDummyOperand("t"), DskMonsterActionConditional::OPERANDS, 1);
  conditional->InsertObject(new DskMonsterActionStun("yes"), DskMonsterActionConditional::INTENTS_TRUE, 1);
  conditional->InsertObject(new DskMonsterActionStun("no"), DskMonsterActionConditional::INTENTS_FALSE, 1);
  sequence->InsertObject(conditional, DskMonsterIntentListAction::INTENTS, 1);
  StrongRef<DskMonsterActionSequence> back =
      ContentTest::Adopt<DskMonsterActionSequence>(ContentTest::LoadTree(ContentTest::SaveTree(sequence.Get())));
  ASSERT_NE(back.Get(), nullptr);
  EXPECT_EQ(back->startMin, 1);
  EXPECT_EQ(back->startMax, 2);
  EXPECT_EQ(back->numberOfActions, 4);
  EXPECT_EQ(back->walkMode, 3);
  EXPECT_TRUE(back->incrementOnFail);
  std::vector<std::string> names;
  // Comparing the names as one list catches a lost, doubled or moved member in a single check.
  for (DskMonsterActionBase* child : back->Intents().Members()) names.push_back(child->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "if"}));
  auto* backIf = Vyr::Cast<DskMonsterActionConditional>(back->Intents().Members().back());
  ASSERT_NE(backIf, nullptr);
  EXPECT_EQ(backIf->combineMode, 1);
  EXPECT_EQ(backIf->Operands().Size(), 1u);
  EXPECT_EQ(backIf->IntentsTrue().Members().front()->GetName(), "yes");
  EXPECT_EQ(backIf->IntentsFalse().Members().front()->GetName(), "no");
}

TEST_F(MonsterActionsTest, ActionVersionThreeFailsAndVersionOneHasNoIntentEffect) {
  // A special action's record: intent block, action block, then its own block.
  auto record = [](uint8_t actionVersion, uint8_t ownVersion) {
    return ContentTest::OneRecordTree("DskMonsterSpecialAction", "wait", [&](ContentTest::FieldWriter& w) {
      w.Byte(1).Float(1).Float(0);
      w.Byte(actionVersion).Byte(0).U32(0).U32(0).Text("").Text("wait_x").U32(0);
      // The intent effect is written for versions above 1, so a reader that expected it in version
      // 1 would take the following bytes for its text and misread the rest of the record.
      if (actionVersion > 1) w.Text("effects\\fx.vyr");
      // The 1 after the version byte is the special type. Finding it intact after loading shows
      // that the blocks before it were read to their exact end.
      w.Byte(ownVersion).U32(1);
    });
  };
  StrongRef<DskMonsterSpecialAction> v1 =
      ContentTest::Adopt<DskMonsterSpecialAction>(ContentTest::LoadTree(record(1, 1)));
  ASSERT_NE(v1.Get(), nullptr);
  EXPECT_EQ(v1->intentFx, "");
  EXPECT_EQ(v1->utfPrefixOverride, "wait_x");
  EXPECT_EQ(v1->specialType, 1);
  StrongRef<DskMonsterSpecialAction> v2 =
      ContentTest::Adopt<DskMonsterSpecialAction>(ContentTest::LoadTree(record(2, 1)));
  ASSERT_NE(v2.Get(), nullptr);
  EXPECT_EQ(v2->intentFx, "effects\\fx.vyr");
  // Apart from the version byte this record equals the version 2 record that loads, so the number
  // alone makes the loader give nothing. The next line does the same with the special action's own
  // version.
  EXPECT_EQ(ContentTest::Adopt<Vyr::Object>(ContentTest::LoadTree(record(3, 1))).Get(), nullptr);
  EXPECT_EQ(ContentTest::Adopt<Vyr::Object>(ContentTest::LoadTree(record(2, 2))).Get(), nullptr);
}

TEST_F(MonsterActionsTest, LeavesPlayTheirEffectsWhenTheirControllerBegins) {
  auto* wait = AddIntent(new DskMonsterSpecialAction("wait"));
  auto* effect = new RecordingEffect("dust");
  // The effect hangs on the action, not on the controller. PerformAction queues the pause,
  // RunFront begins it, the action hears the begin event and spawns the effect on the monster.
  wait->InsertObject(effect, DskMonsterSpecialAction::EFFECTS, 1);
  wait->PerformAction(arena.Get(), monster.Get());
  RunFront();
  EXPECT_EQ(effect->targets, (std::vector<EmwDungObj*>{monster.Get()}));

  auto* escape = AddIntent(new DskMonsterActionEscape("flee"));
  auto* smoke = new RecordingEffect("smoke");
  escape->InsertObject(smoke, DskMonsterActionEscape::EFFECTS_ON_SOURCE, 1);
  // RunFront takes the first entry, so the queue is emptied to put the escape's pause at the
  // front.
  monster->queuedControllers.clear();
  escape->PerformAction(arena.Get(), monster.Get());
  RunFront();
  EXPECT_EQ(smoke->targets, (std::vector<EmwDungObj*>{monster.Get()}));
  // A hero controller's event is not the escape's.
  StrongRef<DskDungeonObjController> heroController(new DskDungeonObjController);
  // The event names the hero side and the hero's figure. The escape still returns 1 but spawns
  // nothing, so the smoke keeps its single target from before.
  DskEventObjControllerStarted heroEvent(DskDungeonObjController::kHeroSide, figure.Get(), heroController.Get(),
                                         arena.Get());
  EXPECT_EQ(escape->ProcessEvent(&heroEvent), 1);
  EXPECT_EQ(smoke->targets.size(), 1u);

  // The stun's sound draws twice from the shared generator at each beginning.
  auto* stun = Vyr::Cast<DskMonsterActionStun>(monsterClass->GetStun());
  // The copy is taken right after the seeding and moved on by two. If the stun draws exactly
  // twice, both generators stand at the same place and their next numbers agree; one draw more or
  // less would set them apart.
  Vyr::SharedRandomEngine().seed(9);
  Vyr::RandomEngine expected = Vyr::SharedRandomEngine();
  expected.discard(2);
  // The same event is pointed at the monster by changing its side and figure, which makes the stun
  // treat it as its own beginning.
  heroEvent.param = DskDungeonObjController::kMonsterSide;
  heroEvent.figure = monster.Get();
  EXPECT_EQ(stun->ProcessEvent(&heroEvent), 1);
  EXPECT_EQ(Vyr::SharedRandomEngine().Next(), expected.Next());
}

TEST_F(MonsterActionsTest, ResourcesComeFromTheEffectListsAndTheFalseBranchFirst) {
  StrongRef<DskMonsterActionConditional> conditional(new DskMonsterActionConditional("if"));
  auto* yes = new DskMonsterSpecialAction("yes");
  yes->InsertObject(new RecordingEffect("yes_fx"), DskMonsterSpecialAction::EFFECTS, 1);
  auto* no = new DskMonsterActionEscape("no");
  no->InsertObject(new RecordingEffect("no_fx"), DskMonsterActionEscape::EFFECTS_ON_SOURCE, 1);
  // The true branch is filled first, yet "no_fx" comes out first: the order comes from how the
  // conditional walks its branches, not from the order of insertion.
  conditional->InsertObject(yes, DskMonsterActionConditional::INTENTS_TRUE, 1);
  conditional->InsertObject(no, DskMonsterActionConditional::INTENTS_FALSE, 1);
  auto* chained = new DskMonsterSpecialAction("chained");
  chained->InsertObject(new RecordingEffect("chain_fx"), DskMonsterSpecialAction::EFFECTS, 1);
  // The chained action has an effect of its own, so its absence from the list shows that
  // collecting does not follow the chain. Whoever needs those resources has to ask the chained
  // action itself.
  conditional->InsertObject(chained, DskMonsterActionBase::ACTION_CHAIN);
  DskResourceList list;
  conditional->CollectResources(list);
  EXPECT_EQ(list, (DskResourceList{"no_fx", "yes_fx"}));  // the chain is not visited
}

}  // namespace
