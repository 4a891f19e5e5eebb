// The widget base: the tree's update order, events climbing to the parents, the keyboard focus,
// hover time and the tooltip request, pointer tests and the editor actions.
#include <memory>
#include <thread>

#include "engine/app/touch_input_source.h"
#include "engine/core/main_thread.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_input_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

using Vyr::GUIWidget;
using Vyr::Point3D;

// A widget that records its updates and answers a chosen value.
class ProbeWidget : public GUIWidget {
 public:
  // The widget only borrows the order list, so the list must outlive it, and a null list switches
  // the recording off. An answer other than 0 leaves the result to the base class.
  ProbeWidget(std::string name, std::vector<std::string>* order, int answer = 1)
      : GUIWidget(std::move(name)), answer_(answer), order_(order) {}
  // The name and offset are recorded before anything else, so even a probe that answers 0 shows
  // that it was reached. The early return skips the base update, and with it the probe's own
  // children and hover time.
  int UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) override {
    if (order_) order_->push_back(GetName());
    lastOffset = offset;
    if (answer_ == 0) return 0;
    return GUIWidget::UpdateWidget(dt, offset);
  }
  void OnFocusGained(GUIWidget* previous) override { focusCalls.push_back("gained " + NameOf(previous)); }
  void OnFocusLost(GUIWidget* next) override { focusCalls.push_back("lost " + NameOf(next)); }
  bool CanReleaseFocus(GUIWidget*) override { return releases; }
  // A null widget becomes "none", so a focus change from or to nobody can be compared as plain
  // text.
  static std::string NameOf(GUIWidget* w) { return w ? w->GetName() : "none"; }

  Point3D<float> lastOffset;
  std::vector<std::string> focusCalls;
  bool releases = true;
  // Public so that a test can change the answer between two updates of the same tree.
  int answer_;

 private:
  std::vector<std::string>* order_;
};

// A parent that answers tooltip requests itself.
class TooltipOwner : public GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  // Returning 0 consumes the request: it climbs no further, and the asking widget learns that
  // somebody else took care of it. Other events keep the base behaviour.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &Vyr::GUIEventTooltipRequest) {
      ++requests;
      return 0;
    }
    return GUIWidget::ProcessEvent(event);
  }
  int requests = 0;
};

class WidgetTest : public GuiFixture {
 protected:
  // A widget held by the test for its whole run.
  template <class W, class... A>
  W* Make(A&&... args) {
    // Make takes a reference of its own and drops it only in TearDown. Widgets created with a
    // plain new in the tests are instead handed to a parent through InsertObject, so Make is for
    // the roots of the trees.
    auto* w = new W(std::forward<A>(args)...);
    w->AddRef();
    held_.push_back(w);
    return w;
  }
  void TearDown() override {
    // The references go before the fixture is torn down, so widgets that die here still do so in a
    // working GUI environment.
    for (auto* w : held_) w->Release();
    GuiFixture::TearDown();
  }
  std::vector<Vyr::Object*> held_;
};

TEST_F(WidgetTest, ChildrenUpdateFrontFirstWithTheAccumulatedOffset) {
  std::vector<std::string> order;
  auto* parent = Make<ProbeWidget>("parent", &order);
  parent->SetPosition({10, 20, 1});
  auto* back = new ProbeWidget("back", &order);
  auto* front = new ProbeWidget("front", &order);
  // InsertObject is called without a list and returns the one it chose: widgets land in WIDGETS,
  // anything else in OBJECTS.
  EXPECT_EQ(parent->InsertObject(back), GUIWidget::WIDGETS);
  EXPECT_EQ(parent->InsertObject(front), GUIWidget::WIDGETS);  // inserted at the front
  auto* other = new Vyr::Object("plain object");
  EXPECT_EQ(parent->InsertObject(other), GUIWidget::OBJECTS);

  // The parent adds its own position to the offset it is given and passes the sum down: (1, 2, 3)
  // + (10, 20, 1) = (11, 22, 4). It records itself first because the probe notes its name before
  // the base visits the children.
  EXPECT_EQ(parent->UpdateWidget(0.1f, {1, 2, 3}), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"parent", "front", "back"}));
  EXPECT_EQ(front->lastOffset, (Point3D<float>{11, 22, 4}));
}

