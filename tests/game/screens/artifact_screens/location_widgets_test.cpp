// The location screen's columns and option buttons on the recording device,
// built from the sample layouts: stacking, state colours, titles with prices,
// descriptions with the offered items, refresh, closing, saving, chosen
// options, hotkeys, item tooltips, the focus outline and the highlight pass.
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_option_player_icons.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/artifact_screens/location_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_shapes.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/texture.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_text_helpers.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/sprite_info_object.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/influences/thumb_lancet_behaviour.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/artifacts/offered_actions.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tools/content_builder/dsk_adventure_frames.h"
#include "tools/content_builder/dsk_content.h"

namespace {

using Vyr::StrongRef;
using State = DskLocationOptionButton::State;

// Keys follow the pattern adventure_location_, then the action's name, then _title or _desc. The
// doubled backslashes leave \1 and \2 in the table, the places where item names are filled in. The
// trade's _alter_desc replaces its description when an item to be shown in it is null. The name
// "adventure_location_camp" has no entry here, because the tests compare that label's id and not
// its text.
constexpr const char* kStrings =
    "adventure_location_rest_title = \"Rest\"\n"
    "adventure_location_rest_desc = \"Sleep a while.\"\n"
    "adventure_location_trade_title = \"Trade\"\n"
    "adventure_location_trade_desc = \"Trade for \\1 and \\2.\"\n"
    "adventure_location_trade_alter_desc = \"Nothing to trade.\"\n"
    "card_strike_title = \"Strike\"\n"
    "artifact_ring_name = \"Ring\"\n"
    "artifact_ring_desc = \"Shiny.\"\n"
    "gold_word = \"gold\"\n";

// Records what reaches the column's parent and consumes it.
class Recorder : public Vyr::GUIWidget {
 public:
  explicit Recorder(std::string name) : GUIWidget(std::move(name)) {}
  // Returns 0 for whatever event arrives, which counts as consumed. The column passes that result
  // on, so a test can tell an event that was sent up (0) from one the column left alone (1).
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* widgetEvent = static_cast<Vyr::Event*>(event);
    if (event->kind == &DskLocationEventOptionChosen) chosen.emplace_back(widgetEvent->param, widgetEvent->sender);
    return 0;
  }
  // The option's index and the sender, in order of arrival. The pointers are only compared and
  // never followed, so they need no reference of their own.
  std::vector<std::pair<int32_t, Vyr::Object*>> chosen;
};

// An offered item: shown in the description, shown as a tooltip.
DskLocationOptionObject Item(Vyr::Object* object, bool described, bool tooltip) {
  DskLocationOptionObject item;
  item.object = object;
  // The two flags are independent: an item can be named in the description without a tooltip, have
  // a tooltip without being named, or have neither.
  item.firstFlag = described;
  item.secondFlag = tooltip;
  return item;
}

// Draws inner frames as outlines in the blending the caller chose, as the
// game's drawer does.
class FrameDrawer : public Vyr::GUIProtoDrawer {
 public:
  FrameDrawer() : GUIProtoDrawer(0.5f) {}
  // Returns 1 without drawing when the widget is not an inner frame. The outline takes its colour
  // from the frame at the moment of drawing, so the vertices on the device carry whatever colour
  // the button's state last set. DrawnRows looks for exactly that colour.
  int DrawInnerFrame(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) override {
    auto* frame = Vyr::Cast<Vyr::GUIInnerFrame>(widget);
    if (!frame) return 1;
    // The outline is plain colour, so the texture of the previous draw must not stay bound while
    // it is drawn.
    Vyr::UnbindTexture();
    Vyr::ProtoShapes::Outline(frame->GetRect(offset), 2, frame->GetColor(), 0);
    return 1;
  }
};

