// Scroll bars and sliders driven frame by frame: thumb geometry, drags, the smooth glide, arrows,
// analog sticks and the value setters.
#include <memory>

#include "engine/app/touch_input_source.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_slider.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

using Vyr::GUIRect;
using Vyr::GUIScrollbar;
using Vyr::GUISlider;
using Vyr::Point3D;

// Owns a widget for the test, with an event log as its parent.
template <class W>
class Owned {
 public:
  explicit Owned(W* widget) : widget_(widget) {
    widget_->AddRef();
    log.LinkChild(widget_, 0, false);
  }
  ~Owned() {
    log.UnlinkChild(widget_, 0);
    widget_->Release();
  }
  W* operator->() { return widget_; }
  W* get() { return widget_; }
  EventLog log;

 private:
  W* widget_;
};

class ScrollbarTest : public GuiFixture {
 protected:
  // One frame with the cursor at (x, y), the left button pressed and/or released first.
  template <class W>
  int Frame(W* widget, int x, int y, bool press = false, bool release = false, float dt = 0.1f) {
    MoveCursor(x, y);
    if (press) Press();
    if (release) Release();
    int result = widget->UpdateWidget(dt, {});
    EndFrame(dt);
    return result;
  }
  // A vertical bar at (10, 10), 150 long, 15 thick, 10 elements, 4 shown.
  GUIScrollbar* MakeBar(bool smooth) {
    auto* bar = new GUIScrollbar("bar", {10, 10, 0}, {150, 15});
    bar->SetResolution(10);
    bar->SetDisplayed(4);
    bar->SetSmooth(smooth);
    bar->SetFlags(0);
    return bar;
  }
};

TEST_F(ScrollbarTest, ThumbAndTrackGeometry) {
  Owned<GUIScrollbar> bar(MakeBar(false));
  // Usable 148, thumb 0.4 of it, 14.8 pixels per element.
  bar->SetScrollPos(3);
  GUIRect thumb = bar->GetThumbRect({});
  EXPECT_FLOAT_EQ(thumb.left, 10);
  EXPECT_FLOAT_EQ(thumb.top, 11 + 44);
  EXPECT_FLOAT_EQ(thumb.right, 25);
  EXPECT_NEAR(thumb.bottom, 11 + 44 + 59.2f, 1e-3);
  EXPECT_EQ(bar->GetRect({}), (GUIRect{10, 10, 25, 160}));

  bar->SetArrows(true);
  EXPECT_EQ(bar->GetRect({}), (GUIRect{10, 25, 25, 145}));
  bar->SetVertical(false);
  EXPECT_EQ(bar->GetRect({5, 5, 0}), (GUIRect{30, 15, 150, 30}));

  // One element: a square thumb at the start that cannot be dragged.
  bar->SetArrows(false);
  bar->SetVertical(true);
  bar->SetResolution(1);
  thumb = bar->GetThumbRect({});
  EXPECT_EQ(thumb, (GUIRect{10, 11, 25, 26}));
  Frame(bar.get(), 15, 15, true);
  EXPECT_FALSE(bar->IsDragging());
}

TEST_F(ScrollbarTest, SettersClampWithoutWrapping) {
  Owned<GUIScrollbar> bar(MakeBar(false));
  bar->SetScrollPos(100);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  bar->SetResolution(0);
  EXPECT_EQ(bar->GetResolution(), 1u);
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  // More shown than exist: the range is empty instead of wrapping round to four billion.
  bar->SetResolution(10);
  bar->SetDisplayed(12);
  bar->SetScrollPos(5);
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  EXPECT_EQ(bar->GetRange(), 0u);
  GUIRect thumb = bar->GetThumbRect({});
  EXPECT_LE(thumb.bottom, 160.0f);
  Frame(bar.get(), 15, 50, true);
  Frame(bar.get(), 15, 140);
  EXPECT_EQ(bar->GetScrollPos(), 0u);
}

TEST_F(ScrollbarTest, DragFollowsTheCursorKeepingTheGrabOffset) {
  Owned<GUIScrollbar> bar(MakeBar(false));
  Frame(bar.get(), 15, 20, true);  // 9 pixels into the thumb
  EXPECT_TRUE(bar->IsDragging());
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  EXPECT_EQ(bar.log.Count(&Vyr::GUIEventActivated), 0u);
  Frame(bar.get(), 15, 64);  // thumb start at 55 of a travel 10..98
  EXPECT_EQ(bar->GetScrollPos(), 3u);
  EXPECT_EQ(bar.log.Count(&Vyr::GUIEventActivated), 1u);
  Frame(bar.get(), 15, 500);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  Frame(bar.get(), 15, 500);
  EXPECT_EQ(bar.log.Count(&Vyr::GUIEventActivated), 2u);
  Frame(bar.get(), 15, 0, false, true);
  EXPECT_FALSE(bar->IsDragging());
  EXPECT_EQ(bar->GetScrollPos(), 6u);

  // A parent that consumes the event ends the update.
  bar.log.answer = 0;
  Frame(bar.get(), 15, 150, true);
  EXPECT_EQ(Frame(bar.get(), 15, 20), 0);
  EXPECT_EQ(bar->GetScrollPos(), 0u);
}

