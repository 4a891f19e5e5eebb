// SimpleFX, lightning and projectile blocks, the lightning object and the bolt it shows.
#include <gtest/gtest.h>

#include <cmath>

#include "dungeon/scene/lightning_obj.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/fx/lightning_fx.h"
#include "game/rules/blocks/lightning_card_block.h"
#include "game/rules/blocks/projectile_card_block.h"
#include "game/rules/blocks/simple_fx_card_block.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/presentation/projectile_logic_obj.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/blocks/target_probe.h"
#include "tests/game/rules/content/content_fixture.h"

namespace BlocksTest {
namespace {

using Point = Vyr::Point2D<float>;
using Seen = std::vector<std::string>;

// Records where it was placed: the target (or none) and the offset.
class OffsetEffect : public DskActionFXBase {
 public:
  explicit OffsetEffect(std::string name) : DskActionFXBase(std::move(name)) {}
  bool IsTargetted() override { return false; }
  // The int casts cut the fraction off, so 640.0 and 720.0 log as "at 640,720" and a shift of less
  // than one unit may go unseen.
  void SpawnDungObj(EmwDungeonBase*, float x, float y, float, float) override {
    log.push_back("at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  }
  // A plus sign stands before both numbers whatever their value, so an offset of -500 reads
  // "+-500" and expectations have to spell it that way. The target is told apart just as present
  // or null, not by which figure it is.
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float ox, float oy) override {
    log.push_back(std::string(target ? "on figure" : "on none") + " +" + std::to_string(int(ox)) + "," +
                  std::to_string(int(oy)));
  }
  void CollectResources(DskResourceList&) override {}
  std::vector<std::string> log;
};

class VisualEffectTest : public BlocksFixture {
 protected:
  // Walks the list of every grid cell through nextInCell, so an object that is linked into no cell
  // is not found. Results come row by row, then by column, then in list order. The matches are
  // collected before they are returned, which lets a caller remove them from the arena without
  // breaking the walk.
  template <class T>
  std::vector<T*> ObjectsOf() {
    std::vector<T*> found;
    for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
      for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
        for (EmwDungObj* object = arena->GetCell(cx, cy)->objects; object; object = object->nextInCell)
          if (auto* typed = Vyr::Cast<T>(object)) found.push_back(typed);
    return found;
  }
  // Keeps the order in which the arena lists its logic objects. The tests below rely on that
  // order: they take back() as the projectile launched last, and index 0 as the one for the first
  // target.
  std::vector<DskProjectileLogicObj*> Projectiles() {
    std::vector<DskProjectileLogicObj*> found;
    for (const auto& object : arena->GetLogicObjects(false))
      if (auto* projectile = Vyr::Cast<DskProjectileLogicObj>(object.Get())) found.push_back(projectile);
    return found;
  }
};

// ---- SimpleFX ----

TEST_F(VisualEffectTest, SimpleFXSpawnsAtEachPlaceOfThePlay) {
  Vyr::StrongRef<DskSimpleFXCardBlock> block(new DskSimpleFXCardBlock("fx"));
  // The raw pointers are used after the effects were handed to the block, so the block has to stay
  // alive until the last look at a log.
  auto* source = new OffsetEffect("source");
  auto* onTarget = new OffsetEffect("target");
  auto* atPosition = new OffsetEffect("position");
  auto* atOrigin = new OffsetEffect("origin");
  block->InsertObject(source, DskSimpleFXCardBlock::ON_SOURCE, 1);
  block->InsertObject(onTarget, DskSimpleFXCardBlock::ON_TARGET, 1);
  block->InsertObject(atPosition, DskSimpleFXCardBlock::ON_TARGET_POSITION, 1);
  block->InsertObject(atOrigin, DskSimpleFXCardBlock::ON_ORIGIN, 1);
  auto a = AddMonster(201), b = AddMonster(202);
  DskCardContext context = Context();
  context.targets = {a.Get(), b.Get()};
  context.targetPosition = Point{640.0f, 720.0f};
  block->Execute(context, Point{900.0f, 850.0f});
  // The source gets one entry per play, while the effect on targets gets one per target, here two.
  // Both sit on their figure without an offset.
  EXPECT_EQ(source->log, (Seen{"on figure +0,0"}));
  EXPECT_EQ(onTarget->log, (Seen{"on figure +0,0", "on figure +0,0"}));
  EXPECT_EQ(atPosition->log, (Seen{"at 640,720"}));
  // The origin relative to the arena centre (800, 800).
  EXPECT_EQ(atOrigin->log, (Seen{"on none +100,50"}));

  // Without a target position nothing is placed there; without an origin the hero's place is used.
  for (auto* effect : {source, onTarget, atPosition, atOrigin}) effect->log.clear();
  // Source and targets stay set, so this second play shows that neither of them depends on the
  // target position or on the origin passed to Execute.
  context.targetPosition.reset();
  block->Execute(context, std::nullopt);
  EXPECT_TRUE(atPosition->log.empty());
  EXPECT_EQ(atOrigin->log, (Seen{"on none +-500,-500"}));  // the hero stands at (300, 300)
  EXPECT_EQ(source->log.size(), 1u);
}

TEST_F(VisualEffectTest, TheDirectionGroupTakesParticleEffectsOnly) {
  Vyr::StrongRef<DskSimpleFXCardBlock> block(new DskSimpleFXCardBlock("fx"));
  // The strong reference keeps the effect alive by itself, because the refused insert below puts
  // it into no group. The same object is then accepted by ON_TARGET, so the refusal comes from the
  // group and not from the effect.
  Vyr::StrongRef<RecordingEffect> plain(new RecordingEffect("plain"));
  EXPECT_EQ(block->InsertObject(plain.Get(), DskSimpleFXCardBlock::IN_DIRECTION, 1), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(block->Effects(DskSimpleFXCardBlock::IN_DIRECTION).Size(), 0u);
  EXPECT_EQ(block->InsertObject(plain.Get(), DskSimpleFXCardBlock::ON_TARGET, 1), DskSimpleFXCardBlock::ON_TARGET);
  // The class is looked up by name at run time. Where it is not registered, the accepting half of
  // this test is skipped without a failure.
  if (Vyr::Class* kind = Vyr::Class::FindClass(DskCardBlockBase::kParticleEffectKind)) {
    Vyr::StrongRef<Vyr::Object> particle(kind->CreateObjInstance("spark"));
    ASSERT_TRUE(particle);
    EXPECT_EQ(block->InsertObject(particle.Get(), DskSimpleFXCardBlock::IN_DIRECTION, 1),
              DskSimpleFXCardBlock::IN_DIRECTION);
  }
}

// ---- Lightning ----

class LightningTest : public VisualEffectTest {
 protected:
  // Receivers are set to monsters because the lightning tests leave context.targets alone:
  // whatever AddMonster puts into the arena is what gets struck.
  Vyr::StrongRef<DskLightningCardBlock> Block() {
    auto block = Numbered(new DskLightningCardBlock("lightning"));
    block->receivers = RECEIVERS_MONSTERS;
    return block;
  }
  // The defaulted comparison is exact for every float, which suits a replay from the same seed.
  // With figures that stand still, start and end repeat on every play, so the bend in mid is what
  // sets two seeds apart.
  struct Bolt {
    Point start, mid, end;
    bool operator==(const Bolt&) const = default;
  };
  // An object whose bolt has already gone returns null and is left out, so the size is the number
  // of bolts still shown and not the number of lightning objects.
  std::vector<Bolt> Bolts() {
    std::vector<Bolt> bolts;
    for (EmwLightningObj* object : ObjectsOf<EmwLightningObj>()) {
      Vyr::VyrLightningFX* fx = object->GetLightning();
      if (fx) bolts.push_back({fx->start, fx->mid, fx->end});
    }
    return bolts;
  }
  // Needed between two casts in one test: Bolts() reads the whole arena, so bolts left from the
  // first cast would be counted with those of the second.
  void ClearBolts() {
    for (EmwLightningObj* object : ObjectsOf<EmwLightningObj>()) arena->RemoveDungObj(object, 0.0f);
  }
};

TEST_F(LightningTest, PresetsByIndex) {
  // Indices 13 and 200 give the same name as 12, so a preset byte beyond the last entry still
  // resolves to a name.
  struct Case {
    uint8_t preset;
    const char* name;
  } cases[] = {{0, "Mass Dispell"}, {7, "HellGate"}, {8, "Antipope Dispate"}, {11, "Discharge"},
               {12, "Mana Burn"},   {13, "Mana Burn"}, {200, "Mana Burn"}};
  for (const Case& c : cases) EXPECT_STREQ(DskLightningCardBlock::PresetName(c.preset), c.name) << int(c.preset);
}

TEST_F(LightningTest, BendMaxNeverFallsBelowBendMin) {
  DskLightningCardBlock block("l");
  // bendMin is never set here, so the lower bound of 0.1 is the one a new block starts with: 0.05
  // is lifted to 0.1, while 0.3 passes unchanged.
  block.SetBendMax(0.05f);
  EXPECT_FLOAT_EQ(block.bendMax, 0.1f);
  block.SetBendMax(0.3f);
  EXPECT_FLOAT_EQ(block.bendMax, 0.3f);
  Vyr::Object* loaded = ContentTest::LoadTree(ContentTest::SaveTree(&block));
  auto copy = ContentTest::Adopt<DskLightningCardBlock>(loaded);
  ASSERT_TRUE(copy);
  EXPECT_FLOAT_EQ(copy->bendMax, 0.3f);
}

TEST_F(LightningTest, TheSameSeedDrawsTheSameBoltsAndTheNextPlayOthers) {
  AddMonster(201, 500, 900);
  AddMonster(202, 900, 500);
  AddMonster(203, 1100, 1000);
  auto block = Block();
  DskCardContext context = Context();
  ASSERT_TRUE(block->Prepare(context, 0));
  // Prepare leaves the seed in the context's parameters under the block's id, and Execute reads it
  // from there. That is how a play draws what was settled when it was prepared.
  const std::optional<int16_t> seed = context.params->GetCachedValue(block->GetId());
  ASSERT_TRUE(seed);
  EXPECT_GE(*seed, 0);
  // A second prepare keeps the chosen seed.
  ASSERT_TRUE(block->Prepare(context, 0));
  EXPECT_EQ(context.params->GetCachedValue(block->GetId()), seed);

  block->Execute(context, std::nullopt);
  const std::vector<Bolt> first = Bolts();
  ASSERT_EQ(first.size(), 3u);
  // Execute moves the stored seed on by one, so playing again with the same context draws a
  // different set. The sum is an int and is narrowed to the type that the cache holds.
  EXPECT_EQ(context.params->GetCachedValue(block->GetId()), std::optional<int16_t>(int16_t(*seed + 1)));
  for (const Bolt& bolt : first) {
    // From the hero's anchor (300, 300 - 0.75 x 50) to each monster's.
    EXPECT_EQ(bolt.start, (Point{300.0f, 262.5f}));
  }

  ClearBolts();
  // Passing the seed by hand replays the first play even though the stored seed has already moved
  // on.
  block->CastLightning(context, std::nullopt, *seed);
  EXPECT_EQ(Bolts(), first);
  ClearBolts();
  block->Execute(context, std::nullopt);  // seed + 1
  EXPECT_NE(Bolts(), first);
}

TEST_F(LightningTest, AnchorsRiseByTheirShareOfTheDrawnFigureHeight) {
  auto boxed = AnimTest::MakeBoxedFigure("hero.hier");  // the manager keeps no reference
  Vyr::HierarchyManager::Get()->InsertObject(boxed.Get());
  ASSERT_TRUE(figure->SetHierarchy("hero.hier", 0));
  AddMonster(201, 700, 300);  // drawn by no hierarchy: the fallback height
  auto block = Block();
  // Only the share at the source changes. The target end keeps 0.75, so the two expectations
  // differ both in share and in height: half of the boxed figure's height at the start, three
  // quarters of the fallback height at the end.
  block->sourceAnchorHeight = 0.5f;
  block->CastLightning(Context(), std::nullopt, 0);
  const std::vector<Bolt> bolts = Bolts();
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_EQ(bolts[0].start, (Point{300.0f, 300.0f - 0.5f * AnimTest::kBoxedFigureHeight}));
  EXPECT_EQ(bolts[0].end, (Point{700.0f, 300.0f - 0.75f * DskLightningCardBlock::kDefaultAnchorHeight}));
}

TEST_F(LightningTest, EqualBoundsBendByThatShareOfTheLengthToASeededSide) {
  auto target = AddMonster(201, 700, 300);  // 400 to the right of the hero
  auto block = Block();
  // With both bounds equal the size of the bend is fixed and just its side is left to the seed. A
  // quarter of the length 400 is 100, so the control point lies at (500, 162.5) or (500, 362.5).
  block->bendMin = 0.25f;
  block->SetBendMax(0.25f);
  int sides[2] = {0, 0};
  // One seed could only show one side. The sixteen seeds are fixed, so the split between the sides
  // is the same on every run.
  for (int16_t seed = 0; seed < 16; ++seed) {
    ClearBolts();
    block->CastLightning(Context(), std::nullopt, seed);
    std::vector<Bolt> bolts = Bolts();
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_FLOAT_EQ(bolts[0].mid.x, 500.0f);
    EXPECT_NEAR(std::fabs(bolts[0].mid.y - 262.5f), 100.0f, 1e-3f);
    // The comparison serves as the index: false counts a bend towards smaller y in sides[0], true
    // one towards larger y in sides[1].
    sides[bolts[0].mid.y > 262.5f]++;
  }
  EXPECT_GT(sides[0], 0);
  EXPECT_GT(sides[1], 0);

  // A bolt of length 0 bends nowhere: its control point is the midpoint.
  target->SetPos(300, 300);
  ClearBolts();
  block->CastLightning(Context(), std::nullopt, 3);
  ASSERT_EQ(Bolts().size(), 1u);
  EXPECT_EQ(Bolts()[0].mid, (Point{300.0f, 262.5f}));
}

TEST_F(LightningTest, AnEffectOriginReplacesTheHeroAsSource) {
  AddMonster(201, 700, 300);
  auto block = Block();
  block->CastLightning(Context(), Point{10.0f, 20.0f}, 0);
  ASSERT_EQ(Bolts().size(), 1u);
  // The given origin is raised like a figure's position, by 0.75 x 50 = 37.5, so the bolt starts
  // at (10, -17.5) and not at the point that was passed in.
  EXPECT_EQ(Bolts()[0].start, (Point{10.0f, 20.0f - 37.5f}));
}

TEST(LightningObjectTest, FollowsItsTargetAndLeavesWithItsBolt) {
  Vyr::LightningPreset quick;
  quick.lifetime = 0.1f;
  quick.removeWhenDone = true;
  quick.jitterPoints = 0;
  // Presets are kept by name outside this test, so the entry added here is erased again at the end
  // and cannot be found by tests that run later.
  Vyr::VyrLightningFX::AddPreset("quick", quick);
  Vyr::StrongRef<EmwLightningObj> object(new EmwLightningObj());
  object->Setup(nullptr, "quick", 0, 0, 100, 40, 50, 80);
  // The object is placed halfway between the ends (0, 0) and (100, 40), which is (50, 20). The
  // control point (50, 80) bends the bolt but does not move the object.
  EXPECT_EQ(object->x, 50.0f);
  EXPECT_EQ(object->y, 20.0f);
  Vyr::VyrLightningFX* bolt = object->GetLightning();
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->GetPreset(), Vyr::VyrLightningFX::FindPreset("quick"));
  EXPECT_EQ(bolt->mid, (Point{50.0f, 80.0f}));
  // Lifetime 0.1 s, then a fade of 0.4 s; the faded bolt lets itself go.
  for (int frame = 0; frame < 10 && object->GetLightning(); ++frame) object->UpdateObj(0.1f, nullptr);
  EXPECT_EQ(object->GetLightning(), nullptr);
  Vyr::VyrLightningFX::ErasePreset("quick");
}

TEST(LightningObjectTest, UnknownPresetsFallBackToDefault) {
  // The capture has to exist before the bolt, because the missing preset is reported while the
  // bolt is being constructed.
  VyrTest::LogCapture log;
  Vyr::StrongRef<Vyr::VyrLightningFX> bolt(new Vyr::VyrLightningFX("b", "No Such Preset", 0, 0, 1, 1, 2, 2));
  EXPECT_TRUE(log.Contains("VyrLightningFX preset No Such Preset not found, reverting to defaults"));
  EXPECT_EQ(bolt->GetPreset(), Vyr::VyrLightningFX::FindPreset(Vyr::VyrLightningFX::kDefaultPreset));
  EXPECT_EQ(bolt->jitterOffsets.size(), 5u);
  EXPECT_EQ(bolt->Update(1.0f), 1);
  EXPECT_FLOAT_EQ(bolt->reveal, 1.0f);
  EXPECT_FLOAT_EQ(bolt->fade, -1.0f);  // the default never fades by itself
}

// ---- Projectile ----

class ProjectileTest : public VisualEffectTest {
 protected:
  void SetUp() override {
    VisualEffectTest::SetUp();
    // The manager, a group in it and the card class in that group are built on top of the base
    // fixture, and TearDown lets go of the manager before the base fixture is taken down.
    cards = new DskCardManager("Cards");
    auto* group = new DskCardGroup("basic");
    cards->InsertObject(group, 0, 1);
    group->InsertObject(cardClass.Get(), 0, 1);
  }
  void TearDown() override {
    cards.Reset();
    VisualEffectTest::TearDown();
  }
  Vyr::StrongRef<DskProjectileCardBlock> Block() {
    auto block = Numbered(new DskProjectileCardBlock("projectile"));
    // The probe belongs to the block's on-hit group and onHit is just a plain pointer to it. It
    // dangles once the block is gone unless a test holds its own reference, and a second call to
    // Block() points it at the new probe.
    onHit = new TargetProbe("hit");
    block->InsertObject(onHit, DskProjectileCardBlock::BLOCKS_ON_HIT, 1);
    return block;
  }
  Vyr::StrongRef<DskCardManager> cards;
  TargetProbe* onHit = nullptr;
};

TEST_F(ProjectileTest, DefaultsLaunchOneStraightProjectilePerReceiverAtFiveHundred) {
  auto a = AddMonster(201, 300, 800), b = AddMonster(202, 600, 300);
  auto block = Block();
  DskCardContext context = Context();
  context.targets = {a.Get(), b.Get()};
  ASSERT_TRUE(block->Prepare(context, 0));
  // Preparing the projectile block also prepares the blocks in its on-hit group, with the full
  // target list, long before anything lands.
  EXPECT_EQ(onHit->prepared, (Seen{"201,202"}));
  arena->battleClock = 1000;
  block->Execute(context, std::nullopt);
  std::vector<DskProjectileLogicObj*> flying = Projectiles();
  ASSERT_EQ(flying.size(), 2u);
  for (DskProjectileLogicObj* projectile : flying) {
    EXPECT_FLOAT_EQ(projectile->params.speed, 500.0f);
    EXPECT_EQ(projectile->params.arc, 0.0f);
    // Flight starts at the hero's position itself, without the lift towards an anchor that
    // lightning bolts get.
    EXPECT_EQ(projectile->params.start, (Point{300.0f, 300.0f}));
    EXPECT_TRUE(projectile->IsBusy());
    EXPECT_TRUE(projectile->UsesCardContext(context));
  }
  // 500 and 300 away: 1000 ms and 600 ms.
  EXPECT_EQ(flying[0]->endTime, 2000u);
  EXPECT_EQ(flying[1]->endTime, 1600u);

  // Each arrival runs the whole group once, with all the card's targets, from where it landed.
  arena->battleClock = 1600;
  // Progress is read from the arena's battle clock, so a time step of 0 is enough; setting
  // battleClock before Update is what makes the projectile arrive. The second one is updated first
  // because its end time of 1600 comes first.
  flying[1]->Update(0.0f, arena.Get());
  EXPECT_EQ(onHit->executed, (Seen{"201,202"}));
  EXPECT_EQ(onHit->origins.back(), (std::optional<Point>{Point{600.0f, 300.0f}}));
  arena->battleClock = 2000;
  flying[0]->Update(0.0f, arena.Get());
  EXPECT_EQ(onHit->executed, (Seen{"201,202", "201,202"}));
  EXPECT_EQ(onHit->origins.back(), (std::optional<Point>{Point{300.0f, 800.0f}}));
}

TEST_F(ProjectileTest, BendsTakeARandomSignFromTheThirdDraw) {
  auto target = AddMonster(201, 700, 300);
  auto block = Block();
  // Equal bounds fix the size of the bend at 20 whatever is drawn for it, leaving the speed and
  // the sign as the random parts to check.
  block->bendMin = block->bendMax = 20.0f;
  block->speedMin = 200.0f;
  block->speedMax = 600.0f;
  DskCardContext context = Context();
  context.targets = {target.Get()};
  for (int16_t seed : {0, 1, 2, 3, 77}) {
    block->LaunchProjectiles(context, std::nullopt, seed);
    DskProjectileLogicObj* launched = Projectiles().back();
    // The widening to 32 bits keeps the sign, so a seed of -1 would start the engine at 4294967295
    // and not at 65535. The engine here must be seeded just as the block seeds its own.
    Vyr::RandomEngine engine{static_cast<uint32_t>(static_cast<int32_t>(seed))};
    // Dividing by 2 to the power of 32 turns a draw into a share from 0 up to 1, which is
    // stretched over 200 to 600. A draw of 2147483648 gives 0.5 and a speed of 400. The division
    // is done in double because a float cannot hold every 32-bit value.
    const float speed = float(double(engine.Next()) / 4294967296.0) * 400.0f + 200.0f;
    // This draw is the one for the size of the bend. Its value does not matter with equal bounds,
    // but it has to be used up so that the next draw is the one for the sign.
    engine.Next();
    const float sign = engine.Next() % 2 == 0 ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(launched->params.speed, speed) << seed;
    EXPECT_FLOAT_EQ(launched->params.arc, 20.0f * sign) << seed;
  }
  // With a fixed sign mode the seed no longer decides the side: the same seed 5 gives -20 here and
  // +20 once the bend is taken as drawn.
  block->bendSignMode = DskProjectileCardBlock::BEND_NEGATIVE;
  block->LaunchProjectiles(context, std::nullopt, 5);
  EXPECT_FLOAT_EQ(Projectiles().back()->params.arc, -20.0f);
  block->bendSignMode = DskProjectileCardBlock::BEND_AS_DRAWN;
  block->LaunchProjectiles(context, std::nullopt, 5);
  EXPECT_FLOAT_EQ(Projectiles().back()->params.arc, 20.0f);
}

TEST_F(ProjectileTest, AProjectileBendsSidewaysOnItsWay) {
  auto target = AddMonster(201, 500, 300);  // 200 to the right
  auto block = Block();
  block->bendMin = block->bendMax = 0.5f;
  block->bendSignMode = DskProjectileCardBlock::BEND_AS_DRAWN;
  DskCardContext context = Context();
  context.targets = {target.Get()};
  arena->battleClock = 0;
  block->LaunchProjectiles(context, std::nullopt, 0);
  DskProjectileLogicObj* projectile = Projectiles().back();
  // The launch was at clock 0, so half of endTime is half of the flight: 200 units at the default
  // speed of 500 take 400 ms, and 200 ms is the middle.
  arena->battleClock = projectile->endTime / 2;
  projectile->Update(0.0f, arena.Get());
  EXPECT_NEAR(projectile->GetPosition().x, 400.0f, 0.5f);
  // The bend is a share of the distance, 0.5 x 200 = 100 at the middle. The flight runs along x,
  // so the whole sideways shift falls on y and is scaled by the arena's vertical scale.
  EXPECT_NEAR(std::fabs(projectile->GetPosition().y - 300.0f), 100.0f * arena->verticalScale, 0.5f);
  EXPECT_TRUE(onHit->executed.empty());
}

TEST_F(ProjectileTest, NothingRunsOnArrivalOnceTheBlockIsGone) {
  auto target = AddMonster(201, 500, 300);
  DskCardContext context = Context();
  context.targets = {target.Get()};
  auto block = Block();
  block->LaunchProjectiles(context, std::nullopt, 0);
  Vyr::StrongRef<DskProjectileLogicObj> projectile(Projectiles().back());
  TargetProbe* probe = onHit;
  // Resetting the block drops its hold on the probe, so without this reference the check of
  // probe->executed would read a destroyed object. The projectile is held for the same reason, as
  // it is looked at after landing.
  Vyr::StrongRef<TargetProbe> keep(probe);
  // The projectile in flight does not keep its block alive. It still finishes and is marked done,
  // but there is no on-hit group left to run.
  block.Reset();
  arena->battleClock = projectile->endTime;
  projectile->Update(0.0f, arena.Get());
  EXPECT_TRUE(projectile->done);
  EXPECT_TRUE(probe->executed.empty());
}

TEST_F(ProjectileTest, ANonPositiveSpeedArrivesAtOnce) {
  auto target = AddMonster(201, 500, 300);
  auto block = Block();
  block->speedMin = block->speedMax = 0.0f;
  DskCardContext context = Context();
  context.targets = {target.Get()};
  arena->battleClock = 300;
  block->LaunchProjectiles(context, std::nullopt, 0);
  DskProjectileLogicObj* projectile = Projectiles().back();
  // A speed of 0 gives no travel time to divide out, so the end time equals the launch time. The
  // first Update lands it without the clock moving on.
  EXPECT_EQ(projectile->endTime, 300u);
  projectile->Update(0.0f, arena.Get());
  EXPECT_EQ(onHit->executed, (Seen{"201"}));
}

TEST_F(ProjectileTest, RecordsRoundTrip) {
  Vyr::StrongRef<DskProjectileCardBlock> block(new DskProjectileCardBlock("p"));
  block->receivers = RECEIVERS_MONSTERS;
  block->missileKind = 12;
  block->noMissileView = true;
  block->effectPath = "fx\\trail.pfx";
  block->bendSignMode = 0;
  block->speedMin = 100.0f;
  block->speedMax = 300.0f;
  // A negative lower bound must come back as it was, since bends may be drawn on either side of
  // zero.
  block->bendMin = -0.5f;
  block->bendMax = 0.5f;
  auto copy = ContentTest::Adopt<DskProjectileCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(block.Get())));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->receivers, RECEIVERS_MONSTERS);
  EXPECT_EQ(copy->missileKind, 12);
  EXPECT_TRUE(copy->noMissileView);
  EXPECT_EQ(copy->effectPath, "fx\\trail.pfx");
  EXPECT_EQ(copy->bendSignMode, 0);
  EXPECT_EQ(copy->speedMax, 300.0f);
  EXPECT_EQ(copy->bendMin, -0.5f);
}

}  // namespace
}  // namespace BlocksTest
