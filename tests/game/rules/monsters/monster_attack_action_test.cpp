// The monster attack: its damage, targets, strikes, the frozen monster, status cards and the
// missile seed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_attack_controller.h"
#include "game/rules/monsters/monster_feature_on_damage.h"
#include "game/rules/monsters/monster_feature_on_damage_perform_action.h"
#include "game/rules/monsters/monster_feature_on_damage_return_damage.h"
#include "game/rules/monsters/monster_freeze_controller.h"
#include "game/rules/monsters/monster_stun_controller.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/presentation/links_renderer_obj.h"
#include "game/rules/presentation/projectile_logic_obj.h"
#include "tests/game/rules/monsters/monster_fixture.h"

namespace {

using Vyr::StrongRef;

// Tests build an attack, let it queue controllers or strike directly, and read the outcome from
// the hero's queued controllers, so no battle loop has to run.
class AttackActionTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  // The base set-up must run first, because the lines after it use its arena, monster, class and
  // figure. Strength is written after SetMonsterClass so that the 7 the expectations count on is
  // the last value set.
  void SetUp() override {
    MonsterFixture::SetUp();
    arena->SetServer(true);
    monster->SetMonsterClass(monsterClass.Get());
    monster->hitPoints = monster->maxHitPoints = 40;
    monster->strength = 7;
    // The hero stands in the monster's sector.
    monster->SetPos(1000, 800);
    // The hero is 20 units below the monster. Tests take him out of the sector by moving him to x
    // = 600.
    figure->SetPos(1000, 820);
  }
  // The class gains an intent after SetUp attached it, so block ids are assigned and the class is
  // attached again, in that order, before the monster uses the action. Strength is written once
  // more afterwards; a test that wants another strength must set it after this call.
  DskMonsterAttackAction* Attack(uint8_t target = DskMonsterAttackAction::TARGET_SECTOR) {
    auto* attack = AddIntent(new DskMonsterAttackAction("bite"));
    attack->SetTarget(target);
    monsterClass->AssignBlockIds();
    monster->SetMonsterClass(monsterClass.Get());
    monster->strength = 7;
    return attack;
  }
  // A second hero figure at the point.
  DskCharacterObj* AddHero(float x, float y) {
    // The hero and its figure are both put into the fixture's lists, which keep the returned raw
    // pointer valid until TearDown.
    auto* extra = new BattleTest::TestHero("second");
    extraHeroes.emplace_back(extra);
    StrongRef<DskCharacterObj> added = arena->CreateCharacterObj(extra);
    added->SetPos(x, y);
    extraFigures.push_back(added);
    return added.Get();
  }
  // The figures are released before the heroes they were created from, and both before the base
  // fixture tears down.
  void TearDown() override {
    extraFigures.clear();
    extraHeroes.clear();
    MonsterFixture::TearDown();
  }
  // Every strike of the queued attack controllers, as their cues would run them.
  void StrikeAll(DskMonsterAttackAction* attack) {
    // The queue is used just as a counter: the passed attack strikes once for each attack
    // controller found, so the queue should hold controllers of that attack alone. Nothing is
    // removed, and a second call would strike again. The index loop reads the size afresh on each
    // pass, so it tolerates a queue that changes during a strike.
    for (size_t i = 0; i < monster->queuedControllers.size(); ++i)
      if (Vyr::Cast<DskMonsterAttackController>(monster->queuedControllers[i].Get())) attack->ExecuteAttack(arena.Get(), monster.Get());
  }
  // Counts queued hits, not lost hit points, and includes hits from earlier in the same test.
  static size_t HitsOn(DskCharacterObj* hero) {
    size_t count = 0;
    for (auto& queued : hero->queuedControllers)
      if (Vyr::Cast<DskCharacterHitController>(queued.Get())) ++count;
    return count;
  }
  // A card manager whose group "statuses" holds the status card "wound".
  static StrongRef<DskCardManager> StatusCards() {
    // The caller keeps the returned reference in a local while cards are given out; the attack
    // itself is never handed the manager.
    StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
    auto* group = new DskCardGroup("statuses");
    cards->InsertObject(group, DskCardManager::GROUPS, 1);
    auto* wound = new DskCardClass("wound");
    // The type matters as much as the name: a card of this group without it is refused, as the
    // "not_a_status" case below shows.
    wound->type = DskCardClass::TYPE_STATUS;
    group->InsertObject(wound, 0, 1);
    return cards;
  }
  std::vector<StrongRef<BattleTest::TestHero>> extraHeroes;
  std::vector<StrongRef<DskCharacterObj>> extraFigures;
};

