// The sector partition on the floor: two ring parts per sector, built around the arena centre,
// sweeping open and sliding in as a sector appears, glowing additively while it flashes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "game/rules/board/sector_partition_renderer_obj.h"
#include "tests/game/rules/battle/arena_drawing_fixture.h"

namespace ArenaDrawingTest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class SectorPartitionDrawTest : public ArenaDrawingTest {
 protected:
  void SetUp() override {
    ArenaDrawingTest::SetUp();
    partition = new DskSectorPartitionRendererObj;
    partition->SetPos(kCentre, kCentre);
    ASSERT_TRUE(arena->InsertDungObj(partition.Get(), false));
  }
  void TearDown() override {
    if (partition->IsInScene()) arena->RemoveDungObj(partition.Get(), 0.0f);
    partition.Reset();
    ArenaDrawingTest::TearDown();
  }
  void Sectors(uint32_t count) { arena->GetSpace().Init(count, arena.Get(), 7, kCentre, kCentre); }
  // The partition's quads of a whole frame: the only ones modulated by the constant colour.
  std::vector<DrawnQuad> PartitionQuads() {
    NewFrame();
    arena->Render(0.016f);
    std::vector<DrawnQuad> out;
    for (const DrawnQuad& q : Quads())
      if (q.state->StageState(1, d3d9::D3DTSS_COLOROP) == d3d9::D3DTOP_MODULATE) out.push_back(q);
    return out;
  }
  static bool SameQuad(const DrawnQuad& drawn, const DX8::Vertex* stored) {
    for (int k = 0; k < 4; ++k)
      if (drawn.v[k].x != stored[k].x || drawn.v[k].y != stored[k].y || drawn.v[k].color != stored[k].color)
        return false;
    return true;
  }
  // How many of the drawn quads, from `at` on, repeat the stored fill in order.
  static size_t FillRun(const std::vector<DrawnQuad>& drawn, size_t at, const std::vector<DX8::Vertex>& fill) {
    size_t n = 0;
    while (at + n < drawn.size() && 4 * n < fill.size() && SameQuad(drawn[at + n], &fill[4 * n])) ++n;
    return n;
  }

  Vyr::StrongRef<DskSectorPartitionRendererObj> partition;
};

TEST_F(SectorPartitionDrawTest, PartsAreBuiltAroundTheCentreAndStandApart) {
  partition->SetSectorColor(0, 0xFFA43E3E);  // shown as 0xFFAC6E66
  struct Case {
    uint32_t sectors;
    size_t quads;  // per part: arcs of 20 degrees
  };
  for (const Case c : {Case{1, 18}, Case{2, 9}, Case{3, 6}}) {
    SCOPED_TRACE(c.sectors);
    Sectors(c.sectors);
    partition->BuildGeometry(arena.Get());
    const float span = 2 * kPi / c.sectors;
    for (uint32_t d = 0; d < 3; ++d) {
      if (d >= c.sectors) {
        EXPECT_TRUE(partition->GetFill(d, 0).empty());
        continue;
      }
      const float start = kPi / 2 + d * span, middle = start + span / 2;
      // Several sectors are pushed 5 units out along their middle.
      const float cx = kCentre + (c.sectors > 1 ? 5 * std::cos(middle) : 0.0f);
      const float cy = kCentre + (c.sectors > 1 ? 5 * std::sin(middle) : 0.0f);
      const uint32_t colour = d == 0 ? 0xFFAC6E66u : 0xFFC8C864u;
      for (uint32_t part = 0; part < 2; ++part) {
        SCOPED_TRACE(part);
        const std::vector<DX8::Vertex>& fill = partition->GetFill(d, part);
        ASSERT_EQ(fill.size(), 4 * c.quads);
        const float inner = part == 0 ? 0.0f : 375.0f, outer = part == 0 ? 365.0f : 750.0f;
        const uint32_t innerColour = part == 0 ? (colour & 0xFFFFFFu) | 0x7F000000u : colour;
        const uint32_t outerColour = part == 0 ? colour : colour & 0xFFFFFFu;
        const auto at = [&](const DX8::Vertex& v) { return d3d9::RecordedVertex{v.x, v.y, v.z, v.color, v.u, v.v}; };
        EXPECT_NEAR(Radius(at(fill[1]), cx, cy), outer, 0.02f);
        EXPECT_NEAR(Radius(at(fill[3]), cx, cy), inner, 0.02f);
        EXPECT_EQ(fill[0].color, innerColour);
        EXPECT_EQ(fill[1].color, outerColour);
        EXPECT_NEAR(std::remainder(Angle(at(fill[1]), cx, cy) - start, 2 * kPi), 0.0f, 1e-3f);
        EXPECT_NEAR(std::remainder(Angle(at(fill[fill.size() - 2]), cx, cy) - (start + span), 2 * kPi), 0.0f, 1e-3f);
        // The outline follows the disc's outer arc and the band's inner arc; between sectors it
        // closes their radial edges too.
        const std::vector<DX8::Vertex>& line = partition->GetOutline(d, part);
        const size_t closing = c.sectors > 1 ? 2 : 0;
        ASSERT_EQ(line.size(), c.quads + 1 + closing);
        const float arc = part == 0 ? outer : inner;
        EXPECT_NEAR(Radius(at(line[closing / 2]), cx, cy), arc, 0.02f);
        if (c.sectors > 1) {
          EXPECT_NEAR(Radius(at(line.front()), cx, cy), part == 0 ? 0.0f : 750.0f, 0.02f);
          EXPECT_NEAR(Radius(at(line.back()), cx, cy), part == 0 ? 0.0f : 750.0f, 0.02f);
        }
        // The band's outline runs back from the end angle.
        const float first = part == 0 ? start : start + span;
        EXPECT_NEAR(std::remainder(Angle(at(line[closing / 2]), cx, cy) - first, 2 * kPi), 0.0f, 1e-3f);
      }
    }
  }
}

