// The scene's frame on the recording device: the order of its passes, the sector window, the
// lighting pass, the background and the shared render targets.
#include <cmath>

#include "engine/fx/perlin_noise.h"
#include "tests/dungeon/scene/scene_render_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

constexpr uint32_t kLayerColour = 0xFF300000u;  // plus the layer number

// Names the quads of a frame by their colour; the multiplied light map is "lighting". Quads of
// other colours are left out.
std::vector<std::string> Names(const std::vector<std::pair<uint32_t, const d3d9::RecordedCall*>>& quads,
                               const std::map<uint32_t, std::string>& names) {
  std::vector<std::string> out;
  for (const auto& [colour, draw] : quads) {
    // The colour is looked up first, and the blend test serves colours without a name. A test that
    // names a colour therefore gets that name back whatever blending the quad was drawn with.
    if (auto it = names.find(colour); it != names.end()) out.push_back(it->second);
    else if (draw->state->RenderState(d3d9::D3DRS_SRCBLEND) == d3d9::D3DBLEND_DESTCOLOR) out.push_back("lighting");
  }
  return out;
}

TEST_F(SceneRenderTest, WithoutAGridTheFrameIsOneBlackFill) {
  // The effect is there to be left out: without a grid the frame ends after the black fill, before
  // the effects and the hooks, yet the scene still becomes the current one.
  Vyr::StrongRef<MarkEffect> effect(new MarkEffect);
  scene->InsertObject(effect.Get(), 0);
  auto quads = Quads(Frame());
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].first, 0xFF000000u);
  EXPECT_TRUE(scene->phases.empty());
  EXPECT_TRUE(scene->lists.empty());
  EXPECT_EQ(EmwDungeonBase::GetCurrent(), scene.Get());
}

class PassOrderTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    SmallBoard();
    for (int layer = 0; layer < 10; ++layer) {
      LayerQuad(0, 0, layer, kLayerColour | uint32_t(layer));
      names[kLayerColour | uint32_t(layer)] = "L" + std::to_string(layer);
    }
    // Each quad on layer 9 needs its own pair of texture and blend mode. Without this entry L9
    // would be missing from the frame.
    scene->GetCell(0, 0)->layer9Textures.push_back({nullptr, 2});
    // The two floor objects share a row but lie in neighbouring sectors of 400 units, so their
    // order in the frame tells in which order the sectors are visited.
    objects.push_back(Paint(100, 100, Flags::FLAG_FLOOR_PASS, 0xFF400000u));   // floor A, sector (0, 0)
    objects.push_back(Paint(500, 100, Flags::FLAG_FLOOR_PASS, 0xFF410000u));   // floor B, sector (1, 0)
    objects.push_back(Paint(300, 300, Flags::FLAG_BACK_PASS, 0xFF420000u));    // upper
    // The three main objects go in with y = 300, 200 and 250, so neither the order of insertion
    // nor its reverse can pass for the sorted one.
    objects.push_back(Paint(300, 300, Flags::FLAG_MAIN_PASS, 0xFF430000u));    // main, deepest
    objects.push_back(Paint(300, 200, Flags::FLAG_MAIN_PASS, 0xFF440000u));    // main, highest
    // With two pass flags the object must land in both lists and be drawn once in each pass.
    objects.push_back(Paint(300, 250, Flags::FLAG_MAIN_PASS | Flags::FLAG_FRONT_PASS, 0xFF450000u));
    objects.push_back(Paint(300, 300, Flags::FLAG_TOP_PASS, 0xFF460000u));     // overlay
    names[0xFF000000u] = "background";
    names[0xFF400005u] = "floorA";
    names[0xFF410005u] = "floorB";
    names[0xFF420003u] = "upper";
    names[0xFF430001u] = "mainDeep";
    names[0xFF440001u] = "mainHigh";
    names[0xFF450001u] = "both:main";
    names[0xFF450002u] = "both:front";
    names[0xFF460004u] = "overlay";
    for (int phase = 0; phase < 3; ++phase) names[HookedScene::kPhaseColour | uint32_t(phase)] = "phase" + std::to_string(phase);
    names[MarkEffect::kColour] = "effect";
    effect = new MarkEffect;
    scene->InsertObject(effect.Get(), 0);
  }
  std::vector<Vyr::StrongRef<PaintedObj>> objects;
  std::map<uint32_t, std::string> names;
  Vyr::StrongRef<MarkEffect> effect;
};

