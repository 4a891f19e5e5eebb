// The block base: ids, particle insertion, receivers, the value cache and effect lists with their
// delay spawner.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/blocks/group_card_block.h"
#include "game/rules/blocks/logic_card_block.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "tests/game/rules/blocks/blocks_fixture.h"

namespace BlocksTest {

// A block with children and an effect list, as the step blocks have.
class EffectsBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(EffectsBlock)
 public:
  explicit EffectsBlock(std::string name = "effects") : DskCardBlockBase(std::move(name)) {
    // Both lists get the same flags before they are registered as groups.
    blocks.flags = effects.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
    SetGroupCount(2);
    // The tests rely on these numbers: group 0 takes effects, group 1 takes child blocks.
    SetGroup(0, &effects);
    SetGroup(1, &blocks);
  }
  // The groups are members of this class and are destroyed before the base destructor runs, so
  // they have to be taken out of the base here.
  ~EffectsBlock() override { RemoveAllGroups(true); }
  void CollectResources(DskResourceList&) override {}
  Vyr::StdVectorDynGroup<DskActionFXBase> effects;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks;
};

// Stands in for the particle kind where the program has none of its own.
class TestParticle : public DskActionFXBase {
  VYR_DECLARE_CLASS(TestParticle)
 public:
  explicit TestParticle(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}
  bool IsTargetted() override { return true; }
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override {}
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) override {}
  void CollectResources(DskResourceList&) override {}
  std::string path;
};

namespace {
void RegisterTestParticle(Vyr::CppClass* cls) {
  // The path is reached by its property name, so code that knows only the kind, and not this C++
  // type, can read and set it.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<TestParticle, std::string>(
      "Particle Path", 0, [](TestParticle& p) { return p.path; },
      [](TestParticle& p, const std::string& v) { p.path = v; }));
}
}  // namespace

// No factory here, as the tests create this block with new. TestParticle has one, because the
// block base has to create it from its class alone.
VYR_IMPLEMENT_CLASS(EffectsBlock, "BlocksTestEffectsBlock", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EffectsBlock, DskCardBlockBase))
VYR_IMPLEMENT_CLASS(TestParticle, "BlocksTestParticle", &Vyr::NamedFactoryOf<TestParticle>, nullptr, nullptr,
                    &RegisterTestParticle, VYR_BASE(TestParticle, DskActionFXBase))