// The damage is the base times the multiplier, cut to a whole number and held to 0 to 32767.
// Strength 7 at 0.5 gives 3.5 and so 3; a base of 20000 at 2.0 gives 40000 and so 32767.
TEST_F(AttackActionTest, DamageFollowsStrengthMultiplierAndSource) {
  struct Case {
    const char* what;
    float multiplier;
    uint8_t source;
    // Null makes the attack start from the monster's strength; a pointer replaces it with the
    // predicted base, so 10 at 1.5 gives 15 whatever the strength is.
    const int32_t* base;
    uint16_t damage;
    // Null means the log is not looked at for this case.
    const char* logged;
  };
  static const int32_t kPredicted = 10;
  static const int32_t kHuge = 20000;
  static const int32_t kNegative = -5;
  const Case cases[] = {
      // Held to what a hit carries instead of wrapping into a small or negative hit.
      {"a powerful hit past 32767", 2.0f, 0, &kHuge, 32767, nullptr},
      {"a negative strength", 1.0f, 0, &kNegative, 0, nullptr},
      {"strength", 1.0f, 0, nullptr, 7, nullptr},
      {"powerful", 2.0f, 0, nullptr, 14, nullptr},
      {"a predicted base", 1.5f, 0, &kPredicted, 15, nullptr},
      {"a fraction is cut off", 0.5f, 0, nullptr, 3, nullptr},
      {"feature source on an intent", 1.0f, 1, nullptr, 0,
       "DskMonsterAttackAction::GetOutputDamage() -> damage source 'Feature' is invalid for this action (Intent)"},
      {"unknown source", 1.0f, 5, nullptr, 0, "DskMonsterAttackAction::GetOutputDamage() -> invalid damage source (5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The action is created on its own, with no feature above it. That is why the feature source
    // has no value to draw on and yields 0 with a log line.
    StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("bite"));
    attack->damageMultiplier = c.multiplier;
    attack->SetDamageSource(c.source);
    EXPECT_EQ(attack->GetOutputDamage(arena.Get(), monster.Get(), figure.Get(), c.base), c.damage);
    // The log is not cleared between cases. A count of 1 still holds because the two messages
    // differ and each case asks for the damage once.
    if (c.logged) {
      EXPECT_EQ(log->Count(c.logged), 1u);
    }
  }
  StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("bite"));
  // Both properties apply here and the multiplier wins. Piercing stays set for the second check,
  // where a multiplier of 1 lets it choose the prefix.
  attack->damageMultiplier = 2.0f;
  attack->piercing = true;
  EXPECT_EQ(attack->GetDefaultUtfPrefix(), "action_attack_powerful");
  attack->damageMultiplier = 1.0f;
  EXPECT_EQ(attack->GetDefaultUtfPrefix(), "action_attack_piercing");
}

TEST_F(AttackActionTest, TargetsFollowTheTargetType) {
  // This hero stays 400 units left of the monster, so he adds to the count just when all heroes
  // are targeted: 1 for the sector case, 2 for the sweep.
  DskCharacterObj* away = AddHero(600, 800);
  struct Case {
    const char* what;
    uint8_t target;
    bool heroInSector;
    size_t targets;
  };
  const Case cases[] = {
      {"the hero in the sector", 0, true, 1},
      {"no hero in the sector", 0, false, 0},
      {"every living hero", 1, true, 2},
      {"from a feature on an intent", 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The x coordinate alone decides whether the hero shares the monster's sector.
    figure->SetPos(c.heroInSector ? 1000 : 600, c.heroInSector ? 820 : 820);
    StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("bite"));
    attack->SetTarget(c.target);
    EXPECT_EQ(attack->GetTargets(arena.Get(), monster.Get()).size(), c.targets);
    // An attack without targets offers no monster action at all, so callers have to expect null.
    EXPECT_EQ(attack->GetMonsterAction(arena.Get(), monster.Get()) != nullptr, c.targets > 0);
  }
  // The last case left the first hero alive in the sector, so the death of the second brings the
  // sweep from 2 targets down to 1.
  away->state = DskCharacterObj::STATE_DEAD;
  StrongRef<DskMonsterAttackAction> all(new DskMonsterAttackAction("sweep"));
  all->SetTarget(DskMonsterAttackAction::TARGET_ALL);
  EXPECT_EQ(all->GetTargets(arena.Get(), monster.Get()).size(), 1u);
}

