// Reading the markup, breaking lines and measuring text.
#include <cstring>

#include "engine/text/text_markup.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using Vyr::TextMarkup::Item;
using Vyr::TextMarkup::ItemKind;
using Vyr::TextMarkup::kInvalidSprite;

struct EscapeCase {
  const char* text;
  ItemKind kind;
  uint32_t value;
  size_t consumed;
  float lineFactor;
};

TEST(TextMarkup, EachEscapeIsReadWholeAndNeverPastTheEnd) {
  const EscapeCase cases[] = {
      {"\n", ItemKind::LineFeed, 0, 1, 1},
      {"\\n", ItemKind::LineEscape, 0, 2, 1},
      {"\\m1.5x", ItemKind::SpacedLine, 0, 5, 1.5f},
      {"\\m2", ItemKind::SpacedLine, 0, 3, 2.0f},  // cut short: the missing digit reads as 0
      {"\\\\", ItemKind::Backslash, '\\', 2, 1},
      {"\\^^", ItemKind::ColourReset, 0, 3, 1},
      {"\\^FF8000!", ItemKind::Colour, 0xFF8000, 8, 1},
      {"\\^ff", ItemKind::Colour, 0xFF0000, 4, 1},     // fewer digits leave the rest 0
      {"\\^12ab", ItemKind::Colour, 0x12AB00, 6, 1},
      {"\\s0", ItemKind::Sprite, 0, 3, 1},
      {"\\sy", ItemKind::Sprite, 73, 3, 1},
      {"\\sz1", ItemKind::Sprite, 75, 4, 1},
      {"\\szz5", ItemKind::Sprite, 153, 5, 1},
      {"\\sz", ItemKind::Sprite, kInvalidSprite, 3, 1},  // a 'z' at the end: invalid id
      {"\\s{", ItemKind::Sprite, kInvalidSprite, 3, 1},
      {"\\q", ItemKind::Ignored, 0, 2, 1},
      {"\\\xC3\xA9z", ItemKind::Ignored, 0, 3, 1},  // the whole character after the backslash
      {"\\", ItemKind::Ignored, 0, 1, 1},
      {"\xC3\xA9", ItemKind::CodePoint, 0xE9, 2, 1},
      {"\xE2\x82\xAC", ItemKind::CodePoint, 0x20AC, 3, 1},
      {"\xFF" "a", ItemKind::Ignored, 0, 1, 1},  // not UTF-8: skipped, never thrown
      {"\xE2\x82", ItemKind::Ignored, 0, 1, 1},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const char* end = c.text + std::strlen(c.text);
    Item item;
    const char* next = Vyr::TextMarkup::ReadItem(c.text, end, item);
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(next, item.next);
    EXPECT_EQ(static_cast<size_t>(next - c.text), c.consumed);
    if (c.kind == ItemKind::SpacedLine) {
      EXPECT_FLOAT_EQ(item.lineFactor, c.lineFactor);
    } else if (c.kind != ItemKind::Ignored) {
      EXPECT_EQ(item.value, c.value);
    }
  }
}

TEST(TextMarkup, ColourEscapeKeepsTheCallersAlpha) {
  const char* text = "80ff40";
  const char* p = text;
  EXPECT_EQ(Vyr::TextMarkup::ParseColorEscape(p, text + 6, 0x7F123456u), 0x7F80FF40u);
  EXPECT_EQ(p, text + 6);
}

class LayoutTest : public TextTest::TextFixture {
 protected:
  const char* End(const char* text) { return text + std::strlen(text); }
};

struct BreakCase {
  const char* text;
  float width;
  bool wrap;
  size_t next;  // offset of the next line's start
  float lineWidth;
  int blanks;
  bool endedByBreak;
  float factor;
};

TEST_F(LayoutTest, BreakLineCases) {
  MakeSpriteTable();  // entry 0 takes 6 + 2 + 3 = 11
  const BreakCase cases[] = {
      // Two glyphs and a blank that fit exactly: one line.
      {"a b", 25, true, 3, 25, 1, false, 1},
      // One pixel less: the first line is the first glyph alone, without its blank.
      {"a b", 24, true, 2, 10, 0, false, 1},
      // A word wider than the width is cut where it overflows.
      {"abcdef", 25, true, 2, 20, 0, false, 1},
      // A single glyph wider than the width stands alone.
      {"W", 15, true, 1, 20, 0, false, 1},
      {"Wa", 15, true, 1, 20, 0, false, 1},
      // All blanks at a cut are skipped; the last break candidate wins.
      {"ab   cd", 30, true, 5, 20, 0, false, 1},
      {"ab cd ef", 50, true, 6, 45, 1, false, 1},
      // Without wrapping the line runs to the end, trailing blanks included.
      {"abcdef  ", 25, false, 8, 70, 2, false, 1},
      // Line breaks end the line whatever the width.
      {"ab\ncd", 100, true, 3, 20, 0, true, 1},
      {"ab\\ncd", 100, false, 4, 20, 0, true, 1},
      {"ab\\m1.5cd", 100, true, 7, 20, 0, true, 1.5f},
      // Colour escapes and ignored escapes take no room.
      {"a\\^ff0000b\\qc", 30, true, 13, 30, 0, false, 1},
      // An escaped backslash without a glyph is a blank's width but never a break.
      {"a\\\\b", 20, true, 3, 15, 0, false, 1},
      // An inline sprite takes its room; an invalid one takes none.
      {"a\\s0b", 31, true, 5, 31, 0, false, 1},
      {"a\\s0b", 30, true, 4, 21, 0, false, 1},
      {"a\\s9b", 20, true, 5, 20, 0, false, 1},
      // UTF-8 code points are glyphs like any other.
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 25, true, 4, 20, 0, false, 1},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " at " + std::to_string(c.width));
    auto line = font->BreakLine(c.text, End(c.text), c.width, c.wrap, sprites.GetCount(), sprites.GetElements());
    EXPECT_EQ(static_cast<size_t>(line.next - c.text), c.next);
    EXPECT_FLOAT_EQ(line.width, c.lineWidth);
    EXPECT_EQ(line.blanks, c.blanks);
    EXPECT_EQ(line.endedByBreak, c.endedByBreak);
    EXPECT_FLOAT_EQ(line.lineFactor, c.factor);
  }
}

