/*
 * Translates SDL keys and mouse buttons into virtual-key codes. A table indexed by scancode is
 * built once and gives the code of a key's position; the keycode lookup tries the layout's letters
 * and digits first, falls back to that table, and then corrects letter positions that type
 * punctuation.
 */
#include "platform/win32/key_table.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

#include <array>

namespace Win32 {

namespace {

// Keys map by position (US layout names), the way the engine's key bindings expect them.
struct KeyTable {
  // Starts zeroed, so a scancode that nothing below fills answers 0, meaning no code.
  std::array<uint8_t, SDL_NUM_SCANCODES> vk{};

  KeyTable() {
    // Letters are consecutive in both numberings, so one offset serves: i = 2 maps SDL_SCANCODE_C
    // to 0x43.
    for (int i = 0; i < 26; ++i) vk[SDL_SCANCODE_A + i] = static_cast<uint8_t>(VK_A + i);
    // SDL numbers the digit row 1..9 then 0.
    for (int i = 0; i < 9; ++i) vk[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(VK_0 + 1 + i);
    vk[SDL_SCANCODE_0] = VK_0;
    for (int i = 0; i < 12; ++i) vk[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(VK_F1 + i);
    // SDL's scancodes for F13 to F24 do not follow directly on F12, hence a second loop, while the
    // virtual keys run on: F13 is 0x70 + 12 = 0x7C and F24 is 0x87.
    for (int i = 0; i < 12; ++i) vk[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(VK_F1 + 12 + i);
    // The keypad is also numbered 1..9 then 0 in SDL, so keypad 5 (i = 4) becomes 0x60 + 1 + 4 =
    // 0x65 and 0 is set apart.
    for (int i = 0; i < 9; ++i) vk[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(VK_NUMPAD0 + 1 + i);
    vk[SDL_SCANCODE_KP_0] = VK_NUMPAD0;

    // Several scancodes may share one code, as the three Return keys do, so the table cannot be
    // inverted to find the key that was pressed.
    const std::pair<SDL_Scancode, uint8_t> named[] = {
        {SDL_SCANCODE_RETURN, VK_RETURN},
        {SDL_SCANCODE_RETURN2, VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_BACKSPACE, VK_BACK},
        {SDL_SCANCODE_TAB, VK_TAB},
        {SDL_SCANCODE_SPACE, VK_SPACE},
        {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
        {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
        {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
        {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
        {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
        {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
        {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
        {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
        {SDL_SCANCODE_GRAVE, VK_OEM_3},
        {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
        {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
        {SDL_SCANCODE_SLASH, VK_OEM_2},
        {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
        {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
        {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
        {SDL_SCANCODE_SYSREQ, VK_SNAPSHOT},
        {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
        {SDL_SCANCODE_PAUSE, VK_PAUSE},
        {SDL_SCANCODE_INSERT, VK_INSERT},
        {SDL_SCANCODE_HOME, VK_HOME},
        {SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDL_SCANCODE_DELETE, VK_DELETE},
        {SDL_SCANCODE_END, VK_END},
        {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        {SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDL_SCANCODE_LEFT, VK_LEFT},
        {SDL_SCANCODE_DOWN, VK_DOWN},
        {SDL_SCANCODE_UP, VK_UP},
        {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
        {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
        {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
        {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
        {SDL_SCANCODE_KP_PLUS, VK_ADD},
        {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
        {SDL_SCANCODE_KP_DECIMAL, VK_DECIMAL},
        {SDL_SCANCODE_SEPARATOR, VK_SEPARATOR},
        {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
        {SDL_SCANCODE_APPLICATION, VK_APPS},
        {SDL_SCANCODE_MENU, VK_APPS},
        {SDL_SCANCODE_EXECUTE, VK_EXECUTE},
        {SDL_SCANCODE_HELP, VK_HELP},
        {SDL_SCANCODE_SELECT, VK_SELECT},
        {SDL_SCANCODE_CANCEL, VK_CANCEL},
        {SDL_SCANCODE_CLEAR, VK_CLEAR},
        {SDL_SCANCODE_KP_CLEAR, VK_CLEAR},
        {SDL_SCANCODE_SLEEP, VK_SLEEP},
        // The engine knows no left/right variants in key messages.
        {SDL_SCANCODE_LCTRL, VK_CONTROL},
        {SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDL_SCANCODE_LALT, VK_MENU},
        {SDL_SCANCODE_RALT, VK_MENU},
        {SDL_SCANCODE_LGUI, VK_LWIN},
        {SDL_SCANCODE_RGUI, VK_RWIN},
        {SDL_SCANCODE_MUTE, VK_VOLUME_MUTE},
        {SDL_SCANCODE_AUDIOMUTE, VK_VOLUME_MUTE},
        {SDL_SCANCODE_VOLUMEDOWN, VK_VOLUME_DOWN},
        {SDL_SCANCODE_VOLUMEUP, VK_VOLUME_UP},
        {SDL_SCANCODE_AUDIONEXT, VK_MEDIA_NEXT_TRACK},
        {SDL_SCANCODE_AUDIOPREV, VK_MEDIA_PREV_TRACK},
        {SDL_SCANCODE_AUDIOSTOP, VK_MEDIA_STOP},
        {SDL_SCANCODE_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE},
        {SDL_SCANCODE_MEDIASELECT, VK_LAUNCH_MEDIA_SELECT},
        {SDL_SCANCODE_MAIL, VK_LAUNCH_MAIL},
        {SDL_SCANCODE_WWW, VK_BROWSER_HOME},
        {SDL_SCANCODE_AC_HOME, VK_BROWSER_HOME},
        {SDL_SCANCODE_AC_SEARCH, VK_BROWSER_SEARCH},
        {SDL_SCANCODE_AC_BACK, VK_BROWSER_BACK},
        {SDL_SCANCODE_AC_FORWARD, VK_BROWSER_FORWARD},
        {SDL_SCANCODE_AC_STOP, VK_BROWSER_STOP},
        {SDL_SCANCODE_AC_REFRESH, VK_BROWSER_REFRESH},
        {SDL_SCANCODE_AC_BOOKMARKS, VK_BROWSER_FAVORITES},
        {SDL_SCANCODE_COMPUTER, VK_LAUNCH_APP1},
        {SDL_SCANCODE_APP1, VK_LAUNCH_APP1},
        {SDL_SCANCODE_CALCULATOR, VK_LAUNCH_APP2},
        {SDL_SCANCODE_APP2, VK_LAUNCH_APP2},
    };
    // Rows are applied in order after the loops above, so a row naming a scancode already filled
    // would replace its code.
    for (const auto& [scancode, code] : named) vk[scancode] = code;
  }
};

const KeyTable& Table() {
  // Built on the first lookup and constant afterwards; the language makes this initialisation
  // happen once even if threads race to it.
  static const KeyTable table;
  return table;
}

}  // namespace

uint8_t VirtualKeyFromScancode(int scancode) {
  // Must precede the cast below, which would turn a negative scancode into a huge index.
  // SDL_NUM_SCANCODES is the array's size, so it is already out of range.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return Table().vk[static_cast<size_t>(scancode)];
}

uint8_t VirtualKeyFromKey(int scancode, int32_t keycode) {
  // The layout wins for letters: on a French keyboard the key at the US Q position has keycode 'a'
  // and gives VK_A, not the code for Q.
  if (keycode >= 'a' && keycode <= 'z') return static_cast<uint8_t>(VK_A + (keycode - 'a'));
  // Only keys whose keycode is a plain digit match. Keypad digits have keycodes of their own in
  // SDL and so keep their VK_NUMPAD codes by position, as does a digit-row key that types a symbol
  // unshifted, which keeps its digit.
  if (keycode >= '0' && keycode <= '9') return static_cast<uint8_t>(VK_0 + (keycode - '0'));
  uint8_t byPosition = VirtualKeyFromScancode(scancode);
  // 0x41 to 0x5A are the letter codes. A position outside them, including 0 for an unknown
  // scancode, is returned as it stands, so the switch below sees letter positions only.
  if (byPosition < VK_A || byPosition > VK_A + 25) return byPosition;
  // A letter's position that types punctuation in this layout (the comma where the US layout has
  // M) is that punctuation's key: its position's letter is typed by another key.
  switch (keycode) {
    case ',': return VK_OEM_COMMA;
    case '.': return VK_OEM_PERIOD;
    case ';': return VK_OEM_1;
    case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    case '\'': return VK_OEM_7;
    case '-': return VK_OEM_MINUS;
    case '=': return VK_OEM_PLUS;
    // Anything else on a letter position keeps the US letter: with a Cyrillic layout the keycode
    // is neither a Latin letter nor listed here, so the key at the US F position still gives 0x46.
    default: return byPosition;
  }
}

uint8_t VirtualKeyFromMouseButton(int button) {
  // The numberings differ in order, so no offset would do: SDL's middle is 2 and right is 3, while
  // VK_RBUTTON is 2, VK_MBUTTON is 4 and 3 is VK_CANCEL.
  switch (button) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    case SDL_BUTTON_X1: return VK_XBUTTON1;
    case SDL_BUTTON_X2: return VK_XBUTTON2;
    default: return 0;
  }
}

}  // namespace Win32
