#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_drawer.h"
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

// Notes each text it is asked to draw with the number of device draws made before it.
class TextRecorder : public Vyr::Font {
 public:
  TextRecorder(std::string name, d3d9::RecordingDevice* device) : Vyr::Font(std::move(name)), device_(device) {}
  void RenderTextInRectScaled(const Vyr::TextRect&, float, uint32_t, const char* text, float, uint32_t, float, uint32_t,
                              const Vyr::SpriteInfo*) override {
    DX8::FlushBatch(false);
    drawn.emplace_back(text, device_->Draws().size());
  }
  std::vector<std::pair<std::string, size_t>> drawn;

 private:
  d3d9::RecordingDevice* device_;
};

// The credits draw over the revealed menu and the logo follows them down, drawn after them on the
// eased curve; without them the logo stands in its place and no credit is drawn.
TEST_F(MainMenuRenderTest, TheCreditsDrawOverTheMenuAndTakeTheLogoDownAfterThem) {
  // The logo's sheet, with every sprite it draws.
  Vyr::StrongRef<Vyr::Texture> sheet(new Vyr::Texture("textures\\orv_logo.tex"));
  ASSERT_TRUE(sheet->CreateEmpty(64, 64));
  for (int n = 1; n < 40; ++n) sheet->AddSprite(0, 0, 8, 8);
  Vyr::TextureManager::Get()->InsertObject(sheet.Get());
  // The launcher's fonts, which the credits write with.
  std::vector<Vyr::StrongRef<TextRecorder>> fonts;
  for (const char* name : {"fonts\\tiresias12pt.vyr_fnt", "fonts\\tiresias18pt.vyr_fnt", "fonts\\tiresias24pt.vyr_fnt"}) {
    fonts.emplace_back(new TextRecorder(name, device));
    Vyr::FontManager::Get()->InsertObject(fonts.back().Get());
  }
  Vyr::StrongRef<OrvGUIDrawer> drawer(new OrvGUIDrawer());
  const std::string table = "cred00_head_dsk = \"Makers\"\ncred00_000_name = \"A. Maker\"\n";
  Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
  strings->Bytes().assign(table.begin(), table.end());
  ASSERT_EQ(root->GetStringTable().Load(strings.Get()), 2);

  Vyr::StrongRef<OrvMainMenu> menu(new OrvMainMenu("MainMenu", true, false, false));
  for (int i = 0; i < 50 && !menu->IsMenuShown(); ++i) menu->Update(0.1f);
  ASSERT_TRUE(menu->IsMenuShown());
  OrvCredits* credits = menu->GetCredits();
  ASSERT_NE(credits, nullptr);
  ASSERT_FALSE(credits->GetEntries().empty());

  struct Frame {
    std::vector<std::pair<std::string, size_t>> texts;
    std::vector<size_t> logoDraws;  // indices among the frame's draws
    float logoTop = 0;
  };
  auto render = [&] {
    for (auto& font : fonts) font->drawn.clear();
    device->ClearLog();
    menu->Render(0.0f);
    DX8::FlushBatch(false);
    Frame frame;
    for (auto& font : fonts) frame.texts.insert(frame.texts.end(), font->drawn.begin(), font->drawn.end());
    const std::vector<const d3d9::RecordedCall*> draws = device->Draws();
    bool first = true;
    for (size_t i = 0; i < draws.size(); ++i) {
      if (draws[i]->state->textures[0] != static_cast<const void*>(sheet->GetDeviceTexture())) continue;
      frame.logoDraws.push_back(i);
      const d3d9::D3DXMATRIX& m = draws[i]->state->view;
      for (const d3d9::RecordedVertex& v : draws[i]->vertices) {
        const float y = v.x * m._12 + v.y * m._22 + m._42;
        frame.logoTop = first ? y : std::min(frame.logoTop, y);
        first = false;
      }
    }
    return frame;
  };

  const Frame plain = render();
  EXPECT_TRUE(plain.texts.empty()) << "no credits";
  ASSERT_FALSE(plain.logoDraws.empty());

  credits->Show();
  credits->Update(0.5f);
  ASSERT_FLOAT_EQ(credits->GetReveal(), 0.5f);
  // Scrolled so that the first lines stand inside the window.
  const float w = static_cast<float>(OrvUtils::GetScreenWidth()), h = static_cast<float>(OrvUtils::GetScreenHeight());
  const float band = (h - w * 9.0f / 16.0f) / 2.0f;
  credits->GetScrollbar()->SetScrollPos(credits->GetScrollbar()->GetDisplayed() + static_cast<uint32_t>(100.0f + band));
  const Frame shown = render();
  ASSERT_FALSE(shown.texts.empty());
  EXPECT_EQ(shown.texts.front().first, "Makers");
  ASSERT_FALSE(shown.logoDraws.empty());
  size_t lastText = 0;
  for (const auto& text : shown.texts) lastText = std::max(lastText, text.second);
  EXPECT_GE(shown.logoDraws.front(), lastText) << "the logo is drawn after the credits";
  EXPECT_NEAR(shown.logoTop - plain.logoTop, OrvMainMenu::CreditsEase(0.5f) * (h - 330.0f - band), 0.01f);

  credits->Hide();
  credits->Update(0.5f);
  ASSERT_FLOAT_EQ(credits->GetReveal(), 0.0f);
  const Frame hidden = render();
  EXPECT_TRUE(hidden.texts.empty());
  ASSERT_FALSE(hidden.logoDraws.empty());
  EXPECT_FLOAT_EQ(hidden.logoTop, plain.logoTop) << "back in its place";

  menu.Reset();
  drawer.Reset();
  for (auto& font : fonts) Vyr::FontManager::Get()->RemoveObject(font.Get());
  Vyr::TextureManager::Get()->RemoveObject(sheet.Get());
}

}  // namespace
