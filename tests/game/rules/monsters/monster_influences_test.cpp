// Monsters handing out influences: the influence death feature and the influence action.
#include <cmath>

#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_feature_on_death_influence.h"
#include "game/rules/monsters/monster_action_influence.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_influence_controller.h"
#include "tests/game/rules/influences/influence_fixture.h"
#include "tests/game/rules/monsters/summon_fixture.h"

namespace MonsterBehaviourTest {
namespace {

using Vyr::StrongRef;

// A hook influence that differs in one flag, set on construction. It lets the tests take the
// branches for global influences without any other change in behaviour.
class GlobalMark : public InfluenceTest::HookInfluence {
  VYR_DECLARE_CLASS(GlobalMark)
 public:
  explicit GlobalMark(std::string name) : HookInfluence(std::move(name)) { global = true; }
};
// SetUp passes this same registered name to AddClass for "doom", so the two strings have to change
// together.
VYR_IMPLEMENT_CLASS(GlobalMark, "MonsterInfluenceTestGlobalMark", &Vyr::NamedFactoryOf<GlobalMark>,
                    &Vyr::DefaultFactoryOf<GlobalMark>, nullptr, nullptr,
                    VYR_BASE(GlobalMark, InfluenceTest::HookInfluence))

class MonsterInfluenceTest : public InfluenceTest::InfluenceFixture {
 protected:
  // Builds a server arena with three sectors around (800, 800), two influence classes, one
  // per-hero and one global, and a monster sharing sector 0 with the hero's figure. Tests that
  // need a hero elsewhere add one in sector 1.
  void SetUp() override {
    InfluenceFixture::SetUp();
    arena->AllocateGrid(4, 4);
    arena->GetSpace().Init(3, arena.Get(), 7, 800, 800);
    arena->SetServer(true);
    AddClass("curse", "HookInfluence", 2, 3);
    AddClass("doom", "MonsterInfluenceTestGlobalMark", 2, 3);
    monsterClass = new DskMonsterClass("warlock");
    monsterClass->maxHp = 20;
    monster = DskMonsterObj::CreateOn(*arena, 0, 0);
    monster->Init(monsterClass.Get());
    // Set after Init and kept different from maxHp, so a counter taken from hit points can be told
    // apart: half of 17 gives 8, while half of 20 would give 10.
    monster->hitPoints = 17;
    monster->SetPos(Sector(0).x, Sector(0).y);
    figure->SetPos(Sector(0).x, Sector(0).y);
  }
  // The strong references held by this class are released before the base fixture takes down the
  // arena they belong to.
  void TearDown() override {
    monster.Reset();
    monsterClass.Reset();
    others.clear();
    otherHeroes.clear();
    InfluenceFixture::TearDown();
  }
  // Finds a point in the sector by walking a circle of radius 250 around the centre in steps of
  // 0.05 radians and taking the first match. The limit of 6.3 is just over a full turn. If no
  // point matches, the centre itself is returned.
  Vyr::Point2D<float> Sector(int32_t sector) {
    for (float angle = 0; angle < 6.3f; angle += 0.05f) {
      const float x = 800 + 250 * std::cos(angle), y = 800 + 250 * std::sin(angle);
      if (arena->GetSpace().GetSectorIndex(x, y) == sector) return {x, y};
    }
    return {800, 800};
  }
  // Returns a plain pointer, so the hero and its figure are also stored in the fixture's vectors,
  // which keep them alive until TearDown.
  DskCharacterObj* AddHero(int32_t sector) {
    StrongRef<InfluenceTest::Hero> extra(new InfluenceTest::Hero("other"));
    StrongRef<DskCharacterObj> fig = arena->CreateCharacterObj(extra.Get());
    fig->SetPos(Sector(sector).x, Sector(sector).y);
    otherHeroes.push_back(extra);
    others.push_back(fig);
    return fig.Get();
  }
  void ClearInfluences() {
    for (DskInfluenceGroup* group : {HeroGroup(), GlobalGroup()}) {
      // The instances are copied into strong references first, because RemoveInfluence changes the
      // list that would otherwise be iterated and may drop the last other reference to an
      // instance.
      std::vector<StrongRef<DskInfluenceInstanceBase>> all(group->Influences().begin(), group->Influences().end());
      for (auto& instance : all) group->RemoveInfluence(instance.Get());
    }
  }
  // Reads the fixture hero's group alone. Influences given to a hero from AddHero are not counted
  // here.
  std::vector<DskInfluenceInstanceBase*> OnHero() { return HeroGroup()->Influences(); }
  std::vector<DskInfluenceInstanceBase*> Global() { return GlobalGroup()->Influences(); }