TEST_F(WidgetTest, AChildThatReturnsZeroStopsTheUpdateBeforeThePointerTest) {
  std::vector<std::string> order;
  auto* parent = Make<ProbeWidget>("parent", &order);
  parent->SetSize({100, 100});
  parent->InsertObject(new ProbeWidget("back", &order));
  auto* stopper = new ProbeWidget("stopper", &order);
  parent->InsertObject(stopper);
  MoveCursor(50, 50);
  // With both children answering 1 the parent reaches its own pointer test. The cursor at (50, 50)
  // is inside its 100 x 100 area, so the frame's 0.25 is added to the hover time.
  ASSERT_EQ(parent->UpdateWidget(0.25f, {}), 1);
  EXPECT_FLOAT_EQ(parent->GetHoverTime(), 0.25f);

  // The stopper was inserted last and so is updated first. Its 0 ends the parent's update at once:
  // "back" is not visited, and the hover time is neither raised to 0.5 nor reset.
  stopper->answer_ = 0;
  order.clear();
  EXPECT_EQ(parent->UpdateWidget(0.25f, {}), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"parent", "stopper"}));
  EXPECT_FLOAT_EQ(parent->GetHoverTime(), 0.25f) << "the hover time keeps its value";
}

TEST_F(WidgetTest, ActivationAndTooltipRequestsClimbOtherEventsReachOnlyTheDirectParent) {
  auto* outer = Make<GUIWidget>("outer");
  auto* inner = new GUIWidget("inner");
  // The last argument, 42, is the event id, which the receiver later finds in the entry's param.
  auto* leaf = new GUIWidget("leaf", Point3D<float>{}, "", 42);
  outer->InsertObject(inner);
  inner->InsertObject(leaf);
  EventLog top;
  // The log is linked as a parent of the outermost widget, so it sees just the events that climbed
  // through both inner and outer.
  top.LinkChild(outer, 7, false);

  EXPECT_EQ(leaf->SendWidgetEvent(&Vyr::GUIEventActivated), 1);
  EXPECT_EQ(leaf->SendWidgetEvent(&Vyr::GUIEventTooltipRequest), 1);
  // These two kinds stop at inner, the direct parent. Nobody consumes them, so the result is still
  // 1, and of the four sends only two reach the log.
  EXPECT_EQ(leaf->SendWidgetEvent(&Vyr::GUIEventTextChanged), 1);
  EXPECT_EQ(leaf->SendWidgetEvent(&Vyr::GUIEventSelectionChanged), 1);
  ASSERT_EQ(top.entries.size(), 2u);
  EXPECT_EQ(top.entries[0].kind, &Vyr::GUIEventActivated);
  EXPECT_EQ(top.entries[0].param, 42);
  // The sender remains the leaf where the event began, not the widget that passed it on.
  EXPECT_EQ(top.entries[0].sender, leaf);
  EXPECT_EQ(top.entries[1].kind, &Vyr::GUIEventTooltipRequest);

  // A receiver that consumes the event stops the climb and the sender learns it.
  top.answer = 0;
  EXPECT_EQ(leaf->SendWidgetEvent(&Vyr::GUIEventActivated), 0);
  // The log is a local that dies before TearDown releases outer, so the link has to be cut while
  // both still exist.
  top.UnlinkChild(outer, 7);
}

