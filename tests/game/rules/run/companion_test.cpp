// Companions: made for a hero with matching torments, started from their class's first floor,
// levelled floor by floor, saved inside their hero and retired.
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/run/endless.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/endless_companion_behaviour.h"
#include "tests/game/rules/run/persistence_fixture.h"

namespace RunTest {
namespace {

// Sets up a world with one companion class, `squire`, whose first four floors get their own
// maximum HP, and takes it from pure sums up to joining, saving and retiring. Companions are made
// by three routes: bare from the class, matched to a hero's torments, and by putting the class
// itself into a hero. Torments are not part of the setup; the tests that need them add them
// through a helper.
class CompanionTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    Card("strike", 3);
    Card("bolt", 0);
    Card("ward", 0);
    BuildWorld();
    companions = new DskCompanionManager("Companions");
    squire = new DskCompanionClass("squire");
    squire->className = "knight";
    squire->look = "knight_default";
    companions->InsertObject(squire.Get(), DskCompanionClass::FLOORS, 1);
    // The four floor configs are already there once the class is in its manager, so they are only
    // looked up. Floor 3 has less HP than floor 2 on purpose: levelling has to cope with a maximum
    // that falls.
    for (auto [floor, hp] : {std::pair<uint16_t, uint16_t>{1, 40}, {2, 46}, {3, 44}, {4, 50}}) {
      DskCompanionFloorConfig* config = squire->FindFloor(floor);
      ASSERT_TRUE(config);
      config->maxHp = hp;
    }
    // Floors 1, 2 and 3 bring one card each and floor 4 gets none here, so a companion on floor 3
    // owns 1 + 1 + 1 = 3 cards.
    squire->FindFloor(1)->InsertObject(cards->FindCardClass("bolt"), DskCompanionFloorConfig::CARDS, 1);
    squire->FindFloor(2)->InsertObject(cards->FindCardClass("ward"), DskCompanionFloorConfig::CARDS, 1);
    squire->FindFloor(3)->InsertObject(cards->FindCardClass("ward"), DskCompanionFloorConfig::CARDS, 1);
  }
  void TearDown() override {
    // The references go in reverse order of their creation, before the base fixture takes down the
    // world they were built on.
    squire.Reset();
    companions.Reset();
    PersistenceFixture::TearDown();
  }
  // Being allowed for companions and being unlocked are separate conditions, so a test can switch
  // off either one alone. The torment is put into the manager, and callers use the returned raw
  // pointer without owning it.
  DskTormentClass* Torment(const std::string& name, uint16_t points, bool forCompanions = true, bool unlocked = true) {
    auto* torment = new DskTormentClass(name);
    torment->tormentPoints = points;
    torment->canBeChosenByCompanion = forCompanions;
    torments->InsertObject(torment, DskTormentManager::REGULAR, 1);
    if (unlocked) game->GetDuskvaneData().unlockData.unlockedTorments.push_back(name);
    return torment;
  }
  static std::vector<std::string> Names(const std::vector<DskTormentClass*>& classes) {
    std::vector<std::string> names;
    for (DskTormentClass* cls : classes) names.push_back(cls->GetName());
    return names;
  }

  Vyr::StrongRef<DskCompanionManager> companions;
  Vyr::StrongRef<DskCompanionClass> squire;
};

// A card's weight when a companion chooses what to play: its base score, its rarity's bonus, five
// per point its cost fell, two more when it is free, and never below one.
TEST_F(CompanionTest, ACardsWeightFollowsItsScoreRarityAndCost) {
  // The first row gives 5 for the score, 40 for rarity 2 and 5 for one point of cost saved: 50. At
  // cost 0 the saving is 10 and being free adds 2: 57. The last row gives 20 - 40 = -20, which is
  // raised to 1.
  struct Case {
    uint8_t rarity;
    int32_t baseScore;
    int16_t baseCost, cost;
    int64_t weight;
  } cases[] = {{2, 5, 2, 1, 50}, {2, 5, 2, 0, 57}, {0, 0, 1, 1, 20}, {1, 0, 1, 1, 30},
               {3, 0, 1, 1, 10}, {4, 0, 1, 1, 10}, {5, 0, 1, 1, 1},   {0, -40, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rarity " << int(c.rarity) << ", score " << c.baseScore << ", cost "
                                    << c.baseCost << " now " << c.cost);
    Vyr::StrongRef<DskCardClass> cls(new DskCardClass("weighed"));
    cls->rarity = c.rarity;
    cls->companionBaseScore = c.baseScore;
    cls->values[DskCardParams::kCostChannel] = c.baseCost;
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance("weighed"));
    card->Init(cls.Get(), 1, false);
    // Only the instance's cost changes; the class keeps the base cost, and the difference between
    // the two is what the weight rewards.
    card->Params().values[DskCardParams::kCostChannel] = c.cost;
    EXPECT_EQ(DskCharacterInstanceCompanion::GetCardPlayWeight(card.Get()), c.weight);
  }
}

