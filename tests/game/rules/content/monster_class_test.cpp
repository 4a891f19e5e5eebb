// Monster classes: numbering of their blocks, the action a monster performs, the comparison modes,
// records and the manager's balance data.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/property.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_action_move.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_class_rules.h"
#include "game/rules/monsters/monster_action_influence.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/influence_test_classes.h"
#include "tests/game/rules/content/monster_test_classes.h"
#include "tests/game/rules/content/record_builder.h"

namespace {

using ContentTest::Adopt;
using MonsterTest::StandInAction;
using MonsterTest::StandInFeature;
using Vyr::StrongRef;

// Logged when no intent offers an action and the monster falls back to waiting. The test counts
// this line to tell a logged fallback from a silent one.
constexpr const char* kNoActionError = "DskMonsterClass::GetMonsterAction -> failed to find a valid action, default to wait";

class MonsterClassTest : public ContentTest::ContentFixture {
 protected:
  // Counts every line that contains the text, so a test can require a message exactly once or
  // twice, where Contains would accept any number.
  size_t CountLines(const std::string& text) const {
    return static_cast<size_t>(std::count_if(log->lines.begin(), log->lines.end(),
                                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  // Position 1 appends and 0 puts the intent in front. The monster owns the new action and the
  // caller gets a borrowed pointer. The check is an EXPECT because ASSERT macros return without a
  // value and do not compile in a function that returns a pointer.
  StandInAction* AddIntent(DskMonsterClass& monster, const char* name, bool atEnd = true) {
    auto* action = new StandInAction(name);
    EXPECT_EQ(monster.InsertObject(action, DskMonsterClass::INTENTS, atEnd ? 1 : 0), DskMonsterClass::INTENTS);
    return action;
  }
};

TEST_F(MonsterClassTest, BlocksAreNumberedBuiltInsFirstThenIntentsThenFeatures) {
  StrongRef<DskMonsterClass> monster(new DskMonsterClass("ghoul"));
  // The three built-in actions exist from construction and take ids 0 to 2, so the first block
  // added by content gets 3.
  EXPECT_EQ(monster->GetFallbackWait()->GetId(), 0);
  EXPECT_EQ(monster->GetMoveIfNoTarget()->GetId(), 1);
  EXPECT_EQ(monster->GetStun()->GetId(), 2);
  EXPECT_EQ(monster->GetFallbackWait()->GetName(), "fallback_wait");
  EXPECT_EQ(monster->GetMoveIfNoTarget()->GetName(), "move_if_no_target");
  EXPECT_EQ(monster->GetStun()->GetName(), "stun");

  StandInAction* first = AddIntent(*monster, "bite");
  auto* feature = new StandInFeature("thorns");
  monster->InsertObject(feature, DskMonsterClass::FEATURES, 1);
  EXPECT_EQ(first->GetId(), 3);
  EXPECT_EQ(feature->GetId(), 4);
  EXPECT_EQ(monster->FindAction(3), first);
  EXPECT_EQ(monster->FindAction(4), feature);
  EXPECT_EQ(monster->FindAction(2), monster->GetStun());
  // Ids run without gaps, so with five blocks the id after the last one finds nothing.
  EXPECT_EQ(monster->FindAction(5), nullptr);

  // A new intent in front takes id 3 and moves the others up.
  StandInAction* front = AddIntent(*monster, "roar", false);
  EXPECT_EQ(front->GetId(), 3);
  EXPECT_EQ(first->GetId(), 4);
  EXPECT_EQ(feature->GetId(), 5);
  EXPECT_EQ(monster->FindAction(3), front);
  EXPECT_EQ(monster->FindAction(4), first);

  // Removing renumbers as well.
  EXPECT_EQ(monster->RemoveObject(front, DskMonsterClass::INTENTS), 1);
  EXPECT_EQ(first->GetId(), 3);
  EXPECT_EQ(feature->GetId(), 4);
  EXPECT_EQ(monster->FindAction(5), nullptr);
}

TEST_F(MonsterClassTest, SequenceCountersFollowTheBlocksAndChains) {
  // Blocks with totals 0, 2 and 1 numbered from the counters (5, 0).
  StrongRef<StandInFeature> a(new StandInFeature("a")), b(new StandInFeature("b")), c(new StandInFeature("c"));
  b->counters = 2;
  c->counters = 1;
  // Both counters are passed by reference. Each block takes the current values and moves them on
  // for the next block.
  int32_t id = 5, index = 0;
  // The call returns the number of sequence counters the block uses. Block a takes id 5 and no
  // counter, b takes id 6 and counters 0 and 1, and c takes id 7 and counter 2.
  EXPECT_EQ(a->AssignIds(id, index), 0);
  EXPECT_EQ(b->AssignIds(id, index), 2);
  EXPECT_EQ(c->AssignIds(id, index), 1);
  EXPECT_EQ((std::vector<int32_t>{a->GetId(), b->GetId(), c->GetId()}), (std::vector<int32_t>{5, 6, 7}));
  // Blocks a and b share the first index 0, because a uses no counter. The first index therefore
  // says nothing unless the block has counters.
  EXPECT_EQ((std::vector<int32_t>{a->GetFirstSequenceCounterIndex(), b->GetFirstSequenceCounterIndex(),
                                  c->GetFirstSequenceCounterIndex()}),
            (std::vector<int32_t>{0, 0, 2}));
  // Afterwards both variables hold the next free values: id 8 and counter 3.
  EXPECT_EQ(id, 8);
  EXPECT_EQ(index, 3);

  // An action numbers its chained action right after itself; the class sums every block's counters.
  StrongRef<DskMonsterClass> monster(new DskMonsterClass("ghoul"));
  StandInAction* intent = AddIntent(*monster, "swing");
  intent->ownCounters = 1;
  auto* chained = new StandInAction("follow_up");
  chained->ownCounters = 2;
  // An action takes its follow-up in a group of its own, so the chained action is no member of the
  // class's intents.
  EXPECT_EQ(intent->InsertObject(chained, DskMonsterActionBase::ACTION_CHAIN), DskMonsterActionBase::ACTION_CHAIN);
  auto* feature = new StandInFeature("aura");
  feature->counters = 1;
  monster->InsertObject(feature, DskMonsterClass::FEATURES, 1);  // renumbers the class
  EXPECT_EQ(intent->GetId(), 3);
  EXPECT_EQ(chained->GetId(), 4);
  EXPECT_EQ(feature->GetId(), 5);
  // The built-in move holds counter 0.
  EXPECT_EQ(intent->GetFirstSequenceCounterIndex(), 1);
  // The swing has one counter of its own, at 1, so its follow-up starts at 2. That one uses 2 and
  // 3, which puts the feature at 4.
  EXPECT_EQ(chained->GetFirstSequenceCounterIndex(), 2);
  EXPECT_EQ(feature->GetFirstSequenceCounterIndex(), 4);
  // The total of an action includes its chain, here 1 + 2. The class adds the built-in move and
  // the feature: 1 + 3 + 1 = 5.
  EXPECT_EQ(intent->GetTotalSequenceCounters(), 3);
  EXPECT_EQ(monster->GetTotalSequenceCounters(), 5);
  // The search by id also descends into chains.
  EXPECT_EQ(monster->FindAction(4), chained);
}

TEST_F(MonsterClassTest, ABlockWithoutGroupsTakesNothingAndRenumbersItsClass) {
  StrongRef<StandInFeature> loose(new StandInFeature("loose"));
  StrongRef<StandInFeature> child(new StandInFeature("child"));
  EXPECT_EQ(loose->GetId(), 0);
  EXPECT_EQ(loose->GetFirstSequenceCounterIndex(), 0);
  // The refusal must work without an owning class as well. The child gets no parent, and removing
  // something that was never inserted returns 0.
  EXPECT_EQ(loose->InsertObject(child.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(loose->RemoveObject(child.Get()), 0);
  EXPECT_EQ(child->GetParentCount(), 0u);

  StrongRef<DskMonsterClass> monster(new DskMonsterClass("ghoul"));
  auto* feature = new StandInFeature("aura");
  monster->InsertObject(feature, DskMonsterClass::FEATURES, 1);
  // Ids spoiled behind the class's back come back from the attempted insertion.
  int32_t id = 40, index = 9;
  // This overwrites the feature's id with 40 and its counter index with 9, values the class would
  // not give it.
  feature->AssignIds(id, index);
  EXPECT_EQ(feature->InsertObject(child.Get()), Vyr::VYR_GROUP_NONE);
  // The insertion fails, but the class is still renumbered: the feature is back at id 3, with
  // counter index 1 after the one used by the built-in move.
  EXPECT_EQ(feature->GetId(), 3);
  EXPECT_EQ(feature->GetFirstSequenceCounterIndex(), 1);
}

// Which action a monster performs, for the movement setting and the hero in its sector.
TEST_F(MonsterClassTest, TheActionAMonsterPerformsFollowsTheTargetRule) {
  // The cases refer to influence classes by name, so this manager has to stay alive until the loop
  // has ended.
  StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  auto addInfluence = [&](const char* name, const char* behaviour, bool global) {
    auto* cls = new DskInfluenceClass(name);
    // A behaviour that exists brings its parameters with it, so the class name must be set before
    // "Is global" can be looked up. The other branch just stores a name that has no behaviour
    // behind it.
    if (std::string(behaviour) == "TestInfluence") {
      cls->SetInfluenceInstanceClassName(behaviour);
      cls->FindParam<ParamObjectBool>("Is global")->SetValue(global);
    } else {
      cls->StoreInfluenceInstanceClassName(behaviour);
    }
    influences->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  };
  addInfluence("everyone_burns", "TestInfluence", true);
  addInfluence("one_burns", "TestInfluence", false);
  addInfluence("broken", "NoSuchBehaviour", false);
  // A board of three sectors around (800, 800) with a hero figure in sector 0.
  StrongRef<DskDungeon> arena(new DskDungeon());
  arena->AllocateGrid(4, 4);
  arena->GetSpace().Init(3, arena.Get(), 7, 800, 800);
  StrongRef<BattleTest::TestHero> hero(new BattleTest::TestHero());
  StrongRef<DskCharacterObj> figure = arena->CreateCharacterObj(hero.Get());
  figure->x = 400;
  figure->y = 800;
  // One monster figure serves all cases and is moved for each of them.
  StrongRef<DskMonsterObj> monsterFigure = DskMonsterObj::CreateOn(*arena, 0, 0);

  // CHOSEN means the action offered by the intent, MOVE the built-in move and WAIT the built-in
  // fallback wait.
  enum Expect { CHOSEN, MOVE, WAIT };
  // The kind of action the intent answers with; another kind is the stand-in itself.
  enum Kind { KIND_OTHER, KIND_ATTACK, KIND_SPECIAL, KIND_INFLUENCE };
  struct Case {
    const char* what;
    bool movement;
    bool heroThere;
    bool heroDead;
    bool hasAction;
    Kind kind;
    // For attacks, 0 aims at the target and 1 at all. An attack on all does not need a hero in the
    // sector.
    uint8_t target;
    // For special actions, 0 is a wait and 1 an escape. Without a living hero the wait gives way
    // to the move, while the escape is kept.
    int32_t specialType;
    const char* influence;
    Expect expect;
    bool logsError;
  };
  // Without movement, or with a living hero in the sector, the chosen action stays and a missing
  // action means a logged wait. With movement and no living hero there, actions that depend on a
  // target give way to the move, and a missing action does so silently. Influences that are global
  // or cannot be resolved stay as chosen.
  const Case cases[] = {
      {"no movement, no hero: the attack stays", false, false, false, true, KIND_ATTACK, 0, 0, "", CHOSEN, false},
      {"no movement and no action: wait", false, true, false, false, KIND_OTHER, 0, 0, "", WAIT, true},
      {"living hero: the attack stays", true, true, false, true, KIND_ATTACK, 0, 0, "", CHOSEN, false},
      {"living hero and no action: wait", true, true, false, false, KIND_OTHER, 0, 0, "", WAIT, true},
      {"no hero: an attack on the target moves", true, false, false, true, KIND_ATTACK, 0, 0, "", MOVE, false},
      {"dead hero: an attack on the target moves", true, true, true, true, KIND_ATTACK, 0, 0, "", MOVE, false},
      {"no hero: an attack on all stays", true, false, false, true, KIND_ATTACK, 1, 0, "", CHOSEN, false},
      {"no hero: an escape stays", true, false, false, true, KIND_SPECIAL, 0, 1, "", CHOSEN, false},
      {"no hero: a wait moves", true, false, false, true, KIND_SPECIAL, 0, 0, "", MOVE, false},
      {"no hero: a global influence stays", true, false, false, true, KIND_INFLUENCE, 0, 0, "everyone_burns",
       CHOSEN, false},
      {"no hero: a local influence moves", true, false, false, true, KIND_INFLUENCE, 0, 0, "one_burns", MOVE,
       false},
      {"no hero: a missing influence stays", true, false, false, true, KIND_INFLUENCE, 0, 0, "gone", CHOSEN, false},
      {"no hero: an influence without behaviour stays", true, false, false, true, KIND_INFLUENCE, 0, 0, "broken",
       CHOSEN, false},
      {"no hero: another kind stays", true, false, false, true, KIND_OTHER, 0, 0, "", CHOSEN, false},
      {"no hero and no action: move", true, false, false, false, KIND_OTHER, 0, 0, "", MOVE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<DskMonsterClass> monster(new DskMonsterClass("ghoul"));
    // The first intent refuses in every case, so the choice has to go on to the second one instead
    // of giving up.
    StandInAction* skipped = AddIntent(*monster, "asleep");
    skipped->accepts = false;
    StandInAction* intent = AddIntent(*monster, "act");
    intent->accepts = c.hasAction;
    if (c.kind == KIND_ATTACK) {
      auto* attack = new DskMonsterAttackAction("strike");
      attack->SetTarget(c.target);
      intent->answer = attack;
    } else if (c.kind == KIND_SPECIAL) {
      auto* special = new DskMonsterSpecialAction("pause");
      special->specialType = c.specialType;
      intent->answer = special;
    } else if (c.kind == KIND_INFLUENCE) {
      auto* curse = new DskMonsterActionInfluence("curse");
      curse->influence = c.influence;
      intent->answer = curse;
    }
    DskMonsterActionBase* action = intent->answer ? intent->answer.Get() : intent;
    if (c.movement) monster->SetMovement(2);
    // The value lies below the lowest speed, so the moving cases also show that the move runs at
    // 0.1.
    monster->SetMoveSpeed(0.05f);
    // Beside the hero in sector 0, or alone in sector 1.
    monsterFigure->x = c.heroThere ? 410 : 800;
    monsterFigure->y = c.heroThere ? 790 : 300;
    // The hero's figure is shared as well, so its state is set in each case and a dead hero does
    // not carry over into the next one.
    figure->state = c.heroDead ? DskCharacterObj::STATE_DEAD : DskCharacterObj::STATE_IDLE;
    log->Clear();

    DskMonsterActionBase* performed =
        DskMonsterClassRules::GetMonsterAction(*monster, arena.Get(), monsterFigure.Get());
    DskMonsterActionBase* expected = c.expect == CHOSEN ? action
                                     : c.expect == MOVE ? monster->GetMoveIfNoTarget()
                                                        : monster->GetFallbackWait();
    EXPECT_EQ(performed, expected);
    // Waiting for lack of an action is logged once. Moving for lack of an action is no error and
    // leaves no such line.
    EXPECT_EQ(CountLines(kNoActionError), c.logsError ? 1u : 0u);
    if (c.expect == MOVE) {
      auto* move = Vyr::Cast<DskMonsterActionMove>(performed);
      ASSERT_NE(move, nullptr);
      // The built-in move takes its style from the monster's movement setting, 2 here, and its
      // speed from the monster's move speed with the floor applied.
      EXPECT_EQ(move->style, 2);
      EXPECT_FLOAT_EQ(move->GetSpeed(), 0.1f);
    }
    // An influence class naming no behaviour logs its own lookup failure.
    if (!c.logsError && std::string(c.influence) != "broken") {
      EXPECT_EQ(Problems(), std::vector<std::string>{});
    }
  }
}

TEST_F(MonsterClassTest, MoveSpeedHasAFloorWhenSetButNotWhenRead) {
  StrongRef<DskMonsterClass> monster(new DskMonsterClass("ghoul"));
  Vyr::ValueProperty* speed = DskMonsterClass::StaticClass()->FindValueProperty("After target's death\\Move speed");
  Vyr::ValueProperty* movement = DskMonsterClass::StaticClass()->FindValueProperty("After target's death\\Movement");
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(movement, nullptr);
  // 255 is the text form of "no movement", and GetMovement gives nullopt for it. Any style that is
  // set appears as its own number.
  EXPECT_EQ(movement->GetText(monster.Get()), "255");
  // The speed means nothing without a movement, so it can be edited only while a movement is set.
  EXPECT_TRUE(monster->AdjustPropertyFlags(0, speed) & Vyr::ValueProperty::FLAG_READ_ONLY);
  EXPECT_TRUE(movement->SetText(monster.Get(), "1"));
  EXPECT_EQ(monster->GetMovement(), std::optional<uint8_t>(1));
  EXPECT_FALSE(monster->AdjustPropertyFlags(0, speed) & Vyr::ValueProperty::FLAG_READ_ONLY);
  // Setting the property to 0.05 stores 0.1, so the low value needed further down has to be
  // patched into saved bytes.
  EXPECT_TRUE(speed->SetText(monster.Get(), "0.05"));
  EXPECT_FLOAT_EQ(monster->GetMoveSpeed(), 0.1f);
  EXPECT_TRUE(movement->SetText(monster.Get(), "255"));
  EXPECT_EQ(monster->GetMovement(), std::nullopt);

  // A stored 0.05 reads back as stored; the move still runs at 0.1.
  auto bytes = ContentTest::SaveTree(monster.Get());
  StrongRef<DskMonsterClass> slow = Adopt<DskMonsterClass>(ContentTest::LoadTree(bytes));
  ASSERT_NE(slow.Get(), nullptr);
  slow->SetMovement(0);
  // 2.0 is chosen for its byte pattern, which is easy to find in the record. As a little-endian
  // float it is 00 00 00 40.
  slow->SetMoveSpeed(2.0f);
  bytes = ContentTest::SaveTree(slow.Get());
  // Patch the stored speed: the float follows the movement byte near the end of the record.
  auto pattern = std::vector<uint8_t>{0, 0, 0, 0x40};  // 2.0f
  // The search stops at the first match, so no earlier field may hold the same four bytes. Reading
  // back 0.05 below confirms that the speed was the field patched.
  auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  ASSERT_NE(it, bytes.end());
  float stored = 0.05f;
  // Four bytes replace four bytes, so the length of the record stays the same.
  std::memcpy(&*it, &stored, 4);
  StrongRef<DskMonsterClass> loaded = Adopt<DskMonsterClass>(ContentTest::LoadTree(bytes));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_FLOAT_EQ(loaded->GetMoveSpeed(), 0.05f);
  // A board with no hero on it: the monster has no target and moves.
  StrongRef<DskDungeon> arena(new DskDungeon());
  arena->AllocateGrid(4, 4);
  arena->GetSpace().Init(3, arena.Get(), 7, 800, 800);
  StrongRef<DskMonsterObj> figure = DskMonsterObj::CreateOn(*arena, 0, 0);
  auto* move =
      Vyr::Cast<DskMonsterActionMove>(DskMonsterClassRules::GetMonsterAction(*loaded, arena.Get(), figure.Get()));
  // The result is the monster's own built-in move and not a copy. The floor is applied when the
  // move is handed out, while the monster keeps its stored 0.05.
  ASSERT_EQ(move, loaded->GetMoveIfNoTarget());
  EXPECT_FLOAT_EQ(move->GetSpeed(), 0.1f);
}

TEST_F(MonsterClassTest, ComparisonModesOfTwoActions) {
  StrongRef<StandInAction> a(new StandInAction("a")), b(new StandInAction("b"));
  StrongRef<MonsterTest::OtherStandInAction> other(new MonsterTest::OtherStandInAction("c"));
  a->utfPrefixOverride = "slash";
  b->utfPrefixOverride = "stab";
  using A = DskMonsterActionBase;
  // Same class, different overrides: mode 0 yes, mode 1 no.
  EXPECT_TRUE(A::Matches(0, a.Get(), b.Get()));
  EXPECT_FALSE(A::Matches(1, a.Get(), b.Get()));
  // Mode 0 asks for the same class, so an action of another class fails.
  EXPECT_FALSE(A::Matches(0, a.Get(), other.Get()));
  // An empty override falls back to the default prefix.
  other->defaultPrefix = "slash";
  // Mode 1 compares prefixes and ignores the class. The other action has no override and uses its
  // default "slash", which equals the override of a, so the two match in either order.
  EXPECT_TRUE(A::Matches(1, other.Get(), a.Get()));
  EXPECT_TRUE(A::Matches(1, a.Get(), other.Get()));
  // Mode 2: the stored action's own test, by default "another node".
  EXPECT_TRUE(A::Matches(2, a.Get(), b.Get()));
  EXPECT_FALSE(A::Matches(2, a.Get(), a.Get()));
  // Modes above 2 never match, not even when an action is compared with itself.
  for (uint8_t mode : {3, 4, 255}) EXPECT_FALSE(A::Matches(mode, a.Get(), a.Get())) << int(mode);
  EXPECT_FALSE(A::Matches(0, a.Get(), nullptr));

  // An intent operand: true without a stored intent, else current or any recent one.
  EXPECT_TRUE(A::IntentMatches(3, nullptr, a.Get(), {}));
  EXPECT_FALSE(A::IntentMatches(3, a.Get(), a.Get(), {a.Get()}));
  // The current action b has the prefix "stab" and fails against "slash". The recent action has
  // "slash" and makes the result true; with b as the only recent one it is false.
  EXPECT_TRUE(A::IntentMatches(1, a.Get(), b.Get(), {other.Get()}));
  EXPECT_FALSE(A::IntentMatches(1, a.Get(), b.Get(), {b.Get()}));
  // A missing current action is no match but does not end the search. Among the recent ones, b has
  // the class that mode 0 asks for.
  EXPECT_TRUE(A::IntentMatches(0, a.Get(), nullptr, {other.Get(), b.Get()}));
}

TEST_F(MonsterClassTest, FeatureValidation) {
  struct Case {
    const char* name;
    const char* prefix;
    bool valid;
    const char* message;
  };
  const Case cases[] = {
      {"stone_skin", "stone_skin", true, nullptr},
      {"stone_skin", "stone-skin", false, "Prefix <stone-skin> can contain only"},
      {"stone_skin", "", false, "Prefix <> can contain only"},
      {"stone skin", "stone_skin", false, "Name can only consist of alphanumeric characters or '_' and cannot be empty!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string("/") + c.prefix);
    StrongRef<StandInFeature> feature(new StandInFeature(c.name));
    // A new feature starts with its own name as prefix. The next line replaces it, so name and
    // prefix can be wrong independently of each other.
    EXPECT_EQ(feature->utfPrefix, c.name);
    feature->utfPrefix = c.prefix;
    log->Clear();
    // An empty prefix is refused like one with a hyphen. Each invalid case must log its message
    // exactly once, and the valid one must log no problem.
    EXPECT_EQ(feature->Validate(), c.valid);
    if (c.message)
      EXPECT_EQ(CountLines(c.message), 1u);
    else
      EXPECT_EQ(Problems(), std::vector<std::string>{});
  }
}

// The record fields of a monster class of a given version.
std::vector<uint8_t> MonsterRecord(uint8_t version) {
  // The values are written one after another without field names, so their order has to match the
  // order in which the class reads them.
  return ContentTest::OneRecordTree("DskMonsterClass", "old_ghoul", [&](ContentTest::FieldWriter& w) {
    w.Byte(version).Text("ghoul").U16(2).U16(5).U16(3).U16(7).U32(40).Byte(1).U32(90).U32(30).U32(50);
    w.U32(1).U32(3).Text("scripts\\ghoul.vyr").Text("undead").Byte(2).Byte(3).Byte(1);
    w.Float(0.25f).Float(60).Float(10).Float(20).Float(30).Float(-40).Float(5).Float(6).U32(0x80102030u);
    w.Byte(4).Byte(1).Byte(0).U32(300).U32(11).U32(12).Byte(1).Float(2.5f).Byte(0);
    // Each later version adds one field at the end, so a record of version 3 holds the text and
    // the flag but no species.
    if (version >= 2) w.Text("kept");
    if (version >= 3) w.Byte(1);
    if (version >= 4) w.Text("ghast");
  });
}

TEST_F(MonsterClassTest, RecordsOfVersionsOneToFourLoadAndFiveIsRefused) {
  for (uint8_t version = 1; version <= 5; ++version) {
    SCOPED_TRACE(int(version));
    StrongRef<DskMonsterClass> monster = Adopt<DskMonsterClass>(ContentTest::LoadTree(MonsterRecord(version)));
    // The version 5 record has the same body as version 4, so only its version byte can be the
    // reason for the refusal.
    if (version == 5) {
      EXPECT_EQ(monster.Get(), nullptr);
      continue;
    }
    ASSERT_NE(monster.Get(), nullptr);
    EXPECT_EQ(monster->utfPrefix, "ghoul");
    EXPECT_EQ(monster->floorRange.y, 5);
    // The stored pair is read directly. Before version 3 the range counts as not defined, and the
    // visible property would not show it.
    EXPECT_EQ(monster->GetStoredTormentRange().y, 7);
    EXPECT_EQ(monster->monsterPoints, 40);
    EXPECT_TRUE(monster->boss);
    EXPECT_EQ(monster->strength.y, 3);
    EXPECT_EQ(monster->familyName, "undead");
    EXPECT_EQ(monster->groupMode, 1);
    EXPECT_FLOAT_EQ(monster->colliderSize.z, 30);
    EXPECT_EQ(monster->lightColor.argb, 0x80102030u);
    EXPECT_TRUE(monster->lightSharp);
    EXPECT_EQ(monster->disabledIconSprite, 12u);
    EXPECT_EQ(monster->GetMovement(), std::optional<uint8_t>(1));
    EXPECT_FLOAT_EQ(monster->GetMoveSpeed(), 2.5f);
    EXPECT_FALSE(monster->reservedFlag);
    // A field that the version does not have keeps its default: empty text, false for the torment
    // flag and no species.
    EXPECT_EQ(monster->reservedText, version >= 2 ? "kept" : "");
    EXPECT_EQ(monster->defineTormentRange, version >= 3);
    EXPECT_EQ(monster->species, version >= 4 ? "ghast" : "");
    // The built-in actions are not part of the record, yet they have their ids after loading.
    EXPECT_EQ(monster->GetStun()->GetId(), 2);
    // Written back in the current layout, it reads the same.
    StrongRef<DskMonsterClass> again = Adopt<DskMonsterClass>(ContentTest::LoadTree(ContentTest::SaveTree(monster.Get())));
    ASSERT_NE(again.Get(), nullptr);
    EXPECT_EQ(again->reservedText, monster->reservedText);
    EXPECT_EQ(again->species, monster->species);
    EXPECT_EQ(again->GetStoredTormentRange().x, 3);
  }
}

TEST_F(MonsterClassTest, TormentRangeIsReadOnlyUntilDefinedAndTheStoredPairSurvives) {
  StrongRef<DskMonsterClass> monster(new DskMonsterClass("ghoul"));
  monster->SetTormentRange({4, 9});
  Vyr::ValueProperty* range = DskMonsterClass::StaticClass()->FindValueProperty("Min-max torment");
  ASSERT_NE(range, nullptr);
  // While no range is defined the property shows 0 to 99, although the monster holds 4 and 9.
  EXPECT_EQ(range->GetText(monster.Get()), "0, 99");
  EXPECT_TRUE(monster->AdjustPropertyFlags(0, range) & Vyr::ValueProperty::FLAG_READ_ONLY);
  // The pair is saved while it is hidden, so it must travel with the file and not be replaced by
  // the 0 and 99 on display.
  StrongRef<DskMonsterClass> loaded = Adopt<DskMonsterClass>(ContentTest::LoadTree(ContentTest::SaveTree(monster.Get())));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(range->GetText(loaded.Get()), "0, 99");
  // Turning the flag on brings the stored 4 and 9 back without setting them again, and makes the
  // property editable.
  loaded->defineTormentRange = true;
  EXPECT_EQ(range->GetText(loaded.Get()), "4, 9");
  EXPECT_FALSE(loaded->AdjustPropertyFlags(0, range) & Vyr::ValueProperty::FLAG_READ_ONLY);
  Vyr::ValueProperty* heart = DskMonsterClass::StaticClass()->FindValueProperty("Heart\\Texture");
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->GetText(loaded.Get()), "textures\\dsk_gui.tex");
  EXPECT_EQ(heart->GetFlags(), 129u);
}

TEST_F(MonsterClassTest, IntentsAndFeaturesSurviveAFileWithTheirNumbers) {
  StrongRef<DskMonsterClass> monster(new DskMonsterClass("ghoul"));
  StandInAction* first = AddIntent(*monster, "bite");
  first->weight = 3;
  first->repeatControlCounter = 2;
  first->repeatCheckType = 1;
  first->utfPrefixOverride = "ghoul_bite";
  first->intentFx = "effects\\bite.vyr";
  // The follow-up takes an id of its own: bite is 3, lunge 4, howl 5 and aura 6. The loaded class
  // must number its blocks in the same way.
  first->InsertObject(new StandInAction("lunge"), DskMonsterActionBase::ACTION_CHAIN);
  AddIntent(*monster, "howl");
  monster->InsertObject(new StandInFeature("aura"), DskMonsterClass::FEATURES, 1);
  StrongRef<DskMonsterClass> loaded = Adopt<DskMonsterClass>(ContentTest::LoadTree(ContentTest::SaveTree(monster.Get())));
  ASSERT_NE(loaded.Get(), nullptr);
  std::vector<std::string> names;
  for (DskMonsterIntentBase* intent : loaded->Intents().Members()) names.push_back(intent->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"bite", "howl"}));
  auto* bite = Vyr::Cast<StandInAction>(loaded->Intents().Members().front());
  ASSERT_NE(bite, nullptr);
  EXPECT_FLOAT_EQ(bite->weight, 3);
  EXPECT_EQ(bite->repeatControlCounter, 2);
  EXPECT_EQ(bite->repeatCheckType, 1);
  EXPECT_EQ(bite->utfPrefixOverride, "ghoul_bite");
  EXPECT_EQ(bite->intentFx, "effects\\bite.vyr");
  ASSERT_NE(bite->GetChainedAction(), nullptr);
  EXPECT_EQ(bite->GetChainedAction()->GetName(), "lunge");
  EXPECT_EQ(loaded->FindAction(4)->GetName(), "lunge");
  EXPECT_EQ(loaded->FindAction(5)->GetName(), "howl");
  EXPECT_EQ(loaded->FindAction(6)->GetName(), "aura");
  // The built-in actions are never written.
  EXPECT_EQ(loaded->Intents().Size() + loaded->Features().Size(), 3u);
}

// Versions other than 1 are refused by the one-version records.
TEST_F(MonsterClassTest, OneVersionRecordsRefuseEveryOtherVersion) {
  struct Case {
    const char* cls;
    // Writes the fields that follow the version byte.
    std::function<void(ContentTest::FieldWriter&)> rest;
  };
  // Each body is complete for version 1, so the records of versions 0 and 2 differ from a valid
  // one in nothing but the version byte.
  const Case cases[] = {
      {"DskMonsterBalanceData", [](ContentTest::FieldWriter& w) { w.U32(8).U32(200); }},
      {"DskMonsterBalanceFloorData", [](ContentTest::FieldWriter& w) { w.U32(100).U32(1).U32(50).U32(100); }},
      {"StandInFeature", [](ContentTest::FieldWriter& w) { w.Text("aura"); }},
      {"DskSpriteInfoObject",
       [](ContentTest::FieldWriter& w) {
         w.U32(3).U32(0).U32(0xFFFFFFFFu).Float(0).Float(1).Float(0).Float(0).Float(0).Float(0).Float(-1).Byte(0);
       }},
  };
  for (const Case& c : cases)
    for (uint8_t version : {0, 1, 2}) {
      SCOPED_TRACE(c.cls + std::string(" v") + std::to_string(version));
      auto bytes = ContentTest::OneRecordTree(c.cls, "x", [&](ContentTest::FieldWriter& w) {
        w.Byte(version);
        c.rest(w);
      });
      StrongRef<Vyr::Object> object = Adopt<Vyr::Object>(ContentTest::LoadTree(bytes));
      // A refused version gives no object at all, not one filled with defaults.
      EXPECT_EQ(object.Get() != nullptr, version == 1);
    }
}

TEST_F(MonsterClassTest, BalanceFloorsAboveTwelveUseFloorTwelveAndAMissingFloorTheDefault) {
  StrongRef<DskMonsterBalanceData> balance(new DskMonsterBalanceData("balance"));
  for (uint32_t floor = 1; floor <= 12; ++floor) {
    auto* data = new DskMonsterBalanceFloorData("floor_" + std::to_string(floor));
    // The points run from 101 to 112, so the value 103 shows that floor 3 got its own entry and
    // not a neighbour's.
    data->monsterPoints = int32_t(100 + floor);
    balance->InsertObject(data, 0, 1);
  }
  log->Clear();
  EXPECT_EQ(balance->GetFlorrSettings(13)->GetName(), "floor_12");
  EXPECT_EQ(balance->GetFlorrSettings(40)->GetName(), "floor_12");
  EXPECT_EQ(balance->GetFlorrSettings(3)->monsterPoints, 103);
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  StrongRef<DskMonsterBalanceData> sparse(new DskMonsterBalanceData("sparse"));
  // Only floor 1 has data. Floor 2 is missing, and floor 13 is too, because it is treated as floor
  // 12.
  sparse->InsertObject(new DskMonsterBalanceFloorData("floor_1"), 0, 1);
  DskMonsterBalanceFloorData* fallback = sparse->GetFlorrSettings(2);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->GetName(), "default floor");
  // Both requests return the same default object, so a change made to it would show up for every
  // missing floor.
  EXPECT_EQ(sparse->GetFlorrSettings(13), fallback);
  EXPECT_EQ(fallback->monsterPoints, 100);
  EXPECT_EQ(fallback->maxMonsterFamilies, 1);
  EXPECT_EQ(fallback->dominantPercentMin, 50);
  EXPECT_EQ(fallback->dominantPercentMax, 100);
  // The message is logged on each request, including the one that returns the default object
  // again.
  EXPECT_EQ(CountLines("DskMonsterBalanceData::GetFlorrSettings -> data not set, returning default settings"), 2u);
}

TEST_F(MonsterClassTest, BalanceValuesAreClampedWhenSetAndReadAsStored) {
  StrongRef<DskMonsterBalanceFloorData> floor(new DskMonsterBalanceFloorData("floor_1"));
  // The lambda returns nothing, so ASSERT can be used in it. A failure there leaves the lambda but
  // not the test.
  auto set = [&](Vyr::Object* object, const char* key, const char* text) {
    Vyr::ValueProperty* p = object->GetClass()->FindValueProperty(key);
    ASSERT_NE(p, nullptr) << key;
    EXPECT_TRUE(p->SetText(object, text));
  };
  set(floor.Get(), "Dominant monsters percent\\Min", "120");
  // 120 is cut to 100, and the maximum stays at 100.
  EXPECT_EQ(floor->dominantPercentMin, 100);
  EXPECT_EQ(floor->dominantPercentMax, 100);
  set(floor.Get(), "Dominant monsters percent\\Min", "50");
  set(floor.Get(), "Dominant monsters percent\\Max", "30");
  // Lowering the maximum to 30 pulls the minimum down from 50, so an edit cannot leave the pair in
  // the wrong order.
  EXPECT_EQ(floor->dominantPercentMin, 30);
  EXPECT_EQ(floor->dominantPercentMax, 30);
  set(floor.Get(), "Max. monster families", "0");
  // At least one family is required, while points may go down to 0.
  EXPECT_EQ(floor->maxMonsterFamilies, 1);
  set(floor.Get(), "Monster points", "-5");
  EXPECT_EQ(floor->monsterPoints, 0);
  EXPECT_EQ(DskMonsterBalanceFloorData::StaticClass()->FindValueProperty("Dominant monsters percent\\Min")->GetFlags(),
            128u);
  StrongRef<DskMonsterBalanceData> balance(new DskMonsterBalanceData("balance"));
  set(balance.Get(), "Max. monsters in sector", "0");
  EXPECT_EQ(balance->maxMonstersInSector, 1);
  set(balance.Get(), "Social radius", "-5");
  EXPECT_EQ(balance->socialRadius, 0);

  auto bytes = ContentTest::OneRecordTree("DskMonsterBalanceFloorData", "floor_2", [](ContentTest::FieldWriter& w) {
    // The minimum 80 is above the maximum 20. Loading does not apply the limits used when editing,
    // so code that reads a loaded pair cannot rely on its order.
    w.Byte(1).U32(100).U32(2).U32(80).U32(20);
  });
  StrongRef<DskMonsterBalanceFloorData> stored = Adopt<DskMonsterBalanceFloorData>(ContentTest::LoadTree(bytes));
  ASSERT_NE(stored.Get(), nullptr);
  EXPECT_EQ(stored->dominantPercentMin, 80);
  EXPECT_EQ(stored->dominantPercentMax, 20);
}

TEST_F(MonsterClassTest, TheManagerKeepsTheFirstBalanceAndFallsBackWithoutOne) {
  StrongRef<DskMonsterManager> manager(new DskMonsterManager("Monsters"));
  EXPECT_EQ(DskMonsterManager::BalanceFolder(), "monsters\\balance");
  DskMonsterBalanceData* fallback = manager->GetBalanceData();
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->GetName(), "Fallback Balance");
  // The fallback is made once and returned again, but every request logs the message, hence two
  // lines for two calls.
  EXPECT_EQ(manager->GetBalanceData(), fallback);
  EXPECT_EQ(CountLines("DskMonsterManager::GetBalanceData -> data not set, returning default settings"), 2u);
  EXPECT_EQ(fallback->GetFlorrSettings(1)->GetName(), "default floor");

  auto* first = new DskMonsterBalanceData("first");
  // The second balance is held by a reference here because its insertion is refused and the
  // manager does not take it over.
  StrongRef<DskMonsterBalanceData> second(new DskMonsterBalanceData("second"));
  EXPECT_EQ(manager->InsertObject(first, DskMonsterManager::BALANCE), DskMonsterManager::BALANCE);
  EXPECT_EQ(manager->InsertObject(second.Get(), DskMonsterManager::BALANCE), Vyr::VYR_GROUP_NONE);
  // Once a balance has been inserted, it is returned in place of the fallback.
  EXPECT_EQ(manager->GetBalanceData(), first);

  auto* monster = new DskMonsterClass("ghoul");
  manager->InsertObject(monster, DskMonsterManager::MONSTERS, 1);
  EXPECT_EQ(manager->FindByName("ghoul"), monster);
  EXPECT_EQ(manager->FindByName("Ghoul"), nullptr);
  EXPECT_EQ(DskMonsterManager::Instance(), manager.Get());
}

}  // namespace
