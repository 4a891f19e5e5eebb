#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "launcher/core/mod_config.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

class MainMenuRenderTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    GetOrvMenuHooks() = OrvMenuHooks{};
    // Without the launcher interface's label and avatar button: the cover alone over the scene.
    DuskvaneConfig::Instance()->launcherGUI = 0;
    GetOrvMenuHooks().setCursorHidden = [](bool) {};
    ASSERT_TRUE(Vyr::Audio::Init());  // the null device: no warning of a missing one
  }
  void TearDown() override {
    GetOrvMenuHooks() = OrvMenuHooks{};
    DuskvaneConfig::Instance()->launcherGUI = 1;
    RenderFixture::TearDown();
    Vyr::Audio::Shutdown();
  }
  // The colours of the quads drawn, one per quad (the first vertex's).
  std::vector<uint32_t> QuadColours() {
    std::vector<d3d9::RecordedVertex> vertices = Drawn();
    std::vector<uint32_t> colours;
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) colours.push_back(vertices[i].color);
    return colours;
  }
};

TEST_F(MainMenuRenderTest, BlackCoverFollowsTheFade) {
  Vyr::StrongRef<OrvMainMenu> menu(new OrvMainMenu("MainMenu", true, false, false));
  menu->Render(0.0f);
  std::vector<uint32_t> covered = QuadColours();
  ASSERT_EQ(covered.size(), 2u);  // background, then the cover at full opacity
  EXPECT_EQ(covered[1], 0xFF000000u);

  for (int i = 0; i < 3; ++i) menu->Update(0.2f);  // full, then falling by 1.5 per second
  menu->Render(0.0f);
  std::vector<uint32_t> fading = QuadColours();
  ASSERT_EQ(fading.size(), 2u);
  EXPECT_EQ(fading[1] >> 24, static_cast<uint32_t>(menu->GetFade() * 255.0f));
  EXPECT_EQ(fading[1] & 0x00FFFFFFu, 0u);

  for (int i = 0; i < 5; ++i) menu->Update(0.2f);
  EXPECT_FLOAT_EQ(menu->GetFade(), 0.0f);
  menu->Render(0.0f);
  EXPECT_EQ(QuadColours().size(), 1u);  // the background alone
}

TEST_F(MainMenuRenderTest, HoldingDrawsTheProgressRingOnlyDuringTheOpening) {
  Vyr::StrongRef<OrvMainMenu> menu(new OrvMainMenu("Menu", false, false, false));
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  auto ringVertices = [&] {
    menu->Render(0.0f);
    std::vector<d3d9::RecordedVertex> vertices = Drawn();
    return std::count_if(vertices.begin(), vertices.end(),
                         [](const d3d9::RecordedVertex& v) { return v.color == 0x80FFFFFFu; });
  };
  EXPECT_EQ(ringVertices(), 0);
  input.keys[0x41] = Vyr::KEY_HELD;
  menu->Update(0.1f);
  EXPECT_GT(ringVertices(), 0);
  // Held on, the hold skips the opening: the ring goes with it.
  for (int i = 0; i < 12; ++i) menu->Update(0.1f);
  input.keys[0x41] = 0;
  ASSERT_TRUE(menu->IsMenuShown());
  EXPECT_EQ(ringVertices(), 0);
}

}  // namespace
