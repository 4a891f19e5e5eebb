// Where the polygon emitter places its particles, the polygon it takes from a provider, how its
// linked rate follows that polygon, and its file record.
#include <cmath>

#include "engine/fx/lightning_fx.h"
#include "engine/fx/lightning_particle_instance.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectInstanceBase;
using Vyr::Particle;
using Vyr::Point2D;
using Vyr::PolygonShapeEmitter;
using Vyr::StrongRef;

// The side from (0, 100) back to (0, 0) is not listed. Whether it counts depends on the emit type:
// the outline is 400 long when closed and 300 when open.
const std::vector<Point2D<float>> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

class PolygonEmitterTest : public FxFixture {
 protected:
  // Presets are reached through the class and not through an instance, so one left by a lightning
  // effect would carry over into later tests.
  void TearDown() override {
    Vyr::VyrLightningFX::ErasePreset(Vyr::VyrLightningFX::kDefaultPreset);
    FxFixture::TearDown();
  }
  // The life of 100 is far longer than the half second the tests step, so no particle dies and the
  // length of the list equals the number born. The polygon goes in through SetPoints, and the
  // perimeter and bounds have to agree with it.
  PolygonShapeEmitter* AddPolygon(uint32_t emitType, std::vector<Point2D<float>> points, float rate) {
    auto* emitter = Add(new PolygonShapeEmitter("polygon"));
    emitter->emitType = emitType;
    emitter->SetPoints(std::move(points));
    emitter->emitRate = rate;
    emitter->partLife = {100, 100};
    return emitter;
  }
  static std::vector<Particle*> Born(EffectInstanceBase& instance) {
    std::vector<Particle*> out;
    for (Particle* p = ListOf(instance)->first; p; p = p->next) out.push_back(p);
    return out;
  }
};

// A rate of 1000 for half a second gives 500 candidates, about 250 of which fall inside. The
// bounds of 200 and 300 leave room for chance but would catch an emitter that keeps them all. The
// sum of x and y checks the slanted side.
TEST_F(PolygonEmitterTest, AnAreaEmitterKeepsOnlyTheCandidatesInsideATriangle) {
  AddPolygon(PolygonShapeEmitter::kEmitInside, {{0, 0}, {100, 0}, {0, 100}}, 1000);
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Step(instance, 0.5f);
  std::vector<Particle*> born = Born(instance);
  // 500 candidates over the box; the triangle fills half of it.
  EXPECT_GT(born.size(), 200u);
  EXPECT_LT(born.size(), 300u);
  for (Particle* p : born) {
    EXPECT_GE(p->x, 0.0f);
    EXPECT_GE(p->y, 0.0f);
    EXPECT_LE(p->x + p->y, 100.001f);
  }
}

TEST_F(PolygonEmitterTest, AClosedOutlineCoversAllFourSidesAndAnOpenOneLeavesTheLastOut) {
  for (uint32_t type : {1u, 2u}) {
    effect = new Vyr::ParticleEffect("effects\\outline.vyr");
    PolygonShapeEmitter* emitter = AddPolygon(type, kSquare, 400);
    EXPECT_FLOAT_EQ(emitter->Perimeter(), type == 2 ? 300.0f : 400.0f);
    EffectInstanceBase instance;
    instance.SetEffect(effect.Get());
    Step(instance, 0.5f);
    int sides[4] = {0, 0, 0, 0};  // bottom, right, top, the closing left side
    std::vector<Particle*> born = Born(instance);
    // On an outline no candidate is rejected, so 400 per second for half a second gives exactly
    // 200: about 50 per side when closed, about 67 when open.
    EXPECT_EQ(born.size(), 200u);
    for (Particle* p : born) {
      const bool onBottom = std::fabs(p->y) < 1e-3, onTop = std::fabs(p->y - 100) < 1e-3;
      const bool onLeft = std::fabs(p->x) < 1e-3, onRight = std::fabs(p->x - 100) < 1e-3;
      EXPECT_TRUE(onBottom || onTop || onLeft || onRight) << p->x << ", " << p->y;
      // The left side is tested first but without its ends. The corners (0, 0) and (0, 100) also
      // belong to the bottom and the top, and counting them here would make an open outline seem
      // to have a closing side.
      if (onLeft && p->y > 0.5f && p->y < 99.5f) ++sides[3];
      else if (onBottom) ++sides[0];
      else if (onRight) ++sides[1];
      else if (onTop) ++sides[2];
    }
    for (int side = 0; side < 3; ++side) EXPECT_GT(sides[side], 20) << "type " << type << " side " << side;
    if (type == 1)
      EXPECT_GT(sides[3], 20);
    else
      EXPECT_EQ(sides[3], 0);
  }
}

