// The influences that reward the hero who killed a monster.
#include "game/rules/board/character_block_controller.h"
#include "game/rules/influences/block_and_draw_on_non_summoned_kill_influence.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/figure_fixture.h"

namespace BattleTest {
namespace {

// Holds the influence and records what it tells its parents.
class InfluenceOwner : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  InfluenceOwner() : DynGroupHelper("owner") {
    SetGroupCount(1);
    children_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroup(0, &children_);
  }
  // The list is a member of this class and is destroyed before the base class is, so the group has
  // to be emptied and detached here, while the list still exists.
  ~InfluenceOwner() override { RemoveAllGroups(true); }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  // Kinds are told apart by address, so the pointers are stored as they come and compared with the
  // address of the event kind.
  std::vector<const void*> kinds;

 private:
  Vyr::StdListDynGroup<Vyr::Object> children_;
};

class MonsterKillTest : public FigureFixture {
 protected:
  void SetUp() override {
    FigureFixture::SetUp();
    influenceClass = new DskInfluenceClass("block_on_kill");
    influenceClass->SetInfluenceInstanceClassName("DskBlockAndDrawOnNonSummonedKillInfluence");
    // This becomes the amount of block in the reward: the first test expects a change of 4.
    influenceClass->defaultCounter = 4;
    // Create hands over a reference of its own. The member takes a second one before Release gives
    // up the first, so the influence stays alive in between and is not leaked afterwards.
    Vyr::Object* made = DskInfluenceInstanceBase::Create(influenceClass.Get(), figure->id);
    influence = Vyr::Cast<DskBlockAndDrawOnNonSummonedKillInfluence>(made);
    made->Release();
    ASSERT_NE(influence.Get(), nullptr);
    owner = new InfluenceOwner;
    // Being in the owner's group makes the owner a parent of the influence, and that is how its
    // events get into the recorded list.
    owner->InsertObject(influence.Get());
    monster = DskMonsterObj::CreateOn(*arena, 0, 0);
    Fill(0, 5);
  }
  void TearDown() override {
    // The owner lets go of the influence first, while the test's own reference still keeps it
    // alive.
    owner.Reset();
    influence.Reset();
    influenceClass.Reset();
    monster.Reset();
    FigureFixture::TearDown();
  }
  // The monster dies by the killer's hand; a hero killer was told first, while its card's damage was computed.
  void Kill(EmwDungObj* killer, bool summoned = false) {
    // Zero means that nobody summoned the monster; 77 is just some nonzero id.
    monster->summonerId = summoned ? 77 : 0;
    // For a monster or a null killer the cast gives null, so only the second hook runs. A hero
    // gets both calls in this order, as the influence may rely on what the first one told it.
    if (auto* hero = Vyr::Cast<DskCharacterObj>(killer)) influence->OnCardKillsMonster(hero, monster.Get(), {});
    influence->OnMonsterKilled(arena.Get(), monster.Get(), killer, nullptr);
  }
  size_t Used() const { return std::count(owner->kinds.begin(), owner->kinds.end(), &InfluenceInstanceUsed); }

  Vyr::StrongRef<DskInfluenceClass> influenceClass;
  Vyr::StrongRef<DskBlockAndDrawOnNonSummonedKillInfluence> influence;
  Vyr::StrongRef<InfluenceOwner> owner;
  Vyr::StrongRef<DskMonsterObj> monster;
};

TEST_F(MonsterKillTest, TheKillerGetsBlockAndCards) {
  // The class was given no draw count, so this is the default, and it explains the single card in
  // the hand at the end.
  EXPECT_EQ(influenceClass->GetParamValue<ParamObjectInt>("Draw count", 0), 1);
  Kill(figure.Get());
  EXPECT_TRUE(influence->GetActive());
  EXPECT_EQ(Used(), 1u);
  // Stops the test on an empty queue, since the next line reads the first element.
  ASSERT_EQ(figure->queuedControllers.size(), 1u);
  auto* block = Vyr::Cast<DskCharacterBlockController>(figure->queuedControllers[0].Get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->change, 4);
  EXPECT_TRUE(block->defaultEffect);
  EXPECT_EQ(block->sourceId, figure->id);
  EXPECT_EQ(Values().PileSize(PILE_HAND), 1u);
}

// All four kills go to the same influence and the checks come after the last one, so a reward
// given for any of them would show.
TEST_F(MonsterKillTest, NoRewardForASummonOrAnotherHerosKill) {
  Vyr::StrongRef<TestHero> otherHero(new TestHero("other"));
  Vyr::StrongRef<DskCharacterObj> otherFigure = arena->CreateCharacterObj(otherHero.Get());
  const struct {
    EmwDungObj* killer;
    bool summoned;
  } kills[] = {{figure.Get(), true}, {otherFigure.Get(), false}, {nullptr, false}, {monster.Get(), false}};
  for (const auto& kill : kills) Kill(kill.killer, kill.summoned);
  EXPECT_EQ(Used(), 0u);
  EXPECT_TRUE(figure->queuedControllers.empty());
  EXPECT_EQ(Values().PileSize(PILE_HAND), 0u);
  EXPECT_FALSE(influence->GetActive());
}

// The event still reaches the owner, but neither block nor card follows, and the influence does
// not become active as it does on an authoritative figure.
TEST_F(MonsterKillTest, OnAFigureThatIsNotAuthoritativeOnlyTheActivationIsReported) {
  figure->authoritative = false;
  Kill(figure.Get());
  EXPECT_EQ(Used(), 1u);
  EXPECT_TRUE(figure->queuedControllers.empty());
  EXPECT_EQ(Values().PileSize(PILE_HAND), 0u);
  EXPECT_FALSE(influence->GetActive());
}

TEST_F(MonsterKillTest, DrawCountZeroQueuesTheBlockButDrawsNothing) {
  // The influence was made in SetUp with the default of 1. The empty hand below shows that the
  // count is read from the class at the time of the kill and not copied when the instance is
  // created.
  influenceClass->FindParam<ParamObjectInt>("Draw count")->value = 0;
  Kill(figure.Get());
  EXPECT_EQ(figure->queuedControllers.size(), 1u);
  EXPECT_EQ(Values().PileSize(PILE_HAND), 0u);
}

TEST_F(MonsterKillTest, TheHealVariantIsRegisteredWithBothHooks) {
  // The class is looked up by its registered name, so the test checks the registration itself and
  // needs no header of the influence. The two casts then show that the instance can be used both
  // as an influence and as a listener for monster kills.
  Vyr::Class* cls = Vyr::Class::FindClass("DskHealOnMonsterKillNonPersistentInfluence");
  ASSERT_NE(cls, nullptr);
  Vyr::StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
  EXPECT_NE(Vyr::Cast<DskInfluenceInstanceBase>(made.Get()), nullptr);
  EXPECT_NE(Vyr::Cast<IOnMonsterKilledInfluence>(made.Get()), nullptr);
  EXPECT_EQ(Vyr::Cast<Vyr::Object>(made.Get())->GetName(), "unnamed");
}

}  // namespace
}  // namespace BattleTest
