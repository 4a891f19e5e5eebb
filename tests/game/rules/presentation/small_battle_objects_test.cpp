// The small board objects of the battle drawn on the recording device: the crawling dashed links,
// the ground effect flattened under its object, the crushed barrel and the container.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "game/rules/presentation/barrel_crush_obj.h"
#include "game/rules/presentation/container_obj.h"
#include "game/rules/presentation/links_renderer_obj.h"
#include "game/rules/presentation/on_ground_part_fx_obj.h"
#include "tests/dungeon/objects/sprite_board_fixture.h"

namespace PresentationTest {
namespace {

using DungeonTest::DrawnSprite;
using Vyr::StrongRef;

// An effect element that notes the transform it was drawn with.
class TransformProbe : public Vyr::EffectElement {
 public:
  TransformProbe() : EffectElement("transform probe") {}
  using EffectElement::Update;
  // Keeps the base class's other overloads callable beside this override. Only a call with `draw`
  // set is recorded, so a pure time step leaves the count and the noted transform alone. The
  // transform is read here, during the draw, because the object under test puts the former one
  // back before its Render returns.
  int Update(float, Vyr::Point3D<float> origin, float, float, bool draw, void*, Vyr::EffectInstanceBase*) override {
    if (draw) {
      ++draws;
      drawnWith = DX8::GetTransform();
      drawnAt = origin;
    }
    return 0;
  }
  // The probe needs nothing per effect instance: its notes live on the element itself, so several
  // instances of one effect would all write to the same fields.
  void* CreateState() override { return nullptr; }
  void DestroyState(void*) override {}
  int GetDrawnArea(void*, Vyr::EffectInstanceBase*) override { return 0; }

  int draws = 0;
  d3d9::D3DXMATRIX drawnWith{};
  Vyr::Point3D<float> drawnAt;
};

class SmallBattleObjectsTest : public DungeonTest::SpriteBoardTest {
 protected:
  static constexpr float kVerticalScale = 0.5f;

  void SetUp() override {
    SpriteBoardTest::SetUp();
    // Has to follow the base SetUp, which provides the scene.
    scene->verticalScale = kVerticalScale;
  }

  // One dash as submitted: its two ends on the link's centre line, in drawing coordinates.
  struct Dash {
    float x0, y0, x1, y1;
    uint32_t colour;
    const void* texture;
    float Length() const { return std::hypot(x1 - x0, y1 - y0); }
  };
  std::vector<Dash> DrawnDashes(DskLinksRendererObj* links) {
    // Renders the links' floor pass alone and reads the dashes back from the device. The flush is
    // needed because quads still waiting in the batch would not be in the recorded calls yet;
    // clearing the log at the end keeps these quads out of the next reading.
    NewFrame();
    links->RenderFloor(0, scene.Get());
    DX8::FlushBatch(false);
    std::vector<Dash> out;
    for (const d3d9::RecordedCall* draw : device->Draws())
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        // Corners 0 and 3 form one end of a quad and corners 1 and 2 the other. Averaging each
        // pair removes the dash's width and leaves its centre line, so Length() measures only
        // along the link.
        const d3d9::RecordedVertex* v = &draw->vertices[i];
        out.push_back({(v[0].x + v[3].x) / 2, (v[0].y + v[3].y) / 2, (v[1].x + v[2].x) / 2, (v[1].y + v[2].y) / 2,
                       v[0].color, draw->state->textures[0]});
      }
    device->ClearLog();
    return out;
  }
  // A links renderer from the origin to targets at the given points, fully faded in.
  StrongRef<DskLinksRendererObj> Links(Vyr::Point2D<float> origin, const std::vector<Vyr::Point2D<float>>& at) {
    StrongRef<DskLinksRendererObj> links(new DskLinksRendererObj);
    links->origin = origin;
    links->SetPos(origin.x, origin.y);
    links->colour = Vyr::Color(0xC0FF2010u);
    std::vector<EmwDungObj*> objects;
    for (Vyr::Point2D<float> p : at) {
      // The fixture's vector holds the strong references while the links object is handed plain
      // pointers. A target lives until its entry is reset or TearDown clears the vector, which
      // lets a test make a target disappear by resetting its entry.
      targets.emplace_back(new DungeonTest::ProbeObj(p.x, p.y));
      objects.push_back(targets.back().Get());
    }
    links->SetTargets(objects);
    links->fade = 1.0f;
    return links;
  }
  // Draws a container in a fresh frame.
  std::vector<DrawnSprite> DrawnContainer(DskContainerObj* box) {
    return DrawPass([&] { box->Render(0, scene.Get()); });
  }
  // A sector that is no floor.
  void Hole(int cx, int cy) { scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 0; }
  void TearDown() override {
    // Lets go of the targets before the base fixture is taken down.
    targets.clear();
    SpriteBoardTest::TearDown();
  }

