// Frames: transition timings, closing, swaps and swap-backs, post-process accounting, input
// blocking and centring.
#include <gtest/gtest.h>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/render_state.h"
#include "tests/engine/gui/frames_fixture.h"

using Vyr::GUIFrame;
using Vyr::GUIWidget;

namespace {

// Runs each frame as a child of one plain widget, because a frame advances, notifies and leaves
// from inside its parent's update. The tests step that parent by hand with chosen times, so
// progress can be worked out as speed times seconds.
class FrameTest : public FramesTest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The count is static and shared by all frames, so it is zeroed before this test makes its
    // first one; a leftover would shift the expected numbers.
    GUIFrame::PostProcessCount = 0;
    layer = new GUIWidget("layer");
    layer->AddRef();
  }
  void TearDown() override {
    // Dropping the layer also drops the frames that only it holds, and they give their counts back
    // as they die. So the release comes before both checks, and the checks before the base
    // teardown, since Input() goes through the root.
    layer->Release();
    EXPECT_EQ(GUIFrame::PostProcessCount, 0) << "every frame gave its post-process back";
    EXPECT_EQ(Input().cursorUsers, 0) << "every frame gave its pad-as-mouse count back";
    GuiTest::TearDown();
  }
  // A frame held by the layer only.
  GUIFrame* AddFrame(const std::string& name) {
    // The returned pointer carries no reference: it is valid only while the layer or another
    // holder, such as the frame that replaced it, keeps the frame alive.
    auto* frame = new GUIFrame(name);
    layer->InsertObject(frame, GUIWidget::WIDGETS, 1, nullptr);
    return frame;
  }
  // One frame of the application: the layer updates its widgets, then input is reset.
  void Step(float dt) {
    // The reset follows the update, so a press edge or an input block set during one step is gone
    // in the next.
    layer->UpdateWidget(dt, {});
    EndFrame();
  }
  // Compares addresses without following the pointer, so it can be asked about a frame that has
  // already been destroyed.
  bool InLayer(GUIFrame* frame) {
    for (GUIWidget* w : layer->Widgets().Members())
      if (w == frame) return true;
    return false;
  }
  GUIWidget* layer = nullptr;
};

