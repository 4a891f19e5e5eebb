/*
 * Checks the XInput calls and the Steam Input classes, partly against feeds whose pads the test
 * sets by hand and partly over SDL with no pad or a virtual one. With no back end set, the XInput
 * calls read SDL's controllers. The back end and the Steam Input object are process-wide pointers
 * to objects the tests own, so each is set back to null before its object dies.
 */
#include "platform/xinput/xinput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/xinput/steam_input.h"

namespace {

using namespace XInput;

class XInputFeedTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBackend(&feed); }
  void TearDown() override { SetBackend(nullptr); }
  Feed feed;
};

TEST_F(XInputFeedTest, SlotsAnswerOnlyWhenConnectedAndBelowFour) {
  XINPUT_STATE state;
  EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
  XINPUT_GAMEPAD pad;
  pad.wButtons = XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT;
  pad.sThumbLY = -1234;
  pad.bRightTrigger = 200;
  feed.Set(2, pad);
  ASSERT_EQ(XInputGetState(2, &state), ERROR_SUCCESS);
  EXPECT_EQ(state.Gamepad.wButtons, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT);
  EXPECT_EQ(state.Gamepad.sThumbLY, -1234);
  EXPECT_EQ(state.Gamepad.bRightTrigger, 200);
  DWORD packet = state.dwPacketNumber;
  // The same values again still raise the packet number, so a new number means a new Set and not
  // necessarily a changed pad.
  feed.Set(2, pad);
  XInputGetState(2, &state);
  EXPECT_GT(state.dwPacketNumber, packet);
  // Indexes 4 to 15 never answer, whatever the back end.
  for (DWORD i = XUSER_MAX_COUNT; i < 16; ++i) EXPECT_EQ(XInputGetState(i, &state), ERROR_DEVICE_NOT_CONNECTED);
  // Slot 0 is empty here, so the null pointer has to be noticed before the missing pad.
  EXPECT_EQ(XInputGetState(0, nullptr), ERROR_BAD_ARGUMENTS);
  feed.Disconnect(2);
  EXPECT_EQ(XInputGetState(2, &state), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(XInputFeedTest, VibrationReachesOnlyConnectedPads) {
  XINPUT_VIBRATION v{1000, 65535};
  EXPECT_EQ(XInputSetState(1, &v), ERROR_DEVICE_NOT_CONNECTED);
  feed.Set(1, XINPUT_GAMEPAD{});
  EXPECT_EQ(XInputSetState(1, &v), ERROR_SUCCESS);
  EXPECT_EQ(feed.Vibration(1).wLeftMotorSpeed, 1000);
  EXPECT_EQ(feed.Vibration(1).wRightMotorSpeed, 65535);
  EXPECT_EQ(XInputSetState(7, &v), ERROR_DEVICE_NOT_CONNECTED);
}

TEST(XInputSdlTest, WithoutPadsEverySlotIsEmpty) {
  XINPUT_STATE state;
  // Needs a machine without a pad, since SDL's real devices are read here.
  for (DWORD i = 0; i < XUSER_MAX_COUNT; ++i) EXPECT_EQ(XInputGetState(i, &state), ERROR_DEVICE_NOT_CONNECTED);
  XINPUT_VIBRATION v{1, 1};
  EXPECT_EQ(XInputSetState(0, &v), ERROR_DEVICE_NOT_CONNECTED);
  Steam::SdlSteamInput sdl;
  Steam::InputHandle_t handles[Steam::STEAM_INPUT_MAX_COUNT];
  EXPECT_EQ(sdl.GetConnectedControllers(handles), 0);
  // The array starts uninitialised, so this zero must have been written by the call.
  EXPECT_EQ(handles[0], 0u);
  EXPECT_FALSE(sdl.GetDigitalActionData(1, sdl.GetDigitalActionHandle("PAD_A")).bActive);
}

// A pad that stays plugged in is asked for its mapping when it comes, not at every read: SDL adds a
// mapping for a virtual pad each time it is asked, which made every frame slower than the last.
TEST(XInputSdlTest, APlugInPadIsOpenedOnceAndReadWithoutGrowingTheMappings) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr);
  // Pressed on the raw joystick; it reaches wButtons only through the controller mapping.
  ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1), 0);
  XINPUT_STATE state;
  ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
  // Counted after the first read, which opens the pad and may add its mapping; the later reads
  // must add none.
  const int mappings = SDL_GameControllerNumMappings();
  for (int frame = 0; frame < 200; ++frame) ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
  EXPECT_EQ(state.Gamepad.wButtons & XINPUT_GAMEPAD_A, XINPUT_GAMEPAD_A);
  EXPECT_EQ(SDL_GameControllerNumMappings(), mappings);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  // The pad was in use until now, so this read has to notice that it is gone and not repeat the
  // last state.
  EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(SteamInputTest, ActionHandlesFollowTheNameTables) {
  Steam::SdlSteamInput sdl;
  // Handles count from 1, which leaves 0 to mean an unknown name. The numbers are fixed here, so
  // reordering the names would break the test.
  EXPECT_EQ(sdl.GetDigitalActionHandle("PAD_X"), 1u);
  EXPECT_EQ(sdl.GetDigitalActionHandle("PAD_GENERIC_9"), 26u);
  EXPECT_EQ(sdl.GetDigitalActionHandle("PAD_NOPE"), 0u);
  EXPECT_EQ(sdl.GetAnalogActionHandle("LTrig"), 4u);
  EXPECT_EQ(sdl.GetActionSetHandle("Menu"), sdl.GetActionSetHandle("Menu"));
  EXPECT_NE(sdl.GetActionSetHandle("Menu"), sdl.GetActionSetHandle("Battle"));

  Steam::SteamInputFeed feed;
  EXPECT_EQ(Steam::SteamInput(), nullptr);
  Steam::SetSteamInput(&feed);
  EXPECT_EQ(Steam::SteamInput(), &feed);
  // The pad in slot 0 gets the handle 77, and the calls after this name it by that handle, not by
  // its slot.
  feed.Connect(0, 77);
  feed.SetDigital(77, "PAD_B", true);
  feed.SetAnalog(77, "Move", 0.5f, -0.25f);
  Steam::InputHandle_t handles[Steam::STEAM_INPUT_MAX_COUNT];
  ASSERT_EQ(feed.GetConnectedControllers(handles), 1);
  EXPECT_EQ(handles[0], 77u);
  EXPECT_TRUE(feed.GetDigitalActionData(77, feed.GetDigitalActionHandle("PAD_B")).bState);
  EXPECT_FALSE(feed.GetDigitalActionData(77, feed.GetDigitalActionHandle("PAD_A")).bState);
  auto move = feed.GetAnalogActionData(77, feed.GetAnalogActionHandle("Move"));
  EXPECT_TRUE(move.bActive);
  EXPECT_FLOAT_EQ(move.y, -0.25f);
  Steam::SetSteamInput(nullptr);
}

}  // namespace
