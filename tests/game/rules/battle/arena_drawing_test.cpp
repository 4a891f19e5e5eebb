// The arena draws floor shapes with the paper texture, the objects flagged to draw on top after the
// scene, the heroes' overhead displays nearest last, and the range rings while they are requested.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "engine/text/font_manager.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "tests/dungeon/scene/scene_render_fixture.h"
#include "tests/game/rules/battle/arena_drawing_fixture.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/engine/text/recording_font.h"

namespace ArenaDrawingTest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Angles compared on the circle.
float AngleGap(float a, float b) { return std::abs(std::remainder(a - b, 2.0f * kPi)); }

// Checks the vertices of one drawn floor shape. The shape may be centred anywhere, so the expected
// centre is passed in rather than taken from the arena.
class FloorShapeTest : public ArenaDrawingTest {
 protected:
  // Each quad runs inner, outer, outer, inner between two angles; the paper coordinates are the
  // floor offsets from the centre over 512.
  void ExpectArcQuads(const std::vector<DrawnQuad>& quads, float cx, float cy, float inner, float outer,
                      uint32_t color, float from, float to) {
    // The step below divides by the number of quads, so an empty list has to stop here. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    ASSERT_FALSE(quads.empty());
    // The angle is shared out evenly: a whole ring from 0 to 2 pi in sixteen quads gives pi/8 for
    // each.
    const float step = (to - from) / static_cast<float>(quads.size());
    for (size_t q = 0; q < quads.size(); ++q) {
      SCOPED_TRACE(q);
      const DrawnQuad& quad = quads[q];
      EXPECT_EQ(quad.state->textures[0], PaperTexture());
      const float radii[4] = {inner, outer, outer, inner};
      // Neighbouring quads share an edge: quad q ends at the angle where quad q + 1 begins. For a
      // sector starting at pi/4 with a step of pi/8, quad 0 has corners at pi/4, pi/4, 3 pi/8 and
      // 3 pi/8.
      const float angles[4] = {from + step * q, from + step * q, from + step * (q + 1), from + step * (q + 1)};
      for (int k = 0; k < 4; ++k) {
        const d3d9::RecordedVertex& v = quad.v[k];
        EXPECT_EQ(v.color, color);
        EXPECT_NEAR(Radius(v, cx, cy), radii[k], 0.01f);
        // A vertex at radius 0 is the tip of a cone and has no meaningful angle, so only its
        // distance is checked. The gap is taken on the circle because Angle gives values from -pi
        // to pi while the expected angles run on to 2 pi.
        if (radii[k] > 0) { EXPECT_LT(AngleGap(Angle(v, cx, cy), angles[k]), 1e-3f); }
        const Vyr::Point2D<float> offset = FloorOffset(v, cx, cy);
        // At 200 to the right of the centre u is 200 / 512 = 0.390625. The texture coordinates
        // follow the floor offset, not the squashed screen position, and are negative left of or
        // above the centre.
        EXPECT_NEAR(v.u, offset.x / 512.0f, 1e-4f);
        EXPECT_NEAR(v.v, offset.y / 512.0f, 1e-4f);
      }
    }
  }
};

