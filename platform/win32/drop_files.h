#pragma once
// Files dropped on a window, delivered as WM_DROPFILES with the drop handle as word parameter.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32/win32_types.h"

namespace Win32 {

constexpr UINT kDropCount = 0xFFFFFFFF;

// A drop of the given names (UTF-8) in drop order.
HDROP CreateDrop(std::vector<std::string> files);
// index kDropCount: the number of files. Otherwise copies the UTF-16 name of file `index` into
// `buffer` (at most size - 1 units and a terminating zero) and returns the units copied; with a
// null buffer returns the name's length without its terminator. 0 for an unknown drop or index.
UINT DragQueryFile(HDROP drop, UINT index, char16_t* buffer, UINT size);
void DragFinish(HDROP drop);
// Number of drops not yet finished (leak checks in tests).
size_t LiveDropCount();

// UTF-8 and UTF-16 conversions used by the layer; malformed input becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace Win32