// The fixture holds a hero, the built layouts and a tooltip system, and its helpers build columns
// on top of them. A test usually calls Offer and Column (or ThreeOptions), moves the cursor with
// PointAt or PointAtOption, and runs updates with Frame. Everything the helpers create is kept in
// the member lists, so the raw pointers they return stay valid until TearDown.
class LocationWidgetsTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so it has to be checked
    // here before the device is used.
    if (HasFatalFailure()) return;
    // The drawer has to be in place before any column is drawn, since the button's inner frame
    // reaches the device through it.
    drawer = new FrameDrawer();
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    tooltips = new Vyr::TooltipSystem();
    // The tests write cursor positions straight into the input state, so the root is told once
    // that the cursor is over the window.
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    ContentTest::LoadStrings(root, kStrings);
    PutFrames();
    hero = new DskCharacterInstanceSingle("hero");
    // Drops whatever setting up has logged, so the log checks see only messages the test itself
    // caused.
    log->Clear();
  }
  void TearDown() override {
    // Releases go from the users to what they use: columns show locations, locations were built
    // from a class and the hero. The drawers are unregistered before the last reference to the
    // drawer is dropped, and the base with its root and device goes last.
    columns.clear();
    offered.clear();
    classes.clear();
    hero.Reset();
    game.Reset();
    // Still null when SetUp stopped early, and deleting null does nothing.
    delete tooltips;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    RenderFixture::TearDown();
  }

  // Puts the layouts made by the content builder into the package under the paths the widgets
  // open. One buffer serves every builder, so each result is stored before the next is built. A
  // failed ASSERT leaves only this function, but it still counts as fatal for SetUp, and then the
  // test body does not run.
  void PutFrames() {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildAdventureLocationFrame(bytes));
    package->Put(DskLocationWidget::kFrameFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildAdventureOptionButtonFrame(false, bytes));
    package->Put(DskLocationOptionButton::kFrameFile, bytes);
    // The layout for the large interface, whose buttons are 110 high instead of 90.
    ASSERT_TRUE(Vyr::Content::BuildAdventureOptionButtonFrame(true, bytes));
    package->Put("frames\\adventure\\adventure_location_option_button_big.vyr", bytes);
    ASSERT_TRUE(Vyr::Content::BuildAdventurePlayerIcon(bytes));
    package->Put(DskLocationOptionPlayerIcons::kIconFile, bytes);
  }
  // Without a game object the widgets use the normal interface. Once this is called the large one
  // stays on until TearDown, so a test that needs both sizes has to do the normal one first.
  void SetLargeInterface() {
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = 2;
  }
  // Changes the hero's gemstones by the amount, where SetCharParam would set them: Gems(7)
  // followed by Gems(10) leaves 17.
  void Gems(int32_t amount) { hero->PushRunEvent(new DskCharParamEvent(CP_GEMSTONES, amount, false, false)); }

  // Builds a location class named "camp" with the given actions and an instance of it for the
  // hero. Both are stored, so the returned pointer lives until TearDown, and classes.back() is the
  // class just made.
  DskLocationClassInstance* Offer(const std::vector<OfferedAction>& actions) {
    StrongRef<DskLocationClass> cls(NewLocationWithActions("camp", actions));
    // Two different numbers, so that a test can read from the background whether the column is
    // open (7) or closed (8).
    cls->backSpriteEnabled = 7;
    cls->backSpriteDisabled = 8;
    classes.push_back(cls);
    offered.emplace_back(new DskLocationClassInstance(cls.Get(), hero.Get(), true));
    return offered.back().Get();
  }
  // The second argument is the number of options that may be used before the column closes.
  // SetLocation creates the option buttons, so any change to the package or to the interface size
  // has to come before this call.
  DskLocationWidget* Column(DskLocationClassInstance* location, int32_t usable = 1) {
    columns.emplace_back(new DskLocationWidget("column"));
    columns.back()->SetLocation(location, usable);
    return columns.back().Get();
  }
  // Options priced 5, 10 and 0, the last with an action that a refresh never makes available. With
  // a use to spend, all three start as available even though the hero has no gemstones, because
  // prices are compared with the hero's gemstones only in Refresh.
  DskLocationWidget* ThreeOptions(int32_t usable = 1) {
    return Column(Offer({{"rest", "Exercise", 5}, {"trade", "Exercise", 10}, {"rest", "NullAction", 0}}), usable);
  }
  std::vector<uint8_t> States(DskLocationWidget* column) {
    std::vector<uint8_t> states;
    for (DskLocationOptionButton* button : column->GetOptionButtons()) states.push_back(button->GetState());
    return states;
  }
  void PointAt(float x, float y) {
    Vyr::InputState& input = root->GetInputState();
    input.cursorX = static_cast<int32_t>(x);
    input.cursorY = static_cast<int32_t>(y);
  }
  // A point inside option `i` of the column drawn at the origin.
  void PointAtOption(DskLocationOptionButton* button) {
    // The nearest edges are 20 pixels away, well within a button of 570 x 90, so the point does
    // not touch the 25-pixel gap to its neighbour.
    const Vyr::Point3D<float> at = button->GetAbsolutePosition();
    PointAt(at.x + 20, at.y + 20);
  }
  // Runs one update with the widget at the origin. The tooltip request is cleared first, so that
  // afterwards it tells about this frame alone, and the keys are cleared last, so that a key press
  // lasts for one frame.
  void Frame(Vyr::GUIWidget* widget, float dt = 0.1f) {
    tooltips->requested = false;
    widget->UpdateWidget(dt, {0, 0, 0});
    for (uint8_t& key : root->GetInputState().keys) key = 0;
  }
  // Every drawn vertex of that colour, its y on the screen through the draw's
  // transform.
  std::set<float> DrawnRows(uint32_t colour) {
    // Rounding puts corners that differ by a fraction of a pixel into the same row, and the set
    // keeps each row once. An empty result means the colour was not drawn at all.
    std::set<float> rows;
    for (const SheetQuad& quad : DrawnSheetQuads(nullptr))
      for (int k = 0; k < 4; ++k)
        if (quad.corners[k].color == colour) rows.insert(std::round(quad.y[k]));
    return rows;
  }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
  // Owned by the fixture through a plain pointer: made in SetUp, deleted in TearDown.
  Vyr::TooltipSystem* tooltips = nullptr;
  // Null unless a test asks for the large interface.
  StrongRef<DuskvaneGame> game;
  StrongRef<DskCharacterInstanceSingle> hero;
  std::vector<StrongRef<DskLocationClass>> classes;
  std::vector<StrongRef<DskLocationClassInstance>> offered;
  std::vector<StrongRef<DskLocationWidget>> columns;
};

// ---- building ----

TEST_F(LocationWidgetsTest, FourActionsStackFourButtonsCentredInOptionsWithGapsOf25) {
  struct Case {
    const char* label;
    bool large;
    float top, pitch;
  };
  // The rows are expected at 0, 115, 230 and 345 for the normal interface, and at -30, 105, 240
  // and 375 for the large one, whose stack begins above the top of "Options". The large case comes
  // last because the setting cannot be taken back within the test.
  const Case cases[] = {{"normal", false, 0, 90 + 25}, {"large interface", true, -30, 110 + 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.large) SetLargeInterface();
    DskLocationWidget* column = Column(
        Offer({{"rest", "Exercise", 0}, {"trade", "Exercise", 0}, {"rest", "Exercise", 0}, {"a", "Exercise", 0}}));
    EXPECT_EQ(column->GetSize(), (Vyr::Point2D<float>{634, 560}));
    auto* name = Vyr::Cast<Vyr::GUITextWidget>(column->FindObjectByPath("adventure_location/Name", '/', nullptr));
    ASSERT_NE(name, nullptr);
    // The label holds the string's id, made from the class's name, and leaves the lookup to the
    // text widget.
    EXPECT_EQ(name->GetLabel(), "adventure_location_camp");
    EXPECT_TRUE(name->GetUseTable());
    ASSERT_NE(column->GetBackground(), nullptr);
    EXPECT_EQ(column->GetBackground()->GetSpriteId(), 7u);

    std::vector<DskLocationOptionButton*> buttons = column->GetOptionButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(buttons[i]->GetName(), "Option" + std::to_string(i));
      // The index is on the button and on its inner button alike. The inner one sends the
      // activation event, and the column finds the option by that number.
      EXPECT_EQ(buttons[i]->GetEventId(), static_cast<int32_t>(i));
      EXPECT_EQ(buttons[i]->GetInnerButton()->GetEventId(), static_cast<int32_t>(i));
      ASSERT_EQ(buttons[i]->GetParentCount(), 1u);
      EXPECT_NE(buttons[i]->FindParent("Options", nullptr, false), nullptr);
      // "Options" is 594 wide and a button 570, which leaves 12 pixels on either side.
      EXPECT_FLOAT_EQ(buttons[i]->GetPosition().x, (594 - 570) * 0.5f);
      EXPECT_FLOAT_EQ(buttons[i]->GetPosition().y, c.top + c.pitch * static_cast<float>(i));
      EXPECT_EQ(buttons[i]->GetState(), State::STATE_AVAILABLE);
    }
    // The teammates' icons sit in the button's top right corner.
    ASSERT_NE(buttons[0]->GetPlayerIcons(), nullptr);
    EXPECT_EQ(buttons[0]->GetPlayerIcons()->GetPosition(), (Vyr::Point3D<float>{570 - 120 - 4, 4, 0}));
  }
}

