#pragma once
// Reading drawn text: UTF-8 code points and the backslash markup.
//
//   line feed         line break
//   \n                line break in rectangle layouts and line counts; nothing in point layouts
//   \mdce             line break; the next line is lowered by d + e/10 line steps
//   \\                a backslash
//   \^^               back to the caller's colour
//   \^RRGGBB          colour from six hexadecimal digits, the caller's alpha kept
//   \s<id>            inline sprite number <id>: any number of 'z' and one of '0'..'y'
//   \<other>          nothing; a backslash at the end is nothing too
#include <cstdint>
#include <string>

namespace Vyr::TextMarkup {

enum class ItemKind : uint8_t {
  LineFeed,     // byte 10
  LineEscape,   // \n
  SpacedLine,   // \m, lineFactor holds d + e/10
  Backslash,    // \\ .
  ColourReset,  // \^^
  Colour,       // \^ with digits, value holds 0xRRGGBB
  Sprite,       // \s, value holds the id or kInvalidSprite
  Ignored,      // any other escape, and a byte that is not valid UTF-8
  CodePoint,    // value holds the code point
};

constexpr uint32_t kInvalidSprite = 0xFFFFFFFFu;

struct Item {
  ItemKind kind = ItemKind::Ignored;
  uint32_t value = 0;
  float lineFactor = 1;
  const char* start = nullptr;
  const char* next = nullptr;
  bool IsLineBreak() const {
    return kind == ItemKind::LineFeed || kind == ItemKind::LineEscape || kind == ItemKind::SpacedLine;
  }
};

// Reads the item at `p` (p < end) and returns where the next one starts. Never reads at or past
// `end`.
const char* ReadItem(const char* p, const char* end, Item& item);

// The parsers of the escapes, each given the position after its two escape characters; they
// advance `p` past what they consume and never beyond `end`.
// A sprite id: 74 for each leading 'z' plus the final character's distance from '0'; kInvalidSprite
// when the final character is outside '0'..'y' or missing.
uint32_t ParseSpriteEscapeId(const char*& p, const char* end);
// d + e/10 from the three characters d, any, e, computed from their codes; missing ones read as '0'.
float ParseLineSkipEscape(const char*& p, const char* end);
// Up to six hexadecimal digits fill red, green and blue, high nibble first; digits that are missing
// are 0. The result carries the caller's alpha.
uint32_t ParseColorEscape(const char*& p, const char* end, uint32_t callerColour);

// `text` with every backslash doubled: a text from outside (a name, a downloaded text) is drawn as
// written and never starts an escape.
std::string Escape(const std::string& text);

}  // namespace Vyr::TextMarkup
