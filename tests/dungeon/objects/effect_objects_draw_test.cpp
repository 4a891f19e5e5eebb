// What decals, shrapnel and effect objects hand the recording device: the decal styles' scales,
// colours, dissolve and flash; the shrapnel's lift along its arc; the blending each effect pass
// leaves behind.
#include <algorithm>

#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/shrapnel_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using d3d9::D3DTOP_MULTIPLYADD;
using d3d9::D3DTSS_COLOROP;
using d3d9::D3DTSS_CONSTANT;

// A drawn quad: its centre, size, colour and the device state it was drawn with.
struct DrawnQuad {
  // Centre and size come from the smallest upright box around the four vertices, so width and
  // height equal the sprite's own measure only while it is drawn without rotation, as in the tests
  // here.
  float centreX, centreY, width, height;
  uint32_t colour;
  std::shared_ptr<const d3d9::DrawState> state;
};

// Each test gets a started renderer, a scene that draws from a texture made here and a frame
// already begun in 2D mode. Tests call an object's render method and read the outcome back through
// Quads().
class EffectObjectsDrawTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    // The scene's sprite texture: sprite 1 is 10 × 10 around its centre.
    Vyr::StrongRef<Vyr::Texture> sprites(new Vyr::Texture(EmwDungeonBase::kSceneTexture));
    // ASSERT in SetUp leaves the function at once, so the later steps can rely on the earlier
    // ones, and TearDown must cope with a setup that got only part of the way.
    ASSERT_TRUE(sprites->CreateEmpty(64, 64));
    ASSERT_EQ(sprites->AddSpriteEx(0, 0, 10, 10, 5, 5), 1);
    // The texture has to be in the manager before the scene is asked for its own, because the
    // scene finds it there by name; the check two lines down proves that it got this very object.
    Vyr::TextureManager::Get()->InsertObject(sprites.Get());
    scene = new EmwDungeonBase("drawn scene");
    ASSERT_EQ(scene->GetSceneTexture(), sprites.Get());
    // With 0.5 a floor position is stretched to twice its y on the way to the device, so a mix-up
    // of board and drawing coordinates shows in the numbers.
    scene->verticalScale = 0.5f;
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    device->ClearLog();
  }
  void TearDown() override {
    // The frame may not have begun if SetUp stopped early, so it is ended only when the flag says
    // it is open.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The scene is released while the renderer still stands, before the base class takes it down.
    scene.Reset();
    RendererTest::TearDown();
  }
  // Returns the quads drawn since the last call. It clears the log at the end, so each case of a
  // table sees its own draws and none of the previous one's.
  std::vector<DrawnQuad> Quads() {
    // Sprites may still wait in the batch; without the flush they would be missing from the log.
    DX8::FlushBatch(false);
    std::vector<DrawnQuad> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      // Four vertices in a row make one quad, and one draw call may hold several. The bound i + 3
      // skips an incomplete group at the end.
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (size_t k = i; k < i + 4; ++k) {
          x0 = std::min(x0, draw->vertices[k].x);
          x1 = std::max(x1, draw->vertices[k].x);
          y0 = std::min(y0, draw->vertices[k].y);
          y1 = std::max(y1, draw->vertices[k].y);
        }
        out.push_back({(x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, draw->vertices[i].color, draw->state});
      }
    }
    device->ClearLog();
    return out;
  }

  Vyr::StrongRef<EmwDungeonBase> scene;
};