TEST_F(PassOrderTest, PassesRunInTheirFixedOrder) {
  auto quads = Quads(Frame());
  // L7 comes twice, under the main objects and again over them, and the front pass follows its
  // second draw. The overlay and L9 come after the lighting, so the light map does not darken
  // them. Floor B, in sector (1, 0), precedes floor A, although A was inserted first.
  const std::vector<std::string> expected = {
      "background", "L0",       "L1",       "L2",        "L3",         "L4",         "phase0",
      "floorB",     "floorA",   "L5",       "L6",        "L7",         "L8",         "phase1",
      "upper",      "phase2",   "mainHigh", "both:main", "mainDeep",   "L7",         "both:front",
      "effect",     "lighting", "overlay",  "L9"};
  EXPECT_EQ(Names(quads, names), expected);
  // Effects draw at the identity transform; the board at the camera's.
  for (const auto& [colour, draw] : quads) {
    if (colour == MarkEffect::kColour) {
      EXPECT_EQ(draw->state->view, d3d9::D3DXMATRIX::Identity());
    }
    if (colour == 0xFF430001u) {
      EXPECT_FALSE(draw->state->view == d3d9::D3DXMATRIX::Identity());
    }
  }
  // The derived scene sees the five lists: floor, upper, main, front, overlay.
  ASSERT_EQ(scene->lists.size(), 5u);
  EXPECT_EQ(scene->lists[0].size(), 2u);
  // Three and one for four flags on three objects: the object with both flags is counted in the
  // main list and in the front list.
  EXPECT_EQ(scene->lists[2].size(), 3u);
  EXPECT_EQ(scene->lists[3].size(), 1u);
  EXPECT_EQ(scene->phases, std::vector<int>({0, 1, 2}));
}

TEST_F(PassOrderTest, HiddenLayersLoseEveryDraw) {
  struct Case {
    int layer;
    std::string name;
  };
  // L8 serves as the control: it must stay while another layer is hidden. Layer 7 is the telling
  // case, since hiding it has to remove both of its draws. Each layer is shown again before the
  // next case.
  for (const Case& c : {Case{7, "L7"}, Case{9, "L9"}, Case{0, "L0"}}) {
    scene->SetLayerVisible(c.layer, false);
    auto seen = Names(Quads(Frame()), names);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c.name), 0) << c.name;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "L8"), 1) << c.name;
    scene->SetLayerVisible(c.layer, true);
  }
  // Layer 7 is drawn twice while it is visible.
  auto seen = Names(Quads(Frame()), names);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "L7"), 2);
}

TEST_F(PassOrderTest, MixedLayerQuadsWithoutTheirPairAreSkipped) {
  // Three quads but one (texture, blend mode) pair: only the first is drawn, with its blend mode.
  for (uint32_t extra : {0xFF300A00u, 0xFF300B00u}) {
    // Appended behind the quad from SetUp, whose pair is the only one in the list, so these two
    // have no pair at their index.
    LayerQuad(0, 0, 9, extra);
    names[extra] = "extra";
  }
  auto quads = Quads(Frame());
  auto seen = Names(quads, names);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "extra"), 0);
  for (const auto& [colour, draw] : quads) {
    if (colour == (kLayerColour | 9u)) {
      EXPECT_EQ(draw->state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::D3DBLEND_ONE);  // blend mode 2
    }
  }
  // Blend mode 2 must not leak out of layer 9, or whatever is drawn next would inherit it.
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);  // alpha blending again afterwards
}

