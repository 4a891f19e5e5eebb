/*
 * Moves text between the program and the system clipboard through SDL. Reading and writing both
 * pass through one gate, which refuses while the busy flag is set or video cannot start, and the
 * outcome stays in a shared error code until the next transfer replaces it.
 */
#include "platform/win32/clipboard.h"

#include <SDL2/SDL.h>

#include "platform/win32/window.h"

namespace Win32 {

namespace {
bool g_busy = false;
int g_lastError = kClipboardErrorNone;

// Whether the clipboard can be opened; the reason is kept when it cannot.
bool OpenClipboard() {
  if (g_busy) {
    g_lastError = kClipboardErrorAccessDenied;
    return false;
  }
  if (!EnsureVideo()) {
    g_lastError = kClipboardErrorUnavailable;
    return false;
  }
  return true;
}
}  // namespace

bool GetClipboardText(std::string& text) {
  text.clear();
  if (!OpenClipboard()) return false;
  // Set before looking for text, so a clipboard that opens but is empty returns false with no
  // error code.
  g_lastError = kClipboardErrorNone;
  if (!SDL_HasClipboardText()) return false;
  char* raw = SDL_GetClipboardText();
  if (!raw) return false;
  text = raw;
  // SDL hands over an allocated copy, which must go back through SDL_free.
  SDL_free(raw);
  return !text.empty();
}

bool SetClipboardText(const std::string& text) {
  if (!OpenClipboard()) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    g_lastError = kClipboardErrorUnavailable;
    return false;
  }
  g_lastError = kClipboardErrorNone;
  return true;
}

int GetLastClipboardError() { return g_lastError; }

void SetClipboardBusy(bool busy) { g_busy = busy; }

}  // namespace Win32