// A melee intent needs a living hero beside the monster; the intent aims at the heroes its attacks
// reach, down its chain.
TEST_F(AttackActionTest, AMeleeIntentNeedsALivingHeroBesideTheMonsterAndTargetsHim) {
  // Type and target keep their defaults here, which gives a melee strike at the monster's own
  // sector.
  DskMonsterAttackAction* melee = Attack();
  StrongRef<MonsterBehaviourTest::TestLeaf> after(new MonsterBehaviourTest::TestLeaf("after"));
  // Chained below the melee attack, this leaf has no condition of its own in the test, so its
  // usability shows that the attack above it is checked too.
  melee->InsertObject(after.Get(), DskMonsterActionBase::ACTION_CHAIN, 1);
  auto* missile = AddIntent(new DskMonsterAttackAction("spit"));
  missile->type = DskMonsterAttackAction::MISSILE;
  missile->SetTarget(DskMonsterAttackAction::TARGET_ALL);
  // The chain and the second intent were added after Attack() had prepared the class, so the ids
  // and the attachment are renewed.
  monsterClass->AssignBlockIds();
  monster->SetMonsterClass(monsterClass.Get());
  DskCharacterObj* away = AddHero(600, 800);

  struct Case {
    const char* what;
    bool beside;
    bool dead;
    bool meleeUsable;
  };
  const Case cases[] = {
      {"a living hero beside", true, false, true},
      {"the hero elsewhere", false, false, false},
      {"a dead hero beside", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    figure->SetPos(c.beside ? 1000 : 600, 820);
    figure->state = c.dead ? DskCharacterObj::STATE_DEAD : DskCharacterObj::STATE_IDLE;
    EXPECT_EQ(monster->IsActionUsable(arena.Get(), melee), c.meleeUsable);
    EXPECT_EQ(monster->IsActionUsable(arena.Get(), after.Get()), c.meleeUsable);  // below the melee strike
    // The second hero is alive in all three cases, so the missile keeps a target even when the
    // first hero is dead or elsewhere.
    EXPECT_TRUE(monster->IsActionUsable(arena.Get(), missile));

    monster->SetIntent(melee);
    // Targeting follows the intent set just before, and needs the hero both beside the monster and
    // alive.
    EXPECT_EQ(monster->IsTargeting(arena.Get(), figure.Get()), c.beside && !c.dead);
    EXPECT_FALSE(monster->IsTargeting(arena.Get(), away));
    monster->SetIntent(missile);
    EXPECT_TRUE(monster->IsTargeting(arena.Get(), away));
  }
  monster->SetIntent(nullptr);
  EXPECT_FALSE(monster->IsTargeting(arena.Get(), figure.Get()));
}

// The hovered hero's threat links reach every living monster whose intent aims at him, unless it is
// frozen or stunned; the list is refilled every half second, the renderer kept a quarter second per
// call, and a renderer that removed itself is replaced.
TEST_F(AttackActionTest, ThreatLinksReachTheMonstersThatTargetTheHeroUnlessFrozenOrStunned) {
  monster->SetIntent(Attack());
  ASSERT_TRUE(monster->IsTargeting(arena.Get(), figure.Get()));
  // This monster stands as near to the hero as the first one. Its absence from the target lists
  // below is due to its missing intent, not to distance.
  StrongRef<DskMonsterObj> idle = DskMonsterObj::CreateOn(*arena, 0, 0);  // no intent
  idle->SetPos(1000, 780);
  // The renderer is looked up on each use, because the figure may replace it during the test.
  auto links = [&] { return figure->linksRenderer.GetAs<DskLinksRendererObj>(); };
  // Dereferences the renderer, so it may be called only while links() is not null.
  auto targets = [&] {
    std::vector<EmwDungObj*> out;
    for (const Vyr::WeakRef& ref : links()->GetTargets()) out.push_back(ref.GetAs<EmwDungObj>());
    return out;
  };

  figure->RefreshThreatLinks(0.1f, arena.Get());
  ASSERT_NE(links(), nullptr);
  EXPECT_TRUE(links()->IsInScene());
  EXPECT_EQ(links()->colour.argb, DskCharacterObj::kThreatLinkColour);
  EXPECT_EQ(links()->origin.x, figure->x);
  EXPECT_EQ(links()->origin.y, figure->y);
  EXPECT_EQ(links()->life, DskCharacterObj::kThreatLinksKeep);
  EXPECT_EQ(targets(), std::vector<EmwDungObj*>{monster.Get()});
  // The refill's half second already has this call's 0.1 s taken off: 0.5 - 0.1 = 0.4. The timings
  // in the loop below start from this value.
  EXPECT_FLOAT_EQ(figure->linksRefreshTimer, 0.4f);

  struct Case {
    const char* what;
    // All cases share one monster, so undo has to bring back exactly what apply changed.
    std::function<void()> apply;
    std::function<void()> undo;
  };
  // The controllers are held outside the table because the apply and undo lambdas capture them by
  // reference and must start and stop the same object.
  StrongRef<DskMonsterFreezeController> freeze(new DskMonsterFreezeController());
  StrongRef<DskMonsterStunController> stun(new DskMonsterStunController());
  const Case cases[] = {
      {"frozen", [&] { monster->StartParallelController(freeze.Get(), arena.Get()); },
       [&] { monster->StopParallelController(arena.Get(), freeze.Get()); }},
      {"stunned", [&] { monster->StartParallelController(stun.Get(), arena.Get()); },
       [&] { monster->StopParallelController(arena.Get(), stun.Get()); }},
      {"dead", [&] { monster->hitPoints = 0; }, [&] { monster->hitPoints = 40; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    // The timer goes from 0.4 to 0.2, so no refill is due and the old list stands although the
    // monster no longer qualifies.
    figure->RefreshThreatLinks(0.2f, arena.Get());
    EXPECT_EQ(targets(), std::vector<EmwDungObj*>{monster.Get()}) << "kept until the next refill";
    // Another 0.3 s uses up the remaining 0.2, and by the end of the following call the list has
    // been refilled without the monster.
    figure->RefreshThreatLinks(0.3f, arena.Get());
    figure->RefreshThreatLinks(0.1f, arena.Get());
    EXPECT_TRUE(targets().empty());
    c.undo();
    // A timer of 0 makes the next call refill at once. That call also leaves the timer at 0.4
    // again, the same starting point for the next case.
    figure->linksRefreshTimer = 0.0f;
    figure->RefreshThreatLinks(0.1f, arena.Get());
    EXPECT_EQ(targets(), std::vector<EmwDungObj*>{monster.Get()});
  }

  // Left alone the renderer fades out and removes itself; the next call makes a new one at once.
  StrongRef<DskLinksRendererObj> first(links());
  // Ten steps of 0.1 s are ample for a quarter second of life and the fade. The limit keeps the
  // loop from running forever if the renderer never removes itself.
  for (int i = 0; i < 10 && !first->removed; ++i) first->UpdateObj(0.1f, arena.Get());
  ASSERT_TRUE(first->removed);
  // The refresh timer has not run out here, so the new renderer and its filled list come from the
  // removal and not from a due refill.
  figure->RefreshThreatLinks(0.1f, arena.Get());
  ASSERT_NE(links(), nullptr);
  // The old renderer is still held by a strong reference, so its address cannot be reused and the
  // comparison really tells two objects apart.
  EXPECT_NE(links(), first.Get());
  EXPECT_EQ(targets(), std::vector<EmwDungObj*>{monster.Get()});
  idle.Reset();
}

TEST_F(AttackActionTest, ThreeAttacksOnTwoHeroesHitSixTimes) {
  DskCharacterObj* second = AddHero(600, 800);
  DskMonsterAttackAction* attack = Attack(DskMonsterAttackAction::TARGET_ALL);
  attack->attacks = 3;
  attack->speed = 2.0f;
  // Performing queues one controller per attack and hits nobody yet. Each of the three strikes
  // later reaches both heroes, which makes 3 x 2 = 6 hits.
  attack->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(monster->queuedControllers.size(), 3u);
  auto* first = Vyr::Cast<DskMonsterAttackController>(monster->queuedControllers[0].Get());
  ASSERT_NE(first, nullptr);
  // Speed is strikes per second: 1000 ms / 2.0 = 500 ms.
  EXPECT_EQ(first->duration, 500u);
  StrikeAll(attack);
  EXPECT_EQ(HitsOn(figure.Get()), 3u);
  EXPECT_EQ(HitsOn(second), 3u);
  auto* hit = Vyr::Cast<DskCharacterHitController>(figure->queuedControllers[0].Get());
  EXPECT_EQ(hit->hit.amount, 7);
  EXPECT_EQ(hit->sourceObjectId, monster->id);
  // The counter moves once per performance, not once per strike, so three strikes leave it at 1.
  EXPECT_EQ(monster->GetSequenceCounter(attack->GetFirstSequenceCounterIndex()), 1);
  EXPECT_EQ(DskMonsterAttackAction::FindAttackKind(attack), 2);
}

TEST_F(AttackActionTest, AStrikeOfAHugeStrengthHitsWithTheMostAHitCarries) {
  DskMonsterAttackAction* attack = Attack();
  attack->damageMultiplier = 2.0f;
  // Set after Attack(), which writes 7. Doubled it gives 40000, more than the 32767 a hit carries.
  monster->strength = 20000;
  // StrikeHero is called directly, without a queued controller, to show that the limit also holds
  // in the hit that reaches the hero.
  attack->StrikeHero(arena.Get(), monster.Get(), figure.Get());
  ASSERT_EQ(HitsOn(figure.Get()), 1u);
  EXPECT_EQ(Vyr::Cast<DskCharacterHitController>(figure->queuedControllers[0].Get())->hit.amount, 32767);
}

// Counts and speeds come from content files: each is held to its bound, which is logged once per
// action, and a speed near 0 gives no duration beyond a minute.
TEST_F(AttackActionTest, CountsAndSpeedsFromAFileAreBounded) {
  struct Case {
    // Also becomes the action's name, which the expected log lines begin with.
    const char* name;
    int32_t attacks;
    // The strike lasts 1000 ms / speed: 4 gives 250, and 1e30 gives 0. A speed of 0 or one that is
    // not a number cannot be divided by usefully and falls back to the default duration.
    float speed;
    // A negative count means no strikes and no log line, while a count above the limit is cut to
    // the limit and logged.
    size_t strikes;
    uint32_t duration;
    const char* logged;  // null: nothing logged
  } cases[] = {
      {"plain", 2, 4.0f, 2, 250, nullptr},
      {"many", INT32_MAX, 1.0f, size_t(DskContentBounds::kMaxCount), 1000, "many: Attacks 2147483647 is outside 0 to 100"},
      {"negative", -5, 1.0f, 0, 1000, nullptr},
      {"slow", 1, 1.0e-30f, 1, uint32_t(DskMonsterAttackAction::kMaxStrikeMs), "slow: Speed"},
      {"still", 1, 0.0f, 1, DskMonsterAttackAction::kDefaultStrikeMs, nullptr},
      {"not a number", 1, std::nanf(""), 1, DskMonsterAttackAction::kDefaultStrikeMs, nullptr},
      {"instant", 1, 1.0e30f, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    monster->queuedControllers.clear();
    // Cleared per case, so the counts below concern this case's action alone.
    log->Clear();
    // A new action is needed for each case because the bound is logged once per action; a reused
    // one could stay silent.
    DskMonsterAttackAction* attack = Attack();
    attack->SetName(c.name);
    attack->attacks = c.attacks;
    attack->speed = c.speed;
    attack->PerformAction(arena.Get(), monster.Get());
    ASSERT_EQ(monster->queuedControllers.size(), c.strikes);
    if (c.strikes > 0) {
      auto* first = Vyr::Cast<DskMonsterAttackController>(monster->queuedControllers[0].Get());
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->duration, c.duration);
    }
    if (c.logged) {
      EXPECT_EQ(log->Count(c.logged), 1u) << c.logged;
    }
    // A second performance logs nothing more.
    monster->queuedControllers.clear();
    attack->PerformAction(arena.Get(), monster.Get());
    if (c.logged) {
      EXPECT_EQ(log->Count(c.logged), 1u) << "logged once";
    }
    // Takes this case's intent out of the class again. The pointer must not be used after this.
    monsterClass->RemoveObject(attack);
  }
  monster->queuedControllers.clear();

  // The status cards a landed hit gives.
  StrongRef<DskCardManager> cards = StatusCards();
  StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("swarm"));
  attack->statusType = "wound";
  // 1 << 30 is 1073741824, the number in the log line below; the cards given stop at the count
  // limit.
  attack->statusCount = 1 << 30;
  attack->statusDestination = PILE_DRAW;
  // The pile's size is taken first, so the check measures the cards added whatever the fixture
  // already put there.
  const size_t before = hero->piles->Pile(PILE_DRAW).size();
  attack->OnHitFinished(arena.Get(), figure.Get(), 1);
  EXPECT_EQ(hero->piles->Pile(PILE_DRAW).size(), before + size_t(DskContentBounds::kMaxCount));
  EXPECT_EQ(log->Count("swarm: Status count 1073741824 is outside 0 to 100"), 1u);
}

TEST_F(AttackActionTest, AFrozenMonsterThawsInsteadAndAFeaturesAttackStillStrikes) {
  DskMonsterAttackAction* attack = Attack();
  StrongRef<DskMonsterFreezeController> freeze(new DskMonsterFreezeController());
  monster->StartParallelController(freeze.Get(), arena.Get());
  // For an intent's attack, performing while frozen spends the action on thawing: the freeze ends
  // and a wait is queued in place of the strike.
  attack->PerformAction(arena.Get(), monster.Get());
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE), nullptr);
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  EXPECT_NE(Vyr::Cast<DskMonsterWaitController>(monster->queuedControllers[0].Get()), nullptr);
  // The sequence counter does not move, because the attack was not carried out.
  EXPECT_EQ(monster->GetSequenceCounter(attack->GetFirstSequenceCounterIndex()), 0);
  // The wait controller is removed so that the later size check of 1 counts the counter-attack
  // alone.
  monster->queuedControllers.clear();
  // After a thaw the action finishes and its chained actions are dropped with it.
  EXPECT_EQ(attack->UpdateAction(0, arena.Get(), monster.Get()), DskMonsterActionBase::FINISHED_DROP_CHAIN);

  // The counter-attack of an on-damage feature strikes the attacker even while frozen.
  auto* feature = new DskMonsterFeatureOnDamage("thorns");
  auto* entry = new DskMonsterFeatureOnDamage_ReturnDamage("return");
  auto* counter = new DskMonsterAttackAction("counter");
  // The action hangs under the entry and the entry under the feature. The attack reaches the
  // feature's damage and target through these parents.
  entry->InsertObject(counter, DskMonsterFeatureOnDamage_PerformAction::ACTION, 1);
  feature->InsertObject(entry, DskMonsterFeatureOnDamage::ACTIONS, 1);
  monsterClass->InsertObject(feature, DskMonsterClass::FEATURES, 1);
  // The feature source and target are set after the action has its place under the feature; the
  // log check below confirms that none was reported missing.
  counter->SetDamageSource(DskMonsterAttackAction::SOURCE_FEATURE);
  counter->SetTarget(DskMonsterAttackAction::TARGET_FROM_FEATURE);
  EXPECT_EQ(log->Count("action doesn't belong to any feature"), 0u);
  monster->SetMonsterClass(monsterClass.Get());
  monster->hitPoints = 30;
  StrongRef<DskMonsterFreezeController> again(new DskMonsterFreezeController());
  monster->StartParallelController(again.Get(), arena.Get());
  // Running the feature only makes the action pending. The test performs it itself two lines
  // further on.
  DskMonsterFeatureOnDamage::RunAll(arena.Get(), monster.Get(), figure.Get(), 7, 0);
  ASSERT_EQ(monster->GetPendingActions().size(), 1u);
  counter->PerformAction(arena.Get(), monster.Get());
  // Unlike the intent above, a feature's attack leaves the freeze in place and still queues its
  // strike.
  EXPECT_NE(monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE), nullptr);
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  StrikeAll(counter);
  ASSERT_EQ(HitsOn(figure.Get()), 1u);
  // The default return damage is 1, and the feature's value is final.
  EXPECT_EQ(Vyr::Cast<DskCharacterHitController>(figure->queuedControllers[0].Get())->hit.amount, 1);
}

