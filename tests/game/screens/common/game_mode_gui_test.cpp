// The game-mode selection on the recording device, over the sample frames and texts: the row of
// cards, the locked endless card, choosing by click, closing by back and Escape, the hover ease and
// its scale, the title marks, and missing files.
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/text/font_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/dsk_menu_frames.h"

namespace {

using Vyr::StrongRef;
namespace Content = Vyr::Content;

// Records the selections it is told about.
class Chooser : public Vyr::Object {
 public:
  Chooser() : Object("chooser") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Events are told apart by the address of their kind, which is what makes the cast below
    // valid. Other events are passed over.
    if (event->kind == &DskGameModeSelectedEvent) {
      auto* chosen = static_cast<DskGameModeSelected*>(event);
      EXPECT_EQ(chosen->sender, nullptr);
      // The first number is the event id the panel was given in Open, the second the mode of the
      // chosen card.
      picks.push_back({chosen->param, chosen->gameMode});
    }
    return 1;
  }
  struct Pick {
    int32_t playKind, mode;
    // Lets EXPECT_EQ compare whole lists of picks, so an extra or repeated selection fails as well
    // as a wrong one.
    bool operator==(const Pick&) const = default;
  };
  std::vector<Pick> picks;
};

// Notes the transform in force when it is drawn.
class TransformProbe : public Vyr::GUIWidget {
 public:
  TransformProbe() : GUIWidget("probe") {}
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    // Stored by value, since the card puts the earlier transform back once it has drawn its
    // children.
    drawn.push_back(DX8::GetTransform());
    return 1;
  }
  std::vector<d3d9::D3DXMATRIX> drawn;
};

class GameModeTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    package = new VyrTest::MemoryPackage("test files");
    // Has to be in place before a panel opens, because the panel and its cards look for their
    // layout files in the root's packages.
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    // The layouts come from the content builder itself, so a widget renamed there but not in the
    // panel's code shows up in these tests.
    ASSERT_TRUE(Content::BuildGameModeBackground(bytes));
    package->Put(DskGameModeGUI::kBackgroundFile, bytes);
    ASSERT_TRUE(Content::BuildGameModeLayout(false, bytes));
    package->Put(DskGameModeGUI::kLayoutFile, bytes);
    ASSERT_TRUE(Content::BuildGameModeCard(false, bytes));
    package->Put(DskGameModeOptionWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Content::BuildGameModeCard(true, bytes));
    package->Put(DskGameModeOptionWidget::kDisabledLayoutFile, bytes);
    LoadStrings(Content::DskMenuTexts());
    // The panel is never handed the game object; tests change its gameModeFlag before opening a
    // panel to lock or unlock the endless card.
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    // The drawer's text font measures every character 10 pixels wide.
    font = new GuiTest::RecordingFont(Vyr::GUIProtoDrawer::kFontName);
    Vyr::FontManager::Get()->InsertObject(font.Get());
    chooser = new Chooser;
    holder = new Vyr::GUIWidget("menu widgets");
  }
  void TearDown() override {
    // The holder goes first because it may still keep a panel, which would otherwise outlive the
    // game and the files it was built from.
    holder.Reset();
    chooser.Reset();
    game.Reset();
    font.Reset();
    package.Reset();
    GuiFixture::TearDown();
  }
  void LoadStrings(const std::string& text) {
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(text.data(), static_cast<int>(text.size()), nullptr));
    // A failed assertion leaves only this helper, and the calling test goes on. Loading a key a
    // second time replaces its text, which the title marks test relies on.
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  }
  // A single-player panel over the holder, as the main menu opens it.
  StrongRef<DskGameModeGUI> Open() {
    // Both the holder and the returned reference keep the panel alive. A test that wants to see it
    // destroyed must let go of the returned one.
    StrongRef<DskGameModeGUI> panel(new DskGameModeGUI("Game Mode Selection"));
    panel->SetEventId(DskGameModeGUI::SINGLE_PLAYER);
    panel->AddObserver(chooser.Get());
    holder->InsertObject(panel.Get());
    return panel;
  }
  // One frame: the holder's widgets update, then the frame's input edges end.
  int Frame(float dt = 0.016f) {
    // The widgets must update before the frame ends: the other way round a press would be over
    // before any of them saw it.
    const int result = holder->UpdateWidget(dt, {});
    EndFrame(dt);
    return result;
  }
  static Vyr::GUIWidget* LayoutOf(DskGameModeOptionWidget* card) {
    std::vector<Vyr::Object*> children;
    card->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    // Takes the last child as the layout, so it holds only while nothing has been inserted after
    // it. An empty card gives null.
    return children.empty() ? nullptr : Vyr::Cast<Vyr::GUIWidget>(children.back());
  }
  void ClickAt(float x, float y) {
    MoveCursor(static_cast<int>(x), static_cast<int>(y));
    // Press and release get a frame each, so the widgets see the button go down and come up as
    // separate changes.
    Press();
    Frame();
    Release();
    Frame();
  }
  static Vyr::Point2D<float> CentreOf(Vyr::GUIWidget* widget) {
    // The absolute position is used, so the result is a cursor position even for widgets nested
    // inside a card.
    const Vyr::Point3D<float> p = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return {p.x + size.x / 2, p.y + size.y / 2};
  }

  StrongRef<VyrTest::MemoryPackage> package;
  StrongRef<GuiTest::RecordingFont> font;
  StrongRef<DuskvaneGame> game;
  StrongRef<Chooser> chooser;
  StrongRef<Vyr::GUIWidget> holder;
};

