/*
 * Keeps dropped file names as UTF-16 behind a handle and converts between UTF-8 and UTF-16. A
 * handle lives from CreateDrop to DragFinish, which deletes it, so it must be finished once and
 * not queried afterwards.
 */
#include "platform/win32/drop_files.h"

#include <algorithm>
#include <atomic>

#include "platform/win32/unicode.h"

namespace Win32 {

struct DropRecord {
  std::vector<std::u16string> names;
};

namespace {
std::atomic<size_t> g_liveDrops{0};
}  // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    if (DecodeUtf8(text, i, cp)) {
      AppendUtf16(out, cp);
    } else {
      // One bad byte gives one replacement character, and decoding resumes at the byte after it.
      out += u'\uFFFD';
      ++i;
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    if (DecodeUtf16(text, i, cp)) {
      AppendUtf8(out, cp);
    } else {
      AppendUtf8(out, 0xFFFD);
      ++i;
    }
  }
  return out;
}

HDROP CreateDrop(std::vector<std::string> files) {
  auto* drop = new DropRecord;
  for (const std::string& f : files) drop->names.push_back(Utf8ToUtf16(f));
  ++g_liveDrops;
  return drop;
}

UINT DragQueryFile(HDROP drop, UINT index, char16_t* buffer, UINT size) {
  if (!drop) return 0;
  // Tested before the range check, which would otherwise answer 0 for this value.
  if (index == kDropCount) return static_cast<UINT>(drop->names.size());
  if (index >= drop->names.size()) return 0;
  const std::u16string& name = drop->names[index];
  if (!buffer) return static_cast<UINT>(name.size());
  if (size == 0) return 0;
  // One unit is kept for the terminator: a 10-unit name with size 5 copies 4, puts the zero at
  // buffer[4] and returns 4. Size 0 has returned above, since size - 1 would wrap.
  size_t copied = std::min<size_t>(name.size(), size - 1);
  std::copy_n(name.begin(), copied, buffer);
  buffer[copied] = 0;
  return static_cast<UINT>(copied);
}

void DragFinish(HDROP drop) {
  if (!drop) return;
  delete drop;
  --g_liveDrops;
}

size_t LiveDropCount() { return g_liveDrops.load(); }

}  // namespace Win32
