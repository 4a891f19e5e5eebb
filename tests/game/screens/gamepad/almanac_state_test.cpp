// The almanac's pad state on the built almanac: the shoulder buttons step the sections within their
// bounds with a click, the class list opens with the directional pad, is walked with a 0.2 s repeat
// and closed by back, the pointer rests where each section wants it, the artifacts list scrolls one
// row at a time after the focus, and back starts the closing once.
#include "game/screens/gamepad/almanac_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/almanac/almanac_artifacts_widget.h"
#include "game/screens/almanac/almanac_cards_widget.h"
#include "game/screens/almanac/almanac_frame.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/select_list_widget.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/almanac/almanac_fixture.h"

namespace {

using Vyr::StrongRef;
using Pad = Vyr::VyrController;
using namespace DskAlmanac;

// Remembers which widget the drawer was told what.
class NotifyRecorder : public Vyr::GUIProtoDrawer {
 public:
  NotifyRecorder() : GUIProtoDrawer(0.5f) {}
  void NotifyWidget(Vyr::GUIWidget* widget, int& code, Vyr::Point3D<float>, int) override {
    heard.emplace_back(widget, code);
  }
  int Count(const Vyr::GUIWidget* widget, int code) const {
    int n = 0;
    for (const auto& [w, c] : heard) n += w == widget && c == code;
    return n;
  }
  std::vector<std::pair<const Vyr::GUIWidget*, int>> heard;
};

class AlmanacPadTest : public AlmanacTest::AlmanacFixture {
 protected:
  void SetUp() override {
    AlmanacFixture::SetUp();
    if (HasFatalFailure()) return;
    Vyr::GraphicsSettings screen;
    screen.width = 1920;
    screen.height = 1080;
    root->VyrInit(screen);
    // The pad's pointer clicks where the mouse would.
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    // The class box's open list, laid out from its file.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildSelectListLayout(false, bytes));
    package->Put(DskSelectListWidget::kLayoutFile, bytes);
    DskCardGroup* knights = Group("knight cards", "knight");
    for (const char* name : {"k_one", "k_two", "k_three"}) Card(knights, name, 0);
    Card(Group("mage cards", "mage"), "m_one", 0);
    drawer = new NotifyRecorder();
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    controller = new GamepadController("Gamepad");
    Input().padMode = 1;
    Input().activePad = &pad;
  }
  void TearDown() override {
    Input().activePad = nullptr;
    Input().padMode = 0;
    state.reset();
    controller.Reset();
    if (gui) gui->DetachFromParents();
    gui.Reset();
    parent.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    AlmanacFixture::TearDown();
  }
  static Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

