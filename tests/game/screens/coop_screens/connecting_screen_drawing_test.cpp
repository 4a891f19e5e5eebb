// The connecting screen as the recording device receives it: a black screen, the tip in the middle at
// 1.2 times the font's size, and its inline icons larger in the large text interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_proto_drawer.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/coop_screens/connecting_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/engine/text/text_fixture.h"

namespace {

// Every font kind of this drawer is the fixture's box font.
class BoxFontDrawer : public Vyr::GUIProtoDrawer {
 public:
  explicit BoxFontDrawer(Vyr::Font* font) : font_(font) {}
  Vyr::Font* GetFont(int) override { return font_; }

 private:
  Vyr::Font* font_;
};

class ConnectingScreenDrawingTest : public TextTest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    drawer = new BoxFontDrawer(font);
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    // One tip: a letter, then the icons "0", ":" and "z0" between letters.
    const std::string strings = "game_tip_total = \"1\"\ngame_tip_000 = \"a\\s0b\\s:c\\sz0d\"\n";
    Vyr::StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    icons = new DskSpriteInfoManager("sprites");
    Vyr::SpriteInfoArray* table = icons->GetSpriteTable();
    table->Resize(80);
    // Every icon is a 6 x 4 sprite of the glyph texture.
    const uint32_t sprite = static_cast<uint32_t>(glyphs->AddSpriteEx(400, 0, 406, 4, 0, 0));
    for (uint32_t i = 0; i < table->GetCount(); ++i) {
      (*table)[i].SetTexture(glyphs);
      (*table)[i].sprite = sprite;
    }
    device->ClearLog();
  }
  void TearDown() override {
    icons.Reset();
    game.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    TextFixture::TearDown();
  }
  // The screen drawn once in the interface of that text size.
  std::vector<TextTest::DrawnQuad> Draw(uint8_t textSize) {
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = textSize;
    Vyr::StrongRef<DskConnectingGUI> screen(new DskConnectingGUI("Connecting GUI"));
    EXPECT_EQ(screen->GetTip(), "a\\s0b\\s:c\\sz0d");
    device->ClearLog();
    EXPECT_EQ(screen->Render(0.016f), 1);
    return Quads();
  }

  BoxFontDrawer* drawer = nullptr;
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskSpriteInfoManager> icons;
};

TEST_F(ConnectingScreenDrawingTest, BlackFillThenTheTipCentredAtScale12WithLargerIconsInTheLargeInterface) {
  std::vector<std::vector<TextTest::DrawnQuad>> drawn;
  for (uint8_t size : {0, 2}) {
    SCOPED_TRACE(static_cast<int>(size));
    const std::vector<TextTest::DrawnQuad> quads = Draw(size);
    // The fill, four letters and three icons.
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_EQ(quads[0].x, 0.0f);
    EXPECT_EQ(quads[0].y, 0.0f);
    EXPECT_EQ(quads[0].width, 1280.0f);
    EXPECT_EQ(quads[0].height, 720.0f);
    EXPECT_EQ(quads[0].colour, 0xFF000000u);
    for (size_t letter : {1u, 3u, 5u, 7u}) {
      EXPECT_NEAR(quads[letter].width, 12.0f, 1e-4) << letter;
      EXPECT_NEAR(quads[letter].height, 8 * 1.2f, 1e-4) << letter;
      EXPECT_EQ(quads[letter].colour, 0xFFFFFFFFu) << letter;
    }
    // The line sits in the middle of the screen both ways.
    float left = quads[1].x, right = quads[1].x + quads[1].width, top = quads[1].y, bottom = quads[1].y;
    for (size_t i = 1; i < quads.size(); ++i) {
      left = std::min(left, quads[i].x);
      right = std::max(right, quads[i].x + quads[i].width);
      top = std::min(top, quads[i].y);
      bottom = std::max(bottom, quads[i].y + quads[i].height);
    }
    EXPECT_NEAR((left + right) / 2, 640.0f, 1.0f);
    EXPECT_NEAR((top + bottom) / 2, 360.0f, 6.0f);
    drawn.push_back(quads);
  }
  // Icon "0" keeps its size; ":" and "z0" grow by 1.35 in the large interface only.
  EXPECT_FLOAT_EQ(drawn[1][2].width, drawn[0][2].width);
  EXPECT_NEAR(drawn[1][4].width, drawn[0][4].width * 1.35f, 1e-3);
  EXPECT_NEAR(drawn[1][6].width, drawn[0][6].width * 1.35f, 1e-3);
  EXPECT_NEAR(drawn[1][6].height, drawn[0][6].height * 1.35f, 1e-3);
  // The table is as it was after the drawing.
  for (uint32_t i = 0; i < icons->GetSpriteTable()->GetCount(); ++i)
    EXPECT_EQ((*icons->GetSpriteTable())[i].scale, 1.0f) << i;
}

}  // namespace