TEST_F(LayoutTest, ScaledBreakingScalesGlyphsButNotInlineSprites) {
  MakeSpriteTable();
  const char* text = "a\\s0b";
  auto line = font->BreakLine(text, End(text), 100, true, 1, sprites.GetElements(), 2.0f);
  EXPECT_FLOAT_EQ(line.width, 20 + 11 + 20);
}

TEST_F(LayoutTest, ABlankInTheGlyphTableIsNoBreakOpportunity) {
  font->Glyphs()[' '] = Vyr::GlyphInfo{1, 0, -8, kSpace};
  const char* text = "ab cd";
  auto line = font->BreakLine(text, End(text), 30, true, 0, nullptr);
  EXPECT_EQ(line.next - text, 3);  // cut inside the text, not at the space
  EXPECT_EQ(line.blanks, 0);
}

TEST_F(LayoutTest, TextHeightInRect) {
  struct Case {
    const char* text;
    uint32_t flags;
    float width;
    float lines;  // the expected line count L
  } cases[] = {
      {"abc", 0, 100, 1},
      {"abc\n", 0, 100, 2},
      {"abc\n", 0x10, 100, 2},
      {"abc", 0x10, 100, 1},
      {"ab\\n\\ncd", 0, 100, 3},
      {"ab\\n\\ncd", 0x10, 100, 3},
      {"ab\\m2.5cd", 0, 100, 3.5f},
      {"ab\\m2.5cd", 0x10, 100, 3.5f},
      {"abc def ghi", 0x10, 40, 3},
      {"abc def ghi", 0, 40, 1},
      {"", 0, 100, 1},
      {"", 0x10, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " flags " + std::to_string(c.flags));
    float h = font->GetTextHeightInRect(Rect(0, 0, c.width, 100), 0, c.flags, c.text, 1.5f, 0, nullptr);
    EXPECT_FLOAT_EQ(h, ((c.lines - 1) * 1.5f + 1) * kHeight + 2);
    float scaled = font->GetTextHeightInRectScaled(Rect(0, 0, c.width * 2, 100), 0, c.flags, c.text, 2.0f, 1.5f, 0,
                                                   nullptr);
    EXPECT_FLOAT_EQ(scaled, ((c.lines - 1) * 1.5f + 1) * 2 * kHeight + 4);
  }
  EXPECT_EQ(font->GetTextHeightInRect(Rect(10, 0, 10, 100), 0, 0, "abc", 1, 0, nullptr), 0);
}

TEST_F(LayoutTest, TextEndInRectFollowsTheLastLine) {
  // Lines "abc" and "de": the end is after "de" on the second line.
  auto end = font->GetTextEndInRect(Rect(5, 20, 45, 100), "abc de", 2.0f, 0, nullptr);
  EXPECT_FLOAT_EQ(end.x, 5 + 20 + 1);
  EXPECT_FLOAT_EQ(end.y, 20 + (1 * 2.0f + 1) * kHeight - 2);
  // A final line break starts an empty line.
  end = font->GetTextEndInRect(Rect(5, 20, 45, 100), "abc\n", 1.0f, 0, nullptr);
  EXPECT_FLOAT_EQ(end.x, 6);
  EXPECT_FLOAT_EQ(end.y, 20 + 2 * kHeight - 2);
  // Empty text, or no width: the first line's start.
  for (auto* text : {"", "abc"}) {
    auto p = font->GetTextEndInRect(Rect(5, 20, *text ? 5 : 45, 100), text, 1.0f, 0, nullptr);
    EXPECT_FLOAT_EQ(p.x, 6);
    EXPECT_FLOAT_EQ(p.y, 20 + kHeight - 2);
  }
  auto scaled = font->GetTextEndInRectScaled(Rect(0, 0, 100, 100), "ab", 3.0f, 1.0f, 0, nullptr);
  EXPECT_FLOAT_EQ(scaled.x, 61);
  EXPECT_FLOAT_EQ(scaled.y, 3 * kHeight - 6);
}