TEST_F(LocationWidgetsTest, OnTheDeviceTheOptionButtonsAre25PixelsApart) {
  DskLocationWidget* column = ThreeOptions();
  // Drops earlier draws, so the quads read below come from this one render.
  device->ClearLog();
  column->RenderWidget(0, {0, 0, 0}, 0);
  // The quads that fill a whole 570 x 90 button, by their top edge.
  std::vector<float> tops;
  for (const SheetQuad& quad : DrawnSheetQuads(nullptr)) {
    // Given a braced list, std::minmax returns the two values themselves and not references, so
    // the names stay valid after the list is gone.
    const auto [left, right] = std::minmax({quad.x[0], quad.x[1], quad.x[2], quad.x[3]});
    const auto [top, bottom] = std::minmax({quad.y[0], quad.y[1], quad.y[2], quad.y[3]});
    // Glyphs, borders and other parts are smaller than the button and fall out here. The tolerance
    // allows for rounding in the transform.
    if (std::fabs(right - left - 570) < 0.01f && std::fabs(bottom - top - 90) < 0.01f) tops.push_back(top);
  }
  std::sort(tops.begin(), tops.end());
  // "Options" lies at y 120 in the column; each button ends 25 pixels above the
  // next.
  EXPECT_EQ(tops, (std::vector<float>{120, 235, 350}));
}

TEST_F(LocationWidgetsTest, OnTheDeviceTheScreensColumnsStandAtFourThenEachPreviousWidthPlusFive) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildAdventureScreenFrame(bytes));
  package->Put(DskLocationGUI::kFrameFile, bytes);
  // Called for the class it adds to the list. The screen gets its locations from the hero's maps
  // and not from this instance.
  Offer({{"rest", "Exercise", 5}, {"trade", "Exercise", 10}});
  // The screen makes one column for each of these three maps, so each of them needs floors that
  // lead to the location.
  for (DskRunMap* map : {&hero->GetRunMap(), &hero->GetAdventureMap(0), &hero->GetAdventureMap(1)}) {
    std::vector<DskRunMapFloor> floors(3);
    for (DskRunMapFloor& floor : floors) floor.paths = {DskRunMapPath{nullptr, classes.back()}};
    map->TakeFloors(floors);
  }
  struct Case {
    int32_t width, height;
    float top;
  };
  // 16:9 keeps the columns under the bars at 87; 16:10 and squarer move them to 130.
  for (const Case& c : {Case{1920, 1080, 87}, Case{1920, 1200, 130}}) {
    SCOPED_TRACE(c.height);
    Vyr::GraphicsSettings settings = root->GetSettings();
    // With the design size equal to the real size nothing is scaled, and the quads can be compared
    // in layout pixels.
    settings.width = settings.designWidth = c.width;
    settings.height = settings.designHeight = c.height;
    // The new size must be in force before the screen is built, because the height of the columns
    // depends on the aspect ratio found then.
    ASSERT_TRUE(root->VyrInit(settings));
    StrongRef<DskLocationGUI> screen(new DskLocationGUI(0, hero.Get(), nullptr, 0));
    device->ClearLog();
    screen->Render(0);
    // The quads that fill a whole 634 x 560 column, by their top-left corner.
    std::set<std::pair<float, float>> corners;
    for (const SheetQuad& quad : DrawnSheetQuads(nullptr)) {
      const auto [left, right] = std::minmax({quad.x[0], quad.x[1], quad.x[2], quad.x[3]});
      const auto [top, bottom] = std::minmax({quad.y[0], quad.y[1], quad.y[2], quad.y[3]});
      if (std::fabs(right - left - 634) < 0.01f && std::fabs(bottom - top - 560) < 0.01f) corners.insert({left, top});
    }
    // The left edges are 4, then 4 + 634 + 5 = 643, then 643 + 634 + 5 = 1282. The last column
    // ends at 1916, within the width of 1920. The set merges several full-size layers drawn at the
    // same corner.
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{4, c.top}, {643, c.top}, {1282, c.top}}));
  }
}

TEST_F(LocationWidgetsTest, MissingFilesLogTheWarningAndTheOptionsKeepTheirLabels) {
  package->files.erase(DskLocationWidget::kFrameFile);
  package->files.erase(DskLocationOptionButton::kFrameFile);
  // The files are removed before the column is made, since the widgets open them while they are
  // being built.
  DskLocationWidget* column = ThreeOptions();
  EXPECT_TRUE(
      log->Contains("Vyr::Root::OpenFile -> Could not open file "
                    "frames\\adventure\\adventure_location.vyr in any package"));
  EXPECT_TRUE(
      log->Contains("Vyr::Root::OpenFile -> Could not open file "
                    "frames\\adventure\\adventure_location_option_"
                    "button.vyr in any package"));
  std::vector<DskLocationOptionButton*> buttons = column->GetOptionButtons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[1]->GetEventId(), 1);
  ASSERT_NE(buttons[1]->GetTitleLabel(), nullptr);
  // Without the layout the button still has labels of its own, and the title is composed as usual,
  // price included.
  EXPECT_EQ(buttons[1]->GetTitleLabel()->GetLabel(), "Trade (-10\\s@)");
  ASSERT_NE(buttons[1]->GetDescriptionLabel(), nullptr);
  // The background belongs to the column's layout and has no substitute, so code that changes it
  // has to cope with null.
  EXPECT_EQ(column->GetBackground(), nullptr);
}

TEST_F(LocationWidgetsTest, AFrameWithoutLabelsLogsEachMissingLabelOnce) {
  std::vector<uint8_t> bytes;
  StrongRef<Vyr::GUIButton> bare(new Vyr::GUIButton("button"));
  // A layout that loads well but holds nothing except the button. This takes another path than a
  // missing file: the labels are searched for and not found.
  ASSERT_TRUE(Vyr::Content::TreeBytes(bare.Get(), bytes));
  package->Put(DskLocationOptionButton::kFrameFile, bytes);
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  EXPECT_TRUE(log->Contains("LocationOptionButton: missing title label"));
  // Setting a title must be harmless when there is no label to take it.
  button->SetTitle("x", false);
  log->Clear();
  Frame(column);
  EXPECT_TRUE(log->Contains("LocationOptionButton: missing description label"));
  // The mark is cleared even though there was no label to fill. Otherwise the button would try
  // again on every update and log the same warning each frame.
  EXPECT_FALSE(button->IsDescriptionOutdated());
  log->Clear();
  Frame(column);
  EXPECT_FALSE(log->Contains("LocationOptionButton: missing description label"));
}

// ---- states ----