// The on-screen distance from the arena centre to the floor point 370 to its right, as a quad's
// transform places them.
float ScreenReach(const DrawnQuad& drawnWith) {
  const d3d9::RecordedVertex centre{800.0f, 1600.0f, 0, 0, 0, 0}, out{1170.0f, 1600.0f, 0, 0, 0, 0};
  const DrawnQuad probe{{centre, out, centre, centre}, drawnWith.state};
  return std::hypot(probe.OnScreen(1).x - probe.OnScreen(0).x, probe.OnScreen(1).y - probe.OnScreen(0).y);
}

TEST_F(SectorPartitionDrawTest, AnAppearingSectorSweepsOpenFromItsStartAndSlidesIn) {
  Sectors(1);
  partition->GetSectorState(0).appear = 1.0f;
  const std::vector<DrawnQuad> shown = PartitionQuads();
  // Whole: 18 quads and 18 outline segments per part.
  ASSERT_EQ(shown.size(), 4 * 18u);
  EXPECT_EQ(FillRun(shown, 0, partition->GetFill(0, 0)), 18u);
  EXPECT_EQ(shown[0].state->StageState(0, d3d9::D3DTSS_CONSTANT), 0x4CFFFFFFu);
  const float reach = ScreenReach(shown[0]);

  partition->GetSectorState(0).appear = 0.5f;
  const std::vector<DrawnQuad> half = PartitionQuads();
  // Half of each part from its start angle: 9 of 18 quads, and 9 of the 19 outline points.
  ASSERT_EQ(half.size(), 9u + 8u + 9u + 8u);
  EXPECT_EQ(FillRun(half, 0, partition->GetFill(0, 0)), 9u);
  EXPECT_EQ(FillRun(half, 17, partition->GetFill(0, 1)), 9u);
  // Faded to 0.3 of the eased value (e = 0.875), and slid in by scaling about the centre, the band
  // from further out than the disc.
  EXPECT_EQ(half[0].state->StageState(0, d3d9::D3DTSS_CONSTANT), 0x42FFFFFFu);
  EXPECT_NEAR(ScreenReach(half[0]) / reach, 1 + 6.25f / 370, 1e-4f);
  EXPECT_NEAR(ScreenReach(half[17]) / reach, 1 + 12.5f / 370, 1e-4f);

  // Hidden: nothing drawn.
  partition->GetSectorState(0).appear = 0.0f;
  EXPECT_TRUE(PartitionQuads().empty());
}

TEST_F(SectorPartitionDrawTest, SeveralSectorsSlideOutwardsAlongTheirMiddle) {
  Sectors(3);
  for (uint32_t d = 0; d < 3; ++d) partition->GetSectorState(d).appear = 1.0f;
  partition->GetSectorState(1).appear = 0.5f;
  const std::vector<DrawnQuad> quads = PartitionQuads();
  // Whole sectors draw 6 quads and 8 outline segments per part; sector 1 half of them (3 quads, 4
  // of the 9 outline points).
  ASSERT_EQ(quads.size(), 2 * (6u + 8u) + 2 * (3u + 3u) + 2 * (6u + 8u));
  const size_t disc1 = 28, band1 = 34;
  EXPECT_EQ(FillRun(quads, disc1, partition->GetFill(1, 0)), 3u);
  EXPECT_EQ(FillRun(quads, band1, partition->GetFill(1, 1)), 3u);
  // The same floor point moves f units along the middle of sector 1.
  const float middle = kPi / 2 + 2 * kPi / 3 + kPi / 3;
  for (const auto& [index, f] : {std::pair<size_t, float>{disc1, 6.25f}, {band1, 12.5f}}) {
    SCOPED_TRACE(index);
    const d3d9::RecordedVertex p{800.0f, 1600.0f, 0, 0, 0, 0};
    const DrawnQuad moved{{p, p, p, p}, quads[index].state}, still{{p, p, p, p}, quads[0].state};
    const float unit = ScreenReach(quads[0]) / 370.0f;
    EXPECT_NEAR((moved.OnScreen(0).x - still.OnScreen(0).x) / unit, f * std::cos(middle), 1e-3f);
    EXPECT_NEAR((moved.OnScreen(0).y - still.OnScreen(0).y) / unit, f * std::sin(middle) / kVerticalScale, 1e-3f);
  }
}