TEST_F(CompanionTest, TormentCombinationsSumExactly) {
  DskTormentClass* one = Torment("one", 1);
  DskTormentClass* uno = Torment("uno", 1);
  DskTormentClass* two = Torment("two", 2);
  auto combos = DskTormentManager::FindTormentCombinations(2, {two, one, uno});
  // 2 is reached as 1 + 1 or as 2 alone. The pair comes first although `two` was passed first, and
  // only its size is checked, so the order inside it stays open.
  ASSERT_EQ(combos.size(), 2u);
  EXPECT_EQ(combos[0].size(), 2u);
  EXPECT_EQ(Names(combos[1]), std::vector<std::string>{"two"});
  // Entries count by position: the same torment listed twice still forms 1 + 1.
  EXPECT_EQ(DskTormentManager::FindTormentCombinations(2, {one, one}).size(), 1u);
  // A target of 0 has one combination, the one that takes nothing, while an unreachable target
  // such as 9 from 1 + 2 has none. Callers can tell the two apart.
  EXPECT_EQ(DskTormentManager::FindTormentCombinations(0, {one}).size(), 1u);
  EXPECT_TRUE(DskTormentManager::FindTormentCombinations(9, {one, two}).empty());
}

TEST_F(CompanionTest, ACompanionsTormentsMatchItsHerosPoints) {
  DskTormentClass* five = Torment("five", 5);
  Torment("four", 4);
  DskTormentClass* two = Torment("two", 2);
  // These two are worth 1 point so that they would fit if wrongly let in: 4 + 1 makes 5, and 5 + 1
  // + 1 makes 7.
  DskTormentClass* notForCompanions = Torment("not_for_companions", 1, false);
  DskTormentClass* stillLocked = Torment("still_locked", 1, true, false);
  Vyr::StrongRef<DskArtifactClass> linked(Artifact("chain"));
  two->InsertObject(linked.Get(), DskTormentClass::ARTIFACTS, 1);
  struct Case {
    std::vector<DskTormentClass*> heroTorments;
    int32_t companionPoints;
  } cases[] = {{{five, two}, 7}, {{five}, 5}, {{}, 0}};
  // With 5, 4 and 2 to choose from, 7 is only 5 + 2, 5 is only itself and 0 is nothing. Each
  // target has a single solution, so the random engine cannot change the result.
  for (const Case& c : cases) {
    auto hero = NewSingle();
    ASSERT_TRUE(hero->ReInit());
    for (DskTormentClass* torment : c.heroTorments)
      hero->InsertObject(torment, Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
    auto companion = squire->CreateInstanceForCharacter(hero.Get(), Vyr::SharedRandomEngine());
    ASSERT_TRUE(companion);
    EXPECT_EQ(companion->SumTormentPoints(), c.companionPoints);
    EXPECT_FALSE(companion->HasTorment(notForCompanions));
    EXPECT_FALSE(companion->HasTorment(stillLocked));
    bool hasTwo = companion->HasTorment(two);
    bool hasChain = false;
    // The list holds one entry, which is null when the companion has no artifact; the null test
    // then leaves `hasChain` false.
    for (DskArtifactInstance* artifact : std::vector<DskArtifactInstance*>{companion->FindArtifact(1)})
      hasChain = artifact && artifact->GetArtifactClass() == linked.Get();
    EXPECT_EQ(hasChain, hasTwo) << "a chosen torment brings its linked artifact";
  }
  // Only 5 and 4 unlocked for companions: 7 and 6 have no sum, so one combination of 5.
  two->canBeChosenByCompanion = false;
  auto hero = NewSingle();
  ASSERT_TRUE(hero->ReInit());
  hero->InsertObject(five, Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
  hero->InsertObject(two, Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
  auto companion = squire->CreateInstanceForCharacter(hero.Get(), Vyr::SharedRandomEngine());
  // The target steps down from 7 until a sum fits. 5 + 4 = 9 would overshoot, and 4 alone would
  // give away a point.
  EXPECT_EQ(companion->SumTormentPoints(), 5);
}

TEST_F(CompanionTest, StartsFromTheFirstFloorAndLevelsStepByStep) {
  auto companion = squire->CreateInstance();
  ASSERT_TRUE(companion);
  EXPECT_EQ(companion->GetCharacterClass(), knight.Get());
  EXPECT_EQ(companion->GetLook(), knightDefault.Get());
  EXPECT_EQ(companion->GetCharParam(CP_MAX_HP), 40);
  EXPECT_EQ(companion->GetCharParam(CP_CURRENT_HP), 40);
  EXPECT_EQ(companion->GetCharParam(CP_FLOOR), 1);
  EXPECT_EQ(companion->GetCharParam(CP_GEMSTONES), 0);
  ASSERT_GE(companion->GetEventLog().size(), 3u);
  // The starting values enter the log as events instead of being set silently.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Vyr::Cast<DskCharParamEvent>(companion->GetEventLog()[i].Get()));
  EXPECT_EQ(companion->GetDeckCards().size(), 1u) << "the floor-1 card";

  // Stepping through floor 2 matters: one jump from 40 to 44 would heal only 4 and end at 42, not
  // 44.
  companion->SetCharParam(CP_CURRENT_HP, 38);
  companion->LevelUpTo(3);
  EXPECT_EQ(companion->GetCharParam(CP_FLOOR), 3);
  EXPECT_EQ(companion->GetCharParam(CP_MAX_HP), 44);
  EXPECT_EQ(companion->GetCharParam(CP_CURRENT_HP), 44) << "38 + 6, capped at 46; the drop to 44 heals nothing";
  EXPECT_EQ(companion->GetDeckCards().size(), 3u);
  EXPECT_TRUE(log->Contains("Companion squire leveled to floor 1"));
  EXPECT_TRUE(log->Contains("Companion squire leveled to floor 2"));

  Vyr::StrongRef<DskArtifactClass> charm(Artifact("charm"));
  charm->InsertObject(new DskEndlessCompanionBehaviour("grow"), DskArtifactClass::BEHAVIOURS, 1);
  companion->InsertObject(charm.Get(), Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
  companion->LevelUpTo(4);
  EXPECT_EQ(companion->GetCharParam(CP_MAX_HP), 51) << "44 + 6 by the floors, + 1 by the charm";
  // A used artifact keeps its place but its behaviour is skipped at the next level-up. Floor 5 has
  // no HP set by the fixture, so only the log is checked, in two pieces that leave the text
  // between them open.
  companion->FindArtifact(1)->SetState(DskArtifactInstance::STATE_USED);
  companion->LevelUpTo(5);
  EXPECT_TRUE(log->Contains("Artifact '"));
  EXPECT_TRUE(log->Contains("is 'used', so it won't perform"));
}

TEST_F(CompanionTest, JoinsAHeroIsSavedWithItAndRetires) {
  auto hero = NewSingle();
  ASSERT_TRUE(hero->ReInit());
  // The floor is set before the companion joins, because joining levels it up to the hero's floor.
  hero->SetCharParam(CP_FLOOR, 3);
  // The class is passed in, not an instance; the hero makes the instance, and the returned group
  // tells where it went.
  ASSERT_EQ(hero->InsertObject(squire.Get()), DskCharacterInstanceBase::PARTY);
  std::vector<Vyr::Object*> party = hero->GetCompanions();
  ASSERT_EQ(party.size(), 1u);
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(party[0]);
  ASSERT_TRUE(companion);
  EXPECT_EQ(companion->GetCharParam(CP_FLOOR), 3);
  EXPECT_NE(companion->GetSectorColor(), hero->GetSectorColor());

  Vyr::StrongRef<DskCharacterInstanceBase> loaded = RoundTrip(hero.Get());
  auto* copy = Vyr::Cast<DskCharacterInstanceSingle>(loaded.Get());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->GetCompanions().size(), 1u);
  auto* savedCompanion = Vyr::Cast<DskCharacterInstanceCompanion>(copy->GetCompanions()[0]);
  ASSERT_TRUE(savedCompanion);
  // The same class object is expected, so loading must find the registered class and not build
  // another.
  EXPECT_EQ(savedCompanion->GetCompanionClass(), squire.Get());
  EXPECT_EQ(savedCompanion->GetCharParam(CP_MAX_HP), companion->GetCharParam(CP_MAX_HP));

  // Retiring moves the companion from the party to the past companions, so the hero keeps a record
  // of it.
  companion->Retire();
  EXPECT_TRUE(hero->GetCompanions().empty());
  std::vector<Vyr::Object*> past;
  hero->EnumObjects(DskCharacterInstanceBase::PAST_COMPANIONS, past);
  EXPECT_EQ(past.size(), 1u);
  // Without a hero, retiring only logs. A companion is stored inside its hero's save, so saving it
  // alone is ignored too.
  Vyr::StrongRef<DskCharacterInstanceCompanion> orphan(new DskCharacterInstanceCompanion("orphan"));
  orphan->Retire();
  EXPECT_TRUE(log->Contains("Could not retire companion -> no parent found"));
  orphan->SaveContinuingRun();
  EXPECT_TRUE(log->Contains("DskCharacterInstanceCompanion -> SaveAlive called, ignoring"));
  EXPECT_FALSE(orphan->ReInit());
  EXPECT_FALSE(orphan->Validate());
}

}  // namespace
}  // namespace RunTest
