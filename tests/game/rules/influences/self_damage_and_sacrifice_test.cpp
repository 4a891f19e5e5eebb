// Influences that hurt or spend their own hero: the bleed, the dark pact, the explosive eyeball,
// the gold fish and the sacrifice pair, run through the phases, hooks and execution records the
// battle uses.
#include <gtest/gtest.h>

#include "dungeon/scene/light_dim_object.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/influences/bleed_influence.h"
#include "game/rules/influences/dark_pact_influence.h"
#include "game/rules/influences/explosive_eyeball_influence.h"
#include "game/rules/influences/gold_fish_influence.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/sacrifice_patience_influence.h"
#include "game/rules/influences/sacrifice_wrath_influence.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/presentation/projectile_logic_obj.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// What one hit controller queued on a figure carries.
struct QueuedHit {
  int32_t amount;
  bool piercing;
  // Object id of the figure that caused the hit. In these tests it is the hero's own id, even for
  // the hits it takes itself.
  uint32_t source;
  // Kind of swoosh shown with the hit, 0 when the controller shows none.
  uint32_t swoosh;
  // Start on the battle clock in milliseconds: a hit due 3 s after clock 1000 carries 4000.
  uint32_t start;
  // Compares all five fields, so one EXPECT_EQ on a vector checks amount, kind, source, look,
  // timing and order together.
  bool operator==(const QueuedHit&) const = default;
};

// Found by the test library through the type's namespace; without it a failed comparison would
// print the raw bytes of the hits.
std::ostream& operator<<(std::ostream& out, const QueuedHit& hit) {
  return out << "{" << hit.amount << (hit.piercing ? " piercing" : "") << " from " << hit.source << " swoosh "
             << hit.swoosh << " at " << hit.start << "}";
}

// Lists the hits waiting on a hero in queue order and skips controllers of other types, such as
// heals. Nothing is consumed, so a second call sees the same hits until the queue is cleared.
std::vector<QueuedHit> HeroHits(DskMultiplayerObj* figure) {
  std::vector<QueuedHit> hits;
  for (auto& controller : figure->queuedControllers)
    if (auto* hit = Vyr::Cast<DskCharacterHitController>(controller.Get()))
      hits.push_back({hit->hit.amount, (hit->hit.flags & DskCharacterObj::kHitIgnoresBlock) != 0,
                      hit->sourceObjectId, hit->swoosh.value_or(0), hit->startTime});
  return hits;
}

// The counterpart for monsters, whose hits use another controller with its own piercing flag. The
// swoosh kind counts only when the controller is set to show it.
std::vector<QueuedHit> MonsterHits(DskMultiplayerObj* figure) {
  std::vector<QueuedHit> hits;
  for (auto& controller : figure->queuedControllers)
    if (auto* hit = Vyr::Cast<DskMonsterHitController>(controller.Get()))
      hits.push_back({hit->damage, (hit->damageFlags & DskMonsterHitController::kPiercing) != 0, hit->sourceObjectId,
                      hit->showSwoosh ? hit->swooshKind : 0, hit->startTime});
  return hits;
}

class SelfDamageTest : public TurnRuleFixture {
 protected:
  void SetUp() override {
    TurnRuleFixture::SetUp();
    arena->SetServer(true);
  }

  // Starts from an empty prediction, so the result holds only what the influences add. In these
  // tests slot 2 carries the ordinary damage due at the end of the heroes' turn and slot 3 the
  // piercing damage.
  DskPredictedDamage Forecast(DskCharacterObj* hero) {
    return DskInfluenceHooks::ModifyIncomingDamage(influences, arena.Get(), hero, DskPredictedDamage{});
  }

  static void ClearQueue(DskMultiplayerObj* figure) { figure->queuedControllers.clear(); }
};