  std::vector<StrongRef<DungeonTest::ProbeObj>> targets;
};

// ---- links ----

TEST_F(SmallBattleObjectsTest, ALinkToATargetCloserThanSixtyUnitsDrawsNoDash) {
  // A link keeps 30 units free at either end, so at 60 units or less nothing is left between the
  // margins. Several times are tried because the dashes move: a dash could otherwise slip through
  // at one phase and be absent at another.
  for (float distance : {10.0f, 45.0f, 59.9f, 60.0f}) {
    for (float elapsed : {0.0f, 0.2f, 0.5f, 0.55f, 0.9f}) {
      SCOPED_TRACE(testing::Message() << distance << " units at " << elapsed << " s");
      // The factors 0.6 and 0.8 give a slanted link of exactly the wanted length: for 10 units the
      // target is 6 to the left and 8 down, and the root of 36 + 64 is 10.
      StrongRef<DskLinksRendererObj> links = Links({400, 400}, {{400 - distance * 0.6f, 400 + distance * 0.8f}});
      links->elapsed = elapsed;
      EXPECT_TRUE(DrawnDashes(links.Get()).empty());
    }
  }
  StrongRef<DskLinksRendererObj> longer = Links({400, 400}, {{300, 400}});
  // At 0.75 s the pattern has moved 24 units, so a whole dash lies 8 to 24 units past the margin,
  // well inside the 40 units that a link of 100 leaves free.
  longer->elapsed = 0.75f;
  EXPECT_FALSE(DrawnDashes(longer.Get()).empty()) << "100 units leave room for dashes";
}

// The pattern repeats every 32 units, a dash of 16 and a gap of 16, and moves one full period per
// second. Both end margins cut it, so only the first and last dashes may be shorter than 16.
TEST_F(SmallBattleObjectsTest, DashesOfSixteenCrawlFromTheTargetWithinThirtyUnitsOfEitherEnd) {
  // From the target at x 100 to the origin at x 700, on the floor throughout.
  for (float elapsed : {0.25f, 0.5f, 0.75f, 3.9f}) {
    SCOPED_TRACE(testing::Message() << "at " << elapsed << " s");
    StrongRef<DskLinksRendererObj> links = Links({700, 300}, {{100, 300}});
    links->elapsed = elapsed;
    links->fade = 0.25f;
    const std::vector<Dash> dashes = DrawnDashes(links.Get());
    // Between the margins lie 540 units, from x 130 to 670. With one dash per 32 units that is
    // 16.9 periods, so 17 dashes at least are begun at each of the tested times.
    ASSERT_GE(dashes.size(), 17u);
    // Only the fraction of the second counts. At 0.25 s the phase is 8: the first dash starts at
    // 130 and is 8 long. At 3.9 s it is 28.8: the dash is whole and starts at 142.8.
    const float phase = 32.0f * (elapsed - std::floor(elapsed));
    // The first dash grows out of the margin until it is whole, then moves on.
    EXPECT_NEAR(dashes[0].x0, 130.0f + std::max(phase - 16.0f, 0.0f), 1e-3f);
    EXPECT_NEAR(dashes[0].Length(), std::min(phase, 16.0f), 1e-3f);
    for (size_t i = 0; i < dashes.size(); ++i) {
      const Dash& d = dashes[i];
      EXPECT_EQ(d.texture, nullptr);
      // The base alpha 0xC0 is 192; at fade 0.25 it is multiplied by 0.5, which gives 96, or 0x60.
      // The colour part stays as it was set.
      EXPECT_EQ(d.colour, 0x60FF2010u) << "the alpha at twice the fade";
      EXPECT_FLOAT_EQ(d.y0, 300.0f / kVerticalScale);
      EXPECT_FLOAT_EQ(d.y1, 300.0f / kVerticalScale);
      EXPECT_GE(d.x0, 130.0f - 1e-3f);
      EXPECT_LE(d.x1, 670.0f + 1e-3f);
      EXPECT_LE(d.Length(), 16.0f + 1e-3f);
      // The first dash may be cut by the margin, so its start is not a full period before the next
      // one. With 8 units visible the second starts 8 + 16 = 24 units on; from there each step is
      // 32.
      if (i > 0) { EXPECT_NEAR(d.x0 - dashes[i - 1].x0, i == 1 ? dashes[0].Length() + 16.0f : 32.0f, 1e-3f); }
    }
  }
}

// A dash that crosses the border of a missing sector must be shortened, not dropped whole or drawn
// over the hole, and the dashes must resume on the far side.
TEST_F(SmallBattleObjectsTest, DashesAreCutToTheFloorOnBothSidesOfAGap) {
  // Three sectors in a row, the middle one no floor: x 400 to 800 is a gap.
  FloorGrid(3, 1);
  Hole(1, 0);
  struct Case {
    float elapsed;
    bool endsAtNearEdge;   // a dash running into the gap stops within 2 units of x 400
    bool startsAtFarEdge;  // a dash coming out of it starts within 2 units of x 800
  };
  // The times are chosen so that a dash straddles one border. At 15/32 s the uncut dashes start at
  // 129 + 32k, and the one from 385 to 401 is cut just before 400. At 5/32 s they start at 119 +
  // 32k, and the one from 791 to 807 is cut to begin at about 800. A false flag only means that
  // the border is not checked in that case.
  const Case cases[] = {{15.0f / 32.0f, true, false}, {5.0f / 32.0f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.elapsed << " s");
    StrongRef<DskLinksRendererObj> links = Links({1100, 200}, {{100, 200}});
    links->elapsed = c.elapsed;
    const std::vector<Dash> dashes = DrawnDashes(links.Get());
    ASSERT_FALSE(dashes.empty());
    bool nearEdge = false, farEdge = false, beyond = false;
    for (const Dash& d : dashes) {
      // The comparison is strict on the near side and not on the far side because x 400 already
      // belongs to the missing sector, while x 800 is the first point of the next floor sector.
      EXPECT_TRUE(d.x1 < 400.0f || d.x0 >= 800.0f) << "a dash over the gap from " << d.x0 << " to " << d.x1;
      EXPECT_GT(d.Length(), 0.0f);
      nearEdge = nearEdge || (d.x1 >= 398.0f && d.x1 < 400.0f);
      farEdge = farEdge || (d.x0 >= 800.0f && d.x0 <= 802.0f);
      beyond = beyond || d.x0 >= 800.0f;
    }
    if (c.endsAtNearEdge) { EXPECT_TRUE(nearEdge); }
    if (c.startsAtFarEdge) { EXPECT_TRUE(farEdge); }
    EXPECT_TRUE(beyond) << "the link goes on past the gap";
  }
}

// The links have no end of their own: whoever shows them must renew `life` before each update.
// Once that stops they go through dying and fading, and only then leave the scene.
TEST_F(SmallBattleObjectsTest, LinksLiveWhileRefreshedDropGoneTargetsAndFadeOutAndLeaveWhenNot) {
  StrongRef<DskLinksRendererObj> links = Links({400, 400}, {{200, 400}, {600, 400}});
  // The helper returns the links fully faded in; this starts them invisible, so that the half
  // second of updates below has to bring the fade up to 1.
  links->fade = 0.0f;
  ASSERT_TRUE(scene->InsertDungObj(links.Get(), false));
  EXPECT_EQ(links->flags, 0x7A040u);
  for (int frame = 0; frame < 10; ++frame) {
    links->life = 0.25f;  // as its creator does every frame
    links->UpdateObj(0.05f, scene.Get());
  }
  EXPECT_FLOAT_EQ(links->fade, 1.0f);
  EXPECT_FALSE(links->dying);
  // The fixture held the last strong reference, so the target is gone at this point. The next
  // update has to notice that and keep only the other one.
  targets[1].Reset();
  links->UpdateObj(0.05f, scene.Get());
  EXPECT_EQ(links->GetTargets().size(), 1u) << "a target gone is dropped";

  // Left alone: dying after a quarter second, faded out a third of a second later, then gone.
  Run(links.Get(), 0.25f, 0.05f);
  EXPECT_TRUE(links->dying);
  EXPECT_TRUE(links->IsInScene());
  // Seven steps of 0.05 s are just more than the third of a second the fade-out takes, so the fade
  // must have ended exactly at 0 and not below it.
  Run(links.Get(), 0.35f, 0.05f);
  EXPECT_FLOAT_EQ(links->fade, 0.0f);
  EXPECT_TRUE(links->removed);
  EXPECT_FALSE(links->IsInScene());
}

// ---- the ground effect ----

TEST_F(SmallBattleObjectsTest, AGroundEffectIsDrawnFlatAtItsObjectsAnchorScaledByItsPopAndRestoresTheState) {
  StrongRef<Vyr::ParticleEffect> effect = DungeonTest::KnownEffect("effects\\ground_aura.vyr");
  auto* probe = new TransformProbe;
  // The probe goes into the effect before the aura binds it, so the instance that is drawn
  // includes it.
  effect->InsertObject(probe, Vyr::ParticleEffect::ELEMENTS, 1);
  StrongRef<DskOnGroundPartFXObj> aura(new DskOnGroundPartFXObj);
  aura->SetEffect("effects\\ground_aura.vyr");
  aura->size = 2.0f;
  aura->SetPos(300, 500);
  StrongRef<DungeonTest::ProbeObj> followed(new DungeonTest::ProbeObj(340, 520));
  ASSERT_TRUE(scene->InsertDungObj(followed.Get(), false));
  ASSERT_TRUE(scene->InsertDungObj(aura.Get(), false));
  aura->Follow(followed.Get());
  aura->UpdateObj(0.5f, scene.Get());
  // Set after the update and directly before drawing, so that the expected translation below can
  // use these very numbers.
  aura->anchorOffset = {4.0f, -30.0f};

  NewFrame();
  const d3d9::D3DXMATRIX before = DX8::GetTransform();
  // A blend mode other than 1 is set on purpose: the check for 1 after Render would prove nothing
  // if it had been 1 all along.
  DX8::SetBlendMode(2);
  aura->Render(0, scene.Get());
  ASSERT_EQ(probe->draws, 1);
  // The size 2 is multiplied by the pop's curve at 0.5 s of its one second. The value is that of
  // the usual back ease-out, 1 + 0.25 x (1.70158 - 1.35079) = 1.0876975, so the effect is already
  // larger than its final size here.
  const float s = aura->GetSizeFactor();
  EXPECT_NEAR(s, 2.0f * 1.0876975f, 1e-4f) << "half way through its pop";
  EXPECT_FLOAT_EQ(probe->drawnWith._11, s);
  EXPECT_FLOAT_EQ(probe->drawnWith._22, s / kVerticalScale);
  EXPECT_FLOAT_EQ(probe->drawnWith._41, aura->x + 4.0f);
  // The 1 unit and the anchor's -30 are added in world units before the division by the vertical
  // scale. Dividing only the position would put the effect 29 units off in drawing coordinates.
  EXPECT_FLOAT_EQ(probe->drawnWith._42, (aura->y + 1.0f - 30.0f) / kVerticalScale);
  EXPECT_EQ(probe->drawnAt, (Vyr::Point3D<float>{0, 0, 0}));
  EXPECT_EQ(aura->GetEffectInstance()->pendingStep, 0.0f) << "drawing used the pending time";
  const d3d9::D3DXMATRIX after = DX8::GetTransform();
  // The matrices are compared byte for byte, so the old transform has to be put back from a copy;
  // undoing the scaling by calculation could leave rounding errors.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0) << "the transform restored";
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  scene->RemoveDungObj(aura.Get(), 0.0f);
  scene->RemoveDungObj(followed.Get(), 0.0f);
}

// ---- the crushed barrel ----

TEST_F(SmallBattleObjectsTest, ABarrelCrushMadeByItsClassNameHasDefinedValuesAndLeavesWithoutAnEffect) {
  StrongRef<DskBarrelCrushObj> barrel = Made<DskBarrelCrushObj>("DskBarrelCrushObj");
  ASSERT_TRUE(barrel);
  // Created by name, the object gets no values from a caller, so each field that drawing and
  // updating read must have a defined start value.
  EXPECT_EQ(barrel->fade, 0.0f);
  EXPECT_EQ(barrel->effectSpeed, 1.0f);
  EXPECT_FALSE(barrel->loaded);
  EXPECT_EQ(barrel->GetEffectInstance(), nullptr);
  EXPECT_EQ(barrel->radius, 20.0f);
  barrel->SetPos(400, 600);
  // The dust flash at full strength, twice the size; no barrel.
  const std::vector<DrawnSprite> drawn = DrawPass([&] { barrel->RenderBack(0, scene.Get()); });
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sprite, DskBarrelCrushObj::kDustSprite);
  EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0f);
  EXPECT_FLOAT_EQ(drawn[0].scaleY, 2.0f);
  // With no effect to wait for, the very first update takes the barrel out, although its fade has
  // not reached 1 by then.
  ASSERT_TRUE(scene->InsertDungObj(barrel.Get(), false));
  barrel->UpdateObj(0.05f, scene.Get());
  EXPECT_FALSE(barrel->IsInScene());
}

