// The missile view: how it turns with its moves, what each kind carries (light, passes, trail),
// what it draws in which pass and frame, the sounds and impact effects it starts, and its record.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/objects/missile_view_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/gui/frames_fixture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;
// Must match the width of the texture made in SetUp, because Sprites() multiplies u by it to get
// back a texel column.
constexpr float kTextureWidth = 1024.0f;
// Ground y is divided by this to reach the screen, so 400 becomes 800. A height of 54 taken off
// inside the ground transform must first be multiplied by it, giving 27.
constexpr float kV = 0.5f;

// A drawn sprite: which sprite (from its first u), its centre, colour and the view transform's y
// scale it was drawn under.
struct Drawn {
  uint32_t sprite;
  float x, y;
  uint32_t colour;
  float viewScaleY;
  // Tells an additive glow from a normally blended shadow when both use the same sprite.
  uint32_t destBlend;
};

// Builds a 4 by 4 scene on a recording device and turns the recorded vertices back into sprite
// numbers, positions and colours. The tests create views through View(), which does not put them
// into the scene, call a render pass or a sound method directly, and read the outcome with
// Sprites() or Pending().
class MissileViewTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    // The output keeps pointing at a member of this fixture, so TearDown must clear it before the
    // fixture goes away.
    EmwSoundOutput::Set(&sounds);
    ASSERT_TRUE(Start());
    // Sprite i starts at texel column i, so the first u of a drawn quad names its sprite.
    Vyr::StrongRef<Vyr::Texture> sprites(new Vyr::Texture(EmwDungeonBase::kSceneTexture));
    ASSERT_TRUE(sprites->CreateEmpty(1024, 64));
    // The last sprite, 0x2D0 = 720, ends at column 730 and still fits in the 1024 columns. The
    // rectangles overlap, which does not matter since only their left edge is read.
    for (int i = 1; i <= 0x2D0; ++i) sprites->AddSprite(i, 0, i + 10, 10);
    Vyr::TextureManager::Get()->InsertObject(sprites.Get());
    scene = new EmwDungeonBase("missile scene");
    scene->verticalScale = kV;
    scene->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 1;
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    // Drops the calls made while setting up, so that the first Sprites() reports just what the
    // test drew.
    device->ClearLog();
  }
  // Runs even when a check in SetUp has failed, so a frame is ended only if one was begun. The
  // scene is released while the renderer is still up.
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    scene.Reset();
    EmwSoundOutput::Set(nullptr);
    RendererTest::TearDown();
  }
  Vyr::StrongRef<EmwMissileViewObj> View(int32_t kind, float x = 400, float y = 400, uint32_t flags = 0,
                                         int32_t variant = 0) {
    EmwMissileViewInit init;
    init.x = x;
    init.y = y;
    init.dirX = 0;
    init.dirY = 1;
    init.kind = kind;
    init.variant = variant;
    init.missileFlags = flags;
    Vyr::StrongRef<EmwMissileViewObj> view(new EmwMissileViewObj(scene.Get(), init));
    return view;
  }
  // Flushes what is still batched, reads the vertices four at a time and clears the log, so a call
  // returns the sprites drawn since the previous call, in draw order.
  std::vector<Drawn> Sprites() {
    DX8::FlushBatch(false);
    std::vector<Drawn> out;
    for (const d3d9::RecordedCall* draw : device->Draws())
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        float cx = 0, cy = 0;
        for (size_t k = i; k < i + 4; ++k) cx += draw->vertices[k].x / 4, cy += draw->vertices[k].y / 4;
        // Three corners are enough: any three corners of a rectangle include one on its left edge,
        // and the smallest u is taken whichever way the sprite is turned or mirrored.
        const float u = std::min({draw->vertices[i].u, draw->vertices[i + 1].u, draw->vertices[i + 2].u});
        out.push_back({static_cast<uint32_t>(std::lround(u * kTextureWidth)), cx, cy, draw->vertices[i].color,
                       draw->state->view._22, draw->state->RenderState(d3d9::D3DRS_DESTBLEND)});
      }
    device->ClearLog();
    return out;
  }
  // Names the sounds waiting in the scene. A sound is a key there, so it appears once at most
  // until the queue is flushed.
  std::vector<std::string> Pending() {
    std::vector<std::string> names;
    for (const auto& [sound, request] : scene->GetPendingSounds()) names.push_back(sound->GetName());
    return names;
  }

  RecordingSoundOutput sounds;
  Vyr::StrongRef<EmwDungeonBase> scene;
};

