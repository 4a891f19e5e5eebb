// Shockwave and sound-wave rings: their start, timing and removal, the ring's colours and texture
// coordinates by element, the parts over a wall gap, and the glow.
#include <cmath>
#include <string>

#include "game/rules/presentation/shockwave_obj.h"
#include "game/rules/presentation/soundwave_obj.h"
#include "tests/dungeon/scene/scene_render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using DungeonTest::ManagedSound;

// Fixture that provides what a wave looks up, which is its ring texture, glow sprite and four
// sounds, along with a floor for the rings to pass over.
class WaveRingsTest : public DungeonTest::SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    rings = new Vyr::Texture(DskShockwaveObj::kTexture);
    rings->CreateEmpty(64, 64);
    // Init finds the ring texture by name through the manager, so it has to be registered there
    // before any wave is initialised.
    Vyr::TextureManager::Get()->InsertObject(rings.Get());
    while (sprites->GetSpriteCount() <= DskShockwaveObj::kGlowSprite) sprites->AddSprite(0, 0, 16, 16);
    for (const char* name : {"sound_emw\\shockw.ogg", "sound_emw\\shockw_fire.ogg", "sound_emw\\shockw_ice.ogg",
                             "sound_emw\\shockw_poison.ogg"})
      soundsHeld.push_back(ManagedSound(name));
    FloorGrid(3, 3);
    // The waves stand at the camera: their sounds are heard.
    scene->viewLeft = 0;
    scene->viewRight = 1000;
    scene->cameraX = scene->cameraY = 600;
  }
  // The sounds and the texture are released while the base fixture still stands.
  void TearDown() override {
    soundsHeld.clear();
    rings.Reset();
    SceneRenderTest::TearDown();
  }
  // The result of Init is deliberately not checked, because one test passes a size that Init
  // refuses. The wave goes into the scene either way, so its first update can be observed.
  Vyr::StrongRef<DskShockwaveObj> Wave(uint8_t element, int32_t size = 4, float sizeModifier = 0) {
    Vyr::StrongRef<DskShockwaveObj> wave(new DskShockwaveObj);
    wave->Init(sizeModifier, element, size, 0, 600, 600);
    EXPECT_TRUE(scene->InsertDungObj(wave.Get(), false));
    return wave;
  }
  // The vertices drawn by one pass of an object, in order.
  template <class Draw>
  std::vector<d3d9::RecordedVertex> Drawn(Draw draw) {
    NewFrame();
    draw();
    // Quads may still be waiting in the batch, so it is flushed before the device's recorded calls
    // are read.
    DX8::FlushBatch(false);
    std::vector<d3d9::RecordedVertex> out;
    for (const d3d9::RecordedCall* call : device->Draws())
      out.insert(out.end(), call->vertices.begin(), call->vertices.end());
    return out;
  }
  std::vector<std::string> Pending() {
    std::vector<std::string> names;
    for (const auto& [sound, request] : scene->GetPendingSounds()) names.push_back(sound->GetName());
    return names;
  }

  Vyr::StrongRef<Vyr::Texture> rings;
  std::vector<Vyr::StrongRef<Vyr::Sound>> soundsHeld;
};

