// Sector colours: picks from the pool, highlights, display colours, appear sweeps and flashes.
#include "dungeon/scene/shared_random.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace BattleTest {
namespace {

using namespace DskSectorColorHelper;

// A preference survives an empty taken list and a list that holds only some other colour. It gives
// way only when it is itself taken.
TEST(SectorColors, PicksAFreePoolColourKeepingThePreferredOne) {
  EXPECT_EQ(GetSectorColor({}, kPool[1]), kPool[1]);
  EXPECT_EQ(GetSectorColor({kPool[0]}, kPool[2]), kPool[2]);
  // The preferred colour is taken: one of the other two, at random.
  for (int i = 0; i < 10; ++i) {
    // Either free colour is a correct pick, so the check accepts both and is repeated over ten
    // draws.
    const uint32_t pick = GetSectorColor({kPool[0]}, kPool[0]);
    EXPECT_TRUE(pick == kPool[1] || pick == kPool[2]) << std::hex << pick;
  }
  // A colour outside the pool is no preference.
  Vyr::SharedRandomEngine().seed(11);
  // Two of the three colours are taken, so only kPool[0] is left, whatever the generator draws.
  const uint32_t pick = GetSectorColor({kPool[1], kPool[2]}, 0xFF808080);
  EXPECT_EQ(pick, kPool[0]);
}

TEST(SectorColors, ADepletedPoolLogsAndBlends) {
  VyrTest::LogCapture log;
  Vyr::SharedRandomEngine().seed(5);
  Vyr::RandomEngine twin(5);
  // The twin has the same seed as the shared generator, so it foretells the two pool indices the
  // blend draws. Nothing may draw from the shared generator between its seeding and the call. Both
  // indices may be equal, and the blend is then that colour itself.
  const uint32_t a = twin.Next() % 3, b = twin.Next() % 3;
  const uint32_t blend = GetSectorColor({kPool[0], kPool[1], kPool[2]}, kPool[0]);
  EXPECT_TRUE(log.Contains("DskSectorColorHelper::GetSectorColor -> Color pool depleted."));
  const Vyr::Color ca(kPool[a]), cb(kPool[b]), got(blend);
  EXPECT_EQ(got.a(), 0xFF);
  // The tolerance of 1 allows for rounding to a whole byte: channels 164 and 69 average 116.5,
  // which can come out as 116 or 117.
  EXPECT_NEAR(got.r(), (ca.r() + cb.r()) / 2.0, 1.0);
  EXPECT_NEAR(got.g(), (ca.g() + cb.g()) / 2.0, 1.0);
  EXPECT_NEAR(got.b(), (ca.b() + cb.b()) / 2.0, 1.0);
}

TEST(SectorColors, HighlightsOnlyPoolColours) {
  EXPECT_EQ(GetHighlightColor(0xFFA43E3E), 0xFFC83E3Eu);
  EXPECT_EQ(GetHighlightColor(0xFF45723F), 0xFF48B524u);
  EXPECT_EQ(GetHighlightColor(0xFF3B63B3), 0xFF1E63D9u);
  // Grey is not in the pool and comes back unchanged.
  EXPECT_EQ(GetHighlightColor(0xFF808080), 0xFF808080u);
}

TEST(SectorPartitionRenderer, ShowsSofterDisplayColours) {
  Vyr::StrongRef<DskSectorPartitionRendererObj> renderer(new DskSectorPartitionRendererObj);
  EXPECT_EQ(renderer->radius, 20.0f);
  EXPECT_EQ(renderer->flags, 0x6A040u);
  // The grey of the last pair is no pool colour and ends up with the same display colour as the
  // blue before it.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0xFFA43E3E, 0xFFAC6E66}, {0xFF45723F, 0xFF6EAC66}, {0xFF3B63B3, 0xFF6692AC}, {0xFF808080, 0xFF6692AC}};
  for (const auto& [color, display] : cases) {
    renderer->SetSectorColor(0, color);
    EXPECT_EQ(renderer->sectorColors[0], display) << std::hex << color;
  }
  // Writing index 2 of a one-entry list grows it to three, and the skipped entry 1 gets the
  // default colour.
  renderer->SetSectorColor(2, 0xFFA43E3E);
  ASSERT_EQ(renderer->sectorColors.size(), 3u);
  EXPECT_EQ(renderer->sectorColors[1], DskSectorPartitionRendererObj::kDefaultColor);
}

TEST(SectorPartitionRenderer, SectorsSweepInAndFlashHalfWay) {
  Vyr::StrongRef<DskSectorPartitionRendererObj> renderer(new DskSectorPartitionRendererObj);
  // Flashes lie at 2 * sector + ring part, so sector 1 owns slots 2 and 3.
  renderer->GetSectorState(1).shown = true;
  renderer->UpdateObj(0.3f, nullptr);
  EXPECT_FLOAT_EQ(renderer->sectorStates[1].appear, 0.3f);
  EXPECT_EQ(renderer->flashes[2], 0.0f);
  renderer->UpdateObj(0.3f, nullptr);  // passes 0.5: flash 1.5, less the same step's decay
  EXPECT_FLOAT_EQ(renderer->flashes[2], 1.5f - 0.9f);
  // Both values stop at their limits: appear would reach 1.6, and the flash of 0.6 loses 3 per
  // second.
  renderer->UpdateObj(1.0f, nullptr);
  EXPECT_EQ(renderer->sectorStates[1].appear, 1.0f);
  EXPECT_EQ(renderer->flashes[2], 0.0f);
  renderer->GetSectorState(1).shown = false;
  renderer->UpdateObj(0.25f, nullptr);
  EXPECT_FLOAT_EQ(renderer->sectorStates[1].appear, 0.75f);
  // The clock runs on whether sectors show or hide: 0.3 + 0.3 + 1.0 + 0.25.
  EXPECT_FLOAT_EQ(renderer->time, 1.85f);

  // A fourth sector's state grows the list; it has no flashes to set.
  DskSectorPartitionRendererObj::SectorState& fourth = renderer->GetSectorState(3);
  fourth.shown = true;
  fourth.speed = 2.0f;
  // At speed 2 half a second completes the sweep, past the half-way point that would set a flash.
  renderer->UpdateObj(0.5f, nullptr);
  EXPECT_EQ(renderer->sectorStates.size(), 4u);
  EXPECT_EQ(renderer->sectorStates[3].appear, 1.0f);
  for (float flash : renderer->flashes) EXPECT_EQ(flash, 0.0f);
  // Sector 3 and ring part 2 are both out of range and must be ignored. Unchecked, sector 0 with
  // part 2 would land in slot 2, which belongs to sector 1.
  renderer->SetFlash(3, 0, 1.0f);
  renderer->SetFlash(0, 2, 1.0f);
  for (float flash : renderer->flashes) EXPECT_EQ(flash, 0.0f);
}

using ArenaHighlightTest = BattleFixture;

TEST_F(ArenaHighlightTest, SubsectorHighlightsLightTheRendererForOneFrame) {
  Vyr::StrongRef<DskSectorPartitionRendererObj> renderer(new DskSectorPartitionRendererObj);
  renderer->x = renderer->y = 800;
  ASSERT_TRUE(arena->InsertDungObj(renderer.Get(), false));
  EXPECT_EQ(arena->FindSectorPartitionRenderer(), renderer.Get());
  arena->sectorHighlights.assign(6, false);
  arena->sectorHighlights[3] = true;  // sector 1, ring part 1
  // A step of zero seconds lets no flash decay, so the lit one reads exactly 1. The update also
  // clears the flag, so a lasting highlight has to be set again each frame.
  arena->Update(0.0f);
  EXPECT_EQ(renderer->flashes[3], 1.0f);
  EXPECT_EQ(renderer->flashes[2], 0.0f);
  EXPECT_FALSE(arena->sectorHighlights[3]);
  arena->RemoveDungObj(renderer.Get(), 0.0f);
}

}  // namespace
}  // namespace BattleTest
