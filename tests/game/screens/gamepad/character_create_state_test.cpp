// Hero creation driven by the pad on the built screen: the floating widgets, the class grid's and the
// outfit list's highlights and their edges, one move per push, and the face buttons with and
// without a window over the screen.
#include "game/screens/gamepad/character_create_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/x_input_source.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/save_manager2.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_customize_frame.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_manager.h"
#include "game/screens/characters/outfit_list.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/rules/run/loader_saver.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/scrollable_widget_grid.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/rules/run/loader_saver.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "launcher/gui/widget_grid.h"
#include "platform/xinput/xinput.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/engine/storage/save_test_classes.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_scrollable_content.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;
using Pad = Vyr::VyrController;
using Dir = CardGridGamepadInput::Direction;
using State = GamepadCharacterCreate;

constexpr float kFrame = 1.0f / 60;

class CreatePadTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    if (HasFatalFailure()) return;
    dir = VyrTest::MakeScratchFolder("game_gamepad_create");
    saves = Vyr::SaveManager2::Get();
    saves->SetSaveOnDelete(false);
    saves->SetSavePath(dir.string());
    profile = new SaveTest::TestProfile("Player");
    saves->InsertObject(profile, Vyr::SaveManager2::PROFILES);
    saves->SetCurProfile(profile);
    game = new DuskvaneGame("Duskvane");
    sample = Vyr::Content::BuildDskHeroSample();
    package = new VyrTest::MemoryPackage("creation files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    ASSERT_TRUE(Vyr::Content::BuildCharacterCreateFiles(files));
    for (const auto& [name, bytes] : files) package->Put(name, bytes);
    std::vector<uint8_t> gridLayout;
    ASSERT_TRUE(Vyr::Content::BuildScrollableGridLayout(gridLayout));
    package->Put(DskScrollableWidgetGrid::kLayoutFile, gridLayout);
    const std::string texts = Vyr::Content::DskCharacterCreateTexts() + Vyr::Content::DskHeroTexts();
    package->Put("strings.utf8", std::string_view(texts));
    StrongRef<Vyr::File> strings(root->OpenFile("strings.utf8"));
    ASSERT_GT(root->GetStringTable().Load(strings.Get()), 0);
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    navigator = new DskGUINavigator("Navigator");
    navigator->QueueTransition(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_CHARACTER_CREATE));
    navigator->Update(0.0);
    ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_CREATE);
  }
  void TearDown() override {
    Input().activePad = nullptr;
    Input().padMode = 0;
    state.reset();
    controller.Reset();
    if (common) common->RemoveAllGroups(true);
    common.Reset();
    screen.Reset();
    navigator.Reset();
    if (app) app->DetachFromParents();
    if (saves) {
      saves->WaitForSaveThread();
      root->RemoveObject(saves);
    }
    sample = {};
    game.Reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
    GuiFixture::TearDown();
  }

  // The screen with `classes` classes (the sample hero and the locked one first, then open ones),
  // grown in, and its pad state as the controller builds it for the screen, active.
  void Open(int classes = 2) {
    for (int i = 2; i < classes; ++i) {
      auto* cls = new DskCharacterClass("open" + std::to_string(i));
      cls->utfPrefix = cls->GetName();
      cls->SetUnlockedFromStart(true);
      sample.characters->InsertObject(cls, 0, 1);
    }
    screen = new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, false, GAME_VARIANT_STANDARD);
    app->InsertObject(screen.Get());
    Run(2.0f);
    controller = new GamepadController("Gamepad");
    controller->BuildStateForScreen(SCREEN_CHARACTER_CREATE);
    state = std::dynamic_pointer_cast<State>(controller->GetStates().front());
    ASSERT_NE(state, nullptr);
    Input().padMode = 1;
    Input().activePad = &pad;
    log->Clear();
    Frame(0, 0);
    ASSERT_TRUE(state->active);
  }
  // The screen (and the navigator) for `seconds`, the pad resting.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) {
      navigator->Update(0.05);
      if (screen) screen->Update(0.05);
      EndFrame(0.05f);
    }
  }
  // One frame of the screen and the controller with the stick at (x, y) (up positive) and the
  // buttons pressed this frame.
  void Frame(float x, float y, std::vector<int> pressed = {}) {
    pad.leftStickX = x;
    pad.leftStickY = y;
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : pressed) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    if (screen) screen->Update(kFrame);
    controller->Update(kFrame);
    Input().blocked = 0;
  }
  void Centre() { Frame(0, 0); }
  // A push along a direction of GetStickDpadDirection, then the stick back in the middle.
  void Push(int direction) {
    Frame(direction == Dir::LEFT ? -1.0f : direction == Dir::RIGHT ? 1.0f : 0.0f,
          direction == Dir::UP ? 1.0f : direction == Dir::DOWN ? -1.0f : 0.0f);
    Centre();
  }
  // The floating move has landed on the widget: the next frame enters its area.
  void LandOn(Vyr::GUIWidget* widget) {
    std::optional<GamepadFocusPoint> point = state->floatingFocus.FindPoint(widget);
    ASSERT_TRUE(point.has_value());
    state->floatingFocus.SetCurrent(point);
    Centre();
  }
  DskSelectClassFrameGrid* Grid() { return screen->GetSelectClassFrame()->GetGrid(); }
  DskOutfitList* Outfits() { return screen->GetCustomizeFrame()->GetOutfitList(); }
  int HighlightedClass() {
    std::vector<DskCharacterClassButton*> buttons = Grid()->GetButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->IsGamepadHighlighted()) return static_cast<int>(i);
    return -1;
  }
  int HighlightedOutfit() {
    std::vector<DskOutfitListItem*> items = Outfits()->GetItems();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->gamepadHighlighted) return static_cast<int>(i);
    return -1;
  }
  void HighlightClass(int index) {
    std::vector<DskCharacterClassButton*> buttons = Grid()->GetButtons();
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetGamepadHighlighted(static_cast<int>(i) == index);
  }
  // The pointer stands on the middle of the widget as it is drawn (`offset` its container's scrolling).
  void ExpectPointerOn(Vyr::GUIWidget* widget, float offset = 0) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    EXPECT_EQ(Input().cursorX, static_cast<int32_t>(at.x + widget->GetSize().x * 0.5f));
    EXPECT_EQ(Input().cursorY, static_cast<int32_t>(at.y + widget->GetSize().y * 0.5f) + static_cast<int32_t>(offset));
  }
  Vyr::GUIWidget* CurrentFloating() {
    std::optional<GamepadFocusPoint> current = state->floatingFocus.GetCurrent();
    return current ? current->widget.GetAs<Vyr::GUIWidget>() : nullptr;
  }
  // The index of the first log line holding the text, or the line count.
  size_t LineOf(const std::string& text) const {
    for (size_t i = 0; i < log->lines.size(); ++i)
      if (log->lines[i].find(text) != std::string::npos) return i;
    return log->lines.size();
  }
  bool Logged(const std::string& text) const { return LineOf(text) < log->lines.size(); }
  // Two more outfits after the class's own, the first still the chosen one.
  void AddOutfits() {
    for (const char* look : {"look b", "look c"}) {
      StrongRef<DskOutfitListItem> item(new DskOutfitListItem("Outfit List Item"));
      item->SetLookName(look);
      Outfits()->AddOutfitListItem(item.Get());
    }
    ASSERT_GE(Outfits()->GetItems().size(), 3u);
    ASSERT_TRUE(Outfits()->GetItems().front()->selected);
  }
  std::vector<std::string> HeroFiles() {
    saves->WaitForSaveThread();
    return DskLoaderSaver::ListFiles(3);
  }

  fs::path dir;
  Vyr::SaveManager2* saves = nullptr;
  SaveTest::TestProfile* profile = nullptr;
  StrongRef<DuskvaneGame> game;
  Vyr::Content::DskHeroSample sample;
  VyrTest::MemoryPackage* package = nullptr;
  OrvApp* app = nullptr;
  StrongRef<DskGUINavigator> navigator;
  StrongRef<DskCharacterCreateGUI> screen;
  StrongRef<DskGameCommonGUI> common;
  StrongRef<GamepadController> controller;
  std::shared_ptr<State> state;
  Pad pad;
};