TEST_F(WaveRingsTest, SizeAndElementSetTheRadiusTheRateAndTheGlow) {
  struct Case {
    float sizeModifier;
    uint8_t element;
    int32_t size;
    float speedModifier;
    float radius, rate;
    bool glow;
  };
  // The size picks a base radius to which the modifier is added, and the rate is the element's
  // speed plus its modifier, divided by that radius. Row three: 800 + 50 = 850 and (850 + 150) /
  // 850. With a rate of 700 / 350 = 2 the ring is fully grown after half a second.
  const Case cases[] = {
      {0, 0, 4, 0, 350, 700.0f / 350, false},     {0, 1, 1, 0, 100, 1100.0f / 100, true},
      {50, 2, 7, 150, 850, 1000.0f / 850, true},    {-50, 3, 2, 0, 100, 800.0f / 100, true},
      {0, 1, 5, -100, 500, 1000.0f / 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "element " << int(c.element) << " size " << c.size);
    DskShockwaveObj wave;
    EXPECT_TRUE(wave.Init(c.sizeModifier, c.element, c.size, c.speedModifier, 10, 20));
    EXPECT_FLOAT_EQ(wave.maximumRadius, c.radius);
    EXPECT_FLOAT_EQ(wave.rate, c.rate);
    EXPECT_EQ(wave.x, 10);
    EXPECT_EQ(wave.y, 20);
    // The coloured elements carry one more flag bit, 0x400, than the plain wave.
    EXPECT_EQ(wave.flags, c.glow ? 0x460u : 0x060u);
    EXPECT_EQ(wave.progress, 0);
    EXPECT_EQ(wave.GetTexture(), rings.Get());
    for (float v : wave.visibility) EXPECT_EQ(v, 1.0f);
  }
  // Indices outside the tables are refused before they are looked up.
  struct Bad {
    uint8_t element;
    int32_t size;
  };
  // Elements 0 to 3 and sizes 0 to 7 are valid, so these rows go just past each end, plus the
  // largest byte.
  for (const Bad& b : {Bad{4, 1}, Bad{255, 1}, Bad{0, 8}, Bad{0, -1}}) {
    VyrTest::LogCapture log;
    DskShockwaveObj wave;
    EXPECT_FALSE(wave.Init(0, b.element, b.size, 0, 0, 0));
    EXPECT_TRUE(log.Contains("DskShockwaveObj::Init"));
    // A refused Init leaves the radius at 0, which is the state the next test relies on for
    // removing the wave.
    EXPECT_EQ(wave.maximumRadius, 0);
  }
}

TEST_F(WaveRingsTest, AWaveWithoutRadiusLeavesAtOnceWithoutSoundOrRing) {
  struct Case {
    const char* what;
    int32_t size;
    float sizeModifier;
  };
  // Size 1 has a radius of 100, so the modifiers -100 and -150 give 0 and -50. Size 9 is refused
  // by Init and never gets a radius.
  for (const Case& c : {Case{"size 0", 0, 0}, Case{"shrunk to nothing", 1, -100}, Case{"below nothing", 1, -150},
                        Case{"outside the table", 9, 0}}) {
    SCOPED_TRACE(c.what);
    VyrTest::LogCapture log;
    auto wave = Wave(0, c.size, c.sizeModifier);
    // The rate is a speed divided by the radius, so it stays 0 here instead of dividing by zero or
    // turning negative.
    EXPECT_EQ(wave->rate, 0);
    wave->UpdateObj(0.016f, scene.Get());
    EXPECT_FALSE(wave->IsInScene());
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(Drawn([&] { wave->RenderBack(0.016f, scene.Get()); }).empty());
  }
}