TEST_F(ScrollbarTest, ADragHoldsTouchScrollingForItsDuration) {
  auto* touch = new Vyr::VyrTouchInputSource("touch");
  root->InsertObject(touch, Vyr::Root::INPUT_SOURCES);
  Input().touchSource = touch;
  touch->scrollY = 12;
  Owned<GUIScrollbar> bar(MakeBar(false));
  Frame(bar.get(), 15, 20, true);
  EXPECT_EQ(touch->scrollbarDragging, 1);
  EXPECT_EQ(touch->GetScrollDelta(), 0) << "the list must not scroll under the finger as well";
  Frame(bar.get(), 15, 20, false, true);
  EXPECT_EQ(touch->scrollbarDragging, 0);
  EXPECT_GT(touch->GetScrollDelta(), 0);
  // A disabled bar never claims the drag.
  bar->SetEnabled(false);
  Frame(bar.get(), 15, 20, true);
  EXPECT_EQ(touch->scrollbarDragging, 0);
}

TEST_F(ScrollbarTest, SmoothJumpGlidesToTheTarget) {
  Owned<GUIScrollbar> bar(MakeBar(true));
  Frame(bar.get(), 15, 160, true, false, 0.0f);
  EXPECT_EQ(bar->GetStoredPos(), 6u);
  EXPECT_TRUE(bar->IsSmoothActive());
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  EXPECT_EQ(bar.log.Count(&Vyr::GUIEventActivated), 0u);
  Frame(bar.get(), 15, 160, false, true, 0.0f);
  uint32_t previous = 0;
  int frames = 0;
  while (bar->IsSmoothActive() && frames < 200) {
    Frame(bar.get(), 600, 600, false, false, 1.0f / 60);
    EXPECT_GE(bar->GetScrollPos(), previous);
    previous = bar->GetScrollPos();
    ++frames;
  }
  EXPECT_GT(frames, 5);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  EXPECT_FLOAT_EQ(bar->GetSmoothPosition(), 6.0f);
}

TEST_F(ScrollbarTest, ArrowsStepOncePerPressAndStopAtTheEnds) {
  Owned<GUIScrollbar> bar(MakeBar(false));
  bar->SetArrows(true);
  Frame(bar.get(), 15, 15, true, true);  // back at 0: nothing
  EXPECT_EQ(bar.log.Count(&Vyr::GUIEventActivated), 0u);
  Frame(bar.get(), 15, 155, true, true);
  EXPECT_EQ(bar->GetScrollPos(), 1u);
  EXPECT_EQ(bar.log.Count(&Vyr::GUIEventActivated), 1u);
  bar->SetScrollPos(6);
  Frame(bar.get(), 15, 155, true, true);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  EXPECT_EQ(bar.log.Count(&Vyr::GUIEventActivated), 1u);
  Frame(bar.get(), 15, 15, true, true);
  EXPECT_EQ(bar->GetScrollPos(), 5u);
  bar->SetEnabled(false);
  Frame(bar.get(), 15, 15, true, true);
  EXPECT_EQ(bar->GetScrollPos(), 5u);
}

TEST_F(ScrollbarTest, AnalogStickScrollsTwiceTheRangePerSecond) {
  Owned<GUIScrollbar> bar(MakeBar(false));
  Vyr::VyrController pad;
  Input().activePad = &pad;
  pad.rightStickY = -1;
  Frame(bar.get(), 600, 600, false, false, 0.25f);  // 2 x 0.25 x 10 = 5 elements
  EXPECT_EQ(bar->GetScrollPos(), 5u);
  Frame(bar.get(), 600, 600, false, false, 0.25f);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  // The first pair only with its flag.
  pad.rightStickY = 0;
  pad.leftStickY = 1;
  Frame(bar.get(), 600, 600, false, false, 0.25f);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  bar->SetFlags(GUIScrollbar::FLAG_ANALOG_FIRST_PAIR);
  Frame(bar.get(), 600, 600, false, false, 0.25f);
  EXPECT_EQ(bar->GetScrollPos(), 1u);
  // Without the input state's permission only flag 4 lets it scroll.
  Input().analogScroll = 0;
  bar->SetScrollPos(6);
  Frame(bar.get(), 600, 600, false, false, 0.25f);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  bar->SetFlags(GUIScrollbar::FLAG_ANALOG_FIRST_PAIR | GUIScrollbar::FLAG_ANALOG_ALWAYS);
  Frame(bar.get(), 600, 600, false, false, 0.25f);
  EXPECT_EQ(bar->GetScrollPos(), 1u);
  // Flag 2 asks for a frame under the cursor; a free bar has none.
  bar->SetFlags(GUIScrollbar::FLAG_ANALOG_FIRST_PAIR | GUIScrollbar::FLAG_ANALOG_ALWAYS |
                GUIScrollbar::FLAG_ANALOG_OVER_FRAME);
  bar->SetScrollPos(6);
  Frame(bar.get(), 15, 50, false, false, 0.25f);
  EXPECT_EQ(bar->GetScrollPos(), 6u);
  Input().activePad = nullptr;
  Input().analogScroll = 1;
}

