// Kills, damage dealt and the hero's health: heals for kills, strength for neighbours' deaths and an
// unharmed chief, random strength replayed by a peer, and card damage by ring, section and HP.
#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/influences/chieftain_influence.h"
#include "game/rules/influences/heal_on_monster_kill_non_persistent_influence.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/increase_damage_if_hurt_this_turn_influence.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/modify_random_monster_strength_influence.h"
#include "game/rules/influences/monster_kill_influences.h"
#include "tests/game/rules/influences/kill_influences_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

class KillDamageTest : public KillFixture {
 protected:
  // Sends a base damage through the hooks of the influences now in play and returns what they make
  // of it. The actor is set in the context, since whose card it is decides whether an influence
  // applies.
  int32_t CardDamage(DskCardClass* card, DskCharacterObj* actor, EmwDungObj* target, int32_t damage) {
    DskCardContext context = Context(card);
    context.character = actor;
    return DskInfluenceHooks::ModifyCardDamage(influences, context, target, damage, 0, false, {});
  }
  // The mark alone changes nothing in the lists; the Frame sweeps the influence out. Each block
  // below drops its own influence this way before the next begins, as a leftover would alter later
  // numbers. The pointer must not be used afterwards.
  void Drop(DskInfluenceInstanceBase* influence) {
    influence->MarkForRemoval();
    Frame(0.01f);
  }
};