  // The almanac open with its sections in, and its state as the controller pushes it.
  void OpenWithPad() {
    gui = new DskAlmanacGUI("Almanac", knight);
    parent->InsertObject(gui.Get());
    FinishWorker(gui.Get());
    for (int i = 0; i < 600 && !gui->AreButtonsShown(); ++i) Step(gui.Get());
    ASSERT_TRUE(gui->AreButtonsShown());
    ASSERT_TRUE(gui->IsContentReady());
    DskEventAlmanacOpened opened(gui.Get());
    controller->ProcessEvent(&opened);
    ASSERT_FALSE(controller->GetStates().empty());
    state = std::dynamic_pointer_cast<GamepadStateAlmanac>(controller->GetStates().front());
    ASSERT_NE(state, nullptr);
    drawer->heard.clear();
  }
  // One pad frame: the stick at (x, y) and `pressed` pressed this frame, the controller's update,
  // then the screen's.
  void Frame(std::vector<int> pressed = {}, float x = 0, float y = 0, float dt = 0.016f) {
    pad.leftStickX = x;
    pad.leftStickY = y;
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : pressed) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    controller->Update(dt);
    for (uint8_t& b : pad.buttons) b = 0;
    Step(parent.Get(), 1, dt);
  }
  void GoTo(int32_t section) {
    while (gui->GetCurrentSection() < section) Frame({Pad::BUTTON_RIGHT_SHOULDER});
    while (gui->GetCurrentSection() > section) Frame({Pad::BUTTON_LEFT_SHOULDER});
    ASSERT_EQ(gui->GetCurrentSection(), section);
  }
  DskAlmanacCardsWidget* Cards() {
    return Vyr::Cast<DskAlmanacCardsWidget>(gui->GetAlmanacFrame()->GetSections().at(CARDS).Get());
  }
  DskComboWidget* ClassBox() { return Cards()->GetClassSelector(); }
  std::vector<Vyr::GUIWidget*> ListRows() {
    DskSelectListWidget* list = ClassBox()->GetOpenList();
    if (!list) return {};
    const auto& rows = list->GetItems()->Widgets().Members();
    return {rows.begin(), rows.end()};
  }
  Vyr::GUIWidget* Focused() const {
    const auto& current = state->itemsFocus.current;
    return current ? current->widget.GetAs<Vyr::GUIWidget>() : nullptr;
  }
  static std::pair<int32_t, int32_t> CentreOf(Vyr::GUIWidget* widget, float extraY = 0) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return {static_cast<int32_t>(std::trunc(at.x + size.x * 0.5f)),
            static_cast<int32_t>(std::trunc(at.y + size.y * 0.5f)) + static_cast<int32_t>(std::trunc(extraY))};
  }
  std::pair<int32_t, int32_t> Pointer() const { return {Input().cursorX, Input().cursorY}; }
  std::pair<int32_t, int32_t> ScreenCentre() const {
    const Vyr::GraphicsSettings& screen = root->GetSettings();
    return {static_cast<int32_t>(std::trunc(static_cast<float>(screen.DesignWidth()) * 0.5f)),
            static_cast<int32_t>(std::trunc(static_cast<float>(screen.DesignHeight()) * 0.5f))};
  }
  CardGridGamepadInput* GridPadInput() {
    CardGrid* grid = Cards()->GetCurrentGrid()->GetCardGrid();
    return Vyr::Cast<CardGridGamepadInput>(
        grid->FindObject(nullptr, CardGridGamepadInput::StaticClass(), CardSetWidget::INPUT_COMPONENTS));
  }

  Pad pad;
  StrongRef<NotifyRecorder> drawer;
  StrongRef<GamepadController> controller;
  StrongRef<AlmanacTest::Recorder> parent{new AlmanacTest::Recorder};
  StrongRef<DskAlmanacGUI> gui;
  std::shared_ptr<GamepadStateAlmanac> state;
};