TEST_F(LocationWidgetsTest, EachStateColoursTheButtonAndOnlyAvailableIsEnabled) {
  struct Case {
    uint8_t state, stored;
    bool enabled;
    uint32_t frame, title, text, glowAlpha;
  };
  using B = DskLocationOptionButton;
  // The texts of any state but available go through the dimming tint 0xC8B4B4B4: grey becomes
  // 0xC77E7E7E and the unaffordable title's 0xFFFF6040 becomes 0xC7B3432D.
  constexpr uint32_t kDimGrey = 0xC77E7E7Eu, kDimRed = 0xC7B3432Du;
  // The tint multiplies each channel and divides by 256. For the title in 0xFFFF6040, alpha is 255
  // * 200 / 256 = 199 (0xC7), red 255 * 180 / 256 = 179 (0xB3), green 96 * 180 / 256 = 67 (0x43)
  // and blue 64 * 180 / 256 = 45 (0x2D). Only an unavailable option has the red title, and only a
  // used one glows.
  const Case cases[] = {
      {0, 0, true, B::kAvailableFrame, B::kAvailableTitle, B::kAvailableFrame, 0},
      {1, 1, false, B::kGrey, kDimRed, kDimGrey, 0},
      {2, 2, false, B::kGrey, kDimGrey, kDimGrey, 0},
      {3, 3, false, B::kGrey, kDimGrey, kDimGrey, 20},
      // A state from an unknown save reads as unavailable.
      {7, 1, false, B::kGrey, kDimRed, kDimGrey, 0},
  };
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // The same button goes through the states one after another, so a state that failed to set one
    // of the colours would show the colour of the state before.
    button->SetState(c.state);
    EXPECT_EQ(button->GetState(), c.stored);
    EXPECT_EQ(Vyr::Cast<Vyr::GUIButton>(button->GetInnerButton())->IsEnabled(), c.enabled);
    EXPECT_EQ(button->GetInnerFrame()->GetColor().argb, c.frame);
    EXPECT_EQ(button->GetTitleLabel()->GetColor().argb, c.title);
    EXPECT_EQ(button->GetDescriptionLabel()->GetColor().argb, c.text);
    // The glow's colour stays the same and only its alpha changes: 20 for a used option gives
    // 0x14FFE0A0.
    EXPECT_EQ(button->GetBackgroundGlow()->GetColor().argb, (c.glowAlpha << 24) | 0x00FFE0A0u);
    // The colour stored in the widget is not enough; the frame is also drawn, to see that the
    // colour arrives at the device.
    device->ClearLog();
    button->GetInnerFrame()->RenderWidget(0, {0, 0, 0}, 0);
    EXPECT_FALSE(DrawnRows(c.frame).empty());
  }
}

TEST_F(LocationWidgetsTest, AColumnClosesWhenItsUsesRunOutAndAnUnavailableOptionStaysSo) {
  DskLocationWidget* column = ThreeOptions(2);
  DskLocationClassInstance* location = column->GetLocation();
  column->GetOptionButtons()[2]->SetState(State::STATE_UNAVAILABLE);
  // One of two uses is spent, so the column stays open and the other options keep their states.
  column->MarkOptionUsed(location->actions[0].Get());
  EXPECT_EQ(States(column), (std::vector<uint8_t>{3, 0, 1}));
  EXPECT_EQ(location->closed, 0);
  EXPECT_EQ(column->GetBackground()->GetSpriteId(), 7u);
  // A null action marks no button but still costs a use. The count reaches 0, and only the option
  // that was available turns to closed (2); the used (3) and unavailable (1) ones stay as they
  // are.
  column->MarkOptionUsed(nullptr);
  EXPECT_EQ(States(column), (std::vector<uint8_t>{3, 2, 1}));
  EXPECT_EQ(location->closed, 1);
  EXPECT_EQ(column->GetBackground()->GetSpriteId(), 8u);
}

// A column given no use at all used to open like any other, and one whose
// restored count was already spent never closed on its next use.
TEST_F(LocationWidgetsTest, NoUsableOptionOpensClosedAndAUseBelowZeroCloses) {
  for (int32_t usable : {0, -1}) {
    SCOPED_TRACE(usable);
    DskLocationWidget* column = ThreeOptions(usable);
    EXPECT_EQ(column->GetLocation()->closed, 1);
    EXPECT_EQ(States(column), (std::vector<uint8_t>{2, 2, 2}));
    EXPECT_EQ(column->GetBackground()->GetSpriteId(), 8u);
    // Enough gemstones for every price, so that if the options stay closed after the refresh, it
    // is not for lack of money.
    Gems(100);
    DskLocationGenerationContext context(hero.Get(), 1);
    column->Refresh(context);
    EXPECT_EQ(States(column), (std::vector<uint8_t>{2, 2, 2}));
  }

  DskLocationWidget* restored = ThreeOptions(1);
  // The count is already 0 here, so the next use takes it to -1. Closing must therefore happen at
  // zero or below; a test for exactly zero would leave this column open.
  restored->SetRemainingUses(0);
  restored->MarkOptionUsed(restored->GetLocation()->actions[1].Get());
  EXPECT_EQ(restored->GetRemainingUses(), -1);
  EXPECT_EQ(restored->GetLocation()->closed, 1);
  EXPECT_EQ(States(restored), (std::vector<uint8_t>{2, 3, 2}));
}

TEST_F(LocationWidgetsTest, RefreshFollowsThePriceUsabilityAndTypeAndSkipsUsedOptions) {
  // Three uses, of which the test spends one, so the column does not close by itself and each
  // change of state comes from the refresh or from the test.
  DskLocationWidget* column = ThreeOptions(3);
  DskLocationGenerationContext context(hero.Get(), 1);
  Gems(7);
  column->Refresh(context);
  // 5 is affordable, 10 is not, the null action never is.
  EXPECT_EQ(States(column), (std::vector<uint8_t>{0, 1, 1}));
  // The hero now has 17, which covers the price of 10. An unavailable option becomes available
  // again, unlike a used or closed one.
  Gems(10);
  column->Refresh(context);
  EXPECT_EQ(States(column), (std::vector<uint8_t>{0, 0, 1}));
  // An action that is not usable makes its option unavailable however many gemstones the hero has.
  column->GetLocation()->actions[0]->usable = 0;
  column->MarkOptionUsed(column->GetLocation()->actions[1].Get());
  column->Refresh(context);
  EXPECT_EQ(States(column), (std::vector<uint8_t>{1, 3, 1}));
  // A closed option is never reopened by a refresh.
  column->GetOptionButtons()[0]->SetState(State::STATE_CLOSED);
  // Usable and affordable again, so the closed state is the only thing that can keep the option
  // shut.
  column->GetLocation()->actions[0]->usable = 1;
  column->Refresh(context);
  EXPECT_EQ(States(column)[0], State::STATE_CLOSED);
}

TEST_F(LocationWidgetsTest, SaveStateRecordsTheColumnAndEveryOption) {
  DskLocationWidget* column = ThreeOptions(2);
  DskLocationClassInstance* location = column->GetLocation();
  // A different field is changed on each action, so a value saved in the wrong list or at the
  // wrong index shows up.
  location->actions[1]->extraPrice = 4;
  location->actions[2]->free = 1;
  location->actions[2]->usable = 0;
  StrongRef<ParamObjectInt> number(new ParamObjectInt("n"));
  column->GetOptionButtons()[1]->SetItems({Item(number.Get(), true, false)});
  column->MarkOptionUsed(location->actions[0].Get());

  const DskLocationWidgetState state = column->SaveState();
  EXPECT_EQ(state.locationName, "camp");
  EXPECT_EQ(state.maxUses, 2);
  // The use just spent lowers the uses left and not the maximum, and both are saved.
  EXPECT_EQ(state.usesLeft, 1);
  // The last option is saved as available although its action is not usable, because no refresh
  // has run since the flag was changed. The state comes from the button, the flag from the action.
  EXPECT_EQ(state.optionStates, (std::vector<uint8_t>{3, 0, 0}));
  ASSERT_EQ(state.optionObjects.size(), 3u);
  ASSERT_EQ(state.optionObjects[1].size(), 1u);
  EXPECT_EQ(state.optionObjects[1][0].object.Get(), number.Get());
  EXPECT_TRUE(state.optionObjects[0].empty());
  EXPECT_EQ(state.optionPrices, (std::vector<int32_t>{5, 10, 0}));
  // The addition is kept apart from the base price: 10 and 4 for the second option, not 14.
  EXPECT_EQ(state.optionPriceAdditions, (std::vector<int32_t>{0, 4, 0}));
  EXPECT_EQ(state.optionFreeFlags, (std::vector<uint8_t>{0, 0, 1}));
  // This list holds the actions' usable flags.
  EXPECT_EQ(state.optionSecondFlags, (std::vector<uint8_t>{1, 1, 0}));
}