TEST_F(FrameTest, NewFrameHasItsDefaults) {
  GUIFrame* frame = AddFrame("window");
  EXPECT_EQ(frame->GetSize(), (Vyr::Point2D<float>{424, 368}));
  EXPECT_EQ(frame->GetLabel(), "window");
  EXPECT_EQ(frame->GetEventId(), 0);
  EXPECT_EQ(frame->GetState(), GUIFrame::APPEARING);
  EXPECT_EQ(frame->GetProgress(), 0);
  EXPECT_EQ(frame->GetFont(), font);
  // Speeds are progress per second: 1.5 goes from 0 to 1 in about 0.67 s, 2.2 in about 0.45 s.
  EXPECT_FLOAT_EQ(frame->GetAppearSpeed(), 1.5f);
  EXPECT_FLOAT_EQ(frame->GetDisappearSpeed(), 2.2f);
  EXPECT_FLOAT_EQ(frame->GetSwapSpeed(), 1.5f);
  EXPECT_TRUE(frame->GetFakePadAsMouse());
  EXPECT_EQ(Input().cursorUsers, 1);
  EXPECT_TRUE(frame->IsPostProcessActive());
  EXPECT_EQ(GUIFrame::PostProcessCount, 1);
  ASSERT_NE(frame->GetNavigation(), nullptr);
  EXPECT_EQ(Vyr::VyrPadEmulator::Get()->Top(), frame->GetNavigation());
  auto* made = Vyr::Cast<GUIFrame>(Vyr::Class::FindClass("GUIFrame")->CreateObjInstance("made"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPosition(), (Vyr::Point3D<float>{300, 200, 0}));
  EXPECT_TRUE(made->GetCloseOnEscape());
  EXPECT_TRUE(made->GetFadeBackground());
  // A new object starts without references, so taking one and giving it back destroys this frame.
  // Left alive, it would keep its share of the counts that TearDown expects at zero.
  made->AddRef();
  made->Release();
}

TEST_F(FrameTest, AppearsOpensAndDisappearsWithTheSteppedClock) {
  GUIFrame* frame = AddFrame("window");
  Step(0);  // a zero step announces appearing and moves nothing
  EXPECT_EQ(drawer->CodesFor(frame), (std::vector<int>{Vyr::NOTIFY_FRAME_APPEARING}));
  EXPECT_EQ(frame->GetProgress(), 0);
  // 1.5 per second: 0.6 s leaves it at 0.9, the seventh tenth takes it past 1.
  for (int i = 0; i < 6; ++i) Step(0.1f);
  EXPECT_EQ(frame->GetState(), GUIFrame::APPEARING);
  EXPECT_NEAR(frame->GetProgress(), 0.9f, 1e-5);
  Step(0.1f);
  EXPECT_EQ(frame->GetState(), GUIFrame::OPEN);
  // 0.9 plus 0.15 would be 1.05; progress is capped at exactly 1, so the comparison needs no
  // tolerance.
  EXPECT_EQ(frame->GetProgress(), 1.0f);
  EXPECT_EQ(drawer->CodesFor(frame), (std::vector<int>{Vyr::NOTIFY_FRAME_APPEARING, Vyr::NOTIFY_FRAME_OPENED}));

  // A weak reference does not keep the frame alive and reads null once it is destroyed, which the
  // raw pointer cannot show.
  Vyr::WeakRef alive(frame);
  frame->SwapBack(false);
  frame->SwapBack(false);  // a second close changes nothing
  EXPECT_EQ(frame->GetState(), GUIFrame::DISAPPEARING);
  EXPECT_EQ(frame->GetProgress(), 1.0f);
  // 2.2 per second: still there after 0.4 s, gone after the fifth tenth.
  for (int i = 0; i < 4; ++i) Step(0.1f);
  // Four steps take 4 x 0.22 = 0.88 off, leaving 0.12, which the next 0.22 uses up.
  EXPECT_TRUE(InLayer(frame));
  drawer->notifications.clear();
  Step(0.1f);
  EXPECT_FALSE(InLayer(frame));
  EXPECT_EQ(alive.Get(), nullptr) << "the layer held the last reference";
}

TEST_F(FrameTest, ClosingWhileAppearingStartsFromFullyShown) {
  GUIFrame* frame = AddFrame("window");
  Step(0.2f);
  ASSERT_NEAR(frame->GetProgress(), 0.3f, 1e-5);
  frame->SwapBack(false);
  EXPECT_EQ(frame->GetState(), GUIFrame::DISAPPEARING);
  // Progress jumps from 0.3 to 1 instead of counting down from 0.3, so an early close still takes
  // the full closing time.
  EXPECT_EQ(frame->GetProgress(), 1.0f);
  // SwapBack sends the disappearing notice itself, as no step has run since, and no opened notice
  // comes before it.
  EXPECT_EQ(drawer->CodesFor(frame), (std::vector<int>{Vyr::NOTIFY_FRAME_APPEARING, Vyr::NOTIFY_FRAME_DISAPPEARING}));
}

TEST_F(FrameTest, EscapeAndBackButtonCloseOnlyWhenAllowed) {
  // Either input closes the frame, but only with closeOnEscape set; the last row shows that the
  // permission alone closes nothing.
  struct Case {
    bool closeOnEscape;
    bool escape;
    bool backButton;
    bool closes;
  } cases[] = {{true, true, false, true}, {true, false, true, true}, {false, true, false, false},
               {false, false, true, false}, {true, false, false, false}};
  Vyr::VyrController pad;
  for (const Case& c : cases) {
    GUIFrame* frame = AddFrame("window");
    frame->SetCloseOnEscape(c.closeOnEscape);
    // Progress and state are set together to put the frame straight into the open state without
    // stepping through its appearance.
    frame->SetProgress(1.0f);
    frame->SetState(GUIFrame::OPEN);
    Input().keys[27] = c.escape ? Vyr::KEY_HELD : 0;
    pad.buttons[3] = c.backButton ? (Vyr::KEY_HELD | Vyr::KEY_PRESSED) : 0;
    Input().activePad = c.backButton ? &pad : nullptr;
    // A zero step reads the input but moves no progress, so a frame that starts closing is still
    // there to be inspected.
    Step(0);
    EXPECT_EQ(frame->GetState() == GUIFrame::DISAPPEARING, c.closes)
        << c.closeOnEscape << c.escape << c.backButton;
    Input().keys[27] = 0;
    // The root would otherwise keep a pointer to the local pad after this test returns.
    Input().activePad = nullptr;
    frame->SwapBack(true);
    // One second at 2.2 per second is more than a full close, so the layer is empty again before
    // the next case.
    Step(1.0f);
    EXPECT_FALSE(InLayer(frame));
  }
}

// A widget that remembers whether it saw the left button held in its update.
class InputProbe : public GUIWidget {
 public:
  using GUIWidget::GUIWidget;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override {
    // Asks through IsKeyDown, which answers false while input is blocked; the raw key entry would
    // still say held. It has to be sampled during the update, because EndFrame lifts the block
    // before the test can look.
    sawInput = Vyr::Root::Get()->GetInputState().IsKeyDown(1);
    return GUIWidget::UpdateWidget(dt, offset);
  }
  bool sawInput = false;
};

TEST_F(FrameTest, BlocksInputOfItsWidgetsWhileMovingAndOfWhatFollowsWhenOpen) {
  GUIFrame* frame = AddFrame("window");
  auto* inside = new InputProbe("inside");
  frame->InsertObject(inside, GUIWidget::WIDGETS, 1, nullptr);
  auto* behind = new InputProbe("behind");
  layer->InsertObject(behind, GUIWidget::WIDGETS, 1, nullptr);  // appended: updated after the frame
  Input().keys[1] = Vyr::KEY_HELD;
  Step(0.1f);
  EXPECT_FALSE(inside->sawInput) << "appearing";
  EXPECT_FALSE(behind->sawInput);
  frame->SetProgress(1.0f);
  frame->SetState(GUIFrame::OPEN);
  Input().keys[1] = Vyr::KEY_HELD;
  Step(0.1f);
  EXPECT_TRUE(inside->sawInput) << "open";
  // An open frame updates its own widgets first and blocks the input afterwards, so only the
  // widget behind it is cut off.
  EXPECT_FALSE(behind->sawInput);
  frame->SetBlockInput(false);
  Input().keys[1] = Vyr::KEY_HELD;
  Step(0.1f);
  EXPECT_TRUE(behind->sawInput);
}

TEST_F(FrameTest, SwapAndSwapBack) {
  GUIFrame* a = AddFrame("a");
  a->SetEventId(42);
  a->SetProgress(1.0f);
  a->SetState(GUIFrame::OPEN);
  a->SetBlur(0.25f);
  auto* b = new GUIFrame("b");
  // The test's own reference keeps b valid until the layer takes it over; it is given back halfway
  // through.
  b->AddRef();
  // A frame counts from its construction, even before it is in a layer.
  ASSERT_EQ(GUIFrame::PostProcessCount, 2);

  ASSERT_TRUE(a->SwapFrame(b, false, 3, false));
  EXPECT_EQ(a->GetState(), GUIFrame::SWAPPING_OUT);
  EXPECT_EQ(b->GetState(), GUIFrame::SWAPPED_IN);
  // The notice is marked as sent at the swap, which is why b never announces appearing later on.
  EXPECT_TRUE(b->GetAppearNoticeSent());
  EXPECT_EQ(a->GetAppearDisappearStyle(), 3);
  EXPECT_TRUE(b->IsPostProcessSuspended());
  EXPECT_EQ(GUIFrame::PostProcessCount, 1) << "the incoming frame waits behind the swap";
  EXPECT_FALSE(a->SwapFrame(b, false, 0, false)) << "only an open frame swaps";
  EXPECT_TRUE(log->Contains("GUIFrame::SwapFrame -> Illegal Call..."));

  Step(0.3f);
  // 0.3 s x 1.5 = 0.45: the outgoing frame falls from 1 to 0.55 while the incoming one rises from
  // 0 to 0.45.
  EXPECT_NEAR(a->GetProgress(), 0.55f, 1e-5);
  EXPECT_NEAR(b->GetProgress(), 0.45f, 1e-5);
  Step(0.3f);
  Step(0.1f);  // 0.7 s at 1.5 per second: done
  EXPECT_FALSE(InLayer(a));
  EXPECT_TRUE(InLayer(b));
  EXPECT_EQ(b->GetState(), GUIFrame::OPEN);
  EXPECT_EQ(b->GetProgress(), 1.0f);
  // The swap did not forget a, so b holds it as the frame to go back to. That reference keeps a
  // alive outside the layer and makes the later calls on it valid.
  EXPECT_EQ(b->GetReplacedFrame(), a);
  EXPECT_TRUE(a->IsPostProcessSuspended());
  EXPECT_FALSE(b->IsPostProcessSuspended());
  EXPECT_EQ(GUIFrame::PostProcessCount, 1);
  EXPECT_EQ(drawer->CodesFor(a), (std::vector<int>{Vyr::NOTIFY_FRAME_SWAP_STARTED, Vyr::NOTIFY_FRAME_SWAP_FINISHED}));
  EXPECT_TRUE(drawer->CodesFor(b).empty()) << "an incoming frame never announces appearing";

  // Back: A returns with B's background settings and B leaves.
  b->SetBlur(0.75f);
  b->SetDesaturate(0.5f);
  b->SetPostProcessColor(Vyr::Color(0xFF102030u));
  Vyr::WeakRef bAlive(b);
  b->Release();  // the layer holds it now
  b->SwapBack(false);
  EXPECT_EQ(b->GetState(), GUIFrame::SWAPPING_OUT);
  EXPECT_EQ(a->GetState(), GUIFrame::SWAPPED_IN);
  // The 0.25 set on a at the start is overwritten, so the returning frame continues with the
  // background b had last.
  EXPECT_FLOAT_EQ(a->GetBlur(), 0.75f);
  EXPECT_FLOAT_EQ(a->GetDesaturate(), 0.5f);
  EXPECT_EQ(a->GetPostProcessColor().argb, 0xFF102030u);
  EXPECT_EQ(GUIFrame::PostProcessCount, 1);
  for (int i = 0; i < 7; ++i) Step(0.1f);
  EXPECT_TRUE(InLayer(a));
  EXPECT_EQ(bAlive.Get(), nullptr) << "a frame swapped out with forget is dropped";
  EXPECT_EQ(a->GetState(), GUIFrame::OPEN);
  // Had a kept b as its own replaced frame, the two would lead back to each other and b would not
  // have been destroyed.
  EXPECT_EQ(a->GetReplacedFrame(), nullptr);
  EXPECT_EQ(GUIFrame::PostProcessCount, 1);
}

// A window given up before it was shown (its layout did not load) is never drawn, leaves at its
// first update and never takes an open frame's place.
TEST_F(FrameTest, AnAbandonedFrameIsNeverDrawnLeavesAtItsUpdateAndIsNeverSwappedIn) {
  GUIFrame* a = AddFrame("a");
  a->SetProgress(1.0f);
  a->SetState(GUIFrame::OPEN);
  Vyr::StrongRef<GUIFrame> b(new GUIFrame("b"));
  b->Abandon();
  // The refused swap must leave a untouched; otherwise it would fade out with nothing to take its
  // place.
  EXPECT_FALSE(a->SwapFrame(b.Get(), false, 0, false));
  EXPECT_EQ(a->GetState(), GUIFrame::OPEN);
  Step(0.1f);
  EXPECT_TRUE(InLayer(a));

  GUIFrame* c = AddFrame("c");
  // The layer drops c in the step below, so this reference keeps the pointer valid for the checks
  // after it.
  Vyr::StrongRef<GUIFrame> held(c);
  c->Abandon();
  EXPECT_EQ(c->RenderWidget(0.1f, {}, 0), 0);
  EXPECT_TRUE(drawer->CodesFor(c).empty());
  Step(0.1f);
  EXPECT_FALSE(InLayer(c));
  EXPECT_TRUE(drawer->CodesFor(c).empty()) << "it never announced appearing";
  EXPECT_TRUE(InLayer(a));
}

TEST_F(FrameTest, SwappedEventCarriesTheOutgoingEventId) {
  GUIFrame* a = AddFrame("a");
  a->SetEventId(42);
  a->SetProgress(1.0f);
  a->SetState(GUIFrame::OPEN);
  // Frames pass the event to the widget base, which keeps it; a subclass sees it.
  struct SeeingFrame : GUIFrame {
    using GUIFrame::GUIFrame;
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // Event kinds are told apart by the address of a global, and the event is read as Vyr::Event
      // only after a match.
      if (event->kind == &Vyr::GUIEventFrameSwapped) {
        auto* e = static_cast<Vyr::Event*>(event);
        param = e->param;
        sender = e->sender;
      }
      return GUIFrame::ProcessEvent(event);
    }
    int32_t param = 0;
    Vyr::Object* sender = nullptr;
  };
  auto* b = new SeeingFrame("b");
  ASSERT_TRUE(a->SwapFrame(b, false, 0, true));
  Step(1.0f);
  EXPECT_EQ(b->param, 42);
  // The sender is compared as an address only, since a forgotten frame has no holder left here
  // once the swap is done.
  EXPECT_EQ(b->sender, a);
  EXPECT_EQ(b->GetReplacedFrame(), nullptr) << "forget on swap leaves no way back";
  EXPECT_TRUE(InLayer(b));
}