TEST_F(WaveRingsTest, TheWaveWaitsOutItsDelayThenSoundsByElementAndLeavesAtTheEnd) {
  const char* sounds[] = {"sound_emw\\shockw.ogg", "sound_emw\\shockw_fire.ogg", "sound_emw\\shockw_ice.ogg",
                          "sound_emw\\shockw_poison.ogg"};
  for (uint8_t element = 0; element < 4; ++element) {
    SCOPED_TRACE(int(element));
    auto wave = Wave(element);
    // Negative progress is a delay in plain seconds, not scaled by the rate: the plain wave's rate
    // is 2, yet 0.05 s moves it only from -0.1 to -0.05.
    wave->progress = -0.1f;
    wave->UpdateObj(0.05f, scene.Get());
    EXPECT_FLOAT_EQ(wave->progress, -0.05f);
    // This step would carry the progress to 0.05, but it stops at 0 and the surplus is dropped.
    // The wave therefore always starts running from the same point, and the sound waits for the
    // next update.
    wave->UpdateObj(0.1f, scene.Get());
    EXPECT_EQ(wave->progress, 0.0f) << "the delay ends on exactly 0";
    EXPECT_TRUE(Pending().empty());
    // The first running update starts at a small step, whatever the frame's.
    wave->UpdateObj(0.001f, scene.Get());
    // The update that leaves 0 adds a fixed 0.006 to the frame's own share. For the plain wave
    // that is 0.006 + 0.001 * 2 = 0.008.
    EXPECT_FLOAT_EQ(wave->progress, 0.006f + 0.001f * wave->rate);
    EXPECT_EQ(Pending(), std::vector<std::string>{sounds[element]});
    // Empties the pending list, so a sound found in it later must have been started again.
    scene->FlushDungSounds(0.016f);
    wave->UpdateObj(0.0f, scene.Get());
    EXPECT_TRUE(Pending().empty()) << "a frame without time starts nothing again";
    // The time that brings the progress to 1.2, where the wave must still be in the scene. The
    // update after it adds 0.1, and by 1.3 the wave must be gone.
    const float step = (1.2f - wave->progress) / wave->rate;
    wave->UpdateObj(step, scene.Get());
    EXPECT_TRUE(wave->IsInScene());
    EXPECT_TRUE(Pending().empty()) << "the sound plays once";
    wave->UpdateObj(0.1f / wave->rate, scene.Get());
    EXPECT_FALSE(wave->IsInScene());
  }
}

TEST_F(WaveRingsTest, TheRingIsColouredAndTexturedByElementAndFadesInItsSecondHalf) {
  struct Case {
    uint8_t element;
    float progress;
    uint32_t inner, outer;  // colours at full strength
    float uOut, uIn, repeats, vOffset, thickness;
    float fade;
  };
  // The outer colour of the fire ring darkens as it grows. At 0.25 green is 255 - 32 = 223 and
  // blue 128 - 16 = 112; at 0.75 they are 159 and 80.
  auto fire = [](float p) {
    return 0xFFFF0000u | (uint32_t(255 - int(p * 128)) << 8) | uint32_t(128 - int(p * 64));
  };
  // The fade column is 1 up to half the progress and 2 * (1 - progress) after it, so 0.75 gives
  // 0.5 and 0.9 gives 0.2. The fire texture also slides along the ring by the progress itself.
  const Case cases[] = {
      {1, 0.25f, 0xFFFF0000u, fire(0.25f), 0.51f, 0.99f, 10, 0.25f, 0.3f, 1.0f},
      {1, 0.75f, 0xFFFF0000u, fire(0.75f), 0.51f, 0.99f, 10, 0.75f, 0.3f, 0.5f},
      {2, 0.4f, 0xFF0000FFu, 0xFF80FFFFu, 0.01f, 0.24f, 5, 0, 0.3f, 1.0f},
      {3, 0.5f, 0xFF408000u, 0xFF80FF20u, 0.26f, 0.49f, 3, 0.1f * std::sin(1.56f * 0.5f), 0.4f, 1.0f},
      {0, 0.9f, 0xC3FFE1B9u, 0xC3FFFFFFu, 0.26f, 0.49f, 12, 0, 0.25f, 0.2f},
  };
  // Only the alpha byte is scaled, and the result is cut to a whole number: 0xFF at a fade of 0.5
  // becomes 127.
  auto faded = [](uint32_t colour, float f) {
    return (colour & 0xFFFFFFu) | (uint32_t(float(colour >> 24) * f) << 24);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "element " << int(c.element) << " at " << c.progress);
    auto wave = Wave(c.element);
    wave->progress = c.progress;
    const auto v = Drawn([&] { wave->RenderBack(0.016f, scene.Get()); });
    ASSERT_EQ(v.size(), 4u * DskShockwaveObj::kPoints);
    // The inner edge as a share of the outer radius. The band widens slightly as the ring grows:
    // for fire at 0.25 it is 1 - 0.3 - 0.025 = 0.675.
    const float k = 1.0f - c.thickness - 0.1f * c.progress;
    for (int q = 0; q < DskShockwaveObj::kPoints; ++q) {
      SCOPED_TRACE(q);
      const d3d9::RecordedVertex* quad = &v[4 * q];
      // previous inner, previous outer, current outer, current inner
      const float vPrev = c.vOffset + c.repeats * float(q) / 32, vCur = c.vOffset + c.repeats * float(q + 1) / 32;
      // The angle of the quad's current point, wrapped so that the last quad ends at point 0. The
      // recorded vertices lie on a circle of radius 1, with point 0 at (0, -1) and point 8 at (-1,
      // 0).
      const float a = float((q + 1) % 32) * 6.2831855f / 32;
      EXPECT_NEAR(quad[2].x, -std::sin(a), 1e-5f);
      EXPECT_NEAR(quad[2].y, -std::cos(a), 1e-5f);
      EXPECT_NEAR(quad[3].x, -k * std::sin(a), 1e-5f);
      EXPECT_NEAR(quad[3].y, -k * std::cos(a), 1e-5f);
      // A quad's previous inner vertex must equal the current inner vertex of the quad before it,
      // or the ring would show gaps. The first quad has none before it and is compared with
      // itself.
      EXPECT_EQ(quad[0].x, q ? v[4 * q - 1].x : quad[0].x);
      for (int e : {0, 3}) {
        EXPECT_EQ(quad[e].color, faded(c.inner, c.fade));
        EXPECT_FLOAT_EQ(quad[e].u, c.uIn);
      }
      for (int e : {1, 2}) {
        EXPECT_EQ(quad[e].color, faded(c.outer, c.fade));
        EXPECT_FLOAT_EQ(quad[e].u, c.uOut);
      }
      EXPECT_NEAR(quad[0].v, vPrev, 1e-5f);
      EXPECT_NEAR(quad[2].v, vCur, 1e-5f);
    }
    // The angle wraps to 0 on the last quad but the texture coordinate must not, or the whole
    // texture would be squeezed backwards into that quad.
    EXPECT_NEAR(v.back().v, c.vOffset + c.repeats, 1e-5f) << "the last quad closes the ring at one full turn";
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1) << "normal blending is restored";
  }
  // Nothing outside the growing part of the wave's life.
  auto wave = Wave(1);
  // The ring is drawn only strictly between 0 and 1, although the wave itself stays in the scene
  // beyond 1.
  for (float p : {0.0f, 1.0f, 1.1f, -0.2f}) {
    wave->progress = p;
    EXPECT_TRUE(Drawn([&] { wave->RenderBack(0.016f, scene.Get()); }).empty()) << p;
  }
}

