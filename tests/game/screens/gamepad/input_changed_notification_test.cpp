// What the input-change toast draws on the recording device as it comes, stays and goes: its sprites,
// its text in the drawer's colour 20 with the text's alpha, and the icon of the input it names.
#include "game/screens/pad_input/input_changed_notification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/render/app_renderer_dx8.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/root.h"
#include "dungeon/scene/sound_output.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using T = DskInputChangedNotification;
using Vyr::StrongRef;

constexpr uint32_t kColour20 = 0xFF35A7C1u;

// The game drawer's text colour 20, told apart from every other colour.
class ColourDrawer : public Vyr::GUIProtoDrawer {
 public:
  ColourDrawer() : Vyr::GUIProtoDrawer(0.5f) {}
  Vyr::Color GetColor(int kind) override {
    return kind == T::kTextColour ? Vyr::Color(kColour20) : Vyr::GUIProtoDrawer::GetColor(kind);
  }
};

struct DrawnText {
  std::string text;
  uint32_t argb;
  float left, top;
};
std::vector<DrawnText> g_texts;

class InputChangedNotificationDrawingTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    sheet = new Vyr::Texture("textures\\gui_emw.tex");
    ASSERT_TRUE(sheet->CreateEmpty(1024, 1024));
    // Each sprite its own 32 x 32 cell, so a drawn quad tells its sprite; the bar's middle is wider.
    for (uint32_t i = sheet->GetSpriteCount(); i <= T::kRightCapGlow; ++i) {
      const int x = static_cast<int>(i % 32) * 32, y = static_cast<int>(i / 32 % 32) * 32;
      sheet->AddSprite(x, y, x + (i == T::kBar ? 30 : 20), y + 20);
    }
    Vyr::TextureManager::Get()->InsertObject(sheet.Get());
    drawer = new ColourDrawer;
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    saved = Vyr::GetAppFontHooks();
    Vyr::GetAppFontHooks().loadFont = [](const std::string&) -> Vyr::Object* {
      auto* font = new Vyr::Object("font");
      font->AddRef();
      return font;
    };
    Vyr::GetAppFontHooks().drawTextInRect = [](Vyr::Object*, float left, float top, float, float, float, uint32_t,
                                                const std::string& text, uint32_t argb, float) {
      g_texts.push_back({text, argb, left, top});
    };
    const std::string strings =
        "notif_input_gamepad = \"Controller\"\nnotif_input_mouse_keyboard = \"Mouse and keyboard\"\n";
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    root->GetStringTable().Load(file.Get());
    g_texts.clear();
  }
  void TearDown() override {
    Vyr::GetAppFontHooks() = saved;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    sheet.Reset();
    RenderFixture::TearDown();
  }

  StrongRef<Vyr::Texture> sheet;
  StrongRef<ColourDrawer> drawer;
  Vyr::AppFontHooks saved;
};

