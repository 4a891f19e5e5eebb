/*
 * Drives touch input and gamepad emulation without any device and checks the state they leave
 * behind. The touch tests queue gestures or finger events, which take effect at the next Poll, and
 * then read the gesture, touch record, scroll delta and mouse keys. The pad tests push lists of
 * screen targets, set a stick position and call Update, or hand a list straight to Navigate. Both
 * halves share the root's InputState, where emulated presses and cursor positions end up. Time
 * passes only through the steps the tests pass in, so ageing, decay and repeat delays can be
 * counted exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/app/pad_emulator.h"
#include "engine/app/touch_input_source.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::TouchGesture;
using Vyr::TouchRecord;

class TouchTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    touch = new Vyr::VyrTouchInputSource("touch");
    // The source has to belong to the root, since its mouse emulation writes into the root's
    // InputState. The fixture never deletes it and keeps the pointer only for the tests' use.
    root->InsertObject(touch, Vyr::Root::INPUT_SOURCES, 1);
  }
  // The last two values are the movement, which the pan tests read back as drag or scroll. The
  // kind is a plain integer so that tests can also queue kinds by number.
  static TouchGesture Gesture(int32_t kind, int32_t x, int32_t y, int32_t mx = 0, int32_t my = 0) {
    TouchGesture g;
    g.kind = kind;
    g.values[0] = x;
    g.values[1] = y;
    g.values[2] = mx;
    g.values[3] = my;
    return g;
  }
  Vyr::VyrTouchInputSource* touch = nullptr;
};

// No finger is down here, so the tap itself has to supply the touch and the button press, and a
// release for the poll after it.
TEST_F(TouchTest, ATapWithoutATouchMakesAOneFrameTouchAndPress) {
  touch->QueueGesture(Gesture(Vyr::GESTURE_TAP, 120, 80));
  EXPECT_TRUE(touch->Poll());
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_TAP);
  EXPECT_EQ(touch->GetTouchPosition(), (TouchRecord{Vyr::TOUCH_PRIMARY, 120, 80}));
  EXPECT_EQ(touch->leftHeld, 1);
  EXPECT_EQ(touch->lastTouchX, 120);
  // Next poll: the tap is aged away and the queued release ends the touch and the press.
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_NONE);
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_NONE);
  EXPECT_EQ(touch->leftHeld, 0);
  // A secondary tap holds the right button.
  touch->QueueGesture(Gesture(Vyr::GESTURE_SECONDARY_TAP, 5, 6));
  touch->Poll();
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_SECONDARY);
  EXPECT_EQ(touch->rightHeld, 1);
}

// The press has to last one full frame for the game to see it. Update between the polls drops the
// pressed mark, so the release in the second poll reads as exactly KEY_RELEASED.
TEST_F(TouchTest, ATapClicksTheLeftMouseButtonAtItsPosition) {
  auto& input = root->GetInputState();
  touch->QueueGesture(Gesture(Vyr::GESTURE_TAP, 320, 240));
  touch->Poll();
  EXPECT_EQ(input.cursorX, 320);
  EXPECT_EQ(input.cursorY, 240);
  EXPECT_EQ(input.keys[1], Vyr::KEY_HELD | Vyr::KEY_PRESSED);
  input.Update(0.016f);
  touch->Poll();
  EXPECT_EQ(input.keys[1], Vyr::KEY_RELEASED);
  // Without mouse emulation the touch stays a touch.
  input.Update(0.016f);
  // The frame step just before has cleared the release mark, so a key state of 0 after the tap
  // shows that the tap wrote nothing to the mouse button.
  touch->mouseEmulation = 0;
  touch->QueueGesture(Gesture(Vyr::GESTURE_TAP, 10, 10));
  touch->Poll();
  EXPECT_EQ(input.keys[1], 0);
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_PRIMARY);
}

// Each pair is a gesture kind and the kind it has become one poll later with nothing new queued.
// Kinds 3, 6 and 9 pass into a follow-up kind, 7 stays as it is, and the others in the table end
// at 0.
TEST_F(TouchTest, GesturesAgeAfterOneFrameByKind) {
  struct Case {
    int32_t kind, next;
  } cases[] = {{1, 0}, {2, 0}, {3, 4}, {5, 0}, {6, 7}, {7, 7}, {8, 0}, {9, 11}, {11, 0}};
  touch->mouseEmulation = 0;
  for (const Case& c : cases) {
    touch->QueueGesture(Gesture(c.kind, 1, 1));
    touch->Poll();
    ASSERT_EQ(touch->GetGesture().kind, c.kind);
    touch->Poll();
    EXPECT_EQ(touch->GetGesture().kind, c.next) << c.kind;
    // Needed because kind 7 turns into itself and would otherwise still be current when the next
    // case begins.
    touch->QueueGesture(TouchGesture{});  // reset for the next case
    touch->Poll();
  }
}

TEST_F(TouchTest, TapsWinOverOtherQueuedGestures) {
  touch->QueueGesture(Gesture(Vyr::GESTURE_TAP, 1, 1));
  touch->QueueGesture(Gesture(Vyr::GESTURE_PAN_END, 2, 2));
  touch->QueueGesture(Gesture(3, 3, 3));
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_TAP);
  // Lets the tap age out, so that the next two gestures compete without it.
  touch->Poll();
  touch->QueueGesture(Gesture(Vyr::GESTURE_PAN_END, 2, 2));
  touch->QueueGesture(Gesture(3, 3, 3));
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN_END);
}

// While the pan runs, its movement is the drag and GetScrollDelta returns that. The end gesture
// clears the drag, and its own movement becomes the scroll that runs on and fades.
TEST_F(TouchTest, AnEndedPanScrollsAndDecays) {
  touch->QueueGesture(Gesture(Vyr::GESTURE_PAN_BEGIN, 0, 0, 0, 10));
  touch->Poll();
  EXPECT_FLOAT_EQ(touch->dragY, 10);
  EXPECT_FLOAT_EQ(touch->GetScrollDelta(), 10);
  touch->QueueGesture(Gesture(Vyr::GESTURE_PAN_END, 0, 0, 4, 100));
  touch->Poll();
  EXPECT_FLOAT_EQ(touch->dragY, 0);
  EXPECT_FLOAT_EQ(touch->scrollY, 100);
  EXPECT_FLOAT_EQ(touch->scrollX, 4);
  touch->Update(0.5f);
  // Each update multiplies the scroll by 1 - 0.66 * dt. Half a second gives a factor of 0.67, so
  // 100 becomes 67.
  EXPECT_FLOAT_EQ(touch->scrollY, 100 * (1 - 0.66f * 0.5f));
  EXPECT_FLOAT_EQ(touch->GetScrollDelta(), touch->scrollY);
  float previous = touch->GetScrollDelta();
  // At the same rate 67 falls to about 0.02 after twenty more steps. Multiplying shrinks the value
  // without reaching zero, hence the two bounds.
  for (int i = 0; i < 20; ++i) touch->Update(0.5f);
  EXPECT_LT(touch->GetScrollDelta(), previous);
  EXPECT_GT(touch->GetScrollDelta(), 0);
  // Blocked input hides it all.
  root->GetInputState().blocked = 1;
  // No poll or update has run since the flag was set, so the block acts in the getters themselves.
  EXPECT_EQ(touch->GetScrollDelta(), 0);
  EXPECT_EQ(touch->GetGesture().kind, 0);
}

// The lock has to cover both sources of scrolling: the 10 dragged during the pan and the 50 left
// over at its end.
TEST_F(TouchTest, ALockedAxisNeverScrolls) {
  touch->verticalScrollLock = 1;
  touch->QueueGesture(Gesture(Vyr::GESTURE_PAN_BEGIN, 0, 0, 0, 10));
  touch->Poll();
  EXPECT_EQ(touch->GetScrollDelta(), 0);
  touch->QueueGesture(Gesture(Vyr::GESTURE_PAN_END, 0, 0, 0, 50));
  touch->Poll();
  EXPECT_EQ(touch->scrollY, 0);
  EXPECT_EQ(touch->GetScrollDelta(), 0);
}

// The second finger turns the touch into a secondary one although the first is still down. Lifting
// it falls back to primary, and both held flags must be 0 once no finger is left.
TEST_F(TouchTest, FingersBecomePrimaryAndSecondaryTouches) {
  touch->FingerDown(1, 640, 180);
  touch->Poll();
  EXPECT_EQ(touch->GetTouchPosition(), (TouchRecord{Vyr::TOUCH_PRIMARY, 640, 180}));
  EXPECT_EQ(touch->leftHeld, 1);
  touch->FingerDown(2, 100, 100);
  touch->Poll();
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_SECONDARY);
  EXPECT_EQ(touch->rightHeld, 1);
  touch->FingerUp(2, 100, 100);
  touch->Poll();
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_PRIMARY) << "the other finger still touches";
  touch->FingerUp(1, 640, 180);
  touch->FingerUp(7, 0, 0);  // never came down: nothing
  touch->Poll();
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_NONE);
  EXPECT_EQ(touch->leftHeld, 0);
  EXPECT_EQ(touch->rightHeld, 0);
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_NONE) << "a finger that stays put is no pan";
}

TEST_F(TouchTest, ALoneFingerThatTravelsPansAndAHeldPanDragsNothing) {
  touch->mouseEmulation = 0;
  touch->FingerDown(1, 100, 100);
  // One unit short of the distance that starts a pan.
  touch->FingerMove(1, 100, 100 + Vyr::VyrTouchInputSource::kPanStartDistance - 1);
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_NONE) << "within a tap's wobble";
  touch->FingerMove(1, 100, 130);
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN_BEGIN);
  EXPECT_FLOAT_EQ(touch->GetScrollDelta(), 30) << "counted from where the finger came down";
  touch->FingerMove(1, 100, 140);
  // The moves add up until the next poll: 140 - 130 = 10 and 145 - 140 = 5 make 15.
  touch->FingerMove(1, 100, 145);
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN);
  EXPECT_FLOAT_EQ(touch->GetScrollDelta(), 15) << "every move between two polls counts";
  // A running pan keeps its kind in a poll without movement, but its delta must drop to 0 or the
  // view would go on scrolling under a resting finger.
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN);
  EXPECT_FLOAT_EQ(touch->GetScrollDelta(), 0) << "a finger held still scrolls nothing";
  touch->FingerUp(1, 100, 145);
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN_END);
  EXPECT_FLOAT_EQ(touch->scrollY, 5) << "the last step's speed carries on";

  // A second finger ends a pan: two fingers do not scroll.
  touch->FingerDown(1, 0, 0);
  touch->FingerMove(1, 0, 50);
  touch->Poll();
  ASSERT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN_BEGIN);
  touch->FingerDown(2, 300, 300);
  // The 40 units moved after the second finger came down must leave no trace in the scroll.
  touch->FingerMove(1, 0, 90);
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN_END);
  EXPECT_FLOAT_EQ(touch->scrollY, 0);
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_SECONDARY);
}

// An application that counts what the emulator tells it.
class CountingApp : public Vyr::App {
 public:
  using App::App;
  // The condition picks the counter and the increment applies to the one picked.
  void OnPadEmulation(bool on) override { (on ? ons : offs)++; }
  bool IsPadEmulationBlocked() override { return blocked; }
  int ons = 0, offs = 0;
  bool blocked = false;
};

class PadEmulatorTest : public VyrTest::FreshRootTest {
 protected:
  // The emulator finds its controller through the shared input state, so the fixture lends its own
  // pad there and the tests steer by writing to that pad.
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::GraphicsSettings settings;
    settings.width = 1000;
    settings.height = 800;
    root->VyrInit(settings);
    app = new CountingApp("app");
    root->InsertObject(app, Vyr::Root::UPDATE, 1);
    emulator = Vyr::VyrPadEmulator::Get();
    root->GetInputState().activePad = &pad;
  }
  // The emulator is shared through Get, so it is deleted to keep contexts pushed by one test out
  // of the next. The pad is a member of the fixture, and the input state must not keep pointing at
  // it.
  void TearDown() override {
    delete emulator;
    root->GetInputState().activePad = nullptr;
    FreshRootTest::TearDown();
  }
  // Builds a square around its centre. Target(100, 100) spans 80 to 120 on both axes.
  static Vyr::PadNavigationTarget Target(float x, float y, float half = 20) {
    Vyr::PadNavigationTarget t;
    t.centreX = x;
    t.centreY = y;
    t.left = x - half;
    t.right = x + half;
    t.top = y - half;
    t.bottom = y + half;
    return t;
  }
  // The values stay until the next call, so several updates in a row see a stick that is held.
  void Stick(float x, float y) {
    pad.leftStickX = x;
    pad.leftStickY = y;
  }
  Vyr::VyrController pad;
  CountingApp* app = nullptr;
  Vyr::VyrPadEmulator* emulator = nullptr;
};

TEST_F(PadEmulatorTest, ContextsStackByPriorityNewestAboveEqualOnes) {
  EXPECT_EQ(Vyr::VyrPadEmulator::Get(), emulator);
  Vyr::PadNavigationList* a = emulator->PushContext(1);
  Vyr::PadNavigationList* b = emulator->PushContext(2);
  Vyr::PadNavigationList* c = emulator->PushContext(1);
  std::vector<Vyr::PadNavigationList*> order(emulator->Contexts().begin(), emulator->Contexts().end());
  // The list runs from bottom to top. The second context of priority 1 lands above the first but
  // below the one of priority 2.
  EXPECT_EQ(order, (std::vector<Vyr::PadNavigationList*>{a, c, b}));
  EXPECT_EQ(emulator->Top(), b);
  Vyr::PadNavigationList* lower = emulator->PushContext(0);
  EXPECT_EQ(emulator->Contexts().front(), lower);
  // PopContext takes the handle by reference and clears it when the context was found.
  emulator->PopContext(c);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(emulator->Contexts().size(), 3u);
  emulator->PopContext(b);
  EXPECT_EQ(emulator->Top(), a);
}

TEST_F(PadEmulatorTest, PoppingAnUnknownContextDoesNothing) {
  Vyr::PadNavigationList* kept = emulator->PushContext(1);
  Vyr::PadNavigationList stranger;
  Vyr::PadNavigationList* handle = &stranger;
  emulator->PopContext(handle);
  // An unknown context leaves the caller's handle as it was, unlike a successful pop. While the
  // stack holds something, neither this nor a null handle is logged.
  EXPECT_EQ(handle, &stranger);
  EXPECT_EQ(emulator->Top(), kept);
  Vyr::PadNavigationList* none = nullptr;
  emulator->PopContext(none);
  EXPECT_EQ(emulator->Top(), kept);
  EXPECT_FALSE(log->Contains("PadEmu logic error"));
  emulator->PopContext(kept);
  Vyr::PadNavigationList* again = &stranger;
  emulator->PopContext(again);  // empty stack
  EXPECT_EQ(log->Count("PadEmu logic error"), 1u);
}

TEST_F(PadEmulatorTest, TheStickMovesTheSelectionAndTheCursorFollows) {
  Vyr::PadNavigationList* ctx = emulator->PushContext(1);
  ctx->AddTarget(Target(100, 100));
  ctx->AddTarget(Target(400, 100));
  ctx->AddTarget(Target(100, 400));
  auto& input = root->GetInputState();
  input.padMode = 1;
  // With the stick at rest the first update selects the first target and puts the cursor on its
  // centre.
  emulator->Update(0.016f);
  EXPECT_EQ(ctx->selected, 0);
  EXPECT_EQ(input.cursorX, 100);
  EXPECT_EQ(input.cursorY, 100);
  EXPECT_GT(app->ons, 0);

  Stick(1, 0);  // right
  emulator->Update(0.016f);
  EXPECT_EQ(ctx->selected, 1);
  EXPECT_EQ(input.cursorX, 400);
  // Held in one direction: at most one move per 0.3 s.
  Stick(-1, 0);
  // The wait counts from the last move even though the stick has reversed. 0.1 + 0.1 = 0.2 s is
  // too early, and the next step makes 0.31 s.
  emulator->Update(0.1f);
  emulator->Update(0.1f);
  EXPECT_EQ(ctx->selected, 1);
  emulator->Update(0.11f);
  EXPECT_EQ(ctx->selected, 0);
  Stick(0, -1);  // stick down is screen down
  emulator->Update(0.31f);
  EXPECT_EQ(ctx->selected, 2);
  EXPECT_EQ(input.cursorY, 400);

  // Pad mode off: emulation is switched off once.
  input.padMode = 0;
  int offs = app->offs;
  // The second update finds emulation already off and must not announce it again.
  emulator->Update(0.016f);
  emulator->Update(0.016f);
  EXPECT_EQ(app->offs, offs + 1);
}

TEST_F(PadEmulatorTest, ATargetBehindTheProbeIsNeverChosen) {
  Vyr::PadNavigationList ctx;
  ctx.AddTarget(Target(500, 400));
  // It is 30 units away against 400 for the right answer, so distance alone would choose wrongly.
  ctx.AddTarget(Target(470, 400));  // closest, but to the left
  ctx.AddTarget(Target(900, 400));
  ctx.selected = 0;
  emulator->Navigate(ctx, 1, 0);
  EXPECT_EQ(ctx.selected, 2);
  // Nothing in that direction: the selection stays.
  ctx.selected = 2;
  emulator->Navigate(ctx, 1, 0);
  EXPECT_EQ(ctx.selected, 2);
  // Disabled targets are skipped.
  ctx.selected = 1;
  // Going right from 470, the target at 500 would be next. With it disabled the move has to reach
  // 900.
  ctx.targets[0].enabled = 0;
  emulator->Navigate(ctx, 1, 0);
  EXPECT_EQ(ctx.selected, 2);
}

TEST_F(PadEmulatorTest, AllowedDirectionsLimitWhereTheSelectionMayGo) {
  Vyr::PadNavigationList ctx;
  ctx.AddTarget(Target(500, 400));
  ctx.AddTarget(Target(800, 400));
  ctx.AddTarget(Target(500, 100));
  ctx.targets[0].allowedDirections.push_back({0, -1, 0.5f});  // only upwards
  ctx.selected = 0;
  emulator->Navigate(ctx, 1, 0);
  EXPECT_EQ(ctx.selected, 0);
  // Navigate takes screen directions, where negative y is up, the opposite of the stick's sign.
  // The length of 2 shows that the direction need not have length one.
  emulator->Navigate(ctx, 0, -2);
  EXPECT_EQ(ctx.selected, 2);
}

// Without targets there is nothing to select. An exclusive context then switches emulation off,
// and adding park switches it on again with the cursor sent to 0, 0.
TEST_F(PadEmulatorTest, TargetlessContextsDecideByTheirFlags) {
  auto& input = root->GetInputState();
  input.padMode = 1;
  // Starts the cursor away from the corner, so that parking it at 0, 0 can be seen.
  input.cursorX = input.cursorY = 50;
  emulator->keepEmulating = 1;
  emulator->Update(0.016f);  // empty stack: keep-emulating decides
  EXPECT_EQ(emulator->announced, 1);
  Vyr::PadNavigationList* ctx = emulator->PushContext(1);
  ctx->exclusive = 1;
  emulator->Update(0.016f);
  EXPECT_EQ(emulator->announced, 0);
  ctx->park = 1;
  emulator->Update(0.016f);
  EXPECT_EQ(emulator->announced, 1);
  EXPECT_EQ(input.cursorX, 0);
  EXPECT_EQ(input.cursorY, 0);
  // The application's veto keeps emulation from being announced.
  app->blocked = true;
  int ons = app->ons;
  emulator->Update(0.016f);
  EXPECT_EQ(app->ons, ons);
}

}  // namespace