namespace {

using BlockBaseTest = BlocksFixture;

std::vector<uint32_t> Ids(const std::vector<DskMultiplayerObj*>& figures) {
  std::vector<uint32_t> ids;
  // A missing figure becomes 0 instead of being dropped, so the expected lists can show where a
  // gap stands.
  for (DskMultiplayerObj* figure : figures) ids.push_back(figure ? figure->id : 0);
  return ids;
}

TEST_F(BlockBaseTest, IdsRunDepthFirstOverOnPlayThenOnDrawAndEffectsGetNone) {
  Vyr::StrongRef<DskCardClass> card(new DskCardClass("Loop"));
  auto* outer = new EffectsBlock("outer");
  auto* logic = new DskLogicCardBlock("logic");
  auto* yes = new ProbeBlock("yes");
  auto* no = new ProbeBlock("no");
  // The branches are filled before the logic block joins its parent and before the outer block
  // joins the card. The numbers must therefore follow the place in the finished card and not the
  // order of insertion: "yes" goes in first and still ends up as 3.
  logic->InsertObject(yes, DskLogicCardBlock::BLOCKS_TRUE, 1);
  logic->InsertObject(no, DskLogicCardBlock::BLOCKS_FALSE, 1);
  // Sits ahead of the logic block in group order but takes no number, which is why the logic block
  // is 2.
  outer->InsertObject(new RecordingEffect("fx"), 0, 1);
  outer->InsertObject(logic, 1, 1);
  card->InsertObject(outer, DskCardClass::ON_PLAY, 1);
  auto* last = new ProbeBlock("last");
  card->InsertObject(last, DskCardClass::ON_PLAY, 1);
  auto* group = new DskGroupCardBlock("drawn");
  auto* inner = new ProbeBlock("inner");
  group->InsertObject(inner, DskGroupCardBlock::BLOCKS, 1);
  // The draw list continues the count of the play list: "last" has 5, so the group gets 6 and its
  // child 7.
  card->InsertObject(group, DskCardClass::ON_DRAW, 1);

  EXPECT_EQ(outer->GetId(), 1);
  EXPECT_EQ(logic->GetId(), 2);
  EXPECT_EQ(yes->GetId(), 3);
  EXPECT_EQ(no->GetId(), 4);
  EXPECT_EQ(last->GetId(), 5);
  EXPECT_EQ(group->GetId(), 6);
  EXPECT_EQ(inner->GetId(), 7);
  EXPECT_EQ(card->FindBlock(4), no);
  EXPECT_EQ(outer->FindById(3), yes);
  // Block 6 exists on the card, but the search from a block covers only that block and what lies
  // below it.
  EXPECT_EQ(outer->FindById(6), nullptr);
  // One past the last number given out.
  EXPECT_EQ(card->FindBlock(8), nullptr);
}

TEST_F(BlockBaseTest, ADroppedParticleEffectBecomesAParticleActionEffectNamingIt) {
  // The alias stands in until the program has the particle kind; then the real one is found first.
  Vyr::Class::CreateClassAlias(TestParticle::StaticClass(), DskCardBlockBase::kParticleEffectKind);
  // Looked up by name, so the checks below hold for the alias and for a real kind alike.
  Vyr::Class* kind = Vyr::Class::FindClass(DskCardBlockBase::kParticleEffectKind);
  ASSERT_NE(kind, nullptr);
  Vyr::StrongRef<EffectsBlock> block(new EffectsBlock());
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("fx\\sparks.pfx"));
  // The result is the number of the group that took the object, not a position in it: "plain"
  // below also gives 0 although it is the second effect.
  EXPECT_EQ(block->InsertObject(effect.Get(), Vyr::VYR_GROUP_DEFAULT, 1), 0);
  ASSERT_EQ(block->effects.Size(), 1u);
  DskActionFXBase* inserted = block->effects.Members()[0];
  EXPECT_TRUE(inserted->IsKindOf(kind));
  EXPECT_EQ(inserted->GetName(), "New ParticleFX");
  // Read through the property as text, since the inserted object need not be a TestParticle.
  EXPECT_EQ(kind->FindValueProperty("Particle Path")->GetText(inserted), "fx\\sparks.pfx");
  // Anything else is inserted as it is: an effect goes to the effect list, a block to the blocks.
  EXPECT_EQ(block->InsertObject(new RecordingEffect("plain"), Vyr::VYR_GROUP_DEFAULT, 1), 0);
  EXPECT_EQ(block->InsertObject(new ProbeBlock("child"), Vyr::VYR_GROUP_DEFAULT, 1), 1);
  EXPECT_EQ(block->effects.Members()[1]->GetName(), "plain");
}

