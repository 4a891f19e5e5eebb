// The town's living objects: trees in the wind, clouds, haze and moon, effect objects, particle
// billboards, the backdrop billboards and the volumetric light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "dungeon/town/town_hero_billboard.h"
#include "dungeon/town/town_moon_billboard.h"
#include "dungeon/town/town_mountains_billboard.h"
#include "dungeon/town/town_particle_billboard.h"
#include "dungeon/town/town_particle_instance.h"
#include "dungeon/town/town_sage_billboard.h"
#include "dungeon/town/town_sky_billboard.h"
#include "dungeon/town/town_cathedral_billboard.h"
#include "dungeon/town/town_clouds_billboard.h"
#include "dungeon/town/town_crow.h"
#include "dungeon/town/town_effect_obj.h"
#include "dungeon/town/town_tree_billboard.h"
#include "dungeon/town/town_volumetric.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/dungeon/town/town_fixture.h"

namespace {

using Vyr::StrongRef;
using namespace TownTest;

// Gives the object tests a town with a single camera frame, "Hero", at the origin. Effects and
// textures made for a test are held in lists here, because the helpers and the town's objects work
// with plain pointers to them.
class TownObjectsTest : public TownRenderTest {
 protected:
  void SetUp() override {
    TownRenderTest::SetUp();
    town = new TestTown("town");
    hero = AddCamera(town.Get(), "Hero", {0, 0, 0});
  }
  // Releases the town before the effects and textures, so what its objects draw with outlasts
  // them. hero is a plain pointer and is not cleared, so nothing may use it after this.
  void Forget() override {
    town.Reset();
    others_.clear();
    effects_.clear();
    textures_.clear();
  }
  // The returned pointer stays valid until Forget, because effects_ keeps a strong reference to
  // the effect.
  Vyr::ParticleEffect* Effect(const std::string& name) {
    effects_.push_back(DungeonTest::KnownEffect(name));
    return effects_.back().Get();
  }
  // A texture the texture manager hands out under its name.
  void KnownTexture(const std::string& name) {
    // A test that needs sprites on the texture reaches it through textures_.back() afterwards. A
    // failing ASSERT in here leaves this helper and not the calling test, so textures_ may then
    // lack the entry.
    StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
    ASSERT_TRUE(texture->CreateEmpty(16, 16));
    Vyr::TextureManager::Get()->InsertObject(texture.Get());
    textures_.push_back(texture);
  }
  // Runs draw inside one frame. The log is cleared after the frame has begun and the mode is set,
  // so Draws() holds what draw caused and not the setup. The flush must come before EndRendering,
  // or batched triangles would not have reached the device when the test looks at the log.
  template <class F>
  void Drawing(F&& draw) {
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    device->ClearLog();
    draw();
    DX8::FlushBatch(false);
    DX8::EndRendering();
  }