TEST_F(AttackActionTest, StatusCardsGoToTheirPileAndAFullHandSendsThemToDiscard) {
  StrongRef<DskCardManager> cards = StatusCards();
  DskCardGroup* group = cards->Groups().Members().front();
  // This card is in the right group but never gets the status type, so the case using it tests the
  // type check and not the name lookup.
  auto* strike = new DskCardClass("not_a_status");
  group->InsertObject(strike, 0, 1);
  struct Case {
    const char* what;
    const char* status;
    // Cases use 0 for the hand and 1 for the draw pile. An index that names no pile is logged and
    // gives no cards.
    uint8_t destination;
    // A hand of 3 takes both cards; a hand of 10 is full, so both go to the discard pile.
    int handBefore;
    // The pile whose growth is measured, which differs from the destination when the hand is full.
    uint8_t pile;
    size_t added;
    const char* logged;
  };
  const Case cases[] = {
      {"to the hand", "wound", 0, 3, PILE_HAND, 2, nullptr},
      {"a full hand sends them to discard", "wound", 0, 10, PILE_DISCARD, 2, nullptr},
      {"to the draw pile", "wound", 1, 0, PILE_DRAW, 2, nullptr},
      {"a pile index beyond the piles", "wound", 6, 0, PILE_DISCARD, 0, "status destination 6 is not a pile"},
      {"not a status card", "not_a_status", 2, 0, PILE_DISCARD, 0, "MonsterAttackAction -> status card 'not_a_status' not available"},
      {"an unknown card", "nothing", 2, 0, PILE_DISCARD, 0, "MonsterAttackAction -> status card 'nothing' not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cards left by the previous case would change the hand size and with it the destination, so
    // the three piles are emptied first.
    hero->piles->MoveAllCards(PILE_HAND, PILE_VOID);
    hero->piles->MoveAllCards(PILE_DRAW, PILE_VOID);
    hero->piles->MoveAllCards(PILE_DISCARD, PILE_VOID);
    Fill(c.handBefore, 0, 100);
    // Taken after Fill, so the cards it deals are not counted as added.
    const size_t before = hero->piles->Pile(c.pile).size();
    StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("bite"));
    attack->statusType = c.status;
    attack->statusCount = 2;
    attack->statusDestination = c.destination;
    attack->OnHitFinished(arena.Get(), figure.Get(), 1);
    EXPECT_EQ(hero->piles->Pile(c.pile).size(), before + c.added);
    if (c.logged) {
      EXPECT_EQ(log->Count(c.logged), 1u);
    }
  }
  // Statuses that need damage are not given for a blocked hit.
  StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("bite"));
  attack->statusType = "wound";
  attack->statusCount = 1;
  attack->statusDestination = PILE_DISCARD;
  attack->statusOnDamage = true;
  const size_t before = hero->piles->Pile(PILE_DISCARD).size();
  // A result of 0 stands for a hit that cost no hit points. With statusOnDamage set, this is
  // enough to withhold the card.
  attack->OnHitFinished(arena.Get(), figure.Get(), 0);
  EXPECT_EQ(hero->piles->Pile(PILE_DISCARD).size(), before);
}