TEST_F(BlockBaseTest, ReceiversByKind) {
  // The fixture's own hero has figure 1 and this one gets 2, which the expected lists below use.
  Vyr::StrongRef<BattleTest::TestHero> second(new BattleTest::TestHero("second"));
  Vyr::StrongRef<DskCharacterObj> other = arena->CreateCharacterObj(second.Get());
  AddMonster(200);
  AddMonster(201);
  { AddMonster(203); }
  // Drops the last reference to the monster, so a lookup of its entry finds no figure; that is the
  // 0 between 201 and 205 in the cases.
  monsters.pop_back();  // figure 203 is gone; its map entry stays
  auto m205 = AddMonster(205);
  DskCardContext context = Context();
  // A monster and a hero, with the higher number first: kind 1 has to keep this order, while the
  // kinds that gather figures themselves list them by number.
  context.targets = {m205.Get(), other.Get()};
  struct Case {
    uint8_t kind;
    std::vector<uint32_t> ids;
  } cases[] = {
      {0, {1}},
      {1, {205, 2}},
      {2, {1, 2, 200, 201, 0, 205}},
      {3, {1, 2}},
      {4, {2}},
      {5, {200, 201, 0, 205}},
      {6, {200, 201, 0}},
      {7, {}},
      {255, {}},
  };
  // The kind is printed as an int because a uint8_t would be streamed as a character.
  for (const Case& c : cases) EXPECT_EQ(Ids(DskCardBlockBase::GetReceivers(context, c.kind)), c.ids) << int(c.kind);

  context.character = nullptr;  // Self is one entry even without a figure
  EXPECT_EQ(Ids(DskCardBlockBase::GetReceivers(context, RECEIVERS_SELF)), std::vector<uint32_t>{0});
}

TEST_F(BlockBaseTest, UntargetedMonstersAreNoneWhenEveryMonsterIsTargeted) {
  auto a = AddMonster(200);
  auto b = AddMonster(201);
  DskCardContext context = Context();
  // Given in the reverse of their creation order, so the result must not depend on positions
  // matching.
  context.targets = {b.Get(), a.Get()};
  EXPECT_TRUE(DskCardBlockBase::GetReceivers(context, RECEIVERS_UNTARGETED_MONSTERS).empty());
}

TEST_F(BlockBaseTest, AMissingCachedValueWarnsThatExecuteRecomputesIt) {
  Vyr::StrongRef<ProbeBlock> block(new ProbeBlock());
  // AssignIds counts from the number it is given, so this block gets 3, the slot that the cached
  // value is stored under further down.
  int32_t counter = 3;
  block->AssignIds(counter);
  DskCardContext context = Context();
  VyrTest::LogCapture log;
  EXPECT_EQ(block->GetCachedValue(context), std::nullopt);
  EXPECT_TRUE(log.Contains("BlocksTestProbeBlock::Execute -> value not cached"));
  // Cleared so that the last check speaks only for the second read, which must not warn.
  log.Clear();
  // A negative number is an ordinary cached value; absence is told by the empty optional and not
  // by a special number.
  context.params->SetCachedValue(3, -9);
  EXPECT_EQ(block->GetCachedValue(context), std::optional<int16_t>(-9));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BlockBaseTest, ImmediateEffectsSkipDeadTargetsAndDependentEffects) {
  auto alive = AddMonster(200);
  auto dead = AddMonster(201);
  dead->hitPoints = 0;
  Vyr::StrongRef<RecordingEffect> fx(new RecordingEffect("fx"));
  Vyr::StrongRef<RecordingEffect> follower(new RecordingEffect("follower"));
  // The list functions have no dependent to pass on, so this effect must be missing from all four
  // calls below.
  follower->dependent = true;
  std::vector<DskActionFXBase*> list = {fx.Get(), follower.Get()};
  DskActionFX::SpawnEffectList(list, arena.Get(), alive.Get());
  DskActionFX::SpawnEffectList(list, arena.Get(), dead.Get());
  DskActionFX::SpawnEffectList(list, arena.Get(), nullptr);
  DskActionFX::SpawnEffectListAt(list, arena.Get(), 40.0f, 60.0f);
  // Four calls leave three entries: the living monster, no target and the bare position. The dead
  // monster gives none, which shows that a null target and a dead one are treated differently.
  EXPECT_EQ(RecordingEffect::Spawns(), (std::vector<std::string>{"fx on #200", "fx on none", "fx at (40,60)"}));
  // Effects without a delay show at once and never go through a spawner.
  EXPECT_TRUE(Spawners().empty());
}