TEST_F(GameModeTest, TheCardsStandInACentredRowAndEndlessStaysLockedUntilUnlocked) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    // Set before Open, because a card gets its locked or open layout when the panel is built. Each
    // round therefore opens a new panel.
    game->GetDuskvaneData().gameModeFlag = unlocked;
    StrongRef<DskGameModeGUI> panel = Open();
    EXPECT_EQ(panel->GetSize().x, 1280.0f);
    EXPECT_EQ(panel->GetSize().y, 720.0f);
    const auto& cards = panel->GetOptions();
    ASSERT_EQ(cards.size(), 2u);
    // Two cards of 300 with 120 between them: 720 wide, centred on 1280.
    const float expectedX[] = {280.0f, 700.0f};
    const char* titles[] = {"Standard", "Endless"};
    const uint32_t sprites[] = {744, 745};
    for (size_t i = 0; i < 2; ++i) {
      DskGameModeOptionWidget* card = cards[i].Get();
      EXPECT_EQ(card->GetSize().x, Content::kGameModeCardWidth);
      // The row starts at (1280 - 720) / 2 = 280, and the second card at 280 + 300 + 120 = 700.
      EXPECT_EQ(card->GetPosition().x, expectedX[i]);
      EXPECT_EQ(card->GetPosition().y, DskGameModeGUI::kCardTop);
      EXPECT_EQ(card->GetTitle()->GetLabel(), titles[i]);
      EXPECT_FALSE(card->GetDescription()->GetLabel().empty());
      EXPECT_EQ(card->GetPicture()->GetSpriteId(), sprites[i]);
      // A card and its play button share one id, 101 for the first card and 102 for the second, so
      // either leads to the same choice.
      EXPECT_EQ(card->GetEventId(), 101 + int32_t(i));
      EXPECT_EQ(card->GetPlayButton()->GetEventId(), 101 + int32_t(i));
    }
    EXPECT_TRUE(cards[0]->GetPlayButton()->IsEnabled());
    EXPECT_EQ(cards[1]->GetPlayButton()->IsEnabled(), unlocked);
    // The two states come from different layout files, and the name of the loaded root widget
    // tells which was used.
    EXPECT_EQ(LayoutOf(cards[1].Get())->GetName(), unlocked ? "game_mode_widget" : "game_mode_widget_disabled");
    EXPECT_EQ(panel->GetBackButton()->GetEventId(), DskGameModeGUI::BACK);
    holder->RemoveObject(panel.Get());
  }
  EXPECT_FALSE(log->Contains("not found, creating"));
}