TEST_F(CreatePadTest, ActivationEntersTheFloatingWidgetsAndTheFirstFrameChoosesOne) {
  Open();
  EXPECT_EQ(state->GetCreateGUI(), screen.Get());
  EXPECT_EQ(state->GetFocus(), State::FOCUS_FLOATING);
  EXPECT_LT(LineOf("Focus: Floating Buttons"), LineOf("GamepadCharacterCreate activated"));
  EXPECT_TRUE(app->gamepad);
  EXPECT_EQ(Input().padCursorSpeed, 0.0f);
  // The resting stick found a widget at once, and the pointer stands on it.
  Vyr::GUIWidget* current = CurrentFloating();
  ASSERT_NE(current, nullptr);
  ExpectPointerOn(current);
  std::vector<Vyr::RefObj*> points;
  for (const GamepadFocusPoint& p : state->floatingFocus.points) points.push_back(p.widget.Get());
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  std::vector<Vyr::RefObj*> expected{screen->GetQuickButton(), screen->GetMenuButton(), screen->GetBackButton(),
                                     Grid(), screen->GetSelectClassFrame()->GetCardsButton()};
  for (Vyr::GUIWidget* w : customize->GetPadTargets()) expected.push_back(w);
  EXPECT_EQ(points, expected);

  // The pad put down: the state lets go; taken up again, it comes back to the same widget.
  Input().padMode = 0;
  Centre();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_NONE);
  EXPECT_TRUE(Logged("Leave: Floating Buttons"));
  EXPECT_TRUE(Logged("GamepadCharacterCreate deactivated"));
  Input().padMode = 1;
  Centre();
  EXPECT_NE(state->GetFocus(), State::FOCUS_NONE);
  EXPECT_EQ(CurrentFloating(), current);
}

