// Buttons and check boxes driven frame by frame: the press, release and toggle table, the appear
// delay, disabled presses, hover glow and what the drawer is told.
#include <SDL2/SDL.h>

#include "engine/app/app_window.h"
#include "engine/app/touch_input_source.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"
#include "tests/engine/gui/gui_fixture.h"

namespace GuiTest {
namespace {

using Vyr::GUIButton;
using Vyr::GUICheckbox;
using Vyr::Point3D;

// The prototype look, with the notifications and update hooks written down.
class NotedDrawer : public Vyr::GUIProtoDrawer {
 public:
  // The code comes in by reference and is only copied, so the caller gets back the value it
  // passed. Every call is recorded, hover codes included, so a test that cares only about presses
  // has to filter them.
  void NotifyWidget(Vyr::GUIWidget*, int& code, Point3D<float>, int) override { codes.push_back(code); }
  // Counts the calls that get as far as the drawer. Where an update ends early the count stays
  // put, which is how the tests tell a stopped update from a finished one.
  int UpdateButton(Vyr::GUIWidget*, Vyr::VyrTime, Point3D<float>) override {
    ++buttonHooks;
    return 1;
  }
  int UpdateCheckbox(Vyr::GUIWidget*, Vyr::VyrTime, Point3D<float>) override {
    ++checkboxHooks;
    return 1;
  }
  std::vector<int> codes;
  int buttonHooks = 0;
  int checkboxHooks = 0;
};

// Drives one button directly through UpdateWidget, with the noting drawer current and an event log
// linked as the listener. Tests read the outcome from three places: the button's own state,
// drawer->codes and events.entries.
class ButtonTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // Takes over as the current drawer from the one the fixture set up, so the button's
    // notifications and update hooks land in this object's list and counters.
    drawer = new NotedDrawer();
    Vyr::IGUIDrawer::Register(drawer);
    Vyr::IGUIDrawer::SetCurrent(drawer);
    button = new GUIButton("ok", Point3D<float>{10, 10, 0}, 7);
    // The test holds its own reference, so the button pointer stays valid through the whole test
    // until TearDown releases it. The 7 given to the constructor comes back as the param of each
    // activation event.
    button->AddRef();
    events.LinkChild(button, 0, false);
  }
  void TearDown() override {
    // Unlinked first, while the button is certain to be alive: the Release that follows may be the
    // last one.
    events.UnlinkChild(button, 0);
    button->Release();
    GuiFixture::TearDown();
  }

  struct Step {
    bool over;
    bool press;
    bool release;
  };
  // One frame: the cursor placed, the mouse edges given, the button updated, the frame ended. The
  // edges are written into the key table as the pad sources write theirs, both in one frame when a
  // step asks: the window's own events are spread over frames by the input queue (tested there).
  void Edges(bool press, bool release) {
    uint8_t& left = Input().keys[1];
    // A press on a key already held writes no new edge, so a test has to let the button go before
    // it can press again. With press and release both asked for, the release clears only the held
    // bit, and the entry ends as pressed and released but not held.
    if (press && !(left & Vyr::KEY_HELD)) left |= Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    if (release) left = static_cast<uint8_t>((left & ~Vyr::KEY_HELD) | Vyr::KEY_RELEASED);
  }
  int Frame(const Step& s, float dt = 0.1f) {
    // The point 60, 30 lies on the button, which stands at 10, 10; the point 600, 600 lies well
    // beside it.
    MoveCursor(s.over ? 60 : 600, s.over ? 30 : 600);
    Edges(s.press, s.release);
    // The result is taken before the frame ends, because the edges have to be still in the key
    // table when the button looks at them.
    int result = button->UpdateWidget(dt, {});
    EndFrame(dt);
    return result;
  }

  NotedDrawer* drawer = nullptr;
  GUIButton* button = nullptr;
  EventLog events;
};