  StrongRef<TestTown> town;
  EmwTownCameraFrame* hero = nullptr;
  std::vector<StrongRef<Vyr::Object>> others_;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects_;
  std::vector<StrongRef<Vyr::Texture>> textures_;
};

// ---- trees

TEST_F(TownObjectsTest, ATreeLeansByTheNoiseRangeAndAFullGustAddsThreeHundredths) {
  auto* tree = AddBillboard<EmwTownTreeBillboard>(town.Get(), "tree");
  AddFrame(tree, hero, {120, 40, 300});
  Link(town.Get());
  // With the phase at 0 the noise depends on the place alone: x 120 gives 0.24 and z 300 gives
  // 0.6. The height of 40 plays no part.
  tree->windPhase = 0;
  const float n = Vyr::PerlinNoise3D((0 + 120) / 500.0f, 0.3f, 300 / 500.0f);
  struct Case {
    bool overwrite;
    float wind, expected;
  };
  // The noise is stretched over the range from -0.05 to 0.2, so n = 0.4 would give 0.4 * 0.25 -
  // 0.05 = 0.05. The tree's own range below runs from 0.1 to 0.5 instead.
  const float townAngle = n * (0.2f - -0.05f) + -0.05f;
  const float ownAngle = n * (0.5f - 0.1f) + 0.1f;
  // The gust's share grows evenly with the wind: nothing at 3, 0.015 at 4 and 0.03 at 5.
  const Case cases[] = {{false, 3.0f, townAngle}, {false, 5.0f, townAngle + 0.03f}, {true, 3.0f, ownAngle},
                        {true, 4.0f, ownAngle + 0.015f}};
  // The tree's own limits are set for all four cases, so the first two also show that they are
  // ignored while overwriteSkewAngle is false.
  tree->skewAngleMin = 0.1f;
  tree->skewAngleMax = 0.5f;
  for (const Case& c : cases) {
    tree->overwriteSkewAngle = c.overwrite;
    town->currentWind = c.wind;
    EXPECT_NEAR(tree->SkewAngle(), c.expected, 1e-6f) << c.overwrite << " " << c.wind;
  }
  // Equal wind and hurricane speeds leave no range to measure the gust in: no lean.
  town->hurricaneSpeed = town->windSpeed = 3.0f;
  // A wind above both speeds would give (4 - 3) / (3 - 3), so a missing check for the empty range
  // would show up as an infinite lean.
  town->currentWind = 4.0f;
  tree->overwriteSkewAngle = false;
  EXPECT_NEAR(tree->SkewAngle(), townAngle, 1e-6f);
}

TEST_F(TownObjectsTest, TreesSwayByTheirPlaceInTheNoiseAndOnlyOneNameIsTheSelectScreenTree) {
  auto* a = AddBillboard<EmwTownTreeBillboard>(town.Get(), "a");
  auto* b = AddBillboard<EmwTownTreeBillboard>(town.Get(), "b");
  AddFrame(a, hero, {210, 40, 370});
  AddFrame(b, hero, {210, 40, 370});
  Link(town.Get());
  // Same place and same phase mean the same noise sample, so the leans can be compared exactly.
  // After that the noise offset is the one thing that differs.
  a->windPhase = b->windPhase = 7.3f;
  EXPECT_EQ(a->SkewAngle(), b->SkewAngle());
  b->skewNoiseOffset = 1.0f;
  EXPECT_NE(a->SkewAngle(), b->SkewAngle());
  // One name is longer, one shorter and one differs in case, so a prefix match or a comparison
  // that ignores case would fail here.
  for (const char* name : {"chsel_bill_9_tree_0", "chsel_bill_9_tree_01", "chsel_bill_9_tree_", "Chsel_bill_9_tree_0"}) {
    StrongRef<EmwTownTreeBillboard> tree(new EmwTownTreeBillboard(name));
    EXPECT_EQ(tree->IsSelectScreenTree(), std::string(name) == "chsel_bill_9_tree_0") << name;
  }
}

TEST_F(TownObjectsTest, ATreeWithoutSmoothMoveJumpsAndWithItGlidesAndItsCrowsRunTwice) {
  EmwTownCameraFrame* far = AddCamera(town.Get(), "Far", {0, 0, 500});
  auto* tree = AddBillboard<EmwTownTreeBillboard>(town.Get(), "town_bill_1_tree_0");
  AddFrame(tree, hero, {0, 0, 1000});
  AddFrame(tree, far, {600, 0, 1000});
  tree->SetupCrows();
  Link(town.Get());
  // The third argument asks for a snap. It is false here and the tree still stands at 600 at once,
  // because smoothMove is off.
  town->SetCameraFrames(far, far, false, 0);
  EXPECT_EQ(tree->GetPosition().x, 600.0f);
  tree->Update(0.1f, 0);
  // The jump must leave no speed behind, or the first glide after smoothMove is switched on would
  // start with a push.
  EXPECT_EQ(tree->smoothingVelocity, (Vyr::Point3D<float>{0, 0, 0}));

  tree->smoothMove = true;
  town->SetCameraFrames(hero, hero, false, 0);
  // With smoothMove on, a change of frames does not move the tree by itself; the updates below
  // carry it.
  EXPECT_EQ(tree->GetPosition().x, 600.0f);
  // Nine steps are 0.3 seconds. The bounds of 150 and 450 rule out both a jump to the end and a
  // tree that has hardly started; two more seconds bring it within one percent of the 600 units.
  for (int i = 0; i < 9; ++i) tree->Update(1.0f / 30, 0);
  EXPECT_GT(tree->GetPosition().x, 150.0f);
  EXPECT_LT(tree->GetPosition().x, 450.0f);
  for (int i = 0; i < 60; ++i) tree->Update(1.0f / 30, 0);
  EXPECT_NEAR(tree->GetPosition().x, 0.0f, 6.0f);

  ASSERT_FALSE(tree->Crows().empty());
  EmwTownCrow* crow = tree->Crows()[0].get();
  // The crow is put into a known state by hand, so the click window depends on nothing but the one
  // update that follows.
  crow->shown = true;
  crow->clickWindow = 1.0f;
  tree->Update(0.1f, 0);
  // The tree advances its crows twice in each update: 1.0 - 2 * 0.1 = 0.8. A single pass would
  // leave 0.9.
  EXPECT_NEAR(crow->clickWindow, 0.8f, 1e-5f);
}

// ---- clouds, haze and moon

class CloudsTest : public TownObjectsTest {
 protected:
  // The polygons and the haze texture are registered before the billboard is made, so they can be
  // found by name from its construction on. The frame is 4000 wide and centred on 0, which puts
  // the edges at -2000 and 2000.
  void SetUp() override {
    TownObjectsTest::SetUp();
    MakePolygons("cathedral2.ptx", 16);
    KnownTexture(EmwTownCloudsBillboard::kHazeTexture);
    clouds = AddBillboard<EmwTownCloudsBillboard>(town.Get(), "clouds");
    AddFrame(clouds, hero, {0, 0, 5000}, 0, 4000, 1000);
    Link(town.Get());
  }
  EmwTownCloudsBillboard* clouds = nullptr;
};

TEST_F(CloudsTest, ACloudOfSize1500MovesAt300InCalmAnd350InAHurricane) {
  ASSERT_EQ(clouds->Clouds().size(), 30u);
  // This cloud is not in the billboard's list, so its speed follows from its size and the town's
  // wind alone.
  EmwTownCloudsBillboard::Cloud cloud;
  cloud.size = 1500;
  EXPECT_FLOAT_EQ(clouds->CloudSpeed(cloud), 300.0f);
  // A full hurricane adds 50 to the 300 of the calm. The oversized cloud below is tested in the
  // same wind, so its 600 is made of the 350 and a capped 250.
  town->currentWind = town->hurricaneSpeed;
  EXPECT_FLOAT_EQ(clouds->CloudSpeed(cloud), 350.0f);
  cloud.size = 100000;  // the extra speed stops at the variation
  EXPECT_FLOAT_EQ(clouds->CloudSpeed(cloud), 600.0f);
}

TEST_F(CloudsTest, ACloudLeavingOnTheRightIsReplacedByOneJustLeftOfTheLeftEdge) {
  const float left = -2000, right = 2000;
  // Clouds may already stand left of the edge, so the test compares the count before and after the
  // update and does not expect exactly one.
  auto leftOfEdge = [&] {
    size_t n = 0;
    for (const auto& cloud : clouds->Clouds()) n += cloud->position.x < left;
    return n;
  };
  const size_t before = leftOfEdge();
  EmwTownCloudsBillboard::Cloud* leaving = clouds->Clouds()[7].get();
  // The cloud is past the edge by its whole extent and a little more, so no part of it is still in
  // view.
  leaving->position.x = right + leaving->extent + 0.5f;
  // The step is kept tiny so that the other clouds hardly move: at 300 units a second it is 0.3
  // units. leaving is not used after this, since its cloud is the one being replaced.
  clouds->Update(0.001f, 0);
  EXPECT_EQ(clouds->Clouds().size(), 30u);
  EXPECT_EQ(leftOfEdge(), before + 1);
  // The list stays ordered from small to large, so the new cloud has to go where its size belongs
  // and not simply into slot 7.
  for (size_t i = 1; i < clouds->Clouds().size(); ++i)
    EXPECT_LE(clouds->Clouds()[i - 1]->size, clouds->Clouds()[i]->size);
}

TEST_F(CloudsTest, TheMoonCutsAHoleIntoTheLowerHazeAndCloudsOverItDimItsVisibility) {
  // The moon is put exactly on one vertex of the lower band, at distance 0 from it, which is where
  // the hole must be complete and the alpha 0.
  const DX8::Vertex at = clouds->HazeVertex(1, 3, 2);
  clouds->moonPosition = {at.x, at.y};
  Drawing([&] { clouds->Render(0); });
  EXPECT_EQ(clouds->HazeVertex(1, 3, 2).color >> 24, 0u);
  EXPECT_EQ(clouds->HazeVertex(1, 9, 0).color >> 24, 0xFFu);  // far beyond the falloff
  // An alpha of 191 is three quarters of 255, the upper band's value at the same place in the grid
  // where the lower band has dropped to 0.
  EXPECT_NEAR(double(clouds->HazeVertex(2, 3, 2).color >> 24), 191.0, 1.0);  // the upper band has no hole

  // A moon under a cloud: with the edge points far away only the centre is covered.
  const EmwTownCloudsBillboard::Cloud& cloud = *clouds->Clouds()[0];
  clouds->moonPosition = {std::round(cloud.position.x), std::round(cloud.position.y)};
  // The centre counts for a fifth of the visibility, so covering it alone leaves 0.8. With a half
  // height of 0 the edge points fall onto the covered centre too, and nothing is left.
  clouds->moonHalfHeight = 100000;
  Drawing([&] { clouds->Render(0); });
  EXPECT_FLOAT_EQ(clouds->GetMoonVisibility(), 0.8f);
  clouds->moonHalfHeight = 0;
  Drawing([&] { clouds->Render(0); });
  EXPECT_NEAR(clouds->GetMoonVisibility(), 0.0f, 1e-6f);
  // Without clouds there is nothing to cover the moon, so the visibility must return to 1 and not
  // keep the 0 of the draw before.
  clouds->renderClouds = false;
  Drawing([&] { clouds->Render(0); });
  EXPECT_EQ(clouds->GetMoonVisibility(), 1.0f);
}

// ---- effect objects

TEST_F(TownObjectsTest, AnEffectObjectWithoutEffectNeitherAdvancesNorDrawsAndAtPowerZeroDrawsNothing) {
  auto* lonely = new EmwTownEffectObj("lonely");
  // Neither the insert nor the updates may stumble over an object that has no effect. It stays in
  // its group and can be found, but its clock never starts.
  town->InsertObject(lonely, EmwTown::EFFECTS, 1);
  for (int i = 0; i < 10; ++i) town->Update(0.1f);
  EXPECT_EQ(lonely->clock, 0.0f);
  EXPECT_EQ(town->FindEffect("lonely"), lonely);

  auto* snow = new EmwTownEffectObj("snow");
  snow->SetEffect(Effect("effects\\lasting.vyr"));
  town->InsertObject(snow, EmwTown::EFFECTS, 1);
  // The clock runs on scaled time: 0.25 seconds at speed 2 make 0.5, and at speed 0 the next
  // update adds nothing.
  snow->playbackSpeed = 2.0f;
  town->Update(0.25f);
  EXPECT_FLOAT_EQ(snow->clock, 0.5f);
  snow->playbackSpeed = 0;
  town->Update(0.25f);
  EXPECT_FLOAT_EQ(snow->clock, 0.5f);  // frozen
  snow->power = 0;
  // Taken before the draw, because an object at power 0 must leave the render state as it found it
  // as well as draw nothing.
  const uint8_t alphaTest = DX8::GraphicsState.alphaTestEnable;
  Drawing([&] { snow->Render(0); });
  EXPECT_TRUE(device->Draws().empty());
  EXPECT_EQ(DX8::GraphicsState.alphaTestEnable, alphaTest);
}

TEST_F(TownObjectsTest, AnEffectObjectWhoseLoopsEndLeavesTheTownOnceEmptyWithoutBeingStopped) {
  Vyr::ParticleEffect* effect = Effect("effects\\short.vyr");
  // One loop of half a second, and no emitter in the effect. Being empty is therefore not enough
  // to remove the object, since it must survive the first 0.1 seconds.
  effect->effectTime = 0.5f;
  effect->loops = 1;
  auto* puff = new EmwTownEffectObj("puff");
  puff->SetEffect(effect);
  puff->flags |= Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED;
  town->InsertObject(puff, EmwTown::EFFECTS, 1);
  town->Update(0.1f);
  EXPECT_EQ(town->FindEffect("puff"), puff);
  // The town may release puff in any of these updates, so from here on it is looked up by name and
  // the pointer is not followed. Twenty steps allow two seconds for a loop of half a second.
  for (int i = 0; i < 20 && town->FindEffect("puff"); ++i) town->Update(0.1f);
  EXPECT_EQ(town->FindEffect("puff"), nullptr);
}

TEST_F(TownObjectsTest, AStoppedEffectFrozenAtSpeedZeroKeepsItsParticlesAndLeavesOnceThawedAndEmpty) {
  Vyr::ParticleEffect* effect = Effect("effects\\flakes.vyr");
  auto* flakes = new Vyr::RectEmitter("flakes");
  flakes->SetRectSize({0, 0});
  flakes->speed = {0, 40.0f};
  flakes->emitRate = 20;
  // Each particle lives exactly one second. This makes the hundred frozen steps ten lives long and
  // gives the thawed particles a known end.
  flakes->partLife = {1.0f, 1.0f};
  KnownTexture("textures\\flake.tex");
  textures_.back()->AddSpriteEx(0, 0, 8, 8, 4, 4);
  flakes->SetTexture(textures_.back().Get());
  effect->InsertObject(flakes, Vyr::ParticleEffect::ELEMENTS, 1);
  auto* snow = new EmwTownEffectObj("snow");
  snow->SetEffect(effect);
  town->InsertObject(snow, EmwTown::EFFECTS, 1);
  // The weak reference can still be asked once the town has dropped the object, when snow itself
  // must no longer be followed.
  Vyr::WeakRef alive(snow);
  for (int i = 0; i < 5; ++i) town->Update(0.1f);
  const uint32_t count = snow->particleCount;
  ASSERT_GT(count, 0u);

  snow->Kill(-1.0f, 0, true);  // no new particles, leave once empty
  // The order matters: the object is first told to leave once empty and then frozen, so the frozen
  // particles are what keeps it in the town.
  snow->playbackSpeed = 0;
  // State 0 belongs to the effect's one emitter. Its first particle serves as the witness that
  // nothing moves or is freed during the freeze.
  auto* list = static_cast<Vyr::ParticleList*>(snow->GetState(0));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->first, nullptr);
  const float y = list->first->y;
  // Ten particle lives of frozen time: still there, still drawn, not moving.
  for (int i = 0; i < 100; ++i) {
    town->Update(0.1f);
    Drawing([&] { snow->Render(0); });
    ASSERT_FALSE(device->Draws().empty()) << i;
  }
  EXPECT_EQ(town->FindEffect("snow"), snow);
  EXPECT_EQ(snow->particleCount, count);
  EXPECT_EQ(list->first->y, y);