TEST_F(FrameTest, PostProcessCountFollowsTheSettings) {
  GUIFrame* frame = AddFrame("window");
  ASSERT_EQ(GUIFrame::PostProcessCount, 1);
  // The process is active when the background fades and blur or desaturation is not zero. A
  // negative blur counts as set: -1 with fade is on, -1 without fade is off.
  struct Change {
    bool fade;
    float blur, desaturate;
    bool active;
  } changes[] = {{true, 0, 0, false},  {true, 0.5f, 0, true}, {false, 0.5f, 0, false},
                 {true, 0, 0.2f, true}, {true, -1, 0, true},   {true, 0, 0, false},
                 {true, -1, 0, false}};
  for (const Change& c : changes) {
    frame->SetFadeBackground(c.fade);
    frame->SetBlur(c.blur);
    frame->SetDesaturate(c.desaturate);
    EXPECT_EQ(frame->IsPostProcessActive(), c.active) << c.fade << " " << c.blur << " " << c.desaturate;
    // One frame goes through all the rows, so a switch counted twice would show up as 2 or as a
    // negative number.
    EXPECT_EQ(GUIFrame::PostProcessCount, c.active ? 1 : 0);
  }
}

TEST_F(FrameTest, WithoutShadersThePostProcessStaysOff) {
  // Lowered before the frame is made, because a frame already claims its post-process in its
  // constructor.
  d3d9::RecordingConfig().shaderVersionMajor = 1;
  ASSERT_FALSE(DX8::ShadersSupported());
  GUIFrame* frame = AddFrame("window");
  EXPECT_FALSE(frame->IsPostProcessActive());
  frame->SetBlur(0.5f);
  EXPECT_EQ(GUIFrame::PostProcessCount, 0);
}

