#pragma once
// The system clipboard's text (UTF-8).
#include <string>

namespace Win32 {

// Codes of GetLastClipboardError, as the system reports them.
inline constexpr int kClipboardErrorNone = 0;
inline constexpr int kClipboardErrorAccessDenied = 5;
inline constexpr int kClipboardErrorUnavailable = 1;

// False when the clipboard cannot be read or holds no text.
bool GetClipboardText(std::string& text);
bool SetClipboardText(const std::string& text);
// Why the last clipboard call failed; kClipboardErrorNone after a success.
int GetLastClipboardError();
// Tests: the clipboard is held by another program and cannot be opened until released.
void SetClipboardBusy(bool busy);

}  // namespace Win32