  // Thawed, the particles age out and the object goes with the last of them.
  snow->playbackSpeed = 1.0f;
  // One step of 0.1 seconds is too short for the youngest particles to die, so the object must
  // still be there. The two seconds that follow are longer than any particle has left.
  town->Update(0.1f);
  EXPECT_EQ(town->FindEffect("snow"), snow);
  for (int i = 0; i < 20 && alive.IsAlive(); ++i) town->Update(0.1f);
  EXPECT_EQ(town->FindEffect("snow"), nullptr);
  EXPECT_FALSE(alive.IsAlive());
}

// ---- particle billboards

TEST_F(TownObjectsTest, OnlyFogCathBillboardsLinkedWithACathedralFollowIt) {
  StrongRef<EmwTownParticleBillboard> early(new EmwTownParticleBillboard("fog_cath_early"));
  // AfterLoad is where a billboard joins the cathedral's list. Run without a cathedral it does
  // nothing lasting, and the cathedral added next does not collect the billboard afterwards.
  early->AfterLoad();  // no cathedral exists yet
  auto* cathedral = AddBillboard<EmwTownCathedralBillboard>(town.Get(), "cathedral");
  Link(town.Get());
  ASSERT_EQ(EmwTownCathedralBillboard::Instance(), cathedral);
  auto* late = AddBillboard<EmwTownParticleBillboard>(town.Get(), "fog_cath_late");
  // The capital F is the point of this name: the prefix is matched with regard to case.
  auto* other = AddBillboard<EmwTownParticleBillboard>(town.Get(), "Fog_cath_other");
  late->AfterLoad();
  other->AfterLoad();
  const auto& list = cathedral->FogBillboards();
  auto listed = [&](EmwTownBillboard* b) {
    for (const auto& member : list)
      if (member.Get() == b) return true;
    return false;
  };
  EXPECT_FALSE(listed(early.Get()));
  EXPECT_TRUE(listed(late));
  EXPECT_FALSE(listed(other));
}