// The ring is drawn between a caller's own state changes and a caller's own quad. The quads before
// the last show how the ring was drawn, and the last one shows which states were in force
// afterwards.
TEST_F(FloorShapeTest, ARingIsSixteenPaperQuadsAndLeavesTheStatesAsItFoundThem) {
  NewFrame();
  // Whatever the caller had bound and chosen stays bound after the ring.
  Vyr::StrongRef<Vyr::Texture> other(new Vyr::Texture("other"));
  ASSERT_TRUE(other->CreateEmpty(4, 4));
  // Texture, colour operation and blend mode are all set to something the ring could be seen to
  // disturb. The colour operation is the one the ring has to change for itself and put back.
  DX8::SetTexture(other->GetDeviceTexture());
  DX8::SetColorOperation(3);
  DX8::SetBlendMode(2);
  arena->DrawRing(100.0f, 200.0f, 0x80FF2040u, 700.0f, 900.0f);
  // A plain quad with no state calls before it, so it picks up whatever the ring left behind. It
  // makes the total 16 + 1 = 17.
  DX8::AddQuad(QuadAt(0, 0, 4, 4, 0xFF123456u));
  std::vector<DrawnQuad> quads = Quads();
  ASSERT_EQ(quads.size(), 17u);
  // Copied before pop_back, which would leave a reference to the last element dangling. The state
  // pointer inside the copy stays valid because Quads() stores the shared state in kept.
  const DrawnQuad after = quads.back();
  quads.pop_back();
  ExpectArcQuads(quads, 700.0f, 900.0f, 100.0f, 200.0f, 0x80FF2040u, 0.0f, 2.0f * kPi);
  // Drawn with the texture modulated by the colour alone, in the caller's blending.
  EXPECT_EQ(quads[0].state->StageState(1, d3d9::D3DTSS_COLOROP), d3d9::D3DTOP_DISABLE);
  // The additive destination factor comes from the caller's blend mode 2; the ring sets no
  // blending of its own.
  EXPECT_EQ(quads[0].state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::D3DBLEND_ONE);
  EXPECT_EQ(after.state->textures[0], other->GetDeviceTexture());
  EXPECT_EQ(after.state->StageState(1, d3d9::D3DTSS_COLOROP), d3d9::D3DTOP_MODULATE);
  // The recorded quad shows what reached the device; these two check that the values tracked in
  // GraphicsState agree with it.
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 3);
  EXPECT_EQ(DX8::GraphicsState.blendMode, 2);
  // GraphicsState is global and outlives this test, so the changed modes are set to 1 again for
  // whatever draws next.
  DX8::SetColorOperation(1);
  DX8::SetBlendMode(1);
}

// The shapes are centred on (820, 780), away from the arena's centre at (800, 800). Paper
// coordinates measured from the arena's centre instead of the shape's own would therefore fail.
TEST_F(FloorShapeTest, SectorsAndConesCoverTheirAngleAroundTheDirection) {
  struct Case {
    const char* name;
    bool cone;
    Vyr::Point2D<float> direction;
    float inner, outer, angle;
    size_t quads;
    float from;
  };
  // The from angle is the direction's angle less half the width: facing (0, 1) is pi/2, and a
  // width of pi/2 starts at pi/2 - pi/4 = pi/4. The quad counts fit one quad for each started
  // pi/8: pi/3 is 2.67 steps and takes 3, while 0.2 is about half a step and takes 1.
  const Case cases[] = {
      {"quarter ring sector facing down the floor", false, {0, 1}, 100, 300, kPi / 2, 4, kPi / 4},
      {"cone of pi/3 facing right", true, {1, 0}, 0, 200, kPi / 3, 3, -kPi / 6},
      {"narrow cone facing left", true, {-1, 0}, 0, 370, 0.2f, 1, kPi - 0.1f},
      {"full ring sector", false, {0, -1}, 377, 750, 2 * kPi, 16, -kPi / 2 - kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewFrame();
    // DrawCone takes no inner radius. Its cases have inner 0, so the first and last vertex of each
    // quad are expected to meet at the tip.
    if (c.cone)
      arena->DrawCone(0xA4DEAD60u, {820, 780}, c.direction, c.outer, c.angle);
    else
      arena->DrawRingSector(0xA4DEAD60u, {820, 780}, c.direction, c.inner, c.outer, c.angle);
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), c.quads);
    ExpectArcQuads(quads, 820, 780, c.inner, c.outer, 0xA4DEAD60u, c.from, c.from + c.angle);
    // No texture was bound before the shape, so none may stay bound after it.
    EXPECT_EQ(DX8::GraphicsState.currentTexture, nullptr);
  }
  // No angle, no quads.
  NewFrame();
  arena->DrawCone(0xFFFFFFFFu, {800, 800}, {0, 1}, 200, 0.0f);
  EXPECT_TRUE(Quads().empty());
}

// ---- a whole frame ----

class ArenaFrameTest : public ArenaDrawingTest {
 protected:
  // Puts a painted object in the arena and hands back a reference for the test to hold. EXPECT is
  // used because ASSERT returns without a value and cannot stand in a function that returns one.
  Vyr::StrongRef<DungeonTest::PaintedObj> Paint(float x, float y, uint32_t flags, uint32_t colour) {
    Vyr::StrongRef<DungeonTest::PaintedObj> o(new DungeonTest::PaintedObj(x, y, flags, colour));
    EXPECT_TRUE(arena->InsertDungObj(o.Get(), false));
    return o;
  }
  // Renders one frame and returns its quads. Quads() clears the device log, so a second call
  // reports the second frame alone.
  std::vector<DrawnQuad> Frame() {
    NewFrame();
    arena->Render(0.016f);
    return Quads();
  }
};

