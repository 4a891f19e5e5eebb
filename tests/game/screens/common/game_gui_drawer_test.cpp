/*
 * Tests the game's GUI drawer by comparing what it emits with expected text, not by looking at
 * pixels. A drawer subclass notes each button and scrollbar layer as a line of text, and the
 * fixture's recording renderer writes its lines to the same list, so the order of drawing can be
 * checked. The banner test instead reads the vertices of a recording device. Drawers, fonts and
 * textures are found through shared managers and the current drawer, so the tests that install one
 * take it out again before they end.
 */
#include "game/screens/common/duskvane_gui_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/objects/dialog_obj.h"
#include "dungeon/objects/drop_view.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_slider.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/stream_serializator.h"
#include "engine/text/font_manager.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "tests/engine/app/recording_renderer.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace {

using Events = std::vector<std::string>;
using Vyr::StrongRef;

// Records which layer of which widget is drawn.
class LayerDrawer : public DskDuskvaneGUIDrawer {
 public:
  explicit LayerDrawer(Events& events) : events_(events) {}
  // The four overrides note a line and draw nothing. The inherited DrawButton still decides when
  // each layer comes, and that decision is what the tests look at.
  int DrawButtonBackground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    events_.push_back("lower " + w->GetName());
    return 1;
  }
  int DrawButtonForeground(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    events_.push_back("upper " + w->GetName());
    return 1;
  }
  int DrawScrollbarTrack(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    events_.push_back("track " + w->GetName());
    return 1;
  }
  int DrawScrollbarThumb(Vyr::GUIWidget* w, Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    events_.push_back("thumb " + w->GetName());
    return 1;
  }

 private:
  // Belongs to the fixture, which outlives the drawers the tests make.
  Events& events_;
};

class GameGUIDrawerTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::SetAppRenderer(&renderer);
  }
  void TearDown() override {
    // The renderer is a member of this fixture, so the global pointer to it is cleared before the
    // fixture goes.
    Vyr::SetAppRenderer(nullptr);
    FreshRootTest::TearDown();
  }
  Events events;
  // Declared after the event list because it is built with a reference to it.
  VyrTest::RecordingAppRenderer renderer{events};
};