TEST_F(TownObjectsTest, ANewEffectRetiresTheRunningInstanceAndNoEffectKeepsIt) {
  auto* fog = AddBillboard<EmwTownParticleBillboard>(town.Get(), "fog");
  AddFrame(fog, hero, {0, 0, 800});
  Link(town.Get());
  Vyr::ParticleEffect* effect = Effect("effects\\fog_a.vyr");
  fog->SetEffect(effect);
  EmwTownParticleInstance* first = fog->GetInstance();
  ASSERT_NE(first, nullptr);
  // Setting the very same effect again still starts a new instance. The old one is stopped and
  // moved to the retired list, where its remaining particles can live out their time.
  fog->SetEffect(effect);
  ASSERT_NE(fog->GetInstance(), first);
  ASSERT_EQ(fog->RetiredInstances().size(), 1u);
  EXPECT_EQ(fog->RetiredInstances()[0].Get(), first);
  EXPECT_TRUE(first->IsStopped());
  EXPECT_TRUE(first->flags & Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_EMPTY);
  // Empty, the retired instance goes at the next update.
  fog->Update(0.1f, 0);
  EXPECT_TRUE(fog->RetiredInstances().empty());

  EmwTownParticleInstance* running = fog->GetInstance();
  // Passing no effect stands apart from changing the effect: the running instance is neither
  // retired nor stripped of its effect.
  fog->SetEffect(nullptr);
  EXPECT_EQ(fog->GetInstance(), running);
  EXPECT_EQ(fog->GetInstance()->GetEffect(), effect);  // still drawn with its effect
}

