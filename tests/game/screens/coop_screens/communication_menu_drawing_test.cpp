// The communication menu on its built frame and a ping marker on a board, as the recording device sees
// them: each button's one visible look and its label in its place, and the open selector's plate kept
// clear of the buttons; the marker's brackets round the spot and its icon drawn twice, the second additive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_menu.h"
#include "game/screens/common/communication_menu_selector.h"
#include "game/screens/coop_screens/communication_rose_marker.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/game/screens/coop_screens/communication_stage.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/dsk_communication_content.h"

namespace {

using Vyr::StrongRef;

constexpr int kTextureSide = 1024;
// The button looks sit in rows of their own below the small cells.
constexpr int kLooksTop = 400;

using CommunicationTest::Overlay;
using CommunicationTest::StageModel;

class CommunicationMenuDrawingTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    if (HasFatalFailure()) return;
    package = new VyrTest::MemoryPackage("communication files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildCommunicationMenu(bytes));
    package->Put(DskCommunicationMenu::kFrameFile, bytes);
    // Small cells for every sprite; the button's three looks at their built size, their hot spot in the
    // middle, each in a row of its own.
    atlas = new Vyr::Texture(DskCommunicationMenuSelector::kTexture);
    ASSERT_TRUE(atlas->CreateEmpty(kTextureSide, kTextureSide));
    const int w = static_cast<int>(Vyr::Content::kCommunicationButtonWidth);
    const int h = static_cast<int>(Vyr::Content::kCommunicationButtonHeight);
    for (uint32_t i = atlas->GetSpriteCount(); i < 670; ++i) {
      const uint32_t look = i - Vyr::Content::kCommunicationButtonSprite;
      if (look < 3)
        atlas->AddSpriteEx(0, kLooksTop + 50 * static_cast<int>(look), w, kLooksTop + 50 * static_cast<int>(look) + h,
                           w / 2, h / 2);
      else
        atlas->AddSprite(static_cast<int>(i % 64) * 16, static_cast<int>(i / 64) * 16,
                         static_cast<int>(i % 64) * 16 + 16, static_cast<int>(i / 64) * 16 + 16);
    }
    Vyr::TextureManager::Get()->InsertObject(atlas.Get());
    const std::string strings = "cat0_name = \"Greet\"\nicons_name = \"Icons\"\n";
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    root->GetStringTable().Load(file.Get());
    log->Clear();
  }
  void TearDown() override {
    atlas.Reset();
    GuiFixture::TearDown();
  }
  // The look a quad shows, from the row its texture coordinates fall in; -1 for any other sprite.
  static int LookOf(const d3d9::RecordedVertex& v) {
    const float y = v.v * kTextureSide - kLooksTop;
    if (y < 0 || y >= 150) return -1;
    return static_cast<int>(y / 50);
  }
  struct Look {
    Quad quad;
    int look;
  };
  // The button looks drawn since the last call, and what a menu's labels were asked to write.
  std::vector<Look> DrawnLooks() {
    DX8::FlushBatch(false);
    std::vector<Look> out;
    for (const d3d9::RecordedCall* call : device->Draws()) {
      if (call->kind != d3d9::CallKind::DrawIndexedPrimitive) continue;
      const auto& v = call->vertices;
      for (size_t i = 0; i + 3 < v.size(); i += 4)
        if (const int look = LookOf(v[i]); look >= 0)
          out.push_back({{v[i].x, v[i].y, v[i + 2].x, v[i + 2].y, v[i].color}, look});
    }
    device->ClearLog();
    return out;
  }

  VyrTest::MemoryPackage* package = nullptr;
  StrongRef<Vyr::Texture> atlas;
};

