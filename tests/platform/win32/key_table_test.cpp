/*
 * Checks the translation of SDL input into Windows virtual-key codes by three functions: from a
 * key's position alone, from its position together with what the layout types there, and from a
 * mouse button. In all three, 0 stands for no key. Keys and mouse buttons share one range of
 * codes, so a further test makes sure that no scancode lands on a button.
 */
#include "platform/win32/key_table.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Win32;

// Left and right Shift, Ctrl and Alt share one code, as do both Enter keys. Letters and digits use
// their ASCII codes, yet SDL places the 0 key after 9. F1 to F24 run on from 0x70 to 0x87 although
// SDL's scancodes for F12 and F13 are not neighbours. The cases take both ends of such ranges.
TEST(KeyTable, ScancodesBecomeVirtualKeys) {
  struct Case {
    SDL_Scancode scancode;
    uint8_t vk;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, 0x41},           {SDL_SCANCODE_Z, 0x5A},
      {SDL_SCANCODE_1, 0x31},           {SDL_SCANCODE_9, 0x39},
      {SDL_SCANCODE_0, 0x30},           {SDL_SCANCODE_F1, 0x70},
      {SDL_SCANCODE_F12, 0x7B},         {SDL_SCANCODE_F13, 0x7C},
      {SDL_SCANCODE_F24, 0x87},         {SDL_SCANCODE_RETURN, 0x0D},
      {SDL_SCANCODE_KP_ENTER, 0x0D},    {SDL_SCANCODE_ESCAPE, 0x1B},
      {SDL_SCANCODE_BACKSPACE, 0x08},   {SDL_SCANCODE_TAB, 0x09},
      {SDL_SCANCODE_SPACE, 0x20},       {SDL_SCANCODE_LEFT, 0x25},
      {SDL_SCANCODE_UP, 0x26},          {SDL_SCANCODE_RIGHT, 0x27},
      {SDL_SCANCODE_DOWN, 0x28},        {SDL_SCANCODE_PAGEUP, 0x21},
      {SDL_SCANCODE_PAGEDOWN, 0x22},    {SDL_SCANCODE_HOME, 0x24},
      {SDL_SCANCODE_END, 0x23},         {SDL_SCANCODE_INSERT, 0x2D},
      {SDL_SCANCODE_DELETE, 0x2E},      {SDL_SCANCODE_LSHIFT, 0x10},
      {SDL_SCANCODE_RSHIFT, 0x10},      {SDL_SCANCODE_LCTRL, 0x11},
      {SDL_SCANCODE_RCTRL, 0x11},       {SDL_SCANCODE_LALT, 0x12},
      {SDL_SCANCODE_RALT, 0x12},        {SDL_SCANCODE_LGUI, 0x5B},
      {SDL_SCANCODE_CAPSLOCK, 0x14},    {SDL_SCANCODE_KP_0, 0x60},
      {SDL_SCANCODE_KP_9, 0x69},        {SDL_SCANCODE_KP_PLUS, 0x6B},
      {SDL_SCANCODE_KP_MINUS, 0x6D},    {SDL_SCANCODE_KP_PERIOD, 0x6E},
      {SDL_SCANCODE_MINUS, 0xBD},       {SDL_SCANCODE_EQUALS, 0xBB},
      {SDL_SCANCODE_SEMICOLON, 0xBA},   {SDL_SCANCODE_GRAVE, 0xC0},
      {SDL_SCANCODE_COMMA, 0xBC},       {SDL_SCANCODE_PERIOD, 0xBE},
      {SDL_SCANCODE_SLASH, 0xBF},       {SDL_SCANCODE_LEFTBRACKET, 0xDB},
      {SDL_SCANCODE_BACKSLASH, 0xDC},   {SDL_SCANCODE_APOSTROPHE, 0xDE},
      {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_PAUSE, 0x13},
      {SDL_SCANCODE_AUDIOPLAY, 0xB3},   {SDL_SCANCODE_AUDIOMUTE, 0xAD},
      {SDL_SCANCODE_VOLUMEUP, 0xAF},    {SDL_SCANCODE_AC_BACK, 0xA6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.vk) << SDL_GetScancodeName(c.scancode);
}

