// The exhaust-cards, limit-block and push-influence torment modifiers on a battle of the sample
// content: what the battle start does with them, in which order, and each modifier's cases on the
// battle's own piles, figure and influence groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/board/character_max_block_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/influences/trowel_influence.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/influences/card_event_influences.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/torments/torment_modifiers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/torments/push_influence_torment_modifier.h"
#include "game/rules/torments/torment_influences_battle_state.h"
#include "game/rules/torments/exhaust_cards_on_battle_start_torment_modifier.h"
#include "game/rules/torments/limit_block_torment_modifier.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// Each battle in this file starts from this one seed, so a pile order or a card choice that holds
// in one run holds in the next.
constexpr uint32_t kSeed = 20261217;
// Bounds both waits, the one in StartBattle and the one in SettleFigure. A battle that stays in
// the torment state, or a figure that keeps its controllers, then fails an assertion after 4000
// frames instead of looping on.
constexpr int32_t kMaxFrames = 4000;

// The tests call the helpers in a fixed order: MakeHero, then Give for each torment, then
// StartBattle, because the battle is built from the hero as it stands. Tests that need a state
// from before the modifier ran start the battle without torments and call the modifier's hook
// themselves.
class BattleStartModifiersTest : public SampleBattle::SampleBattleTest {
 protected:
  void TearDown() override {
    // The battle was built on a raw pointer to the hero, and the hero's torment instances were
    // built on raw pointers to the classes. Releasing battle, hero and classes in this order lets
    // each go before what it points to.
    battle.reset();
    hero.Reset();
    torments.clear();
    SampleBattle::SampleBattleTest::TearDown();
  }

  // A torment class holding one modifier of that class, with a parameter.
  DskTormentClass* Torment(Vyr::Object* modifier) {
    StrongRef<DskTormentClass> cls(new DskTormentClass("torment_" + modifier->GetName()));
    cls->hasParam = true;
    // The modifier is the only member of its group, which is why the tests can reach it as
    // Members()[0].
    cls->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
    // The local reference ends with this function, so the entry in the vector is what keeps the
    // returned raw pointer usable until TearDown.
    torments.push_back(cls);
    return cls.Get();
  }
  // The sample hero on floor 1, with a bonfire (rarity 2) added to its deck.
  void MakeHero() {
    hero = SampleBattle::MakeHero(1);
    ASSERT_TRUE(SampleBattle::AddDeckCard(hero.Get(), "common_bonfire"));
  }
  // The instance's second argument is the number of classes made so far. Torment() runs while the
  // arguments are evaluated, so the first torment of a test gets 1 and the next 2; tests that loop
  // over cases keep counting up, as the vector is cleared in TearDown alone.
  void Give(DskTormentClass* cls, int32_t param, Vyr::VyrGroup group = DskCharacterInstanceBase::TORMENTS) {
    hero->InsertObject(new DskTormentInstance(cls, int16_t(torments.size()), param, true), group, 1);
  }
  // Starts the battle and plays it until the torment state has handed over.
  void StartBattle() {
    battle = std::make_unique<SampleBattle::Battle>(hero.Get(), kSeed);
    // Remembers that the torment state was seen. Without it the condition would already hold on
    // the frames before the battle reaches that state, and the wait would end too early.
    bool entered = false;
    ASSERT_TRUE(battle->RunUntil(
        SampleBattle::Player::Idle,
        [&] {
          // The cast gives null for a state of another type, so the flag is true only while the
          // torment state is the current one.
          const bool inTorments = Vyr::Cast<DskTormentInfluencesBattleState>(battle->Controller()->GetState());
          entered = entered || inTorments;
          return entered && !inTorments;
        },
        kMaxFrames));
  }
  DskCharacterDungeonComponent* Piles() const { return hero->GetDungeonComponent(); }
  // Turns a pile into class names so that it can be compared with a literal list. Order and
  // duplicates are kept.
  static Names Classes(const std::vector<DskCardInstance*>& cards) {
    Names out;
    for (DskCardInstance* card : cards) out.push_back(card->GetCardClass()->GetName());
    return out;
  }
  // Frames until the hero's figure has run every controller it holds.
  void SettleFigure() {
    DskCharacterObj* figure = Piles()->GetCharacterObj();
    // Stops at the first frame without controllers or at the frame limit; the assertion after it
    // tells the two apart.
    for (int i = 0; i < kMaxFrames && figure->HasControllers(); ++i) battle->Frame(SampleBattle::Battle::kFrame);
    ASSERT_FALSE(figure->HasControllers());
  }