TEST_F(ArenaFrameTest, ObjectsOnTopDrawOnceAfterTheSceneInPassOrder) {
  constexpr uint32_t kOnTop = 0x400000u;
  constexpr uint32_t kAllPasses = 0x08 | 0x10 | 0x20 | 0x200;
  // The nearer object would draw after the farther one in the scene; on top it draws last anyway.
  auto below = Paint(800, 900, kAllPasses, 0xFF0A0000u);
  auto above = Paint(800, 700, kAllPasses | kOnTop, 0xFF0B0000u);
  auto topOnly = Paint(810, 720, 0x200 | kOnTop, 0xFF0C0000u);
  // The second frame would show objects drawn twice if the list of those on top were carried over
  // from the first.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    std::vector<std::pair<uint32_t, const d3d9::DrawState*>> marks;
    for (const DrawnQuad& q : Frame()) {
      // The painted colour carries the identity: for 0xFF0B0004 the alpha is FF, the red byte 0B
      // names the object, green is zero and the low byte 04 is the pass. The filter drops quads
      // that don't fit this pattern.
      const uint32_t c = q.v[0].color, id = c >> 16 & 0xFFu;
      if (c >> 24 == 0xFFu && id >= 0x0Au && id <= 0x0Cu && (c & 0xFF00u) == 0) marks.emplace_back(c, q.state);
    }
    // 0x03 back, 0x01 main, 0x02 front, 0x04 top.
    const std::vector<uint32_t> expected = {0xFF0A0003u, 0xFF0A0001u, 0xFF0A0002u, 0xFF0A0004u, 0xFF0B0003u,
                                            0xFF0B0001u, 0xFF0B0002u, 0xFF0B0004u, 0xFF0C0004u};
    std::vector<uint32_t> colours;
    for (const auto& [colour, state] : marks) colours.push_back(colour);
    // Comparing the whole list checks order and number together: an on-top object drawn in the
    // scene as well would add entries. The third object has the 0x200 pass alone and so leaves one
    // mark.
    EXPECT_EQ(colours, expected);
    // They draw on the floor, as the scene's objects do.
    ASSERT_EQ(marks.size(), expected.size());
    // The first mark was drawn with the scene and the last one on top, so equal matrices mean both
    // used the same transform. The size check before it keeps front() and back() off an empty
    // list.
    EXPECT_EQ(std::memcmp(&marks.back().second->view, &marks.front().second->view, sizeof(d3d9::D3DXMATRIX)), 0);
  }
}

// Adds the indicator's texture and hero figures to the frame test. The texture is recognisable in
// the recorded quads, which is how the tests pick out the overheads.
class OverheadTest : public ArenaFrameTest {
 protected:
  void SetUp() override {
    ArenaFrameTest::SetUp();
    gui = new Vyr::Texture(DskBlockIndicator::kTexture);
    ASSERT_TRUE(gui->CreateEmpty(64, 64));
    // The returned index 1 is the sprite that Hero() assigns to spriteA.
    ASSERT_EQ(gui->AddSpriteEx(0, 0, 8, 8, 4, 4), 1);
    Vyr::TextureManager::Get()->InsertObject(gui.Get());
  }
  // Figures go before the heroes they were created from, and both go before the base class resets
  // the arena.
  void TearDown() override {
    figures.clear();
    heroes.clear();
    gui.Reset();
    ArenaFrameTest::TearDown();
  }
  // A hero figure on the board whose block indicator is fully shown.
  DskCharacterObj* Hero(float px, float py) {
    heroes.emplace_back(new BattleTest::TestHero());
    figures.push_back(arena->CreateCharacterObj(heroes.back().Get()));
    DskCharacterObj* figure = figures.back().Get();
    figure->SetPos(px, py);
    figure->blockIndicator.Init();
    figure->blockIndicator.spriteA = 1;
    figure->blockIndicator.SetBlock(4, 0);
    // One whole second in a single step, enough to bring the indicator to its fully shown
    // position.
    figure->blockIndicator.Update(1.0f);
    return figure;
  }

  Vyr::StrongRef<Vyr::Texture> gui;
  std::vector<Vyr::StrongRef<BattleTest::TestHero>> heroes;
  std::vector<Vyr::StrongRef<DskCharacterObj>> figures;
};