TEST_F(SelfDamageTest, BleedStrikesAtTheHeroesTurnEndAndShowsInTheForecast) {
  DskInfluenceClass* bleed = AddClass("bleed", "DskBleedInfluence", 1, 3);
  Ally ally = AddAlly("ally");
  struct Case {
    int32_t counter, damage;
    bool piercing;
    int32_t strike;
  };
  // The strike is counter times damage, 3 * 2 = 6. The last row multiplies to 1,600,000,000, which
  // still fits 32 bits but has to be held to 32767, in the forecast as well as in the hit.
  const Case cases[] = {{3, 2, false, 6}, {3, 2, true, 6}, {1, 5, false, 5}, {40000, 40000, false, 32767}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counter << "x" << c.damage << (c.piercing ? " piercing" : ""));
    Set<ParamObjectInt>(bleed, "Damage", c.damage);
    Set<ParamObjectBool>(bleed, "Piercing", c.piercing);
    auto* influence = Push<DskBleedInfluence>("bleed");
    influence->SetCounter(c.counter);

    const DskPredictedDamage forecast = Forecast(figure.Get());
    EXPECT_EQ(forecast.amounts[0] + forecast.amounts[1], 0);
    EXPECT_EQ(forecast.amounts[2], c.piercing ? 0 : c.strike);
    EXPECT_EQ(forecast.amounts[3], c.piercing ? c.strike : 0);
    EXPECT_EQ(Forecast(ally.figure.Get()).amounts[2] + Forecast(ally.figure.Get()).amounts[3], 0);

    // The strike belongs to the end of the heroes' turn alone; the other two phases must leave the
    // queue empty.
    RunPhase(influence, Phase::PHASE_TURN_START);
    RunPhase(influence, Phase::PHASE_MONSTERS_TURN_END);
    EXPECT_TRUE(HeroHits(figure.Get()).empty());
    TakeUsed();
    RunPhase(influence, Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(HeroHits(figure.Get()), (std::vector<QueuedHit>{{c.strike, c.piercing, figure->id, 12, 0}}));
    EXPECT_EQ(TakeUsed(), 1);
    EXPECT_TRUE(HeroHits(ally.figure.Get()).empty());

    // The other peers replay the strike from the execute message alone, where they hold the hero.
    Vyr::VectorFile none;
    // The record is empty, so the replay has to work out the strike from its own counter and
    // settings. It queues a second hit beside the first.
    influence->DecodeExecution(&none, {Phase::PHASE_HEROES_TURN_END, battle.Get(), figure->id});
    EXPECT_EQ(HeroHits(figure.Get()).size(), 2u);
    // A peer that does not hold the figure must not hit it, so the count stays at 2. The flag is
    // set back afterwards because all cases share this figure.
    figure->authoritative = false;
    influence->DecodeExecution(&none, {Phase::PHASE_HEROES_TURN_END, battle.Get(), figure->id});
    EXPECT_EQ(HeroHits(figure.Get()).size(), 2u);
    figure->authoritative = true;

    ClearQueue(figure.Get());
    influence->MarkForRemoval();
    Frame(0.01f);
  }
}

