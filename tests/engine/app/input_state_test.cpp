// The root's input record: one-frame edges, blocking, pads as the pointer, device kinds.
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"

#include "engine/app/touch_input_source.h"
#include "engine/app/window_proc.h"
#include "engine/storage/root.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::InputState;
using Vyr::Root;
using Vyr::VyrController;
// Flags share one byte per key, so states combine: held and pressed in the frame a key goes down,
// held alone after that, pressed and released without held for a tap inside one frame.
constexpr uint8_t kHeld = Vyr::KEY_HELD, kPressed = Vyr::KEY_PRESSED, kReleased = Vyr::KEY_RELEASED;

// A source whose poll presses a key, and may claim the frame.
class PressingSource : public Vyr::VyrInputSource {
 public:
  PressingSource(int key, bool claims) : VyrInputSource("pressing"), key_(key), claims_(claims) {}
  bool Poll() override {
    ++polls;
    // Enters through the root like a window event, so the press lands in the same key table that
    // Press() writes. No matching key-up is sent, so the key stays held after the poll.
    Root::Get()->OnAppEvent(Root::APP_KEY_DOWN, key_, 0);
    return claims_;
  }
  int polls = 0;

 private:
  int key_;
  bool claims_;
};

// Sees what the frame's update sees.
class Observer : public Vyr::Object {
 public:
  explicit Observer(int key) : Object("observer"), key_(key) {}
  int Update(Vyr::VyrTime) override {
    // Runs inside Root::Update, so it records whether a polled press has arrived and its edge is
    // still alive when objects update.
    seenPressed.push_back(Root::Get()->GetInputState().IsKeyPressed(key_));
    return 1;
  }
  std::vector<bool> seenPressed;

 private:
  int key_;
};

// Runs a root with a 1000 x 500 design area, the numbers behind the clamped and parked cursor
// checks. Press() and Release() feed events straight to the root, and EndFrame() runs one whole
// root frame, which clears the edges at its end.
class InputStateTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Activate();
    Vyr::GraphicsSettings s;
    s.width = 1000;
    s.height = 500;
    root->VyrInit(s);
  }
  void TearDown() override {
    // Tests list pads that live on their own stack and are gone by now, so the pointers must leave
    // the list before the base teardown.
    input().controllers.clear();
    FreshRootTest::TearDown();
  }
  InputState& input() { return root->GetInputState(); }
  void Press(int key) { root->OnAppEvent(Root::APP_KEY_DOWN, key, 0); }
  void Release(int key) { root->OnAppEvent(Root::APP_KEY_UP, key, 0); }
  void EndFrame() { root->Update(0.016f); }
};

TEST_F(InputStateTest, EdgesLiveForExactlyOneFrame) {
  Press('K');
  Release('K');
  EXPECT_EQ(input().keys['K'], kPressed | kReleased) << "pressed and released between two updates";
  EXPECT_TRUE(input().IsKeyPressed('K'));
  EXPECT_FALSE(input().IsKeyDown('K'));
  EndFrame();
  EXPECT_EQ(input().keys['K'], 0);
  EXPECT_FALSE(input().IsKeyPressed('K'));

  Press('L');
  EndFrame();
  EXPECT_EQ(input().keys['L'], kHeld) << "held stays, the edge goes";
  Press('L');
  EXPECT_EQ(input().keys['L'], kHeld) << "no second press while held";
  Release('L');
  Press('L');
  // Down, up and down again in one frame leaves all three flags; the byte tells that both edges
  // happened, not in which order.
  EXPECT_EQ(input().keys['L'], kHeld | kPressed | kReleased);
}