// A typed Latin letter or digit decides: position Q typing a gives 'A'. A digit position typing a
// symbol keeps its digit, so 6 typing a minus gives '6'. A letter position typing a comma takes
// the comma's key, so M gives VK_OEM_COMMA. SDL's keypad key codes differ from the plain digits,
// so keypad 7 stays VK_NUMPAD0 + 7.
TEST(KeyTable, LettersAndDigitsFollowTheLayoutOtherKeysTheirPosition) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    uint8_t vk;
  };
  // An AZERTY-like layout: A and Q, Z and W trade places, M sits where the US layout has the
  // semicolon and the comma where it has M, the digit row types symbols unshifted.
  const Case cases[] = {
      {SDL_SCANCODE_Q, SDLK_a, 'A'},
      {SDL_SCANCODE_A, SDLK_q, 'Q'},
      {SDL_SCANCODE_W, SDLK_z, 'Z'},
      {SDL_SCANCODE_Z, SDLK_w, 'W'},
      {SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
      {SDL_SCANCODE_M, SDLK_COMMA, VK_OEM_COMMA},
      {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {SDL_SCANCODE_6, SDLK_MINUS, '6'},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_CARET, VK_OEM_4},
      // A layout that types digits on other keys: the digit it types.
      {SDL_SCANCODE_U, SDLK_4, '4'},
      // Keys that type no letter or digit keep their position.
      {SDL_SCANCODE_F5, SDLK_F5, VK_F1 + 4},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, VK_NUMPAD0 + 7},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, VK_SPACE},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
      // A letter's position that types a letter of another script keeps the position's letter.
      {SDL_SCANCODE_F, 0x0430, 'F'},
      // No key code at all: the position.
      {SDL_SCANCODE_W, SDLK_UNKNOWN, 'W'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromKey(c.scancode, c.keycode), c.vk)
        << SDL_GetScancodeName(c.scancode) << " typing " << c.keycode;
}

TEST(KeyTable, UnknownAndOutOfRangeScancodesGiveNoKey) {
  EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
  // A valid scancode that has no virtual key.
  EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_MEMSTORE), 0);
  // Scancodes index from 0 up to SDL_NUM_SCANCODES - 1, so these two are the first values outside
  // on either side.
  EXPECT_EQ(VirtualKeyFromScancode(-1), 0);
  EXPECT_EQ(VirtualKeyFromScancode(SDL_NUM_SCANCODES), 0);
}

// The buttons use codes 1, 2, 4, 5 and 6; a key with one of them would look like a click.
// VK_CANCEL is 3, lies between them and belongs to the keyboard, so it is allowed.
TEST(KeyTable, NoKeyTakesAMouseButtonCode) {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    uint8_t vk = VirtualKeyFromScancode(sc);
    EXPECT_TRUE(vk == 0 || vk > VK_XBUTTON2 || vk == VK_CANCEL) << sc;
  }
}

// SDL counts left, middle, right as 1, 2, 3, while Windows has right as 2 and middle as 4, so the
// number cannot be passed through. X1 and X2 go from 4 and 5 to 5 and 6, because code 3 is no
// button.
TEST(KeyTable, MouseButtonsBecomeTheirVirtualKeys) {
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_MIDDLE), 4);
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_X1), 5);
  EXPECT_EQ(VirtualKeyFromMouseButton(SDL_BUTTON_X2), 6);
  // Numbers below and above the known buttons give no key.
  EXPECT_EQ(VirtualKeyFromMouseButton(0), 0);
  EXPECT_EQ(VirtualKeyFromMouseButton(9), 0);
}

}  // namespace