// Reading a record is what marks a barrel as loaded: the fade jumps to its end, so there is
// neither dust nor a hop, and the rule that removes a finished barrel no longer applies.
TEST_F(SmallBattleObjectsTest, ABarrelCrushReadFromASavedDungeonLiesStillAsSprite218AndStays) {
  StrongRef<DskBarrelCrushObj> saved = Made<DskBarrelCrushObj>("DskBarrelCrushObj");
  saved->SetPos(400, 600);
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(saved->Serialize(&out, scene.Get()));
  StrongRef<DskBarrelCrushObj> barrel = Made<DskBarrelCrushObj>("DskBarrelCrushObj");
  FramesTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(barrel->Serialize(&in, scene.Get()));
  // The reader must consume exactly the bytes that were written. A field that only one side
  // handles would shift everything read after this object.
  EXPECT_EQ(in.position, out.bytes.size()) << "nothing of its own in the record";
  EXPECT_TRUE(barrel->loaded);
  EXPECT_EQ(barrel->fade, 1.0f);

  ASSERT_TRUE(scene->InsertDungObj(barrel.Get(), false));
  Run(barrel.Get(), 5.0f);
  EXPECT_TRUE(barrel->IsInScene()) << "a loaded barrel never leaves";
  const std::vector<DrawnSprite> drawn = DrawPass([&] { barrel->RenderBack(0, scene.Get()); });
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sprite, DskBarrelCrushObj::kBarrelSprite);
  EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.0f);
  EXPECT_NEAR(drawn[0].x, 400.0f, 1e-3f);
  EXPECT_NEAR(drawn[0].y, 600.0f / kVerticalScale, 1e-3f) << "no hop";
}

