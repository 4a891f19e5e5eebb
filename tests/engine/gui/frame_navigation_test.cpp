// Gamepad navigation targets of frames.
#include <gtest/gtest.h>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "tests/engine/gui/frames_fixture.h"

using Vyr::GUIFrame;
using Vyr::GUIWidget;

namespace {

class FrameNavigationTest : public FramesTest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The position is away from the origin so that target rectangles show whether the frame's own
    // offset was added.
    frame = new GUIFrame("window", {200, 100, 0});
    frame->AddRef();
  }
  void TearDown() override {
    // Releasing the frame also takes its navigation context off the pad emulator, before the base
    // fixture is torn down.
    frame->Release();
    GuiTest::TearDown();
  }
  template <class W>
  W* Add(GUIWidget* parent, W* widget) {
    // The parent holds the widget; the pointer returned is borrowed and ends with the parent or
    // with its removal.
    parent->InsertObject(widget, GUIWidget::WIDGETS, 1, nullptr);
    return widget;
  }
  // Pointers are listed in target order, which the tests compare with the order of insertion.
  std::vector<Vyr::Object*> Targets() {
    std::vector<Vyr::Object*> out;
    for (auto& t : frame->GetNavigation()->targets) out.push_back(t.frame);
    return out;
  }
  GUIFrame* frame = nullptr;
};

TEST_F(FrameNavigationTest, RebuildFindsEnabledButtonsAndCheckBoxes) {
  auto* ok = Add(frame, new Vyr::GUIButton("ok", {20, 30, 0}, 1, 1.0f, true, false, {100, 40}));
  auto* off = Add(frame, new Vyr::GUIButton("off", {20, 80, 0}));
  off->SetEnabled(false);
  auto* box = Add(frame, new Vyr::GUICheckbox("box", {20, 130, 0}));
  // Plain widgets are no targets themselves; they are here to put a button two levels down.
  auto* panel = Add(frame, new GUIWidget("panel", {300, 0, 0}));
  auto* inner = Add(panel, new GUIWidget("inner", {5, 5, 0}));
  auto* deepButton = Add(inner, new Vyr::GUIButton("deep", {1, 2, 0}, 2, 1.0f, true, false, {10, 10}));

  frame->RebuildPadNavigation(false);
  // Without the deep search only direct children count, and the disabled button is left out.
  EXPECT_EQ(Targets(), (std::vector<Vyr::Object*>{ok, box}));
  const auto& t = frame->GetNavigation()->targets[0];
  // Frame (200, 100) plus button (20, 30) gives (220, 130); the size of 100 x 40 gives (320, 170),
  // with the centre at (270, 150).
  EXPECT_EQ(t.left, 220);
  EXPECT_EQ(t.top, 130);
  EXPECT_EQ(t.right, 320);
  EXPECT_EQ(t.bottom, 170);
  EXPECT_EQ(t.centreX, 270);
  EXPECT_EQ(t.centreY, 150);
  EXPECT_TRUE(t.allowedDirections.empty());
  EXPECT_EQ(frame->GetNavigation()->selected, -1);

  frame->RebuildPadNavigation(true);
  EXPECT_EQ(Targets(), (std::vector<Vyr::Object*>{ok, box, deepButton}));
  // The offsets of all enclosing widgets add up: frame 200, panel 300, inner 5 and the button's
  // own 1.
  EXPECT_EQ(frame->GetNavigation()->targets[2].left, 200 + 300 + 5 + 1);
}

TEST_F(FrameNavigationTest, RebuildKeepsTheSelectionWhileItIsStillATarget) {
  auto* a = Add(frame, new Vyr::GUIButton("a", {0, 0, 0}));
  auto* b = Add(frame, new Vyr::GUIButton("b", {0, 50, 0}));
  frame->RebuildPadNavigation(false);
  frame->GetNavigation()->selected = 1;
  frame->RebuildPadNavigation(false);
  // The targets were built anew, so the index was found again by looking for the selected widget.
  EXPECT_EQ(frame->GetNavigation()->selected, 1);
  EXPECT_EQ(frame->GetNavigation()->targets[1].frame, b);
  b->SetEnabled(false);
  frame->RebuildPadNavigation(false);
  EXPECT_EQ(Targets(), (std::vector<Vyr::Object*>{a}));
  // When the selected widget drops out, nothing is selected; the selection does not move to the
  // remaining button.
  EXPECT_EQ(frame->GetNavigation()->selected, -1);
}