TEST_F(WidgetTest, EventsGoToEveryParentInListOrderUntilOneConsumes) {
  auto* w = Make<GUIWidget>("shared");
  EventLog first("first"), second("second");
  first.LinkChild(w, 1, false);
  second.LinkChild(w, 1, false);
  // The newest link comes first in the parent list.
  w->SendWidgetEvent(&Vyr::GUIEventActivated);
  // As long as no receiver answers 0, the send goes on through the whole parent list, and both
  // logs get the event.
  EXPECT_EQ(first.entries.size(), 1u);
  EXPECT_EQ(second.entries.size(), 1u);
  second.answer = 0;
  EXPECT_EQ(w->SendWidgetEvent(&Vyr::GUIEventActivated), 0);
  EXPECT_EQ(second.entries.size(), 2u);
  EXPECT_EQ(first.entries.size(), 1u) << "the consumer stopped the send";
  first.UnlinkChild(w, 1);
  second.UnlinkChild(w, 1);
}

// The same event kind is treated differently by its parameter: 0 is answered with 0 and goes no
// further, while 3 gets the ordinary 1.
TEST_F(WidgetTest, TheRootsNotificationWithParameterZeroIsConsumed) {
  auto* w = Make<GUIWidget>("w");
  Vyr::RootEvent e;
  e.kind = &Vyr::Root::kNotifyEvent;
  e.parameter = 0;
  EXPECT_EQ(w->ProcessEvent(&e), 0);
  e.parameter = 3;
  EXPECT_EQ(w->ProcessEvent(&e), 1);
}

TEST_F(WidgetTest, FocusMovesThroughReleaseLossAndGain) {
  auto* a = Make<ProbeWidget>("a", nullptr);
  auto* b = Make<ProbeWidget>("b", nullptr);

  // SetFocus returns true only if nobody held the focus before the call. It does not tell whether
  // the focus moved, so a caller who needs to know must ask GetFocus.
  EXPECT_TRUE(GUIWidget::SetFocus(nullptr)) << "free focus, nothing to call";
  EXPECT_TRUE(GUIWidget::SetFocus(a));
  EXPECT_EQ(a->focusCalls, (std::vector<std::string>{"gained none"}));
  EXPECT_EQ(GUIWidget::GetFocus(), a);

  EXPECT_FALSE(GUIWidget::SetFocus(b)) << "the focus was held";
  // The old holder is told who comes next, and the new one who was there before.
  EXPECT_EQ(a->focusCalls.back(), "lost b");
  EXPECT_EQ(b->focusCalls, (std::vector<std::string>{"gained a"}));
  EXPECT_EQ(GUIWidget::GetFocus(), b);

  // A refusal gives the same false as a successful move away from a holder; only GetFocus shows
  // the difference.
  b->releases = false;
  EXPECT_FALSE(GUIWidget::SetFocus(a));
  EXPECT_EQ(GUIWidget::GetFocus(), b) << "a widget may keep the focus";
  b->releases = true;

  // Giving the focus to its present holder is no shortcut: the widget goes through loss and gain
  // with itself as the other side. The list is cleared first so that it holds this one exchange.
  b->focusCalls.clear();
  EXPECT_FALSE(GUIWidget::SetFocus(b));
  EXPECT_EQ(b->focusCalls, (std::vector<std::string>{"lost b", "gained b"}));

  // A null target takes the focus away from everybody; the result is false because b still held
  // it.
  EXPECT_FALSE(GUIWidget::SetFocus(nullptr));
  EXPECT_EQ(GUIWidget::GetFocus(), nullptr);
}

TEST_F(WidgetTest, ADestroyedWidgetLeavesTheFocus) {
  // Make is not used here, since its extra reference would keep the widget alive until TearDown
  // and the destruction could not be observed.
  auto* w = new GUIWidget("short lived");
  w->AddRef();
  GUIWidget::SetFocus(w);
  // This drops the last reference. The focus must be cleared along with the widget, or GetFocus
  // would return a dangling pointer.
  w->Release();
  EXPECT_EQ(GUIWidget::GetFocus(), nullptr);
  EXPECT_TRUE(GUIWidget::SetFocus(nullptr));
}