// A missile strike launches one projectile per hero; each flies for distance / speed of battle clock
// and lands the strike's hit when it arrives, unless its hero went away meanwhile.
TEST_F(AttackActionTest, MissilesFlyAlikeOnEveryBoardAndLandTheStrikeOnArrival) {
  DskCharacterObj* second = AddHero(600, 800);
  DskMonsterAttackAction* attack = Attack(DskMonsterAttackAction::TARGET_ALL);
  attack->type = DskMonsterAttackAction::MISSILE;
  attack->speedRange[0] = 400.0f;
  attack->speedRange[1] = 600.0f;
  attack->curveRange[0] = 0.1f;
  attack->curveRange[1] = 0.3f;
  attack->sideMode = 2;
  // The turn is part of the missile seed, so the second board below has to be given the same
  // round.
  arena->SetRound(1);
  figure->SetPos(1000, 1100);  // 300 below the monster

  attack->ExecuteAttack(arena.Get(), monster.Get());
  // A reference to the arena's own list, whose order follows the targets: the first hero's
  // missile, then the second's.
  const auto& flying = arena->GetLogicObjects(false);
  ASSERT_EQ(flying.size(), 2u);
  // The arena stays busy while missiles are in the air.
  EXPECT_TRUE(arena->IsBusy());
  EXPECT_EQ(HitsOn(figure.Get()), 0u);  // nothing lands at launch
  auto* first = Vyr::Cast<DskProjectileLogicObj>(flying[0].Get());
  auto* other = Vyr::Cast<DskProjectileLogicObj>(flying[1].Get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_GE(first->params.speed, 400.0f);
  EXPECT_LE(first->params.speed, 600.0f);
  // The arc may bend to either side, so its size is checked without the sign.
  EXPECT_GE(std::abs(first->params.arc), 0.1f);
  EXPECT_LE(std::abs(first->params.arc), 0.3f);
  // At a speed of 500 the 300 units take 300 / 500 * 1000 = 600 ms; the allowed speeds give 500 to
  // 750 ms.
  EXPECT_EQ(first->endTime - first->startTime, static_cast<uint32_t>(300.0f / first->params.speed * 1000.0f));

  // Another board with the same turn, monster and heroes draws the same flights.
  std::vector<uint32_t> ids = {figure->id, second->id};
  // Flights are drawn from one engine in turn, so a fresh engine reproduces the first hero's
  // flight only if his missile is launched first. The ids are listed in target order, as the seed
  // depends on them.
  Vyr::RandomEngine engine(DskMonsterAttackAction::ComputeMissileSeed(1, monster->id, ids));
  StrongRef<DskDungeon> peer(new DskDungeon());
  peer->SetRound(1);
  DskProjectileLogicObj* again = attack->LaunchProjectile(peer.Get(), monster.Get(), figure.Get(), engine);
  EXPECT_EQ(again->params.speed, first->params.speed);
  EXPECT_EQ(again->params.arc, first->params.arc);

  // Half way the missile is off the straight line; at the end it hits.
  const uint32_t end = std::max(first->endTime, other->endTime);
  // Flight progress is read from the battle clock, not from the time passed to Update, which is 0
  // throughout.
  arena->battleClock = (first->startTime + first->endTime) / 2;
  first->Update(0.0f, arena.Get());
  EXPECT_FALSE(first->done);
  // Start and target share x = 1000, so any sideways offset comes from the arc.
  EXPECT_NE(first->GetPosition().x, 1000.0f);
  // The later of both arrival times, though only the first missile is updated, so just the first
  // hero is hit.
  arena->battleClock = end;
  first->Update(0.0f, arena.Get());
  EXPECT_TRUE(first->done);
  ASSERT_EQ(HitsOn(figure.Get()), 1u);
  auto* hit = Vyr::Cast<DskCharacterHitController>(figure->queuedControllers.back().Get());
  EXPECT_EQ(hit->hit.amount, 7);
  EXPECT_FALSE(hit->swoosh.has_value());  // missiles never slash

  // A target that leaves the board before the missile lands ends the flight with no hit.
  StrongRef<EmwDungObj> post(new EmwDungObj());
  post->SetPos(1000, 900);
  // Copies the flown missile's parameters and changes nothing but the target, so the missing
  // target is the only difference.
  DskProjectileParams launch = first->params;
  launch.target = post.Get();
  StrongRef<DskProjectileLogicObj> lost(new DskProjectileLogicObj());
  lost->Init(arena.Get(), launch);
  // Drops the test's only strong reference, so the target is gone before the first update.
  post.Reset();
  const size_t hits = HitsOn(figure.Get());
  // The clock has not moved since Init, so the flight ends because of the missing target and not
  // because it arrived.
  lost->Update(0.0f, arena.Get());
  EXPECT_TRUE(lost->done);
  EXPECT_EQ(HitsOn(figure.Get()), hits);
}

// A landed hit webs unwebbed cards of the hero, at most "Webbed cards count", and asks for its
// influence class by name.
// A missile attack that sets no speed of its own (the sample content's spit) crosses a board in about
// a second: at one unit a second a spit across the board kept the monsters' turn going for minutes.
TEST_F(AttackActionTest, AMissileOfTheDefaultSpeedArrivesWithinSeconds) {
  DskMonsterAttackAction* attack = Attack(DskMonsterAttackAction::TARGET_ALL);
  // The speed range is left alone on purpose here, as its default is what the test measures.
  attack->type = DskMonsterAttackAction::MISSILE;
  arena->SetRound(1);
  figure->SetPos(1000, 1100);  // 300 below the monster
  attack->ExecuteAttack(arena.Get(), monster.Get());
  const auto& flying = arena->GetLogicObjects(false);
  ASSERT_EQ(flying.size(), 1u);
  auto* missile = Vyr::Cast<DskProjectileLogicObj>(flying[0].Get());
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->params.speed, 250.0f);
  // 300 units / 250 per second * 1000 = 1200 ms.
  EXPECT_EQ(missile->endTime - missile->startTime, 1200u);
}