// One board carries all the blocks in turn. Effects on figures are read as controllers waiting in
// their queues, so a queue has to be cleared after each check or its entries would be counted
// again by the next.
TEST_F(KillDamageTest, KillsAndDamageChangeHPStrengthAndCardDamage) {
  Ally ally = AddAlly("ally");
  DskCardClass* slash = AddCard("slash", DskCardClass::TYPE_ATTACK, "");
  DskCardClass* guard = AddCard("guard", DskCardClass::TYPE_SKILL, "");

  // The short heal: every kill of its hero while it lasts, summoned ones only when included.
  DskInfluenceClass* feast = AddClass("feast", "DskHealOnMonsterKillNonPersistentInfluence", 1, 1);
  Set<ParamObjectInt>(feast, "Heal amount", 3);
  auto* heal = Push<DskHealOnMonsterKillNonPersistentInfluence>("feast");
  struct KillCase {
    bool summoned, includeSummoned, byAlly;
    std::vector<int32_t> heals;
  };
  const KillCase kills[] = {{false, false, false, {3}}, {true, false, false, {}}, {true, true, false, {3}},
                            {false, true, true, {}}};
  for (const KillCase& k : kills) {
    SCOPED_TRACE(testing::Message() << k.summoned << k.includeSummoned << k.byAlly);
    // The parameter is set on the class after the instance was pushed, so the cases work only
    // because the influence reads it at the time of the kill.
    Set<ParamObjectBool>(feast, "Include summoned", k.includeSummoned);
    StrongRef<DskMonsterObj> prey = k.summoned ? AddSummoned(200, 0) : AddMonster(200, 0);
    Kill(prey.Get(), k.byAlly ? ally.figure.Get() : figure.Get());
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), k.heals);
    figure->queuedControllers.clear();
  }
  // Two kills in one heroes' turn heal twice; the monsters' turn end spends it and it leaves.
  AddMonster(-300, 0);
  StrongRef<DskMonsterObj> first = AddMonster(200, 0), second = AddMonster(220, 0);
  Kill(first.Get(), figure.Get());
  Kill(second.Get(), figure.Get());
  EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), (std::vector<int32_t>{3, 3}));
  figure->queuedControllers.clear();
  RunPhase(heal, Phase::PHASE_MONSTERS_TURN_END);
  // Read before the Frame, because the sweep in it may release the instance once its counter is
  // spent.
  EXPECT_EQ(heal->GetCounter(), 0);
  Frame(0.01f);
  EXPECT_FALSE(Listed(heal));

  // Block and draw on a kill of a monster that was not summoned.
  DskInfluenceClass* spoils = AddClass("spoils", "DskBlockAndDrawOnNonSummonedKillInfluence", 1, 4);
  Set<ParamObjectInt>(spoils, "Draw count", 2);
  auto* loot = Push("spoils");
  // Three cards, although one kill draws two: if the summoned kill counted as well, the hand would
  // hold all three and the block list would have a second 4.
  for (uint16_t id = 1; id <= 3; ++id) AddCardTo(slash, PILE_DRAW, id);
  Kill(AddSummoned(200, 0).Get(), figure.Get());
  Kill(AddMonster(200, 0).Get(), figure.Get());
  EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), std::vector<int32_t>{4});
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 2u);
  figure->queuedControllers.clear();
  Drop(loot);

  // A neighbour's death in the same section and ring makes an amok monster stronger.
  StrongRef<DskMonsterObj> berserk = AddMonster(250, 10);
  AddClass("amok", "DskAmokInfluence", 2, 2);
  auto* rage = Push("amok", true, berserk->id);
  struct AmokCase {
    float x, y;
    std::vector<int32_t> strength;
  };
  // The amok monster stands at 250, 10. The first neighbour shares its section and ring and gives
  // the counter's 2; the second lies in the opposite section, and those at 500 and 50 lie in other
  // rings. The differing sign of y in the first case does not matter.
  const AmokCase neighbours[] = {{260, -10, {2}}, {-250, 0, {}}, {500, 0, {}}, {50, 0, {}}};
  for (const AmokCase& n : neighbours) {
    Kill(AddMonster(n.x, n.y).Get(), figure.Get());
    EXPECT_EQ(StrengthOn(berserk.Get()), n.strength) << n.x;
    berserk->queuedControllers.clear();
  }
  Drop(rage);

  // Eggs: each death adds its kind's eggs; the monsters' turn end hatches them, or says why not.
  DskInfluenceClass* nest = AddClass("nest", "DskLayingEggsInfluence", 2, 0);
  Set<ParamObjectInt>(nest, "Eggs for summoned", 1);
  Set<ParamObjectInt>(nest, "Eggs for non-summoned", 2);
  Set<ParamObjectString>(nest, "Monster type", std::string("no_such_hatchling"));
  auto* eggs = Push("nest", true, berserk->id);
  // Both deaths happen in another section than the nest's owner and the second is the ally's kill,
  // yet they count: 2 for the ordinary monster and 1 for the summoned one make 3.
  Kill(AddMonster(-200, 0).Get(), figure.Get());
  Kill(AddSummoned(-200, 0).Get(), ally.figure.Get());
  EXPECT_EQ(eggs->GetCounter(), 3);
  {
    VyrTest::LogCapture log;
    RunPhase(eggs, Phase::PHASE_MONSTERS_TURN_END);
    EXPECT_TRUE(log.Contains("DskLayingEggsInfluence::SpawnEggs -> unknown monster type 'no_such_hatchling'"));
  }
  // The eggs are used up even though the unknown monster type kept them from hatching, so they do
  // not carry over into the next turn.
  EXPECT_EQ(eggs->GetCounter(), 0);
  Drop(eggs);

  // The chief: an unharmed monsters' turn buffs every living monster; a hurt one does not.
  DskInfluenceClass* chief = AddClass("chief", "DskChieftainInfluence", 2, 2);
  Set<ParamObjectBool>(chief, "Use default buff fx", false);
  auto* chieftain = Push<DskChieftainInfluence>("chief", true, berserk->id);
  // The chief's round runs from the turn start to the end of the monsters' turn. Nothing hits it
  // in between this time, so the buff is handed out, and the chief itself is among the receivers.
  RunPhase(chieftain, Phase::PHASE_TURN_START);
  RunPhase(chieftain, Phase::PHASE_MONSTERS_TURN_END);
  std::vector<DskMonsterObj*> living = DskInfluenceSupport::LivingMonsters(arena.Get());
  for (DskMonsterObj* monster : living) {
    EXPECT_EQ(StrengthOn(monster), std::vector<int32_t>{2}) << monster->id;
    monster->queuedControllers.clear();
  }
  RunPhase(chieftain, Phase::PHASE_TURN_START);
  // A single point of damage between the two phases is enough to spoil the round. The queue is
  // cleared next, so that nothing the hit itself left there is taken for a buff.
  berserk->TakeDamage(figure.Get(), {1, 0}, arena.Get(), nullptr, "");
  berserk->queuedControllers.clear();
  RunPhase(chieftain, Phase::PHASE_MONSTERS_TURN_END);
  for (DskMonsterObj* monster : living) EXPECT_TRUE(StrengthOn(monster).empty()) << monster->id;
  Drop(chieftain);

  // Card damage by ring: near -2, far +3, never below the minimum of 1; other cards untouched.
  DskInfluenceClass* range = AddClass("longbow", "DskModifyCardsDamageByRangeInfluence", 1, 1);
  Set<ParamObjectInt>(range, "Near range change", -2);
  Set<ParamObjectInt>(range, "Far range change", 3);
  Set<ParamObjectBool>(range, "Attack cards only", true);
  Set<ParamObjectInt>(range, "Minimal damage", 1);
  auto* bow = Push("longbow");
  struct RangeCase {
    float x;
    DskCardClass* card;
    DskCharacterObj* actor;
    int32_t damage, dealt;
  };
  // At 200 the near change gives 2 - 2 = 0, lifted to the minimum of 1, and 5 - 2 = 3. At 500 the
  // far change gives 2 + 3 = 5. At 50 and 900 neither range applies, and the last two rows fail on
  // the card's type and on the actor.
  const RangeCase ranges[] = {{200, slash, figure.Get(), 2, 1},    {200, slash, figure.Get(), 5, 3},
                              {500, slash, figure.Get(), 2, 5},    {50, slash, figure.Get(), 2, 2},
                              {900, slash, figure.Get(), 2, 2},    {200, guard, figure.Get(), 2, 2},
                              {200, slash, ally.figure.Get(), 2, 2}};
  for (const RangeCase& r : ranges) {
    StrongRef<DskMonsterObj> target = AddMonster(r.x, 0);
    EXPECT_EQ(CardDamage(r.card, r.actor, target.Get(), r.damage), r.dealt) << r.x << " " << r.damage;
  }
  Drop(bow);

  // Card damage by section: the counter on monsters in another section than the hero's.
  figure->x = -200;
  DskInfluenceClass* flank = AddClass("flank", "DskModifyCardsDamageBySectionInfluence", 1, 4);
  Set<ParamObjectBool>(flank, "Buff other section", true);
  Set<ParamObjectBool>(flank, "Attack cards only", true);
  auto* flanking = Push("flank");
  // The hero stands at -200 here, so the monster at 200 is across the section border and takes 5 +
  // 4 = 9, while the one at -200 takes the plain 5.
  EXPECT_EQ(CardDamage(slash, figure.Get(), AddMonster(200, 0).Get(), 5), 9);
  EXPECT_EQ(CardDamage(slash, figure.Get(), AddMonster(-200, 0).Get(), 5), 5);
  Drop(flanking);

  // Below a share of maximum HP: half is not below (the comparison is strict).
  DskInfluenceClass* edge = AddClass("edge", "DskIncreaseDamageOnHpThresholdInfluence", 1, 1);
  Set<ParamObjectFloat>(edge, "HP percentage threshold", 0.5f);
  Set<ParamObjectInt>(edge, "Damage multiplier", 3);
  auto* desperate = Push("edge");
  DskInfluenceClass* fraction = AddClass("fraction", "DskModifyCardDamageByHpFractionInfluence", 1, 1);
  Set<ParamObjectFloat>(fraction, "Hp fraction threshold", 0.5f);
  Set<ParamObjectInt>(fraction, "Damage multiplier", 2);
  Set<ParamObjectBool>(fraction, "Attack cards only", true);
  auto* doubled = Push("fraction");
  struct HPCase {
    int16_t hp;
    int32_t dealt;
    bool lit;
  };
  // Half of the maximum is 25. There "fraction" already doubles 4 to 8 while "edge" does not yet
  // apply. At 24 both do: "edge", pushed first, adds 3 and the sum is doubled, (4 + 3) * 2 = 14;
  // the other order would give 11. The lit row comes last, as a highlight once begun can outlast
  // the short Frame.
  const HPCase hps[] = {{26, 4, false}, {25, 8, false}, {24, 14, true}};
  StrongRef<DskMonsterObj> dummy = AddMonster(200, 0);
  for (const HPCase& h : hps) {
    hero->piles->hitPoints = h.hp;
    EXPECT_EQ(CardDamage(slash, figure.Get(), dummy.Get(), 4), h.dealt) << h.hp;
    Frame(0.01f);
    EXPECT_EQ(desperate->GetActive(), h.lit) << h.hp;
  }
  Drop(desperate);
  Drop(doubled);
  // Back to 40 before the next turn start, which is the level the losses below are measured from.
  hero->piles->hitPoints = 40;

  // Hurt this turn: once more than "HP threshold" is lost, attack cards deal the counter more.
  DskInfluenceClass* wound = AddClass("wound", "DskIncreaseDamageIfHurtThisTurnInfluence", 1, 2);
  Set<ParamObjectInt>(wound, "Damage multiplier", 1);
  Set<ParamObjectInt>(wound, "HP threshold", 3);
  Set<ParamObjectFloat>(wound, "HP loss damage multiplier", 0.5f);
  auto* sting = Push<DskIncreaseDamageIfHurtThisTurnInfluence>("wound");
  RunPhase(sting, Phase::PHASE_TURN_START);
  // A loss of exactly 3 is not more than the threshold of 3, so the card still deals 4.
  hero->piles->hitPoints = 37;
  // The Frame lets the influence notice the new hit points before the damage is asked for.
  Frame(0.01f);
  EXPECT_EQ(CardDamage(slash, figure.Get(), dummy.Get(), 4), 4);
  hero->piles->hitPoints = 35;
  Frame(0.01f);
  // The loss is now 5. The card gets the counter of 2 times the multiplier of 1, and half the
  // loss, 2.5, which counts as 2.
  EXPECT_EQ(CardDamage(slash, figure.Get(), dummy.Get(), 4), 4 + 2 + 2);
  EXPECT_EQ(CardDamage(guard, figure.Get(), dummy.Get(), 4), 4);
  // The new turn clears the hurt state although the hit points are still at 35: the loss is
  // counted per turn and not from the maximum.
  RunPhase(sting, Phase::PHASE_TURN_START);
  EXPECT_FALSE(sting->IsHurt());
  Drop(sting);
}