// The veil under the cards covers the whole screen once it has faded in, whatever its size: the
// test's own screen, then the game's two window sizes on its design screen.
TEST_F(GameModeTest, TheVeilCoversTheWholeScreenOnceShown) {
  struct Size {
    int32_t width, height;
  };
  // A copy, not a reference, since VyrInit below changes the root's settings and each round starts
  // again from these.
  const Vyr::GraphicsSettings own = root->GetSettings();
  for (const Size size : {Size{0, 0}, Size{1920, 1080}, Size{1280, 720}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    // A width of zero keeps the fixture's own screen. In the 1280 x 720 round the design size
    // stays 1920 x 1080, so a veil sized in window pixels would come out too small.
    if (size.width) {
      Vyr::GraphicsSettings design = own;
      design.width = size.width;
      design.height = size.height;
      design.designWidth = 1920;
      design.designHeight = 1080;
      ASSERT_TRUE(root->VyrInit(design));
    }
    StrongRef<DskGameModeGUI> panel = Open();
    Vyr::GUIFrame* veil = nullptr;
    for (Vyr::GUIWidget* child : panel->Widgets().Members())
      if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(child)) veil = frame;
    ASSERT_NE(veil, nullptr);
    // 120 frames of 0.016 seconds are about 1.9 seconds, by which time the veil must have reached
    // its open state.
    for (int i = 0; i < 120; ++i) Frame();
    const Vyr::GraphicsSettings& screen = root->GetSettings();
    EXPECT_EQ(veil->GetState(), Vyr::GUIFrame::OPEN);
    EXPECT_EQ(veil->GetAbsolutePosition().x, 0.0f);
    EXPECT_EQ(veil->GetAbsolutePosition().y, 0.0f);
    EXPECT_EQ(veil->GetSize().x, static_cast<float>(screen.DesignWidth()));
    EXPECT_EQ(veil->GetSize().y, static_cast<float>(screen.DesignHeight()));
    holder->RemoveObject(panel.Get());
  }
}

// On the 1920-wide design screen two cards of 300 make a row of 720 from x 600; both at y 330.
TEST_F(GameModeTest, OnTheFullHdDesignScreenTheCardsStartAt600And1020) {
  Vyr::GraphicsSettings design = root->GetSettings();
  design.width = 1920;
  design.height = 1080;
  design.designWidth = 1920;
  design.designHeight = 1080;
  // Done before Open so that the row is laid out for the new width: (1920 - 720) / 2 = 600, then
  // 600 + 300 + 120 = 1020.
  ASSERT_TRUE(root->VyrInit(design));
  StrongRef<DskGameModeGUI> panel = Open();
  EXPECT_EQ(panel->GetSize().x, 1920.0f);
  const auto& cards = panel->GetOptions();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->GetPosition().x, 600.0f);
  EXPECT_EQ(cards[1]->GetPosition().x, 1020.0f);
  for (const auto& card : cards) EXPECT_EQ(card->GetPosition().y, 330.0f);
  holder->RemoveObject(panel.Get());
}

TEST_F(GameModeTest, AClickOnAnEnabledCardChoosesItsModeAndALockedCardIgnoresIt) {
  StrongRef<DskGameModeGUI> panel = Open();
  // The locked endless card, then the standard card's picture (anywhere on the card counts).
  ClickAt(CentreOf(panel->GetOptions()[1].Get()).x, CentreOf(panel->GetOptions()[1].Get()).y);
  EXPECT_TRUE(chooser->picks.empty());
  // A point 40 below the card's top edge and level with the middle of the picture, to show that
  // the play button need not be hit.
  ClickAt(CentreOf(panel->GetOptions()[0]->GetPicture()).x, panel->GetOptions()[0]->GetPosition().y + 40);
  EXPECT_EQ(chooser->picks, (std::vector<Chooser::Pick>{{DskGameModeGUI::SINGLE_PLAYER, DskGameModeGUI::STANDARD}}));
  EXPECT_NE(panel->GetParentCount(), 0u) << "choosing leaves the panel for the menu's screen change";

  // Input another widget took this frame is not a click.
  chooser->picks.clear();
  const Vyr::Point2D<float> centre = CentreOf(panel->GetOptions()[0].Get());
  MoveCursor(int(centre.x), int(centre.y));
  Press();
  // Marked as taken after the press but before the widgets update, so the panel sees a press over
  // its card that is no longer its to use.
  Input().blocked = 1;
  Frame();
  Release();
  EXPECT_TRUE(chooser->picks.empty());

  holder->RemoveObject(panel.Get());
  game->GetDuskvaneData().gameModeFlag = true;
  // The earlier panel was built with the endless card locked, so a new one is opened after the
  // flag changes.
  StrongRef<DskGameModeGUI> unlocked = Open();
  const Vyr::Point2D<float> endless = CentreOf(unlocked->GetOptions()[1].Get());
  ClickAt(endless.x, endless.y);
  EXPECT_EQ(chooser->picks, (std::vector<Chooser::Pick>{{DskGameModeGUI::SINGLE_PLAYER, DskGameModeGUI::ENDLESS}}));
}