TEST_F(OverheadTest, OverheadsDrawAtTheScreenAnchorsNearestHeroLast) {
  // Created out of depth order; not in the scene, so only their overheads draw.
  DskCharacterObj* nearest = Hero(700, 900);
  DskCharacterObj* farthest = Hero(800, 700);
  DskCharacterObj* middle = Hero(900, 800);
  // Lifts this overhead to 800 - 150 = 650, above the farthest hero's 700. The expected order
  // still puts it second, so depth has to come from the floor position and not from the lifted
  // anchor.
  middle->heightOffset = 150.0f;
  middle->predictedTotal = 7;  // the indicator moves aside for the number
  std::vector<Vyr::Point2D<float>> drawn;
  for (const DrawnQuad& q : Frame()) {
    // The frame holds other quads too; only those with the indicator's texture count.
    if (q.state->textures[0] != gui->GetDeviceTexture()) continue;
    // Corners 0 and 2 lie opposite each other, so their average is the middle of the icon.
    // OnScreen applies the draw's own transform, which makes the result comparable with
    // WorldToScreen.
    const Vyr::Point2D<float> a = q.OnScreen(0), c = q.OnScreen(2);
    drawn.push_back({(a.x + c.x) / 2, (a.y + c.y) / 2});
  }
  ASSERT_EQ(drawn.size(), 3u);
  const DskCharacterObj* order[] = {farthest, middle, nearest};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const DskCharacterObj* f = order[i];
    const Vyr::Point2D<float> anchor = arena->WorldToScreen(f->x, f->y - f->heightOffset);
    // Only the middle hero has a predicted number, so only its icon is expected 16 further left.
    const float aside = f->predictedTotal ? 16.0f : 0.0f;
    // The icon's middle sits 8 above the display point.
    EXPECT_NEAR(drawn[i].x, anchor.x + f->displayOffset.x - aside, 0.01f);
    EXPECT_NEAR(drawn[i].y, anchor.y + f->displayOffset.y - 8.0f, 0.01f);
  }
}

TEST_F(OverheadTest, APredictedHitShowsItsNumberColouredBySeverityAndALethalOneBlinks) {
  Vyr::StrongRef<TextTest::RecordingFont> font(new TextTest::RecordingFont(DskBlockIndicator::kFont));
  // Registered under the indicator's font name, so that the drawing code finds the recording font
  // when it looks the name up.
  Vyr::FontManager::Get()->InsertObject(font.Get());
  DskCharacterObj* hero = Hero(700, 900);  // its indicator fully shown
  struct Case {
    int32_t total, severity;
    float pulse, fadeB;
    const char* text;  // empty: no number
    uint32_t alpha, colour;
  };
  // The text is cut off at 9999, and severity 2 adds an exclamation mark. Alpha follows fadeB, so
  // 0.5 gives 127. With severity 2 it also follows the pulse: full at 0.25, gone at 0.5, and 127
  // at 0.375, halfway between the two.
  const Case cases[] = {
      {7, 0, 0.0f, 1.0f, "-7", 255, 0xC8C8C8},
      {12000, 1, 0.0f, 1.0f, "-9999", 255, 0xFF4040},
      {7, 0, 0.0f, 0.5f, "-7", 127, 0xC8C8C8},
      {30, 2, 0.0f, 1.0f, "-30!", 255, 0xFF4040},  // the blink's ends are fully shown
      {30, 2, 0.25f, 1.0f, "-30!", 255, 0xFF4040},
      {30, 2, 0.5f, 1.0f, "-30!", 0, 0xFF4040},     // and its middle hidden
      {30, 2, 0.375f, 1.0f, "-30!", 127, 0xFF4040},
      {0, 0, 0.0f, 1.0f, "", 0, 0},
      {-4, 0, 0.0f, 1.0f, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " at severity " << c.severity << ", pulse " << c.pulse);
    hero->predictedTotal = c.total;
    hero->predictedSeverity = c.severity;
    hero->pulse = c.pulse;
    hero->fadeB = c.fadeB;
    font->texts.clear();
    hero->DrawOverhead(500, 400);
    // The block's own number follows the damage number.
    std::vector<TextTest::RecordingFont::Text> numbers;
    for (const auto& t : font->texts)
      if (t.text != "4") numbers.push_back(t);
    // Totals of zero and below show no number, so there is no position or colour left to check.
    if (*c.text == 0) {
      EXPECT_TRUE(numbers.empty());
      continue;
    }
    // Each number is drawn three times: two copies in 0xFF6464, one to the left and one to the
    // right, and then the text in its severity colour over them.
    ASSERT_EQ(numbers.size(), 3u);
    // The shown indicator slides the box 18 right of the display point, 6 up.
    const float cx = 500 + hero->displayOffset.x + 18, cy = 400 + hero->displayOffset.y - 6;
    const float shifts[] = {-1, 1, 0};
    const uint32_t colours[] = {0xFF6464, 0xFF6464, c.colour};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(numbers[i].text, c.text);
      EXPECT_FLOAT_EQ(numbers[i].scale, 1.2f);
      EXPECT_NEAR((numbers[i].rect.left + numbers[i].rect.right) / 2, cx + shifts[i], 1e-3f);
      EXPECT_NEAR((numbers[i].rect.top + numbers[i].rect.bottom) / 2, cy, 1e-3f);
      EXPECT_FLOAT_EQ(numbers[i].rect.right - numbers[i].rect.left, 40.0f);
      EXPECT_FLOAT_EQ(numbers[i].rect.bottom - numbers[i].rect.top, 24.0f);
      EXPECT_EQ(numbers[i].colour & 0xFFFFFFu, colours[i]);
      // Half of 255 is 127.5, so a difference of one is allowed for rounding.
      EXPECT_NEAR(double(numbers[i].colour >> 24), double(c.alpha), 1.0);
    }
  }
  // The font manager is shared between tests, so the recording font must not stay registered under
  // this name.
  Vyr::FontManager::Get()->RemoveObject(font.Get());
}