TEST_F(TownObjectsTest, LeavesAndFireworksAreKnownByTheEffectsFileNameAndAGustBlowsTheLeaves) {
  struct Case {
    const char* file;
    bool leaves, fireworks;
  };
  // The two marks are independent, so one file name may carry both. The third name shows that the
  // words count in lower case alone.
  const Case cases[] = {{"effects\\leaves_and_fireworks.vyr", true, true},
                        {"effects\\town_leaves.vyr", true, false},
                        {"effects\\Leaves_Fireworks.vyr", false, false},
                        {"effects\\fireworks.vyr", false, true}};
  for (const Case& c : cases) {
    StrongRef<EmwTownParticleBillboard> billboard(new EmwTownParticleBillboard("p"));
    billboard->SetEffect(Effect(c.file));
    EXPECT_EQ(billboard->leaves, c.leaves) << c.file;
    EXPECT_EQ(billboard->fireworks, c.fireworks) << c.file;
    // An effect of either kind is created stopped, because it waits for its occasion; an ordinary
    // effect emits from the start.
    EXPECT_EQ(billboard->GetInstance()->IsStopped(), c.leaves || c.fireworks);
  }
  auto* leaves = AddBillboard<EmwTownParticleBillboard>(town.Get(), "leaves");
  AddFrame(leaves, hero, {0, 0, 800});
  leaves->SetEffect(Effect("effects\\town_leaves_2.vyr"));
  Link(town.Get());
  // Outside a gust and with the timer run out, the next update has to begin one.
  town->gustPhase = false;
  town->windPhaseTimer = 0;
  town->Update(0.01f);
  ASSERT_TRUE(town->gustPhase);
  // The gust gives the leaves one second of emission. The twelve steps below add up to 1.2
  // seconds, just past its end.
  EXPECT_FLOAT_EQ(leaves->windPhase, 1.0f);
  EXPECT_FALSE(leaves->GetInstance()->IsStopped());
  // A second later the leaves stop emitting again.
  for (int i = 0; i < 12; ++i) town->Update(0.1f);
  EXPECT_TRUE(leaves->GetInstance()->IsStopped());
}

TEST_F(TownObjectsTest, AParticleBillboardFadesInWithinSevenHundredUnitsAndFreezesBehindTheCamera) {
  auto* fog = AddBillboard<EmwTownParticleBillboard>(town.Get(), "fog");
  // The last argument is the frame's transparency, so 0.2 leaves an alpha of 0.8 at most. Half way
  // into the 700 units this gives 350 / 700 * 0.8 = 0.4, and from 700 on it stays 0.8.
  EmwTownBillboardFrame* frame = AddFrame(fog, hero, {0, 0, 350}, 0.2f);
  Link(town.Get());
  fog->SetEffect(Effect("effects\\fog_b.vyr"));
  fog->power = 1.0f;
  for (auto [depth, alpha] : {std::pair{350.0f, 0.4f}, std::pair{700.0f, 0.8f}, std::pair{2000.0f, 0.8f}}) {
    frame->position.z = depth;
    // The frame was changed behind the town's back, so the frames are set again with a snap to
    // bring the billboard to the new depth.
    town->SetCameraFrames(hero, hero, true, 0);
    fog->Update(0.1f, 0);
    EXPECT_FLOAT_EQ(fog->GetInstance()->power, alpha) << depth;
  }
  // At the camera's depth the instance is not advanced.
  frame->position.z = 0;
  town->SetCameraFrames(hero, hero, true, 0);
  const float clock = fog->GetInstance()->clock;
  fog->Update(0.5f, 0);
  EXPECT_EQ(fog->GetInstance()->clock, clock);
  // Ten units in front of the camera are enough to let the instance run again, so the freeze is
  // tied to the depth and not to the faded alpha.
  frame->position.z = 10;
  town->SetCameraFrames(hero, hero, true, 0);
  fog->Update(0.5f, 0);
  EXPECT_GT(fog->GetInstance()->clock, clock);
}

TEST_F(TownObjectsTest, AnOutlineOfThreeToFourToFiveHasLength12AndOneOfTwoPointsSpawnsAtThePosition) {
  StrongRef<EmwTownParticleBillboard> billboard(new EmwTownParticleBillboard("p"));
  billboard->SetEffect(Effect("effects\\poly.vyr"));
  billboard->SetOutline({{0, 0}, {3, 0}, {3, 4}});
  EmwTownParticleInstance* instance = billboard->GetInstance();
  // The outline is closed, so the way back counts: 3 + 4 + 5 = 12. It is asked for three times
  // because a sum that kept growing would read 24 the second time.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(instance->GetPerimeter(), 12.0f);
  EXPECT_EQ(instance->GetBoundsMin(), (Vyr::Point2D<float>{0, 0}));
  EXPECT_EQ(instance->GetBoundsMax(), (Vyr::Point2D<float>{3, 4}));
  // Two points enclose nothing. The polygon, perimeter and bounds of the earlier triangle must all
  // be cleared, not just left unused.
  billboard->SetOutline({{0, 0}, {3, 4}});
  EXPECT_EQ(instance->GetPerimeter(), 0.0f);
  EXPECT_TRUE(instance->GetPolygon().empty());
  EXPECT_EQ(instance->GetBoundsMax(), (Vyr::Point2D<float>{0, 0}));
}