TEST_F(GameModeTest, BackAndEscapeCloseThePanelUnlessTheInputWasTaken) {
  struct Case {
    const char* label;
    bool escape;  // else the back button is clicked
    bool inputTaken;
    bool closes;
  };
  const Case cases[] = {{"back button", false, false, true},
                        {"escape", true, false, true},
                        {"escape after another widget took the input", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Vyr::WeakRef alive(Open().Get());  // the holder keeps it
    auto* panel = Vyr::Cast<DskGameModeGUI>(alive.GetAs<Vyr::Object>());
    ASSERT_NE(panel, nullptr);
    if (c.escape) {
      // 27 is the key code of Escape.
      Press(27);
      if (c.inputTaken) Input().blocked = 1;
      Frame();
      Release(27);
    } else {
      const Vyr::Point2D<float> back = CentreOf(panel->GetBackButton());
      ClickAt(back.x, back.y);
    }
    // Open's reference was a temporary, so the holder alone keeps the panel and the weak reference
    // turns null as soon as the panel closes.
    EXPECT_EQ(alive.GetAs<Vyr::Object>() == nullptr, c.closes);
    EXPECT_TRUE(chooser->picks.empty());
    // Clears away a panel that rightly stayed open, so the next case does not begin with two.
    if (auto* left = Vyr::Cast<DskGameModeGUI>(alive.GetAs<Vyr::Object>())) holder->RemoveObject(left);
    Frame();
  }
}

TEST_F(GameModeTest, TheHoverFactorEasesWithinItsBoundsAndScalesTheCardAboutItsCentre) {
  EXPECT_FLOAT_EQ(DskGameModeOptionWidget::HoverScale(0.0f), 0.96875f);
  // The card lacks 1/32 of its size times what is left of the ease: 0.5 half way and 0.125 at
  // three quarters. A straight line would leave 0.25 there, so the curve flattens towards the end.
  EXPECT_FLOAT_EQ(DskGameModeOptionWidget::HoverScale(0.5f), 1.0f - 0.5f / 32.0f);
  EXPECT_FLOAT_EQ(DskGameModeOptionWidget::HoverScale(0.75f), 1.0f - 0.125f / 32.0f);
  EXPECT_FLOAT_EQ(DskGameModeOptionWidget::HoverScale(1.0f), 1.0f);

  StrongRef<DskGameModeGUI> panel = Open();
  DskGameModeOptionWidget* card = panel->GetOptions()[0].Get();
  auto* probe = new TransformProbe;
  // A second reference, so the recorded transforms can still be read whatever the card does with
  // the probe.
  StrongRef<TransformProbe> held(probe);
  card->InsertObject(probe, Vyr::GUIWidget::WIDGETS);
  EXPECT_EQ(card->GetHover(), 0.0f);
  const Vyr::Point2D<float> centre = CentreOf(card);
  struct Step {
    bool over;
    // The factor rises by 4 a second and falls by 3. From 0.4, another 0.2 seconds would give 1.2
    // and is held at 1; from 0.7, half a second would give -0.8 and is held at 0.
    float dt, hover;
  };
  const Step steps[] = {{true, 0.1f, 0.4f}, {true, 0.2f, 1.0f}, {true, 0.1f, 1.0f},
                        {false, 0.1f, 0.7f}, {false, 0.5f, 0.0f}, {false, 0.1f, 0.0f}};
  for (const Step& s : steps) {
    // The point 5, 700 lies left of the card, which begins at x 280.
    MoveCursor(s.over ? int(centre.x) : 5, s.over ? int(centre.y) : 700);
    Frame(s.dt);
    EXPECT_NEAR(card->GetHover(), s.hover, 1e-5f);
  }

  // At rest the card is drawn at 31/32 about its centre (430, 330 + half its height).
  DX8::ResetTransform();
  card->RenderWidget(0, {}, 0);
  ASSERT_EQ(probe->drawn.size(), 1u);
  const d3d9::D3DXMATRIX& m = probe->drawn[0];
  EXPECT_FLOAT_EQ(m._11, 0.96875f);
  EXPECT_FLOAT_EQ(m._22, 0.96875f);
  // Scaling by s about a centre c moves the origin by c * (1 - s): here 430 / 32 = 13.4375.
  // Scaling about the screen's corner would leave this at zero.
  EXPECT_FLOAT_EQ(m._41, 430.0f * (1 - 0.96875f));
  EXPECT_FLOAT_EQ(m._42, (330.0f + Content::kGameModeCardHeight / 2) * (1 - 0.96875f));
  const d3d9::D3DXMATRIX after = DX8::GetTransform();
  EXPECT_FLOAT_EQ(after._11, 1.0f) << "the transform before the card is restored";
  EXPECT_FLOAT_EQ(after._41, 0.0f);
}

TEST_F(GameModeTest, TheTitleMarksStandBesideTheTitleOnlyWithRoomForThem) {
  struct Case {
    const char* title;
    bool shown;
  };
  // A card of 300: 18 characters leave 60 pixels each side, 19 leave 55.
  const Case cases[] = {{"Standard", true}, {"Eighteen characters", false}, {"Eighteen character", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Replaces the title under its existing key before the card is made, since the marks are
    // placed from the width of the title.
    LoadStrings(std::string("game_mode_standard_title = \"") + c.title + "\"\n");
    StrongRef<DskGameModeOptionWidget> card(DskGameModeOptionWidget::Create(
        "standard", "game_mode_standard_title", "game_mode_standard_desc", 744, DskGameModeGUI::PLAY_STANDARD, false));
    // The free space on each side of the title: "Standard" is 80 wide and leaves 110, so its marks
    // are expected at 110 - 29 = 81 and 300 - 110 + 29 = 219.
    const float margin = (300.0f - 10.0f * float(std::string(c.title).size())) / 2.0f;
    Vyr::GUISpriteWidget* left = card->GetTitleDecor(false);
    Vyr::GUISpriteWidget* right = card->GetTitleDecor(true);
    // A mark without room is made fully transparent, not removed, so both getters still return a
    // widget.
    EXPECT_EQ(left->GetColor().a(), c.shown ? 255 : 0);
    EXPECT_EQ(right->GetColor().a(), c.shown ? 255 : 0);
    if (c.shown) {
      EXPECT_FLOAT_EQ(left->GetPosition().x, margin - 29.0f);
      EXPECT_FLOAT_EQ(right->GetPosition().x, 300.0f - margin + 29.0f);
    }
  }
}

TEST_F(GameModeTest, MissingFilesLeaveAPanelWithEmptyCardsThatCannotBePlayed) {
  package->files.clear();
  // Unlocks the endless mode, so that if neither card can be played it is due to the missing files
  // and not to the lock.
  game->GetDuskvaneData().gameModeFlag = true;
  StrongRef<DskGameModeGUI> panel = Open();
  EXPECT_TRUE(log->Contains("Could not open file frames\\main_menu\\game_mode_gui_background.vyr in any package"));
  // One message for each card; the panel still makes both even though neither finds its layout.
  EXPECT_EQ(log->Count("DskGameModeOptionWidget::InitLayout -> missing layout file"), 2u);
  for (const auto& card : panel->GetOptions()) {
    // Without a layout these getters return null, so code that uses a card's parts has to allow
    // for it.
    EXPECT_EQ(card->GetPlayButton(), nullptr);
    EXPECT_EQ(card->GetTitle(), nullptr);
    EXPECT_EQ(card->GetPicture(), nullptr);
  }
  ClickAt(CentreOf(panel->GetOptions()[0].Get()).x, CentreOf(panel->GetOptions()[0].Get()).y);
  EXPECT_TRUE(chooser->picks.empty());
  // Its back button is a stand-in; Escape still closes the panel.
  Vyr::WeakRef alive(panel.Get());
  // Lets go of the test's own reference; otherwise the weak one would stay set even after the
  // holder dropped the panel.
  panel.Reset();
  Press(27);
  Frame();
  EXPECT_EQ(alive.GetAs<Vyr::Object>(), nullptr);
}

}  // namespace