// One value drives both effects: the dust loses alpha in a straight line while the barrel follows
// half a sine wave, up and back to the ground. At fade 0.5 the alpha is 127.5, cut to 127, and the
// lift is 7.5; at 0.9 they are 25 and about 2.3.
TEST_F(SmallBattleObjectsTest, TheBarrelHopsOnceAsTheDustFades) {
  struct Case {
    float fade;
    int dustAlpha;  // -1: no dust
    float lift;     // 25 x 0.3 sin(pi fade)
  };
  const Case cases[] = {{0.0f, 255, 0.0f}, {0.5f, 127, 7.5f}, {0.9f, 25, 25.0f * 0.3f * 0.309017f}, {1.0f, -1, 0.0f}};
  StrongRef<DskBarrelCrushObj> barrel = Made<DskBarrelCrushObj>("DskBarrelCrushObj");
  barrel->SetPos(400, 600);
  // Makes the barrel's body appear without an effect. The fade is then set by hand and no update
  // runs, so each case is drawn at exactly its own value.
  barrel->loaded = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade);
    barrel->fade = c.fade;
    const std::vector<DrawnSprite> drawn = DrawPass([&] { barrel->RenderBack(0, scene.Get()); });
    const std::vector<DrawnSprite> dust = OfSprite(drawn, DskBarrelCrushObj::kDustSprite);
    const std::vector<DrawnSprite> body = OfSprite(drawn, DskBarrelCrushObj::kBarrelSprite);
    ASSERT_EQ(dust.size(), c.dustAlpha < 0 ? 0u : 1u);
    if (!dust.empty()) { EXPECT_EQ(dust[0].colour, uint32_t(c.dustAlpha) << 24 | 0xFFFFFFu); }
    ASSERT_EQ(body.size(), 1u);
    // The lift is subtracted after the vertical scaling, so it counts in drawing units: 7.5 at the
    // top of the hop and not 15.
    EXPECT_NEAR(body[0].y, 600.0f / kVerticalScale - c.lift, 1e-3f);
  }
}