TEST_F(TownObjectsTest, AParticleBillboardReadWithNoOutlinePointsHasBothCornersUnset) {
  StrongRef<EmwTownParticleBillboard> saved(new EmwTownParticleBillboard("p"));
  // The points are set and then taken away again, so corners left over from them would show up in
  // the loaded object.
  saved->SetOutline({{5, 6}, {7, 8}, {9, 1}});
  saved->SetOutline({});
  StrongRef<EmwTownParticleBillboard> loaded = Reload<EmwTownParticleBillboard>(saved.Get());
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_TRUE(loaded->Outline().empty());
  EXPECT_EQ(loaded->GetOutlineMin(), (Vyr::Point2D<float>{-1, -1}));
  EXPECT_EQ(loaded->GetOutlineMax(), (Vyr::Point2D<float>{-1, -1}));
}

TEST_F(TownObjectsTest, AnOutlineCountBeyondTheBytesLeftIsRefusedBeforeAnythingIsSized) {
  StrongRef<EmwTownParticleBillboard> saved(new EmwTownParticleBillboard("p"));
  // The first coordinate is an unusual number, so that the count in front of it can be found in
  // the saved bytes by searching for both together.
  saved->SetOutline({{1234.5f, 1}, {2, 3}, {4, 5}});
  std::vector<uint8_t> bytes = SaveObjectTree(saved.Get());
  const uint8_t marker[8] = {3, 0, 0, 0, 0x00, 0x50, 0x9A, 0x44};  // count 3, then 1234.5f
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(marker), std::end(marker));
  ASSERT_NE(at, bytes.end());
  // The untouched bytes must load first; otherwise a refusal below could have some other cause
  // than the count.
  ASSERT_NE(LoadTree<EmwTownParticleBillboard>(bytes).Get(), nullptr);
  // The counts are one point too many, a huge one, and one whose size wraps: 0x80000000 points of
  // 8 bytes come to 0 in 32 bits, which a check done by multiplying in that width would let
  // through.
  for (uint32_t count : {4u, 0x0FFFFFFFu, 0x80000000u}) {
    std::vector<uint8_t> damaged = bytes;
    std::memcpy(&damaged[size_t(at - bytes.begin())], &count, 4);
    EXPECT_EQ(LoadTree<EmwTownParticleBillboard>(damaged).Get(), nullptr) << count;
  }
}

// ---- sky, moon and Sage

TEST_F(TownObjectsTest, TheSkyBreathesFrom230AndTheMoonDrawsOnlyWhenSwitchedOnButAlwaysPlacesTheClouds) {
  StrongRef<EmwTownSkyBillboard> sky(new EmwTownSkyBillboard("sky"));
  sky->windPhase = 0;
  EXPECT_EQ(sky->SkyColour(), 0xFFFFE6E6u);
  // This is the crest of a sine whose phase is divided by ten: the low colour byte has climbed
  // from 230 (0xE6) to the top of its range.
  sky->windPhase = 10 * std::numbers::pi_v<float> / 2;
  EXPECT_GE(sky->SkyColour() & 0xFFu, 254u);

  MakePolygons("cathedral2.ptx", 16);
  auto* clouds = AddBillboard<EmwTownCloudsBillboard>(town.Get(), "clouds");
  AddFrame(clouds, hero, {0, 0, 5000}, 0, 4000, 1000);
  auto* moon = AddBillboard<EmwTownMoonBillboard>(town.Get(), "moon");
  AddFrame(moon, hero, {300, 200, 4000});
  Link(town.Get());
  EXPECT_FALSE(moon->renderOn);
  // The draw is still needed with the moon switched off, because the clouds learn the moon's
  // position from it and cut their haze by that.
  Drawing([&] { moon->Render(0); });
  EXPECT_TRUE(device->Draws().empty());
  EXPECT_EQ(clouds->moonPosition, (Vyr::Point2D<float>{300, 200}));
}

TEST_F(TownObjectsTest, MoonAndMountainsGlideToNewFramesUnlessSnappedAndOnlyTheMountainsGlideWithUpdateOff) {
  EmwTownCameraFrame* far = AddCamera(town.Get(), "Far", {0, 0, 500});
  auto* moon = AddBillboard<EmwTownMoonBillboard>(town.Get(), "moon");
  auto* mountains = AddBillboard<EmwTownMountainsBillboard>(town.Get(), "mountains");
  for (EmwTownBillboard* b : {static_cast<EmwTownBillboard*>(moon), static_cast<EmwTownBillboard*>(mountains)}) {
    AddFrame(b, hero, {0, 0, 9000});
    AddFrame(b, far, {1000, 0, 9000});
  }
  Link(town.Get());
  town->SetCameraFrames(far, far, false, 0);
  for (EmwTownBillboard* b : {static_cast<EmwTownBillboard*>(moon), static_cast<EmwTownBillboard*>(mountains)}) {
    // Without a snap the new frame is just a goal, and nothing moves before the first update.
    EXPECT_EQ(b->GetPosition().x, 0.0f);
    for (int i = 0; i < 9; ++i) b->Update(1.0f / 30, 0);
    EXPECT_GT(b->GetPosition().x, 500.0f);  // (1 + 2) e^-2 of the way left after 0.3 s
    EXPECT_LT(b->GetPosition().x, 700.0f);
    for (int i = 0; i < 60; ++i) b->Update(1.0f / 30, 0);
    EXPECT_NEAR(b->GetPosition().x, 1000.0f, 10.0f);
  }
  // With a snap both must arrive before any update, even though they were gliding a moment ago.
  town->SetCameraFrames(hero, hero, true, 0);
  EXPECT_EQ(moon->GetPosition().x, 0.0f);
  EXPECT_EQ(mountains->GetPosition().x, 0.0f);

  town->SetCameraFrames(far, far, false, 0);
  // The moon's glide is part of what updateOn switches off, while the mountains must keep
  // following the camera or they would stand in the wrong place after a move.
  moon->updateOn = mountains->updateOn = false;
  for (int i = 0; i < 30; ++i) moon->Update(1.0f / 30, 0), mountains->Update(1.0f / 30, 0);
  EXPECT_EQ(moon->GetPosition().x, 0.0f);
  EXPECT_GT(mountains->GetPosition().x, 800.0f);
}

