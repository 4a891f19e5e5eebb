#pragma once
// The system clipboard's text (UTF-8).
#include <string>

namespace Win32 {

// False when the clipboard cannot be read or holds no text.
bool GetClipboardText(std::string& text);
bool SetClipboardText(const std::string& text);

}  // namespace Win32