TEST_F(SmallBattleObjectsTest, TheBarrelsEffectRunsAtItsSpeedAndAFreshBarrelLeavesWhenItHasFinished) {
  StrongRef<Vyr::ParticleEffect> effect = DungeonTest::KnownEffect("effects\barrel_splinters.vyr");
  StrongRef<DskBarrelCrushObj> barrel = Made<DskBarrelCrushObj>("DskBarrelCrushObj");
  barrel->SetEffect("effects\barrel_splinters.vyr");
  ASSERT_NE(barrel->GetEffectInstance(), nullptr);
  barrel->effectSpeed = 2.0f;
  barrel->SetPos(400, 600);
  ASSERT_TRUE(scene->InsertDungObj(barrel.Get(), false));
  Vyr::EffectInstanceBase* instance = barrel->GetEffectInstance();
  // Puts the instance by hand into the state of a running effect with one particle alive, so the
  // result does not depend on what the effect would emit.
  instance->flags &= ~Vyr::EffectInstanceBase::FLAG_STOPPED;
  instance->particleCount = 1;
  barrel->UpdateObj(0.1f, scene.Get());
  // The effect's step is stretched by `effectSpeed`, 0.1 x 2 = 0.2, but the fade is not: it gains
  // 5 per second of real time and stands at 0.5.
  EXPECT_FLOAT_EQ(instance->pendingStep, 0.2f);
  EXPECT_FLOAT_EQ(barrel->fade, 0.5f);
  EXPECT_TRUE(barrel->IsInScene()) << "its particles still fly";
  // Both conditions of a finished effect are met here: it is stopped and no particle is left. The
  // barrel then goes on the next update.
  instance->Stop();
  instance->particleCount = 0;
  barrel->UpdateObj(0.1f, scene.Get());
  EXPECT_FALSE(barrel->IsInScene());
  barrel->SetEffect("effects\no_such_effect.vyr");
  EXPECT_EQ(barrel->GetEffectInstance(), nullptr);
}