// A frame that loads a new layout frees the widgets its targets named: the rebuild must not read the
// selected one (the sanitizer build reports it if it does).
TEST_F(FrameNavigationTest, RebuildAfterTheSelectedWidgetWasFreedSelectsNothing) {
  Add(frame, new Vyr::GUIButton("a", {0, 0, 0}));
  auto* gone = Add(frame, new Vyr::GUIButton("gone", {0, 50, 0}));
  frame->RebuildPadNavigation(false);
  frame->GetNavigation()->selected = 1;
  // The frame held the button's last reference, so it is freed here while the target list still
  // names it as selected.
  frame->RemoveObject(gone, GUIWidget::WIDGETS);
  auto* fresh = Add(frame, new Vyr::GUIButton("fresh", {0, 100, 0}));
  frame->RebuildPadNavigation(false);
  ASSERT_EQ(frame->GetNavigation()->targets.size(), 2u);
  EXPECT_EQ(frame->GetNavigation()->targets[1].frame, fresh);
}

TEST_F(FrameNavigationTest, AddPadTargetUsesOffsets) {
  auto* child = Add(frame, new GUIWidget("child", {20, 30, 0}));
  child->SetSize({100, 40});
  frame->InsertObject(new Vyr::Object("notWidget"), GUIWidget::OBJECTS, 1, nullptr);
  struct Case {
    float dx, left;
    float l, r, cx;
  } cases[] = {{0, 0, 220, 320, 270}, {0, -100, 120, 320, 320}, {-100, -100, 120, 320, 220}};
  for (const Case& c : cases) {
    frame->GetNavigation()->Clear();
    frame->AddPadTarget("child", child, c.dx, 0, c.left, 0, 0, 0);
    ASSERT_EQ(frame->GetNavigation()->targets.size(), 1u);
    const auto& t = frame->GetNavigation()->targets[0];
    EXPECT_EQ(t.left, c.l);
    EXPECT_EQ(t.top, 130);
    EXPECT_EQ(t.right, c.r);
    EXPECT_EQ(t.bottom, 170);
    EXPECT_EQ(t.centreX, c.cx);
    EXPECT_EQ(t.centreY, 150);
    // The added target becomes the selected one.
    EXPECT_EQ(frame->GetNavigation()->selected, 0);
  }
  frame->GetNavigation()->Clear();
  frame->AddPadTarget("missing", nullptr, 0, 0, 0, 0, 0, 0);
  // An object with this name exists in the frame, but it is not a widget, so it gives no target,
  // just like a name that is not there.
  frame->AddPadTarget("notWidget", nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(frame->GetNavigation()->targets.empty());
}

TEST_F(FrameNavigationTest, DirectionConstraintOnlyAboveMinusOne) {
  Vyr::PadNavigationList list;
  auto* w = new GUIWidget("w");
  w->AddRef();
  // A minimum of -1 means no restriction, so no direction is stored; 0.5 below stores one. The
  // flag before the widget selects the new target, which is why index 1 ends up selected.
  Vyr::AddPadNavigationTarget(list, false, w, -1, 0, 0, 0, 0, 1, 1, 1, 0);
  Vyr::AddPadNavigationTarget(list, true, w, 0.5f, 0, 0, 0, 0, 1, 1, 1, 0);
  EXPECT_TRUE(list.targets[0].allowedDirections.empty());
  ASSERT_EQ(list.targets[1].allowedDirections.size(), 1u);
  EXPECT_EQ(list.targets[1].allowedDirections[0].dx, 1.0f);
  EXPECT_EQ(list.targets[1].allowedDirections[0].minimum, 0.5f);
  EXPECT_EQ(list.selected, 1);
  w->Release();
}

TEST_F(FrameNavigationTest, EachFrameOwnsTheTopContextWhileItLives) {
  auto* second = new GUIFrame("second");
  second->AddRef();
  auto* emulator = Vyr::VyrPadEmulator::Get();
  EXPECT_EQ(emulator->Top(), second->GetNavigation());
  // Counted while both frames live, so releasing the second must take away exactly one context and
  // bring the older frame's back to the top.
  size_t before = emulator->Contexts().size();
  second->Release();
  EXPECT_EQ(emulator->Contexts().size(), before - 1);
  EXPECT_EQ(emulator->Top(), frame->GetNavigation());
}

}  // namespace
