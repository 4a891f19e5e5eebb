/*
 * Feeds made-up pad states into two input sources, one reading XInput and one reading Steam Input,
 * and checks what arrives in the controllers and in the root's input state. A test changes the
 * feed, calls Poll() to turn it into buttons, sticks and mouse keys, and then updates the input
 * state to clear the one-frame edges. The backends are global, so each fixture installs its own
 * before Attach() and removes it in TearDown(). Both sources write to the same controller list,
 * active pad and key table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/steam_controller.h"
#include "engine/app/steam_input_source.h"
#include "engine/app/x_input_source.h"
#include "engine/app/xbox_controller.h"
#include "platform/xinput/steam_input.h"
#include "platform/xinput/xinput.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::InputState;
using Vyr::KEY_HELD;
using Vyr::KEY_PRESSED;
using Vyr::KEY_RELEASED;
using XInput::XINPUT_GAMEPAD;

class XInputSourceTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    XInput::SetBackend(&feed);
    source = new Vyr::XInputSource("xinput");
    root->InsertObject(source, Vyr::Root::INPUT_SOURCES, 1);
    source->Attach();
  }
  void TearDown() override {
    // The backend points at feed, a member of this fixture, so it has to go before the fixture
    // does.
    XInput::SetBackend(nullptr);
    FreshRootTest::TearDown();
  }
  InputState& Input() { return root->GetInputState(); }
  // One frame of input: a poll, then the end-of-frame edge clearing.
  void Poll() { source->Poll(); }
  // Updates the input state alone; a full Root::Update() would poll the source a second time.
  void EndFrame() { Input().Update(0.016f); }

  XInput::Feed feed;
  Vyr::XInputSource* source = nullptr;
};

TEST_F(XInputSourceTest, AttachAppendsSixteenControllersWithTheirIndexes) {
  ASSERT_EQ(Input().controllers.size(), 16u);
  EXPECT_EQ(source->Controller(9).padIndex, 9u);
  // The shared list points into the source's own controllers, so its entries are good for as long
  // as the source lives.
  EXPECT_EQ(Input().controllers[9], &source->Controller(9));
  EXPECT_FALSE(source->Poll());  // nothing connected
  EXPECT_EQ(Input().activePad, nullptr);
}

TEST_F(XInputSourceTest, SticksReadZeroInTheirDeadZoneAndOneAtFullDeflection) {
  struct Case {
    int16_t lx, ly, rx, ry;
    float leftLength, rightLength;
  } cases[] = {
      {7849, 0, 8689, 0, 0, 0},                    // exactly on the dead zones
      {5000, -5000, -6000, 6000, 0, 0},            // inside, diagonally
      {32767, 0, 0, -32767, 1, 1},                 // full deflection
      {-32768, 0, 0, -32768, 1, 1},                // the longer negative end is clamped
      {30000, 30000, 30000, 30000, 1, 1},          // diagonal beyond the range
      {16308, 0, 16384, 0, (16308 - 7849) / 24918.0f, (16384 - 8689) / 24078.0f},
  };
  // The dead zone works on the stick's length and not on each axis: (5000, -5000) is 7071 long,
  // under 7849, and reads 0. Beyond it the rest is stretched to 0..1, so 16308 gives (16308 -
  // 7849) / (32767 - 7849) = 0.339.
  for (const Case& c : cases) {
    XINPUT_GAMEPAD pad;
    pad.sThumbLX = c.lx;
    pad.sThumbLY = c.ly;
    pad.sThumbRX = c.rx;
    pad.sThumbRY = c.ry;
    feed.Set(0, pad);
    Poll();
    Vyr::XboxController& p = source->Controller(0);
    EXPECT_NEAR(std::hypot(p.leftStickX, p.leftStickY), c.leftLength, 1e-5) << c.lx << "," << c.ly;
    EXPECT_NEAR(std::hypot(p.rightStickX, p.rightStickY), c.rightLength, 1e-5) << c.rx << "," << c.ry;
    if (c.leftLength == 0) {
      EXPECT_TRUE(p.leftStickX == 0 && p.leftStickY == 0);
    }
  }
  // Direction is kept: up is positive.
  XINPUT_GAMEPAD up;
  up.sThumbLY = 32767;
  feed.Set(0, up);
  Poll();
  EXPECT_FLOAT_EQ(source->Controller(0).leftStickY, 1.0f);
  EXPECT_FLOAT_EQ(source->Controller(0).leftStickX, 0.0f);
}

TEST_F(XInputSourceTest, TriggersBelowThirtyReadZeroAndPressNothing) {
  XINPUT_GAMEPAD pad;
  pad.bLeftTrigger = 29;
  pad.bRightTrigger = 30;
  feed.Set(0, pad);
  Poll();
  Vyr::XboxController& p = source->Controller(0);
  EXPECT_EQ(p.leftTrigger, 0);
  EXPECT_EQ(p.rightTrigger, 0);
  EXPECT_EQ(p.buttons[4], 0);
  EXPECT_EQ(p.buttons[5], 0);
  EXPECT_FALSE(source->HadActivity());
  // Values inside the dead range are no activity, so a lightly touched trigger does not switch the
  // root to pad mode.
  EXPECT_EQ(Input().padMode, 0);

  pad.bLeftTrigger = 255;
  pad.bRightTrigger = 142;
  feed.Set(0, pad);
  Poll();
  EXPECT_FLOAT_EQ(p.leftTrigger, 1.0f);
  // The range above 30 is rescaled: (142 - 30) / (255 - 30) = 112 / 225, about 0.498. A value of
  // exactly 30 therefore gives 0.
  EXPECT_FLOAT_EQ(p.rightTrigger, 112 / 225.0f);
  EXPECT_EQ(p.buttons[4], KEY_HELD | KEY_PRESSED);
  EXPECT_EQ(p.buttons[5], KEY_HELD | KEY_PRESSED);
  EXPECT_TRUE(source->HadActivity());
  EXPECT_EQ(Input().padMode, 1);
  EndFrame();

  pad.bLeftTrigger = 10;
  feed.Set(0, pad);
  Poll();
  // 10 is back under the threshold and counts as a release; the right trigger still stands at 142
  // and stays held.
  EXPECT_EQ(p.buttons[4], KEY_RELEASED);
  EXPECT_EQ(p.buttons[5], KEY_HELD);
}

TEST_F(XInputSourceTest, ButtonsMapOntoTheSharedNumbersWithOneFrameEdges) {
  struct Map {
    uint16_t bit;
    int button;
  } maps[] = {{XInput::XINPUT_GAMEPAD_A, 2},           {XInput::XINPUT_GAMEPAD_B, 3},
              {XInput::XINPUT_GAMEPAD_X, 0},           {XInput::XINPUT_GAMEPAD_Y, 1},
              {XInput::XINPUT_GAMEPAD_DPAD_UP, 10},    {XInput::XINPUT_GAMEPAD_DPAD_DOWN, 11},
              {XInput::XINPUT_GAMEPAD_DPAD_LEFT, 8},   {XInput::XINPUT_GAMEPAD_DPAD_RIGHT, 9},
              {XInput::XINPUT_GAMEPAD_START, 12},      {XInput::XINPUT_GAMEPAD_BACK, 13},
              {XInput::XINPUT_GAMEPAD_LEFT_SHOULDER, 7}, {XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER, 6},
              {XInput::XINPUT_GAMEPAD_LEFT_THUMB, 15}, {XInput::XINPUT_GAMEPAD_RIGHT_THUMB, 14}};
  // Uses pad 1 with pad 0 absent, so a gap in the pad numbers must not stop the poll.
  Vyr::XboxController& p = source->Controller(1);
  for (const Map& m : maps) {
    XINPUT_GAMEPAD pad;
    pad.wButtons = m.bit;
    feed.Set(1, pad);
    Poll();
    EXPECT_EQ(p.buttons[m.button], KEY_HELD | KEY_PRESSED) << m.button;
    EndFrame();
    // The same state polled again must not raise a second press edge.
    Poll();
    EXPECT_EQ(p.buttons[m.button], KEY_HELD) << m.button;
    feed.Set(1, XINPUT_GAMEPAD{});
    EndFrame();
    Poll();
    EXPECT_EQ(p.buttons[m.button], KEY_RELEASED) << m.button;
    EndFrame();
  }
}

TEST_F(XInputSourceTest, ASecondPadWithInputTakesOverTheCursor) {
  feed.Set(0, XINPUT_GAMEPAD{});
  feed.Set(1, XINPUT_GAMEPAD{});
  // A connected pad claims the frame even when it is idle.
  EXPECT_TRUE(source->Poll());
  EXPECT_EQ(Input().activePad, &source->Controller(0));  // the first pad seen
  EXPECT_EQ(source->Controller(1).connected, 1);
  XINPUT_GAMEPAD b;
  b.wButtons = XInput::XINPUT_GAMEPAD_B;
  feed.Set(1, b);
  Poll();
  // Activity moves the active pad; being connected is not enough while another pad is active.
  EXPECT_EQ(Input().activePad, &source->Controller(1));
  feed.Disconnect(0);
  Poll();
  EXPECT_EQ(source->Controller(0).connected, 0);
}

TEST_F(XInputSourceTest, TheActivePadIsAMouseOnlyWhileAPointerScreenIsOpenInPadMode) {
  XINPUT_GAMEPAD a;
  a.wButtons = XInput::XINPUT_GAMEPAD_A;
  // No pointer screen: A is only a pad button.
  feed.Set(0, a);
  Poll();
  EXPECT_EQ(Input().keys[1], 0);
  feed.Set(0, XINPUT_GAMEPAD{});
  Poll();
  EndFrame();

  Input().cursorUsers = 1;
  feed.Set(0, a);
  Poll();
  // The pad reaches the left mouse button because a pointer screen is open and the earlier press
  // of A has put the root in pad mode.
  EXPECT_EQ(Input().keys[1], KEY_HELD | KEY_PRESSED);
  EndFrame();
  feed.Set(0, XINPUT_GAMEPAD{});
  Poll();
  EXPECT_EQ(Input().keys[1], KEY_RELEASED);
  EndFrame();
  // A second press within the double-click time is a double click.
  feed.Set(0, a);
  Poll();
  // The double click has a key code of its own, with its own press and release edges.
  EXPECT_EQ(Input().keys[InputState::kLeftDoubleClick], KEY_HELD | KEY_PRESSED);
  feed.Set(0, XINPUT_GAMEPAD{});
  EndFrame();
  Poll();
  EXPECT_EQ(Input().keys[InputState::kLeftDoubleClick], KEY_RELEASED);

  XINPUT_GAMEPAD y;
  y.wButtons = XInput::XINPUT_GAMEPAD_Y;
  feed.Set(0, y);
  EndFrame();
  Poll();
  EXPECT_EQ(Input().keys[2], KEY_HELD | KEY_PRESSED);
}

TEST_F(XInputSourceTest, AReleaseOfAWhileInputIsBlockedReachesTheMouseOnceTheBlockEnds) {
  XINPUT_GAMEPAD a;
  a.wButtons = XInput::XINPUT_GAMEPAD_A;
  XINPUT_GAMEPAD b;
  b.wButtons = XInput::XINPUT_GAMEPAD_B;
  // Input from B makes this pad the active one and turns pad mode on before the pointer screen
  // opens, without touching the mouse button.
  feed.Set(0, b);  // the pad in use
  Poll();
  EndFrame();
  Input().cursorUsers = 1;
  feed.Set(0, a);
  Poll();
  EXPECT_EQ(Input().keys[1], KEY_HELD | KEY_PRESSED);
  EndFrame();
  // A screen blocks input every frame until the click has ended: the release waits, not lost.
  Input().blocked = 1;
  // Keeps the block over several frames; at 1 the first EndFrame() would lift it.
  Input().autoUnblock = 0;
  feed.Set(0, XINPUT_GAMEPAD{});
  for (int i = 0; i < 3; ++i) {
    Poll();
    // The pad's A is already up, but the release edge is kept back: sent now, it would be cleared
    // at the end of a frame whose queries are blocked.
    EXPECT_EQ(Input().keys[1], KEY_HELD) << "frame " << i;
    EndFrame();
  }
  Input().blocked = 0;
  Input().cursorUsers = 0;  // the pointer screen has closed meanwhile
  Poll();
  // The release is delivered though the pad no longer acts as a mouse; tying it to cursorUsers
  // would leave the button held.
  EXPECT_EQ(Input().keys[1], KEY_RELEASED);
  EndFrame();
  Poll();
  EXPECT_EQ(Input().keys[1], 0) << "released once";

  // A mouse button the pad did not press is not the pad's to release.
  Input().cursorUsers = 1;
  Input().keys[1] = KEY_HELD;
  // A is up here, so the source has to remember its own presses to know that this button is not
  // its to release.
  Poll();
  EXPECT_EQ(Input().keys[1], KEY_HELD);
}

TEST_F(XInputSourceTest, RumbleScalesStrengthsToMotorSpeeds) {
  feed.Set(2, XINPUT_GAMEPAD{});
  source->Controller(2).Rumble(0.5f, 1.0f);
  // 0.5 * 65535 = 32767.5, cut to 32767. The first argument drives the left motor.
  EXPECT_EQ(feed.Vibration(2).wLeftMotorSpeed, 32767);
  EXPECT_EQ(feed.Vibration(2).wRightMotorSpeed, 65535);
  source->Controller(2).Rumble(2.0f, -1.0f);  // out of range is clamped, never wrapped
  // Unclamped, 2.0 would become 131070 and wrap to 65534 in 16 bits.
  EXPECT_EQ(feed.Vibration(2).wLeftMotorSpeed, 65535);
  EXPECT_EQ(feed.Vibration(2).wRightMotorSpeed, 0);
}

TEST_F(XInputSourceTest, ASourceDestroyedBeforeTheRootLeavesNoControllerBehind) {
  feed.Set(0, XINPUT_GAMEPAD{});
  Poll();
  ASSERT_NE(Input().activePad, nullptr);
  // The controllers go with the source, so removing it must also take their pointers out of the
  // list and clear activePad.
  root->RemoveObject(source);
  EXPECT_TRUE(Input().controllers.empty());
  EXPECT_EQ(Input().activePad, nullptr);
  EndFrame();  // touches every listed controller
}

class SteamInputSourceTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Steam::SetSteamInput(&steam);
    source = new Vyr::SteamInputSource("steaminput");
    // Place 0 puts it ahead of an XInput source inserted at 1, which decides who is asked first.
    root->InsertObject(source, Vyr::Root::INPUT_SOURCES, 0);
    source->Attach();
    source->SetActionSet("Menu");
  }
  void TearDown() override {
    Steam::SetSteamInput(nullptr);
    // One test installs a feed that lives on its stack; it is gone by now, so the global pointer
    // to it must be cleared.
    XInput::SetBackend(nullptr);
    FreshRootTest::TearDown();
  }
  InputState& Input() { return root->GetInputState(); }
  Steam::SteamInputFeed steam;
  Vyr::SteamInputSource* source = nullptr;
};

TEST_F(SteamInputSourceTest, WithoutTheInterfaceNothingIsAttachedOrPolled) {
  Steam::SetSteamInput(nullptr);
  Vyr::StrongRef<Vyr::SteamInputSource> other(new Vyr::SteamInputSource());
  size_t before = Input().controllers.size();
  other->Attach();
  EXPECT_EQ(Input().controllers.size(), before);
  EXPECT_FALSE(other->Poll());
}

TEST_F(SteamInputSourceTest, ActionsFillButtonsSticksAndTriggers) {
  steam.Connect(0, 501);
  steam.SetDigital(501, "PAD_RT", true);
  steam.SetDigital(501, "PAD_GENERIC_3", true);
  steam.SetDigital(501, "PAD_DIR_U", true);
  steam.SetAnalog(501, "Move", 0.25f, -0.5f);
  steam.SetAnalog(501, "Camera", 1.0f, 1.0f, false);  // inactive reads as zero
  steam.SetAnalog(501, "LTrig", 0.75f, 0);
  EXPECT_TRUE(source->Poll());
  Vyr::VyrSteamController& p = source->Controller(0);
  EXPECT_EQ(p.handle, 501u);
  EXPECT_EQ(p.connected, 1);
  EXPECT_EQ(p.buttons[5], KEY_HELD | KEY_PRESSED);
  EXPECT_EQ(p.buttons[19], KEY_HELD | KEY_PRESSED);
  EXPECT_EQ(p.buttons[10], KEY_HELD | KEY_PRESSED);
  EXPECT_EQ(p.buttons[4], 0);
  // Stick values are passed on as they come, with no dead zone taken off here.
  EXPECT_FLOAT_EQ(p.leftStickX, 0.25f);
  EXPECT_FLOAT_EQ(p.leftStickY, -0.5f);
  EXPECT_EQ(p.rightStickX, 0);
  EXPECT_FLOAT_EQ(p.leftTrigger, 0.75f);
  EXPECT_TRUE(source->HadActivity());
  EXPECT_EQ(Input().activePad, &p);
  EXPECT_EQ(steam.activeSets[501], source->GetActionSetHandle());

  steam.ClearActions(501);
  // Clears the press edge, so the poll after it shows the release flag alone.
  Input().Update(0.016f);
  source->Poll();
  EXPECT_EQ(p.buttons[5], KEY_RELEASED);
  EXPECT_FALSE(source->HadActivity());
  steam.Disconnect(0);
  // With no pad left the frame is free for other sources, and the controller's handle goes back to
  // 0.
  EXPECT_FALSE(source->Poll());
  EXPECT_EQ(p.connected, 0);
  EXPECT_EQ(p.handle, 0u);
}

TEST_F(SteamInputSourceTest, AnExtraPadReloadsTheActionSetAndHandlesOnce) {
  steam.Connect(0, 1);
  source->Poll();
  int sets = steam.actionSetLookups, handles = steam.digitalHandleLookups;
  source->Poll();
  EXPECT_EQ(steam.actionSetLookups, sets);
  steam.Connect(1, 2);
  source->Poll();
  EXPECT_EQ(steam.actionSetLookups, sets + 1);
  // One reload looks up 26 digital actions. It is paid once when a pad is added and not on the
  // polls after that.
  EXPECT_EQ(steam.digitalHandleLookups, handles + 26);
  source->Poll();
  EXPECT_EQ(steam.actionSetLookups, sets + 1);
}

TEST_F(SteamInputSourceTest, WhileSteamReportsAPadTheXInputSourceIsNotPolled) {
  XInput::Feed feed;
  XInput::SetBackend(&feed);
  auto* xinput = new Vyr::XInputSource("xinput");
  root->InsertObject(xinput, Vyr::Root::INPUT_SOURCES, 1);
  xinput->Attach();
  XINPUT_GAMEPAD b;
  b.wButtons = XInput::XINPUT_GAMEPAD_B;
  feed.Set(0, b);
  steam.Connect(0, 9);
  Activate();
  // Goes through the root and not through Poll(), since it is the root that stops at the first
  // source to claim the frame.
  root->Update(0.016f);
  EXPECT_EQ(xinput->Controller(0).connected, 0);  // never read
  steam.Disconnect(0);
  root->Update(0.016f);
  EXPECT_EQ(xinput->Controller(0).connected, 1);
  // Tests the held bit alone, as the root has already cleared the press edge at the end of this
  // frame.
  EXPECT_TRUE(xinput->Controller(0).buttons[3] & KEY_HELD);
}

TEST_F(SteamInputSourceTest, AAndYActAsMouseButtonsThroughTheRootWhileAPointerScreenIsOpen) {
  steam.Connect(0, 3);
  source->Poll();
  Input().cursorUsers = 1;
  Input().padMode = 1;
  steam.SetDigital(3, "PAD_A", true);
  source->Poll();
  EXPECT_EQ(Input().keys[1], KEY_HELD | KEY_PRESSED);
  EXPECT_EQ(Input().padMode, 1);  // the mouse press clears it, the pad press sets it again
  Input().Update(0.016f);
  steam.SetDigital(3, "PAD_A", false);
  steam.SetDigital(3, "PAD_Y", true);
  // One poll handles both changes: the release of A and the press of Y land in the same frame on
  // different mouse keys.
  source->Poll();
  EXPECT_EQ(Input().keys[1], KEY_RELEASED);
  EXPECT_EQ(Input().keys[2], KEY_HELD | KEY_PRESSED);
}

TEST_F(SteamInputSourceTest, RumbleScalesLikeTheXInputPads) {
  steam.Connect(0, 44);
  // Binds handle 44 to controller 0, which is where the rumble is then sent.
  source->Poll();
  source->Controller(0).Rumble(0.5f, 1.0f);
  EXPECT_EQ(steam.vibrations[44].left, 32767);
  EXPECT_EQ(steam.vibrations[44].right, 65535);
}

}  // namespace