TEST_F(WidgetTest, HoverTimeAndTheTooltipRequestFollowTheDrawersDelay) {
  auto* owner = Make<TooltipOwner>("owner");
  owner->SetSize({400, 400});
  auto* w = new GUIWidget("hovered", Point3D<float>{10, 10, 0});
  w->SetSize({50, 20});
  owner->InsertObject(w);
  // The pointer lies outside the 400 x 400 owner and the child, so this first update must not
  // start the hover time.
  MoveCursor(500, 500);
  owner->UpdateWidget(0.2f, {});
  EXPECT_EQ(w->GetHoverTime(), 0);

  // The child covers (10, 10) to (60, 30), so this point is inside it.
  MoveCursor(20, 15);
  std::vector<int> requestsPerFrame;
  for (int frame = 0; frame < 4; ++frame) {
    owner->UpdateWidget(0.2f, {});
    // The running total is stored, not the requests of one frame, so {0, 0, 1, 2} means one
    // request in the third frame and one more in the fourth.
    requestsPerFrame.push_back(owner->requests);
    EndFrame(0.2f);
  }
  // 0.2, 0.4 below the prototype drawer's 0.5 s; 0.6 and 0.8 ask in every frame.
  EXPECT_EQ(requestsPerFrame, (std::vector<int>{0, 0, 1, 2}));

  // This point is still inside the owner but outside the child, so the reset comes from leaving
  // the child alone.
  MoveCursor(300, 300);
  owner->UpdateWidget(0.2f, {});
  EXPECT_EQ(w->GetHoverTime(), 0) << "leaving resets the hover time";

  // The widget's own delay replaces the drawer's 0.5. The hover time was just reset, so 0.01 of
  // hovering is enough only because the delay is 0.
  w->SetCustomTooltipDelay(0);
  MoveCursor(20, 15);
  owner->requests = 0;
  owner->UpdateWidget(0.01f, {});
  EXPECT_EQ(owner->requests, 1) << "a delay of 0 asks in the first frame over the widget";
}

TEST_F(WidgetTest, AWidgetWithATooltipTextBeginsATooltipAtThePointer) {
  auto* w = Make<GUIWidget>("tipped", Point3D<float>{100, 100, 0});
  w->SetSize({50, 50});
  w->SetTooltipText("tip_id");
  // With the table flag set, the tooltip text is an id to look up. This id has no entry, so the
  // visible text is the "String not found:" form, which proves that the lookup took place.
  w->SetUseTable(true);
  w->SetTooltipOffset({3.7f, -2.2f});
  w->SetTooltipWidth(250);
  w->SetCustomTooltipDelay(0);
  MoveCursor(120, 130);
  w->UpdateWidget(0.1f, {});
  ASSERT_NE(tooltips->GetTooltip(), nullptr);
  EXPECT_TRUE(tooltips->requested);
  EXPECT_EQ(tooltips->anchorX, 123);  // 120 + 3.7 cut toward zero
  // 130 - 2.2 = 127.8, which is cut to 127 and not rounded to 128.
  EXPECT_EQ(tooltips->anchorY, 127);  // 130 - 2.2
  EXPECT_EQ(tooltips->width, 250);
  // No placement was set, so 0x80 is the widget's default, and with it the anchor follows the
  // pointer plus the tooltip offset.
  EXPECT_EQ(tooltips->placement, 0x80);
  ASSERT_EQ(tooltips->GetTooltip()->entries.size(), 1u);
  auto* text = static_cast<Vyr::ToolTipText*>(tooltips->GetTooltip()->entries[0]);
  EXPECT_EQ(text->text, "String not found:tip_id") << "table ids are looked up";
  EXPECT_EQ(text->alignment, 0x16);
  EXPECT_EQ(text->marginLeft, 20) << "-10000 takes the drawer's text metrics";
  EXPECT_EQ(text->fontKind, 0);

  Vyr::GUILargeTextVariant = 1;
  // The text variant is read again on a later update, so a tooltip that is already showing follows
  // the change.
  w->UpdateWidget(0.1f, {});
  EXPECT_EQ(static_cast<Vyr::ToolTipText*>(tooltips->GetTooltip()->entries[0])->fontKind, 1);
}