// Code 1 marks a press and code 3 a release that activates. A release elsewhere sends no code and
// no event, but it lifts a plain button and leaves a toggle down.
TEST_F(ButtonTest, PressReleaseAndToggleFollowTheStateTable) {
  struct Case {
    const char* name;
    bool toggle;
    bool downBefore;
    std::vector<Step> steps;
    bool downAfter;
    std::vector<int> codes;
    size_t activations;
  };
  const Step pressOver{true, true, false}, releaseOver{true, false, true}, releaseAway{false, false, true},
      clickOver{true, true, true};
  // Timing matters for a toggle that starts up. Pressed in one frame and released over itself in
  // the next, it ends up again; clicked within a single frame, it ends down. Both ways give the
  // codes 1 and 3 and one activation.
  const Case cases[] = {
      {"plain press", false, false, {pressOver}, true, {1}, 0},
      {"plain release over", false, false, {pressOver, releaseOver}, false, {1, 3}, 1},
      {"plain release elsewhere", false, false, {pressOver, releaseAway}, false, {1}, 0},
      {"toggle press", true, false, {pressOver}, true, {1}, 0},
      {"toggle release over later", true, false, {pressOver, releaseOver}, false, {1, 3}, 1},
      {"toggle click in one frame from up", true, false, {clickOver}, true, {1, 3}, 1},
      {"toggle click in one frame from down", true, true, {clickOver}, false, {1, 3}, 1},
      {"toggle release elsewhere", true, false, {pressOver, releaseAway}, true, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row such as the plain press ends with the key still held, and Edges would then swallow the
    // next row's press. The release is asked for only when the key is held, so other rows begin
    // without a stray release edge.
    Edges(false, (Input().keys[1] & Vyr::KEY_HELD) != 0);
    EndFrame();
    button->SetToggle(c.toggle);
    // Set directly and not through a click, so a row can begin from down without codes or events
    // of its own.
    button->down = c.downBefore;
    Frame({false, false, false});  // settles the fresh-press flag
    // Cleared after the settling frame, so whatever that frame reported is not counted against the
    // row.
    drawer->codes.clear();
    events.entries.clear();
    for (const Step& s : c.steps) Frame(s);
    EXPECT_EQ(button->down, c.downAfter);
    std::vector<int> codes;
    // Steps over the button can also report the hover, which the table leaves out, so only the
    // other codes are compared, in their order.
    for (int code : drawer->codes)
      if (code != Vyr::NOTIFY_HOVER) codes.push_back(code);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), c.activations);
    if (c.activations) {
      EXPECT_EQ(events.entries.back().param, 7);
      EXPECT_EQ(events.entries.back().sender, button);
    }
  }
}

// Clicks as a busy machine delivers them: the system's events of a whole click (the pointer onto the
// button, the button down and up) wait while one long frame runs, and only the next frame's message
// pump hands them to the window. Each frame here is 500 ms: pump, button update, end of the frame.
TEST_F(ButtonTest, ClicksInsideSlowFramesFireOnceWhereTheyHappened) {
  ASSERT_TRUE(Vyr::CreateAppWindow(root->GetSettings()));
  Win32::HWND window = Vyr::GetAppWindow();
  ASSERT_NE(window, nullptr);
  // Each pushed event carries this id, which ties it to the window just created.
  const uint32_t id = SDL_GetWindowID(Win32::GetSdlWindow(window));
  // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on failure. An ASSERT inside a lambda leaves only the lambda, so after a failed push
  // the test is marked failed but runs on.
  auto motion = [id](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  };
  auto buttonEdge = [id](bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  };
  auto slowFrame = [this] {
    Win32::MSG m;
    // Empties the whole message queue before the button is updated. PM_REMOVE matters: without it
    // the same message would be seen again and the loop would not end.
    while (Win32::PeekMessage(&m, nullptr, 0, 0, Win32::PM_REMOVE)) {
      Win32::TranslateMessage(&m);
      Win32::DispatchMessage(&m);
    }
    button->UpdateWidget(0.5f, {});
    EndFrame(0.5f);
  };
  struct Case {
    const char* name;
    // The pointer's way: onto the point of the press, then where the button goes up, then away.
    int pressX, pressY, releaseX, releaseY;
    size_t activations;
  };
  const Case cases[] = {
      {"a click on the button", 60, 30, 60, 30, 1},
      {"pressed on the button, let go beside it", 60, 30, 600, 600, 0},
      {"pressed beside the button, let go on it", 600, 600, 60, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with the pointer off the button and a frame run to take that in. The log is
    // cleared after it, so only the row's own click is counted.
    motion(700, 700);
    slowFrame();
    events.entries.clear();
    motion(c.pressX, c.pressY);
    buttonEdge(true, c.pressX, c.pressY);
    motion(c.releaseX, c.releaseY);
    buttonEdge(false, c.releaseX, c.releaseY);
    // The pointer has already left the button when the frame runs. The click can count only if
    // press and release are judged at the points where they happened, not at the pointer's last
    // place.
    motion(900, 650);
    slowFrame();
    EXPECT_EQ(button->down, c.pressX == 60) << "the press is seen in the frame that got it, where it happened";
    // The rest of the click is spread over later frames, so a few more are run before the final
    // state is read. In the second row the button is down after the first frame and up again,
    // without an activation, after these.
    for (int frame = 0; frame < 4; ++frame) slowFrame();
    EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), c.activations);
    EXPECT_FALSE(button->down);
    EXPECT_EQ(Input().cursorX, 900) << "the pointer ends where it went last";
    EXPECT_FALSE(Input().keys[1] & Vyr::KEY_HELD);
  }
  Vyr::DestroyAppWindow();
}

