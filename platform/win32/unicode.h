#pragma once
// Code points to and from UTF-8 and UTF-16, as the layer's conversions and the engine's text helpers
// both need them. Header only, so that layers below the window code can use it too.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include <utf8.h>

namespace Win32 {

// Appends a code point (at most U+10FFFF) as UTF-8.
inline void AppendUtf8(std::string& out, char32_t cp) { utf8::unchecked::append(cp, std::back_inserter(out)); }

// Appends a code point (at most U+10FFFF) as UTF-16: a surrogate pair above U+FFFF.
inline void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// Decodes the code point that starts at `pos` and moves past it. A malformed sequence (a byte that
// cannot lead, a missing or wrong continuation byte, an overlong form, a surrogate or a value above
// U+10FFFF) answers false and leaves `pos` where it was. Never reads past the end.
inline bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp) {
  const auto lead = static_cast<uint8_t>(text[pos]);
  size_t extra;
  if (lead < 0x80) {
    cp = lead;
    extra = 0;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (pos + extra >= text.size()) return false;
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<uint8_t>(text[pos + k]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

// Decodes the code point that starts at `pos` and moves past it: a unit outside the surrogates, or a
// high surrogate with the low one after it. A lone surrogate answers false and leaves `pos` where it
// was. Never reads past the end.
inline bool DecodeUtf16(std::u16string_view text, size_t& pos, char32_t& cp) {
  const char32_t unit = text[pos];
  if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 &&
      text[pos + 1] <= 0xDFFF) {
    cp = 0x10000 + ((unit - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
    pos += 2;
    return true;
  }
  if (unit >= 0xD800 && unit <= 0xDFFF) return false;
  cp = unit;
  pos += 1;
  return true;
}

}  // namespace Win32
