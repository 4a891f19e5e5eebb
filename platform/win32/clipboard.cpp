#include "platform/win32/clipboard.h"

#include <SDL2/SDL.h>

#include "platform/win32/window.h"

namespace Win32 {

bool GetClipboardText(std::string& text) {
  text.clear();
  if (!EnsureVideo() || !SDL_HasClipboardText()) return false;
  char* raw = SDL_GetClipboardText();
  if (!raw) return false;
  text = raw;
  SDL_free(raw);
  return !text.empty();
}

bool SetClipboardText(const std::string& text) { return EnsureVideo() && SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace Win32