TEST_F(ButtonTest, APressBlocksTheInputForWidgetsUpdatedLater) {
  MoveCursor(60, 30);
  Edges(true, false);
  button->UpdateWidget(0.1f, {});
  EXPECT_TRUE(Input().blocked);
  // The cursor at 60, 30 is inside this rectangle, so the false answer comes from the block alone.
  EXPECT_FALSE(Vyr::IsMouseInRect({0, 0, 1000, 1000}));
  EndFrame();
  EXPECT_FALSE(Input().blocked) << "unblocked at the end of the frame";
  Edges(false, true);
  EndFrame();
  // A click in one frame leaves the input unblocked by the press itself.
  button->down = false;
  Edges(true, true);
  Input().blocked = 0;
  button->UpdateWidget(0.1f, {});
  EXPECT_TRUE(Input().blocked) << "the release blocks";
}

TEST_F(ButtonTest, TheAppearDelayKeepsTheButtonInertUntilItsTimerPassesThreeQuarters) {
  // A negative timer is the delay still to run. In steps of 0.125 s it goes -0.375, -0.25, -0.125,
  // 0 and then, at double speed, 0.25, 0.5, 0.75, which makes seven inert frames. These values are
  // exact in binary, so rounding cannot shift the frame that acts.
  button->SetAnimTimer(-0.5f);
  int firstActive = -1;
  // The limit of ten frames ends the loop if the button never activates; firstActive then stays -1
  // and the check below fails.
  for (int frame = 1; frame <= 10 && firstActive < 0; ++frame) {
    Frame({true, true, true}, 0.125f);
    if (events.Count(&Vyr::GUIEventActivated)) firstActive = frame;
  }
  // 0.5 s to reach 0, then 0.375 s at twice the speed to 0.75; the frame after that acts.
  EXPECT_EQ(firstActive, 8);
  std::vector<int> inactive(drawer->codes.begin(), drawer->codes.begin() + 7);
  EXPECT_EQ(inactive, std::vector<int>(7, 2)) << "each inert press tells the drawer code 2";
  EXPECT_FLOAT_EQ(button->GetAnimTimer(), 1.0f);
}

TEST_F(ButtonTest, ADisabledButtonNeverGlowsOrActivatesAndReportsEachPress) {
  button->SetEnabled(false);
  for (int i = 0; i < 3; ++i) Frame({true, true, true});
  // A frame with the cursor over the button but no press adds no code: the list below holds just
  // the three presses, without a hover code.
  Frame({true, false, false});
  EXPECT_EQ(button->GetHighlight(), 0);
  EXPECT_EQ(events.entries.size(), 0u);
  EXPECT_EQ(drawer->codes, (std::vector<int>{2, 2, 2}));
  EXPECT_FALSE(button->down);
}

TEST_F(ButtonTest, HoverGlowRisesAndFallsAndTheHoverSoundNeedsAFullFade) {
  // The glow moves by 6 per second both ways and is held between 0 and 1. It goes 0.6, then 1
  // where 1.2 would be due, then 0.4 with the cursor away. Back over the button it rises from
  // there, and code 0 is not sent again because it had not reached 0.
  Frame({true, false, false}, 0.1f);
  EXPECT_NEAR(button->GetHighlight(), 0.6f, 1e-5);
  Frame({true, false, false}, 0.1f);
  EXPECT_FLOAT_EQ(button->GetHighlight(), 1.0f);
  Frame({false, false, false}, 0.1f);
  EXPECT_NEAR(button->GetHighlight(), 0.4f, 1e-5);
  Frame({true, false, false}, 0.05f);
  EXPECT_EQ(drawer->codes, (std::vector<int>{0})) << "no second hover sound before the glow is gone";
  Frame({false, false, false}, 0.5f);
  EXPECT_EQ(button->GetHighlight(), 0);
  Frame({true, false, false}, 0.05f);
  EXPECT_EQ(drawer->codes, (std::vector<int>{0, 0}));
}