TEST_F(CreatePadTest, WithoutTheScreenTheStateDoesNothing) {
  Open();
  app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
  screen.Reset();
  Centre();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_NONE);
  log->Clear();
  // A new activation finds no screen and stays out.
  Input().padMode = 0;
  Centre();
  Input().padMode = 1;
  Centre();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_NONE);
  EXPECT_FALSE(Logged("Focus: Floating Buttons"));
}

TEST_F(CreatePadTest, LandingOnTheGridHighlightsTheSelectedClassAndThePointerFollowsIt) {
  Open(4);
  log->Clear();
  LandOn(Grid());
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CLASS_GRID);
  EXPECT_LT(LineOf("Leave: Floating Buttons"), LineOf("Focus: Class Grid"));
  EXPECT_TRUE(Logged("Focus: Class Grid"));
  EXPECT_EQ(HighlightedClass(), 0) << "the selected class";
  ExpectPointerOn(Grid()->GetButtons()[0]);
  // One move per push, however long it is held.
  Frame(1, 0);
  Frame(1, 0);
  Frame(1, 0);
  EXPECT_EQ(HighlightedClass(), 1);
  ExpectPointerOn(Grid()->GetButtons()[1]);
  Centre();
  Frame(1, 0);
  EXPECT_EQ(HighlightedClass(), 2);
  // The highlight is not the choice: the selected class stays.
  EXPECT_TRUE(Grid()->GetButtons()[0]->IsSelected());
  EXPECT_FALSE(Grid()->GetButtons()[2]->IsSelected());
  // Moved elsewhere, the pointer comes back to the highlight in the next frame.
  Input().cursorX = 0;
  Input().cursorY = 0;
  Centre();
  ExpectPointerOn(Grid()->GetButtons()[2]);
}