TEST_F(AttackActionTest, ALandedHitWebsCardsAndAddsItsInfluence) {
  // Two cards in the hand and two in the draw pile make the four that can be webbed.
  Fill(2, 2);
  auto piles = [&] {
    std::vector<DskCardInstance*> all;
    // Gathers the three piles, so the count does not depend on which of them the webbed cards came
    // from.
    for (uint8_t pile : {uint8_t(PILE_HAND), uint8_t(PILE_DRAW), uint8_t(PILE_DISCARD)})
      for (DskCardInstance* card : hero->piles->Pile(pile)) all.push_back(card);
    return all;
  };
  auto webbed = [&] {
    size_t count = 0;
    for (DskCardInstance* card : piles()) count += card->Params().webbed;
    return count;
  };
  StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("web"));
  // The first damaging hit webs 3 of the 4 cards and the second finds just one left. A card
  // already webbed is skipped, so the total ends at 4.
  attack->webbedCardsCount = 3;
  attack->webOnDamage = true;
  attack->OnHitFinished(arena.Get(), figure.Get(), 0);  // no HP lost: no web
  EXPECT_EQ(webbed(), 0u);
  attack->OnHitFinished(arena.Get(), figure.Get(), 1);
  EXPECT_EQ(webbed(), 3u);
  attack->OnHitFinished(arena.Get(), figure.Get(), 1);  // one card was left unwebbed
  EXPECT_EQ(webbed(), 4u);

  attack->influenceType = "sticky";
  // No influence class of this name exists in the test. The lookup fails once per hit, not once
  // per influence, hence a single log line.
  attack->influenceCount = 2;
  attack->OnHitFinished(arena.Get(), figure.Get(), 1);
  EXPECT_EQ(log->Count("MonsterAttackAction -> influence 'sticky' not available"), 1u);
}