TEST_F(SceneRenderTest, EqualDepthsDrawInAddressOrder) {
  FloorGrid(1, 1);
  auto a = Paint(100, 200, Flags::FLAG_MAIN_PASS, 0xFF500000u);
  auto b = Paint(150, 200, Flags::FLAG_MAIN_PASS, 0xFF510000u);
  // std::less orders pointers to unrelated objects reliably, which the plain < operator does not
  // promise.
  EmwDungObj* lower = std::less<EmwDungObj*>()(a.Get(), b.Get()) ? a.Get() : b.Get();
  EmwDungObj* higher = lower == a.Get() ? b.Get() : a.Get();
  Frame();
  EXPECT_EQ(scene->lists[2], std::vector<EmwDungObj*>({lower, higher}));
  // The smallest step in depth has to outweigh the address: at y = 200.01 the object with the
  // lower address moves behind the other.
  lower->y += 0.01f;
  Frame();
  EXPECT_EQ(scene->lists[2], std::vector<EmwDungObj*>({higher, lower}));
}

TEST_F(SceneRenderTest, TheSectorWindowStaysInsideTheGrid) {
  FloorGrid(6, 4);
  std::vector<Vyr::StrongRef<PaintedObj>> marks;
  // Filled column by column, so the mark of sector (cx, cy) has the index cx * 4 + cy, which the
  // lookup below relies on.
  for (int cx = 0; cx < 6; ++cx)
    for (int cy = 0; cy < 4; ++cy) marks.push_back(Paint(cx * 400 + 200.0f, cy * 400 + 200.0f, Flags::FLAG_MAIN_PASS, 0));
  struct Case {
    int32_t camX, camY;
    int x0, x1, y0, y1;
  };
  // A 1280 x 720 view: 640 and 360 units each side, plus 400 (600 below).
  const Case cases[] = {
      {-5000, -5000, 0, 0, 0, 0},
      {100000, 100000, 5, 5, 3, 3},
      {200, 200, 0, 3, 0, 2},
      {1200, 800, 0, 5, 0, 3},
  };
  // For the camera at (200, 200) the right edge is 200 + 640 + 400 = 1240, column 3, and the
  // bottom 200 + 360 + 600 = 1160, row 2. At (1200, 800) the bottom of 1760 would be row 4 and is
  // held at 3. A camera far outside still leaves the nearest corner sector.
  for (const Case& c : cases) {
    scene->cameraX = c.camX;
    scene->cameraY = c.camY;
    Frame();
    std::vector<EmwDungObj*> expected;
    for (int cy = c.y0; cy <= c.y1; ++cy)
      for (int cx = c.x0; cx <= c.x1; ++cx) expected.push_back(marks[size_t(cx * 4 + cy)].Get());
    // The marks of one row share their y, so the expected list needs the same tie-break by address
    // that the scene uses.
    std::sort(expected.begin(), expected.end(), [](EmwDungObj* p, EmwDungObj* q) {
      return p->y != q->y ? p->y < q->y : std::less<EmwDungObj*>()(p, q);
    });
    EXPECT_EQ(scene->lists[2], expected) << c.camX << ", " << c.camY;
  }
}

// ---- lighting ----

class LightingTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    SmallBoard();
  }
  // Painted with no pass flags, so the object itself draws nothing and the quads found belong to
  // its light. A fade of 1 means fully faded in, so the light starts at full strength.
  Vyr::StrongRef<PaintedObj> Lit(float x, float y, Vyr::Color colour, bool additive, float fade = 1.0f) {
    auto o = Paint(x, y, 0, 0);
    o->SetLightParams(100.0f, colour, 0, true, additive);
    o->light->fade = fade;
    return o;
  }
  bool InLightMap(const d3d9::RecordedCall* draw) const {
    auto* target = OrvSharedRenderTarget<0>::GetInstance()->renderTarget;
    // Before the first lighting pass there is no target, and then no draw counts as being in the
    // light map.
    return target && draw->state->renderTarget == target->surface;
  }
  // The colour the pass gives a steady, fully faded-in light.
  static uint32_t Lit(Vyr::Color colour) { return Vyr::Color::Modulate(colour, Vyr::Color(0xFFFFFFFFu)).argb; }
};