TEST_F(InputChangedNotificationDrawingTest, EachPhaseDrawsItsSpritesTextAndIcon) {
  struct Case {
    int mode;
    float elapsed;  // seconds since the first update
    std::set<int> sprites;
    const char* text;  // null: no text
    float textAlpha;
    float backdrop;
  };
  const std::set<int> bar = {T::kBar, T::kLeftCap, T::kRightCap, T::kLeftCapGlow, T::kRightCapGlow};
  auto with = [&bar](std::initializer_list<int> more) {
    std::set<int> all = bar;
    all.insert(more);
    return all;
  };
  const Case cases[] = {
      // A quarter into the appear phase: the backdrop half grown and the bar opening, no text, no icon.
      {T::GAMEPAD, 0.5f, with({T::kBackground}), nullptr, 0, 0.5f},
      // Past the appear phase's middle: the icon pops in, the text fades in.
      {T::GAMEPAD, 1.3f, with({T::kBackground, T::kGamepadIcon}), "Controller", 0.5f, 1.0f},
      {T::GAMEPAD, 2.5f, with({T::kBackground, T::kGamepadIcon}), "Controller", 1.0f, 1.0f},
      {T::MOUSE_AND_KEYBOARD, 2.5f, with({T::kBackground, T::kMouseIcon}), "Mouse and keyboard", 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " at " << c.elapsed);
    StrongRef<T> toast(new T("input_changed"));
    toast->mode = c.mode;
    toast->holdTime = 1.0f;
    toast->SetPosition({960, 810, 0});
    toast->Update(0);
    toast->Update(c.elapsed);
    DrawnSheetQuads(sheet.Get());
    device->ClearLog();
    g_texts.clear();
    toast->Render(0);
    std::set<int> drawn;
    const std::vector<SheetQuad> quads = DrawnSheetQuads(sheet.Get(), T::kBackground);
    for (const SheetQuad& quad : quads) {
      drawn.insert(quad.sprite);
      if (quad.sprite == T::kBackground) {
        // Four times its 20 pixels at full growth, round the toast's centre, its alpha the growth.
        const float width = std::max({quad.x[0], quad.x[1], quad.x[2], quad.x[3]}) -
                            std::min({quad.x[0], quad.x[1], quad.x[2], quad.x[3]});
        EXPECT_NEAR(width, 80 * c.backdrop, 0.5f);
        EXPECT_NEAR(static_cast<float>(quad.corners[0].color >> 24), 255 * c.backdrop, 1.5f);
      }
    }
    EXPECT_EQ(drawn, c.sprites);
    if (!c.text) {
      EXPECT_TRUE(g_texts.empty());
      continue;
    }
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_EQ(g_texts[0].text, c.text);
    EXPECT_EQ(g_texts[0].argb & 0x00FFFFFFu, kColour20 & 0x00FFFFFFu) << "the drawer's colour 20";
    EXPECT_NEAR(static_cast<float>(g_texts[0].argb >> 24), 255 * c.textAlpha, 1.5f);
    EXPECT_FLOAT_EQ(g_texts[0].left, 960 - 40);
    EXPECT_FLOAT_EQ(g_texts[0].top, 810 - 26);
  }
}

// Once it has closed, nothing more is drawn; before its first update, nothing either.
TEST_F(InputChangedNotificationDrawingTest, ItDrawsNothingBeforeItsFirstUpdateOrOnceFinished) {
  StrongRef<T> toast(new T("input_changed"));
  toast->holdTime = 1.0f;
  toast->Render(0);
  EXPECT_TRUE(DrawnSheetQuads(sheet.Get()).empty());
  EXPECT_TRUE(g_texts.empty());
  for (float t = 0; t < 4.0f && toast->GetPhase() != T::FINISHED; t += 0.25f) toast->Update(0.25f);
  ASSERT_EQ(toast->GetPhase(), T::FINISHED);
  device->ClearLog();
  toast->Render(0);
  EXPECT_TRUE(DrawnSheetQuads(sheet.Get()).empty());
  EXPECT_TRUE(g_texts.empty());
}

// The toast's life in quarter-second frames: it comes for 2 s, stays for its hold time and goes in 1 s;
// the closing sound plays once, on the frame the shown phase ends, and a toast without a positive hold
// time stays, silent.
TEST_F(InputChangedNotificationDrawingTest, TheClosingSoundPlaysOnceAsTheShownPhaseEnds) {
  DungeonTest::RecordingSoundOutput sounds;
  EmwSoundOutput::Set(&sounds);
  StrongRef<Vyr::Sound> close = DungeonTest::ManagedSound(T::kCloseSound);
  struct Case {
    float hold;
    std::vector<int> soundFrames;
    int removedAt;  // the frame whose update answers 0; 0: never
  };
  const Case cases[] = {{1.0f, {12}, 17}, {0.5f, {10}, 15}, {0.0f, {}, 0}, {-1.0f, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    StrongRef<Vyr::GUIWidget> parent(new Vyr::GUIWidget("app"));
    StrongRef<T> toast(new T("input_changed"));
    toast->holdTime = c.hold;
    parent->InsertObject(toast.Get());
    sounds.plays.clear();
    std::vector<int> soundFrames;
    int removedAt = 0;
    for (int frame = 1; frame <= 40 && !removedAt; ++frame) {
      if (toast->Update(0.25f) == 0) removedAt = frame;
      while (soundFrames.size() < sounds.plays.size()) soundFrames.push_back(frame);
    }
    EXPECT_EQ(soundFrames, c.soundFrames);
    EXPECT_EQ(removedAt, c.removedAt);
    for (const DungeonTest::PlayRecord& play : sounds.plays) {
      EXPECT_EQ(play.sound, close.Get());
      EXPECT_EQ(play.volume, 1.0f);
    }
    EXPECT_EQ(toast->GetParentCount(), c.removedAt ? 0u : 1u) << "it removes itself";
  }
  EmwSoundOutput::Set(nullptr);
}

}  // namespace