TEST_F(CreatePadTest, InAGridOfFourColumnsAndTwoRowsTheEdgesDecideWhereAPushGoes) {
  Open(7);
  OrvWidgetGrid* inner = Grid()->GetGrid();
  // Room for four cells of 110 with 30 between them.
  inner->SetSize({4 * 110 + 3 * 30 + 2 * inner->margins.x, inner->GetSize().y});
  inner->Arrange();
  ASSERT_EQ(Grid()->GetColumnCount(), 4);
  ASSERT_EQ(Grid()->GetRowCount(), 2);
  GamepadClassGridNavigator& nav = state->gridNav;
  nav.SetActive(true, Grid());
  struct Case {
    int from, direction;
    bool stays;  // the focus stays in the grid
    int to;
  } cases[] = {
      {3, Dir::DOWN, true, 6},    // clamped to the last class
      {5, Dir::DOWN, false, 5},   // the lower edge
      {4, Dir::LEFT, true, 4},    // the left edge keeps the focus and the highlight
      {6, Dir::RIGHT, false, 6},  // the last class
      {3, Dir::RIGHT, false, 3},  // the last column
      {1, Dir::UP, false, 1},     // the first row
      {5, Dir::UP, true, 1},      {1, Dir::DOWN, true, 5}, {1, Dir::RIGHT, true, 2}, {2, Dir::LEFT, true, 1},
      {0, Dir::LEFT, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " direction " + std::to_string(c.direction));
    HighlightClass(c.from);
    nav.held = false;
    pad.leftStickX = c.direction == Dir::LEFT ? -1.0f : c.direction == Dir::RIGHT ? 1.0f : 0.0f;
    pad.leftStickY = c.direction == Dir::UP ? 1.0f : c.direction == Dir::DOWN ? -1.0f : 0.0f;
    EXPECT_EQ(nav.HandleInput(pad), c.stays);
    EXPECT_EQ(HighlightedClass(), c.to);
  }
  // Without a highlighted class no push moves anything and no edge is reported.
  HighlightClass(-1);
  nav.held = false;
  EXPECT_TRUE(nav.HandleInput(pad));
  for (int d : {Dir::LEFT, Dir::UP, Dir::RIGHT, Dir::DOWN}) EXPECT_FALSE(nav.IsAtEdge(d));
}

TEST_F(CreatePadTest, RunningOffTheGridLandsOnTheNeighbouringFloatingWidgetInTheSamePush) {
  Open(3);
  LandOn(Grid());
  ASSERT_EQ(state->GetFocus(), State::FOCUS_CLASS_GRID);
  Push(Dir::RIGHT);
  Push(Dir::RIGHT);
  ASSERT_EQ(HighlightedClass(), 2) << "the last class";
  log->Clear();
  Frame(1, 0);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_FLOATING);
  EXPECT_LT(LineOf("Left: Class Grid"), LineOf("Focus: Floating Buttons"));
  Vyr::GUIWidget* landed = CurrentFloating();
  ASSERT_NE(landed, nullptr);
  EXPECT_NE(landed, Grid());
  EXPECT_GT(landed->GetAbsolutePosition().x + landed->GetSize().x * 0.5f,
            Grid()->GetButtons()[2]->GetAbsolutePosition().x) << "to the right";
  ExpectPointerOn(landed);
  // The push is held: nothing moves again until the stick comes back.
  Frame(1, 0);
  EXPECT_EQ(CurrentFloating(), landed);
  // Back on the grid the highlight it kept is still there.
  LandOn(Grid());
  EXPECT_EQ(HighlightedClass(), 2);
}

TEST_F(CreatePadTest, TheGridScrollsTheHighlightedClassIntoView) {
  Open(9);
  ASSERT_TRUE(Grid()->IsScrollbarActive());
  LandOn(Grid());
  const float view = Grid()->GetContentWidget()->GetSize().y;
  auto inView = [&](int index) {
    DskCharacterClassButton* button = Grid()->GetButtons()[index];
    const float top = Grid()->GetGrid()->GetContentOffset().y + button->GetPosition().y;
    return top >= 0 && top + button->GetSize().y <= view;
  };
  Push(Dir::DOWN);
  Push(Dir::DOWN);
  const int bottom = HighlightedClass();
  ASSERT_GE(bottom, 6) << "the third row";
  Run(1.0f);
  EXPECT_TRUE(inView(bottom));
  EXPECT_FALSE(inView(0));
  // The pointer goes where the scrolled button is drawn.
  Centre();
  ExpectPointerOn(Grid()->GetButtons()[bottom], Grid()->GetGrid()->GetContentOffset().y);
}