TEST_F(SelfDamageTest, DarkPactCountsMonsterTurnsThenHitsTheMonstersAndLaterItsHero) {
  DskInfluenceClass* pact = AddClass("dark_pact", "DskDarkPactInfluence", 1, 2);
  Set<ParamObjectFloat>(pact, "MaxHP multiplier", 0.5f);
  StrongRef<DskMonsterObj> first = AddMonster(100.0f, 0.0f);
  StrongRef<DskMonsterObj> second = AddMonster(-300.0f, 0.0f);
  StrongRef<DskMonsterObj> dead = AddMonster(0.0f, 300.0f);
  dead->hitPoints = 0;
  // The true puts the pact into the global group instead of the hero's, which is where the final
  // check looks for it.
  auto* influence = Push<DskDarkPactInfluence>("dark_pact", true);
  // A clock other than 0 lets the checks tell a start time taken from the clock from one left at
  // its default.
  arena->battleClock = 1000;

  // At 2 the forecast shows nothing; after the first monster turn it shows the coming hit and the
  // pact is highlighted every frame.
  EXPECT_EQ(Forecast(figure.Get()).amounts[2], 0);
  // Only the monsters' turn end counts down, so the heroes' turn end must leave the counter at 2.
  RunPhase(influence, Phase::PHASE_HEROES_TURN_END);
  EXPECT_EQ(influence->GetCounter(), 2);
  EXPECT_EQ(RunPhase(influence, Phase::PHASE_MONSTERS_TURN_END), 1);
  EXPECT_EQ(influence->GetCounter(), 1);
  EXPECT_EQ(Forecast(figure.Get()).amounts[2], 25);
  Frame(0.5f);
  EXPECT_TRUE(influence->GetActive());
  EXPECT_TRUE(MonsterHits(first.Get()).empty());

  // The second monster turn sets it off: 4 s of presentation, the monsters hit at once, the hero
  // 3 s later, one projectile from each listed monster.
  Vyr::VectorFile record;
  // Driven by hand instead of through RunPhase, because the record has to be taken after the start
  // and before the steps. 4 s in steps of 0.1 s make 40, give or take one for rounding, and the
  // limit of 100 ends the loop if the pact never finishes.
  influence->BeginExecute({Phase::PHASE_MONSTERS_TURN_END, battle.Get(), figure->id});
  influence->EncodeExecution(&record, {Phase::PHASE_MONSTERS_TURN_END, battle.Get(), figure->id});
  int steps = 1;
  while (!influence->ExecuteStep({{Phase::PHASE_MONSTERS_TURN_END, battle.Get(), figure->id}, 0.1f}) && steps < 100)
    ++steps;
  EXPECT_NEAR(steps, 40, 1);
  EXPECT_EQ(MonsterHits(first.Get()), (std::vector<QueuedHit>{{25, false, figure->id, 14, 1000}}));
  EXPECT_EQ(MonsterHits(second.Get()), (std::vector<QueuedHit>{{25, false, figure->id, 14, 1000}}));
  EXPECT_TRUE(MonsterHits(dead.Get()).empty());
  EXPECT_EQ(HeroHits(figure.Get()), (std::vector<QueuedHit>{{25, false, figure->id, 12, 4000}}));
  // Three projectiles for two monster hits: the dead monster is still listed and sends one, though
  // it takes no damage. Each flies for 3000 ms, the same span by which the hero's hit is delayed.
  int projectiles = 0;
  for (auto& logic : arena->GetLogicObjects(false))
    if (auto* projectile = Vyr::Cast<DskProjectileLogicObj>(logic.Get())) {
      ++projectiles;
      EXPECT_EQ(projectile->params.effectPath, DskDarkPactInfluence::kProjectileEffect);
      EXPECT_NEAR(double(projectile->endTime - projectile->startTime), 3000.0, 1.0);
      EXPECT_GE(projectile->params.arc, 2.0f);
      EXPECT_LT(projectile->params.arc, 3.0f);
    }
  EXPECT_EQ(projectiles, 3);
  Frame(0.01f);
  EXPECT_EQ(GlobalGroup()->FindInfluenceByClass("dark_pact"), nullptr);

  // Another peer replays the explosion from the record: hits where it holds the figures.
  ClearQueue(first.Get());
  ClearQueue(second.Get());
  ClearQueue(figure.Get());
  // Made but never pushed, this instance plays the pact on another peer. The first monster is not
  // held there, so only the second monster and the hero may be hit.
  StrongRef<DskDarkPactInfluence> replay = Make<DskDarkPactInfluence>("dark_pact");
  replay->SetCounter(0);
  record.Seek(0, SEEK_SET);
  first->authoritative = false;
  replay->DecodeExecution(&record, {Phase::PHASE_MONSTERS_TURN_END, battle.Get(), figure->id});
  EXPECT_TRUE(MonsterHits(first.Get()).empty());
  EXPECT_EQ(MonsterHits(second.Get()).size(), 1u);
  EXPECT_EQ(HeroHits(figure.Get()).size(), 1u);

  // A record of a pact still counting does not set it off.
  ClearQueue(second.Get());
  Vyr::VectorFile counting;
  // The record holds just a counter of 1, one turn still to go. The instance itself was set to 0
  // above, so the value received has to decide.
  DskInfluenceSupport::WriteI32(&counting, 1);
  counting.Seek(0, SEEK_SET);
  replay->DecodeExecution(&counting, {Phase::PHASE_MONSTERS_TURN_END, battle.Get(), figure->id});
  EXPECT_TRUE(MonsterHits(second.Get()).empty());
}