TEST_F(AlmanacPadTest, TheShouldersStepTheSectionsWithAClickAndStopAtBothEnds) {
  OpenWithPad();
  Frame();
  ASSERT_TRUE(state->active);
  EXPECT_EQ(Input().padCursorSpeed, 0) << "the pointer moves only where the state puts it";
  struct Case {
    const char* name;
    int button;
    int32_t from, to;
  };
  const Case cases[] = {
      {"left from the cards", Pad::BUTTON_LEFT_SHOULDER, CARDS, CARDS},
      {"right from the cards", Pad::BUTTON_RIGHT_SHOULDER, CARDS, COMPLETION},
      {"right again", Pad::BUTTON_RIGHT_SHOULDER, COMPLETION, ARTIFACTS},
      {"left back", Pad::BUTTON_LEFT_SHOULDER, ARTIFACTS, COMPLETION},
      {"on to the last", Pad::BUTTON_RIGHT_SHOULDER, COMPANIONS, COSMETICS},
      {"right from the last", Pad::BUTTON_RIGHT_SHOULDER, COSMETICS, COSMETICS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GoTo(c.from);
    drawer->heard.clear();
    Frame({c.button});
    EXPECT_EQ(gui->GetCurrentSection(), c.to);
    EXPECT_EQ(drawer->Count(gui.Get(), Vyr::NOTIFY_PRESSED), c.from != c.to ? 1 : 0) << "the click";
    DskAlmanacFrame* frame = gui->GetAlmanacFrame();
    EXPECT_EQ(frame->GetCurrentSectionWidget(), frame->GetSections().at(c.to).Get()) << "the frame shows it";
    EXPECT_EQ(frame->GetLabel(), SectionTitle(c.to));
    for (int32_t s = 0; s < kSectionCount; ++s)
      EXPECT_EQ(gui->GetSectionButton(s)->IsEnabled(), s != c.to) << "its button is marked, section " << s;
  }
  // The shoulders close an open class list also when they leave the cards.
  GoTo(CARDS);
  Frame({Pad::BUTTON_DPAD_LEFT});
  ASSERT_NE(ClassBox()->GetOpenList(), nullptr);
  Frame({Pad::BUTTON_RIGHT_SHOULDER});
  ASSERT_NE(ClassBox()->GetOpenList(), nullptr) << "hidden with the cards, it has had no update since";
  EXPECT_TRUE(ClassBox()->GetOpenList()->IsCloseRequested());
  Frame({Pad::BUTTON_LEFT_SHOULDER});
  EXPECT_EQ(ClassBox()->GetOpenList(), nullptr) << "the list asked to close left at its next update";
  Frame({Pad::BUTTON_DPAD_LEFT});
  ASSERT_NE(ClassBox()->GetOpenList(), nullptr);
  Frame({Pad::BUTTON_LEFT_SHOULDER});
  EXPECT_EQ(gui->GetCurrentSection(), CARDS);
  EXPECT_EQ(ClassBox()->GetOpenList(), nullptr) << "closed at the first section as well";
}

TEST_F(AlmanacPadTest, TheClassListOpensWithLeftIsWalkedEveryFifthOfASecondPickedByAClickAndClosedByBack) {
  OpenWithPad();
  Frame();
  EXPECT_EQ(Pointer(), ScreenCentre()) << "closed: the pointer rests in the card grid";
  EXPECT_TRUE(Cards()->IsGridPadInputAllowed());
  ASSERT_NE(GridPadInput(), nullptr);
  EXPECT_TRUE(GridPadInput()->enabled);

  Frame({Pad::BUTTON_DPAD_LEFT});
  const std::vector<Vyr::GUIWidget*> rows = ListRows();

  ASSERT_EQ(rows.size(), 3u) << "knight, mage and the cards of no class";
  EXPECT_EQ(Focused(), rows[0]);
  EXPECT_EQ(Pointer(), CentreOf(rows[0]));
  EXPECT_FALSE(Cards()->IsGridPadInputAllowed());
  EXPECT_FALSE(GridPadInput()->enabled) << "the grid's own pad input waits while the list is open";

  // Down moves at once; held, it moves again only once 0.2 s have passed since the move.
  struct Walk {
    float stickY, dt;
    int row;
  };
  for (const Walk& step : {Walk{-1, 0.016f, 1}, Walk{-1, 0.1f, 1}, Walk{-1, 0.09f, 1}, Walk{-1, 0.02f, 2},
                           Walk{0, 0.016f, 2}, Walk{1, 0.016f, 1}}) {
    Frame({}, 0, step.stickY, step.dt);
    EXPECT_EQ(Focused(), rows[step.row]) << "stick " << step.stickY << " dt " << step.dt;
    EXPECT_EQ(Pointer(), CentreOf(rows[step.row]));
  }
  Frame();

  // The pad's A is a click at the pointer: it picks the mage.
  Input().keys[1] |= Vyr::KEY_PRESSED;
  Step(parent.Get());
  Input().keys[1] = 0;
  EXPECT_EQ(Cards()->GetCurrentClassName(), "mage");
  Step(parent.Get());
  EXPECT_EQ(ClassBox()->GetOpenList(), nullptr);
  Frame();
  EXPECT_EQ(Pointer(), ScreenCentre());
  EXPECT_TRUE(Cards()->IsGridPadInputAllowed());
  Step(parent.Get());
  EXPECT_TRUE(GridPadInput()->enabled) << "the mage's grid";

  // Back with the list open closes only the list; with it closed, back closes the almanac.
  Frame({Pad::BUTTON_DPAD_LEFT});
  ASSERT_NE(ClassBox()->GetOpenList(), nullptr);
  pad.buttons[Pad::BUTTON_B] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  controller->Update(0.016f);
  EXPECT_FALSE(gui->IsClosing());
  EXPECT_TRUE(ClassBox()->GetOpenList()->IsCloseRequested());
  pad.buttons[Pad::BUTTON_B] = 0;
  Step(parent.Get());
  EXPECT_EQ(ClassBox()->GetOpenList(), nullptr);
  EXPECT_EQ(Cards()->GetCurrentClassName(), "mage") << "nothing picked";
  Frame({Pad::BUTTON_B});
  EXPECT_TRUE(gui->IsClosing());
}

TEST_F(AlmanacPadTest, ThePointerRestsAtTheCentreInTheCardsAndInTheCornerWhereNothingIsWalked) {
  OpenWithPad();
  const std::pair<int32_t, std::pair<int32_t, int32_t>> cases[] = {
      {CARDS, ScreenCentre()}, {COMPLETION, {0, 0}}, {COMPANIONS, {0, 0}}, {COSMETICS, {0, 0}}};
  for (const auto& [section, expected] : cases) {
    SCOPED_TRACE(section);
    GoTo(section);
    Input().cursorX = 321;
    Input().cursorY = 123;
    Frame();
    EXPECT_EQ(Pointer(), expected);
  }
  // With the mouse in use the state leaves the pointer alone.
  Input().padMode = 0;
  Input().cursorX = 321;
  controller->Update(0.016f);
  EXPECT_FALSE(state->active);
  EXPECT_EQ(Input().cursorX, 321);
}

TEST_F(AlmanacPadTest, WalkingDownTheArtifactsScrollsTheListOneRowPerFrameAndThePointerFollows) {
  for (int i = 0; i < 150; ++i) Artifact("common_" + std::to_string(1000 + i), 1, "", 0);
  OpenWithPad();
  GoTo(ARTIFACTS);
  Frame();
  auto* artifacts = Vyr::Cast<DskScrollableWidgetList>(gui->GetAlmanacFrame()->GetCurrentSectionWidget());
  ASSERT_EQ(state->GetArtifactsList(), artifacts);
  ASSERT_TRUE(artifacts->IsScrollbarActive()) << "the rows overflow the list";
  Vyr::GUIScrollbar* bar = artifacts->GetScrollbar();
  OrvWidgetList* list = artifacts->GetList();
  auto* firstRow = Vyr::Cast<DskAlmanacArtifactsWidget>(list->Widgets().Members().front());
  ASSERT_NE(firstRow, nullptr);
  Vyr::GUIWidget* first = firstRow->GetGrid()->Widgets().Members().front();
  // The first focus is the point a push to the right of the corner finds: one in the first row.
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->GetAbsolutePosition().y, first->GetAbsolutePosition().y);
  EXPECT_EQ(Pointer(), CentreOf(Focused()));

  const float listTop = list->GetAbsolutePosition().y, listBottom = listTop + list->GetSize().y;
  // The bar's own stick scrolling takes the glide's position as its target every frame; without it
  // each step of the state shows whole.
  Input().analogScroll = 0;
  const float h = first->GetSize().y;
  // Each push moves one row down; the list holds still until the focus comes within a row of its bottom.
  for (int i = 0; i < 100 && bar->GetStoredPos() == 0; ++i) {
    Frame({}, 0, -1, 0.25f);
    Frame();
  }
  ASSERT_GT(bar->GetStoredPos(), 0u);
  EXPECT_EQ(bar->GetStoredPos(), static_cast<uint32_t>(h));
  // Resting, the list scrolls by one row height a frame until the focus is a row inside its bottom.
  for (int i = 0; i < 20; ++i) {
    const uint32_t before = bar->GetStoredPos();
    Frame();
    const uint32_t now = bar->GetStoredPos();
    if (now == before) break;
    EXPECT_EQ(now - before, static_cast<uint32_t>(h));
  }
  const GamepadFocusPoint& at = *state->itemsFocus.current;
  const float centre = at.top + h * 0.5f - static_cast<float>(bar->GetStoredPos());
  EXPECT_LE(centre + h, listBottom);
  EXPECT_GT(centre + 2 * h, listBottom) << "no further than that";
  EXPECT_GE(centre - h, listTop);
  // The pointer offset is the list's shown position (the glide's); the pointer takes it at the next
  // frame, on the focused artifact where the list shows it once the glide has settled.
  controller->Update(0.016f);
  EXPECT_FLOAT_EQ(state->contentOffset, -static_cast<float>(bar->GetScrollPos()));
  for (int i = 0; i < 100; ++i) Step(parent.Get());
  EXPECT_FLOAT_EQ(list->GetContentOffset(), -static_cast<float>(bar->GetStoredPos())) << "the glide has settled";
  controller->Update(0.016f);
  controller->Update(0.016f);
  EXPECT_EQ(Pointer(), CentreOf(Focused(), list->GetContentOffset()));

  // Walking back up brings the list back to its top, also with the bar's own stick scrolling.
  Input().analogScroll = 1;
  auto inFirstRow = [&] { return Focused()->GetAbsolutePosition().y == first->GetAbsolutePosition().y; };
  for (int i = 0; i < 100 && (bar->GetStoredPos() > 0 || !inFirstRow()); ++i) {
    Frame({}, 0, 1, 0.25f);
    Frame();
  }
  EXPECT_EQ(bar->GetStoredPos(), 0u);
  EXPECT_TRUE(inFirstRow());
}