// ---- the container ----

TEST_F(SmallBattleObjectsTest, AContainerMadeByItsClassNameHasNoTextureAndDrawsNothing) {
  StrongRef<DskContainerObj> box = Made<DskContainerObj>("DskContainerObj");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetTexture(), nullptr);
  EXPECT_EQ(box->fade, 0.0f);
  EXPECT_EQ(box->kind, 0);
  EXPECT_EQ(box->variant, 0);
  EXPECT_EQ(box->state, 0);
  EXPECT_EQ(box->GetEffectInstance(), nullptr);
  box->SetPos(400, 400);
  // Without a texture both drawing and hit testing must give up early, even for a point exactly at
  // the object's position.
  EXPECT_TRUE(DrawnContainer(box.Get()).empty());
  EXPECT_FALSE(box->HitTest(scene.Get(), 400, 400, true, false));
}

// Kind, variant and state together pick the sprites. The ground sprite comes first so that it lies
// below the container, and at twice the scale. Kinds without a look, such as -1, 4 and 21, still
// draw sprite 0, but no ground.
TEST_F(SmallBattleObjectsTest, AContainerDrawsTheGroundAndContainerSpritesOfItsKindVariantAndState) {
  struct Case {
    int32_t kind;
    uint8_t variant, state;
    int ground;  // -1: none
    uint32_t container;
  };
  const Case cases[] = {
      {0, 1, 0, 625, 623},   {1, 2, 1, 123, 122},   {2, 0, 0, 57, 54},    {3, 1, 0, 625, 888},
      {10, 1, 1, 633, 629},  {11, 0, 1, 117, 113},  {12, 2, 0, 68, 64},   {20, 1, 1, 83, 4},
      {4, 1, 1, -1, 0},      {-1, 0, 0, -1, 0},     {21, 3, 1, -1, 0},
  };
  Vyr::Texture* sheet = Sheet("textures\\containers.tex");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << int(c.variant) << " state " << int(c.state));
    StrongRef<DskContainerObj> box = Made<DskContainerObj>("DskContainerObj");
    box->SetTexture(sheet);
    box->SetLook(c.kind, c.variant, c.state);
    box->SetPos(300, 500);
    const std::vector<DrawnSprite> drawn = DrawnContainer(box.Get());
    ASSERT_EQ(drawn.size(), c.ground < 0 ? 1u : 2u);
    if (c.ground >= 0) {
      EXPECT_EQ(drawn[0].sprite, uint32_t(c.ground));
      EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0f);
      EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(drawn.back().sprite, c.container);
    EXPECT_FLOAT_EQ(drawn.back().scaleX, 1.0f);
    EXPECT_NEAR(drawn.back().x, 300.0f, 1e-3f);
    EXPECT_NEAR(drawn.back().y, 500.0f / kVerticalScale, 1e-3f);
  }
}