// Each button shows one look at full alpha where the frame puts it, 6 from the menu's corner and 110
// apart: normal, the chosen one glowing, a disabled one greyed; the others are drawn see-through.
TEST_F(CommunicationMenuDrawingTest, EachButtonShowsTheLookOfItsStateInItsPlace) {
  StrongRef<DskCommunicationMenu> menu(new DskCommunicationMenu("Communication menu"));
  ASSERT_EQ(menu->GetButtonCount(), DskCommunicationMenu::kButtonCount);
  EXPECT_FALSE(log->Contains("communication_menu.vyr")) << "the built frame is read";
  menu->SetPosition({100, 500, 0});
  StrongRef<GuiTest::RecordingFont> font(new GuiTest::RecordingFont);
  for (int i = 0; i < DskCommunicationMenu::kButtonCount; ++i) {
    menu->SetButton(i, i, i == 1 ? "icons_name" : "cat0_name", i != 3);
    menu->GetButton(i).label.GetAs<Vyr::GUITextWidget>()->SetFont(font.Get());
  }
  menu->Select(1);
  DrawnLooks();
  menu->RenderWidget(0, {0, 0, 0}, 0);
  const std::vector<Look> looks = DrawnLooks();
  const float w = Vyr::Content::kCommunicationButtonWidth, h = Vyr::Content::kCommunicationButtonHeight;
  const DskCommunicationMenu::Button& chosen = menu->GetButton(1);
  const float top = 500 + chosen.widget.GetAs<Vyr::GUIWidget>()->GetPosition().y;
  const struct {
    int button, look;
  } expected[] = {{0, DskCommunicationMenu::NORMAL}, {1, DskCommunicationMenu::SELECTED},
                  {2, DskCommunicationMenu::NORMAL}, {3, DskCommunicationMenu::DISABLED},
                  {4, DskCommunicationMenu::NORMAL}};
  for (const auto& [button, look] : expected) {
    SCOPED_TRACE(button);
    const float left = 100 + menu->GetButton(button).widget.GetAs<Vyr::GUIWidget>()->GetPosition().x;
    EXPECT_NEAR(left, 100 + 6 + 110.0f * static_cast<float>(button), 0.5f);
    int shown = 0, hidden = 0;
    for (const Look& l : looks) {
      if (std::fabs(l.quad.x1 - left) > 0.5f) continue;
      EXPECT_NEAR(l.quad.y1, top, 0.5f);
      EXPECT_NEAR(l.quad.x2 - l.quad.x1, w, 0.5f);
      EXPECT_NEAR(l.quad.y2 - l.quad.y1, h, 0.5f);
      if (l.quad.colour >> 24 == 0xFFu) {
        ++shown;
        EXPECT_EQ(l.look, look);
      } else {
        ++hidden;
        EXPECT_EQ(l.quad.colour >> 24, 0u);
      }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 2);
  }
  // Each label written once, inside its own button.
  ASSERT_EQ(font->calls.size(), 5u);
  for (int i = 0; i < DskCommunicationMenu::kButtonCount; ++i) {
    SCOPED_TRACE(i);
    const float left = 100 + 6 + 110.0f * static_cast<float>(i);
    int written = 0;
    for (const auto& call : font->calls) {
      if (call.rect.left < left - 0.5f || call.rect.right > left + w + 0.5f) continue;
      ++written;
      EXPECT_EQ(call.text, i == 1 ? "Icons" : "Greet");
      EXPECT_GE(call.rect.top, top - 0.5f);
      EXPECT_LE(call.rect.bottom, top + h + 0.5f);
    }
    EXPECT_EQ(written, 1);
  }
}

// The tallest selector the centre opens rests on the menu: its plate, which reaches past its rectangle,
// ends above the buttons even when the chosen one has grown to 1.1.
TEST_F(CommunicationMenuDrawingTest, TheOpenSelectorsPlateEndsAboveTheButtons) {
  StrongRef<DskVoicelineManager> voicelines(new DskVoicelineManager("voicelines"));
  StrongRef<DskEmoticonManager> emoticons(new DskEmoticonManager("emoticons"));
  for (int i = 0; i < 30; ++i) {
    auto* voiceline = new DskVoicelineClass("line_" + std::to_string(i));
    voiceline->SetUtfPrefix("cat0_name");
    voiceline->category = 0;
    voiceline->rarity = 0;
    voicelines->InsertObject(voiceline, 0, 1);
  }
  StageModel model;
  DskCommunicationCenter center(&model);
  model.stage = new Overlay(&center);
  DskEventCommunication toggle(DskEventCommunication::TOGGLE_MENU);
  center.HandleEvent(&toggle);
  DskCommunicationMenu* menu = center.GetMenu();
  ASSERT_NE(menu, nullptr);
  menu->Select(0);
  DskCommunicationMenuSelector* selector = center.GetSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_FLOAT_EQ(selector->GetSize().y, 275) << "as tall as the centre makes it";
  for (int i = 0; i < 10; ++i) menu->UpdateWidget(0.1f, {0, 0, 0});
  device->ClearLog();
  selector->RenderWidget(0, {0, 0, 0}, 0);
  const std::vector<Quad> plate = DrawnQuads();
  ASSERT_FALSE(plate.empty());
  float bottom = 0;
  for (const Quad& q : plate) bottom = std::max({bottom, q.y1, q.y2});
  menu->RenderWidget(0, {0, 0, 0}, 0);
  float buttonsTop = 1e9f;
  for (const Look& l : DrawnLooks())
    if (l.quad.colour >> 24 == 0xFFu) buttonsTop = std::min({buttonsTop, l.quad.y1, l.quad.y2});
  ASSERT_LT(buttonsTop, 1e9f);
  EXPECT_LT(bottom, buttonsTop) << "the selector's plate overlaps the buttons' tops";
  EXPECT_GT(bottom, menu->GetPosition().y) << "the selector still rests on the menu";
  model.stage.Reset();
}