TEST_F(EffectObjectsDrawTest, DecalStylesAppearAndFadeAsTheirAgeSays) {
  struct Case {
    const char* name;
    uint8_t style;
    float age, lifetime;
    bool quickFade;
    uint32_t sprite;
    bool drawn;
    float scaleX, scaleY;  // of the base scale 2
    uint32_t colour;
    int dissolve;    // alpha-test reference while drawn, -1 none
    uint32_t flash;  // constant colour added, 0 none
  };
  // Colours are alpha, red, green, blue, with fractions cut off. At age 9 of 10 one of the 3
  // fading seconds is left, 255 / 3 = 85 = 0x55; in the quick fade 0.25 of the last 0.5 s is left,
  // 127.5, which becomes 127 = 0x7F. A lifetime of -1 has no end to fade towards, so those rows
  // stay at full size and colour even at age 100.
  const Case cases[] = {
      {"not yet appeared", 0, 0.0f, 10, false, 1, false, 0, 0, 0, -1, 0},
      {"style 0 dissolving in", 0, 0.25f, 10, false, 1, true, 1, 1, 0xFFFFFFFFu, 127, 0},
      {"style 0 fading over 3 s", 0, 9.0f, 10, false, 1, true, 1, 1, 0x55FFFFFFu, -1, 0},
      {"style 0 fading quickly", 0, 9.75f, 10, true, 1, true, 1, 1, 0x7FFFFFFFu, -1, 0},
      {"style 0 quick, before its last half second", 0, 9.0f, 10, true, 1, true, 1, 1, 0xFFFFFFFFu, -1, 0},
      {"style 1 growing in", 1, 0.05f, 10, false, 1, true, 0.875f, 0.875f, 0xFFFFFFFFu, -1, 0},
      {"style 1 fading", 1, 8.5f, 10, false, 1, true, 1, 1, 0x7FFFFFFFu, -1, 0},
      {"style 2 popping in", 2, 0.1f, 10, false, 1, true, 1.0876975f, 1.0876975f, 0xFFFFFFFFu, -1, 0},
      {"style 2 darkening", 2, 7.0f, 10, false, 1, true, 1, 1, 0xFFDFCFCFu, -1, 0},
      {"style 2 shrinking", 2, 9.0f, 10, false, 1, true, 0.9375f, 0.9375f, 0xEF9F6F6Fu, -1, 0},
      {"style 3 at 0.3: full flash", 3, 0.3f, 10, false, 1, true, 1, 1, 0xFFFFFFFFu, -1, 0xFF0080FFu},
      {"style 3 squashing out", 3, 8.5f, 10, false, 1, true, 1, 0.875f, 0x7FFFFFFFu, -1, 0},
      {"style 3 at its end", 3, 10.0f, 10, false, 1, false, 0, 0, 0, -1, 0},
      {"never removed, style 0", 0, 100.0f, -1, true, 1, true, 1, 1, 0xFFFFFFFFu, -1, 0},
      {"never removed, style 2", 2, 100.0f, -1, false, 1, true, 1, 1, 0xFFFFFFFFu, -1, 0},
      {"never removed, style 3", 3, 100.0f, -1, false, 1, true, 1, 1, 0xFFFFFFFFu, -1, 0},
      {"style 4 is none", 4, 1.0f, 10, false, 1, false, 0, 0, 0, -1, 0},
      {"style 255 is none", 255, 1.0f, 10, false, 1, false, 0, 0, 0, -1, 0},
      {"a sprite outside the table", 1, 1.0f, 10, false, 2, false, 0, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwDecalObj> decal(new EmwDecalObj);
    decal->Init(100, 50, c.sprite, 2.0f, 0.0f, c.lifetime, c.style, c.quickFade, 0.0f);
    // The age is set directly instead of being reached by updates, so the look under test depends
    // on this one value and not on step sizes.
    decal->age = c.age;
    decal->RenderFloor(0, scene.Get());
    std::vector<DrawnQuad> quads = Quads();
    if (!c.drawn) {
      EXPECT_TRUE(quads.empty());
      continue;
    }
    ASSERT_EQ(quads.size(), 1u);
    const DrawnQuad& q = quads[0];
    EXPECT_NEAR(q.centreX, 100.0f, 1e-3f);
    EXPECT_NEAR(q.centreY, 100.0f, 1e-3f);  // y divided by the vertical scale
    // The sprite is 10 wide and the base scale 2, which gives 20 before the style's own factor.
    EXPECT_NEAR(q.width, 20.0f * c.scaleX, 1e-3f);
    EXPECT_NEAR(q.height, 20.0f * c.scaleY, 1e-3f);
    EXPECT_EQ(q.colour, c.colour);
    // The state is read from the snapshot kept with the draw, since the live state has been put
    // back by now.
    EXPECT_EQ(q.state->RenderState(d3d9::D3DRS_ALPHATESTENABLE), c.dissolve >= 0 ? 1u : 0u);
    if (c.dissolve >= 0) {
      EXPECT_EQ(q.state->RenderState(d3d9::D3DRS_ALPHAREF), static_cast<uint32_t>(c.dissolve));
    }
    EXPECT_EQ(q.state->StageState(0, D3DTSS_COLOROP) == D3DTOP_MULTIPLYADD, c.flash != 0);
    if (c.flash) {
      EXPECT_EQ(q.state->StageState(0, D3DTSS_CONSTANT), c.flash);
    }
    // Whatever the style switched on is off again for the next draw.
    EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
    EXPECT_EQ(DX8::GraphicsState.alphaTestEnable, 0);
    EXPECT_EQ(DX8::GraphicsState.alphaReference, 5);
  }
}

TEST_F(EffectObjectsDrawTest, ShrapnelIsLiftedByItsArcAndItsShrinkingHeight) {
  struct Case {
    const char* name;
    float elapsed, fade;
    bool drawn;
    float lift;
    uint32_t alpha;
  };
  // The throw covers 800 - 300 = 500 units in one second from a height of 40. At half time the arc
  // adds 500 * 0.3 = 150 and half of the height is left, 20, so the lift is 170 and the quad's
  // centre lies at 600 - 170 = 430. A fade of -1 means still flying; from 0 to 1 it takes the
  // alpha down, 0.5 giving 127.
  const Case cases[] = {
      {"waiting", -0.1f, -1, false, 0, 0},
      {"at launch", 0.0f, -1, true, 40.0f, 255},
      {"at half time", 0.5f, -1, true, 500 * 0.3f + 20.0f, 255},
      {"at landing", 1.0f, 0, true, 0.0f, 255},
      {"half faded", 1.0f, 0.5f, true, 0.0f, 127},
  };
  Vyr::Texture* texture = scene->GetSceneTexture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwShrapnelObj> piece(new EmwShrapnelObj);
    piece->Init(1.0f, 1, texture, DECAL_BLOOD, "", 0.0f, 40.0f, false, 300, 300, 800, 300);
    // Only the clock and the fade are set, not the position, so the piece stays at x 300 in every
    // row and the lift alone moves the quad.
    piece->elapsed = c.elapsed;
    piece->fade = c.fade;
    // The piece may change the transform to draw itself, but must hand it back as found, or
    // whatever is drawn next would be displaced.
    const d3d9::D3DXMATRIX before = DX8::GetTransform();
    piece->RenderFront(0, scene.Get());
    std::vector<DrawnQuad> quads = Quads();
    EXPECT_TRUE(DX8::GetTransform() == before);
    if (!c.drawn) {
      EXPECT_TRUE(quads.empty());
      continue;
    }
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].centreX, 300.0f, 1e-3f);
    // The floor point is 300 / 0.5 = 600; the lift is taken off after that division and is not
    // stretched by the vertical scale.
    EXPECT_NEAR(quads[0].centreY, 600.0f - c.lift, 1e-3f);
    // Lift() is asked after the draw because the arc it includes is worked out while drawing.
    EXPECT_NEAR(piece->Lift(), c.lift, 1e-3f);
    EXPECT_EQ(quads[0].colour >> 24, c.alpha);
  }

  // With no flight at all the arc stays 0 and the piece sits on the floor.
  Vyr::StrongRef<EmwShrapnelObj> still(new EmwShrapnelObj);
  still->Init(1.0f, 1, texture, DECAL_BLOOD, "", 0.0f, 40.0f, false, 300, 300, 300, 300);
  still->Render(0, scene.Get());
  // Start and landing are the same point here. A division by a zero length would leave a NaN,
  // which fails this comparison too.
  EXPECT_EQ(still->arc, 0.0f);
  ASSERT_EQ(Quads().size(), 1u);
}