// ---- texts ----

TEST_F(LocationWidgetsTest, TheTitleShowsThePriceOnlyWhenTheOptionCostsSomething) {
  struct Case {
    int32_t price, extra;
    uint8_t free;
    const char* title;
    bool isId;
  };
  // What counts is the sum of price and addition: 15 + 5 gives -20 in the title, while 10 - 10 = 0
  // and -5 show no price. A free option shows none either, whatever the sum. Without a price the
  // label keeps the string's id and looks it up itself; with one it holds finished text, and the
  // lookup must be off.
  const Case cases[] = {
      {15, 5, 0, "Rest (-20\\s@)", false},
      {15, 5, 1, "adventure_location_rest_title", true},
      {10, -10, 0, "adventure_location_rest_title", true},
      {-5, 0, 0, "adventure_location_rest_title", true},
  };
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    button->GetAction()->price = c.price;
    button->GetAction()->extraPrice = c.extra;
    button->GetAction()->free = c.free;
    // Changing the action does not touch the label; the title is composed anew here.
    button->RefreshTitle();
    EXPECT_EQ(button->GetTitleLabel()->GetLabel(), c.title);
    EXPECT_EQ(button->GetTitleLabel()->GetUseTable(), c.isId);
  }
}

// A lancet lets the hero pay what its gemstones lack in HP; the option says what it will take before
// it is chosen, and the payment takes exactly that.
TEST_F(LocationWidgetsTest, AnOptionALancetPaysInHpNamesTheHpInItsTitle) {
  // Added to the strings from SetUp: "Rest" still comes from there. In the first format \1 is the
  // gemstones and \2 the HP; the second is for HP alone, which moves into \1.
  ContentTest::LoadStrings(root,
                           "adventure_location_price_hp = \" (-\\1\\s@ -\\2 HP)\"\n"
                           "adventure_location_price_hp_only = \" (-\\1 HP)\"\n");
  StrongRef<DskArtifactClass> lancetClass(new DskArtifactClass("lancet"));
  auto* lancet = new DskThumbLancetBehaviour("lancet");
  // Each missing gemstone costs 2 HP.
  lancet->hpForGemstone = 2;
  lancetClass->InsertObject(lancet, DskArtifactClass::BEHAVIOURS, 1);
  hero->SetCharParam(CP_MAX_HP, 50);
  DskLocationWidget* column = Column(Offer({{"rest", "Exercise", 15}}));
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  DskLocationGenerationContext context(hero.Get(), 1);
  struct Case {
    const char* label;
    int32_t gems, hp;
    bool lancet;
    const char* title;
    uint8_t state;
  };
  // At a price of 15, 10 gemstones leave 5 missing, which is 5 * 2 = 10 HP. With no gemstones it
  // is 15 * 2 = 30 HP, which a hero with 40 can pay and one with 20 cannot. Without a lancet HP
  // plays no part.
  const Case cases[] = {
      {"the gemstones pay it all", 15, 20, true, "Rest (-15\\s@)", State::STATE_AVAILABLE},
      {"short without a lancet", 10, 20, false, "Rest (-15\\s@)", State::STATE_UNAVAILABLE},
      {"5 gemstones short: 10 HP", 10, 20, true, "Rest (-10\\s@ -10 HP)", State::STATE_AVAILABLE},
      {"no gemstone: HP alone", 0, 40, true, "Rest (-30 HP)", State::STATE_AVAILABLE},
      {"too little HP: the plain price of an option it cannot take", 0, 20, true, "Rest (-15\\s@)",
       State::STATE_UNAVAILABLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    hero->SetCharParam(CP_GEMSTONES, c.gems);
    hero->SetCharParam(CP_CURRENT_HP, c.hp);
    // Takes away the lancet of the case before. The artifacts are first copied to a separate list,
    // so removing them does not disturb the loop.
    std::vector<Vyr::Object*> artifacts;
    hero->EnumObjects(DskRunHooks::kArtifactsGroup, artifacts);
    for (Vyr::Object* artifact : artifacts) hero->RemoveObject(artifact, DskRunHooks::kArtifactsGroup);
    if (c.lancet)
      hero->InsertObject(new DskArtifactInstance(lancetClass.Get(), 1), DskRunHooks::kArtifactsGroup, 1);
    column->Refresh(context);
    EXPECT_EQ(button->GetTitleLabel()->GetLabel(), c.title);
    EXPECT_FALSE(button->GetTitleLabel()->GetUseTable());
    EXPECT_EQ(button->GetState(), c.state);
  }

  // What the title named is what the payment takes.
  hero->SetCharParam(CP_GEMSTONES, 10);
  hero->SetCharParam(CP_CURRENT_HP, 20);
  column->Refresh(context);
  ASSERT_EQ(button->GetHpPrice(), 10);
  // The log already holds events from earlier, so only those added from this point on are read as
  // the payment.
  const size_t before = hero->GetEventLog().size();
  button->GetAction()->PayPrice(hero.Get(), button->GetItems(), 10);
  std::vector<std::pair<int, int>> paid;
  for (size_t i = before; i < hero->GetEventLog().size(); ++i)
    if (auto* param = Vyr::Cast<DskCharParamEvent>(hero->GetEventLog()[i].Get()))
      paid.emplace_back(param->param, param->change);
  // The 10 gemstones the hero has and 10 HP for the 5 missing ones, in that order, and no other
  // change of a parameter.
  EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{CP_GEMSTONES, -10}, {CP_CURRENT_HP, -10}}));

  // Once used, the option is paid and its title shows the plain price.
  column->MarkOptionUsed(button->GetAction());
  column->Refresh(context);
  EXPECT_EQ(button->GetTitleLabel()->GetLabel(), "Rest (-15\\s@)");
}