TEST_F(SelfDamageTest, LightDimDarkensTheBoardThroughItsLightFactor) {
  StrongRef<DskLightDimObject> dim(new DskLightDimObject(DskDarkPactInfluence::kDimSeconds));
  // An update of zero seconds registers the object with the arena without moving its time on, so
  // the factor read next is the starting one.
  dim->UpdateObj(0.0f, arena.Get());
  ASSERT_EQ(arena->GetFadePreservedObjs().size(), 1u);
  EXPECT_FLOAT_EQ(dim->GetLightFactor(), 0.4f);
  EXPECT_FLOAT_EQ(arena->lightBrightnessFactor, 1.0f) << "the light map is darkened, not the lights";
  // After 3 s the board has brightened from 0.4 to 0.8, so the dimming eases off gradually and
  // does not end at once.
  dim->UpdateObj(3.0f, arena.Get());
  EXPECT_NEAR(dim->GetLightFactor(), 0.8f, 1e-4f);
}

TEST_F(SelfDamageTest, ExplosiveEyeballHitsEveryMonsterByRingWhenItsHeroDies) {
  DskInfluenceClass* eyeball = AddClass("eyeball", "DskExplosiveEyeballInfluence", 0, 1);
  Set<ParamObjectInt>(eyeball, "Damage near", 9);
  Set<ParamObjectInt>(eyeball, "Damage far", 4);
  Ally ally = AddAlly("ally");
  // Distances 90 (inside the near ring), 200 (in it) and 400 (beyond it); one dead, one not held here.
  StrongRef<DskMonsterObj> inner = AddMonster(90.0f, 0.0f);
  StrongRef<DskMonsterObj> nearOne = AddMonster(0.0f, 200.0f);
  StrongRef<DskMonsterObj> dead = AddMonster(150.0f, 0.0f);
  dead->hitPoints = 0;
  StrongRef<DskMonsterObj> outer = AddMonster(-400.0f, 0.0f);
  StrongRef<DskMonsterObj> remote = AddMonster(200.0f, 0.0f);
  remote->authoritative = false;
  arena->battleClock = 5000;
  for (bool piercing : {false, true}) {
    SCOPED_TRACE(piercing);
    Set<ParamObjectBool>(eyeball, "Piercing", piercing);
    auto* influence = Push<DskExplosiveEyeballInfluence>("eyeball");
    TakeUsed();
    // The death of another hero still reports one use, but it must not queue a hit on the
    // monsters.
    DskInfluenceHooks::OnCharacterDeath(influences, arena.Get(), ally.figure.Get());
    EXPECT_EQ(TakeUsed(), 1);
    EXPECT_TRUE(MonsterHits(inner.Get()).empty());

    DskInfluenceHooks::OnCharacterDeath(influences, arena.Get(), figure.Get());
    // Damage depends on the ring: the monster at 200 takes the near 9, while those at 90 and 400
    // take the far 4, so standing closer than the ring also means less. The starts are 250 ms
    // apart in sequence, not scaled by distance, and the dead monster takes up no place in that
    // sequence.
    EXPECT_EQ(MonsterHits(inner.Get()), (std::vector<QueuedHit>{{4, piercing, figure->id, 14, 5250}}));
    EXPECT_EQ(MonsterHits(nearOne.Get()), (std::vector<QueuedHit>{{9, piercing, figure->id, 14, 5500}}));
    EXPECT_EQ(MonsterHits(outer.Get()), (std::vector<QueuedHit>{{4, piercing, figure->id, 14, 5750}}));
    EXPECT_TRUE(MonsterHits(dead.Get()).empty());
    EXPECT_TRUE(MonsterHits(remote.Get()).empty());
    for (DskMonsterObj* monster : {inner.Get(), nearOne.Get(), outer.Get()}) ClearQueue(monster);
    influence->MarkForRemoval();
    Frame(0.01f);
  }
}