// The direction is the last move scaled to length 1: (30, 40) has length 50 and gives (0.6, 0.8).
// A move of length zero has no direction, so the old one must be kept.
TEST_F(MissileViewTest, TurnsAlongRealMovesOnly) {
  auto view = View(0);
  EXPECT_FLOAT_EQ(view->dirX, 0.0f);
  EXPECT_FLOAT_EQ(view->dirY, 1.0f);
  view->SetPos(400, 400);  // no move: the direction stays
  EXPECT_FLOAT_EQ(view->dirY, 1.0f);
  view->SetPos(430, 440);
  EXPECT_FLOAT_EQ(view->dirX, 0.6f);
  EXPECT_FLOAT_EQ(view->dirY, 0.8f);
  view->OffsetPos(0, 0);
  EXPECT_FLOAT_EQ(view->dirX, 0.6f);
  view->OffsetPos(-5, 0);
  EXPECT_FLOAT_EQ(view->dirX, -1.0f);
  EXPECT_FLOAT_EQ(view->dirY, 0.0f);
  EXPECT_FLOAT_EQ(view->x, 425.0f);
  // The lift sinks to the ground in half a second and the flight height with it.
  EXPECT_FLOAT_EQ(view->Height(), 54.0f);
  // Two steps of 0.3 go past the half second. The lift must stop at exactly 0, leaving a height of
  // 48, and not sink below it.
  view->UpdateObj(0.3f, scene.Get());
  view->UpdateObj(0.3f, scene.Get());
  EXPECT_FLOAT_EQ(view->lift, 0.0f);
  EXPECT_FLOAT_EQ(view->Height(), 48.0f);
}