TEST_F(LocationWidgetsTest, ObjectsAreNamedInTheirColours) {
  StrongRef<DskCardClass> strike(new DskCardClass("strike"));
  strike->utfPrefix = "card_strike";
  StrongRef<DskArtifactClass> ring(new DskArtifactClass("ring"));
  ring->utfPrefix = "artifact_ring";
  ring->type = 2;
  StrongRef<DskArtifactInstance> ringInstance(new DskArtifactInstance(ring.Get(), 3));
  StrongRef<ParamObjectInt> number(new ParamObjectInt("n"));
  number->value = -12;
  StrongRef<ParamObjectString> word(new ParamObjectString("w"));
  word->value = "gold_word";
  StrongRef<Vyr::Object> other(new Vyr::Object("lantern"));

  struct Case {
    const char* label;
    Vyr::Object* object;
    uint8_t rarity;
    const char* name;
  };
  // Coloured names are wrapped in \^ with six hex digits in front and \^^ behind. Numbers and
  // texts come without colour, and a text's value is looked up in the string table, so "gold_word"
  // becomes "gold". An instance is named and coloured like its class, and any other object shows
  // its own name in grey.
  const Case cases[] = {
      {"common card", strike.Get(), 0, "\\^E17728Strike\\^^"},
      {"rare card", strike.Get(), 1, "\\^8ECBCCStrike\\^^"},
      {"legendary card", strike.Get(), 2, "\\^FFD700Strike\\^^"},
      {"starter card", strike.Get(), 3, "\\^BDBDBDStrike\\^^"},
      {"artifact class", ring.Get(), 0, "\\^8ECBCCRing\\^^"},
      {"artifact instance", ringInstance.Get(), 0, "\\^8ECBCCRing\\^^"},
      {"number", number.Get(), 0, "-12"},
      {"text", word.Get(), 0, "gold"},
      {"other", other.Get(), 0, "\\^C8C8C8lantern\\^^"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    strike->rarity = c.rarity;
    EXPECT_EQ(DskLocationTextHelpers::ObjectDisplayName(c.object), std::optional<std::string>(c.name));
  }
  // No name at all, which is different from an empty one: the description uses this to switch to
  // its alternative text.
  EXPECT_EQ(DskLocationTextHelpers::ObjectDisplayName(nullptr), std::nullopt);

  // Artifact types are numbered differently from card rarities: the grey of a starter card (3) is
  // type 0 here, and the orange of a common card (0) is type 1. Types 3 and 4 share the gold, and
  // a type outside 0 to 4 gives 0.
  const std::pair<int32_t, uint32_t> colours[] = {
      {0, 0xFFBDBDBDu}, {1, 0xFFE17728u}, {2, 0xFF8ECBCCu}, {3, 0xFFFFD700u}, {4, 0xFFFFD700u}, {5, 0}, {-1, 0}};
  for (const auto& [type, colour] : colours) EXPECT_EQ(DskArtifactRarityColor(type), colour) << type;
}

TEST_F(LocationWidgetsTest, TheDescriptionFillsInTheItemsShownInIt) {
  StrongRef<DskCardClass> strike(new DskCardClass("strike"));
  strike->utfPrefix = "card_strike";
  strike->rarity = 1;
  StrongRef<ParamObjectInt> five(new ParamObjectInt("n"));
  five->value = 5;
  StrongRef<ParamObjectInt> six(new ParamObjectInt("m"));
  six->value = 6;
  const std::string text = Vyr::Root::Get()->GetStringTable().GetString("adventure_location_trade_desc");
  ASSERT_EQ(text, "Trade for \\1 and \\2.");

  struct Case {
    const char* label;
    DskLocationItemList items;
    const char* description;
  };
  // The places are filled in the order of the items shown, not by their position in the list: when
  // the first item is not shown, the 6 goes to \1. A place left over becomes empty as soon as one
  // item is shown, while with none shown the text stays as it is, places included. A null item
  // matters only if it is to be shown.
  const Case cases[] = {
      {"a card and a number",
       {Item(strike.Get(), true, true), Item(five.Get(), true, false)},
       "Trade for \\^8ECBCCStrike\\^^ and 5."},
      {"only items shown in it count",
       {Item(five.Get(), false, true), Item(six.Get(), true, false)},
       "Trade for 6 and ."},
      {"no item shown", {Item(five.Get(), false, false)}, "Trade for \\1 and \\2."},
      {"a null item shown falls back",
       {Item(five.Get(), true, false), Item(nullptr, true, false)},
       "Nothing to trade."},
      {"a null item not shown is skipped",
       {Item(nullptr, false, true), Item(six.Get(), true, false)},
       "Trade for 6 and ."},
  };
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Setting the items writes the description at once, so no update is needed before the label is
    // read.
    button->SetItems(c.items);
    EXPECT_EQ(button->GetDescriptionLabel()->GetLabel(), c.description);
    EXPECT_FALSE(button->GetDescriptionLabel()->GetUseTable());
  }

  // Past four names only the first four are filled in.
  DskLocationItemList many;
  for (int i = 1; i <= 5; ++i) {
    StrongRef<ParamObjectInt> n(new ParamObjectInt("n"));
    n->value = i;
    // The item holds a reference of its own, so the number outlives the loop's.
    many.push_back(Item(n.Get(), true, false));
  }
  EXPECT_EQ(DskLocationTextHelpers::FormatWithObjects("\\1\\2\\3\\4\\5", many), std::optional<std::string>("1234"));
}

TEST_F(LocationWidgetsTest, TheDescriptionIsFilledOnTheFirstUpdate) {
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  // Building a button only marks its description as outdated; the text is written by the first
  // update.
  EXPECT_TRUE(button->IsDescriptionOutdated());
  Frame(column);
  EXPECT_FALSE(button->IsDescriptionOutdated());
  EXPECT_EQ(button->GetDescriptionLabel()->GetLabel(), "Sleep a while.");
}

// ---- input ----