TEST_F(TownObjectsTest, TheHerosThreeGlowsFlickerApartWithinHalfAlpha) {
  StrongRef<EmwTownHeroBillboard> heroBillboard(new EmwTownHeroBillboard("hero"));
  int apart = 0;
  for (int i = 0; i < 400; ++i) {
    heroBillboard->windPhase = 0.37f * float(i);
    // The three glows differ in nothing but the argument, so any difference between them comes
    // from where each one samples the flicker.
    const uint8_t a = heroBillboard->GlowAlpha(2), b = heroBillboard->GlowAlpha(4), c = heroBillboard->GlowAlpha(6);
    for (uint8_t alpha : {a, b, c}) EXPECT_LE(alpha, 128);
    // Counts the moments at which the glows are not all equal. A few chance matches are allowed,
    // so 300 of 400 suffice.
    apart += a != b || b != c;
  }
  EXPECT_GT(apart, 300);
}

TEST_F(TownObjectsTest, TheNewestSageIsTheOneTheTownFinds) {
  auto* older = AddBillboard<EmwTownSageBillboard>(town.Get(), "sage_old");
  older->AfterLoad();
  StrongRef<EmwTownSageBillboard> newer(new EmwTownSageBillboard("sage_new"));
  newer->AfterLoad();
  EXPECT_EQ(EmwTownSageBillboard::Instance(), newer.Get());
  // Removing the older Sage must not clear the pointer, which belongs to the newer one by now.
  // Once the newer one goes, the pointer becomes null and does not fall back to another.
  town->RemoveObject(older, EmwTown::BILLBOARDS);
  EXPECT_EQ(EmwTownSageBillboard::Instance(), newer.Get());
  newer.Reset();
  EXPECT_EQ(EmwTownSageBillboard::Instance(), nullptr);
}

// ---- the volumetric light

class VolumetricTest : public TownObjectsTest {
 protected:
  // The town is linked before the light exists, so the light gets its town and zone depths, 1000
  // and 3000, by hand.
  void SetUp() override {
    TownObjectsTest::SetUp();
    Link(town.Get());
    volumetric = new EmwTownVolumetric("light");
    volumetric->SetTown(town.Get(), 1000, 3000);
  }
  // The light refers to the town and is therefore released first.
  void Forget() override {
    volumetric.Reset();
    TownObjectsTest::Forget();
  }
  // Sets the camera depth directly, so the haze follows from this depth without any camera glide
  // in between.
  void RenderAt(float depth, float dt) {
    town->cameraPosition.z = depth;
    Drawing([&] { volumetric->Render(dt); });
  }
  StrongRef<EmwTownVolumetric> volumetric;
};

TEST_F(VolumetricTest, TheTownLinksTheNewestVolumetricWithItsZoneDepths) {
  AddCamera(town.Get(), "Town Mid", {0, 0, 1500});
  AddCamera(town.Get(), "CrossCut", {0, 0, 4500});
  // Linking again replaces the depths set by hand with those of "Town Mid" and "CrossCut".
  Link(town.Get());
  EXPECT_EQ(volumetric->GetTown(), town.Get());
  EXPECT_EQ(volumetric->zoneNear, 1500.0f);
  EXPECT_EQ(volumetric->zoneFar, 4500.0f);
}

TEST_F(VolumetricTest, ZonesWeighTheHazesByTheCameraDepthAndDepthsThatPartNoZonesGiveNone) {
  struct Case {
    float nearDepth, farDepth, c;
    float w[3];
  };
  // Between two depths the neighbouring hazes share the weight: 500 is half way from 0 to 1000,
  // and 2000 is half way from 1000 to 3000. A near depth of 0 or less, or a far depth not beyond
  // the near one, gives no weights at all.
  const Case cases[] = {{1000, 3000, 500, {0.5f, 0.5f, 0}}, {1000, 3000, 2000, {0, 0.5f, 0.5f}},
                        {1000, 3000, 3000, {0, 0, 1}},      {1000, 3000, 0, {1, 0, 0}},
                        {0, 3000, 500, {0, 0, 0}},          {-5, 3000, 500, {0, 0, 0}},
                        {1000, 1000, 500, {0, 0, 0}},       {1000, 800, 2000, {0, 0, 0}}};
  for (const Case& c : cases) {
    volumetric->SetTown(town.Get(), c.nearDepth, c.farDepth);
    float w[3];
    volumetric->ZoneWeights(c.c, w);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(w[i], c.w[i]) << c.nearDepth << " " << c.farDepth << " " << c.c;
  }
  town->SetEnabled(false);
  // Valid depths are set again because the last case left bad ones; the zero sum must come from
  // the disabled town.
  volumetric->SetTown(town.Get(), 1000, 3000);
  float w[3];
  volumetric->ZoneWeights(500, w);
  EXPECT_EQ(w[0] + w[1] + w[2], 0.0f);
}