TEST_F(SectorPartitionDrawTest, AFlashingShownPartGlowsAdditivelyThenStatesComeBack) {
  Sectors(2);
  partition->SetSectorColor(1, 0xFF45723F);  // shown as 0xFF6EAC66
  for (uint32_t d = 0; d < 2; ++d) partition->GetSectorState(d).appear = 1.0f;
  partition->time = 0.5f;  // the pulse at its middle: 1.0
  partition->flashes[2 * 1 + 1] = 1.0f;  // sector 1's band: h = 0.5
  std::vector<DrawnQuad> glow;
  for (const DrawnQuad& q : PartitionQuads())
    if (q.state->RenderState(d3d9::D3DRS_DESTBLEND) == d3d9::D3DBLEND_ONE) glow.push_back(q);
  // The band once more (9 quads), then its outline on both sides (2 x 11 segments).
  ASSERT_EQ(glow.size(), 9u + 2 * 11u);
  EXPECT_EQ(FillRun(glow, 0, partition->GetFill(1, 1)), 9u);
  EXPECT_EQ(glow[0].state->StageState(0, d3d9::D3DTSS_CONSTANT), 0x3F6EAC66u);
  EXPECT_EQ(glow[9].state->StageState(0, d3d9::D3DTSS_CONSTANT), 0x7F6EAC66u);
  // The two bands lie on either side of the outline.
  const float outwards = (glow[9].v[2].x - glow[9].v[1].x) * (glow[20].v[2].x - glow[20].v[1].x) +
                         (glow[9].v[2].y - glow[9].v[1].y) * (glow[20].v[2].y - glow[20].v[1].y);
  EXPECT_LT(outwards, 0.0f);
  // A part still appearing does not glow, whatever its flash.
  partition->GetSectorState(1).appear = 0.9f;
  for (const DrawnQuad& q : PartitionQuads())
    EXPECT_NE(q.state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::D3DBLEND_ONE);
  // Glowing or not, the renderer leaves the default stage states and the caller's texture.
  partition->GetSectorState(1).appear = 1.0f;
  NewFrame();
  DX8::SetTexture(paper->GetDeviceTexture());
  partition->Render(0.016f, arena.Get());
  EXPECT_FALSE(Quads().empty());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
  EXPECT_EQ(DX8::GraphicsState.constantColor, 0xFFFFFFFFu);
  EXPECT_EQ(DX8::GraphicsState.currentTexture, PaperTexture());
}

// Standing still, the partition is drawn into the held ground once and shown from it; appearing or
// flashing, it is drawn every frame over a ground drawn straight.
TEST_F(SectorPartitionDrawTest, AStillPartitionIsHeldWithTheGroundAndALivelyOneIsDrawnEachFrame) {
  Sectors(2);
  for (uint32_t d = 0; d < 2; ++d) partition->GetSectorState(d).appear = 1.0f;
  arena->SetBackgroundTexture(paper.Get());
  const EmwHeldPicture& ground = arena->GetGroundPicture();
  // Where the partition's quads of one frame went: to the screen, into the held picture, or nowhere.
  enum class Went { Screen, Held, Nowhere };
  const auto frame = [&] {
    const std::vector<DrawnQuad> quads = PartitionQuads();
    if (quads.empty()) return Went::Nowhere;
    return quads.front().state->renderTarget == device->BackBuffer() ? Went::Screen : Went::Held;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<Went> frames;
  } steps[] = {
      // Its first frame makes the partition's white texture, which the second then holds.
      {"still", [] {}, {Went::Screen, Went::Screen, Went::Held, Went::Nowhere, Went::Nowhere}},
      {"a band flashing", [&] { partition->flashes[2 * 1 + 1] = 1.0f; }, {Went::Screen, Went::Screen}},
      {"the flash over", [&] { partition->flashes[2 * 1 + 1] = 0.0f; }, {Went::Screen, Went::Held, Went::Nowhere}},
      {"a sector appearing", [&] { partition->GetSectorState(0).appear = 0.5f; }, {Went::Screen, Went::Screen}},
      {"all in again", [&] { partition->GetSectorState(0).appear = 1.0f; }, {Went::Screen, Went::Held, Went::Nowhere}},
  };
  for (const auto& step : steps) {
    step.change();
    for (size_t i = 0; i < step.frames.size(); ++i) {
      EXPECT_EQ(int(frame()), int(step.frames[i])) << step.what << ", frame " << i;
      if (step.frames[i] == Went::Nowhere) {
        EXPECT_NE(ground.HeldTexture(), nullptr) << step.what;
      }
    }
  }
}

}  // namespace
}  // namespace ArenaDrawingTest