TEST_F(LightingTest, LightsDimmersAndTheAmbientMultiply) {
  const Vyr::Color steady(200, 100, 50), additive(20, 40, 60);
  auto plain = Lit(300, 300, steady, false);
  auto added = Lit(500, 300, additive, true);
  auto dimmerA = Paint(100, 100, 0, 0);
  auto dimmerB = Lit(120, 100, Vyr::Color(10, 20, 30), false);
  dimmerA->lightFactor = 0.5f;
  dimmerB->lightFactor = 0.5f;
  // The factors of both dimmers multiply to 0.5 * 0.5 = 0.25, and the map is darkened once for the
  // two together. The first has no light of its own; the second has one, which must be drawn again
  // after the darkening to stand out.
  scene->AddFadePreservedObj(dimmerA.Get());
  scene->AddFadePreservedObj(dimmerB.Get());
  // A step of zero keeps the fades where they are, so the colours can be compared exactly.
  auto quads = Quads(Frame(0));

  int steadyDraws = 0, additiveDraws = 0, dimmerDraws = 0, dims = 0, multiplies = 0;
  for (const auto& [colour, draw] : quads) {
    const auto& s = *draw->state;
    if (colour == Lit(steady) && InLightMap(draw)) {
      ++steadyDraws;
      // Plain lights take the maximum, so where they overlap the brighter one wins and they do not
      // add up. Additive lights, checked next, do add up.
      EXPECT_EQ(s.RenderState(d3d9::D3DRS_BLENDOP), d3d9::D3DBLENDOP_MAX);
    }
    if (colour == Lit(additive) && InLightMap(draw)) {
      ++additiveDraws;
      EXPECT_EQ(s.RenderState(d3d9::D3DRS_BLENDOP), d3d9::D3DBLENDOP_ADD);
      EXPECT_EQ(s.RenderState(d3d9::D3DRS_DESTBLEND), d3d9::D3DBLEND_ONE);
    }
    if (colour == Lit(Vyr::Color(10, 20, 30))) ++dimmerDraws;
    if (colour == 0xBF000000u && InLightMap(draw)) {
      ++dims;  // (1 - 0.25) * 255 = 191
      EXPECT_EQ(s.textures[0], nullptr);
    }
    // A source factor of DESTCOLOR multiplies the quad with what the frame already holds, which
    // marks the one draw that brings the light map onto the screen. Its own colour is white, so it
    // adds no tint.
    if (s.RenderState(d3d9::D3DRS_SRCBLEND) == d3d9::D3DBLEND_DESTCOLOR) {
      ++multiplies;
      EXPECT_FALSE(InLightMap(draw));
      EXPECT_EQ(s.StageState(0, d3d9::D3DTSS_COLOROP), d3d9::D3DTOP_MULTIPLYADD);
      EXPECT_EQ(s.StageState(0, d3d9::D3DTSS_CONSTANT), 0xFF101010u);
      EXPECT_EQ(s.StageState(1, d3d9::D3DTSS_CONSTANT), 0xFF101010u);
      EXPECT_EQ(colour, 0xFFFFFFFFu);
    }
  }
  EXPECT_EQ(steadyDraws, 1);
  EXPECT_EQ(additiveDraws, 1);
  EXPECT_EQ(dimmerDraws, 2);  // once with the others, once again over the darkened map
  EXPECT_EQ(dims, 1);
  EXPECT_EQ(multiplies, 1);
  // Back to plain texturing and alpha blending.
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
}