TEST_F(SmallBattleObjectsTest, AContainerBrightensAsItFadesInAndAnOpenedOneIsFullyLit) {
  struct Case {
    int32_t kind;
    uint8_t state;
    float fade;
    uint32_t grey;
  };
  // 128 + trunc(127 S(fade)), S the quadratic ease-in-out; 255 for an opened container of kind 10 up.
  const Case cases[] = {{1, 1, 0.0f, 128}, {1, 0, 0.1f, 130}, {1, 0, 0.5f, 191}, {1, 1, 1.0f, 255},
                        {10, 0, 0.0f, 128}, {10, 1, 0.0f, 255}, {20, 1, 0.25f, 255}};
  // Worked values: at fade 0.1 the curve gives 2 x 0.01 = 0.02, and 127 x 0.02 = 2.54 is cut to 2,
  // so the grey is 130. At 0.5 it is 128 + 63 = 191. Kind 20 at 0.25 would be 143 while closed,
  // but opened it is 255 at once. Kind 1 in state 1 still starts at 128, as the exception begins
  // with kind 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " state " << int(c.state) << " fade " << c.fade);
    StrongRef<DskContainerObj> box = Made<DskContainerObj>("DskContainerObj");
    box->SetTexture(Sheet("textures\\containers.tex"));
    box->SetLook(c.kind, 0, c.state);
    box->fade = c.fade;
    EXPECT_EQ(DrawnContainer(box.Get()).back().colour, 0xFF000000u | c.grey << 16 | c.grey << 8 | c.grey);
  }
  StrongRef<DskContainerObj> box = Made<DskContainerObj>("DskContainerObj");
  // The fade gains 5 per second, so 0.1 s gives 0.5. The further 0.2 s would carry it to 1.5, and
  // it must stop at 1. This needs neither a texture nor a place in the scene.
  box->UpdateObj(0.1f, scene.Get());
  EXPECT_FLOAT_EQ(box->fade, 0.5f);
  box->UpdateObj(0.2f, scene.Get());
  EXPECT_FLOAT_EQ(box->fade, 1.0f);
}