// Inserts one view of a kind at a time and checks what it brings along. Kinds 19, 20 and 21 draw
// their trail at twice the normal scale. Variant 1 of a bolt asks for the file ending in 2. When a
// trail's effect is not registered, the light and the pass flags are still set up.
TEST_F(MissileViewTest, EachKindCarriesItsLightPassesAndTrail) {
  auto fireBolt = KnownEffect("effects\\missile_fire_bolt2.vyr");
  auto stun = KnownEffect("effects\\missile_stun.vyr");
  auto arcane = KnownEffect("effects\\missile_arcane_bolt.vyr");
  auto arcaneFire = KnownEffect("effects\\missile_arcane_bolt_fire.vyr");
  auto iceBolt = KnownEffect("effects\\missile_ice_bolt2.vyr");
  auto poisonBolt = KnownEffect("effects\\missile_poison_bolt.vyr");
  struct Case {
    int32_t kind;
    int32_t variant;
    // Zero means that the view must have no light at all, not a light of size zero.
    float lightSize;  // 0: no light
    uint32_t lightColour;
    uint32_t addedFlags;
    float radius;
    bool trail;
    float splitRange;
    float trailScale = 1.0f;  // of the particles the trail draws
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 5.0f, false, 0},
      {7, 1, 3.0f, 0xFFFF8040u, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f},  // the file takes variant + 1
      {7, 0, 3.0f, 0xFFFF8040u, Flags::FLAG_TOP_PASS, 5.0f, false, 0},      // bolt1 is not known
      {6, 1, 3.0f, 0xFF4080FFu, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f},
      {20, 1, 3.0f, 0xFF4080FFu, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f, 2.0f},
      {19, 1, 3.0f, 0xFFFF8040u, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f, 2.0f},
      {8, 0, 3.0f, 0xFF20FF40u, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f},
      {21, 0, 3.0f, 0xFF20FF40u, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f, 2.0f},
      {22, 0, 3.0f, 0xFF20FF40u, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f},
      {10, 0, 2.5f, 0xFFFFC840u, Flags::FLAG_TOP_PASS, 5.0f, true, 200.0f},
      {11, 0, 0, 0, Flags::FLAG_FLOOR_PASS, 15.0f, false, 0},
      {13, 0, 3.0f, 0xFFFF3232u, Flags::FLAG_FLOOR_PASS, 5.0f, true, -1.0f},
      {14, 0, 3.0f, 0xFF403280u, Flags::FLAG_FLOOR_PASS, 5.0f, false, 0},
      {15, 0, 3.0f, 0xFFFE379Bu, Flags::FLAG_FLOOR_PASS, 5.0f, true, -1.0f},
      {16, 0, 3.0f, 0xFFFF409Bu, Flags::FLAG_FLOOR_PASS, 5.0f, true, -1.0f},
      {17, 0, 3.0f, 0xFFFF3232u, Flags::FLAG_FLOOR_PASS, 5.0f, true, -1.0f},
      {18, 0, 3.0f, 0xFF40FF37u, Flags::FLAG_FLOOR_PASS, 5.0f, false, 0},
      {26, 0, 0, 0, 0, 5.0f, false, 0},
      {40, 0, 0, 0, 0, 5.0f, false, 0},  // beyond the table: a plain view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto view = View(c.kind, 400, 400, 0, c.variant);
    ASSERT_TRUE(scene->InsertDungObj(view.Get(), false));
    EXPECT_EQ(view->ready, 1);
    // 0xC108 is common to the kinds tested here, and the comparison is exact, so a kind that gains
    // an extra pass flag fails.
    EXPECT_EQ(view->flags, 0xC108u | c.addedFlags);
    EXPECT_FLOAT_EQ(view->radius, c.radius);
    if (c.lightSize > 0) {
      ASSERT_NE(view->light, nullptr);
      EXPECT_FLOAT_EQ(view->light->size, c.lightSize);
      EXPECT_EQ(view->light->color.argb, c.lightColour);
      EXPECT_EQ(view->light->fade, 0.0f) << "the light fades in";
    } else {
      EXPECT_EQ(view->light, nullptr);
    }
    std::vector<EmwPartFXObj*> trails;
    // Trails are separate scene objects, so the whole grid is searched, cell by cell along the
    // linked lists, for effects that follow this view.
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy)
        for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* fx = Vyr::Cast<EmwPartFXObj>(o); fx && fx->GetFollowedObj() == view.Get()) trails.push_back(fx);
    // Must stop the test on a mismatch, since trails[0] is used next.
    ASSERT_EQ(trails.size(), c.trail ? 1u : 0u);
    if (c.trail) {
      EXPECT_FLOAT_EQ(trails[0]->splitRange, c.splitRange);
      // The trail is emitted 48 units up, which is the height of a view whose lift has run out,
      // not the 54 of a fresh one.
      EXPECT_FLOAT_EQ(trails[0]->emitterOffset.y, -48.0f);
      EXPECT_FLOAT_EQ(trails[0]->GetEffectInstance()->sizeScale, c.trailScale);
      EXPECT_TRUE(trails[0]->HasFlags(Flags::FLAG_SAVED));
      // The trail is taken out by hand so that the next case starts with an empty grid.
      scene->RemoveDungObj(trails[0], 0.0f);
    }
    scene->RemoveDungObj(view.Get(), 0.0f);
  }
}