// Kills and damage of the hero's that grant resources or raise another influence of the hero: the
// resources while the hero holds fewer than their thresholds (a card's activation grants them too),
// kills counted in a turn up to a threshold, damage summed in a turn until it first reaches its
// threshold, and the first kill's heal. Summoned monsters and an ally's kills or hits count for none.
TEST_F(KillDamageTest, KillsAndDamageGrantResourcesRaiseInfluencesAndHealOnce) {
  Ally ally = AddAlly("ally");
  // With multiplicity 1 repeated grants stack on one instance, so an amount held is read from
  // counters and not from the number of instances.
  for (const char* name : {"screws", "crystals", "target"}) AddClass(name, "DskDummyInfluence", 1, 1);
  Push("target");
  auto held = [&](const char* name) {
    return influences->CountInfluence(name, figure->id, DskInfluenceController::COUNT_SUM_COUNTERS);
  };
  // The counter of 2 multiplies what is granted: 3 screws become 6 and 1 crystal becomes 2. The
  // thresholds are compared with what is held before the grant and do not cap it, so 0 screws
  // under a threshold of 5 go straight to 6.
  DskInfluenceClass* buffaloClass = AddClass("buffalo", "DskBuffaloInfluence", 1, 2);
  Set<ParamObjectInt>(buffaloClass, "Screws to add", 3);
  Set<ParamObjectInt>(buffaloClass, "Screws treshold", 5);
  Set<ParamObjectInt>(buffaloClass, "Crystals to add", 1);
  Set<ParamObjectInt>(buffaloClass, "Crystals treshold", 1);
  DskInfluenceClass* tallyClass = AddClass("tally", "DskChangeInfluenceCountOnMonstersThresholdKillInfluence", 1, 0);
  Set<ParamObjectString>(tallyClass, "Influence name", std::string("target"));
  Set<ParamObjectInt>(tallyClass, "Monsters threshold", 2);
  Set<ParamObjectInt>(tallyClass, "Influence count change", 5);
  DskInfluenceClass* bloodClass = AddClass("blood", "DskFirstBloodInfluence", 1, 1);
  Set<ParamObjectInt>(bloodClass, "Heal amount", 4);
  auto* buffalo = Push("buffalo");
  auto* tally = Push("tally");
  auto* blood = Push("blood");

  // The steps build on one another and their order matters: the counts are running totals, while
  // the heals are those of one step, since the queue is cleared after each.
  struct KillStep {
    const char* what;
    std::function<void()> act;
    int32_t screws, crystals, tally, target;
    std::vector<int32_t> heals;
  } kills[] = {
      {"a summoned monster", [&] { Kill(AddSummoned(200, 0).Get(), figure.Get()); }, 0, 0, 1, 1, {4}},
      {"the ally's kill", [&] { Kill(AddMonster(200, 0).Get(), ally.figure.Get()); }, 0, 0, 1, 1, {}},
      {"the hero's kill", [&] { Kill(AddMonster(200, 0).Get(), figure.Get()); }, 6, 2, 2, 6, {}},
      {"a kill over the thresholds", [&] { Kill(AddMonster(200, 0).Get(), figure.Get()); }, 6, 2, 2, 6, {}},
      {"an activation", [&] {
         // Raising the threshold to 10 puts the 6 screws held below it again, so the activation
         // grants 6 more. The crystals stay at 2, as their threshold of 1 is already met.
         Set<ParamObjectInt>(buffaloClass, "Screws treshold", 10);
         Vyr::Cast<ICardActivable>(static_cast<Vyr::Object*>(buffalo))->Activate(Context());
       },
       12, 2, 2, 6, {}},
      {"a new turn", [&] {
         // The turn start sets the tally back to 0, so two more kills reach the threshold again
         // and raise the target from 6 to 11. The 12 screws now exceed even the raised threshold.
         RunPhase(tally, Phase::PHASE_TURN_START);
         Kill(AddMonster(200, 0).Get(), figure.Get());
         Kill(AddMonster(200, 0).Get(), figure.Get());
       },
       12, 2, 2, 11, {}},
  };
  // No step kills this one, so the kills below never leave the board without a living monster.
  AddMonster(-300, 0);
  for (const KillStep& step : kills) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(held("screws"), step.screws);
    EXPECT_EQ(held("crystals"), step.crystals);
    // The summoned kill in the first step does raise the tally to 1 and brings the first heal,
    // though it grants no resources. The hero's next kill reaches 2 and adds 5 to the target; the
    // kill after that leaves the tally at 2.
    EXPECT_EQ(tally->GetCounter(), step.tally);
    EXPECT_EQ(CounterOf("target"), step.target);
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), step.heals);
    EXPECT_EQ(blood->GetCounter(), 0) << "the first kill, summoned or not, spent it";
    figure->queuedControllers.clear();
  }
  Drop(buffalo);
  Drop(tally);
  Drop(blood);

  DskInfluenceClass* sumClass = AddClass("sum", "DskIncreaseInfluenceCountOnTotalDamageDealtInfluence", 1, 0);
  Set<ParamObjectString>(sumClass, "Influence name", std::string("target"));
  Set<ParamObjectInt>(sumClass, "Damage threshold", 10);
  Set<ParamObjectInt>(sumClass, "Increase value", 3);
  auto* sum = Push("sum");
  StrongRef<DskMonsterObj> dummy = AddMonster(200, 0);
  // The hits below sum to 42, so with 500 hit points and no block the dummy survives them all and
  // each hit is dealt in full.
  dummy->hitPoints = 500;
  dummy->block = 0;
  auto hit = [&](EmwDungObj* source, uint16_t damage) {
    DskCardContext context = Context();
    context.character = Vyr::Cast<DskCharacterObj>(source);
    dummy->TakeDamage(source, {damage, 0}, arena.Get(), &context, "");
  };
  // The target still carries its counter from the steps above, so the rises are measured from here
  // and not from zero.
  const int32_t start = CounterOf("target");
  struct DamageStep {
    const char* what;
    std::function<void()> act;
    int32_t sum, raised;
  } hits[] = {
      {"below the threshold", [&] { hit(figure.Get(), 4); }, 4, 0},
      {"the ally's hit", [&] { hit(ally.figure.Get(), 9); }, 4, 0},
      {"reaching it", [&] { hit(figure.Get(), 7); }, 11, 3},
      {"past it", [&] { hit(figure.Get(), 12); }, 23, 3},
      {"a new turn", [&] {
         // The turn start clears the sum. A hit of exactly 10 then meets the threshold, which
         // shows that reaching it is enough, and the second rise brings the total to 6.
         RunPhase(sum, Phase::PHASE_TURN_START);
         hit(figure.Get(), 10);
       },
       10, 6},
  };
  for (const DamageStep& step : hits) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(sum->GetCounter(), step.sum);
    EXPECT_EQ(CounterOf("target") - start, step.raised);
  }
}