TEST_F(WaveRingsTest, ARingOverAWallGapLosesThatPartWithinATenthAndRegainsItWithinTwoTenths) {
  auto wave = Wave(0);
  wave->SetPos(750, 450);
  // The radius is 0.4 * 350 = 140, and a point on the diagonal lies 140 * 0.707 = 99 away on each
  // axis.
  wave->progress = 0.4f;  // radius 140
  // Point 28 (angle 7/4 pi) is tested at (750 + 99, 450 - 99) = (849, 351), in sector (2, 0), made a
  // gap; points 4 at (651, 351) and 20 at (849, 549) stay over floor.
  scene->GetCell(2, 0)->floor = 0;
  const uint32_t full = 0xC3u;
  auto alphaOf = [](const d3d9::RecordedVertex& vertex) { return vertex.color >> 24; };
  // Only RenderBack is called, so the progress and the points stay where they are while each
  // call's time moves the visibility. Here 0.05 s of the 0.1 s loss takes half: 195 * 0.5 is cut
  // to 97.
  auto frame = Drawn([&] { wave->RenderBack(0.05f, scene.Get()); });
  // Vertex 2 of a quad is its current outer point, and quad q ends at point q + 1, so quad 27
  // shows point 28. Quads 3 and 19 show points 4 and 20 in the same way.
  EXPECT_EQ(alphaOf(frame[4 * 27 + 2]), uint32_t(full * 0.5f));
  EXPECT_EQ(alphaOf(frame[4 * 3 + 2]), full);
  EXPECT_EQ(alphaOf(frame[4 * 19 + 2]), full);
  frame = Drawn([&] { wave->RenderBack(0.05f, scene.Get()); });
  EXPECT_EQ(alphaOf(frame[4 * 27 + 2]), 0u) << "gone after 0.1 s";
  EXPECT_EQ(alphaOf(frame[4 * 27 + 3]), 0u);
  EXPECT_EQ(alphaOf(frame[4 * 28 + 0]), 0u) << "the next quad starts from the same point";
  EXPECT_EQ(alphaOf(frame[4 * 3 + 2]), full);
  // With the floor back the same point recovers at half the speed it was lost, so 0.1 s brings
  // back only half.
  scene->GetCell(2, 0)->floor = 1;
  frame = Drawn([&] { wave->RenderBack(0.1f, scene.Get()); });
  EXPECT_EQ(alphaOf(frame[4 * 27 + 2]), uint32_t(full * 0.5f));
  frame = Drawn([&] { wave->RenderBack(0.1f, scene.Get()); });
  EXPECT_EQ(alphaOf(frame[4 * 27 + 2]), full) << "back after 0.2 s";
}