// ---- range rings ----

TEST_F(ArenaDrawingTest, RangeRingsShowOnlyWhileRequested) {
  Vyr::StrongRef<DskSectorPartitionRendererObj> partition(new DskSectorPartitionRendererObj);
  partition->SetPos(kCentre, kCentre);
  ASSERT_TRUE(arena->InsertDungObj(partition.Get(), false));
  struct Case {
    int ring;
    float inner, outer;
  };
  for (const Case c : {Case{0, 100, 370}, Case{1, 377, 750}}) {
    SCOPED_TRACE(c.ring);
    arena->RequestRangeRing(c.ring);
    arena->Update(0.05f);
    // This reference keeps the ring alive after the arena lets go of it, so its fade and scene
    // state can still be read below.
    Vyr::StrongRef<DskConeRendererObj> ring(Vyr::Cast<DskConeRendererObj>(arena->GetRangeRingRenderer(c.ring)));
    ASSERT_NE(ring.Get(), nullptr);
    EXPECT_EQ(arena->GetRangeRingRenderer(1 - c.ring), nullptr);
    // Update has used up the request, which is why it must be made again before the next frame.
    EXPECT_FALSE(arena->IsRangeRingRequested(c.ring));
    EXPECT_TRUE(ring->IsInScene());
    EXPECT_EQ(ring->apexX, kCentre);
    EXPECT_EQ(ring->apexY, kCentre);
    EXPECT_EQ(ring->directionX, 0.0f);
    EXPECT_EQ(ring->directionY, -1.0f);
    EXPECT_FLOAT_EQ(ring->width, 2 * kPi);
    EXPECT_EQ(ring->innerRadius, c.inner);
    EXPECT_EQ(ring->outerRadius, c.outer);
    EXPECT_EQ(ring->color.argb, 0xA4DEAD60u);
    EXPECT_EQ(ring->fade.owner.Get(), partition.Get());
    // A negative life means the ring isn't running out; when the requests stop it is set to 0.
    EXPECT_LT(ring->fade.life, 0.0f);
    // Requested again: the same ring stays.
    arena->RequestRangeRing(c.ring);
    arena->Update(0.05f);
    EXPECT_EQ(arena->GetRangeRingRenderer(c.ring), ring.Get());
    // Not requested: it fades out and leaves the board.
    arena->Update(0.05f);
    // The arena forgets the ring at once, although the object is still fading in the scene. The
    // next case relies on this when it expects the other ring to be null.
    EXPECT_EQ(arena->GetRangeRingRenderer(c.ring), nullptr);
    EXPECT_EQ(ring->fade.life, 0.0f);
    // Ten steps of 0.05 give the fade half a second to finish.
    for (int frame = 0; frame < 10; ++frame) arena->Update(0.05f);
    EXPECT_FALSE(ring->IsInScene());
  }
  arena->RemoveDungObj(partition.Get(), 0.0f);
}

}  // namespace
}  // namespace ArenaDrawingTest