TEST_F(SelfDamageTest, GoldFishGivesHalfItsHeroToLowAlliesAndReplaysOnlyLivingHeroes) {
  DskInfluenceClass* fish = AddClass("gold_fish", "DskGoldFishInfluence", 0, 1);
  Set<ParamObjectInt>(fish, "HP threshold", 10);
  Set<ParamObjectInt>(fish, "Self heal", 10);
  // The threshold is inclusive: 10 HP counts as low and 11 does not. The fallen ally has only 3 HP
  // but is dead, so it must be passed over.
  Ally low = AddAlly("low", 10);
  Ally high = AddAlly("high", 11);
  Ally fallen = AddAlly("fallen", 3);
  fallen.figure->state = DskCharacterObj::kStateDead;
  auto* influence = Push<DskGoldFishInfluence>("gold_fish");
  struct Case {
    int16_t hp;
    std::vector<QueuedHit> selfHits;
    std::vector<int32_t> selfHeals, allyHeals;
  };
  // At 9 HP the hero gives half, rounded down to 4, which leaves 5, and is then healed by 5 up to
  // the Self heal value of 10. At 1 HP half is 0, so there is neither a hit nor a gift, only the
  // heal of 9. At 30 HP it keeps 15 and needs no heal.
  const Case cases[] = {
      {9, {{4, true, figure->id, 12, 0}}, {5}, {4}},
      {1, {}, {9}, {}},
      {30, {{15, true, figure->id, 12, 0}}, {}, {15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    hero->piles->hitPoints = c.hp;
    RunPhase(influence, Phase::PHASE_TURN_START);
    EXPECT_EQ(HeroHits(figure.Get()), c.selfHits);
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), c.selfHeals);
    EXPECT_EQ(Queued<DskCharacterHPController>(low.figure.Get()), c.allyHeals);
    EXPECT_TRUE(Queued<DskCharacterHPController>(high.figure.Get()).empty());
    EXPECT_TRUE(Queued<DskCharacterHPController>(fallen.figure.Get()).empty());
    for (DskCharacterObj* f : {figure.Get(), low.figure.Get()}) ClearQueue(f);
  }

  // Nobody low: nothing at all.
  low.hero->piles->hitPoints = 20;
  // The hero itself is below 10 HP here, yet without a low ally even its own heal must not happen.
  hero->piles->hitPoints = 9;
  RunPhase(influence, Phase::PHASE_TURN_START);
  EXPECT_TRUE(figure->queuedControllers.empty());
  low.hero->piles->hitPoints = 10;

  // The executing peer's record heals the same allies on another peer.
  RunPhase(influence, Phase::PHASE_TURN_START);
  ClearQueue(figure.Get());
  ClearQueue(low.figure.Get());
  Vyr::VectorFile record;
  influence->EncodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  // Encoding lets go of the target list, so the targets of one turn cannot slip into the record of
  // the next.
  EXPECT_EQ(influence->GetTargetCount(), 0u);
  StrongRef<DskGoldFishInfluence> replay = Make<DskGoldFishInfluence>("gold_fish");
  record.Seek(0, SEEK_SET);
  replay->DecodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  EXPECT_EQ(Queued<DskCharacterHPController>(low.figure.Get()), (std::vector<int32_t>{4}));
  // The replay covers the allies' heals only; the hero's own hit and heal must not be queued a
  // second time.
  EXPECT_TRUE(figure->queuedControllers.empty());
  ClearQueue(low.figure.Get());

  // Records from a peer: ids are looked up on this board and only living heroes count; a count the
  // record cannot hold is refused before anything is read.
  StrongRef<DskMonsterObj> monster = AddMonster(0.0f, 0.0f);
  // A heal amount from a peer is held to 0..32767: never a heal turned into a hit.
  struct Peer {
    std::vector<uint32_t> ids;
    uint32_t claimed;
    std::vector<int32_t> lowHeals;
    bool refused;
    int32_t heal = 6;
  };
  // The first row mixes ids that lead to no living hero, among them a monster and the dead ally,
  // with one valid id, and only that one is healed. An amount of -40 becomes a heal of 0, which is
  // still queued.
  const Peer peers[] = {
      {{0, 77, monster->id, fallen.figure->id, low.figure->id}, 5, {6}, false},
      {{low.figure->id}, 1000000, {}, true},
      {{low.figure->id}, 0xFFFFFFFFu, {}, true},
      {{low.figure->id}, 1, {0}, false, -40},
      {{low.figure->id}, 1, {32767}, false, INT32_MAX},
  };
  for (const Peer& p : peers) {
    SCOPED_TRACE(p.claimed);
    VyrTest::LogCapture log;
    Vyr::VectorFile message;
    DskInfluenceSupport::WriteI32(&message, p.heal);
    // The count is written apart from the ids, so a record can claim more than it contains:
    // 1,000,000 ids would need 4,000,000 bytes where 4 follow.
    message.WriteU32Array(&p.claimed, 1);
    message.WriteU32Array(p.ids.data(), static_cast<int>(p.ids.size()));
    message.Seek(0, SEEK_SET);
    replay->DecodeExecution(&message, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
    EXPECT_EQ(Queued<DskCharacterHPController>(low.figure.Get()), p.lowHeals);
    EXPECT_TRUE(Queued<DskCharacterHPController>(fallen.figure.Get()).empty());
    EXPECT_TRUE(Queued<DskCharacterHPController>(figure.Get()).empty());
    EXPECT_EQ(log.Contains("do not fit the record"), p.refused);
    ClearQueue(low.figure.Get());
  }
}

TEST_F(SelfDamageTest, SacrificeWrathStrikesOnceThePatienceRunsOutThenEndsBoth) {
  DskInfluenceClass* wrath = AddClass("wrath", "DskSacrificeWrathInfluence", 1, 3);
  Set<ParamObjectInt>(wrath, "Damage", 2);
  Set<ParamObjectString>(wrath, "Sacrifice patience name", "patience");
  AddClass("patience", "DskSacrificePatienceInfluence", 1, 1);
  struct Case {
    int32_t patience;  // 0: none
    bool piercing;
    bool ownerDead;
    int strikeTurn;  // the heroes' turn whose end strikes
  };
  // Patience N, pushed before a turn start, is at 1 after N - 1 turn starts.
  const Case cases[] = {{0, false, false, 1}, {1, false, false, 1}, {2, true, false, 1}, {4, false, false, 3},
                        {3, false, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "patience " << c.patience << (c.ownerDead ? " dead" : ""));
    Set<ParamObjectBool>(wrath, "Piercing", c.piercing);
    auto* influence = Push<DskSacrificeWrathInfluence>("wrath");
    // The pointer is first turned into the base object so that the cast checks the real type at
    // run time. Wrath counts as a bleed and strikes for counter times damage, 3 * 2 = 6.
    EXPECT_NE(Vyr::Cast<DskBleedInfluence>(static_cast<Vyr::Object*>(influence)), nullptr);
    DskSacrificePatienceInfluence* patience = nullptr;
    if (c.patience > 0) {
      patience = Push<DskSacrificePatienceInfluence>("patience");
      patience->SetCounter(c.patience);
    }
    figure->state = c.ownerDead ? DskCharacterObj::kStateDead : DskCharacterObj::STATE_IDLE;
    for (int turn = 1; turn <= c.strikeTurn; ++turn) {
      // Wrath runs before the patience in both phases. The casts give the list a single element
      // type, and the patience entry is null in the case without one.
      for (DskInfluenceInstanceBase* i : {static_cast<DskInfluenceInstanceBase*>(influence),
                                          static_cast<DskInfluenceInstanceBase*>(patience)})
        if (i) RunPhase(i, Phase::PHASE_TURN_START);
      // During the heroes' turn the forecast shows the strike only in the turn that ends with it.
      const DskPredictedDamage forecast = Forecast(figure.Get());
      // The dead owner's forecast shows the 6 as well, although no hit follows.
      const int32_t shown = turn == c.strikeTurn ? 6 : 0;
      EXPECT_EQ(forecast.amounts[c.piercing ? 3 : 2], shown) << "turn " << turn;
      for (DskInfluenceInstanceBase* i : {static_cast<DskInfluenceInstanceBase*>(influence),
                                          static_cast<DskInfluenceInstanceBase*>(patience)})
        if (i) RunPhase(i, Phase::PHASE_HEROES_TURN_END);
      const size_t expected = turn == c.strikeTurn && !c.ownerDead ? 1 : 0;
      EXPECT_EQ(HeroHits(figure.Get()).size(), expected) << "turn " << turn;
    }
    if (!c.ownerDead) {
      EXPECT_EQ(HeroHits(figure.Get())[0], (QueuedHit{6, c.piercing, figure->id, 12, 0}));
    }
    Frame(0.01f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("wrath"), nullptr);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("patience"), nullptr);
    ClearQueue(figure.Get());
  }
  // The last case leaves the figure dead, so its state is put back.
  figure->state = DskCharacterObj::STATE_IDLE;
}

}  // namespace
}  // namespace InfluenceTest