// The window's events of one frame as a frame can see them: one pointer position and one state a key,
// so what the frame cannot take without hiding another edge waits, in order, for the frames after.
// (Sources that write the input state themselves keep both edges of a key in one frame, as above.)
TEST_F(InputStateTest, EventsAFrameCannotTakeWaitInOrderForTheFramesAfterIt) {
  struct Event {
    int kind, value, value2;
  };
  struct Seen {
    uint8_t left, key;
    int32_t x;
    float wheel;
    bool operator==(const Seen&) const = default;
  };
  const Event move10{Root::APP_MOUSE_MOVE, 10, 10}, move50{Root::APP_MOUSE_MOVE, 50, 50},
      down{Root::APP_KEY_DOWN, 1, 0}, up{Root::APP_KEY_UP, 1, 0}, keyDown{Root::APP_KEY_DOWN, 'K', 0},
      keyUp{Root::APP_KEY_UP, 'K', 0}, wheel{Root::APP_WHEEL, 1, 0};
  struct Case {
    const char* name;
    std::vector<std::vector<Event>> frames;  // the events that arrive before each frame
    std::vector<Seen> seen;                  // what each frame's update sees
  };
  const uint8_t hp = kHeld | kPressed;
  // Trace of the drag: the first frame takes the move to 10 and the press. The move to 50 would
  // shift the point of the press, so it waits, and the release waits behind it; the second frame
  // takes both and shows kReleased at 50. A key press leaves the pointer free, so in the fourth
  // case the move to 50 joins the first frame while the key's release waits.
  const Case cases[] = {
      {"a click inside one frame: the press and the release each in a frame of its own",
       {{move10, down, up}},
       {{hp, 0, 10, 0}, {kReleased, 0, 10, 0}, {0, 0, 10, 0}}},
      {"a drag inside one frame: the press where it was made, the release where the pointer went",
       {{move10, down, move50, up}},
       {{hp, 0, 10, 0}, {kReleased, 0, 50, 0}, {0, 0, 50, 0}}},
      {"two clicks inside one frame are two clicks",
       {{move10, down, up, down, up}},
       {{hp, 0, 10, 0}, {kReleased, 0, 10, 0}, {hp, 0, 10, 0}, {kReleased, 0, 10, 0}, {0, 0, 10, 0}}},
      {"a key does not hold the pointer where it was",
       {{move10, keyDown, move50, keyUp}},
       {{0, hp, 50, 0}, {0, kReleased, 50, 0}, {0, 0, 50, 0}}},
      {"the pointer moves on after a wheel notch in the next frame",
       {{move10, wheel, move50}},
       {{0, 0, 10, 1}, {0, 0, 50, 0}}},
      {"a release after its press's frame is taken at once; what follows keeps its order",
       {{move10, down}, {up, move50, down}},
       {{hp, 0, 10, 0}, {kReleased, 0, 10, 0}, {hp, 0, 50, 0}, {kHeld, 0, 50, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A clean start: every key up, the pointer away.
    for (int f = 0; f < 4; ++f) EndFrame();
    Vyr::PostWindowInput(Root::APP_MOUSE_MOVE, 900, 400);
    EndFrame();
    std::vector<Seen> seen;
    // Runs one pass for each expected frame, which can be more than the frames with new events;
    // the extra passes show the waiting events coming out.
    for (size_t f = 0; f < c.seen.size(); ++f) {
      if (f < c.frames.size())
        for (const Event& e : c.frames[f]) Vyr::PostWindowInput(e.kind, e.value, e.value2);
      // Must be read before EndFrame(), which clears the edges and the wheel and lets waiting
      // events in.
      seen.push_back({input().keys[1], input().keys['K'], input().cursorX, input().wheel});
      EndFrame();
    }
    EXPECT_EQ(seen, c.seen);
    // A case can end with the button down, as the last one does; a held button would swallow the
    // press of a case after it.
    if (input().keys[1] & kHeld) Vyr::PostWindowInput(Root::APP_KEY_UP, 1, 0);
  }
}

TEST_F(InputStateTest, SourcesArePolledBeforeTheFrameAndEdgesClearedAfterIt) {
  auto* observer = new Observer('P');
  root->InsertObject(observer, Root::UPDATE);
  auto* claiming = new PressingSource('P', true);
  auto* behind = new PressingSource('Q', false);
  // Insertion order matters: the claiming source goes in second and so lands ahead of this one.
  // With the two lines swapped, both sources would be polled.
  root->InsertObject(behind, Root::INPUT_SOURCES);
  root->InsertObject(claiming, Root::INPUT_SOURCES);  // inserted at the front
  EndFrame();
  EXPECT_EQ(observer->seenPressed, std::vector<bool>{true});
  EXPECT_EQ(claiming->polls, 1);
  EXPECT_EQ(behind->polls, 0) << "the first source claimed the frame";
  EXPECT_EQ(input().keys['P'], kHeld);
}

TEST_F(InputStateTest, BlockingHidesInputForTheRestOfTheFrameOnly) {
  Press('A');
  // Blocking hides keys from the queries and leaves the key table as it is, which is why 'A'
  // counts as down again in the next frame without a new press.
  input().blocked = 1;
  EXPECT_FALSE(input().IsKeyPressed('A'));
  EXPECT_FALSE(input().IsKeyDown('A'));
  EXPECT_FALSE(input().IsAnyPressed());
  EXPECT_FALSE(input().IsAnyDown());
  EndFrame();
  // With autoUnblock at 1 the end of the frame lifts the block; at 0, as set further down, it
  // lasts until someone clears it.
  EXPECT_EQ(input().blocked, 0);
  EXPECT_TRUE(input().IsKeyDown('A')) << "nothing of the next frame is hidden";
  Press('B');
  EXPECT_TRUE(input().IsKeyPressed('B'));

  // A screen transition keeps input hidden until it ends.
  input().blocked = 1;
  input().autoUnblock = 0;
  EndFrame();
  EndFrame();
  EXPECT_FALSE(input().IsKeyDown('A'));
  input().blocked = 0;
  input().autoUnblock = 1;
  EXPECT_TRUE(input().IsKeyDown('A'));
}

TEST_F(InputStateTest, MediaKeysAndDoubleClickStatesAreNotAnyKeyDown) {
  input().keys[177] = kHeld;
  input().keys[166] = kHeld;
  input().keys[183] = kHeld;
  EXPECT_FALSE(input().IsAnyDown());
  // An ordinary key shows that the query skips the three codes above and has not gone silent
  // altogether.
  Press('Z');
  EXPECT_TRUE(input().IsAnyDown());
  EXPECT_TRUE(input().IsAnyPressed());
}

TEST_F(InputStateTest, KeyTableHoldsEveryByteCodeAndNothingBeyond) {
  Press(255);
  EXPECT_TRUE(input().IsKeyPressed(255)) << "code 255 has its own byte";
  Press(256);
  Press(-1);
  Release(300);
  EXPECT_FALSE(input().IsKeyPressed(256));
  // Code 255 is still held here, so a -1 wrapped into a byte would read as down.
  EXPECT_FALSE(input().IsKeyDown(-1));
}

TEST_F(InputStateTest, ControllerPressesHideBehindPointerScreens) {
  VyrController pad;
  // The list keeps a plain pointer; being listed is what lets the input state count this pad and
  // clear its edges at the end of the frame.
  input().controllers.push_back(&pad);
  pad.buttons[VyrController::BUTTON_A] = kHeld | kPressed;
  EXPECT_TRUE(pad.IsPressed(VyrController::BUTTON_A));
  EXPECT_TRUE(pad.IsAnyPressed());
  EXPECT_TRUE(input().IsAnyPressed());
  // The pad looks this up in the root's input state: with a pointer screen open its any-button
  // query goes quiet, while a query for one button still answers.
  input().cursorUsers = 1;
  EXPECT_FALSE(pad.IsAnyPressed()) << "a pointer screen takes the pad as the mouse";
  EXPECT_FALSE(input().IsAnyPressed());
  EXPECT_TRUE(pad.IsPressed(VyrController::BUTTON_A)) << "the single button is still seen";
  input().cursorUsers = 0;
  input().blocked = 1;
  EXPECT_FALSE(pad.IsDown(VyrController::BUTTON_A));
  input().blocked = 0;
  EndFrame();
  EXPECT_EQ(pad.buttons[VyrController::BUTTON_A], kHeld);
  EXPECT_FALSE(pad.IsPressed(VyrController::BUTTON_A));
  EXPECT_TRUE(pad.IsAnyDown());
  EXPECT_FALSE(pad.IsPressed(40)) << "no such button";
}

TEST_F(InputStateTest, PadDrivesOrParksTheCursor) {
  VyrController pad;
  pad.leftStickX = 0.5f;
  pad.leftStickY = 0.5f;
  input().activePad = &pad;
  input().padMode = 1;
  input().cursorUsers = 1;
  input().cursorX = input().cursorY = 100;
  // Stick times speed times seconds: 0.5 * 800 * 0.1 = 40 pixels, so x goes from 100 to 140. Stick
  // y grows upwards and screen y downwards, so y drops from 100 to 60.
  input().Update(0.1f);
  EXPECT_EQ(input().cursorX, 140);
  EXPECT_EQ(input().cursorY, 60) << "up on the stick is up on the screen";
  pad.leftStickX = 1;
  pad.leftStickY = -1;
  // A full stick for ten seconds asks for 8000 pixels; the result stops at the edges of the 1000 x
  // 500 area.
  input().Update(10.0f);
  EXPECT_EQ(input().cursorX, 1000) << "kept inside the design area";
  EXPECT_EQ(input().cursorY, 500);
  EXPECT_EQ(input().GetDeviceKind(), InputState::DEVICE_PAD);
  EXPECT_EQ(input().GetDeviceSuffix(), "_pad");

  input().cursorUsers = 0;
  EXPECT_TRUE(input().IsPadOnly());
  EndFrame();
  EXPECT_EQ(input().cursorX, 500);
  EXPECT_EQ(input().cursorY, 250) << "parked in the middle";

  // Moving to the same position keeps pad mode; a real move leaves it.
  root->OnAppEvent(Root::APP_MOUSE_MOVE, input().previousCursorX, input().previousCursorY);
  EXPECT_EQ(input().padMode, 1);
  root->OnAppEvent(Root::APP_MOUSE_MOVE, 10, 20);
  EXPECT_EQ(input().padMode, 0);
  EXPECT_EQ(input().cursorX, 10);
  EXPECT_EQ(input().previousCursorY, 20);
  EXPECT_EQ(input().GetDeviceSuffix(), "");
}

TEST_F(InputStateTest, WheelAndPointerPresenceEvents) {
  input().padMode = 1;
  // Notches add up within a frame, 1 + 1 = 2, and the frame's end sets the sum back to 0. A wheel
  // event also counts as mouse use and ends pad mode.
  root->OnAppEvent(Root::APP_WHEEL, 1, 0);
  root->OnAppEvent(Root::APP_WHEEL, 1, 0);
  EXPECT_FLOAT_EQ(input().wheel, 2.0f);
  EXPECT_EQ(input().padMode, 0);
  EndFrame();
  EXPECT_FLOAT_EQ(input().wheel, 0.0f);
  root->OnAppEvent(Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  EXPECT_TRUE(root->IsCursorOverWindow());
  root->OnAppEvent(Root::APP_CURSOR_OVER_WINDOW, 0, 0);
  EXPECT_FALSE(root->IsCursorOverWindow());
}

TEST_F(InputStateTest, TouchSourceIsLookedUpOncePerSecond) {
  auto* touch = new Vyr::VyrTouchInputSource("touch");
  root->InsertObject(touch, Root::INPUT_SOURCES);
  // The lookup timer starts at 1 second, so the first half second leaves 0.5 and the second brings
  // it to 0, when the source is looked up.
  input().Update(0.5f);
  EXPECT_EQ(input().GetTouchSource(), nullptr) << "not looked up yet";
  input().Update(0.5f);
  EXPECT_EQ(input().GetTouchSource(), touch);
  EXPECT_EQ(input().GetDeviceKind(), InputState::DEVICE_TOUCH);
  EXPECT_EQ(input().GetDeviceSuffix(), "_touch");

  // An active touch is input like a key.
  touch->mouseEmulation = 0;
  EXPECT_FALSE(input().IsAnyDown());
  touch->QueueTouch(Vyr::TouchRecord{Vyr::TOUCH_PRIMARY, 10, 10});
  touch->Poll();
  EXPECT_TRUE(input().IsAnyDown());
  EXPECT_TRUE(input().IsAnyPressed());
  input().blocked = 1;
  EXPECT_FALSE(input().IsAnyDown());
  input().blocked = 0;

  root->RemoveObject(touch);
  // The input state does not keep the source alive: once removed from the root it reads as null at
  // once, without waiting for the next lookup.
  EXPECT_EQ(input().GetTouchSource(), nullptr) << "a weak reference";
  EXPECT_EQ(input().GetDeviceSuffix(), "");
}

TEST_F(InputStateTest, ResetClearsEverythingToItsStartValues) {
  VyrController pad;
  pad.buttons[3] = kHeld;
  input().controllers.push_back(&pad);
  Press('A');
  input().padCursorSpeed = 5;
  input().autoUnblock = 0;
  input().touchLookupTimer = 0.2f;
  input().Reset();
  // The pad's buttons are cleared although the list ends up empty, so Reset() has to visit the
  // pads before it drops them.
  EXPECT_EQ(pad.buttons[3], 0);
  EXPECT_TRUE(input().controllers.empty());
  EXPECT_EQ(input().keys['A'], 0);
  EXPECT_FLOAT_EQ(input().padCursorSpeed, 800.0f);
  EXPECT_EQ(input().autoUnblock, 1);
  EXPECT_FLOAT_EQ(input().touchLookupTimer, 1.0f);
  EXPECT_EQ(input().GetTouchSource(), nullptr);
  EXPECT_EQ(input().GetDeviceKind(), InputState::DEVICE_MOUSE);
}

}  // namespace
