// The torment level selector on the layout the content builder writes, driven as the statistics
// screen drives it: inserted into a host that records the level each step reports, stepped by its
// buttons' activations, and drawn on the recording device with the pointer over its buttons.
#include "game/screens/torment_screens/torment_selector_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tools/content_builder/dsk_reward_frames.h"
#include "tools/content_builder/dsk_torment_victory_frames.h"

namespace {

using Vyr::StrongRef;

// Stands for the statistics screen: keeps every reported level and takes the event.
class LevelHost : public Vyr::GUIWidget {
 public:
  LevelHost() : Vyr::GUIWidget("host", {0, 0, 0}) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind != &DskTormentEventLevelChanged::kKind) return Vyr::GUIWidget::ProcessEvent(event);
    // The cast is right only because the kind was checked above: a level change is sent as a
    // Vyr::Event, with the new level in param.
    auto* changed = static_cast<Vyr::Event*>(event);
    levels.push_back(changed->param);
    senders.push_back(changed->sender);
    // Taking the event with 0 is what the button's activation returns in turn, so Press sees 0 for
    // a step that was reported.
    return 0;
  }
  std::vector<int32_t> levels;
  std::vector<Vyr::Object*> senders;
};

// Prepares what a selector reads when it is created: its layout, the label texts, a sheet holding
// the hover sprite and the torments whose points give the maximum. All of it has to stand before
// Inserted is called. Tests then press the buttons or move the pointer and compare the selector's
// state with what the host recorded.
class TormentLevelSelectorTest : public TextureTest::RenderFixture {
 protected:
  static constexpr uint32_t kHoverSprite = Vyr::Content::kCardUpgradeHoverSprite;

  void SetUp() override {
    RenderFixture::SetUp();
    // A fatal failure in the base SetUp does not stop this function by itself, and the package
    // used below may then be absent.
    if (HasFatalFailure()) return;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildTormentSelectorLayout(bytes));
    package->Put(DskTormentSelectorWidget::kLayoutFile, bytes);
    // The \1 in the label is the place for the value: a level's number, or the text of
    // general_all_filter while all levels are selected.
    ContentTest::LoadStrings(root, "torment_button_label = \"Torments (\\1)\"\ngeneral_all_filter = \"All\"\n");
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    // The interface sheet, each sprite in a place of its own so that a drawn quad tells its sprite.
    sheet = new Vyr::Texture("textures\\dsk_gui.tex");
    ASSERT_TRUE(sheet->CreateEmpty(1024, 1024));
    // Sprites are numbered from 1 and lie in cells of 32 x 32, 32 to a row. Number 33, for
    // example, goes to x 32, y 32. The returned index is checked because the hover sprite is later
    // looked up by its number.
    for (uint32_t i = 1; i <= kHoverSprite; ++i) {
      const int x = static_cast<int>(i % 32) * 32, y = static_cast<int>(i / 32) * 32;
      ASSERT_EQ(sheet->AddSpriteEx(x, y, x + 32, y + 32, 16, 16), int(i));
    }
    // The sheet is registered before any selector exists, so the layout's sprites find this
    // texture by its name.
    Vyr::TextureManager::Get()->InsertObject(sheet.Get());
    torments = new DskTormentManager("Torments");
    // The maximum level is the sum of the regular torments' points, here 1 + 2 + 3 = 6.
    for (uint16_t points : {1, 2, 3}) {
      auto* cls = new DskTormentClass("torment_" + std::to_string(points));
      cls->tormentPoints = points;
      torments->InsertObject(cls, DskTormentManager::REGULAR, 1);
    }
    // A special torment's points do not count.
    auto* special = new DskTormentClass("special");
    special->tormentPoints = 9;
    torments->InsertObject(special, DskTormentManager::SPECIAL, 1);
    // Reports the cursor as being over the window, since PointAt only writes coordinates and sends
    // no event of its own.
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    log->Clear();
  }
  void TearDown() override {
    // The selectors' sprites hold the sheet: they go before the textures do.
    host.Reset();
    // The managers and textures held by the fixture are released before the base tears the engine
    // down, since the members' own destructors would run too late.
    torments.Reset();
    sheet.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    RenderFixture::TearDown();
  }

  // A selector in its host, as the statistics screen holds it.
  StrongRef<DskTormentSelectorWidget> Inserted() {
    // The selector must sit in the host before it is stepped, because its level events climb to
    // the parent.
    StrongRef<DskTormentSelectorWidget> selector(new DskTormentSelectorWidget("Torment selector"));
    host->InsertObject(selector.Get());
    return selector;
  }
  // Sends the activation a click would cause. The result is 0 when the step was made and reported,
  // and 1 when there was nowhere to step to.
  static int Press(Vyr::GUIButton* button) { return button->SendWidgetEvent(&Vyr::GUIEventActivated); }
  // Returns 0 for a button without the style parameter, which differs from both colours the tests
  // expect and so fails the comparison.
  static uint32_t Filter(Vyr::GUIButton* button) {
    EmwGUIButtonParam* style = EmwGUIButtonParam::Of(button);
    return style ? style->filterColour : 0;
  }
  void PointAt(float x, float y) {
    root->GetInputState().cursorX = static_cast<int32_t>(x);
    root->GetInputState().cursorY = static_cast<int32_t>(y);
  }
  // The colours of the hover glows drawn since the last call.
  std::vector<uint32_t> DrawnGlows() {
    std::vector<uint32_t> out;
    for (const SheetQuad& quad : DrawnSheetQuads(sheet.Get(), kHoverSprite))
      if (quad.sprite == int32_t(kHoverSprite)) out.push_back(quad.corners[0].color);
    // Clearing after reading makes each call start where the last one ended. A call whose result
    // is ignored therefore serves to drop older drawing.
    device->ClearLog();
    return out;
  }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
  StrongRef<Vyr::Texture> sheet;
  StrongRef<DskTormentManager> torments;
  StrongRef<LevelHost> host{new LevelHost()};
};