// Calls the passes one by one on views that are not in the scene and checks sprite, place, colour
// and blending. Positions depend on the transform in use: some sprites are drawn in screen space
// and others under the ground transform, whose y scale is 1 / kV = 2.
TEST_F(MissileViewTest, KindsDrawInTheirPassesAndFrames) {
  const float h = 54.0f;  // a fresh view's flight height
  {
    SCOPED_TRACE("kind 11: in screen space, spinning frames, a dark shadow on the floor");
    auto axe = View(11);
    axe->age = 0.06f;  // the second frame
    axe->Render(0, scene.Get());
    auto drawn = Sprites();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, 0x18Au);
    EXPECT_NEAR(drawn[0].x, 400.0f, 1e-3f);
    // In screen space the height is taken off unscaled: 800 - 54 = 746.
    EXPECT_NEAR(drawn[0].y, 400.0f / kV - h, 1e-3f);
    EXPECT_FLOAT_EQ(drawn[0].viewScaleY, 1.0f);
    axe->RenderFloor(0, scene.Get());
    drawn = Sprites();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, 0xFFu);
    // Opacity is 1 on a fresh view, so the alpha is the full 125.
    EXPECT_EQ(drawn[0].colour, 125u << 24) << "black at (opacity × 125) alpha";
    EXPECT_FLOAT_EQ(drawn[0].viewScaleY, 1.0f / kV);
  }
  // These kinds draw nothing in the main and top passes. What shows is a glow on the floor, using
  // the same sprite as the axe's shadow but added to the picture instead of darkening it.
  for (int32_t kind : {13, 14, 15, 16, 17, 18, 23}) {
    SCOPED_TRACE(kind);
    auto bolt = View(kind);
    bolt->Render(0, scene.Get());
    bolt->RenderTop(0, scene.Get());
    EXPECT_TRUE(Sprites().empty()) << "only the floor glow";
    bolt->RenderFloor(0, scene.Get());
    auto drawn = Sprites();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, 0xFFu);
    EXPECT_EQ(drawn[0].destBlend, static_cast<uint32_t>(d3d9::D3DBLEND_ONE)) << "additive";
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1) << "normal blending afterwards";
  }
  {
    SCOPED_TRACE("kind 10: the stars hang h + 76 ground units up");
    auto stun = View(10);
    stun->age = 0.5f;
    stun->Render(0, scene.Get());
    auto drawn = Sprites();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].sprite, 0x100u);
    // The height is scaled by kV because the ground transform will stretch it again: 400 - 52.5 ×
    // 0.5 = 373.75.
    EXPECT_NEAR(drawn[0].y, 400.0f - (h - 1.5f) * kV, 1e-3f);
    EXPECT_EQ(drawn[1].sprite, 0x14Cu + 12u);
    // The stars' height is not scaled beforehand, giving 400 - 54 - 76 = 270, so under the
    // transform they hang twice as far up on the screen.
    EXPECT_NEAR(drawn[1].y, 400.0f - h - 76.0f, 1e-3f);
    EXPECT_FLOAT_EQ(drawn[1].viewScaleY, 1.0f / kV);
  }
  {
    SCOPED_TRACE("kind 0: shadow and arrow under the ground transform, fading in");
    auto arrow = View(0);
    // At a tenth of a second the view is half faded in, which gives alpha 127 on both the shadow
    // and the arrow.
    arrow->age = 0.1f;
    arrow->Render(0, scene.Get());
    auto drawn = Sprites();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].sprite, 0xF1u);
    EXPECT_EQ(drawn[0].colour, (127u << 24) | 0x808080u);
    EXPECT_EQ(drawn[1].sprite, 0xF2u);
    EXPECT_NEAR(drawn[1].y, 400.0f - h * kV, 1e-3f);
    EXPECT_EQ(drawn[1].colour, (127u << 24) | 0xFFFFFFu);
  }
  {
    SCOPED_TRACE("rings only show through the top pass");
    // Both ring flags are set at once. The bolt's own sprite comes first, then the orange ring,
    // then the magenta one, both at alpha 128.
    auto plain = View(6, 400, 400, EmwMissileViewObj::MF_ORANGE_RING | EmwMissileViewObj::MF_MAGENTA_RING);
    plain->RenderTop(0, scene.Get());
    auto drawn = Sprites();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].sprite, 0xF9u);
    EXPECT_EQ(drawn[1].sprite, 0x161u);
    EXPECT_EQ(drawn[1].colour, (128u << 24) | 0xFF8B00u);
    EXPECT_EQ(drawn[2].colour, (128u << 24) | 0xFF008Bu);
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  }
  {
    SCOPED_TRACE("an unknown kind draws the plain arrow with a warning");
    VyrTest::LogCapture log;
    // 29 is the first kind past the table. It must still draw something, so it falls back to the
    // sprites of kind 0.
    auto odd = View(29);
    odd->Render(0, scene.Get());
    auto drawn = Sprites();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].sprite, 0xF2u);
    EXPECT_TRUE(log.Contains("unsupported missile!"));
  }
}

