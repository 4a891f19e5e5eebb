// Effect objects follow, split and end; decals age and leave; shrapnel flies, lands and fades out;
// all three keep their state through a saved record.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/shrapnel_obj.h"
#include "dungeon/tileset/part_fx_element.h"
#include "dungeon/tileset/prop_elements.h"
#include "engine/fx/rect_emitter.h"
#include "engine/render/texture.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// The fixture supplies a 3 by 3 floor and one effect whose particles are predictable: 40 a second,
// each living 0.5 s, so that about 20 are alive once it has run for a while.
class EffectObjectsTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
    sparks = KnownEffect("effects\\sparks.vyr");
    auto* emitter = new Vyr::RectEmitter("sparks");
    // An emitter without extent or speed puts each particle at one point and leaves it there, so a
    // particle's position tells exactly where the emitter stood.
    emitter->SetRectSize({0, 0});
    emitter->speed = {0, 0};
    emitter->emitRate = 40;
    // Both ends of the life range are equal, which takes chance out of how long a particle lives.
    // Waits of 0.7 s in the tests outlast it.
    emitter->partLife = {0.5f, 0.5f};
    sparks->InsertObject(emitter);
  }
  void TearDown() override {
    // The effect goes before the root that holds its manager.
    sparks.Reset();
    DungeonFixture::TearDown();
  }
  // An effect object following the target, inserted into the scene.
  EmwPartFXObj* Follower(EmwDungObj* target, float splitRange) {
    EmwPartFXObj* fx = scene->AddFxToObj("effects\\sparks.vyr", target, true, false);
    EXPECT_NE(fx, nullptr);
    // EXPECT_NE reports a null but carries on, so the pointer is tested again before use.
    if (fx) fx->splitRange = splitRange;
    return fx;
  }
  // Runs the object's updates with no draw between them, as for an object out of view.
  static void Run(EmwDungObj* object, EmwDungeonBase* scene, float seconds, float step = 0.05f) {
    // The small margin absorbs the rounding of the summed steps: 0.5 s in steps of 0.05 is meant
    // to be ten updates, not an eleventh because the sum came out just below 0.5.
    for (float t = 0; t < seconds - 1e-4f; t += step) object->UpdateObj(step, scene);
  }

  Vyr::StrongRef<Vyr::ParticleEffect> sparks;
};