// The choice is random, so the test fixes no ids. It takes those the first board chose, checks the
// rules they must obey, and then expects a peer to arrive at the same ones from the record,
// without drawing again.
TEST_F(KillDamageTest, RandomStrengthTargetsReplayAlikeOnAPeerBoard) {
  std::vector<StrongRef<DskMonsterObj>> monsters;
  for (float x : {-300.0f, 200.0f, 400.0f, 600.0f}) monsters.push_back(AddMonster(x, 0));
  DskInfluenceClass* drums = AddClass("war_drums", "DskModifyRandomMonsterStrengthInfluence", 1, 3);
  // With its own monster left out there are three candidates for two places, so the draw has a
  // real choice to make.
  Set<ParamObjectInt>(drums, "Monster count", 2);
  Set<ParamObjectBool>(drums, "Exclude linked monster", true);
  auto* beat = Push<DskModifyRandomMonsterStrengthInfluence>("war_drums", true, monsters[0]->id);
  RunPhase(beat, Phase::PHASE_TURN_START);
  const std::vector<uint32_t> chosen = beat->GetChosenIds();
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_NE(chosen[0], chosen[1]);
  for (auto& monster : monsters) {
    const bool picked = std::find(chosen.begin(), chosen.end(), monster->id) != chosen.end();
    if (monster->id == monsters[0]->id) {
      EXPECT_FALSE(picked) << "its own monster is left out";
    }
    EXPECT_EQ(StrengthOn(monster.Get()), picked ? std::vector<int32_t>{3} : std::vector<int32_t>{}) << monster->id;
  }
  Vyr::VectorFile record;
  beat->EncodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), beat->GetLinkedCharacterId()});

  // A peer's board with the same monsters replays the record onto the same ids.
  StrongRef<DskDungeon> peerBoard(new DskDungeon("peer"));
  std::vector<StrongRef<DskMonsterObj>> peerMonsters;
  // The peer's monsters are created with the ids of the originals, because the record names its
  // targets by id. Their positions play no part in the replay.
  for (auto& monster : monsters) peerMonsters.push_back(DskMonsterObj::CreateOn(*peerBoard, 0, monster->id));
  StrongRef<Battle> peer(new Battle(hero.Get()));
  peer->SetArena(peerBoard.Get());
  StrongRef<DskModifyRandomMonsterStrengthInfluence> remote =
      Make<DskModifyRandomMonsterStrengthInfluence>("war_drums", monsters[0]->id);
  struct RecordCase {
    const char* name;
    // Forged words are laid out as the record is: first the number of targets, then one id for
    // each.
    std::vector<uint32_t> words;  // empty: the recorded bytes
    std::vector<uint32_t> applied;
    const char* logged;
  };
  // A count larger than the bytes that follow rejects the whole record, whereas an id with no
  // monster costs only that entry and the rest is still applied.
  const RecordCase records[] = {
      {"recorded", {}, chosen, nullptr},
      {"count beyond the bytes", {1000, chosen[0]}, {}, "bad target count"},
      {"unknown id skipped", {2, 999, chosen[1]}, {chosen[1]}, "no monster 999"},
  };
  for (const RecordCase& r : records) {
    SCOPED_TRACE(r.name);
    Vyr::VectorFile forged;
    if (r.words.empty()) forged.Bytes() = record.Bytes();
    else forged.WriteU32Array(r.words.data(), static_cast<int>(r.words.size()));
    forged.Seek(0, Vyr::File::SEEK_FROM_START);
    VyrTest::LogCapture log;
    remote->DecodeExecution(&forged, {Phase::PHASE_TURN_START, peer.Get(), remote->GetLinkedCharacterId()});
    // The same instance replays all three records, so the empty result of the second also shows
    // that the ids chosen by the first have been cleared.
    EXPECT_EQ(remote->GetChosenIds(), r.applied);
    for (auto& monster : peerMonsters) {
      const bool picked = std::find(r.applied.begin(), r.applied.end(), monster->id) != r.applied.end();
      EXPECT_EQ(StrengthOn(monster.Get()), picked ? std::vector<int32_t>{3} : std::vector<int32_t>{}) << monster->id;
      // Strength is read from the queue, so what one record applied must be gone before the next
      // one is judged.
      monster->queuedControllers.clear();
    }
    if (r.logged) {
      EXPECT_TRUE(log.Contains(r.logged));
    }
  }
}

}  // namespace
}  // namespace InfluenceTest