  StrongRef<DskCharacterInstanceSingle> hero;
  std::unique_ptr<SampleBattle::Battle> battle;
  std::vector<StrongRef<DskTormentClass>> torments;
};

TEST_F(BattleStartModifiersTest, TheBattleStartExhaustsTheRarestCardsAndLimitsTheBlock) {
  MakeHero();
  Give(Torment(new DskExhaustCardsOnBattleStartTormentModifier("exhaust")), 1);
  // This torment sits in the Battle Torments group and the one before it in the Torments group, so
  // the test also shows that the battle start serves both groups.
  Give(Torment(new DskLimitBlockTormentModifier("limit")), 5, DskCharacterInstanceBase::BATTLE_TORMENTS);
  StartBattle();
  EXPECT_EQ(Classes(Piles()->Pile(PILE_EXHAUST)), Names{"common_bonfire"});
  // The limit is lowered by a controller queued on the figure, so the maximum may be read only
  // after the queue has run.
  SettleFigure();
  EXPECT_EQ(Piles()->maxBlock, 5);
  // Each max-block controller logs this line once when it starts, so a count of 1 means a single
  // lowering was run.
  EXPECT_EQ(log->Count("DskCharacterMaxBlockController::NotifyStart -> not implemented"), 1u);
}

TEST_F(BattleStartModifiersTest, ExhaustTakesTheRarestCardsThroughTheArenasEngine) {
  struct Case {
    const char* what;
    int32_t param;
    // The classes exhausted, in order; empty for the whole draw pile in its order.
    Names exhausted;
    // When true, the exhausted cards are compared with the draw pile's own instances, and the list
    // of class names is left unused.
    bool wholePile;
    // Whether the arena's random engine is expected to move. With 0 cards or the whole pile there
    // is nothing to choose, so no number is drawn.
    bool draws;
  };
  const Case cases[] = {
      {"a parameter of 0 does nothing", 0, {}, false, false},
      {"a negative parameter does nothing", -3, {}, false, false},
      {"one card is the rarity-2 card", 1, {"common_bonfire"}, false, true},
      {"two cards are the rarest two, rarest first", 2, {"common_bonfire", "wayfarer_wick_flare"}, false, true},
      {"the pile's size exhausts the pile in its order", 11, {}, true, false},
      {"a count from a saved torment is held to the pile", INT32_MAX, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeHero();
    StartBattle();
    DskCharacterDungeonComponent* piles = Piles();
    // A copy, since the modifier empties or shortens the pile it is compared with later.
    const std::vector<DskCardInstance*> before = piles->Pile(PILE_DRAW);
    ASSERT_EQ(before.size(), 11u);
    const size_t exhaustedBefore = piles->PileSize(PILE_EXHAUST);
    // Both engines are copied by value; comparing the copies with the live engines afterwards
    // shows whether any number was drawn.
    const Vyr::RandomEngine arenaBefore = battle->Arena()->GetRandom();
    const Vyr::RandomEngine sharedBefore = Vyr::SharedRandomEngine();

    StrongRef<DskTormentClass> cls(Torment(new DskExhaustCardsOnBattleStartTormentModifier("exhaust")));
    StrongRef<DskTormentInstance> torment(new DskTormentInstance(cls.Get(), 1, c.param, true));
    auto* modifier = Vyr::Cast<IDskOnBattleStart>(static_cast<Vyr::Object*>(cls->Modifiers().Members()[0]));
    // The hook is called directly on a battle that is already running, so the piles and engines
    // captured above differ from the later ones through this call alone.
    modifier->OnBattleStart(torment.Get(), battle->Arena(), piles);

    // Each exhausted card goes on top of the exhaust pile: the newest comes first.
    const std::vector<DskCardInstance*> exhausted = piles->Pile(PILE_EXHAUST);
    // The new cards are the front part of the pile. With 2 cards exhausted onto a pile of n, the
    // first 2 of n + 2 entries are taken, and the reversal below puts them in the order they were
    // exhausted.
    std::vector<DskCardInstance*> added(exhausted.begin(), exhausted.end() - long(exhaustedBefore));
    std::reverse(added.begin(), added.end());
    if (c.wholePile) {
      // Compares card pointers, so two cards of the same class in swapped places would fail here.
      EXPECT_EQ(added, before);
      EXPECT_EQ(piles->PileSize(PILE_DRAW), 0u);
    } else {
      EXPECT_EQ(Classes(added), c.exhausted);
      // With a parameter of 2 the pile goes from 11 cards to 9; with 0 or -3 it stays at 11.
      EXPECT_EQ(piles->PileSize(PILE_DRAW), before.size() - c.exhausted.size());
    }
    // Co-op peers share the arena's engine, not the shared one: only the arena's may move.
    EXPECT_EQ(battle->Arena()->GetRandom() != arenaBefore, c.draws);
    EXPECT_TRUE(Vyr::SharedRandomEngine() == sharedBefore);
    // The battle has to go before the next case replaces the hero it was built on.
    battle.reset();
  }
}

TEST_F(BattleStartModifiersTest, LimitBlockQueuesTheLoweringFromTheMaximumAtQueueTime) {
  struct Case {
    const char* what;
    int16_t maxBefore;
    std::vector<int32_t> params;
    std::vector<int32_t> changes;
    int16_t maxAfter;
  };
  // A change is the clamped parameter minus the maximum, and never above 0: 5 - 32767 = -32762,
  // while 20 against 10 gives 0. In the two-torment row both changes are worked out before either
  // runs, so 32767 - 32757 = 10, and 10 - 32762 is then held to 0.
  const Case cases[] = {
      {"5 from no limit", 32767, {5}, {-32762}, 5},
      {"a parameter above the maximum changes nothing", 10, {20}, {0}, 10},
      {"two torments both count from the maximum at queue time", 32767, {10, 5}, {-32757, -32762}, 0},
      {"a negative parameter from a saved torment is held to 0", 32767, {INT32_MIN}, {-32767}, 0},
      {"a huge parameter is held to the block's range", 100, {INT32_MAX}, {0}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeHero();
    StartBattle();
    // Empties the figure's queue first, so that the controllers counted below are those of this
    // case and no earlier one overwrites the maximum set next.
    SettleFigure();
    DskCharacterDungeonComponent* piles = Piles();
    piles->maxBlock = c.maxBefore;
    DskCharacterObj* figure = piles->GetCharacterObj();
    const uint32_t endBefore = figure->GetControllersEndTime();
    // The log is not cleared between cases, so the count before the case is subtracted at the end.
    const size_t warningsBefore = log->Count("DskCharacterMaxBlockController::NotifyStart -> not implemented");
    for (int32_t param : c.params) {
      StrongRef<DskTormentClass> cls(Torment(new DskLimitBlockTormentModifier("limit")));
      StrongRef<DskTormentInstance> torment(new DskTormentInstance(cls.Get(), 1, param, true));
      auto* modifier = Vyr::Cast<IDskOnBattleStart>(static_cast<Vyr::Object*>(cls->Modifiers().Members()[0]));
      modifier->OnBattleStart(torment.Get(), battle->Arena(), piles);
    }
    // A change of 0 is queued as well: the row with 20 over a maximum of 10 still expects one
    // controller.
    ASSERT_EQ(figure->queuedControllers.size(), c.changes.size());
    // The first controller is expected to start where the queue ended before the hooks were
    // called.
    uint32_t start = endBefore;
    for (size_t i = 0; i < c.changes.size(); ++i) {
      auto* controller = Vyr::Cast<DskCharacterMaxBlockController>(figure->queuedControllers[i].Get());
      ASSERT_NE(controller, nullptr);
      EXPECT_EQ(controller->change, c.changes[i]);
      EXPECT_TRUE(controller->defaultEffect);
      // Each starts where the one before it ends.
      EXPECT_EQ(controller->startTime, start);
      start = controller->GetEndTime();
    }
    SettleFigure();
    EXPECT_EQ(piles->maxBlock, c.maxAfter);
    EXPECT_EQ(log->Count("DskCharacterMaxBlockController::NotifyStart -> not implemented") - warningsBefore,
              c.changes.size());
    battle.reset();
  }
}

// ---- push-influence modifiers ----

class PushInfluenceTest : public BattleStartModifiersTest {
 protected:
  void SetUp() override {
    BattleStartModifiersTest::SetUp();
    manager = DskInfluenceManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Two classes share one behaviour, so that influences of the same kind from different torments
    // can be told apart by name.
    for (auto [name, behaviour] : {std::pair{"tm_counting", "DskCountingInfluence"},
                                   std::pair{"tm_second", "DskCountingInfluence"},
                                   std::pair{"tm_global", "DskDummyInfluenceGlobal"},
                                   std::pair{"tm_trowel", "DskTrowelInfluence"}}) {
      StrongRef<DskInfluenceClass> cls(new DskInfluenceClass(name));
      cls->StoreInfluenceInstanceClassName(behaviour);
      // The tests hand out parameters of 2, 3 and 4, so a counter taken from this default instead
      // of the torment would show as 1.
      cls->defaultCounter = 1;
      cls->multiplicity = 1;
      manager->InsertObject(cls.Get(), DskInfluenceManager::INFLUENCES, 1);
      // Kept so that TearDown can remove exactly these classes from the manager, leaving none of
      // them for a later test to find.
      added.push_back(cls);
    }
  }
  void TearDown() override {
    for (auto& cls : added) manager->RemoveObject(cls.Get(), DskInfluenceManager::INFLUENCES);
    added.clear();
    BattleStartModifiersTest::TearDown();
  }
  // The result is a bare pointer meant to be passed straight to Torment(), which inserts it into a
  // class. The default filter of 0 pushes in every battle.
  DskPushInfluenceTormentModifier* Push(const std::string& influence, uint8_t filter = 0) {
    auto* push = new DskPushInfluenceTormentModifier("push_" + influence);
    push->influence = influence;
    push->activeFilter = filter;
    // With this off, the torment's parameter becomes the influence's counter: a parameter of 3
    // shows up as "tm_counting 3".
    push->useDefaultCounter = false;
    return push;
  }
  // "<influence class> <counter>" for each instance of the group, in order.
  static Names Influences(DskInfluenceGroup* group) {
    Names out;
    std::vector<Vyr::Object*> members;
    // A missing group reads as an empty list, so a test can compare it with {} in the same way as
    // a group without influences.
    if (group) group->EnumObjects(DskInfluenceGroup::INFLUENCES, members);
    for (Vyr::Object* member : members)
      if (auto* influence = Vyr::Cast<DskInfluenceInstanceBase>(member))
        out.push_back(influence->GetInfluenceClassName() + " " + std::to_string(influence->GetCounter()));
    return out;
  }
  DskInfluenceGroup* HeroGroup() { return battle->Controller()->GetInfluenceController()->GetGroup(hero.Get()); }
  DskInfluenceGroup* GlobalGroup() { return battle->Controller()->GetInfluenceController()->GetGlobalGroup(); }

  DskInfluenceManager* manager = nullptr;
  std::vector<StrongRef<DskInfluenceClass>> added;
};

// Filter 1 asks whether any hero of the battle fights a boss on its floor, filter 2 whether this hero
// does; a single hero's battle answers both alike. A global influence is pushed without owner.
TEST_F(PushInfluenceTest, TheFilterTheInfluenceAndItsKindDecideWhereItGoes) {
  struct Case {
    const char* what;
    const char* influence;
    uint8_t filter;
    bool boss;
    Names own, global;
    bool missing;
  };
  const Case cases[] = {
      {"always", "tm_counting", 0, false, {"tm_counting 3"}, {}, false},
      {"any boss, none fought", "tm_counting", 1, false, {}, {}, false},
      {"any boss, the hero's", "tm_counting", 1, true, {"tm_counting 3"}, {}, false},
      {"own boss, none fought", "tm_counting", 2, false, {}, {}, false},
      {"own boss, fought", "tm_counting", 2, true, {"tm_counting 3"}, {}, false},
      {"an unknown filter pushes always", "tm_counting", 9, false, {"tm_counting 3"}, {}, false},
      {"a missing influence", "tm_nowhere", 0, false, {}, {}, true},
      {"a global influence", "tm_global", 0, false, {}, {"tm_global 3"}, false},
  };
  DskMonsterClass* rat = DskMonsterManager::Instance()->FindByName(Vyr::Content::kSampleMonsterRat);
  ASSERT_NE(rat, nullptr);
  // The boss flag belongs to the content's monster class, not to one battle, so it is saved here
  // and put back after each battle start.
  const bool ratWasBoss = rat->boss;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeHero();
    // Set before the battle starts, because the filter is evaluated during the battle start.
    rat->boss = c.boss;
    Give(Torment(Push(c.influence, c.filter)), 3);
    // Keeps the count of the missing-influence line below to this case.
    log->Clear();
    StartBattle();
    rat->boss = ratWasBoss;
    EXPECT_EQ(Influences(HeroGroup()), c.own);
    EXPECT_EQ(Influences(GlobalGroup()), c.global);
    // A name the manager does not know is logged once and pushes nothing; both expected lists of
    // that row are empty.
    EXPECT_EQ(log->Count("DskTormentInfluencesBattleState::CreateInfluence(tm_nowhere) -> no such influence"),
              c.missing ? 1u : 0u);
    battle.reset();
  }
  rat->boss = ratWasBoss;
}

// Every battle-start hook of the hero runs before the first influence: an influence that reacts to
// exhausted cards saw none of the exhausting. The Torments group's influences come before those of
// the Battle Torments group.
TEST_F(PushInfluenceTest, ExhaustingComesBeforeTheInfluencesAndTormentsBeforeBattleTorments) {
  MakeHero();
  // Given first but into the Battle Torments group, so its influence coming last below is due to
  // the group and not to the order of giving.
  Give(Torment(Push("tm_second")), 2, DskCharacterInstanceBase::BATTLE_TORMENTS);
  Give(Torment(Push("tm_trowel")), 4);
  // Given after the trowel torment on purpose of the check: if each torment ran its hook and its
  // influence together, the trowel would already be there when the card is exhausted.
  Give(Torment(new DskExhaustCardsOnBattleStartTormentModifier("exhaust")), 1);
  Give(Torment(Push("tm_counting")), 3);
  StartBattle();
  EXPECT_EQ(Classes(Piles()->Pile(PILE_EXHAUST)), Names{"common_bonfire"});
  // Within the Torments group the influences follow the order of giving, trowel then counting; the
  // exhaust torment between them adds none.
  EXPECT_EQ(Influences(HeroGroup()), (Names{"tm_trowel 4", "tm_counting 3", "tm_second 2"}));
  auto* trowel = Vyr::Cast<DskTrowelInfluence>(HeroGroup()->FindInfluenceByClass("tm_trowel"));
  ASSERT_NE(trowel, nullptr);
  // One card was exhausted, yet the trowel saw 0, so it was not in the group at that moment.
  EXPECT_EQ(trowel->GetReactionsSeen(), 0);
}

}  // namespace