TEST_F(WaveRingsTest, FireIceAndPoisonGlowUntilTheEndAndThePlainWaveDoesNot) {
  struct Case {
    uint8_t element;
    float progress;
    uint32_t colour;
  };
  // The glow outlasts the ring, which stops at 1. Its alpha falls from 255 at 0.5 to 127 at 1.0
  // and 25 at 1.2.
  const Case cases[] = {{1, 0.5f, 0xFFFF6416u}, {2, 1.0f, 0x7F0840FFu}, {3, 1.2f, 0x1980FF20u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.element));
    auto wave = Wave(c.element);
    wave->progress = c.progress;
    // The glow sprite grows with the ring. At 0.5 of a radius of 350 the scale is 175 / 35 = 5.
    const float scale = c.progress * wave->maximumRadius / 35.0f;
    const auto expected = Drawn([&] {
      sprites->DrawEx(DskShockwaveObj::kGlowSprite, 600, 600, 0, scale, scale, 0, c.colour);
    });
    // If the reference drawing were empty, the comparison below would pass without checking
    // anything.
    ASSERT_FALSE(expected.empty());
    const auto drawn = Drawn([&] { wave->RenderLight(0.016f, scene.Get()); });
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x);
      EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y);
      EXPECT_EQ(drawn[i].color, c.colour);
    }
    wave->progress = DskShockwaveObj::kEnd;
    EXPECT_TRUE(Drawn([&] { wave->RenderLight(0.016f, scene.Get()); }).empty());
  }
  auto plain = Wave(0);
  plain->progress = 0.5f;
  EXPECT_FALSE(plain->HasFlags(EmwDungObj::FLAG_LIGHT_PASS));
  // The plain wave is not marked for the light pass, and it draws nothing even when that pass is
  // called directly.
  EXPECT_TRUE(Drawn([&] { plain->RenderLight(0.016f, scene.Get()); }).empty());
}