TEST_F(LayoutTest, TextRectOfThePointLayout) {
  Vyr::TextRect r;
  font->GetTextRect(r, 100, 50, "ab cd", 0, 0, nullptr);
  EXPECT_FLOAT_EQ(r.left, 100);
  EXPECT_FLOAT_EQ(r.right, 145);
  EXPECT_FLOAT_EQ(r.top, 50 + kBearing);
  EXPECT_FLOAT_EQ(r.bottom, 50 + kBearing + kHeight);
  // maxChars 3 with a line feed after the second character: three glyphs, the line feed uncounted.
  font->GetTextRect(r, 0, 0, "ab\ncdef", 3, 0, nullptr);
  EXPECT_FLOAT_EQ(r.right, 20);
  EXPECT_FLOAT_EQ(r.bottom, kBearing + kHeight + 1.5f * kHeight);
  // The \n escape does nothing here; \m lowers by the truncated step.
  font->GetTextRect(r, 0, 0, "ab\\ncd\\m1.1e", 0, 0, nullptr);
  EXPECT_FLOAT_EQ(r.right, 40);
  EXPECT_FLOAT_EQ(r.bottom, kBearing + kHeight + 16);
  // An inline sprite raises the top by its height above its offset.
  MakeSpriteTable(2.0f);
  sprites[0].offsetY = -3;
  font->GetTextRect(r, 0, 0, "a\\s0", 0, 1, sprites.GetElements());
  EXPECT_FLOAT_EQ(r.right, 10 + 12 + 5);
  EXPECT_FLOAT_EQ(r.top, -3 - 8);
  font->GetTextRectScaled(r, 0, 0, "ab", 2.0f, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(r.right, 40);
  EXPECT_FLOAT_EQ(r.top, 2 * kBearing);
  EXPECT_FLOAT_EQ(r.bottom, 2 * kBearing + 2 * kHeight);
}

TEST_F(LayoutTest, SpritePositionsOfOneEntry) {
  MakeSpriteTable();
  sprites.Resize(2);  // fresh entries: rebuild both
  for (uint32_t i = 0; i < 2; ++i) {
    sprites[i].SetTexture(glyphs);
    sprites[i].sprite = glyphs->GetSpriteCount() - 1;
    sprites[i].padBefore = 2;
    sprites[i].offsetY = 1;
  }
  auto points = font->GetSpritePositions(10, 100, "a\\s0b\\s1\n\\s0", 2, sprites.GetElements(), 0, 0);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_FLOAT_EQ(points[0].x, 10 + 10 + 2 + 1);
  EXPECT_FLOAT_EQ(points[0].y, 100 - 2 + 1);
  EXPECT_FLOAT_EQ(points[1].x, 10 + 2 + 1);
  EXPECT_FLOAT_EQ(points[1].y, 100 + 15 - 2 + 1);
  // maxChars stops before the second occurrence (line feeds do not count).
  EXPECT_EQ(font->GetSpritePositions(10, 100, "a\\s0b\\s1\n\\s0", 2, sprites.GetElements(), 0, 4).size(), 1u);
  auto scaled = font->GetSpritePositionsScaled(0, 0, "ab\\s0", 2.0f, 2, sprites.GetElements(), 0, 0);
  ASSERT_EQ(scaled.size(), 1u);
  EXPECT_FLOAT_EQ(scaled[0].x, 40 + 2 + 1);
}

TEST_F(LayoutTest, CountCharsBeyondWidth) {
  MakeSpriteTable();
  EXPECT_EQ(font->CountCharsBeyondWidth(25, "abcd", 1, 0, 0, nullptr), 2);   // ends at 30 and 40
  EXPECT_EQ(font->CountCharsBeyondWidth(25, "abcd", 1, 2, 0, nullptr), 2);   // ends at 10, 22, 34, 46
  EXPECT_EQ(font->CountCharsBeyondWidth(25, "ab\ncd", 1, 0, 0, nullptr), 0);  // a line feed restarts
  EXPECT_EQ(font->CountCharsBeyondWidth(25, "ab\\ncd", 1, 0, 0, nullptr), 2);
  EXPECT_EQ(font->CountCharsBeyondWidth(25, "ab", 2, 0, 0, nullptr), 1);
  // Once an inline sprite counted, everything after it on its line counts.
  EXPECT_EQ(font->CountCharsBeyondWidth(25, "ab\\s0\\^ff0000a\nab", 1, 0, 1, sprites.GetElements()), 2);
}

TEST_F(LayoutTest, VisibleCharactersForTheReveal) {
  EXPECT_EQ(font->CountVisibleChars("ab c\\\\\\s0\\sz\n\\^ff0000\\q\\n"), 7u);
  EXPECT_EQ(font->CountVisibleChars(""), 0u);
}

}  // namespace