TEST_F(EffectObjectsTest, AFollowerSplitsOnlyWhenItsTargetLeavesTheColumnOrTheRange) {
  struct Case {
    const char* name;
    float splitRange;
    Vyr::Point2D<float> targetTo;
    bool moves;   // the object goes with the anchor
    bool splits;  // a second object keeps the old particles
  };
  // The range counts in y, the sideways limit is the column. In the first row the anchor goes to
  // (150, 125), 50 to the side but 26 below the object's 99, and nothing moves. In the second it
  // goes to 195, which is 96 below and more than 50. Without a range the object simply goes along
  // and takes its particles with it.
  const Case cases[] = {
      {"within the column and the range", 50, {150, 130}, false, false},
      {"beyond the range in y", 50, {150, 200}, true, true},
      {"into the next column", 50, {450, 100}, true, true},
      {"no split range", -1, {450, 100}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<ProbeObj> target = Place(100, 100);
    EmwPartFXObj* fx = Follower(target.Get(), c.splitRange);
    ASSERT_NE(fx, nullptr);
    // A reference of the test's own keeps the object valid after it has been removed from the
    // scene.
    Vyr::StrongRef<EmwPartFXObj> held(fx);
    EXPECT_EQ(fx->GetPos(), Vyr::Point2D<float>(100, 99));
    Run(fx, scene.Get(), 0.5f);
    // The instance's address is remembered to see later which of the two objects holds the old
    // particles.
    Vyr::EffectInstanceBase* before = fx->GetEffectInstance();
    const uint32_t particles = before->particleCount;
    ASSERT_GT(particles, 0u);

    // MoveDungObj takes an offset, so the start of 100 is subtracted from the wanted position.
    scene->MoveDungObj(target.Get(), c.targetTo.x - 100, c.targetTo.y - 100);
    // Moving the target does not move the effect yet; the follower catches up in its own update,
    // where the split is decided too.
    fx->UpdateObj(0.05f, scene.Get());
    // The anchor lies 5 above the target's y.
    const Vyr::Point2D<float> anchor{c.targetTo.x, c.targetTo.y - 5};
    // The anchor follows in every row, even where the object itself stays put. The two positions
    // differ on purpose: one says where particles are born, the other where the object stands in
    // the scene.
    EXPECT_EQ(fx->effectPos, anchor);
    EXPECT_EQ(fx->GetPos(), c.moves ? anchor : Vyr::Point2D<float>(100, 99));
    std::vector<EmwPartFXObj*> all = ObjectsOf<EmwPartFXObj>();
    ASSERT_EQ(all.size(), c.splits ? 2u : 1u);
    if (c.splits) {
      // No order is assumed among the scene's objects; the rest is whichever is not the follower.
      EmwPartFXObj* rest = all[0] == fx ? all[1] : all[0];
      EXPECT_EQ(rest->GetPos(), Vyr::Point2D<float>(100, 99));
      // On a split the old instance changes hands: the newly made object takes it and lets it run
      // out, while the follower carries on with a fresh copy at the new place.
      EXPECT_EQ(rest->GetEffectInstance(), before);  // the old particles stay behind
      EXPECT_TRUE(before->IsStopped());
      EXPECT_FALSE(rest->following);
      EXPECT_TRUE(rest->autoRelease);
      // With a range of -1 the rest cannot split in its turn.
      EXPECT_EQ(rest->splitRange, -1.0f);
      EXPECT_EQ(rest->flags, fx->flags);
      EXPECT_NE(fx->GetEffectInstance(), before);
      // The copy keeps the clock and has run this update's step since.
      EXPECT_FLOAT_EQ(fx->GetEffectInstance()->clock, before->clock + 0.05f);
      EXPECT_FALSE(fx->GetEffectInstance()->IsStopped());
      // The rest only lives until its particles are gone; the follower goes on.
      Vyr::StrongRef<EmwPartFXObj> restHeld(rest);
      // The rest leaves the scene during this run, which is why the test took a reference first.
      // The 0.7 s cover the 0.5 s that the youngest particle can still live.
      Run(rest, scene.Get(), 0.7f);
      EXPECT_FALSE(rest->IsInScene());
      EXPECT_EQ(rest->GetEffectInstance()->particleCount, 0u);
      Run(fx, scene.Get(), 0.2f);
      EXPECT_TRUE(fx->IsInScene());
      EXPECT_GT(fx->GetEffectInstance()->particleCount, 0u);
    }
    // The scene is shared by all rows, so it is emptied for the object counts of the next one.
    for (EmwPartFXObj* o : ObjectsOf<EmwPartFXObj>()) scene->RemoveDungObj(o, 0);
    scene->RemoveDungObj(target.Get(), 0);
  }
}

TEST_F(EffectObjectsTest, APlacedEffectMovesWithItsAnchorUnlessTheSplitRuleKeepsIt) {
  struct Case {
    const char* name;
    float splitRange;
    Vyr::Point2D<float> to;
    Vyr::Point2D<float> objectAt;
  };
  // The object starts at (100, 200). Going to y 230 is 30 away and within the range of 50, so only
  // the anchor moves; y 300 is 100 away and takes the object along.
  const Case cases[] = {
      {"no split range", -1, {150, 230}, {150, 230}},
      {"within the range", 50, {150, 230}, {100, 200}},
      {"out of the range", 50, {150, 300}, {150, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwPartFXObj> fx(scene->AddFxOnPos("effects\\sparks.vyr", 100, 200));
    ASSERT_NE(fx.Get(), nullptr);
    fx->splitRange = c.splitRange;
    fx->SetPos(c.to.x, c.to.y);
    EXPECT_EQ(fx->effectPos, c.to);
    EXPECT_EQ(fx->GetPos(), c.objectAt);
    // MoveBy brings object and anchor together again, also in the row where SetPos had parted
    // them.
    fx->MoveBy(5, 5, scene.Get());
    EXPECT_EQ(fx->effectPos, fx->GetPos());
    for (EmwPartFXObj* o : ObjectsOf<EmwPartFXObj>()) scene->RemoveDungObj(o, 0);
  }
}

TEST_F(EffectObjectsTest, AFlatEffectIsSimulatedInTheFrameItIsDrawnIn) {
  struct Case {
    const char* name;
    bool flat;
    Vyr::Point2D<float> firstParticle;
  };
  // Anchored at (100, 50) with the emitter 3 right and 4 down, on a board of vertical scale 0.5.
  const Case cases[] = {{"standing", false, {103, 104}}, {"lying on the floor", true, {3, 4}}};
  scene->verticalScale = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwPartFXObj> fx(new EmwPartFXObj);
    fx->SetEffect("effects\\sparks.vyr", 0, 3, 4);
    fx->SetPos(100, 50);
    if (c.flat) {
      // A flat object is drawn in the floor pass instead of the main one, so the flags are
      // exchanged along with the setting.
      fx->flatOnGround = true;
      fx->flags = (fx->flags & ~Flags::FLAG_MAIN_PASS) | Flags::FLAG_FLOOR_PASS;
    }
    // Three steps of 0.05 s at 40 particles a second are enough for a first particle to exist.
    Run(fx.Get(), scene.Get(), 0.15f);
    auto* list = static_cast<Vyr::ParticleList*>(fx->GetEffectInstance()->GetState(0));
    ASSERT_NE(list->first, nullptr);
    // Standing, y is 50 / 0.5 + 4 = 104, already in drawing coordinates. Lying flat, a particle
    // holds just the emitter's offset (3, 4), so the object's position has to come from the
    // transform when it is drawn. Exact comparison works because the particles do not move.
    EXPECT_EQ(list->first->x, c.firstParticle.x);
    EXPECT_EQ(list->first->y, c.firstParticle.y);
  }
}

TEST_F(EffectObjectsTest, AFollowerWhoseTargetIsGoneStopsALoopingEffect) {
  Vyr::StrongRef<ProbeObj> target = Place(300, 300);
  Vyr::StrongRef<EmwPartFXObj> fx(Follower(target.Get(), -1));
  Run(fx.Get(), scene.Get(), 0.3f);
  scene->RemoveDungObj(target.Get(), 0);
  // The test's own reference has to go as well, or the target would live on and the follower would
  // still find it.
  target.Reset();
  scene->Update(0.0f);  // the scene lets go of the target at the end of its frame
  fx->UpdateObj(0.05f, scene.Get());
  EXPECT_FALSE(fx->following);
  // The emitter would otherwise go on for good; stopping it lets the object leave when the last
  // particle has died.
  EXPECT_TRUE(fx->GetEffectInstance()->IsStopped());
  Run(fx.Get(), scene.Get(), 0.7f);
  EXPECT_FALSE(fx->IsInScene());
}

TEST_F(EffectObjectsTest, KillLetsTheParticlesFinishAndDestroyClearsThemAtOnce) {
  struct Case {
    const char* name;
    bool destroy;
    float goneWithin;  // seconds of updates until the object leaves
  };
  // After a kill the particles need up to 0.5 s to die, so 0.7 s is enough; a destroyed effect has
  // none left and is gone with the next update.
  const Case cases[] = {{"kill", false, 0.7f}, {"destroy", true, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwPartFXObj> fx(scene->AddFxOnPos("effects\\sparks.vyr", 200, 200));
    ASSERT_NE(fx.Get(), nullptr);
    // Switched off beforehand so that the check below proves that both calls switch it on
    // themselves.
    fx->autoRelease = false;
    Run(fx.Get(), scene.Get(), 1.0f);
    // 40 a second with a life of 0.5 s settles near 20, so more than 10 holds with room to spare.
    ASSERT_GT(fx->GetEffectInstance()->particleCount, 10u);
    c.destroy ? fx->Destroy() : fx->Kill();
    EXPECT_TRUE(fx->autoRelease);
    EXPECT_TRUE(fx->GetEffectInstance()->IsStopped());
    EXPECT_EQ(fx->GetEffectInstance()->particleCount == 0, c.destroy);
    fx->UpdateObj(0.05f, scene.Get());
    EXPECT_EQ(fx->IsInScene(), !c.destroy);
    Run(fx.Get(), scene.Get(), c.goneWithin);
    EXPECT_FALSE(fx->IsInScene());
  }
}

TEST_F(EffectObjectsTest, AnEffectPlacedWithTheBoardWarmsUpOnTheMainThread) {
  Vyr::StrongRef<EmwPartFxElement> element(new EmwPartFxElement("fire"));
  element->startUpdates = 5;
  Vyr::StrongRef<EmwPartFXObj> fx(new EmwPartFXObj);
  fx->SetEffect("effects\\sparks.vyr", 0, 0, 0);
  fx->SetPos(500, 500);
  ASSERT_TRUE(scene->InsertDungObj(fx.Get(), false));

  // Placed by a generation thread: nothing is simulated and no visual random number is drawn there.
  const Vyr::RandomEngine before = Vyr::VisualRandomEngine();
  // The thread is joined at once, so nothing runs side by side. What matters is that the call
  // comes from a thread other than the main one.
  std::thread([&] { fx->OnPlaced(element.Get(), scene.Get(), -1); }).join();
  EXPECT_TRUE(before == Vyr::VisualRandomEngine());
  // The steps are only noted down for later, as the unchanged random engine and the clock at 0
  // confirm.
  EXPECT_EQ(fx->GetPendingWarmUp(), 5);
  EXPECT_EQ(fx->GetEffectInstance()->clock, 0.0f);

  // The first update on the main thread runs the steps, then its own.
  fx->UpdateObj(0.0f, scene.Get());
  EXPECT_EQ(fx->GetPendingWarmUp(), 0);
  // Five steps of 0.1 s make 0.5; the update itself was given 0 and adds nothing.
  EXPECT_NEAR(fx->GetEffectInstance()->clock, 0.5f, 1e-6f);
  // 4 * 0.1 * 40 = 16. The oldest of them is younger than 0.5 s, so none has died yet.
  EXPECT_EQ(fx->GetEffectInstance()->particleCount, 16u);  // four simulated steps of 0.1 s at 40 a second

  // Any other placer asks for no warm-up.
  Vyr::StrongRef<EmwPartFXObj> plain(new EmwPartFXObj);
  plain->SetEffect("effects\\sparks.vyr", 0, 0, 0);
  plain->OnPlaced(nullptr, scene.Get(), -1);
  EXPECT_EQ(plain->GetPendingWarmUp(), 0);
}

TEST_F(EffectObjectsTest, EffectObjectsKeepTheirStateThroughARecord) {
  Vyr::StrongRef<EmwPartFXObj> fx(new EmwPartFXObj);
  fx->SetEffect("effects\\sparks.vyr", 0.5f, 3, 4);
  fx->SetPos(120, 140);
  fx->splitRange = 75;
  fx->opacity = 0.5f;
  fx->flatOnGround = true;
  fx->GetEffectInstance()->clock = 2.5f;
  RecordStream out(false);
  ASSERT_TRUE(fx->Serialize(&out, scene.Get()));
  // The second 18 is the length of the effect's name. The first is the part that the decal's and
  // the shrapnel's records below begin with as well.
  EXPECT_EQ(out.bytes.size(), 18u + 7 * 4 + 4 + 4 + 1 + (1 + 4 + 18 + 4 + 4 + 2 + 1));

  Vyr::StrongRef<EmwPartFXObj> loaded(new EmwPartFXObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(loaded->emitterOffset, Vyr::Point2D<float>(3, 4));
  EXPECT_EQ(loaded->effectPos, Vyr::Point2D<float>(120, 140));
  EXPECT_EQ(std::vector<float>({loaded->splitRange, loaded->startDelay, loaded->opacity}),
            std::vector<float>({75, 0.5f, 0.5f}));
  EXPECT_TRUE(loaded->autoRelease);
  EXPECT_TRUE(loaded->flatOnGround);
  ASSERT_NE(loaded->GetEffectInstance(), nullptr);
  EXPECT_EQ(loaded->GetEffectInstance()->GetEffect(), sparks.Get());
  EXPECT_EQ(loaded->GetEffectInstance()->clock, 2.5f);

  // An effect that no package holds any more loads as a missing one: no instance.
  std::vector<uint8_t> renamed = out.bytes;
  // One letter is exchanged for another, so the name keeps its length and everything behind it in
  // the record stays in place.
  const std::string name = "sparks.vyr";
  auto at = std::search(renamed.begin(), renamed.end(), name.begin(), name.end());
  ASSERT_NE(at, renamed.end());
  *(at + 2) = 'o';  // "sporks.vyr"
  Vyr::StrongRef<EmwPartFXObj> orphan(new EmwPartFXObj);
  RecordStream again(true, renamed);
  // A missing effect is no read error: the record is still read successfully and the object just
  // has no instance.
  ASSERT_TRUE(orphan->Serialize(&again, scene.Get()));
  EXPECT_EQ(orphan->GetEffectInstance(), nullptr);

  Vyr::StrongRef<EmwDecalObj> decal(new EmwDecalObj);
  decal->Init(5, 6, 259, 1.1f, 0.1f, 10.0f, 3, true, 1.0f);
  decal->paused = true;
  RecordStream decalOut(false);
  ASSERT_TRUE(decal->Serialize(&decalOut, scene.Get()));
  // Five values of four bytes and three of one byte, which matches the fields compared below:
  // scale, rotation, lifetime, age and sprite, then style, quick fade and pause.
  EXPECT_EQ(decalOut.bytes.size(), 18u + 5 * 4 + 3);
  Vyr::StrongRef<EmwDecalObj> decalIn(new EmwDecalObj);
  RecordStream decalRead(true, decalOut.bytes);
  ASSERT_TRUE(decalIn->Serialize(&decalRead, scene.Get()));
  // The delay of 1 given to Init is kept as an age of -1, so a decal saved while waiting goes on
  // waiting after it is loaded.
  EXPECT_EQ(std::vector<float>({decalIn->scale, decalIn->rotation, decalIn->lifetime, decalIn->age}),
            std::vector<float>({1.1f, 0.1f, 10.0f, -1.0f}));
  EXPECT_EQ(decalIn->sprite, 259u);
  EXPECT_EQ(decalIn->style, 3);
  EXPECT_TRUE(decalIn->quickFade);
  EXPECT_TRUE(decalIn->paused);
  // A record cut short fails.
  RecordStream cut(true, std::vector<uint8_t>(decalOut.bytes.begin(), decalOut.bytes.end() - 1));
  EXPECT_FALSE(Vyr::StrongRef<EmwDecalObj>(new EmwDecalObj)->Serialize(&cut, scene.Get()));
}

TEST_F(EffectObjectsTest, ALoadedEffectObjectWithoutAnEffectLeavesTheBoard) {
  Vyr::StrongRef<EmwPartFXObj> fx(new EmwPartFXObj);
  fx->SetEffect("effects\\sparks.vyr", 0.0f, 0, 0);
  fx->SetPos(120, 140);
  RecordStream out(false);
  ASSERT_TRUE(fx->Serialize(&out, scene.Get()));
  std::vector<uint8_t> renamed = out.bytes;
  const std::string name = "sparks.vyr";
  auto at = std::search(renamed.begin(), renamed.end(), name.begin(), name.end());
  ASSERT_NE(at, renamed.end());
  *(at + 2) = 'o';  // "sporks.vyr", which no package holds
  Vyr::StrongRef<EmwPartFXObj> orphan(new EmwPartFXObj);
  RecordStream in(true, renamed);
  ASSERT_TRUE(orphan->Serialize(&in, scene.Get()));
  ASSERT_EQ(orphan->GetEffectInstance(), nullptr);
  ASSERT_TRUE(scene->InsertDungObj(orphan.Get(), false));
  scene->Update(0.05f);
  scene->Update(0.05f);
  EXPECT_FALSE(orphan->IsInScene());
  // Counted after two frames, so an object that stayed and complained again in the second one
  // would fail here.
  EXPECT_EQ(log->Count("EmwPartFXObj: no effect, deleting!"), 1u);
}

TEST_F(EffectObjectsTest, ADecalShowsAfterItsDelayAndLeavesAtTheEndOfItsLife) {
  struct Case {
    const char* name;
    float lifetime;
    bool paused;
    float goneAt;  // negative: stays
  };
  // The delay comes on top of the life: 1 + 10 = 11. A paused decal does not age, so it neither
  // appears nor leaves.
  const Case cases[] = {
      {"life 10, delay 1", 10.0f, false, 11.0f},
      {"never removed", -1.0f, false, -1},
      {"paused", 10.0f, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwDecalObj> decal(new EmwDecalObj);
    decal->Init(300, 300, 259, 1.0f, 0.0f, c.lifetime, 1, false, 1.0f);
    decal->paused = c.paused;
    ASSERT_TRUE(scene->InsertDungObj(decal.Get(), false));
    EmwDecalObj::Look look;
    float gone = -1;
    // Sixty frames of 0.25 s are 15 s, well past the 11 s at which the first decal should be gone.
    for (int frame = 1; frame <= 60 && gone < 0; ++frame) {
      // 0.25 has an exact binary form, so the times add up without rounding and can be compared
      // for equality below.
      decal->UpdateObj(0.25f, scene.Get());
      const float time = frame * 0.25f;
      if (!decal->IsInScene()) {
        gone = time;
        break;
      }
      // Invisible for the first second.
      EXPECT_EQ(decal->GetLook(look), time > 1.0f && !c.paused) << time;
    }
    // gone stays at -1 when the decal never left, the same value the table uses for that.
    EXPECT_EQ(gone, c.goneAt);
    if (decal->IsInScene()) scene->RemoveDungObj(decal.Get(), 0);
  }
}

TEST_F(EffectObjectsTest, ShrapnelCreatesItsTrailOnceItsDelayHasPassed) {
  struct Case {
    const char* name;
    float delay;
    bool trailAtInit;
    float firstStep;  // no trail after it unless made at Init
  };
  const Case cases[] = {{"no delay", 0.0f, true, 0.1f}, {"delay 0.5", 0.5f, false, 0.25f}};
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("textures\\dungeon.tex"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwShrapnelObj> piece(new EmwShrapnelObj);
    piece->Init(1.0f, 3, texture.Get(), DECAL_BLOOD, "effects\\sparks.vyr", c.delay, 40.0f, false, 300, 300, 800,
                300);
    ASSERT_TRUE(scene->InsertDungObj(piece.Get(), false));
    EXPECT_EQ(piece->GetTrail() != nullptr, c.trailAtInit);
    piece->UpdateObj(c.firstStep, scene.Get());
    EXPECT_EQ(piece->GetTrail() != nullptr, c.trailAtInit);
    // The throw runs at 500 units a second, so 0.1 s brings the piece from 300 to 350. With the
    // delay still running it has not moved.
    EXPECT_EQ(piece->GetPos(), Vyr::Point2D<float>(c.trailAtInit ? 350 : 300, 300));
    // The clock starts at minus the delay: -0.5 + 0.25 + 0.3 = 0.05, just past 0, so the late
    // trail must exist now. A trail height of (1 - 0.05) * 40 = 38 is then left to lose.
    piece->UpdateObj(0.3f, scene.Get());  // the delay, if any, has passed
    EmwPartFXObj* trail = piece->GetTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->IsInScene());
    EXPECT_EQ(trail->GetFollowedObj(), piece.Get());
    EXPECT_EQ(trail->splitRange, 200.0f);
    EXPECT_TRUE(trail->HasFlags(Flags::FLAG_SAVED));
    // The trail rides at the height still to lose (the arc comes from the draw).
    EXPECT_FLOAT_EQ(trail->emitterOffset.y, -(1.0f - piece->elapsed / piece->flightTime) * 40.0f);
    for (EmwDungObj* o : ObjectsOf<EmwDungObj>()) scene->RemoveDungObj(o, 0);
  }
}

TEST_F(EffectObjectsTest, ShrapnelLandsLaysItsDecalOnceFadesAndLeaves) {
  struct Case {
    const char* name;
    Vyr::Point2D<float> landing;
    bool effectStep;
    float landsAfter;  // seconds of updates of 1/16 s
  };
  // 250 units at 500 a second take 0.5 s, which is eight updates. The third row covers 150 across
  // and 200 down, again 250. With distance 0 the first update already lands the piece.
  const Case cases[] = {
      {"distance 0", {300, 300}, false, 0.0625f},
      {"250 units to the left", {50, 300}, true, 0.5f},
      {"250 units down and right", {450, 500}, false, 0.5f},
  };
  // A power of two, so the summed time and the fade come out exact and can be compared with
  // EXPECT_EQ.
  constexpr float kStep = 0.0625f;
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("textures\\dungeon.tex"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwShrapnelObj> piece(new EmwShrapnelObj);
    piece->Init(1.0f, 3, texture.Get(), DECAL_CRATER, "", 0.0f, 40.0f, false, 300, 300, c.landing.x, c.landing.y);
    // Set before the landing, because the decal takes this flag over from the piece when it is
    // laid.
    if (c.effectStep) piece->flags |= Flags::FLAG_EFFECT_STEP;
    ASSERT_TRUE(scene->InsertDungObj(piece.Get(), false));
    float time = 0;
    // The time limit ends the loop if the piece should never land; the check after it then fails
    // instead of the test hanging.
    while (piece->fade < 0 && time < 2.0f) {
      piece->UpdateObj(kStep, scene.Get());
      time += kStep;
    }
    EXPECT_EQ(time, c.landsAfter);
    EXPECT_EQ(piece->fade, 0.25f);  // landed in this update, then faded by 4 × dt
    // Flying right turns it the positive way. The piece flying left and the one that goes nowhere
    // must not end above 0.
    EXPECT_EQ(piece->rotation > 0, c.landing.x > 300);  // spun the way it flew
    std::vector<EmwDecalObj*> decals = ObjectsOf<EmwDecalObj>();
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->HasFlags(Flags::FLAG_EFFECT_STEP), c.effectStep);
    // The update that reaches the landing time does not move: the piece stops one step short.
    EXPECT_NEAR(decals[0]->x, c.landing.x, 32.0f);
    // One step is at most 500 * 0.0625 = 31.25 units, which is why 32 is allowed.
    EXPECT_NEAR(decals[0]->y, c.landing.y, 32.0f);
    const float spin = piece->rotation;
    // Each update adds 0.25 to the fade, so this one reaches 0.5, the next 0.75 with the piece
    // still there, and the third 1, where it leaves. The decal count is checked in between because
    // landing must lay just one.
    piece->UpdateObj(kStep, scene.Get());
    EXPECT_EQ(piece->rotation, spin);  // no spin once landed
    EXPECT_EQ(ObjectsOf<EmwDecalObj>().size(), 1u);
    piece->UpdateObj(kStep, scene.Get());
    EXPECT_TRUE(piece->IsInScene());
    piece->UpdateObj(kStep, scene.Get());  // fade reaches 1
    EXPECT_FALSE(piece->IsInScene());
    for (EmwDungObj* o : ObjectsOf<EmwDungObj>()) scene->RemoveDungObj(o, 0);
  }
}

TEST_F(EffectObjectsTest, ShrapnelLetsGoOfATrailThatEndedFirst) {
  Vyr::StrongRef<EmwShrapnelObj> piece(new EmwShrapnelObj);
  // Nothing is drawn in this test, so the piece gets by without a texture.
  piece->Init(1.0f, 3, nullptr, DECAL_BLOOD, "effects\\sparks.vyr", 0.0f, 40.0f, false, 300, 300, 800, 300);
  ASSERT_TRUE(scene->InsertDungObj(piece.Get(), false));
  ASSERT_NE(piece->GetTrail(), nullptr);
  piece->GetTrail()->Destroy();
  scene->Update(0.05f);  // the trail leaves and the scene lets go of it at the end of the frame
  EXPECT_EQ(piece->GetTrail(), nullptr);
  EXPECT_TRUE(ObjectsOf<EmwPartFXObj>().empty());
  piece->UpdateObj(0.05f, scene.Get());
  // The scene's update and this one add up to 0.1 s, so the flight goes on although the trail is
  // gone.
  EXPECT_GT(piece->elapsed, 0.05f);
}

TEST_F(EffectObjectsTest, ShrapnelKeepsItsFlightThroughARecord) {
  Vyr::StrongRef<EmwShrapnelObj> piece(new EmwShrapnelObj);
  // From (300, 300) to (700, 600) is 400 across and 300 down, a distance of 500. At 500 units a
  // second that gives a flight time of 1 and the velocities 400 and 300, and the delay shows as an
  // elapsed time of -0.25.
  piece->Init(1.5f, 7, nullptr, DECAL_ICE, "effects\\smoke.vyr", 0.25f, 40.0f, false, 300, 300, 700, 600);
  piece->rotation = 0.75f;
  RecordStream out(false);
  ASSERT_TRUE(piece->Serialize(&out, scene.Get()));
  // The 17 is the length of the trail effect's name.
  EXPECT_EQ(out.bytes.size(), 18u + 11 * 4 + (4 + 17) + 4 + 4);

  Vyr::StrongRef<EmwShrapnelObj> loaded(new EmwShrapnelObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(std::vector<float>({loaded->velocityX, loaded->velocityY, loaded->elapsed, loaded->distance,
                                loaded->flightTime, loaded->fade, loaded->scale, loaded->rotation, loaded->height}),
            std::vector<float>({400, 300, -0.25f, 500, 1, -1, 1.5f, 0.75f, 40}));
  EXPECT_EQ(loaded->sprite, 7u);
  EXPECT_EQ(loaded->decalPreset, DECAL_ICE);
  EXPECT_EQ(loaded->trailEffect, "effects\\smoke.vyr");
  EXPECT_EQ(loaded->GetTexture(), nullptr);

  // A flight time that is no number lands at once instead of never.
  std::vector<uint8_t> bytes = out.bytes;
  const float nan = std::nanf("");
  // The flight time is the fifth value of four bytes after the first 18: the two velocities, the
  // elapsed time and the distance come before it.
  std::memcpy(bytes.data() + 18 + 4 * 4, &nan, 4);
  RecordStream bad(true, bytes);
  ASSERT_TRUE(loaded->Serialize(&bad, scene.Get()));
  // Every ordered comparison with a NaN is false, so an elapsed time would never count as having
  // reached it. Loading turns it into 0, which any elapsed time from 0 on reaches.
  EXPECT_EQ(loaded->flightTime, 0.0f);
}

}  // namespace
}  // namespace DungeonTest
