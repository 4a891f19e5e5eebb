/*
 * Shows message boxes through SDL, or hands the request to an installed handler that answers in
 * their place. ShowMessageBox asks the handler first, then checks for a display, builds the
 * buttons and maps SDL's result to an answer id. The handler is shared state behind a mutex.
 */
#include "platform/win32/message_box.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Win32 {

namespace {

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A null driver counts as not headless, which leaves the decision to the display variables.
bool IsHeadlessDriver(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

uint32_t IconFlags(uint32_t icon) {
  switch (icon) {
    case MB_ICONERROR:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
      return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION:
    case MB_ICONQUESTION:  // SDL has no question icon
      return SDL_MESSAGEBOX_INFORMATION;
    default:
      return 0;
  }
}

// The answer of a box closed without a button.
int ClosedAnswer(uint32_t buttons) {
  // Also picks the button that Escape presses, so closing the box and pressing Escape give the
  // same answer.
  switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

}  // namespace

// OK and Yes share one caption field, since no set holds both: okYesCaption "Save" gives
// Save/Cancel for MB_OKCANCEL and Save/No for MB_YESNO. An unknown set falls back to a single OK.
std::vector<MessageBoxButton> MessageBoxButtons(const MessageBoxRequest& request) {
  auto caption = [](const std::string& given, const char* system) { return given.empty() ? std::string(system) : given; };
  const std::string ok = caption(request.okYesCaption, "OK");
  const std::string yes = caption(request.okYesCaption, "Yes");
  const std::string no = caption(request.noCaption, "No");
  const std::string cancel = caption(request.cancelCaption, "Cancel");
  switch (request.buttons) {
    case MB_OKCANCEL:
      return {{IDOK, ok}, {IDCANCEL, cancel}};
    case MB_YESNO:
      return {{IDYES, yes}, {IDNO, no}};
    case MB_YESNOCANCEL:
      return {{IDYES, yes}, {IDNO, no}, {IDCANCEL, cancel}};
    default:
      return {{IDOK, ok}};
  }
}

// A driver that SDL already runs outranks SDL_VIDEODRIVER, which counts while video is not
// started.
bool CanShowMessageBox() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  if (IsHeadlessDriver(driver)) return false;
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  Handler() = std::move(handler);
}

int ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxHandler handler;
  {
    // The handler is copied out and called after the lock is released, so it may itself call
    // SetMessageBoxHandler without deadlock.
    std::lock_guard<std::mutex> lock(HandlerMutex());
    handler = Handler();
  }
  if (handler) return handler(request);
  if (!CanShowMessageBox()) return 0;

  std::vector<MessageBoxButton> buttons = MessageBoxButtons(request);
  std::vector<SDL_MessageBoxButtonData> data(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    data[i].buttonid = buttons[i].id;
    // SDL gets bare pointers into `buttons`, which must stay unchanged until the box has closed.
    data[i].text = buttons[i].caption.c_str();
    data[i].flags = 0;
    if (i == 0) data[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // With MB_OK the single button takes both flags, so Return and Escape both answer IDOK.
    if (buttons[i].id == ClosedAnswer(request.buttons)) data[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  }
  SDL_MessageBoxData box{};
  box.flags = IconFlags(request.icon);
  box.window = nullptr;
  box.title = request.title.c_str();
  box.message = request.text.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  // SDL reports -1 when the box closes without a button, so a negative id becomes the closed
  // answer.
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return 0;
  return pressed < 0 ? ClosedAnswer(request.buttons) : pressed;
}

}  // namespace Win32