TEST_F(TormentLevelSelectorTest, BindsTheLayoutAndStartsAtAllLevels) {
  StrongRef<DskTormentSelectorWidget> selector = Inserted();
  for (const std::string& line : log->lines) EXPECT_EQ(line.find("not found, creating"), std::string::npos) << line;
  EXPECT_EQ(selector->GetDecrease()->GetName(), "Decrease");
  EXPECT_EQ(selector->GetIncrease()->GetName(), "Increase");
  EXPECT_EQ(selector->GetDecrease()->GetEventId(), 10);
  EXPECT_EQ(selector->GetIncrease()->GetEventId(), 20);
  // One parent means the sprite belongs to the button alone and is not also held by the selector.
  EXPECT_EQ(selector->GetDecreaseHover()->GetParentCount(), 1u) << "the hover sprite is the button's own";
  EXPECT_EQ(selector->GetMaximum(), 6) << "regular torments of 1, 2 and 3 points";
  // -1 stands for all levels and lies one step below level 0.
  EXPECT_EQ(selector->GetSelected(), -1);
  EXPECT_EQ(selector->GetValueLabel()->GetLabel(), "Torments (All)");
  // The selector takes its size from a button, which is why the hover test can use the selector's
  // size as the button's.
  EXPECT_EQ(selector->GetSize().x, selector->GetDecrease()->GetSize().x);
  EXPECT_EQ(selector->GetSize().y, selector->GetDecrease()->GetSize().y);
  // Until the first step the buttons keep the layout's states.
  EXPECT_TRUE(selector->GetDecrease()->IsEnabled());
  // Decrease is still at full colour although nothing lies below all levels, because creating the
  // selector does not refresh the buttons.
  EXPECT_EQ(Filter(selector->GetDecrease()), 0xFFFFFFFFu);
}