// A text already looked up shows as it is on a widget whose label is a string id; a string id set
// afterwards is looked up again.
TEST_F(WidgetTest, ALiteralTooltipIsShownAsItIsWhateverTheTableFlag) {
  auto* w = Make<GUIWidget>("tipped", Point3D<float>{100, 100, 0});
  w->SetSize({50, 50});
  w->SetUseTable(true);
  w->SetLabel("label_id");
  w->SetCustomTooltipDelay(0);
  MoveCursor(120, 130);
  // Runs one frame and returns the text of the last tooltip entry. A missing tooltip is reported
  // as a failure and gives an empty string, so the test goes on without reading through a null
  // pointer.
  const auto shown = [&] {
    w->UpdateWidget(0.1f, {});
    EXPECT_NE(tooltips->GetTooltip(), nullptr);
    return tooltips->GetTooltip() ? static_cast<Vyr::ToolTipText*>(tooltips->GetTooltip()->entries.back())->text
                                  : std::string();
  };
  w->SetLiteralTooltip("Show the cards (J)");
  EXPECT_EQ(w->GetDisplayTooltip(), "Show the cards (J)");
  EXPECT_EQ(shown(), "Show the cards (J)");
  EXPECT_EQ(w->GetDisplayLabel(), "String not found:label_id") << "the label stays a string id";
  // Setting an id ends the literal state, although the table flag was never touched in between.
  w->SetTooltipText("tip_id");
  EXPECT_EQ(shown(), "String not found:tip_id");
}

TEST_F(WidgetTest, TooltipPlacementFlagsPlaceTheAnchorAroundTheRectangle) {
  // Each axis is chosen on its own. For x, no flag puts the anchor right of the rectangle (150 +
  // 2), 0x01 at its middle (125) and 0x02 left of it (100 - 2). For y, no flag means below (140 +
  // 2), 0x04 the middle (120) and 0x08 above (100 - 2). 0x05 joins both middles.
  struct Case {
    uint8_t flags;
    int x, y;
  };
  // Rectangle (100, 100)-(150, 140); the prototype drawer's gaps are 2.
  const Case cases[] = {{0x00, 152, 142}, {0x01, 125, 142}, {0x02, 98, 142},
                        {0x04, 152, 120}, {0x08, 152, 98},  {0x05, 125, 120}};
  for (const Case& c : cases) {
    auto* w = Make<GUIWidget>("placed", Point3D<float>{90, 95, 0});
    w->SetSize({50, 40});
    w->SetTooltipText("t");
    w->SetCustomTooltipDelay(0);
    w->SetTooltipPlacement(c.flags);
    MoveCursor(110, 110);
    // The position (90, 95) plus this offset gives the rectangle's corner (100, 100), so the
    // anchor has to be computed from the accumulated place and not from the widget's own position.
    w->UpdateWidget(0.1f, {10, 5, 0});
    EXPECT_EQ(tooltips->anchorX, c.x) << int(c.flags);
    EXPECT_EQ(tooltips->anchorY, c.y) << int(c.flags);
    EXPECT_EQ(tooltips->placement, c.flags);
  }
}

TEST_F(WidgetTest, AnEmptyTooltipStillAsksTheParentsAndAConsumingParentKeepsTheSystemIdle) {
  auto* owner = Make<TooltipOwner>("owner");
  // An owner of size 0 does not contain the pointer at (5, 5), yet its child is still updated and
  // hovered: children are not cut to the parent's area.
  owner->SetSize({0, 0});
  auto* w = new GUIWidget("child");
  w->SetSize({30, 30});
  w->SetCustomTooltipDelay(0);
  owner->InsertObject(w);
  MoveCursor(5, 5);
  owner->UpdateWidget(0.1f, {});
  EXPECT_EQ(owner->requests, 1);
  EXPECT_FALSE(tooltips->requested);

  // The parents are asked before the widget's own text is used, so an owner that answers 0 wins
  // even over a child that has a text.
  w->SetTooltipText("own text");
  owner->UpdateWidget(0.1f, {});
  EXPECT_FALSE(tooltips->requested) << "the parent shows its own tooltip";
}

