/*
 * Splits marked-up UTF-8 text into items, one for each ReadItem call, and keeps no state between
 * calls. ReadItem looks at the first byte and, for escapes that carry a value, hands its pointer
 * to a parser that moves it past what it read. A caller walks a text by passing the returned
 * pointer back in until it reaches the end.
 */
#include "engine/text/text_markup.h"

#include <utf8cpp/utf8/core.h>

namespace Vyr::TextMarkup {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One UTF-8 code point, validated; an invalid sequence gives false and consumes one byte.
bool DecodeCodePoint(const char*& p, const char* end, uint32_t& codePoint) {
  const char* it = p;
  uint32_t cp = 0;
  if (utf8::internal::validate_next(it, end, cp) == utf8::internal::UTF8_OK) {
    p = it;
    codePoint = cp;
    return true;
  }
  ++p;
  return false;
}

}  // namespace

// Each leading z adds 74, and the closing character from '0' to 'y' adds 0 to 73, so "z1" gives 74
// + 1 = 75. A closing character outside that range is still consumed.
uint32_t ParseSpriteEscapeId(const char*& p, const char* end) {
  uint32_t zs = 0;
  while (p < end && *p == 'z') {
    ++zs;
    ++p;
  }
  if (p >= end) return kInvalidSprite;
  char c = *p++;
  if (c < '0' || c > 'y') return kInvalidSprite;
  return 74 * zs + static_cast<uint32_t>(c - '0');
}

float ParseLineSkipEscape(const char*& p, const char* end) {
  char d = '0', e = '0';
  if (p < end) d = *p++;
  // The separator is skipped unchecked: "1.5" and "1,5" both give 1.5. Characters missing at the
  // end count as '0'.
  if (p < end) ++p;
  if (p < end) e = *p++;
  return static_cast<float>(d - '0') + static_cast<float>(e - '0') / 10.0f;
}

uint32_t ParseColorEscape(const char*& p, const char* end, uint32_t callerColour) {
  uint32_t rgb = 0;
  for (int i = 0; i < 6 && p < end; ++i) {
    int v = HexValue(*p);
    if (v < 0) break;
    // Digits fill from the top, so a lone "F" gives 0xF00000. The first non-hex character stays
    // unread as ordinary text.
    rgb |= static_cast<uint32_t>(v) << (20 - 4 * i);
    ++p;
  }
  return (callerColour & 0xFF000000u) | rgb;
}

// Needs p < end, as the first byte is read unchecked. At least one byte is consumed, so a caller's
// loop ends.
const char* ReadItem(const char* p, const char* end, Item& item) {
  item = Item{};
  item.start = p;
  if (*p == '\n') {
    item.kind = ItemKind::LineFeed;
    item.next = p + 1;
    return item.next;
  }
  if (*p != '\\') {
    uint32_t cp = 0;
    item.kind = DecodeCodePoint(p, end, cp) ? ItemKind::CodePoint : ItemKind::Ignored;
    item.value = cp;
    item.next = p;
    return p;
  }
  ++p;
  if (p >= end) {
    item.kind = ItemKind::Ignored;
    item.next = p;
    return p;
  }
  char c = *p++;
  switch (c) {
    case 'n':
      item.kind = ItemKind::LineEscape;
      break;
    case 'm':
      item.kind = ItemKind::SpacedLine;
      item.lineFactor = ParseLineSkipEscape(p, end);
      break;
    case '\\':
      item.kind = ItemKind::Backslash;
      item.value = '\\';
      break;
    case '^':
      if (p < end && *p == '^') {
        item.kind = ItemKind::ColourReset;
        ++p;
      } else {
        item.kind = ItemKind::Colour;
        item.value = ParseColorEscape(p, end, 0) & 0x00FFFFFFu;
      }
      break;
    case 's':
      item.kind = ItemKind::Sprite;
      item.value = ParseSpriteEscapeId(p, end);
      break;
    default: {
      // The whole character after the backslash is consumed, however many bytes it has.
      item.kind = ItemKind::Ignored;
      const char* q = p - 1;
      uint32_t ignored = 0;
      // On failure p stays one byte past the backslash.
      if (static_cast<unsigned char>(c) >= 0x80 && DecodeCodePoint(q, end, ignored)) p = q;
      break;
    }
  }
  item.next = p;
  return p;
}

std::string Escape(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    shown += c;
    // ReadItem turns the pair back into one Backslash item.
    if (c == '\\') shown += '\\';
  }
  return shown;
}

}  // namespace Vyr::TextMarkup
