// The black screen with a game tip shown while a battle is set up: its font, the tip drawn with the
// game's inline icons, larger only in the large text interface, and the screen each battle start
// holds and shows while it wants it.
#include "game/screens/coop_screens/connecting_gui.h"
#include "game/screens/coop_screens/connecting_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/file.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "engine/storage/memory_file.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/app/app.h"
#include "tests/dungeon/gui/inline_image_font.h"
#include "tests/engine/app/recording_renderer.h"
#include "tests/support/fresh_root.h"

namespace {

using DungeonGuiTest::InlineImageFont;

// A drawer whose font kinds are recording fonts.
class FontKindDrawer : public Vyr::GUIProtoDrawer {
 public:
  FontKindDrawer() {
    // Kinds 0 to 2 each get a font of their own, so a test can tell by pointer which kind a screen
    // asked for.
    for (int kind = 0; kind < 3; ++kind) fonts.emplace_back(new InlineImageFont("kind " + std::to_string(kind)));
  }
  // The lookup is bounds-checked: kind 3, or -1 cast to a huge index, throws instead of reading
  // past the vector.
  Vyr::Font* GetFont(int kind) override { return fonts.at(static_cast<size_t>(kind)).Get(); }
  std::vector<Vyr::StrongRef<InlineImageFont>> fonts;
};

class ConnectingScreenTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::GraphicsSettings settings;
    settings.width = 1280;
    settings.height = 720;
    root->VyrInit(settings);
    Vyr::SetAppRenderer(&renderer);
    // Kept as a plain pointer so that tests can reach its fonts; it is not to be used after
    // TearDown unregisters the drawers.
    drawer = new FontKindDrawer;
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    // With a total of one tip the choice is fixed, so tests can expect "Block early" by name.
    const std::string strings = "game_tip_total = \"1\"\ngame_tip_000 = \"Block early\"\n";
    // The text is a named local declared before the file, so its bytes outlive the file that reads
    // them.
    Vyr::StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  }
  // The game objects go first, then the drawer and the renderer are unhooked, all before the base
  // class takes its root down. The renderer is a member of the fixture and must not stay
  // registered once that is destroyed.
  void TearDown() override {
    sprites.Reset();
    game.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    Vyr::SetAppRenderer(nullptr);
    FreshRootTest::TearDown();
  }
  // The game is made on the first call and kept until TearDown; later calls only change its
  // setting. A test that has not called this runs without a game object.
  void SetTextSize(uint8_t size) {
    if (!game) game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = size;
  }
  // The game's icon table with `count` records, record i at scale 1 + i / 100.
  Vyr::SpriteInfoArray* MakeIcons(uint32_t count) {
    sprites = new DskSpriteInfoManager("sprites");
    Vyr::SpriteInfoArray* table = sprites->GetSpriteTable();
    table->Resize(count);
    // Distinct scales, such as 1.10 for record 10 and 1.74 for record 74, reveal a scale put back
    // as 1 or into the wrong record.
    for (uint32_t i = 0; i < count; ++i) (*table)[i].scale = 1.0f + 0.01f * static_cast<float>(i);
    return table;
  }
  static std::vector<float> Scales(Vyr::SpriteInfoArray* table) {
    std::vector<float> out;
    for (uint32_t i = 0; i < table->GetCount(); ++i) out.push_back((*table)[i].scale);
    return out;
  }

  // Must stay declared before the renderer, which is constructed from it.
  std::vector<std::string> events;
  VyrTest::RecordingAppRenderer renderer{events};
  FontKindDrawer* drawer = nullptr;
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskSpriteInfoManager> sprites;
};

TEST_F(ConnectingScreenTest, TheFontIsTheDrawersLargeKindOnlyInTheLargeTextInterface) {
  struct Case {
    int textSize;  // -1: no game object
    int kind;
  };
  // The case without a game has to come first, since SetTextSize leaves the game in place for
  // those after it.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 0}, Case{2, 2}}) {
    SCOPED_TRACE(c.textSize);
    if (c.textSize >= 0) SetTextSize(static_cast<uint8_t>(c.textSize));
    Vyr::StrongRef<DskConnectingGUI> screen(new DskConnectingGUI("Connecting GUI"));
    EXPECT_EQ(screen->GetFont(), drawer->fonts[static_cast<size_t>(c.kind)].Get());
  }
}