TEST_F(VolumetricTest, AHazeRampsDownToAbout009AfterASecondAndIsSetAtOnceOnTheFirstDraw) {
  // A power of -1 marks a haze that has not been drawn yet. The first draw takes its target
  // directly, where a ramp would let the haze swell up from nothing.
  for (int h = 0; h < 3; ++h) EXPECT_EQ(volumetric->GetPower(h), -1.0f);
  RenderAt(1000, 1.0f / 60);
  EXPECT_EQ(volumetric->GetPower(EmwTownVolumetric::TOWN), 1.0f);
  EXPECT_EQ(volumetric->GetPower(EmwTownVolumetric::CHAR_SELECT), 0.0f);
  // A depth of 5000 lies beyond the far zone, so the town haze now aims for 0. Sixty steps make up
  // the one second.
  for (int i = 0; i < 60; ++i) RenderAt(5000, 1.0f / 60);
  EXPECT_NEAR(volumetric->GetPower(EmwTownVolumetric::TOWN), 0.09f, 0.005f);
  EXPECT_GT(volumetric->GetPower(EmwTownVolumetric::TOWN), 0.0f);
}

TEST_F(VolumetricTest, TheTownReplacesTheFirstFactorsAndEveryDrawLeavesAllFactorsAtOne) {
  // The draw must give 0.5 and not 0.1: the town puts 1 - dimming in place of the 0.2, and the
  // second factor of 0.5 remains. The -1 sets both factors of the haze.
  volumetric->SetFactor(0.2f, EmwTownVolumetric::ALL_HAZES, 0);
  volumetric->SetFactor(0.5f, EmwTownVolumetric::TOWN, -1);
  EXPECT_EQ(volumetric->GetFactor(EmwTownVolumetric::TOWN, 1), 0.5f);
  RenderAt(1000, 1.0f / 60);
  EXPECT_EQ(volumetric->GetPower(EmwTownVolumetric::TOWN), 0.5f);  // 1 x (1 - dimming 0) x 0.5
  // A factor holds for one draw, so whoever wants it to last has to set it again before each one.
  for (int h = 0; h < 3; ++h)
    for (int which = 0; which < 2; ++which) EXPECT_EQ(volumetric->GetFactor(h, which), 1.0f);
}

TEST_F(VolumetricTest, EachRimVertexFlickersAtItsOwnPlaceInTheNoiseAndTheCentreHolds) {
  KnownTexture(EmwTownVolumetric::kHazesTexture);
  Vyr::Texture* hazes = textures_.back().Get();
  while (hazes->GetSpriteCount() < 4) hazes->AddSpriteEx(0, 0, 12, 9, 6, 4);
  // A second light is needed because the fixture's own was made before the texture was registered.
  StrongRef<EmwTownVolumetric> flicker(new EmwTownVolumetric("flicker"));
  ASSERT_EQ(flicker->GetTexture(), hazes);
  flicker->SetTown(town.Get(), 1000, 3000);
  town->cameraPosition.z = 1000;  // the town haze alone, at full power
  constexpr int kRim = EmwTownVolumetric::kRimVertices;
  // The rim and centre alphas of the one haze drawn at that clock: triangle n is (rim n, rim n + 1, centre).
  auto alphasAt = [&](float clock, uint32_t& centre) {
    flicker->hazeClock = clock;
    std::vector<uint32_t> rim;
    // A time step of 0 keeps the clock exactly where it was set, so that two calls with the same
    // clock can be compared.
    Drawing([&] { flicker->Render(0); });
    std::vector<d3d9::RecordedVertex> vertices;
    for (const d3d9::RecordedCall* draw : device->Draws())
      vertices.insert(vertices.end(), draw->vertices.begin(), draw->vertices.end());
    EXPECT_EQ(vertices.size(), size_t(3 * kRim));
    // The empty list returned here stops the caller at its size check, before any vertex is read.
    if (vertices.size() != size_t(3 * kRim)) return rim;
    for (int n = 0; n < kRim; ++n) {
      rim.push_back(vertices[3 * n].color >> 24);
      // Each rim vertex is drawn twice, as the first corner of its own triangle and the second of
      // the one before; the modulo takes vertex 0 back to the last triangle. Different alphas
      // would show as a seam.
      EXPECT_EQ(vertices[3 * ((n + kRim - 1) % kRim) + 1].color >> 24, rim.back()) << "rim " << n << " shared";
      EXPECT_EQ(vertices[3 * n + 2].color >> 24, 185u) << "the centre at power 1";
    }
    centre = vertices[2].color >> 24;
    return rim;
  };
  int apart = 0;
  std::vector<int> changes(kRim, 0);
  std::vector<uint32_t> previous;
  for (int i = 0; i < 40; ++i) {
    const float t = 0.37f * float(i);
    uint32_t centre = 0;
    const std::vector<uint32_t> rim = alphasAt(t, centre);
    ASSERT_EQ(rim.size(), size_t(kRim));
    EXPECT_EQ(centre, 185u);
    // Counts the clocks at which at least two neighbouring rim vertices differ, which a rim
    // flickering as a whole would never do.
    apart += std::adjacent_find(rim.begin(), rim.end(), std::not_equal_to<>()) != rim.end();
    // The first clock has nothing to be compared with, so each vertex can change 39 times at most,
    // and more than 30 are asked for.
    for (int n = 0; n < kRim && !previous.empty(); ++n) changes[n] += rim[n] != previous[n];
    previous = rim;
    // Rim vertex n samples the noise n seconds ahead: at clock t + n the first vertex shows what it shows at t.
    for (int n : {1, 5, 9}) {
      uint32_t ignored = 0;
      EXPECT_EQ(alphasAt(t + float(n), ignored)[0], rim[n]) << "vertex " << n << " at " << t;
    }
  }
  EXPECT_GT(apart, 35);
  for (int n = 0; n < kRim; ++n) EXPECT_GT(changes[n], 30) << "vertex " << n;
}

}  // namespace