TEST_F(LightingTest, FadesRunTheirCourse) {
  struct Step {
    float dt;
    float fade;
    bool attached;
    int alpha;  // drawn alpha, -1 when nothing is drawn
  };
  struct Case {
    const char* what;
    float startFade;
    uint8_t lightFlags;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"fading out", -1.0f, 0, {{0.125f, -0.5f, true, 127}, {0.125f, 0.0f, false, -1}}},
      {"fading down", 1.0f, 2, {{0.25f, 0.5f, true, 127}, {0.25f, 0.0f, true, -1}, {0.25f, 0.0f, true, -1}}},
      {"fading in", 0.0f, 0, {{0.125f, 0.5f, true, 127}, {0.125f, 1.0f, true, 255}}},
      {"above one", 1.5f, 0, {{0.5f, 1.5f, true, 255}}},
  };
  // Fading out starts at -1 and rises by 4 per second: after 0.125 s it is at -0.5, drawn with
  // alpha 0.5 * 255 = 127, and at 0 the light is taken off the object. Fading in runs at the same
  // rate. With light flag 2 the fade falls by 2 per second and the light stays attached at 0. A
  // fade above 1 is left alone and drawn at 255.
  for (const Case& c : cases) {
    auto o = Lit(300, 300, Vyr::Color(0xFFFFFFFFu), false, c.startFade);
    o->light->lightFlags = c.lightFlags;
    for (const Step& step : c.steps) {
      NewFrame();
      // DrawLight may take the light off its object, so the pointer is read anew after the call
      // and before each step.
      if (o->light) scene->DrawLight(o.Get(), *o->light, step.dt, Vyr::Color(0xFFFFFFFFu));
      DX8::FlushBatch(false);
      auto quads = Quads(device->Draws());
      EXPECT_EQ(o->light != nullptr, step.attached) << c.what;
      if (o->light) {
        EXPECT_NEAR(o->light->fade, step.fade, 1e-5f) << c.what;
      }
      if (step.alpha < 0) {
        EXPECT_TRUE(quads.empty()) << c.what;
      } else {
        ASSERT_EQ(quads.size(), 1u) << c.what;
        uint8_t a = uint8_t(step.alpha);
        // The fade scales all four channels, not just alpha: white at half strength is expected as
        // (127, 127, 127, 127).
        EXPECT_EQ(quads[0].first, Lit(Vyr::Color(a, a, a, a))) << c.what;
      }
    }
    scene->RemoveDungObj(o.Get(), 0);
  }
}

TEST_F(LightingTest, SpritesQueuedAfterThePassLightTheNextFrame) {
  auto late = Paint(300, 300, Flags::FLAG_TOP_PASS, 0xFF600000u);
  // The callback runs in the overlay pass, after the lighting of the same frame, so the sprite it
  // queues can be used by the next frame at the earliest.
  late->onTop = [] { EmwDungeonBase::LightSpriteQueue().push_back({300, 300, 5, 1.0f, 0xFF00AB00u}); };
  auto spriteDraws = [&] {
    int n = 0;
    for (const auto& [colour, draw] : Quads(Frame()))
      if (colour == 0xFF00AB00u && InLightMap(draw)) ++n;
    return n;
  };
  EXPECT_EQ(spriteDraws(), 0);
  // One entry remains since the overlay pass queued it after the lighting. Below, the count stays
  // at 1 and does not reach 2, which shows that the lighting pass empties the queue it has drawn.
  EXPECT_EQ(EmwDungeonBase::LightSpriteQueue().size(), 1u);
  EXPECT_EQ(spriteDraws(), 1);
  EXPECT_EQ(EmwDungeonBase::LightSpriteQueue().size(), 1u);  // queued again by this frame's overlay pass
  // The queue belongs to the class and not to the scene, so an entry left here would light the
  // first frame of another test.
  EmwDungeonBase::LightSpriteQueue().clear();
}

// ---- background ----

TEST_F(SceneRenderTest, TiledBackgroundCoversTheGridWithItsBorders) {
  FloorGrid(3, 2);
  Vyr::StrongRef<Vyr::Texture> back(new Vyr::Texture("back.tex"));
  back->CreateEmpty(64, 32);
  scene->SetBackgroundTexture(back.Get());
  // Any value but 1 shows which side is scaled: the grid's height of 800 is halved to 400 before
  // the border of 2000 is added, while the width stays as it is.
  scene->verticalScale = 2.0f;
  NewFrame();
  scene->RenderBackground();
  DX8::FlushBatch(false);
  auto draws = device->Draws();
  ASSERT_EQ(draws.size(), 1u);
  const auto& v = draws[0]->vertices;
  ASSERT_EQ(v.size(), 4u);
  // (-2000, -2000) to ((3 + 5) * 400, 2 * 400 / 2 + 2000), repeating every 64 x 32 units.
  EXPECT_EQ(std::vector<float>({v[0].x, v[0].y, v[2].x, v[2].y}), std::vector<float>({-2000, -2000, 3200, 2400}));
  // The texture coordinates are the world position divided by the texture's size, so the pattern
  // is tied to the world's origin. The left edge gives -2000 / 64 = -31.25 and the right one 3200
  // / 64 = 50.
  EXPECT_EQ(std::vector<float>({v[0].u, v[0].v, v[2].u, v[2].v}),
            std::vector<float>({-2000.0f / 64, -2000.0f / 32, 3200.0f / 64, 2400.0f / 32}));
  EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(draws[0]->state->textures[0], back->GetDeviceTexture());

  // Any mode but 0 and 1 binds the texture and draws nothing.
  scene->backgroundMode = 2;
  NewFrame();
  scene->RenderBackground();
  DX8::FlushBatch(false);
  EXPECT_TRUE(device->Draws().empty());
}