TEST_F(ButtonTest, AParentThatConsumesTheActivationStopsTheUpdate) {
  // A child counts the base updates of the button.
  struct Counter : Vyr::GUIWidget {
    using GUIWidget::GUIWidget;
    int UpdateWidget(Vyr::VyrTime, Point3D<float>) override {
      ++updates;
      return 1;
    }
    int updates = 0;
  };
  auto* child = new Counter("child");
  button->InsertObject(child);
  Frame({true, true, false});
  EXPECT_EQ(child->updates, 1);
  // The pressing frame already ran the hook, so the count is taken here and compared after the
  // release.
  int hooks = drawer->buttonHooks;
  // The log now answers the activation with 0, as a parent that consumes it would. The button's
  // update returns that 0 before the drawer's hook and before its children are updated.
  events.answer = 0;
  EXPECT_EQ(Frame({true, false, true}), 0);
  EXPECT_EQ(drawer->buttonHooks, hooks) << "the drawer's hook did not run";
  EXPECT_EQ(child->updates, 1) << "the base update did not run";
}

TEST_F(ButtonTest, ATouchTapActivatesAtOnceAndTheNextFrameReleases) {
  // MoveCursor and Edges are not used here: the position and the press both come from the touch
  // source, so Poll has to run before the button's update.
  auto* touch = new Vyr::VyrTouchInputSource("touch");
  root->InsertObject(touch, Vyr::Root::INPUT_SOURCES);
  Input().touchSource = touch;
  touch->mouseEmulation = 0;
  touch->QueueTouch({Vyr::TOUCH_PRIMARY, 60, 30});
  touch->QueueGesture({Vyr::GESTURE_TAP, {60, 30, 0, 0}});
  touch->Poll();
  button->UpdateWidget(0.1f, {});
  EXPECT_TRUE(button->down);
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 1u);
  EXPECT_TRUE(button->IsFreshPress());
  touch->QueueTouch({Vyr::TOUCH_NONE, 60, 30});
  // Steps the input between the two polls, so the lifted finger is taken in as a new frame.
  Input().Update(0.1f);
  touch->Poll();
  button->UpdateWidget(0.1f, {});
  EXPECT_FALSE(button->down);
}

// Reuses the drawer, the event log and the key edges of the button tests. The inherited button
// stays linked but BoxFrame does not update it, so codes and events come from the box.
class CheckboxTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    box = new GUICheckbox("agree", Point3D<float>{50, 100, 0});
    box->AddRef();
    events.LinkChild(box, 0, false);
  }
  void TearDown() override {
    events.UnlinkChild(box, 0);
    box->Release();
    ButtonTest::TearDown();
  }
  int BoxFrame(bool over, bool press, float dt = 0.1f) {
    MoveCursor(over ? 60 : 600, over ? 105 : 600);
    // Press and release go in together, so the key is not left held. Otherwise the second of two
    // pressing frames would find it held and write no new press.
    Edges(press, press);
    int result = box->UpdateWidget(dt, {});
    EndFrame(dt);
    return result;
  }
  GUICheckbox* box = nullptr;
};

// A flip returns 0 and ends the update there; a frame without a press returns 1 and reaches the
// hook. Code 10 is sent for checking and unchecking alike.
TEST_F(CheckboxTest, EachPressFlipsAtOnceSendsOneEventAndStopsTheFrame) {
  EXPECT_EQ(BoxFrame(true, true), 0);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(BoxFrame(true, true), 0);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(events.Count(&Vyr::GUIEventActivated), 2u);
  EXPECT_EQ(drawer->codes, (std::vector<int>{10, 10}));
  EXPECT_EQ(drawer->checkboxHooks, 0) << "the flip frames skip the drawer's hook";
  EXPECT_EQ(BoxFrame(true, false), 1);
  EXPECT_EQ(drawer->checkboxHooks, 1);
}

TEST_F(CheckboxTest, GlowFollowsTheCursorAndADisabledBoxIgnoresPresses) {
  // The box glows at 3 per second, so 0.2 s gives 0.6. Once disabled it fades at the same rate
  // although the cursor is still over it: 0.1 s takes it down to 0.3.
  BoxFrame(true, false, 0.2f);
  EXPECT_NEAR(box->GetHighlight(), 0.6f, 1e-5);
  box->SetEnabled(false);
  EXPECT_EQ(BoxFrame(true, true, 0.1f), 1);
  EXPECT_NEAR(box->GetHighlight(), 0.3f, 1e-5);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(events.entries.size(), 0u);
}

}  // namespace
}  // namespace GuiTest