TEST_F(LocationWidgetsTest, AnActivatedOptionIsSentOnAsTheColumnsChoice) {
  StrongRef<Recorder> screen(new Recorder("screen"));
  DskLocationWidget* column = ThreeOptions();
  screen->InsertObject(column, Vyr::GUIWidget::WIDGETS, 1);
  struct Case {
    const void* kind;
    int32_t id;
    int result;
    size_t sent;
  };
  // Three options make 0 to 2 the valid ids. An id outside that range or another kind of event
  // returns 1 and sends nothing, so something else may still handle it.
  const Case cases[] = {{&Vyr::GUIEventActivated, 2, 0, 1},
                        {&Vyr::GUIEventActivated, 3, 1, 0},
                        {&Vyr::GUIEventActivated, -1, 1, 0},
                        {&Vyr::GUIEventRightClicked, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    screen->chosen.clear();
    // The sender is the first option's button in every case, yet the id decides which option is
    // chosen.
    Vyr::Event event(c.kind, c.id, column->GetOptionButtons()[0]->GetInnerButton());
    EXPECT_EQ(column->ProcessEvent(&event), c.result);
    ASSERT_EQ(screen->chosen.size(), c.sent);
    if (c.sent) {
      // The column puts itself in as the sender, so the screen learns from one event both which
      // column and which option was meant.
      EXPECT_EQ(screen->chosen[0], (std::pair<int32_t, Vyr::Object*>{c.id, column}));
    }
  }
}

TEST_F(LocationWidgetsTest, TheHotkeyWorksOnlyWhileTheOptionIsAvailableAndEnabled) {
  StrongRef<Recorder> screen(new Recorder("screen"));
  DskLocationWidget* column = ThreeOptions();
  screen->InsertObject(column, Vyr::GUIWidget::WIDGETS, 1);
  DskLocationOptionButton* button = column->GetOptionButtons()[1];
  // The hotkey is the index into the key table, here the code of the digit 2.
  button->hotkey = '2';
  auto* inner = Vyr::Cast<Vyr::GUIButton>(button->GetInnerButton());
  struct Case {
    const char* label;
    uint8_t state;
    bool enabled, blocked;
    size_t sent;
  };
  const Case cases[] = {{"available", 0, true, false, 1},
                        {"unavailable", 1, false, false, 0},
                        {"used", 3, false, false, 0},
                        {"available but disabled", 0, false, false, 0},
                        {"input blocked", 0, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    screen->chosen.clear();
    button->SetState(c.state);
    // Must come after SetState, which enables or disables the inner button itself. Only in this
    // order can an option be available and yet disabled.
    inner->SetEnabled(c.enabled);
    root->GetInputState().blocked = c.blocked;
    // Set again for each case, because Frame clears the keys.
    root->GetInputState().keys['2'] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Frame(column);
    root->GetInputState().blocked = 0;
    ASSERT_EQ(screen->chosen.size(), c.sent);
    if (c.sent) {
      EXPECT_EQ(screen->chosen[0].first, 1);
    }
  }
}

TEST_F(LocationWidgetsTest, HoldingTheMouseOnAnOptionShowsItsItemTooltipsAfterHalfASecond) {
  StrongRef<DskArtifactClass> ring(new DskArtifactClass("ring"));
  ring->utfPrefix = "artifact_ring";
  StrongRef<ParamObjectInt> number(new ParamObjectInt("n"));
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];

  button->SetItems({Item(number.Get(), true, true)});
  PointAtOption(button);
  for (int i = 0; i < 8; ++i) Frame(column);
  // Eight frames of 0.1 would make 0.8, but the time stops at the half second it has to reach.
  EXPECT_FLOAT_EQ(button->GetItemHoverTime(), 0.5f);
  EXPECT_FALSE(tooltips->requested) << "parameter items never get a tooltip";

  button->SetItems({Item(number.Get(), true, false), Item(ring.Get(), false, true)});
  Frame(column, 0.3f);
  PointAt(0, 0);
  Frame(column, 0.3f);
  // Leaving the button sets the time back to zero, so the 0.3 seconds from before do not count
  // towards the next visit: it takes 0.3 + 0.3 on the button again to pass the half second.
  EXPECT_EQ(button->GetItemHoverTime(), 0.0f);
  PointAtOption(button);
  Frame(column, 0.3f);
  EXPECT_FALSE(tooltips->requested);
  Frame(column, 0.3f);
  ASSERT_TRUE(tooltips->requested);
  ASSERT_NE(tooltips->GetTooltip(), nullptr);
  ASSERT_EQ(tooltips->GetTooltip()->entries.size(), 1u);
  auto* columnsEntry = dynamic_cast<Vyr::ToolTipColumns*>(tooltips->GetTooltip()->entries[0]);
  ASSERT_NE(columnsEntry, nullptr);
  EXPECT_EQ(columnsEntry->columns.size(), 1u) << "one column: the artifact, not the number";
  // 20 + the picture column (190) + the column gap (32), centred over the 570-wide button at x 32.
  EXPECT_EQ(tooltips->GetTooltip()->width, 242);
  // The column's options start at x 20 and the button 12 further in, at 32. Centring gives 32 +
  // 164 = 196.
  EXPECT_EQ(tooltips->GetTooltip()->x, 32 + (570 - 242) / 2);
  // Anchored 10 above the button (y 110), too high for its height: lifted to its height + 25.
  EXPECT_EQ(tooltips->GetTooltip()->y, tooltips->GetTooltip()->GetHeight(false) + 25);
}

TEST_F(LocationWidgetsTest, ACardItemShowsTheCardsTooltip) {
  StrongRef<DskCardClass> strike(new DskCardClass("strike"));
  strike->utfPrefix = "card_strike";
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  button->SetItems({Item(strike.Get(), true, true)});
  PointAtOption(button);
  Frame(column, 0.3f);
  EXPECT_FALSE(tooltips->requested);
  // The second 0.3 seconds bring the time past the half second, and Frame cleared the request
  // before it, so the tooltip comes from this very update.
  Frame(column, 0.3f);
  ASSERT_TRUE(tooltips->requested);
  // The card alone, at full size: -20 + its row (222 + 16) + the column gap (32).
  EXPECT_EQ(tooltips->GetTooltip()->width, 250);
  EXPECT_TRUE(tooltips->contentAfterFront);
}

// Drawn among the button's children: the gemstone's scale in the game's sprite table at that moment.
class GemScaleSpy : public Vyr::GUIWidget {
 public:
  GemScaleSpy() : Vyr::GUIWidget("gem spy") {}
  // Runs while the button draws its children, between the scaling of the gemstone and its return
  // to normal size. Reading the table after the draw would only show the restored value.
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    Vyr::SpriteInfoArray* table = DskSpriteInfoManager::Instance()->GetSpriteTable();
    seen.push_back(table->GetElements()[kGemIndex].scale);
    return 1;
  }
  // The sprite's index is the distance of its character from '0': 64 - 48 = 16.
  static constexpr int32_t kGemIndex = '@' - '0';
  std::vector<float> seen;
};

// The price's gemstone ("\s@") is drawn at 0.85 of its size in the button's title, 1.1 with the
// large interface, and gets its own size back once the button is drawn.
TEST_F(LocationWidgetsTest, ThePricesGemstoneIsScaledForTheButtonsDrawOnly) {
  StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  StrongRef<Vyr::Texture> atlas(new Vyr::Texture("gems.tex"));
  ASSERT_TRUE(atlas->CreateEmpty(32, 32));
  auto* gem = new DskSpriteInfoObject("gemstone");
  gem->SetIndex(GemScaleSpy::kGemIndex);
  gem->SetTexture(atlas.Get());
  sprites->InsertObject(gem, DskSpriteInfoManager::COMMON, 1);
  // Checks that the index and the code used in the title mean the same sprite; otherwise the spy
  // would watch the wrong entry.
  ASSERT_EQ(DskSpriteInfoObject::GetIdText(GemScaleSpy::kGemIndex), DskLocationOptionButton::kPriceIconCode);
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  StrongRef<GemScaleSpy> spy(new GemScaleSpy());
  // As a child of the button the spy is drawn inside the button's own render.
  button->InsertObject(spy.Get(), Vyr::GUIWidget::WIDGETS, 1);
  button->RenderWidget(0, {0, 0, 0}, 0);
  // The same button is drawn again without being rebuilt, so the scale has to be chosen at each
  // draw.
  SetLargeInterface();
  button->RenderWidget(0, {0, 0, 0}, 0);
  ASSERT_EQ(spy->seen.size(), 2u);
  EXPECT_FLOAT_EQ(spy->seen[0], 0.85f);
  EXPECT_FLOAT_EQ(spy->seen[1], 1.1f);
  // Other texts use the same table entry, so a scale left behind would change gemstones all over
  // the game.
  EXPECT_FLOAT_EQ(sprites->GetSpriteTable()->GetElements()[GemScaleSpy::kGemIndex].scale, 1.0f);
}