TEST_F(EffectObjectsDrawTest, EachEffectPassLeavesItsOwnBlending) {
  Vyr::StrongRef<Vyr::ParticleEffect> glow(new Vyr::ParticleEffect("effects\\glow.vyr"));
  // SetEffect looks the effect up by name, so it must be in the manager first. It has no emitters,
  // which leaves the blending as the thing to observe.
  Vyr::EffectManager::Get()->InsertObject(glow.Get());
  Vyr::StrongRef<EmwPartFXObj> fx(new EmwPartFXObj);
  fx->SetEffect("effects\\glow.vyr", 0.0f, 0, 0);
  fx->SetPos(100, 50);
  fx->flatOnGround = true;
  // The floor pass is added to the flags the object already has, so one object can be taken
  // through all the passes.
  fx->flags |= EmwDungObj::FLAG_FLOOR_PASS;
  struct Case {
    const char* name;
    void (EmwPartFXObj::*pass)(float, EmwDungeonBase*);
    int32_t blendAfter;
  };
  const Case cases[] = {
      {"main", &EmwPartFXObj::Render, 1},      {"front", &EmwPartFXObj::RenderFront, 1},
      {"back", &EmwPartFXObj::RenderBack, 1},  {"top", &EmwPartFXObj::RenderTop, 1},
      {"light", &EmwPartFXObj::RenderLight, 2}, {"floor, flat", &EmwPartFXObj::RenderFloor, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Mode 6 differs from every expected result, so a pass that never set its blending would be
    // noticed.
    DX8::SetBlendMode(6);
    const d3d9::D3DXMATRIX before = DX8::GetTransform();
    (fx.Get()->*c.pass)(0, scene.Get());
    EXPECT_EQ(DX8::GraphicsState.blendMode, c.blendAfter);
    EXPECT_TRUE(DX8::GetTransform() == before);
  }
  // While its delay runs the object draws nothing and leaves the blending alone.
  fx->startDelay = 0.5f;
  // The last pass left mode 1 behind, so the marker value is set again before checking that
  // nothing touches it.
  DX8::SetBlendMode(6);
  fx->Render(0, scene.Get());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 6);
}

}  // namespace