TEST_F(FrameTest, PostProcessCountStaysBalancedThroughEveryPath) {
  // Destroyed while swapped in, while swapping out, while hidden behind a swap, and while open.
  {
    GUIFrame* a = AddFrame("a");
    a->SetProgress(1);
    a->SetState(GUIFrame::OPEN);
    auto* b = new GUIFrame("b");
    // Without this reference b would die together with a, which is its only other holder during
    // the swap.
    b->AddRef();
    ASSERT_TRUE(a->SwapFrame(b, true, 0, false));
    Step(0.2f);
    layer->RemoveObject(a, GUIWidget::WIDGETS, 0);  // a dies mid-swap, releasing b's reference
    EXPECT_EQ(GUIFrame::PostProcessCount, 0) << "b is still suspended";
    b->ResumePostProcess();
    EXPECT_EQ(GUIFrame::PostProcessCount, 1);
    b->Release();
    // Checked at once and not left to TearDown: b went from suspended to counted, and its
    // destruction must take off exactly that one.
    EXPECT_EQ(GUIFrame::PostProcessCount, 0);
  }
  {
    GUIFrame* a = AddFrame("a");
    a->SetProgress(1);
    a->SetState(GUIFrame::OPEN);
    // No reference is taken here: the swap holds b first, and the layer holds it once the swap is
    // done.
    auto* b = new GUIFrame("b");
    ASSERT_TRUE(a->SwapFrame(b, true, 0, false));
    Step(1.0f);
    EXPECT_EQ(GUIFrame::PostProcessCount, 1);
    b->SwapBack(true);  // forced: b fades out, a stays hidden and dies with b
    Step(1.0f);
    EXPECT_EQ(layer->Widgets().Size(), 0u);
    EXPECT_EQ(GUIFrame::PostProcessCount, 0);
  }
}