// Checks first the sounds and then the impact effects. Kinds may have a shot sound, a hit sound,
// both or neither effect nor sound, and variant 2 of kind 28 picks the file numbered 3. An unknown
// kind logs its number.
TEST_F(MissileViewTest, SoundsAndImpactsFollowTheKind) {
  auto dagger = ManagedSound("sound_emw\\missile_dagger.ogg");
  auto quarrel = ManagedSound("sound_emw\\quarrel3.ogg");
  auto quarrelHit = ManagedSound("sound_emw\\quarrel_hit.ogg");
  auto web = ManagedSound("sound_emw\\missile_web_land.ogg");
  struct Case {
    int32_t kind, variant;
    std::vector<std::string> shoot, hit;
  };
  const Case cases[] = {
      {26, 0, {"sound_emw\\missile_dagger.ogg"}, {}},
      {28, 2, {"sound_emw\\quarrel3.ogg"}, {"sound_emw\\quarrel_hit.ogg"}},
      {27, 0, {}, {"sound_emw\\missile_web_land.ogg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto view = View(c.kind, 400, 400, 0, c.variant);
    view->PlayShootSound(scene.Get());
    EXPECT_EQ(Pending(), c.shoot);
    // Empties the queue, so the hit check does not see the shot sound again.
    scene->FlushDungSounds(0.016f);
    view->PlayTargetHitSound(scene.Get());
    EXPECT_EQ(Pending(), c.hit);
    scene->FlushDungSounds(0.016f);
  }
  VyrTest::LogCapture log;
  View(29)->PlayShootSound(scene.Get());
  EXPECT_TRUE(log.Contains("EmwMissileViewObj::PlayShootSound() -> 29 is not recognized"));
  View(29)->PlayTargetHitSound(scene.Get());
  EXPECT_TRUE(log.Contains("EmwMissileViewObj::PlayTargetHitSound() -> 29 is not recognized"));

  auto holy = KnownEffect("effects\\missile_holy_bolt_exp.vyr");
  auto bolt = KnownEffect("effects\\missile_ice_bolt_exp.vyr");
  auto evaporate = KnownEffect("effects\\missile_evaporate.vyr");
  auto axe = KnownEffect("effects\\arrow_axe_wall_hit.vyr");
  struct Impact {
    int32_t kind;
    bool evaporate;
    const char* effect;  // null: none
    uint32_t passFlag;
  };
  // Kind 12 appears twice: evaporating replaces its usual impact with the evaporate effect. Kinds
  // 26 and 29 end without any effect.
  const Impact impacts[] = {
      {9, false, "effects\\missile_holy_bolt_exp.vyr", Flags::FLAG_TOP_PASS},
      {12, false, "effects\\missile_ice_bolt_exp.vyr", Flags::FLAG_MAIN_PASS},
      {11, false, "effects\\arrow_axe_wall_hit.vyr", Flags::FLAG_MAIN_PASS},
      {12, true, "effects\\missile_evaporate.vyr", Flags::FLAG_MAIN_PASS},
      {26, false, nullptr, 0},
      {29, false, nullptr, 0},
  };
  for (const Impact& c : impacts) {
    SCOPED_TRACE(c.kind);
    auto view = View(c.kind, 500, 500);
    ASSERT_TRUE(scene->InsertDungObj(view.Get(), false));
    // Finish removes the view from the scene and leaves the impact effect at the same place. The
    // view has to be inserted first for the removal to be seen.
    view->Finish(scene.Get(), c.evaporate);
    EXPECT_FALSE(view->IsInScene());
    std::vector<EmwPartFXObj*> effects;
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy)
        for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* fx = Vyr::Cast<EmwPartFXObj>(o); fx && !fx->GetFollowedObj()) effects.push_back(fx);
    ASSERT_EQ(effects.size(), c.effect ? 1u : 0u);
    if (!c.effect) continue;
    EXPECT_EQ(effects[0]->GetEffectInstance()->GetEffect()->GetName(), c.effect);
    EXPECT_TRUE(effects[0]->HasFlags(c.passFlag));
    EXPECT_FLOAT_EQ(effects[0]->x, 500.0f);
    if (c.kind == 9) {
      // The holy impact is drawn in the top pass instead of the main one, not in both; the flag
      // check above would not show that.
      EXPECT_FALSE(effects[0]->HasFlags(Flags::FLAG_MAIN_PASS));
    }
    scene->RemoveDungObj(effects[0], 0.0f);
  }
}