TEST_F(BlockBaseTest, ADelayedEffectWaitsInASpawnerAtItsTargetAndTestsTheTargetWhenItsTimeIsUp) {
  auto dead = AddMonster(201, 520.0f, 480.0f);
  dead->hitPoints = 0;
  auto alive = AddMonster(202, 610.0f, 700.0f);
  Vyr::StrongRef<RecordingEffect> fx(new RecordingEffect("fx", 0.5f));
  // The target is already dead, yet a spawner has to appear: with a delay the test for life is
  // left until the time is up.
  DskActionFX::SpawnEffectList({fx.Get()}, arena.Get(), dead.Get());
  std::vector<DskActionFXDelaySpawner*> spawners = Spawners();
  ASSERT_EQ(spawners.size(), 1u);
  DskActionFXDelaySpawner* spawner = spawners[0];
  EXPECT_EQ(spawner->GetEffect(), fx.Get());
  EXPECT_EQ(spawner->GetTarget(), dead.Get());
  // The spawner takes over the target's position when it is made, which it needs if the target is
  // gone later.
  EXPECT_EQ(spawner->x, 520.0f);
  EXPECT_EQ(spawner->y, 480.0f);
  EXPECT_EQ(spawner->remaining, 0.5f);
  // Brought back to life before the time is up: the effect shows on it.
  spawner->UpdateObj(0.25f, arena.Get());
  // Half of the 0.5 seconds has passed, so nothing may show yet.
  EXPECT_TRUE(RecordingEffect::Spawns().empty());
  dead->hitPoints = 3;
  // The two steps of 0.25 add up to exactly 0.5 in floating point, so this also fixes that the
  // effect shows when the remaining time reaches zero, not only below it.
  spawner->UpdateObj(0.25f, arena.Get());
  EXPECT_EQ(RecordingEffect::Spawns(), std::vector<std::string>{"fx on #201"});
  EXPECT_TRUE(Spawners().empty());

  // Dead when the time is up: nothing, and the spawner leaves all the same.
  RecordingEffect::Spawns().clear();
  DskActionFX::SpawnEffectList({fx.Get()}, arena.Get(), alive.Get());
  alive->hitPoints = 0;
  VyrTest::LogCapture log;
  // A single step longer than the whole delay is enough to finish it.
  Spawners()[0]->UpdateObj(1.0f, arena.Get());
  EXPECT_TRUE(RecordingEffect::Spawns().empty());
  // A dead target that still exists is an ordinary case and brings no warning, unlike a destroyed
  // one.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Spawners().empty());
}

TEST_F(BlockBaseTest, ADelayedEffectWhoseTargetIsDestroyedShowsWhereTheTargetStood) {
  Vyr::StrongRef<RecordingEffect> fx(new RecordingEffect("fx", 1.0f));
  {
    // Created directly and not through AddMonster, whose list would keep the monster alive past
    // the end of this scope.
    Vyr::StrongRef<DskMonsterObj> doomed = DskMonsterObj::CreateOn(*arena, 0, 230);
    // Has to come before the spawn, because the spawner notes the position at that moment.
    doomed->SetPos(500.0f, 640.0f);
    DskActionFX::SpawnEffectList({fx.Get()}, arena.Get(), doomed.Get());
  }
  VyrTest::LogCapture log;
  Spawners()[0]->UpdateObj(1.0f, arena.Get());
  EXPECT_TRUE(log.Contains("DskActionFXDelaySpawner::SpawnNow -> Object to spawn effect on, does not exist"));
  EXPECT_EQ(RecordingEffect::Spawns(), std::vector<std::string>{"fx at (500,640)"});
}