TEST_F(CreatePadTest, TheOutfitListWalksDownAndLeavesOffItsEdgesAndToTheLeft) {
  Open();
  AddOutfits();
  const int last = static_cast<int>(Outfits()->GetItems().size()) - 1;
  // Entering highlights the chosen outfit, whatever carried the highlight before.
  Outfits()->GetItems()[last]->gamepadHighlighted = true;
  log->Clear();
  LandOn(Outfits());
  EXPECT_EQ(state->GetFocus(), State::FOCUS_OUTFIT_LIST);
  EXPECT_TRUE(Logged("Focus: Outfit List"));
  EXPECT_EQ(HighlightedOutfit(), 0);
  EXPECT_FALSE(Outfits()->GetItems()[last]->gamepadHighlighted) << "one highlighted outfit";
  ExpectPointerOn(Outfits()->GetItems()[0], Outfits()->GetList()->GetContentOffset());
  Push(Dir::RIGHT);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_OUTFIT_LIST) << "right of the list is nothing";
  EXPECT_EQ(HighlightedOutfit(), 0);
  for (int i = 1; i <= last; ++i) {
    Frame(0, -1);
    Frame(0, -1);
    EXPECT_EQ(HighlightedOutfit(), i) << "one item per push";
    Centre();
  }
  EXPECT_TRUE(Outfits()->GetItems()[0]->selected) << "the highlight is not the choice";
  EXPECT_TRUE(state->outfitNav.IsAtEdge(Dir::DOWN));
  EXPECT_FALSE(state->outfitNav.IsAtEdge(Dir::UP));
  EXPECT_FALSE(state->outfitNav.IsAtEdge(Dir::LEFT));
  log->Clear();
  Frame(0, -1);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_FLOATING) << "down from the last outfit";
  EXPECT_TRUE(Logged("Left: Outfit List"));
  EXPECT_NE(CurrentFloating(), Outfits());
  Centre();

  Vyr::GUIWidget* below = CurrentFloating();
  ASSERT_NE(below, nullptr);
  EXPECT_GT(below->GetAbsolutePosition().y, Outfits()->GetAbsolutePosition().y + Outfits()->GetSize().y);
  Centre();

  // Left always leaves, from the middle of the list too.
  LandOn(Outfits());
  ASSERT_EQ(state->GetFocus(), State::FOCUS_OUTFIT_LIST);
  Push(Dir::DOWN);
  ASSERT_EQ(HighlightedOutfit(), 1);
  Frame(-1, 0);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_FLOATING);
  Vyr::GUIWidget* left = CurrentFloating();
  ASSERT_NE(left, nullptr);
  EXPECT_LT(left->GetAbsolutePosition().x + left->GetSize().x, Outfits()->GetAbsolutePosition().x);
  Centre();

  // Up from the first outfit is its upper edge, but no widget lies above the list: the focus stays.
  LandOn(Outfits());
  EXPECT_TRUE(state->outfitNav.IsAtEdge(Dir::UP));
  Frame(0, 1);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_OUTFIT_LIST);
  EXPECT_EQ(HighlightedOutfit(), 0);
  ExpectPointerOn(Outfits()->GetItems()[0], Outfits()->GetList()->GetContentOffset());
}

TEST_F(CreatePadTest, TheOutfitListScrollsTheHighlightedOutfitIntoView) {
  Open();
  for (int i = 0; i < 4; ++i) AddOutfits();
  ASSERT_TRUE(Outfits()->IsScrollingOn());
  LandOn(Outfits());
  const int last = static_cast<int>(Outfits()->GetItems().size()) - 1;
  for (int i = 0; i < last; ++i) Push(Dir::DOWN);
  ASSERT_EQ(HighlightedOutfit(), last);
  Run(1.0f);
  const float top = Outfits()->GetList()->GetContentOffset() + Outfits()->GetItems()[last]->GetPosition().y;
  EXPECT_GE(top, 0.0f);
  EXPECT_LE(top + DskOutfitListItem::kHeight, Outfits()->GetList()->GetSize().y);
  EXPECT_TRUE(Outfits()->GetItems()[0]->selected);
  Centre();
  ExpectPointerOn(Outfits()->GetItems()[last], Outfits()->GetList()->GetContentOffset());
}