TEST_F(PolygonEmitterTest, PositionAngleAndOriginTurnPointsAndVelocities) {
  // Two equal points make an outline of no length, so each particle starts at the same spot and
  // the position can be checked exactly. The emitter's position is added before the turn and the
  // origin after it: (-5, 10) plus (100, 200) is (95, 210).
  PolygonShapeEmitter* emitter = AddPolygon(1, {{10, 0}, {10, 0}}, 4);
  emitter->position = {0, 5};
  emitter->speed = {20, 0};
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  const float quarter = 1.5707964f;
  Step(instance, 0.5f, {100, 200, 0}, quarter);
  std::vector<Particle*> born = Born(instance);
  ASSERT_EQ(born.size(), 2u);
  for (Particle* p : born) {
    // (10, 5) turned a quarter is (-5, 10); the speed (20, 0) turns to (0, 20).
    EXPECT_NEAR(p->x, 95, 1e-3);
    EXPECT_NEAR(p->y, 210, 1e-3);
    EXPECT_NEAR(p->vx, 0, 1e-3);
    EXPECT_NEAR(p->vy, 20, 1e-3);
  }
}

TEST_F(PolygonEmitterTest, AnInstanceThatProvidesNoPolygonLeavesTheOwnOne) {
  PolygonShapeEmitter* emitter = AddPolygon(1, kSquare, 100);
  emitter->expectPolyProvider = true;
  emitter->linkRateToSize = true;
  // A plain instance has no polygon to offer, although the emitter asks for one and links its rate
  // to it. The square and the stored rate stay in use: 100 per second for half a second is 50.
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Step(instance, 0.5f);
  std::vector<Particle*> born = Born(instance);
  EXPECT_EQ(born.size(), 50u);
  for (Particle* p : born) {
    EXPECT_GE(p->x, -1e-3f);
    EXPECT_LE(p->x, 100.001f);
    EXPECT_TRUE(std::fabs(p->x) < 1e-3 || std::fabs(p->x - 100) < 1e-3 || std::fabs(p->y) < 1e-3 ||
                std::fabs(p->y - 100) < 1e-3);
  }
}