class SliderTest : public ScrollbarTest {
 protected:
  // A horizontal slider at (10, 10), 150 long, 15 thick, knob 20, 11 steps.
  GUISlider* MakeSlider() {
    auto* slider = new GUISlider("slider", {10, 10, 0}, {150, 15});
    slider->SetVertical(false);
    slider->SetResolution(11);
    return slider;
  }
};

TEST_F(SliderTest, SettersAndKnobGeometry) {
  Owned<GUISlider> slider(MakeSlider());
  slider->SetScrollPos(5);
  EXPECT_EQ(slider->GetKnobRect({}), (GUIRect{75, 10, 95, 25}));
  slider->SetVertical(true);
  EXPECT_EQ(slider->GetSliderRect({}), (GUIRect{10, 10, 25, 160}));
  EXPECT_EQ(slider->GetKnobRect({}), (GUIRect{10, 75, 25, 95}));
  slider->SetScrollPos(50);
  EXPECT_EQ(slider->GetScrollPos(), 10u);
  slider->SetResolution(0);
  EXPECT_EQ(slider->GetResolution(), 1u);
  EXPECT_EQ(slider->GetScrollPos(), 0u);
  EXPECT_EQ(slider->GetKnobRect({}), (GUIRect{10, 10, 25, 30}));
}

TEST_F(SliderTest, KnobDragAndJump) {
  Owned<GUISlider> slider(MakeSlider());
  Frame(slider.get(), 20, 17, true);  // 10 pixels into the knob
  EXPECT_TRUE(slider->IsDragging());
  EXPECT_EQ(slider->GetGrabOffset(), 10);
  EXPECT_EQ(slider.log.Count(&Vyr::GUIEventActivated), 0u);
  Frame(slider.get(), 85, 17);
  EXPECT_EQ(slider->GetScrollPos(), 5u);
  EXPECT_EQ(slider.log.Count(&Vyr::GUIEventActivated), 1u);
  Frame(slider.get(), 900, 17);
  EXPECT_EQ(slider->GetScrollPos(), 10u);
  Frame(slider.get(), -50, 17);
  EXPECT_EQ(slider->GetScrollPos(), 0u);
  Frame(slider.get(), -50, 17, false, true);
  EXPECT_FALSE(slider->IsDragging());

  // A press beside the knob jumps there within the frame.
  Frame(slider.get(), 140, 17, true, true);
  EXPECT_EQ(slider->GetScrollPos(), 9u);
  EXPECT_EQ(slider.log.Count(&Vyr::GUIEventActivated), 4u);
  slider->SetAllowJump(false);
  Frame(slider.get(), 40, 17, true, true);
  EXPECT_EQ(slider->GetScrollPos(), 9u);

  // One step takes no press; a disabled slider neither.
  slider->SetAllowJump(true);
  slider->SetEnabled(false);
  Frame(slider.get(), 40, 17, true, true);
  EXPECT_EQ(slider->GetScrollPos(), 9u);
  slider->SetEnabled(true);
  slider->SetResolution(1);
  Frame(slider.get(), 15, 17, true);
  EXPECT_FALSE(slider->IsDragging());
}

TEST_F(SliderTest, AnalogStickMovesStepsPerSecondAndCrossAxisBlocks) {
  Owned<GUISlider> slider(MakeSlider());
  slider->SetResolution(10);
  Vyr::VyrController pad;
  Input().activePad = &pad;
  // The stick's x is turned round: left lowers a horizontal slider, right raises it.
  pad.leftStickX = -0.5f;
  for (int i = 0; i < 10; ++i) Frame(slider.get(), 600, 600, false, false, 0.1f);
  EXPECT_EQ(slider->GetScrollPos(), 0u);
  pad.leftStickX = 0.5f;
  for (int i = 0; i < 10; ++i) Frame(slider.get(), 600, 600, false, false, 0.1f);
  EXPECT_EQ(slider->GetScrollPos(), 5u);
  EXPECT_EQ(slider.log.Count(&Vyr::GUIEventActivated), 0u);
  pad.leftStickY = 0.3f;
  for (int i = 0; i < 10; ++i) Frame(slider.get(), 600, 600, false, false, 0.1f);
  EXPECT_EQ(slider->GetScrollPos(), 5u);
  // Under "Require focus under Pad" the cursor must be over the slider.
  pad.leftStickY = 0;
  slider->SetRequireFocusUnderPad(true);
  for (int i = 0; i < 10; ++i) Frame(slider.get(), 600, 600, false, false, 0.1f);
  EXPECT_EQ(slider->GetScrollPos(), 5u);
  for (int i = 0; i < 10; ++i) Frame(slider.get(), 15, 17, false, false, 0.1f);
  EXPECT_EQ(slider->GetScrollPos(), 9u);
  Input().activePad = nullptr;
}

}  // namespace
}  // namespace GuiTest