// Flies and ages a view, saves it and loads it into another. The move of (30, 40) fixes the
// direction at (0.6, 0.8), and a quarter of a second brings the lift down to 0.5.
TEST_F(MissileViewTest, ARecordKeepsTheFlightButReplaysTheFadeIn) {
  auto arrow = View(4, 300, 320, EmwMissileViewObj::MF_MAGENTA_RING, 1);
  arrow->SetPos(330, 360);
  arrow->opacity = 0.75f;
  arrow->UpdateObj(0.25f, scene.Get());
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(arrow->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwMissileViewObj> back(new EmwMissileViewObj);
  // A non-zero age before loading proves that the load itself sets it back to 0.
  back->age = 3.0f;
  FramesTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(back->Serialize(&in, scene.Get()));
  EXPECT_EQ(back->kind, 4);
  EXPECT_EQ(back->variant, 1);
  EXPECT_EQ(back->missileFlags, EmwMissileViewObj::MF_MAGENTA_RING);
  EXPECT_FLOAT_EQ(back->dirX, 0.6f);
  EXPECT_FLOAT_EQ(back->dirY, 0.8f);
  EXPECT_FLOAT_EQ(back->opacity, 0.75f);
  EXPECT_FLOAT_EQ(back->lift, 0.5f);
  EXPECT_EQ(back->ready, 1);
  EXPECT_EQ(back->age, 0.0f) << "the fade-in replays";
  back->Render(0, scene.Get());
  auto drawn = Sprites();
  ASSERT_FALSE(drawn.empty());
  // At age 0 the fade-in has just begun, so the sprite is drawn with an alpha of 0.
  EXPECT_EQ(drawn[0].colour >> 24, 0u);

  // A kind beyond the table, or a cut record, is refused.
  std::vector<uint8_t> bad = out.bytes;
  ASSERT_GE(bad.size(), 29u);
  // Overwrites the low byte of the kind, turning 4 into 29, the smallest value that must be
  // refused. A new field in the record would move this position.
  bad[bad.size() - 29] = 29;  // the kind: first of the 29 bytes after the base record
  FramesTest::RecordStream badIn(true, bad);
  EXPECT_FALSE(Vyr::StrongRef<EmwMissileViewObj>(new EmwMissileViewObj)->Serialize(&badIn, scene.Get()));
  FramesTest::RecordStream cut(true, std::vector<uint8_t>(out.bytes.begin(), out.bytes.end() - 1));
  EXPECT_FALSE(Vyr::StrongRef<EmwMissileViewObj>(new EmwMissileViewObj)->Serialize(&cut, scene.Get()));
}

}  // namespace
}  // namespace DungeonTest