// The linked rate is the stored one times provided size over own size. For outlines the size is
// the length, 200 / 100 = 2, so 100 are born instead of 50. For type 0 it is the area, 20000 /
// 10000 = 2; the ratio of perimeters would be 1.5 and give 75. An own size of zero cannot be
// divided by, so the stored rate holds.
TEST_F(PolygonEmitterTest, ALinkedRateFollowsTheProvidedShapeForThatStepOnly) {
  const std::vector<Point2D<float>> line = {{0, 0}, {100, 0}, {200, 0}};  // open: 200 long
  const std::vector<Point2D<float>> box = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
  struct Case {
    const char* name;
    std::vector<Point2D<float>> own;
    uint32_t type;
    bool link;
    const std::vector<Point2D<float>>* provided;
    int32_t providedType;
    size_t born;  // in 0.5 s at a stored 100 per second
  };
  const std::vector<Case> cases = {
      {"a bolt twice as long: twice the rate", {{0, 0}, {100, 0}}, 2, true, &line, 2, 100},
      {"not linked: the stored rate", {{0, 0}, {100, 0}}, 2, false, &line, 2, 50},
      {"an own outline of no length keeps the stored rate", {{5, 5}, {5, 5}}, 2, true, &line, 2, 50},
      {"twice the own box: twice the rate", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0, true, &box, 0, 100},
      {"an own box of no area keeps the stored rate", {{0, 0}, {100, 0}}, 0, true, &box, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effect = new Vyr::ParticleEffect("effects\\linked.vyr");
    PolygonShapeEmitter* emitter = AddPolygon(c.type, c.own, 100);
    emitter->expectPolyProvider = true;
    emitter->linkRateToSize = c.link;
    StrongRef<Vyr::VyrLightningFX> bolt(new Vyr::VyrLightningFX("bolt", "default", 0, 0, 0, 0, 0, 0));
    bolt->outline = *c.provided;
    bolt->outlineType = c.providedType;
    // The outline was written straight into the field, so its extents have to be brought up to
    // date by hand before the emitter uses them.
    bolt->UpdatePolygonExtents();
    Vyr::VyrLightningParticleInstance instance(bolt.Get());
    instance.SetEffect(effect.Get());
    Step(instance, 0.5f);
    std::vector<Particle*> born = Born(instance);
    EXPECT_EQ(born.size(), c.born);
    for (Particle* p : born) {
      // The particles lie on the provided shape in each case, also where the rate is not linked:
      // the link changes how many are born, not where.
      EXPECT_GE(p->x, 0.0f);
      EXPECT_LE(p->x, 200.0f);
      if (c.type != 0) { EXPECT_NEAR(p->y, 0, 1e-3); }
    }
    // The scaled rate must not be written back. If it were, the next step would scale it again and
    // the rate would grow from step to step.
    EXPECT_EQ(emitter->emitRate, 100.0f);
  }
}

TEST_F(PolygonEmitterTest, TheRecordRoundTripsAndRefusesBadVersionsAndCounts) {
  StrongRef<PolygonShapeEmitter> source(new PolygonShapeEmitter("source"));
  source->speed = {1, 2};
  source->speedVariation = {3, 4};
  source->expectPolyProvider = true;
  source->emitType = 2;
  source->SetPoints({{0, 0}, {30, 0}, {30, 40}});
  source->emitRate = 12;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(source->Serialize(&writer));
  // A copy is needed because the same file object is refilled by each read below.
  const std::vector<uint8_t> bytes = file->Bytes();

  // Replaces the file's contents, goes back to the start and reads with a new serializator, so no
  // position or state is left from the read before.
  auto read = [&](const std::vector<uint8_t>& record, PolygonShapeEmitter* into) {
    file->Bytes() = record;
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::StreamSerializator reader(file.Get(), true);
    return into->Serialize(&reader);
  };
  StrongRef<PolygonShapeEmitter> loaded(new PolygonShapeEmitter("loaded"));
  ASSERT_TRUE(read(bytes, loaded.Get()));
  EXPECT_EQ(loaded->speed, (Point2D<float>{1, 2}));
  EXPECT_EQ(loaded->speedVariation, (Point2D<float>{3, 4}));
  EXPECT_TRUE(loaded->expectPolyProvider);
  EXPECT_EQ(loaded->emitType, 2u);
  EXPECT_EQ(loaded->Points(), source->Points());
  // The perimeter and the bounds must fit the loaded points. The closing side of 50 is not
  // counted, as type 2 is open.
  EXPECT_FLOAT_EQ(loaded->Perimeter(), 70.0f);  // open: 30 + 40
  EXPECT_EQ(loaded->BoundsMin(), (Point2D<float>{0, 0}));
  EXPECT_EQ(loaded->BoundsMax(), (Point2D<float>{30, 40}));
  EXPECT_EQ(loaded->emitRate, 12.0f);

  std::vector<uint8_t> badVersion = bytes;
  badVersion[0] = 2;
  StrongRef<PolygonShapeEmitter> kept(new PolygonShapeEmitter("kept"));
  // A value unlike the record's shows that a wrong version is refused before any speed is read
  // into the object.
  kept->speed = {9, 9};
  EXPECT_FALSE(read(badVersion, kept.Get()));
  EXPECT_EQ(kept->speed, (Point2D<float>{9, 9}));

  // Version, two pairs, the flag and the type come before the count.
  const size_t countAt = 1 + 16 + 1 + 4;
  std::vector<uint8_t> hugeCount = bytes;
  for (size_t i = 0; i < 4; ++i) hugeCount[countAt + i] = 0xFF;
  // The object still holds three points from the good read, so an empty polygon afterwards shows
  // that a failed load drops the old points instead of keeping them. The count of 0xFFFFFFFF is
  // far more than the record can hold.
  EXPECT_FALSE(read(hugeCount, loaded.Get()));
  EXPECT_TRUE(loaded->Points().empty());
}

TEST_F(PolygonEmitterTest, AnEffectFileCarriesTheEmitterWithItsPolygon) {
  PolygonShapeEmitter* emitter = AddPolygon(1, kSquare, 7);
  emitter->speed = {5, 6};
  package->Put("effects\\poly.vyr", FxTest::TreeBytes(effect.Get()));
  Vyr::ParticleEffect* loaded = Vyr::EffectManager::Get()->GetEffect("effects\\poly.vyr", false);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Elements().size(), 1u);
  // The file has to name the emitter's class, as the element is created while loading; the cast
  // fails if another kind of element comes back.
  auto* copy = Vyr::Cast<PolygonShapeEmitter>(loaded->Elements()[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Points(), kSquare);
  EXPECT_EQ(copy->speed, (Point2D<float>{5, 6}));
  EXPECT_EQ(copy->emitRate, 7.0f);
  EXPECT_FLOAT_EQ(copy->Perimeter(), 400.0f);
}

}  // namespace