TEST_F(AlmanacPadTest, BackPressesTheCloseButtonAndStartsTheClosingOnceThenTheStateEndsWithTheAlmanac) {
  OpenWithPad();
  GoTo(COMPLETION);
  Vyr::GUIButton* close = gui->GetAlmanacFrame()->GetCloseButton();
  drawer->heard.clear();
  Frame({Pad::BUTTON_B}, 0, 0, 0.1f);
  ASSERT_TRUE(gui->IsClosing());
  EXPECT_GT(close->pressHighlight, 0) << "shown pressed";
  EXPECT_EQ(drawer->Count(close, Vyr::NOTIFY_PRESSED), 1);
  EXPECT_FLOAT_EQ(gui->GetOpenTime(), 1.0f);
  const float left = gui->GetCloseTimer();
  EXPECT_LT(left, kCloseTime) << "the screen's update has run once";
  Frame({Pad::BUTTON_B}, 0, 0, 0.1f);
  EXPECT_FLOAT_EQ(gui->GetCloseTimer(), left - 0.1f) << "the second back does not start it again";

  // Once the almanac has gone the controller drops the state for the one below.
  for (int i = 0; i < 600 && parent->closedEvents == 0; ++i) Frame();
  ASSERT_GT(parent->closedEvents, 0);
  gui->DetachFromParents();
  gui.Reset();
  EXPECT_TRUE(state->IsFinished());
  log->Clear();
  controller->Update(0.016f);
  ASSERT_EQ(controller->GetStates().size(), 1u);
  EXPECT_NE(controller->GetStates().front(), state);
  ASSERT_FALSE(log->lines.empty());
  EXPECT_NE(log->lines.front().find("GamepadStateAlmanac deactivated"), std::string::npos);
}

TEST_F(AlmanacPadTest, ACardsUpgradeViewOverTheAlmanacHasThePadToItself) {
  OpenWithPad();
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  ASSERT_EQ(DskGameCommonGUI::Instance(), common.Get());
  StrongRef<DskCardUpgradeFrame> upgrade(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
  common->InsertObject(upgrade.Get());
  Input().cursorX = 5;
  Frame({Pad::BUTTON_RIGHT_SHOULDER});
  Frame({Pad::BUTTON_B});
  EXPECT_EQ(gui->GetCurrentSection(), CARDS);
  EXPECT_FALSE(gui->IsClosing());
  EXPECT_EQ(Input().cursorX, 5) << "the pointer is the view's";
  common->RemoveObject(upgrade.Get());
  Frame({Pad::BUTTON_RIGHT_SHOULDER});
  EXPECT_EQ(gui->GetCurrentSection(), COMPLETION);
}

}  // namespace