TEST_F(CreatePadTest, AHeldStickMakesOneMovePerPushWithTheDeadZoneOfEachArea) {
  Open(3);
  Vyr::GUIWidget* cards = screen->GetSelectClassFrame()->GetCardsButton();
  state->floatingFocus.SetCurrent(state->floatingFocus.FindPoint(screen->GetBackButton()));
  Centre();
  ASSERT_EQ(CurrentFloating(), screen->GetBackButton());
  // Up from the back button the deck button is nearest; held, the push goes no further.
  for (int i = 0; i < 5; ++i) Frame(0, 1);
  EXPECT_EQ(CurrentFloating(), cards);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_FLOATING);
  // A push shorter than half a deflection is no push here, one just longer is.
  Centre();
  Frame(0, 0.45f);
  EXPECT_EQ(CurrentFloating(), cards);
  Frame(-0.25f, 0.45f);
  EXPECT_EQ(CurrentFloating(), Grid());
  Centre();
  ASSERT_EQ(state->GetFocus(), State::FOCUS_CLASS_GRID);
  // On the grid both axes must stay below half a deflection: the same push moves nothing.
  Frame(-0.25f, 0.45f);
  Frame(-0.25f, 0.45f);
  EXPECT_EQ(HighlightedClass(), 0);
  Frame(0.5f, 0.4f);
  EXPECT_EQ(HighlightedClass(), 1);
  for (int i = 0; i < 5; ++i) Frame(1, 0);
  EXPECT_EQ(HighlightedClass(), 1) << "held";
}

TEST_F(CreatePadTest, YCreatesTheHeroOnlyWhenTheTormentBoundsAreMet) {
  Open();
  screen->SetTormentRequirement(1, 5);
  Centre();
  ASSERT_FALSE(screen->GetQuickButton()->IsEnabled());
  Frame(0, 0, {Pad::BUTTON_Y});
  EXPECT_FALSE(screen->IsLeaving());
  EXPECT_FALSE(screen->GetQuickButton()->ShowsPressed());
  EXPECT_TRUE(HeroFiles().empty());

  screen->SetTormentRequirement(0, 5);
  Centre();
  ASSERT_TRUE(screen->GetQuickButton()->IsEnabled());
  Frame(0, 0, {Pad::BUTTON_Y});
  EXPECT_TRUE(screen->GetQuickButton()->ShowsPressed());
  EXPECT_TRUE(screen->IsLeaving());
  EXPECT_EQ(HeroFiles().size(), 1u);
  // Pressed again while the screen goes, no second hero is made.
  Centre();
  Frame(0, 0, {Pad::BUTTON_Y});
  EXPECT_EQ(HeroFiles().size(), 1u);
  EXPECT_EQ(game->GetDuskvaneData().creationCounters[0], 1u);
}

TEST_F(CreatePadTest, BLeavesTheScreenAndTheMenuButtonOpensThePause) {
  Open();
  common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  Frame(0, 0, {Pad::BUTTON_START});
  EXPECT_NE(common->FindObject(nullptr, DskPauseWindow::StaticClass()), nullptr);
  common->RemoveAllGroups(true);
  Frame(0, 0, {Pad::BUTTON_B});
  EXPECT_TRUE(screen->IsLeaving());
  EXPECT_TRUE(screen->GetBackButton()->ShowsPressed());
  EXPECT_TRUE(HeroFiles().empty());
}

TEST_F(CreatePadTest, AWindowOverTheScreenOrTheStartingDeckStopsTheState) {
  Open(3);
  common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  LandOn(Grid());
  ASSERT_EQ(HighlightedClass(), 0);
  Centre();
  auto nothingActs = [&]() {
    Frame(1, 0, {Pad::BUTTON_B, Pad::BUTTON_Y, Pad::BUTTON_START});
    Frame(1, 0);
    Centre();
    EXPECT_EQ(HighlightedClass(), 0);
    EXPECT_FALSE(screen->IsLeaving());
    EXPECT_EQ(common->FindObject(nullptr, DskPauseWindow::StaticClass()), nullptr);
    EXPECT_TRUE(HeroFiles().empty());
  };
  const std::vector<std::pair<const char*, StrongRef<Vyr::GUIWidget>>> windows{
      {"a window of the common GUI", StrongRef<Vyr::GUIWidget>(new Vyr::GUIFrame("window"))},
      {"a contextual tutorial", StrongRef<Vyr::GUIWidget>(new DskContextualTutorialFrame("tutorial"))}};
  for (const auto& [label, window] : windows) {
    SCOPED_TRACE(label);
    common->InsertObject(window.Get());
    nothingActs();
    common->RemoveObject(window.Get(), Vyr::VYR_GROUP_MULTIPLE);
  }
  {
    SCOPED_TRACE("the starting deck");
    StrongRef<DskCardsFrame> deck(new DskCardsFrame("Cards"));
    screen->InsertObject(deck.Get(), 0);
    nothingActs();
    screen->RemoveObject(deck.Get(), Vyr::VYR_GROUP_MULTIPLE);
  }
  // With both gone the stick works again.
  Frame(1, 0);
  EXPECT_EQ(HighlightedClass(), 1);
}

