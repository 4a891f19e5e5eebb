#pragma once
// System message boxes with the program's own button captions, shown through SDL. Without a
// display (no X11 or Wayland session, or the offscreen and dummy video drivers) nothing is shown
// and the call fails at once instead of blocking.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Win32 {

// Button sets.
constexpr uint32_t MB_OK = 0x00;
constexpr uint32_t MB_OKCANCEL = 0x01;
constexpr uint32_t MB_YESNOCANCEL = 0x03;
constexpr uint32_t MB_YESNO = 0x04;
// Icons.
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
// Answers; 0 means no box was shown.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRequest {
  std::string title;
  std::string text;
  uint32_t buttons = MB_OK;  // one of the button sets
  uint32_t icon = 0;         // one of the icons, or 0
  // Captions that replace the system ones: OK and Yes, No, Cancel. Empty keeps the system caption.
  std::string okYesCaption;
  std::string noCaption;
  std::string cancelCaption;
};

// One button of a box as it is shown: its answer id and its caption.
struct MessageBoxButton {
  int id = 0;
  std::string caption;
};

// The buttons a request shows, in order, with the captions applied.
std::vector<MessageBoxButton> MessageBoxButtons(const MessageBoxRequest& request);

// Shows the box and waits for the answer: IDOK, IDCANCEL, IDYES or IDNO; a box closed without a
// button answers IDCANCEL (IDNO for Yes/No). 0 when no box could be shown.
int ShowMessageBox(const MessageBoxRequest& request);

// True when a box can be shown here.
bool CanShowMessageBox();

// Tests install a handler that sees every request instead of a box; null restores the real box.
using MessageBoxHandler = std::function<int(const MessageBoxRequest& request)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace Win32