TEST_F(GameGUIDrawerTest, AButtonInAFrameDrawsItsUpperLayerAfterTheFrameAndAloneButtonAtOnce) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window"));
  auto* inFrame = new Vyr::GUIButton("framed");
  frame->InsertObject(inFrame);
  StrongRef<Vyr::GUIButton> alone(new Vyr::GUIButton("alone"));

  drawer->DrawButton(alone.Get(), 0, {}, 0);
  // With no frame around it the button draws both layers within the one call and queues nothing.
  EXPECT_EQ(events, (Events{"lower alone", "upper alone"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);

  events.clear();
  drawer->DrawButton(inFrame, 0, {}, 0);
  EXPECT_EQ(events, (Events{"lower framed"}));
  // The upper layer now waits in the queue. DrawDeferred below draws it and leaves the queue
  // empty.
  EXPECT_EQ(drawer->GetDeferredCount(), 1u);
  drawer->DrawDeferred(0, 0);
  EXPECT_EQ(events, (Events{"lower framed", "upper framed"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
}

TEST_F(GameGUIDrawerTest, AForceDrawBelowButtonInAPlainFrameIsDrawnAtOnce) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window"));
  auto* below = new Vyr::GUIButton("below");
  // The flag sits on a parameter object placed among the button's own widgets, not on the button.
  // In the same kind of frame a button without it has its upper layer put off, as the test before
  // shows.
  auto* param = new EmwGUIButtonParam;
  param->forceDrawBelow = true;
  below->InsertObject(param, Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(below);
  drawer->DrawButton(below, 0, {}, 0);
  EXPECT_EQ(events, (Events{"lower below", "upper below"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
}

// The game's frame drains the queue after its lower controls and again clears it after the
// controls above its paper: a control inside it draws both layers in its own turn, once.
TEST_F(GameGUIDrawerTest, ControlsInsideTheGamesFrameDrawTheirTopLayerOnceInTheirOwnTurn) {
  StrongRef<LayerDrawer> drawer(new LayerDrawer(events));
  Vyr::IGUIDrawer::Register(drawer.Get());
  // RenderWidget is given no drawer, so the frame and its controls reach this one as the current
  // drawer.
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  StrongRef<DskGUIFrame> frame(new DskGUIFrame("window"));
  frame->InsertObject(new Vyr::GUIButton("below"), DskGUIFrame::CONTROLS);
  frame->InsertObject(new Vyr::GUIScrollbar("bar"), DskGUIFrame::CONTROLS);
  frame->InsertObject(new Vyr::GUIButton("above"), DskGUIFrame::ABOVE_PAPER);
  frame->RenderWidget(0, {}, 0);
  // Exact equality catches both ways to go wrong: a layer drawn again when the queue is handled
  // twice, and a layer lost because the queue was cleared before it was drawn.
  EXPECT_EQ(events, (Events{"lower below", "upper below", "track bar", "thumb bar", "lower above", "upper above"}));
  EXPECT_EQ(drawer->GetDeferredCount(), 0u);
  Vyr::IGUIDrawer::Unregister(drawer.Get());
}

TEST_F(GameGUIDrawerTest, TheSliderKnobMovesOverItsStepsAndAVerticalSliderDrawsNothing) {
  StrongRef<DskDuskvaneGUIDrawer> drawer(new DskDuskvaneGUIDrawer);
  struct Case {
    uint32_t resolution, position;
    // The slider's x of 10 plus 180 * position / (resolution - 1): position 1 of 4 gives 10 + 60 =
    // 70. Resolutions 0 and 1 leave no step to divide by, and the knob rests at 10.
    float knobLeft;
  };
  // 200 wide, knob 20: the knob travels 180 pixels.
  const Case cases[] = {{0, 0, 10}, {1, 0, 10}, {2, 0, 10}, {2, 1, 190}, {4, 1, 70}};
  for (const Case& c : cases) {
    StrongRef<Vyr::GUISlider> slider(new Vyr::GUISlider("volume", {10, 5, 0}, {200, 16}));
    slider->SetVertical(false);
    slider->SetKnobSize(20);
    slider->SetResolution(c.resolution);
    slider->SetScrollPos(c.position);
    slider->SetFilterColor(Vyr::Color(0xFF204060u));
    events.clear();
    drawer->DrawSlider(slider.Get(), 0, {0, 0, 0}, 0);
    // Left, top, right, bottom and colour. Position 1 of 4 gives "rect 70 5 90 21 cc204060": 5 +
    // 16 = 21 is the lower edge, and 255 * 0.8 = 204, which is cc.
    char knob[96];
    // Not highlighted: the fill keeps 0.8 of the alpha.
    std::snprintf(knob, sizeof knob, "rect %g 5 %g 21 cc204060", c.knobLeft, c.knobLeft + 20);
    // Looked for anywhere in the list, so other shapes the slider draws and their order do not
    // matter.
    EXPECT_NE(std::find(events.begin(), events.end(), knob), events.end())
        << c.resolution << "/" << c.position << ": " << (events.empty() ? "" : events.back());
  }
  StrongRef<Vyr::GUISlider> upright(new Vyr::GUISlider("upright"));
  upright->SetVertical(true);
  events.clear();
  drawer->DrawSlider(upright.Get(), 0, {}, 0);
  EXPECT_TRUE(events.empty());
  // A height from a frame file past the int range is held to it (the sanitizer build sees the rest).
  StrongRef<Vyr::GUISlider> tall(new Vyr::GUISlider("tall", {0, 0, 0}, {200, 1.6e29f}));
  tall->SetVertical(false);
  drawer->DrawSlider(tall.Get(), 0, {}, 0);
  // Asks only that the draw comes back and has emitted something; no coordinates are checked.
  EXPECT_FALSE(events.empty());
}

TEST_F(GameGUIDrawerTest, InlineIconsComeFromTheSpriteTable) {
  StrongRef<DskDuskvaneGUIDrawer> drawer(new DskDuskvaneGUIDrawer);
  EXPECT_EQ(drawer->GetTextIcons(), nullptr);
  StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  // The drawer was made before the sprite manager and is never told of it, so the table must be
  // looked up when asked for, not kept from construction.
  EXPECT_EQ(drawer->GetTextIcons(), sprites->GetSpriteTable());
  EXPECT_EQ(Vyr::IGUIDrawer::StaticClass()->GetName(), "IGUIDrawer");
  EXPECT_TRUE(drawer->GetClass()->IsKindOf(EmwGUIDrawerBase::StaticClass()));
  EXPECT_EQ(drawer->GetClass()->GetName(), "DskDuskvaneGUIDrawer");
}

// Banners drawn on the recording device: whatever colour is asked for, the game's are cyan.
class GameDrawerDeviceTest : public TextureTest::RenderFixture {};

TEST_F(GameDrawerDeviceTest, BannersAreCyanWhateverColourIsAsked) {
  StrongRef<Vyr::Texture> atlas(new Vyr::Texture(EmwGUIDrawerBase::kGuiTexture));
  ASSERT_TRUE(atlas->CreateEmpty(64, 64));
  // Fills the atlas with 125 identical sprites and checks that the numbers run from 1 without
  // gaps. Only colour is tested, so their shape is of no interest.
  for (int n = 1; n < 126; ++n) ASSERT_EQ(atlas->AddSpriteEx(0, 0, 4, 4, 2, 2), n);
  Vyr::TextureManager::Get()->InsertObject(atlas.Get());
  StrongRef<DskDuskvaneGUIDrawer> drawer(new DskDuskvaneGUIDrawer);
  ASSERT_EQ(drawer->GetGuiTexture(), atlas.Get());
  // The result is dropped on purpose: it takes away what was recorded so far, so the first shape
  // sees only its own vertices.
  Drawn();
  for (int shape : {2, 3, 4}) {
    // Asks for opaque red each time; every vertex recorded below has to be opaque cyan instead.
    drawer->DrawSpriteEx(0, 10, 100, 30, 0, shape, 0xFFFF0000u, 0, 0);
    std::vector<d3d9::RecordedVertex> drawn = Drawn();
    ASSERT_FALSE(drawn.empty()) << shape;
    for (const d3d9::RecordedVertex& v : drawn) EXPECT_EQ(v.color, 0xFF00FFFFu) << shape;
  }
  drawer.Reset();
  Vyr::TextureManager::Get()->RemoveObject(atlas.Get());
}

// Made current, the game's drawer hands the board's drops and speech lines its font 8.
TEST_F(GameGUIDrawerTest, TheBoardsDropsAndLinesTakeFontEightOfTheGamesDrawer) {
  StrongRef<Vyr::Font> font(new Vyr::Font("fonts\\fontin14pt.vyr_fnt"));
  Vyr::FontManager::Get()->InsertObject(font.Get());
  StrongRef<DskDuskvaneGUIDrawer> drawer(new DskDuskvaneGUIDrawer);
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  EXPECT_EQ(drawer->GetFont(8), font.Get());
  // Neither object is handed a drawer or a font, so both must have taken theirs from the current
  // drawer.
  EXPECT_EQ(StrongRef<EmwDropView>(EmwDropView::Create())->GetFont(), font.Get());
  EXPECT_EQ(StrongRef<EmwDialogObj>(new EmwDialogObj("", 0, 1.0f))->GetFont(), font.Get());
  Vyr::IGUIDrawer::SetCurrent(nullptr);
  drawer.Reset();
  Vyr::FontManager::Get()->RemoveObject(font.Get());
}

// After the progress file is read the large interface follows the text interface size.
TEST_F(GameGUIDrawerTest, ReadSettingsSwitchBigFontsAndLargeTextExactlyForTextSizeTwo) {
  StrongRef<DskDuskvaneGUIDrawer> drawer(new DskDuskvaneGUIDrawer);
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  // Two comes first and last, so the switch is seen going on, going off, staying off and coming on
  // again.
  for (uint8_t size : {2, 1, 0, 2}) {
    DskDuskvaneData stored;
    stored.settings.desktopProfile.textUiSize = size;
    DskDuskvaneData read;
    // The size goes through a written record because the switch is an effect of reading the data,
    // not of setting the field.
    ASSERT_TRUE(VyrTest::ReadObjectRecord(read, VyrTest::WriteObjectRecord(stored)));
    EXPECT_EQ(drawer->UsesBigFonts(), size == 2) << int(size);
    EXPECT_EQ(Vyr::GUILargeTextVariant.has_value(), size == 2) << int(size);
    if (size == 2) { EXPECT_EQ(Vyr::GUILargeTextVariant.value_or(0), 1); }
  }
  // This is a global and the last round leaves it set, so it is cleared for the tests that follow.
  Vyr::GUILargeTextVariant.reset();
  Vyr::IGUIDrawer::SetCurrent(nullptr);
}

}  // namespace