TEST_F(FrameTest, FakePadAsMouseKeepsTheRootCount) {
  GUIFrame* a = AddFrame("a");
  AddFrame("b");
  EXPECT_EQ(Input().cursorUsers, 2);
  a->SetFakePadAsMouse(false);
  // Repeating the same value must not count down again: two users become one, not zero.
  a->SetFakePadAsMouse(false);
  EXPECT_EQ(Input().cursorUsers, 1);
  a->SetFakePadAsMouse(true);
  EXPECT_EQ(Input().cursorUsers, 2);
}

TEST_F(FrameTest, CenterOnScreen) {
  GUIFrame* frame = AddFrame("window");
  frame->CenterOnScreen();
  // The default size of 424 x 368 on 1920 x 1080 gives (1920 - 424) / 2 = 748 and (1080 - 368) / 2
  // = 356.
  EXPECT_EQ(frame->GetPosition(), (Vyr::Point3D<float>{748, 356, 0}));
  frame->SetSize({2001, 100});
  frame->CenterOnScreen();
  // (1920 - 2001) / 2 is -40.5 and comes out as the whole pixel -40. A frame wider than the screen
  // hangs over both sides and is not held at 0.
  EXPECT_EQ(frame->GetPosition().x, -40.0f);
}

}  // namespace
