// What a monster's death sets off: cards, explosions, growth, bonds and webs.
#include <cmath>
#include <numeric>

#include "game/rules/board/character_hit_controller.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/monsters/monster_death_features.h"
#include "game/rules/monsters/monster_feature_on_death_bond.h"
#include "game/rules/monsters/monster_feature_on_death_explode.h"
#include "game/rules/monsters/monster_feature_on_death_give_card.h"
#include "game/rules/monsters/monster_feature_on_death_grow_other.h"
#include "game/rules/monsters/monster_feature_on_death_influence.h"
#include "game/rules/monsters/monster_feature_on_death_web_killing_card.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/game/rules/monsters/summon_fixture.h"

namespace MonsterBehaviourTest {
namespace {

using Vyr::StrongRef;

// Gives the features what they look up by name: a card "wound" and the texts they float. The hero
// stands in sector 0 at distance 200, inside the band where an explosion reaches.
class DeathFeatureTest : public SummonFixture {
 protected:
  void SetUp() override {
    SummonFixture::SetUp();
    // A feature receives just the name of a card, so the fixture holds this manager for the whole
    // test to let "wound" be resolved.
    cards = new DskCardManager("Cards");
    auto* group = new DskCardGroup("curses");
    cards->InsertObject(group, DskCardManager::GROUPS, 1);
    group->InsertObject(new DskCardClass("wound"), 0, 1);
    // A feature's text is found under its own name plus "_name", which is why the feature called
    // "gift" floats "Parting gift".
    ContentTest::LoadStrings(root, "gift_name = \"Parting gift\"\nboom_name = \"Boom\"\n");
    figure->SetPos(PointInSector(0, 200).x, PointInSector(0, 200).y);
  }
  void TearDown() override {
    cards.Reset();
    SummonFixture::TearDown();
  }
  // The cards go to the void pile, so the three piles that the tests count start from zero.
  void EmptyPiles() {
    for (uint8_t pile : {uint8_t(PILE_HAND), uint8_t(PILE_DRAW), uint8_t(PILE_DISCARD)})
      hero->piles->MoveAllCards(pile, PILE_VOID);
  }
  // Picks the hits out of the queue and skips other controllers. The pointers are borrowed from
  // the queue and must not be used after it is cleared. The parameter is a figure on the board,
  // unlike the fixture's member of the same name, which owns the piles.
  static std::vector<DskCharacterHitController*> Hits(DskCharacterObj* hero) {
    std::vector<DskCharacterHitController*> hits;
    for (auto& c : hero->queuedControllers)
      if (auto* hit = Vyr::Cast<DskCharacterHitController>(c.Get())) hits.push_back(hit);
    return hits;
  }
  // Adds up strength changes that are queued but not yet applied; the monster's strength field
  // does not show them.
  static int32_t QueuedStrength(DskMonsterObj* m) {
    int32_t sum = 0;
    for (auto& c : m->queuedControllers)
      if (auto* s = Vyr::Cast<DskMonsterStrengthController>(c.Get())) sum += s->change;
    return sum;
  }
  StrongRef<DskCardManager> cards;
};

TEST_F(DeathFeatureTest, GiveCardFillsTheHandThenTheDiscardPile) {
  // A second hero in another sector makes the choice of receivers matter; the counts below look at
  // the first hero's piles alone.
  DskCharacterObj* other = AddHero(PointInSector(1, 200).x, PointInSector(1, 200).y);
  (void)other;
  // Destinations 0, 1 and 2 are hand, draw pile and discard pile. A hand holds ten cards, so two
  // cards for a hand of nine leave one there and send the other to the discard pile. An unknown
  // receiver kind such as 5 reaches nobody and logs nothing.
  struct Case {
    const char* what;
    const char* card;
    uint8_t destination, receivers, count;
    int handBefore;
    bool heroDecides;
    size_t toHand, toDiscard, toDraw;
    const char* logged;
    // Whether the monster floats the feature's name. It does so even when no card is handed out,
    // as with count 0; just the unknown card and the invalid destination, which are logged,
    // suppress it.
    bool named;
  };
  const Case cases[] = {
      {"two into a hand of nine", "wound", 0, 0, 2, 9, true, 1, 1, 0, nullptr, true},
      {"to the draw pile", "wound", 1, 0, 3, 0, true, 0, 0, 3, nullptr, true},
      {"count 0 gives nothing", "wound", 0, 0, 0, 0, true, 0, 0, 0, nullptr, true},
      {"the sector hero", "wound", 2, 1, 1, 0, true, 0, 1, 0, nullptr, true},
      {"every living hero: this one", "wound", 2, 2, 1, 0, true, 0, 1, 0, nullptr, true},
      {"an unknown receiver kind", "wound", 2, 5, 1, 0, true, 0, 0, 0, nullptr, true},
      {"a hero decided elsewhere", "wound", 2, 0, 1, 0, false, 0, 0, 0, nullptr, true},
      {"an unknown card", "nothing", 2, 0, 1, 0, true, 0, 0, 0,
       "DskMonsterFeatureOnDeath_GiveCard -> card 'nothing' not available", false},
      {"a destination beyond the piles", "wound", 6, 0, 1, 0, true, 0, 0, 0,
       "DskMonsterFeatureOnDeath_GiveCard -> card destination 6 is not a pile", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying comes before filling, because cards given in the previous row are still in the
    // piles.
    EmptyPiles();
    Fill(c.handBefore, 0, 100);
    figure->authoritative = c.heroDecides;
    // A new monster for each row, since the last floating text would otherwise carry over and a
    // row that expects none would fail.
    StrongRef<DskMonsterObj> dying = AddMonster(monsterClass.Get(), monster->x, monster->y);
    // The log is not reset between rows, so the message is checked as one more than before.
    const size_t logged = c.logged ? log->Count(c.logged) : 0;
    DskMonsterFeatureOnDeath_GiveCard feature("gift");
    feature.cardType = c.card;
    feature.cardDestination = c.destination;
    feature.receivers = c.receivers;
    feature.cardCount = c.count;
    feature.Execute(arena.Get(), dying.Get(), figure.Get(), DskCardContext(), false);
    EXPECT_EQ(hero->piles->Pile(PILE_HAND).size(), size_t(c.handBefore) + c.toHand);
    EXPECT_EQ(hero->piles->Pile(PILE_DISCARD).size(), c.toDiscard);
    EXPECT_EQ(hero->piles->Pile(PILE_DRAW).size(), c.toDraw);
    if (c.logged) { EXPECT_EQ(log->Count(c.logged), logged + 1); }
    EXPECT_EQ(dying->GetLastFloatingText(), c.named ? "Parting gift" : "");
    arena->RemoveObject(dying.Get());
  }
}

// Damage is strength times multiplier, 6 * 1.5 = 9. At 50 and 400 the hero gets no hit at all,
// whereas strength 0 in the right band still queues a hit of 0.
TEST_F(DeathFeatureTest, AnExplosionHurtsOnlyFromTheInnerBand) {
  struct Case {
    float distance;
    int32_t strength;
    bool piercing;
    int hits;
    int16_t damage;
  };
  const Case cases[] = {{50, 6, false, 0, 0}, {400, 6, false, 0, 0}, {200, 6, false, 1, 9}, {200, 0, true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    figure->queuedControllers.clear();
    // The monster is what moves; the hero keeps the place given in SetUp, and the monster's own
    // distance decides.
    monster->SetPos(800 + c.distance, 800);
    monster->strength = c.strength;
    DskMonsterFeatureOnDeath_Explode boom("boom");
    boom.damageMultiplier = 1.5f;
    boom.piercing = c.piercing;
    boom.Execute(arena.Get(), monster.Get(), nullptr, DskCardContext(), false);
    auto hits = Hits(figure.Get());
    // Stops here on a wrong count, because the first hit is read below.
    ASSERT_EQ(int(hits.size()), c.hits);
    if (c.hits) {
      EXPECT_EQ(hits[0]->hit.amount, c.damage);
      // Piercing travels as a flag on the hit that makes it ignore block; the amount is not
      // changed by it.
      EXPECT_EQ(hits[0]->hit.flags, c.piercing ? DskCharacterObj::kHitIgnoresBlock : 0);
      EXPECT_EQ(hits[0]->sourceObjectId, monster->id);
      EXPECT_EQ(hits[0]->duration, 250u);
    }
  }
}

TEST_F(DeathFeatureTest, GrowOtherBuffsLivingMonstersStrictlyInsideTheRadius) {
  DskMonsterClass* rat = AddClass("rat");
  monster->SetPos(800, 800);
  monster->hitPoints = 0;  // the dying monster
  // The radius keeps its default here. 239 is inside and 240 is not, so the limit itself is
  // already out of reach.
  DskMonsterObj* near = AddMonster(rat, 800 + 239, 800).Get();
  DskMonsterObj* edge = AddMonster(rat, 800, 800 + 240).Get();
  // At 10 units this rat is well inside the radius, so its 0 hit points are the sole reason it
  // gets nothing. The dying monster, at distance 0, is in the same position.
  DskMonsterObj* dead = AddMonster(rat, 810, 800).Get();
  dead->hitPoints = 0;
  DskMonsterFeatureOnDeath_GrowOther grow("grow");
  grow.strengthBuff = 4;
  grow.Execute(arena.Get(), monster.Get(), nullptr, DskCardContext(), false);
  EXPECT_EQ(QueuedStrength(near), 4);
  EXPECT_EQ(QueuedStrength(edge), 0);
  EXPECT_EQ(QueuedStrength(dead), 0);
  EXPECT_EQ(QueuedStrength(monster.Get()), 0);
  int32_t shown = 0;
  EXPECT_TRUE(grow.GetDisplayValue(arena.Get(), monster.Get(), shown));
  EXPECT_EQ(shown, 4);
}

// Partners are living monsters whose class has a bond feature of the same name, here "pack"; the
// one with "other_pack" gets nothing. The dying monster's strength is shared out together with
// bonded gains still waiting in its queue: 7 + 3 = 10.
TEST_F(DeathFeatureTest, ABondSharesTheStrengthAndItsBondedGainsAmongPartners) {
  DskMonsterClass* wolf = AddClass("wolf");
  wolf->InsertObject(new DskMonsterFeatureOnDeath_Bond("pack"), DskMonsterClass::FEATURES, 1);
  DskMonsterClass* loner = AddClass("loner");
  loner->InsertObject(new DskMonsterFeatureOnDeath_Bond("other_pack"), DskMonsterClass::FEATURES, 1);
  struct Case {
    const char* what;
    int32_t queuedBonded;
    uint8_t flag;
    int32_t total;
  };
  const Case cases[] = {{"strength alone", 0, 1, 7}, {"a queued bonded gain", 3, 1, 10}, {"an unbonded gain", 3, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<DskMonsterObj> a = AddMonster(wolf, 700, 700), b = AddMonster(wolf, 900, 900), other = AddMonster(loner, 900, 700);
    // Drops the gain queued by the previous row, which would be counted again.
    monster->queuedControllers.clear();
    monster->strength = 7;
    if (c.queuedBonded) {
      auto* gain = new DskMonsterStrengthController();
      gain->change = c.queuedBonded;
      // Flag 1 marks a gain that came from a bond. With flag 0 the queued 3 is left out and the
      // total stays 7.
      gain->creatorFlag = c.flag;
      monster->PushController(gain);
    }
    DskMonsterFeatureOnDeath_Bond bond("pack");
    bond.Execute(arena.Get(), monster.Get(), nullptr, DskCardContext(), false);
    // The sum is compared because 7 does not divide evenly between two partners, and the test
    // leaves open who gets the odd point.
    EXPECT_EQ(QueuedStrength(a.Get()) + QueuedStrength(b.Get()), c.total);
    EXPECT_EQ(QueuedStrength(other.Get()), 0);
    // The shares carry the bonded flag themselves, so if a partner dies before its share is
    // applied, its own bond passes that share on.
    for (auto& partner : {a, b})
      for (auto& queued : partner->queuedControllers)
        EXPECT_EQ(Vyr::Cast<DskMonsterStrengthController>(queued.Get())->creatorFlag, 1);
    // Removing them keeps the next row at two partners; wolves left behind would take part of the
    // total.
    for (auto& m : {a, b, other}) arena->RemoveObject(m.Get());
  }
  // Without partners nothing is shown.
  ContentTest::LoadStrings(root, "pack_name = \"Pack\"\n");
  // The text for "pack" is loaded just before, so an empty floating text means the feature kept
  // silent, not that its string was missing.
  StrongRef<DskMonsterObj> alone = AddMonster(monsterClass.Get(), 800, 800);
  DskMonsterFeatureOnDeath_Bond bond("pack");
  bond.Execute(arena.Get(), alone.Get(), nullptr, DskCardContext(), false);
  EXPECT_EQ(alone->GetLastFloatingText(), "");
}

// Webbing needs both the last argument of Execute to be true and the hero to be authoritative. The
// two refusals run first because nothing clears the flag again: once set, it would spoil the
// checks for false.
TEST_F(DeathFeatureTest, TheKillingCardIsWebbedOnlyWhereItsPlayerDecides) {
  StrongRef<DskCardInstance> card = MakeCard(5);
  DskCardContext context;
  context.character = figure.Get();
  // The context points at the card's own parameters, so the feature changes the card itself; the
  // card has to outlive the context.
  context.params = &card->Params();
  DskMonsterFeatureOnDeath_WebKillingCard web("web");
  web.Execute(arena.Get(), monster.Get(), figure.Get(), context, false);
  EXPECT_FALSE(card->Params().webbed);
  figure->authoritative = false;
  web.Execute(arena.Get(), monster.Get(), figure.Get(), context, true);
  EXPECT_FALSE(card->Params().webbed);
  figure->authoritative = true;
  web.Execute(arena.Get(), monster.Get(), figure.Get(), context, true);
  EXPECT_TRUE(card->Params().webbed);
}

// Goes through OnKilled instead of calling Execute, which shows that features are taken from the
// monster's class and that the killer is handed on to them as the receiver.
TEST_F(DeathFeatureTest, DeathFeaturesRunWhenTheMonsterIsKilledWithItsKiller) {
  auto* gift = new DskMonsterFeatureOnDeath_GiveCard("gift");
  gift->cardType = "wound";
  gift->cardDestination = PILE_DISCARD;
  monsterClass->InsertObject(gift, DskMonsterClass::FEATURES, 1);
  // The piles are emptied so that the single card counted afterwards can only be the gift. The
  // count is left at its default, which gives one card.
  EmptyPiles();
  monster->hitPoints = 0;
  monster->OnKilled(arena.Get(), figure.Get(), nullptr, "");
  EXPECT_EQ(hero->piles->Pile(PILE_DISCARD).size(), 1u);
}

TEST(InfluenceDefaultEffects, KindsOneToSevenNameACommonEffect) {
  const char* expected[] = {nullptr, "mark", "add_bad_influence", "add_shaky_hands", "add_tired", "positive_influence",
                            "add_screws", "add_cores", nullptr};
  // The kind is the index into the table. 0 and 8 lie just outside the valid range on either side
  // and must give a null name, which callers have to expect.
  for (uint8_t kind = 0; kind <= 8; ++kind) {
    const char* name = DskInfluenceDefaultEffects::EffectName(kind);
    if (expected[kind]) { EXPECT_STREQ(name, expected[kind]); } else { EXPECT_EQ(name, nullptr); }
  }
}

TEST(DeathFeatureRecords, EachKindComesBackAsWritten) {
  DskMonsterFeatureOnDeath_GiveCard give("give");
  give.cardType = "wound";
  give.cardCount = 3;
  give.cardDestination = 2;
  give.receivers = 1;
  DskMonsterFeatureOnDeath_Influence influence("influence");
  influence.influence = "curse";
  influence.counterMultiplier = 2.5f;
  influence.defaultEffectKind = 4;
  DskMonsterFeatureOnDeath_Explode explode("explode");
  explode.piercing = true;
  DskMonsterFeatureOnDeath_GrowOther grow("grow");
  grow.radius = 100;
  DskMonsterFeatureOnDeath_Bond bond("bond");
  bond.strengthMultiplier = 0.5f;
  // Writing the loaded copy again and comparing the bytes covers all written fields at once. It
  // can't reveal a field that is missing from the record, so two fields are also compared by value
  // at the end.
  auto roundTrip = [](auto& feature, auto& fresh) {
    const std::vector<uint8_t> bytes = WriteObjectRecord(feature);
    EXPECT_TRUE(ReadObjectRecord(fresh, bytes));
    EXPECT_EQ(WriteObjectRecord(fresh), bytes);
    // A record whose last own field is missing is refused.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    // Only the return value matters here; the copy was already filled by the full record.
    EXPECT_FALSE(ReadObjectRecord(fresh, cut));
  };
  DskMonsterFeatureOnDeath_GiveCard give2("give");
  DskMonsterFeatureOnDeath_Influence influence2("influence");
  DskMonsterFeatureOnDeath_Explode explode2("explode");
  DskMonsterFeatureOnDeath_GrowOther grow2("grow");
  DskMonsterFeatureOnDeath_Bond bond2("bond");
  roundTrip(give, give2);
  roundTrip(influence, influence2);
  roundTrip(explode, explode2);
  roundTrip(grow, grow2);
  roundTrip(bond, bond2);
  EXPECT_EQ(influence2.defaultEffectKind, 4);
  EXPECT_EQ(bond2.strengthMultiplier, 0.5f);
}

}  // namespace
}  // namespace MonsterBehaviourTest