TEST_F(CreatePadTest, TheHighlightsAreDrawnOnlyWhileThePadDrivesTheScreen) {
  Open(3);
  AddOutfits();
  state.reset();
  controller.Reset();
  Input().cursorX = 0;
  Input().cursorY = 0;
  // The drawn vertices of the screen with the pad's highlight on the second class and on the last
  // outfit; the outfit shows the pad's look as it does under the pointer.
  bool outfitPadLook = false;
  auto drawn = [&](bool pad, bool highlighted) {
    Input().padMode = pad ? 1 : 0;
    HighlightClass(highlighted ? 1 : -1);
    for (DskOutfitListItem* item : Outfits()->GetItems()) item->gamepadHighlighted = false;
    Outfits()->GetItems().back()->gamepadHighlighted = highlighted;
    screen->Update(kFrame);
    outfitPadLook = Outfits()->GetItems().back()->IsPadHovered();
    Drawn();
    screen->Render(kFrame);
    return Drawn().size();
  };
  const size_t plain = drawn(true, false);
  EXPECT_FALSE(outfitPadLook);
  EXPECT_GT(drawn(true, true), plain) << "the class button's outline";
  EXPECT_TRUE(outfitPadLook);
  // A highlight left from the pad is not shown.
  EXPECT_EQ(drawn(false, true), drawn(false, false));
  EXPECT_FALSE(outfitPadLook);
}

// Nothing but pad states fed to the XInput stand-in, read by its source as the game reads them.
class CreatePadOnlyTest : public CreatePadTest {
 protected:
  void SetUp() override {
    CreatePadTest::SetUp();
    if (HasFatalFailure()) return;
    XInput::SetBackend(&feed);
    source = new Vyr::XInputSource("xinput");
    root->InsertObject(source, Vyr::Root::INPUT_SOURCES, 1);
    source->Attach();
    root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
  }
  void TearDown() override {
    CreatePadTest::TearDown();
    XInput::SetBackend(nullptr);
  }
  void PadFrame(XInput::WORD buttons, int16_t stickX = 0, int16_t stickY = 0) {
    XInput::XINPUT_GAMEPAD gamepad;
    gamepad.wButtons = buttons;
    gamepad.sThumbLX = stickX;
    gamepad.sThumbLY = stickY;
    feed.Set(0, gamepad);
    source->Poll();
    screen->Update(kFrame);
    controller->Update(kFrame);
    Input().Update(kFrame);
  }
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) PadFrame(0);
  }

  XInput::Feed feed;
  Vyr::XInputSource* source = nullptr;
};

TEST_F(CreatePadOnlyTest, TheStickWalksTheGridAndYMakesTheHero) {
  screen = new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, false, GAME_VARIANT_STANDARD);
  app->InsertObject(screen.Get());
  Run(2.0f);
  controller = new GamepadController("Gamepad");
  controller->BuildStateForScreen(SCREEN_CHARACTER_CREATE);
  state = std::dynamic_pointer_cast<State>(controller->GetStates().front());
  ASSERT_NE(state, nullptr);
  PadFrame(XInput::XINPUT_GAMEPAD_X);  // nothing on this screen: it only wakes the pad up
  Idle(3);
  ASSERT_TRUE(state->active) << "the pad's first press makes it the input";
  // The resting stick chose the floating point nearest the pointer; the arrows reach the grid.
  state->floatingFocus.SetCurrent(state->floatingFocus.FindPoint(Grid()));
  Idle(2);
  ASSERT_EQ(state->GetFocus(), State::FOCUS_CLASS_GRID);
  ASSERT_EQ(HighlightedClass(), 0);
  for (int i = 0; i < 4; ++i) PadFrame(0, 32767);
  Idle(2);
  EXPECT_EQ(HighlightedClass(), 1) << "one step for a held push";
  PadFrame(XInput::XINPUT_GAMEPAD_Y);
  Idle(2);
  EXPECT_TRUE(screen->IsLeaving());
  EXPECT_EQ(HeroFiles().size(), 1u);
}

}  // namespace