TEST_F(SmallBattleObjectsTest, AHighlightedContainerIsOutlinedInItsLayersColour) {
  StrongRef<DskContainerObj> box = Made<DskContainerObj>("DskContainerObj");
  box->SetTexture(Sheet("textures\\containers.tex"));
  box->SetLook(1, 0, 0);
  box->SetPos(400, 400);
  // An object without this flag cannot become the hovered one, and without hovering no outline is
  // drawn.
  box->flags |= EmwDungObj::FLAG_HOVERABLE;
  ASSERT_TRUE(scene->InsertDungObj(box.Get(), false));
  // The pointer 10 units beside the sprite: within the hit margin of 15.
  const Vyr::Point2D<float> at = scene->WorldToScreen(412, 400);
  // The cursor is kept in whole pixels, so the converted point is rounded. The window event and
  // the explicit hover update must both follow, as setting the coordinates alone does not choose a
  // hovered object.
  root->GetInputState().cursorX = int32_t(std::lround(at.x));
  root->GetInputState().cursorY = int32_t(std::lround(at.y));
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  scene->UpdateHoveredObject();
  ASSERT_EQ(scene->GetHoveredObject(), box.Get());

  const std::vector<DrawnSprite> drawn = DrawnContainer(box.Get());
  // In drawing order: the ground sprite, four outline copies and the container itself on top. The
  // loop below therefore covers indices 1 to 4 and compares them with the last one.
  ASSERT_EQ(drawn.size(), 6u);
  const DrawnSprite& plain = drawn.back();
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(drawn[i].sprite, 120u);
    EXPECT_EQ(drawn[i].colour, 0xFF000000u);
    EXPECT_NE(drawn[i].colorOp, plain.colorOp) << "drawn in the constant colour";
    // Each copy is moved by one unit along both axes, so the four together show a thin rim around
    // the plain sprite.
    EXPECT_NEAR(std::abs(drawn[i].x - plain.x), 1.0f, 1e-3f);
    EXPECT_NEAR(std::abs(drawn[i].y - plain.y), 1.0f, 1e-3f);
  }
  // The outline switches the colour operation for its copies; it has to be back at 1, or whatever
  // is drawn next would take the constant colour too.
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  scene->RemoveDungObj(box.Get(), 0.0f);
}

// The preview works without a scene, so the board's vertical scale plays no part in it. The fade
// is still 0 here, yet both sprites are fully white: the brightening of the board drawing is not
// applied.
TEST_F(SmallBattleObjectsTest, AContainerPreviewDrawsBothSpritesInWhiteSqueezedByThePreviewsShape) {
  StrongRef<DskContainerObj> box = Made<DskContainerObj>("DskContainerObj");
  box->SetTexture(Sheet("textures\\containers.tex"));
  box->SetLook(11, 1, 0);
  box->SetPos(200, 300);
  // The fractions of the rectangle's size are dropped: 400.5 counts as 400 and 200.9 as 200.
  const Vyr::GUIRect view{10, 20, 410.5f, 220.9f};  // 400 x 200
  const std::vector<DrawnSprite> drawn = DrawPass([&] { box->RenderPreview(0, view); });
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].sprite, 118u);
  EXPECT_EQ(drawn[1].sprite, 114u);
  for (const DrawnSprite& d : drawn) {
    EXPECT_EQ(d.colour, 0xFFFFFFFFu);
    // The object's y of 300 is multiplied by height over width, 200 / 400, which gives 150. On the
    // board the same object would be drawn at 600.
    EXPECT_NEAR(d.y, 150.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace PresentationTest