// A ping half a second old: four brackets from the board's interface texture round the spot in the
// sender's colour, brightened, and the emoticon above it drawn once blended and once additive.
TEST_F(CommunicationMenuDrawingTest, APingMarkerDrawsItsBracketsRoundTheSpotAndItsIconTwice) {
  StrongRef<Vyr::Texture> board(new Vyr::Texture(EmwDungeonBase::kInterfaceTexture));
  ASSERT_TRUE(board->CreateEmpty(kTextureSide, kTextureSide));
  for (uint32_t i = board->GetSpriteCount(); i < 704; ++i)
    board->AddSpriteEx(static_cast<int>(i % 64) * 16, static_cast<int>(i / 64) * 16,
                       static_cast<int>(i % 64) * 16 + 8, static_cast<int>(i / 64) * 16 + 8, i >= 702 ? 0 : 8,
                       i % 2 ? 0 : 8);
  Vyr::TextureManager::Get()->InsertObject(board.Get());
  StrongRef<DskDungeon> scene(new DskDungeon());
  ASSERT_EQ(scene->GetInterfaceTexture(), board.Get());
  StrongRef<DskEmoticonClass> look(new DskEmoticonClass("emo_021"));
  look->spriteId = 40;
  StrongRef<DskCommunicationRoseMarker> marker(new DskCommunicationRoseMarker());
  marker->x = 700;
  marker->y = 500;
  marker->colour = 0xFF3040F0u;
  marker->colourIndex = 1;
  marker->SetEmoticon(look.Get());
  for (int i = 0; i < 15; ++i) marker->UpdateObj(1.0f / 30, nullptr);
  float scale = 0, offset = 0;
  DskCommunicationRoseMarker::BracketLayout(marker->age, scale, offset);
  ASSERT_GT(scale, 0);
  DrawnQuads();
  marker->RenderBack(0, scene.Get());
  const std::vector<Quad> brackets = DrawnQuads();
  ASSERT_EQ(brackets.size(), 4u);
  const float corners[4][2] = {{-offset, -offset}, {offset, -offset}, {-offset, offset}, {offset, offset}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& s = board->GetSprite(static_cast<uint32_t>(DskCommunicationRoseMarker::kFirstBracket + i));
    EXPECT_NEAR(brackets[i].x1, 700 + corners[i][0] - static_cast<float>(s.hotX) * scale, 0.5f);
    EXPECT_NEAR(brackets[i].y1, 500 + corners[i][1] - static_cast<float>(s.hotY) * scale, 0.5f);
    EXPECT_NEAR(brackets[i].x2 - brackets[i].x1, 8 * scale, 0.5f);
    EXPECT_EQ(brackets[i].colour, 0xFF3C50FFu) << "the sender's colour a quarter brighter, faded in";
  }
  device->ClearLog();
  marker->RenderTop(0, scene.Get());
  DX8::FlushBatch(false);
  std::vector<std::pair<Quad, d3d9::DWORD>> icons;
  for (const d3d9::RecordedCall* call : device->Draws()) {
    if (call->kind != d3d9::CallKind::DrawIndexedPrimitive) continue;
    const auto& v = call->vertices;
    for (size_t i = 0; i + 3 < v.size(); i += 4)
      icons.push_back({{v[i].x, v[i].y, v[i + 2].x, v[i + 2].y, v[i].color},
                       call->state->RenderState(d3d9::D3DRS_DESTBLEND)});
  }
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].first.x1, icons[1].first.x1);
  EXPECT_EQ(icons[0].first.y1, icons[1].first.y1);
  EXPECT_LT(icons[0].first.y2, 500) << "above the spot";
  EXPECT_EQ(icons[0].first.colour >> 24, 0xFFu);
  EXPECT_EQ(icons[0].second, static_cast<d3d9::DWORD>(d3d9::D3DBLEND_INVSRCALPHA));
  EXPECT_EQ(icons[1].first.colour >> 24, static_cast<uint32_t>(0.75f * 255));
  EXPECT_EQ(icons[1].second, static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE));
}

}  // namespace