TEST_F(SceneRenderTest, FireGroundRipplesAndBrightens) {
  FloorGrid(3, 2);
  Vyr::StrongRef<Vyr::Texture> back(new Vyr::Texture("fire.tex"));
  back->CreateEmpty(64, 64);
  scene->SetBackgroundTexture(back.Get());
  scene->backgroundMode = 1;
  scene->cameraX = 0;
  scene->cameraY = 0;
  // With the clock and the camera at zero the picture does not scroll, which the check for whole
  // texture repeats below depends on.
  scene->sceneTime = 0;
  NewFrame();
  scene->RenderBackground();
  DX8::FlushBatch(false);
  auto draws = device->Draws();
  ASSERT_FALSE(draws.empty());
  std::vector<d3d9::RecordedVertex> all;
  // The cells may be spread over several draws, so their vertices are joined before they are
  // counted: 6 * 4 cells with 4 corners each make 96.
  for (auto* d : draws) all.insert(all.end(), d->vertices.begin(), d->vertices.end());
  // 1280 x 720: columns -3 .. 2 (6), rows -2 .. 1 (4).
  ASSERT_EQ(all.size(), 6u * 4u * 4u);
  // Column -3 of 300 units starts at -900. Only the height ripples, so x is exact, and y may lie
  // up to 120 away from its grid line at -600.
  EXPECT_EQ(all[0].x, -900.0f);
  EXPECT_NEAR(all[0].y, -600.0f, 120.0f);
  for (const auto& v : all) {
    // A ripple of at most 120 is less than half a cell, so rounding to the nearest 300 finds the
    // corner's undisturbed height, and the difference is the ripple itself.
    const float gridY = std::round(v.y / 300.0f) * 300.0f;
    const float value = v.y - gridY;
    // The ripple also sets the brightness: -40 gives a grey of 160, while +80 would give 280 and
    // is held at 255.
    const int grey = std::clamp(200 + int32_t(value), 0, 255);
    // A grey, within one level of the value read back from the corner's height.
    EXPECT_EQ(v.color >> 24, 0xFFu);
    EXPECT_EQ(v.color >> 16 & 255u, v.color & 255u);
    EXPECT_EQ(v.color >> 8 & 255u, v.color & 255u);
    EXPECT_NEAR(int(v.color & 255u), grey, 1) << value;
    // A still picture: every cell one whole texture repeat from 0.
    EXPECT_TRUE(v.u == 0.0f || v.u == 1.0f);
    EXPECT_TRUE(v.v == 0.0f || v.v == 1.0f);
  }
}

// ---- shared render targets ----