TEST_F(WidgetTest, TheFrontOfTwoOverlappingButtonsTakesTheClick) {
  auto* panel = Make<GUIWidget>("panel");
  panel->SetSize({0, 0});
  auto* under = new Vyr::GUIButton("under", Point3D<float>{0, 0, 0}, 1);
  auto* over = new Vyr::GUIButton("over", Point3D<float>{50, 10, 0}, 2);
  panel->InsertObject(under);
  panel->InsertObject(over);
  EventLog log;
  log.LinkChild(panel, 0, false);
  // The point lies to the right of and below both buttons' corners, (0, 0) and (50, 10). The
  // button inserted last is updated first and therefore gets the press.
  MoveCursor(100, 20);
  Press();
  panel->UpdateWidget(0.1f, {});
  EXPECT_TRUE(over->down);
  EXPECT_FALSE(under->down) << "the press was blocked for widgets updated later";
  // A click needs a press in one frame and a release in a later one, so the frame has to end
  // between the two.
  EndFrame();
  Release();
  panel->UpdateWidget(0.1f, {});
  ASSERT_EQ(log.entries.size(), 1u);
  // The id 2 belongs to the front button, whose activation climbed through the panel to the log.
  EXPECT_EQ(log.entries[0].param, 2);
  log.UnlinkChild(panel, 0);
}

TEST_F(WidgetTest, PointerTestsIncludeTheEdgesAndNeedTheCursorOverTheWindowOrThePad) {
  // The rectangle is given by two corners, both of which belong to it: x = 20 is inside and x = 21
  // is outside.
  Vyr::GUIRect r{10, 10, 20, 20};
  const std::pair<int, int> inside[] = {{10, 10}, {20, 20}, {15, 10}};
  for (auto [x, y] : inside) {
    MoveCursor(x, y);
    EXPECT_TRUE(Vyr::IsMouseInRect(r)) << x << "," << y;
  }
  MoveCursor(21, 15);
  EXPECT_FALSE(Vyr::IsMouseInRect(r));
  MoveCursor(15, 15);
  Input().blocked = 1;
  EXPECT_FALSE(Vyr::IsMouseInRect(r)) << "blocked input";
  Input().blocked = 0;
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 0, 0);
  EXPECT_FALSE(Vyr::IsMouseInRect(r)) << "the cursor left the window";
  // The pad's pointer is on the screen wherever the system pointer is.
  Input().padMode = 1;
  EXPECT_TRUE(Vyr::IsMouseInRect(r)) << "the pad's pointer";
  Input().blocked = 1;
  EXPECT_FALSE(Vyr::IsMouseInRect(r)) << "blocked input, pad";
  Input().blocked = 0;
  Input().padMode = 0;
}

TEST_F(WidgetTest, TouchDecidesHoverAndFiltersTheMouseUnlessItEmulatesTheMouse) {
  auto* touch = new Vyr::VyrTouchInputSource("touch");
  root->InsertObject(touch, Vyr::Root::INPUT_SOURCES);
  Input().touchSource = touch;
  auto* w = Make<GUIWidget>("w");
  w->SetSize({40, 40});
  MoveCursor(10, 10);
  EXPECT_TRUE(w->IsMouseOver({})) << "mouse emulation lets the mouse count";
  EXPECT_TRUE(w->FilterMouseInput(true));
  // The mouse is still at (10, 10) inside the widget, so the changed answers come from switching
  // the emulation off.
  touch->mouseEmulation = 0;
  EXPECT_FALSE(w->IsMouseOver({})) << "only a touch counts";
  EXPECT_FALSE(w->FilterMouseInput(true));
  touch->QueueTouch({Vyr::TOUCH_PRIMARY, 20, 20});
  // A queued touch takes effect with the poll; from then on the touch at (20, 20) counts as
  // hovering the 40 x 40 widget.
  touch->Poll();
  EXPECT_TRUE(w->IsMouseOver({}));
}