  StrongRef<DskMonsterClass> monsterClass;
  StrongRef<DskMonsterObj> monster;
  std::vector<StrongRef<InfluenceTest::Hero>> otherHeroes;
  std::vector<StrongRef<DskCharacterObj>> others;
};

// ---- the death feature ----

TEST_F(MonsterInfluenceTest, TheDeathInfluenceCountsFromOneOrTheClassDefault) {
  // Counter 1 starts from one, while 0 and 2 start from the class default passed in, here 3. The
  // product is cut to a whole number: 3 x 1.5 is 4.5 and gives 4, and 1 x 1.5 gives 1.
  struct Case {
    uint8_t counter;
    float multiplier;
    int32_t expected;
  };
  for (const Case& c : {Case{0, 1.5f, 4}, Case{1, 1.5f, 1}, Case{2, 1.0f, 3}, Case{1, 3.0f, 3}}) {
    DskMonsterFeatureOnDeath_Influence feature("curse_on_death");
    feature.counter = c.counter;
    feature.counterMultiplier = c.multiplier;
    EXPECT_EQ(feature.ComputeCounter(3), c.expected) << int(c.counter) << " x " << c.multiplier;
  }
}

TEST_F(MonsterInfluenceTest, TheDeathInfluenceGoesToItsReceiversByKind) {
  DskCharacterObj* other = AddHero(1);
  struct Case {
    const char* what;
    const char* influence;
    uint8_t receivers;
    bool server;
    size_t onHero, global;
    const char* logged;
  };
  // The fixture's figure is both the killer and the hero in the monster's sector, so receivers 1
  // and 2 reach the same hero. Receivers 3 also addresses the second hero, yet the expected count
  // stays 1 because OnHero looks at one hero's group. A global class aimed at a hero creates
  // nothing in either group here.
  const Case cases[] = {
      {"the killer", "curse", 1, true, 1, 0, nullptr},
      {"the sector hero", "curse", 2, true, 1, 0, nullptr},
      {"every living hero", "curse", 3, true, 1, 0, nullptr},
      {"the dying monster, not global", "curse", 4, true, 0, 0,
       "DskMonsterFeatureOnDeath_Influence -> Adding non-global influence without valid character"},
      {"the dying monster, global", "doom", 4, true, 0, 1, nullptr},
      {"a global class on a hero is refused", "doom", 2, true, 0, 0, "Adding global influence linked with character"},
      {"nobody: one global instance", "doom", 0, true, 0, 1, nullptr},
      {"nobody with a non-global class", "curse", 0, true, 0, 0,
       "DskMonsterFeatureOnDeath_Influence -> Trying to add non-global influence that is not linked to any character"},
      {"nobody on a guest", "doom", 0, false, 0, 0, nullptr},
      {"an unknown class", "nothing", 3, true, 0, 0, "DskMonsterFeatureOnDeath_Influence -> influence 'nothing' not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearInfluences();
    arena->SetServer(c.server);
    // The log keeps growing over the rows, so each row compares with the count taken just before
    // it and expects exactly one more line.
    const size_t logged = c.logged ? log->Count(c.logged) : 0;
    DskMonsterFeatureOnDeath_Influence feature("curse_on_death");
    feature.influence = c.influence;
    feature.receivers = c.receivers;
    feature.counter = 1;
    feature.Execute(arena.Get(), monster.Get(), figure.Get(), DskCardContext(), false);
    EXPECT_EQ(OnHero().size(), c.onHero);
    EXPECT_EQ(Global().size(), c.global);
    if (c.logged) { EXPECT_EQ(log->Count(c.logged), logged + 1); }
    // An influence on a hero must be linked to that hero's figure and carry an anchor point; a
    // global one from the dying monster is linked to the monster instead.
    if (c.onHero == 1) {
      EXPECT_EQ(OnHero()[0]->GetLinkedCharacterId(), figure->id);
      EXPECT_TRUE(OnHero()[0]->HasAnchorPoint());
    }
    if (c.global == 1 && c.receivers == 4) { EXPECT_EQ(Global()[0]->GetLinkedCharacterId(), monster->id); }
  }
  (void)other;
}

// ---- the action ----

TEST_F(MonsterInfluenceTest, TheActionCounterFollowsHPStrengthOrTheClassDefault) {
  // The counter comes from hit points, strength or the class default, is multiplied and then cut
  // to a whole number: 17 x 0.5 gives 8, and strength 6 x 0.5 gives 3. Counter 0 with multiplier 1
  // gives the 3 of the "curse" class.
  StrongRef<DskMonsterActionInfluence> action(new DskMonsterActionInfluence("hex"));
  action->influence = "curse";
  action->counter = DskMonsterActionInfluence::COUNTER_HP;
  action->counterMultiplier = 0.5f;
  EXPECT_EQ(action->ComputeCounter(arena.Get(), monster.Get()), 8);
  action->scalingMode = 1;
  EXPECT_EQ(action->ComputeCounter(arena.Get(), monster.Get()), 8);  // floor 1: no growth
  action->counter = DskMonsterActionInfluence::COUNTER_STRENGTH;
  monster->strength = 6;
  // The intent value must agree with the counter, so that the number shown for the intent is the
  // one that gets applied.
  EXPECT_EQ(action->GetIntentValue(arena.Get(), monster.Get()), 3);
  action->counter = 0;
  action->scalingMode = 0;
  action->counterMultiplier = 1.0f;
  EXPECT_EQ(action->ComputeCounter(arena.Get(), monster.Get()), 3);
}

TEST_F(MonsterInfluenceTest, ReceiversFourSkipTheHeroInTheMonstersSector) {
  DskCharacterObj* other = AddHero(1);
  StrongRef<DskMonsterActionInfluence> action(new DskMonsterActionInfluence("hex"));
  action->influence = "curse";
  struct Case {
    uint8_t receivers;
    std::vector<uint32_t> ids;
  };
  // With the monster in sector 0, receivers 2 takes the hero there, 3 takes both heroes and 4
  // takes the one in sector 1. Values 1 and 0 yield no ids, since they address no hero.
  for (const Case& c : {Case{2, {figure->id}}, Case{3, {figure->id, other->id}}, Case{4, {other->id}}, Case{1, {}},
                        Case{0, {}}}) {
    action->receivers = c.receivers;
    EXPECT_EQ(action->CollectReceivers(arena.Get(), monster.Get()), c.ids) << int(c.receivers);
  }
  // Without a living hero in the monster's sector, receivers 2 queue a controller with no ids.
  figure->state = DskCharacterObj::STATE_DEAD;
  action->receivers = 2;
  // Having nobody to hit does not cancel the action: one controller is still queued, and its empty
  // id list has to be accepted when it begins.
  action->PerformAction(arena.Get(), monster.Get());
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  auto* queued = Vyr::Cast<DskMonsterInfluenceController>(monster->queuedControllers[0].Get());
  ASSERT_NE(queued, nullptr);
  EXPECT_TRUE(queued->targetIds.empty());
}

// "nothing" was not added as a class in SetUp. The action refuses by returning null at selection
// time, and accepts by returning itself once the name is known.
TEST_F(MonsterInfluenceTest, AnUnknownInfluenceIsNeverChosen) {
  StrongRef<DskMonsterActionInfluence> action(new DskMonsterActionInfluence("hex"));
  action->influence = "nothing";
  EXPECT_EQ(action->GetMonsterAction(arena.Get(), monster.Get()), nullptr);
  action->influence = "curse";
  EXPECT_EQ(action->GetMonsterAction(arena.Get(), monster.Get()), action.Get());
}

TEST_F(MonsterInfluenceTest, HostAndGuestEachCreateTheirShareWhenTheControllerBegins) {
  struct Case {
    const char* what;
    bool server;
    bool heroOwned;
    const char* influence;
    std::vector<uint32_t> ids;
    uint8_t receivers;
    size_t onHero, global;
    const char* logged;
  };
  // A per-hero influence is created where the hero's figure is authoritative, a global one on the
  // host, so each is made on one side. The rows give the hero's id as a literal 1, so they depend
  // on the fixture's figure having that id. Unlike the death feature, the action still creates a
  // global influence aimed at a hero, and logs it.
  const Case cases[] = {
      {"host, its own hero", true, true, "curse", {1}, 3, 1, 0, nullptr},
      {"guest, its own hero", false, true, "curse", {1}, 3, 1, 0, nullptr},
      {"guest, a hero it does not decide", false, false, "curse", {1}, 3, 0, 0, nullptr},
      {"host, a global class on a hero", true, false, "doom", {1}, 3, 0, 1,
       "DskMonsterActionInfluence -> Adding global influence linked with character"},
      {"guest, a global class", false, true, "doom", {1}, 3, 0, 0, nullptr},
      {"host, no receivers, global", true, true, "doom", {}, 1, 0, 1, nullptr},
      {"host, no receivers, not global", true, true, "curse", {}, 1, 0, 0,
       "DskMonsterActionInfluence -> Trying to add non-global influence unlinked/monster-linked"},
      // Aimed at the sector's hero with nobody there: nothing is added and nothing is wrong.
      {"host, no hero in the sector", true, true, "curse", {}, 2, 0, 0, nullptr},
      {"host, no hero in the sector, global", true, true, "doom", {}, 2, 0, 0, nullptr},
      {"guest, no receivers", false, true, "doom", {}, 0, 0, 0, nullptr},
      {"an id of no living hero", true, true, "curse", {77, 250}, 3, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearInfluences();
    arena->SetServer(c.server);
    figure->authoritative = c.heroOwned;
    const size_t logged = c.logged ? log->Count(c.logged) : 0;
    // Rows without an expected message use this count to prove that the refusal was not logged.
    const size_t refused = log->Count("Trying to add non-global influence");
    StrongRef<DskMonsterActionInfluence> action(new DskMonsterActionInfluence("hex"));
    action->influence = c.influence;
    action->receivers = c.receivers;
    StrongRef<DskMonsterInfluenceController> controller(new DskMonsterInfluenceController());
    controller->value = 5;
    controller->targetIds = c.ids;
    // The action takes part as an observer: starting the controller notifies it, and it creates
    // the influences from the controller's ids and value.
    controller->AddObserver(action.Get());
    controller->NotifyStart(arena.Get(), monster.Get());
    EXPECT_EQ(OnHero().size(), c.onHero);
    EXPECT_EQ(Global().size(), c.global);
    // The counter is the 5 stored in the controller. It is not computed again from the monster
    // when the controller starts.
    for (auto* made : OnHero()) EXPECT_EQ(made->GetCounter(), 5);
    if (c.logged) { EXPECT_EQ(log->Count(c.logged), logged + 1); }
    else { EXPECT_EQ(log->Count("Trying to add non-global influence"), refused); }
    if (c.global == 1 && c.receivers == 1) { EXPECT_EQ(Global()[0]->GetLinkedCharacterId(), monster->id); }
  }
}

TEST_F(MonsterInfluenceTest, TheActionsRecordComesBackAsWritten) {
  DskMonsterActionInfluence action("hex");
  action.influence = "curse";
  action.counter = 2;
  action.counterMultiplier = 0.75f;
  action.receivers = 4;
  action.scalingMode = 1;
  action.defaultEffectKind = 6;
  const std::vector<uint8_t> bytes = WriteObjectRecord(action);
  DskMonsterActionInfluence read("read");
  ASSERT_TRUE(ReadObjectRecord(read, bytes));
  EXPECT_EQ(read.influence, "curse");
  EXPECT_EQ(read.counterMultiplier, 0.75f);
  EXPECT_EQ(read.receivers, 4);
  EXPECT_EQ(read.defaultEffectKind, 6);
  // Writing the loaded action again and comparing bytes also covers the fields not checked one by
  // one, such as counter and scalingMode.
  EXPECT_EQ(WriteObjectRecord(read), bytes);
}

}  // namespace
}  // namespace MonsterBehaviourTest