TEST_F(SceneRenderTest, SharedTargetsGrowOnlyWhenAskedForMore) {
  auto* shared = OrvSharedRenderTarget<2>::GetInstance();
  EXPECT_EQ(shared, OrvSharedRenderTarget<2>::GetInstance());
  NewFrame();
  shared->Begin(512, 512, DX8::IntRect{0, 0, 512, 512});
  shared->End();
  DX8::RenderTarget* first = shared->renderTarget;
  ASSERT_NE(first, nullptr);
  // A smaller pass reuses the same target: its width and height become 256 x 128, while the
  // texture behind it stays 512 wide.
  shared->Begin(256, 128, DX8::IntRect{0, 0, 256, 128});
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, first);
  shared->End();
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, nullptr);
  EXPECT_EQ(shared->renderTarget, first);
  EXPECT_EQ(std::vector<uint32_t>({first->width, first->height, first->textureWidth}),
            std::vector<uint32_t>({256, 128, 512}));

  // Each side is rounded up to a power of two, so 1920 x 1080 needs 2048 x 2048. The target is
  // read through shared again afterwards, since growing may have replaced the one in first.
  shared->Begin(1280, 720, DX8::IntRect{0, 0, 1280, 720});
  shared->End();
  shared->Begin(1920, 1080, DX8::IntRect{0, 0, 1920, 1080});
  shared->End();
  EXPECT_EQ(std::vector<uint32_t>({shared->renderTarget->textureWidth, shared->renderTarget->textureHeight}),
            std::vector<uint32_t>({2048, 2048}));
}

// A shared target's picture lives within a frame: a frame that draws into it keeps its texture for
// the next, one that does not gives the texture back, and the next pass makes the target again.
TEST_F(SceneRenderTest, ASharedTargetNoFrameDrawsIntoGivesItsTextureBack) {
  auto* shared = OrvSharedRenderTarget<2>::GetInstance();
  NewFrame();
  shared->Begin(1920, 1080, DX8::IntRect{0, 0, 1920, 1080});
  shared->End();
  DX8::RenderTarget* drawn = shared->renderTarget;
  ASSERT_NE(drawn, nullptr);
  d3d9::IDirect3DTexture9* texture = drawn->texture;
  ASSERT_NE(texture, nullptr);
  // NewFrame ends the running frame before it begins the next, and that is where it is decided
  // whether the texture stays.
  NewFrame();
  EXPECT_EQ(drawn->texture, texture) << "drawn into by the frame that ended";
  shared->Begin(1280, 720, DX8::IntRect{0, 0, 1280, 720});
  shared->End();
  NewFrame();
  EXPECT_EQ(shared->renderTarget, drawn);
  EXPECT_EQ(drawn->texture, texture) << "a smaller pass keeps the larger texture";
  // No pass used the target in the frame that ends here. The texture goes, but the target object
  // remains, which is why drawn can still be read.
  NewFrame();
  EXPECT_EQ(drawn->texture, nullptr) << "a whole frame went by without the target";
  // Begin has to make the texture again before anything is drawn. The size starts afresh from this
  // request, 640 x 360 rounded up to 1024 x 512, and does not return to the earlier 2048.
  shared->Begin(640, 360, DX8::IntRect{0, 0, 640, 360});
  ASSERT_NE(shared->renderTarget, nullptr);
  ASSERT_NE(shared->renderTarget->texture, nullptr);
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, shared->renderTarget);
  EXPECT_EQ(std::vector<uint32_t>({shared->renderTarget->textureWidth, shared->renderTarget->textureHeight}),
            std::vector<uint32_t>({1024, 512}))
      << "made again at the size asked for";
  shared->End();
  // A target no owner marked as drawn each frame keeps its texture whatever the frames draw.
  DX8::RenderTarget kept(64, 64, false, true, 1);
  // Two frames without a draw into it, which would have cost a shared target its texture.
  NewFrame();
  NewFrame();
  EXPECT_NE(kept.texture, nullptr);
}

TEST_F(SceneRenderTest, TheSceneReleasesTheLightMapAndTheNextPassMakesOne) {
  FloorGrid(1, 1);
  Frame();
  auto* lightMap = OrvSharedRenderTarget<0>::GetInstance();
  ASSERT_NE(lightMap->renderTarget, nullptr);
  EXPECT_EQ(lightMap->renderTarget->width, 256u);
  EXPECT_EQ(lightMap->renderTarget->height, 128u);
  // The scene's end releases the target but not the shared holder, so lightMap stays a valid
  // pointer and can be asked again after the second scene has drawn.
  scene.Reset();
  EXPECT_EQ(lightMap->renderTarget, nullptr);
  scene = new HookedScene("second");
  FloorGrid(1, 1);
  Frame();
  EXPECT_NE(lightMap->renderTarget, nullptr);
}

}  // namespace
}  // namespace DungeonTest