TEST_F(WidgetTest, APressOutsideIsSeenAndOneInsideIsNot) {
  auto* w = Make<GUIWidget>("window", Point3D<float>{100, 100, 0});
  w->SetSize({50, 50});
  MoveCursor(10, 10);
  Press(2);
  EXPECT_TRUE(w->IsPressedOutside({}));
  // A press belongs to the frame in which it happened, so the frame ends before the second press
  // is made.
  EndFrame();
  MoveCursor(120, 120);
  Press(1);
  EXPECT_FALSE(w->IsPressedOutside({}));
  EndFrame();
  EXPECT_FALSE(w->IsPressedOutside({})) << "no press this frame";
}

TEST_F(WidgetTest, TheAbsolutePositionAddsWidgetParentsOnly) {
  auto* outer = Make<GUIWidget>("outer", Point3D<float>{100, 50, 1});
  auto* inner = new GUIWidget("inner", Point3D<float>{10, 5, 0});
  auto* leaf = new GUIWidget("leaf", Point3D<float>{1, 2, 3});
  outer->InsertObject(inner);
  inner->InsertObject(leaf);
  // The sum runs over the whole chain, depth included: 100 + 10 + 1, 50 + 5 + 2 and 1 + 0 + 3.
  EXPECT_EQ(leaf->GetAbsolutePosition(), (Point3D<float>{111, 57, 4}));
}

TEST_F(WidgetTest, BoundingBoxFitsTheChildrenAndKeepsThemInPlace) {
  auto* group = Make<GUIWidget>("group", Point3D<float>{100, 100, 0});
  group->FitToChildren();
  EXPECT_EQ(group->GetSize(), (Vyr::Point2D<float>{100, 100})) << "no children, no change";
  auto* a = new GUIWidget("a", Point3D<float>{20, 30, 0});
  a->SetSize({10, 10});
  auto* b = new GUIWidget("b", Point3D<float>{50, 5, 0});
  b->SetSize({20, 40});
  group->InsertObject(a);
  group->InsertObject(b);
  // The children cover (20, 30)-(30, 40) and (50, 5)-(70, 45), together (20, 5)-(70, 45). The
  // group moves by (20, 5) and becomes 50 x 40, while the children shift by (-20, -5) so that
  // their absolute places stay the same.
  group->FitToChildren();
  EXPECT_EQ(group->GetPosition(), (Point3D<float>{120, 105, 0}));
  EXPECT_EQ(group->GetSize(), (Vyr::Point2D<float>{50, 40}));
  EXPECT_EQ(a->GetAbsolutePosition(), (Point3D<float>{120, 130, 0}));
  EXPECT_EQ(b->GetAbsolutePosition(), (Point3D<float>{150, 105, 0}));
}

TEST_F(WidgetTest, UngroupingHandsTheChildrenToTheParentAtTheirScreenPlaces) {
  auto* window = Make<GUIWidget>("window");
  auto* group = new GUIWidget("group", Point3D<float>{30, 40, 0});
  auto* a = new GUIWidget("a", Point3D<float>{1, 2, 0});
  auto* b = new GUIWidget("b", Point3D<float>{3, 4, 0});
  // The trailing 1 appends at the end of the list, so the group's order is a, then b; without it
  // each insert would go to the front.
  group->InsertObject(a, GUIWidget::WIDGETS, 1);
  group->InsertObject(b, GUIWidget::WIDGETS, 1);
  window->InsertObject(group);
  // A weak reference does not keep the group alive. The window holds the only strong one, so the
  // raw group pointer must not be used after UngroupChildren.
  Vyr::WeakRef groupAlive(group);
  group->UngroupChildren();
  EXPECT_FALSE(groupAlive.IsAlive()) << "the group went with its last reference";
  std::vector<Vyr::Object*> children;
  window->EnumObjects(GUIWidget::WIDGETS, children);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], a) << "inserted last to first at the front: order kept";
  // The group's position is added to each child so that nothing moves on the screen: (30, 40) +
  // (1, 2) = (31, 42).
  EXPECT_EQ(a->GetPosition(), (Point3D<float>{31, 42, 0}));
  EXPECT_EQ(b->GetPosition(), (Point3D<float>{33, 44, 0}));
}

