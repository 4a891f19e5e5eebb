#include <gtest/gtest.h>

#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

class MainMenuRenderTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    GetOrvMenuHooks() = OrvMenuHooks{};
    GetOrvMenuHooks().customSetting = [](const std::string&, int fallback) { return fallback; };
    GetOrvMenuHooks().setCursorHidden = [](bool) {};
  }
  void TearDown() override {
    GetOrvMenuHooks() = OrvMenuHooks{};
    RenderFixture::TearDown();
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

}  // namespace