TEST_F(BlockBaseTest, DelayedSpawnsWithoutATargetStandAtTheArenaCentreOrTheirPosition) {
  Vyr::StrongRef<RecordingEffect> fx(new RecordingEffect("fx", 0.1f));
  DskActionFX::SpawnEffectList({fx.Get()}, arena.Get(), nullptr);
  DskActionFX::SpawnEffectListAt({fx.Get()}, arena.Get(), 120.0f, 90.0f);
  std::vector<DskActionFXDelaySpawner*> spawners = Spawners();
  ASSERT_EQ(spawners.size(), 2u);
  for (DskActionFXDelaySpawner* spawner : spawners) {
    // Tells a spawner that never had a target from one whose target has been destroyed; only the
    // latter is worth a warning.
    EXPECT_FALSE(spawner->targetGiven);
    spawner->UpdateObj(0.1f, arena.Get());
  }
  // The order in which the arena lists the spawners is not under test. Spawns returns the list
  // itself, so it is sorted in place, and "(120,90)" comes before the arena centre "(800,800)".
  std::sort(RecordingEffect::Spawns().begin(), RecordingEffect::Spawns().end());
  EXPECT_EQ(RecordingEffect::Spawns(), (std::vector<std::string>{"fx at (120,90)", "fx at (800,800)"}));
}

TEST_F(BlockBaseTest, ADependentSpawnerSpawnsForItsDependentOnTheTargetOrItsPlace) {
  auto owner = AddMonster(200, 410.0f, 420.0f);
  Vyr::StrongRef<RecordingEffect> fx(new RecordingEffect("fx", 0.2f));
  Vyr::StrongRef<Vyr::Object> influence(new Vyr::Object("influence"));
  // The order matters: the second pass destroys the owner, which the first still needs alive.
  for (bool ownerStays : {true, false}) {
    Vyr::StrongRef<DskActionFXDelaySpawner> spawner(new DskActionFXDelaySpawner);
    // Set up by hand, because the list functions take no dependent object.
    spawner->Setup(fx.Get(), owner.Get(), 0, 0, 0.2f);
    // Setup gets zeros here, so the place to fall back on is given separately while the owner
    // still exists.
    spawner->SetPos(owner->x, owner->y);
    spawner->SetDependent(influence.Get());
    ASSERT_TRUE(arena->InsertDungObj(spawner.Get(), false));
    if (!ownerStays) {
      // Both references have to go, the test's own and the one in the fixture's list, or the owner
      // would live on.
      owner.Reset();
      monsters.clear();
    }
    VyrTest::LogCapture log;
    spawner->UpdateObj(0.5f, arena.Get());
    // The warning belongs only to the pass without an owner; the effect itself has to show in
    // both.
    EXPECT_EQ(log.Contains("does not exist"), !ownerStays);
  }
  EXPECT_EQ(RecordingEffect::Spawns(),
            (std::vector<std::string>{"fx dependent on #200", "fx dependent at (410,420)"}));
}

TEST_F(BlockBaseTest, ASpawnerOutsideTheBattleBoardWarnsAndLeaves) {
  // A plain base board and not a DskDungeon, so that the spawner's cast fails when its time is up.
  Vyr::StrongRef<EmwDungeonBase> board(new EmwDungeonBase("board"));
  board->AllocateGrid(2, 2);
  Vyr::StrongRef<RecordingEffect> fx(new RecordingEffect("fx", 0.2f));
  DskActionFX::SpawnEffectListAt({fx.Get()}, nullptr, 10.0f, 10.0f);  // no board: nothing happens
  Vyr::StrongRef<DskActionFXDelaySpawner> spawner(new DskActionFXDelaySpawner);
  spawner->Setup(fx.Get(), nullptr, 0, 0, 0.2f);
  ASSERT_TRUE(board->InsertDungObj(spawner.Get(), false));
  VyrTest::LogCapture log;
  // The step of 0.3 is longer than the delay of 0.2, so the spawner does try to show its effect.
  spawner->UpdateObj(0.3f, board.Get());
  EXPECT_TRUE(log.Contains("DskActionFXDelaySpawner::UpdateObj -> Cast to DskDungeon failed"));
  EXPECT_TRUE(RecordingEffect::Spawns().empty());
  // The test's own reference keeps the spawner valid after it has left the board, so it can still
  // be asked.
  EXPECT_FALSE(spawner->IsInScene());
}

}  // namespace
}  // namespace BlocksTest