TEST_F(WaveRingsTest, TheSoundWaveDrawsSixtyFourPointsWhereBothItsEdgeAndInnerPointAreOverFloor) {
  // Sectors in a row: the wave in the first, its ring's right side crossing the second into the third.
  scene->AllocateGrid(3, 1);
  Vyr::StrongRef<DskSoundwaveObj> wave(new DskSoundwaveObj);
  // No Init is called on this wave, so its texture, radius, rate and segment factors are all set
  // by hand.
  wave->SetPos(200, 200);
  wave->SetTexture(rings.Get());
  wave->maximumRadius = 1750;
  // Point 48 of 64 is three quarters of a turn, which points straight to the right: 200 + 700 =
  // 900. The inner test point lies at 0.85 of the radius, 200 + 595 = 795, while the inner edge is
  // drawn at 0.7.
  wave->progress = 0.4f;  // radius 700: point 48 at x 900, its inner test point at 795
  wave->rate = 1.0f;
  for (float& f : wave->segmentFactor) f = 1.0f;
  const uint32_t colours[4][2] = {
      {0xFFFF0000u, 0xFFFF0000u}, {0xFFFF00FFu, 0xFFFF00FFu}, {0xFFC8CD00u, 0xFFFFF540u}, {0xFFFFFFFFu, 0xFFFFC820u}};
  struct Case {
    uint8_t second, third;
    bool visible;
  };
  // In the second row the inner test point is over a gap, in the third the outer one. Either is
  // enough to hide the point.
  for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
    for (int type = 0; type < 4; ++type) {
      SCOPED_TRACE(::testing::Message() << "floor " << int(c.second) << int(c.third) << " type " << type);
      scene->GetCell(0, 0)->floor = 1;
      scene->GetCell(1, 0)->floor = c.second;
      scene->GetCell(2, 0)->floor = c.third;
      wave->type = type;
      // A hidden case leaves the visibility at 0, so it is reset to full for the next one. The 0.2
      // s frame is long enough to lose it all in one call.
      for (float& v : wave->visibility) v = 1.0f;
      const auto v = Drawn([&] { wave->RenderBack(0.2f, scene.Get()); });
      ASSERT_EQ(v.size(), 4u * DskSoundwaveObj::kPoints);
      const d3d9::RecordedVertex* quad = &v[4 * 47];  // ends at point 48
      EXPECT_EQ(quad[2].color, c.visible ? colours[type][1] : colours[type][1] & 0xFFFFFFu);
      EXPECT_EQ(quad[3].color, c.visible ? colours[type][0] : colours[type][0] & 0xFFFFFFu);
      EXPECT_FLOAT_EQ(quad[2].u, 0.0f);
      EXPECT_FLOAT_EQ(quad[3].u, 1.0f);
      EXPECT_NEAR(quad[3].x, 0.7f, 1e-5f);
      EXPECT_NEAR(quad[2].v, 48.0f / 64, 1e-5f);
    }
  }
  // Segment factors scale each point after its rise; point 0 takes its factor twice. The whole ring
  // over floor now.
  FloorGrid(5, 5);
  wave->SetPos(1000, 1000);
  // Starting from 0, the 0.2 s frame lifts every point to 1 before the factors apply. Point 0 ends
  // at 1 * 0.5 * 0.5 = 0.25 and point 16 at 0, while point 1 keeps 1.
  for (float& v : wave->visibility) v = 0.0f;
  wave->segmentFactor[0] = 0.5f;
  wave->segmentFactor[16] = 0.0f;
  wave->type = 3;
  const auto v = Drawn([&] { wave->RenderBack(0.2f, scene.Get()); });
  EXPECT_FLOAT_EQ(wave->visibility[0], 0.25f);
  EXPECT_EQ(wave->visibility[16], 0.0f);
  EXPECT_FLOAT_EQ(wave->visibility[1], 1.0f);
  // Vertex 1 is the first quad's previous outer corner, which is point 0, so its alpha is 255 *
  // 0.25, cut to 63.
  EXPECT_EQ(v[1].color >> 24, uint32_t(255 * 0.25f));
  // Outside its growing part, without a texture or of an unknown type nothing is drawn.
  wave->type = 4;
  EXPECT_TRUE(Drawn([&] { wave->RenderBack(0.2f, scene.Get()); }).empty());
  wave->type = 0;
  wave->SetTexture(nullptr);
  EXPECT_TRUE(Drawn([&] { wave->RenderBack(0.2f, scene.Get()); }).empty());
  // It leaves at the end of its life.
  ASSERT_TRUE(scene->InsertDungObj(wave.Get(), false));
  // At a rate of 1 the progress goes from 0.4 to 1.2, where the wave must still be present, and
  // then to 1.3, where it must be gone.
  wave->UpdateObj(0.8f, scene.Get());
  EXPECT_TRUE(wave->IsInScene());
  wave->UpdateObj(0.1f, scene.Get());
  EXPECT_FALSE(wave->IsInScene());
}

}  // namespace