TEST_F(LocationWidgetsTest, FocusOutlineAndHighlightPassOnTheDevice) {
  DskLocationWidget* column = ThreeOptions();
  DskLocationOptionButton* button = column->GetOptionButtons()[0];
  auto countDraws = [&](auto test) {
    // Batched quads become recorded draws only when they are flushed, so counting without this
    // would miss the last ones.
    DX8::FlushBatch(false);
    size_t n = 0;
    for (const d3d9::RecordedCall* draw : device->Draws()) n += test(draw) ? 1 : 0;
    return n;
  };
  auto additive = [](const d3d9::RecordedCall* draw) {
    // With a destination factor of one, the new pixels are added to what is already there.
    return draw->state->RenderState(d3d9::D3DRS_DESTBLEND) == static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE);
  };
  auto highlighted = [](const d3d9::RecordedCall* draw) {
    return draw->state->StageState(0, d3d9::D3DTSS_COLOROP) == static_cast<d3d9::DWORD>(d3d9::D3DTOP_MULTIPLYADD);
  };

  // Away from the mouse: one plain pass.
  device->ClearLog();
  column->RenderWidget(0, {0, 0, 0}, 0);
  EXPECT_EQ(countDraws(additive), 0u);
  EXPECT_EQ(countDraws(highlighted), 0u);

  // Under the mouse the button lights up and its frame is added over itself.
  PointAtOption(button);
  // Several updates, because the highlight has to build up before there is anything to see.
  for (int i = 0; i < 5; ++i) Frame(column);
  const float glow = button->GetInnerButton()->GetHighlight();
  ASSERT_GT(glow, 0.0f);
  // The mouse alone lights the button up but gives no outline; that is kept for the gamepad.
  EXPECT_FALSE(button->GetFocusHighlight());
  device->ClearLog();
  column->RenderWidget(0, {0, 0, 0}, 0);
  DX8::FlushBatch(false);
  size_t additiveDraws = 0;
  for (const d3d9::RecordedCall* draw : device->Draws())
    if (additive(draw)) {
      ++additiveDraws;
      // The strength of the added pass is the alpha of the constant colour: the highlight times
      // 128, cut to a whole number, so a highlight of 0.5 gives 64.
      EXPECT_EQ(draw->state->StageState(0, d3d9::D3DTSS_CONSTANT) >> 24, static_cast<uint32_t>(glow * 128));
      EXPECT_EQ(draw->state->RenderState(d3d9::D3DRS_SRCBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_SRCALPHA));
    }
  EXPECT_GT(additiveDraws, 0u);
  // The pass must put the blending and the constant colour back, or whatever is drawn next would
  // be added or tinted too.
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  EXPECT_EQ(DX8::GraphicsState.constantColor, 0xFFFFFFFFu);

  // With the gamepad driving the cursor the focused button gets the white
  // outline first.
  root->GetInputState().padMode = 1;
  root->GetInputState().cursorUsers = 1;
  Frame(column);
  EXPECT_TRUE(button->GetFocusHighlight());
  device->ClearLog();
  column->RenderWidget(0, {0, 0, 0}, 0);
  EXPECT_GT(countDraws(highlighted), 0u);
  // The outline changes the colour operation as well, and that too must be back to normal after
  // the draw.
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
  EXPECT_EQ(DX8::GraphicsState.constantColor, 0xFFFFFFFFu);
}

// ---- teammates ----

TEST_F(LocationWidgetsTest, PlayerIconsShowTheTeammatesRightAligned) {
  StrongRef<DskLocationOptionPlayerIcons> icons(new DskLocationOptionPlayerIcons("player_icons"));
  EXPECT_EQ(icons->GetSize(), (Vyr::Point2D<float>{120, 34}));
  EXPECT_EQ(icons->direction, OrvWidgetGrid::ROWS_FIRST);
  EXPECT_EQ(icons->horizontalAlignment, 2);
  EXPECT_EQ(icons->verticalAlignment, 1);
  EXPECT_EQ(icons->spacing, (Vyr::Point2D<float>{4, 4}));
  // Equal limits fix the cells at 32 pixels, however few icons there are.
  EXPECT_FLOAT_EQ(icons->minCellSize, 32);
  EXPECT_FLOAT_EQ(icons->maxCellSize, 32);

  StrongRef<Vyr::Texture> avatars(new Vyr::Texture("textures\\avatars.tex"));
  ASSERT_TRUE(avatars->CreateEmpty(64, 64));
  icons->AddPlayerIcon(avatars.Get(), 3, "Mira");
  icons->AddPlayerIcon(avatars.Get(), 4, "Tobin");
  std::vector<Vyr::GUIWidget*> added(icons->Widgets().Members().begin(), icons->Widgets().Members().end());
  ASSERT_EQ(added.size(), 2u);
  // Compared as a set, so the test does not depend on the order in which the widgets are kept.
  std::set<std::string> names;
  for (Vyr::GUIWidget* icon : added) {
    names.insert(icon->GetTooltipText());
    auto* image = Vyr::Cast<Vyr::GUISpriteWidget>(
        icon->FindObjectByPath("button/image", '/', Vyr::GUISpriteWidget::StaticClass()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetTexture(), avatars.Get());
  }
  EXPECT_EQ(names, (std::set<std::string>{"Mira", "Tobin"}));
  // Two 32-pixel cells with a 4-pixel gap against the right edge.
  float right = 0;
  // The two cells take 32 + 4 + 32 = 68 pixels, so aligned to the right in a width of 120 they
  // begin at 52 and end at 120.
  for (Vyr::GUIWidget* icon : added) right = std::max(right, icon->GetPosition().x + 32);
  EXPECT_FLOAT_EQ(right, 120);

  package->files.erase(DskLocationOptionPlayerIcons::kIconFile);
  log->Clear();
  icons->AddPlayerIcon(avatars.Get(), 5, "Ash");
  EXPECT_TRUE(log->Contains("Could not open file frames\\adventure\\player_icon.vyr in any package"));
  // The icon is added even without its layout, so the number of teammates shown stays right.
  EXPECT_EQ(icons->Widgets().Members().size(), 3u);
}

}  // namespace