TEST_F(WidgetTest, PropertiesReadAndWriteTheirTextForms) {
  auto* w = Make<GUIWidget>("w");
  Vyr::Class* cls = w->GetClass();
  struct Case {
    const char* name;
    const char* text;
    const char* readBack;
  };
  // The text read back may differ from the text written: positions and sizes return with two
  // decimals, the delay with three, and 300 in an unsigned char becomes 300 - 256 = 44. Two
  // properties are called Position, so the tooltip's is reached through its category prefix.
  const Case cases[] = {
      {"Label", "Hello", "Hello"},          {"Table", "1", "1"},          {"Event ID", "-5", "-5"},
      {"Size", "12.5, 7", "12.50, 7.00"},   {"Text", "tip", "tip"},       {"Tooltip\\Position", "300", "44"},
      {"Position", "3, 4, 5", "3.00, 4.00, 5.00"},
      {"Width", "120", "120"},              {"Custom Delay", "0.25", "0.250"},
      {"TooltipOffset", "1, 2", "1.00, 2.00"}};
  for (const Case& c : cases) {
    Vyr::ValueProperty* p = cls->FindValueProperty(c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_TRUE(p->SetText(w, c.text)) << c.name;
    EXPECT_EQ(p->GetText(w), c.readBack) << c.name;
  }
  EXPECT_EQ(w->GetTooltipPlacement(), 44) << "unsigned char keeps the low byte";
  EXPECT_EQ(w->GetPosition(), (Point3D<float>{3, 4, 5})) << "the widget's own position, not the tooltip's";
  EXPECT_EQ(cls->FindValueProperty("Other\\Position"), nullptr) << "a category that holds no such property";
  // A plain object is not a widget, so the property refuses to write to it: SetText returns false
  // and the failure is logged.
  Vyr::Object plain("plain");
  EXPECT_FALSE(cls->FindValueProperty("Label")->SetText(&plain, "x"));
  EXPECT_TRUE(log->Contains("GetSetMemberProp -> SetValue failed"));
}

TEST_F(WidgetTest, AWidgetMadeOnAWorkerIsCaughtAndOneMadeOnTheMainThreadIsNot) {
  EXPECT_TRUE(Vyr::IsMainThread());
  // The counter runs on over the process, so the test compares it with its value at the start and
  // does not expect 0.
  const uint64_t before = Vyr::MadeOffMainThreadCount();
  { Vyr::StrongRef<GUIWidget> here(new GUIWidget("here")); }
  EXPECT_EQ(Vyr::MadeOffMainThreadCount(), before);
  // The join makes sure that the worker's widget has been made and released before the counter is
  // read.
  auto makeOnWorker = [] {
    std::thread worker([] { Vyr::StrongRef<GUIWidget> there(new GUIWidget("there")); });
    worker.join();
  };
#ifdef NDEBUG
  // Starts as true so that a false can only have come from the worker.
  bool workerIsMain = true;
  std::thread probe([&workerIsMain] { workerIsMain = Vyr::IsMainThread(); });
  probe.join();
  EXPECT_FALSE(workerIsMain);
  makeOnWorker();
  EXPECT_EQ(Vyr::MadeOffMainThreadCount(), before + 1);
#else
  // Without NDEBUG the construction ends the process with this message; EXPECT_DEATH runs it in a
  // child process, so the test program itself survives.
  EXPECT_DEATH(makeOnWorker(), "GUIWidget constructed off the main thread");
#endif
}

}  // namespace
}  // namespace GuiTest