// A hero killed by the strike of a feature named "rotten" is an achievement of its own.
TEST_F(AttackActionTest, AKillByARottenFeaturesStrikeIsAnnounced) {
  struct Recorder : Vyr::Object {
    Recorder() : Object("game") {}
    // Takes in whatever event the game sends but stores only kills by a rotten feature; it returns
    // 1 in either case.
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // The kind tag has to be checked before the cast, because the static casts that follow do no
      // checking of their own.
      if (event->kind == &DskAchievementEvents::kTag) {
        auto* record = static_cast<Vyr::Event*>(event);
        // The achievement kind decides the concrete event type, so the monster field may be read
        // only after this test.
        if (record->param == DskAchievementEvents::KIND_PLAYER_KILLED_BY_ROTTEN)
          killed.push_back(static_cast<DskAchievementEvents::PlayerKilledByRotten*>(static_cast<Vyr::Event*>(event))->monster);
      }
      return 1;
    }
    std::vector<DskMonsterClass*> killed;
  };
  StrongRef<Recorder> recorder(new Recorder);
  // The binding outlives the loop and points at a local object, so it must be undone before the
  // test ends. The body uses no ASSERT, whose early return would skip that.
  DskGameEvents::BindHandler(recorder.Get());
  struct Case {
    const char* what;
    const char* feature;
    // 2 is a hit that killed the hero, 1 a hit that cost hit points but left him alive. Only 2
    // together with the feature name "rotten" is announced.
    int32_t result;
    bool announced;
  };
  const Case cases[] = {
      {"a rotten kill", "rotten", 2, true},
      {"a rotten hit that leaves the hero alive", "rotten", 1, false},
      {"a kill by another feature", "thorns", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder->killed.clear();
    // The feature is not added to the monster's class. Its name is found by going up from the
    // strike through the entry.
    StrongRef<DskMonsterFeatureOnDamage> feature(new DskMonsterFeatureOnDamage(c.feature));
    auto* entry = new DskMonsterFeatureOnDamage_ReturnDamage("return");
    auto* strike = new DskMonsterAttackAction("strike");
    entry->InsertObject(strike, DskMonsterFeatureOnDamage_PerformAction::ACTION, 1);
    feature->InsertObject(entry, DskMonsterFeatureOnDamage::ACTIONS, 1);
    strike->SetDamageSource(DskMonsterAttackAction::SOURCE_FEATURE);
    // The monster is passed by id, and the event reports the class of the monster with that id.
    strike->OnHitFinished(arena.Get(), figure.Get(), c.result, monster->id);
    EXPECT_EQ(recorder->killed, c.announced ? std::vector<DskMonsterClass*>{monsterClass.Get()}
                                            : std::vector<DskMonsterClass*>{});
  }
  // Unbinds the recorder before its last reference goes away.
  DskGameEvents::BindHandler(nullptr);
}

// Peers exchange no flight data in this check: equal turn, monster id and hero ids are enough to
// get the same seed, so these values must not change on one side alone.
TEST(MonsterAttackSeed, EveryPeerComputesTheSameSeed) {
  struct Case {
    uint32_t turn, monster;
    std::vector<uint32_t> heroes;
    // The turn plus the monster id forms the upper part, weighted hero ids are added, and a
    // multiple of the turn is combined by exclusive or; turn 0 leaves the sum as it is. The weight
    // does not belong to the hero id: id 1 counts 131 times in the first case and 7 times in the
    // second. The hero part is added, not masked, so 500119 * 3 = 1500357 carries into the upper
    // 16 bits.
    uint32_t seed;
  };
  const Case cases[] = {
      {1, 200, {1}, ((201u * 65536u) + 131u) ^ 200000123u},
      {0, 200, {1, 2}, (200u << 16) + 7u + 131u * 2u},
      {5, 201, {3}, ((206u << 16) + 500119u * 3u) ^ (5u * 200000123u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    EXPECT_EQ(DskMonsterAttackAction::ComputeMissileSeed(c.turn, c.monster, c.heroes), c.seed);
  }
}

}  // namespace