TEST_F(TormentLevelSelectorTest, StepsRunThroughAllLevelsThenEachLevelAndReportToTheHost) {
  StrongRef<DskTormentSelectorWidget> selector = Inserted();
  Vyr::GUIButton* decrease = selector->GetDecrease();
  Vyr::GUIButton* increase = selector->GetIncrease();
  // One press and the state expected after it. A result of 0 means the level changed and was
  // reported, and 1 means nothing happened.
  struct Step {
    bool up;
    int result;
    int32_t selected;
    const char* label;
    bool decreaseOn, increaseOn;
  };
  // The rows climb from -1 to 6 and return, with one press too many at each end. Decrease is still
  // enabled in the first row but disabled in the last, since only a step that succeeds refreshes
  // the buttons.
  const Step steps[] = {
      {false, 1, -1, "Torments (All)", true, true},  // nothing below all levels: no report, no refresh
      {true, 0, 0, "Torments (0)", true, true},     {true, 0, 1, "Torments (1)", true, true},
      {true, 0, 2, "Torments (2)", true, true},     {true, 0, 3, "Torments (3)", true, true},
      {true, 0, 4, "Torments (4)", true, true},     {true, 0, 5, "Torments (5)", true, true},
      {true, 0, 6, "Torments (6)", true, false},    {true, 1, 6, "Torments (6)", true, false},
      {false, 0, 5, "Torments (5)", true, true},    {false, 0, 4, "Torments (4)", true, true},
      {false, 0, 3, "Torments (3)", true, true},    {false, 0, 2, "Torments (2)", true, true},
      {false, 0, 1, "Torments (1)", true, true},    {false, 0, 0, "Torments (0)", true, true},
      {false, 0, -1, "Torments (All)", false, true}, {false, 1, -1, "Torments (All)", false, true},
  };
  std::vector<int32_t> reported;
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Press(step.up ? increase : decrease), step.result);
    // Only successful steps are collected, which leaves 14 of the 17 presses: 0 up to 6, then 5
    // down to -1.
    if (step.result == 0) reported.push_back(step.selected);
    EXPECT_EQ(selector->GetSelected(), step.selected);
    EXPECT_EQ(selector->GetValueLabel()->GetLabel(), step.label);
    EXPECT_EQ(decrease->IsEnabled(), step.decreaseOn);
    EXPECT_EQ(increase->IsEnabled(), step.increaseOn);
    // A disabled button keeps its white filter but drops its alpha from FF to AF.
    EXPECT_EQ(Filter(decrease), step.decreaseOn ? 0xFFFFFFFFu : 0xAFFFFFFFu);
    EXPECT_EQ(Filter(increase), step.increaseOn ? 0xFFFFFFFFu : 0xAFFFFFFFu);
  }
  EXPECT_EQ(host->levels, reported);
  for (Vyr::Object* sender : host->senders) EXPECT_EQ(sender, nullptr);
}

TEST_F(TormentLevelSelectorTest, OtherEventsAndALevelAboveTheMaximumChangeNothing) {
  StrongRef<DskTormentSelectorWidget> selector = Inserted();
  // An activation, but with an id that is neither Decrease's 10 nor Increase's 20.
  Vyr::Event other(&Vyr::GUIEventActivated, 30, nullptr);
  EXPECT_EQ(selector->ProcessEvent(&other), 1);
  // The id is Increase's, but the kind is another one. Both have to match before the selector
  // steps.
  Vyr::Event tooltip(&Vyr::GUIEventTooltipRequest, 20, nullptr);
  EXPECT_EQ(selector->ProcessEvent(&tooltip), 1);
  EXPECT_EQ(selector->GetSelected(), -1);
  // The owner may set a level; one above the maximum keeps the label and cannot be stepped up.
  selector->SetSelected(2);
  selector->UpdateLabel();
  EXPECT_EQ(selector->GetValueLabel()->GetLabel(), "Torments (2)");
  selector->SetSelected(9);
  // 9 is above the maximum of 6, so the call returns with the text of level 2 still in place.
  selector->UpdateLabel();
  EXPECT_EQ(selector->GetValueLabel()->GetLabel(), "Torments (2)");
  // A step up needs a level below the maximum. At 9 there is none, so the level is neither raised
  // nor pulled back to 6.
  EXPECT_EQ(Press(selector->GetIncrease()), 1);
  EXPECT_EQ(selector->GetSelected(), 9);
  EXPECT_TRUE(host->levels.empty());
  // Back to all levels, as the owner resets it.
  selector->SetSelected(-1);
  selector->UpdateLabel();
  // SetSelected only stores the level. The label needs UpdateLabel and the buttons' enabled states
  // need Refresh, so an owner that resets the level calls all three.
  selector->Refresh();
  EXPECT_EQ(selector->GetValueLabel()->GetLabel(), "Torments (All)");
  EXPECT_FALSE(selector->GetDecrease()->IsEnabled());
  EXPECT_TRUE(selector->GetIncrease()->IsEnabled());
}

TEST_F(TormentLevelSelectorTest, WithoutItsLayoutTheSelectorLogsAndStillSteps) {
  package->files.erase(DskTormentSelectorWidget::kLayoutFile);
  StrongRef<DskTormentSelectorWidget> selector = Inserted();
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file frames\\statistics\\torment_selector.vyr "
                            "in any package"));
  EXPECT_TRUE(log->Contains("not found, creating"));
  // The stand-in buttons belong to nothing; an activation of id 20 still steps.
  Vyr::Event increase(&Vyr::GUIEventActivated, DskTormentSelectorWidget::kIncreaseEventId, nullptr);
  EXPECT_EQ(selector->ProcessEvent(&increase), 0);
  // The first step up from all levels, -1, reaches level 0.
  EXPECT_EQ(host->levels, std::vector<int32_t>{0});
}