TEST_F(ConnectingScreenTest, TheTipIsDrawnOnBlackWithTheIconsLargerOnlyInTheLargeInterface) {
  // Eighty records reach past 74, the highest index the large interface rescales.
  Vyr::SpriteInfoArray* icons = MakeIcons(80);
  const std::vector<float> before = Scales(icons);
  for (uint8_t size : {0, 2}) {
    SCOPED_TRACE(size);
    SetTextSize(size);
    Vyr::StrongRef<DskConnectingGUI> screen(new DskConnectingGUI("Connecting GUI"));
    auto* font = static_cast<InlineImageFont*>(screen->GetFont());
    // The font and the event list outlive a screen, so anything recorded before Render is dropped
    // and the checks see one frame only.
    font->texts.clear();
    events.clear();
    EXPECT_EQ(screen->Render(0.016f), 1);
    EXPECT_EQ(events, std::vector<std::string>{"fill 0 ff000000"});
    ASSERT_EQ(font->texts.size(), 1u);
    const InlineImageFont::Text& tip = font->texts[0];
    EXPECT_EQ(tip.text, "Block early");
    EXPECT_EQ(tip.rect.left, 0.0f);
    EXPECT_EQ(tip.rect.top, 0.0f);
    EXPECT_EQ(tip.rect.right, 1280.0f);
    EXPECT_EQ(tip.rect.bottom, 720.0f);
    EXPECT_EQ(tip.flags, 22u);
    EXPECT_FLOAT_EQ(tip.scale, 1.2f);
    EXPECT_EQ(tip.colour, 0xFFFFFFFFu);
    // The font is handed the table's own records, not a copy, so enlarging icons means changing
    // the shared table for the length of the draw.
    EXPECT_EQ(tip.images, icons->GetElements());
    // Each index is the character's ASCII code less that of '0': ':' gives 58 - 48 = 10, and the
    // 'z' of "z0" gives 122 - 48 = 74.
    std::vector<float> drawn = before;
    // "z0", ":", "9", ";", "<", "=", ">", "?" and "@".
    if (size == 2)
      for (uint32_t index : {74u, 10u, 9u, 11u, 12u, 13u, 14u, 15u, 16u}) drawn[index] = 1.35f;
    EXPECT_EQ(tip.imageScales, drawn);
    // The scales are back once Render returns; the second round also relies on this, as `before`
    // is taken only once.
    EXPECT_EQ(Scales(icons), before);
  }
  EXPECT_FALSE(log->Contains("Cannot convert"));
}

TEST_F(ConnectingScreenTest, IconsMissingFromASmallTableAreSkippedWithAWarning) {
  // Records 0 to 11 exist, so 9, 10 and 11 can be enlarged while 12 to 16 and 74 cannot.
  Vyr::SpriteInfoArray* icons = MakeIcons(12);
  const std::vector<float> before = Scales(icons);
  SetTextSize(2);
  Vyr::StrongRef<DskConnectingGUI> screen(new DskConnectingGUI("Connecting GUI"));
  auto* font = static_cast<InlineImageFont*>(screen->GetFont());
  screen->Render(0.016f);
  ASSERT_EQ(font->texts.size(), 1u);
  std::vector<float> drawn = before;
  drawn[9] = drawn[10] = drawn[11] = 1.35f;
  EXPECT_EQ(font->texts[0].imageScales, drawn);
  EXPECT_EQ(Scales(icons), before);
  for (const char* code : {"z0", "<", "=", ">", "?", "@"})
    EXPECT_TRUE(log->Contains(std::string("ScopedSpriteInfoScale -> Cannot convert ") + code + " to idx")) << code;
}

// MakeIcons is not called, so the large interface asks for bigger icons with no table to change.
TEST_F(ConnectingScreenTest, WithoutTheIconTableTheTipIsDrawnWithoutIcons) {
  SetTextSize(2);
  Vyr::StrongRef<DskConnectingGUI> screen(new DskConnectingGUI("Connecting GUI"));
  auto* font = static_cast<InlineImageFont*>(screen->GetFont());
  screen->Render(0.016f);
  ASSERT_EQ(font->texts.size(), 1u);
  EXPECT_EQ(font->texts[0].images, nullptr);
  EXPECT_TRUE(font->texts[0].imageScales.empty());
}

TEST_F(ConnectingScreenTest, AStartsScreenIsMadeAsItIsWantedAndShownOrTakenOffAsTheNoticeSays) {
  OrvApp* app = new OrvApp("app");
  root->InsertObject(app);
  // Reads the app's active layers afresh on each call, so every check sees the current state.
  auto shown = [app] {
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, objects);
    std::vector<DskConnectingGUI*> screens;
    for (Vyr::Object* object : objects)
      if (auto* screen = Vyr::Cast<DskConnectingGUI>(object)) screens.push_back(screen);
    return screens;
  };
  Vyr::StrongRef<DskBattleState> coop(new DskInitializeBattleStateSingle), single(new DskInitializeBattleStateSingle),
      dropped(new DskInitializeBattleStateSingle);
  // After the battle state, the first flag says whether the start wants a screen, the second
  // whether the screen is to be put up or taken off now.
  DskShowConnectingScreen({coop.Get(), true, true});
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0]->GetName(), "Connecting GUI");
  EXPECT_EQ(shown()[0]->GetTip(), "Block early");
  // A weak reference does not keep the screen alive, so it can show that nothing else holds it
  // after removal.
  Vyr::WeakRef coopScreen(shown()[0]);
  // Made but not shown.
  DskShowConnectingScreen({single.Get(), true, false});
  EXPECT_EQ(shown().size(), 1u);
  DskShowConnectingScreen({coop.Get(), false, true});
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(coopScreen.IsAlive()) << "taken off and let go";
  // A start let go before its end leaves its screen where it is.
  DskShowConnectingScreen({dropped.Get(), true, true});
  DskShowConnectingScreen({dropped.Get(), false, false});
  EXPECT_EQ(shown().size(), 1u);
  // This start's screen was never put up, so the one still counted belongs to `dropped`.
  DskShowConnectingScreen({single.Get(), false, false});
  EXPECT_EQ(shown().size(), 1u);
}

}  // namespace