TEST_F(TormentLevelSelectorTest, TheHoverGlowShowsUnderThePointerOnlyOverAnEnabledButton) {
  // The game's drawer draws a button's children on it.
  StrongRef<DskDuskvaneGUIDrawer> game(new DskDuskvaneGUIDrawer());
  Vyr::IGUIDrawer::Register(game.Get());
  // Replaces the plain drawer from SetUp, and has to happen before the render so that the hover
  // sprites inside the buttons reach the device.
  Vyr::IGUIDrawer::SetCurrent(game.Get());
  StrongRef<DskTormentSelectorWidget> selector = Inserted();
  host->SetPosition({100, 50, 0});
  selector->SetPosition({20, 10, 0});
  selector->Refresh();  // all levels: Decrease off
  // Gives a button's centre on the screen. 120 and 60 are the host's and the selector's positions
  // added up, 100 + 20 and 50 + 10.
  auto centreOf = [&](Vyr::GUIButton* button) {
    const Vyr::Point3D<float> at = button->GetPosition();
    const Vyr::Point2D<float> size = selector->GetSize();
    return Vyr::Point2D<float>{120 + at.x + size.x / 2, 60 + at.y + size.y / 2};
  };
  struct Case {
    const char* what;
    bool overIncrease;
    // The expected glow colours. Alpha 00 hides a glow and FF shows it in full.
    uint32_t decrease, increase;
  };
  const Case cases[] = {
      {"over Decrease, which is off", false, 0x00FFFFFFu, 0x00FFFFFFu},
      {"over Increase", true, 0x00FFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vyr::Point2D<float> at = centreOf(c.overIncrease ? selector->GetIncrease() : selector->GetDecrease());
    PointAt(at.x, at.y);
    // The glow colours are set during the update from the cursor's place, so moving the pointer
    // alone changes nothing.
    host->UpdateWidget(0.016f, {0, 0, 0});
    EXPECT_EQ(selector->GetDecreaseHover()->GetColor().argb, c.decrease);
    EXPECT_EQ(selector->GetIncreaseHover()->GetColor().argb, c.increase);
    // Drops what was drawn before, so the two glows counted next belong to this render.
    DrawnGlows();
    host->RenderWidget(0, {0, 0, 0}, 0);
    std::vector<uint32_t> glows = DrawnGlows();
    // A hidden glow is still drawn, only with alpha 0, so there are two quads in either case.
    ASSERT_EQ(glows.size(), 2u);
    // Both lists are sorted because the order in which the two buttons are drawn is not part of
    // the check.
    std::sort(glows.begin(), glows.end());
    std::vector<uint32_t> expected{c.decrease, c.increase};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(glows, expected);
  }
  // Just outside the selector's size at the Increase button's place: no glow.
  const Vyr::Point3D<float> at = selector->GetIncrease()->GetPosition();
  // Two units past the right edge, and 2 below the top, so that only the horizontal distance puts
  // the pointer outside.
  PointAt(120 + at.x + selector->GetSize().x + 2, 60 + at.y + 2);
  host->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_EQ(selector->GetIncreaseHover()->GetColor().argb, 0x00FFFFFFu);
  // Stepping up to the maximum turns Increase off and hides its glow at once.
  const Vyr::Point2D<float> over = centreOf(selector->GetIncrease());
  PointAt(over.x, over.y);
  // Seven presses lead from all levels, -1, up to the maximum of 6.
  for (int i = 0; i <= 6; ++i) Press(selector->GetIncrease());
  EXPECT_FALSE(selector->GetIncrease()->IsEnabled());
  // Read before any further update: the step itself has to hide the glow when it disables the
  // button.
  EXPECT_EQ(selector->GetIncreaseHover()->GetColor().argb, 0x00FFFFFFu);
  host->UpdateWidget(0.016f, {0, 0, 0});
  // The pointer is still over the button, so the update must look at the enabled state as well, or
  // the glow would return.
  EXPECT_EQ(selector->GetIncreaseHover()->GetColor().argb, 0x00FFFFFFu);
}

}  // namespace
