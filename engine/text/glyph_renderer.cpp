/*
 * Measures and draws marked-up text as glyphs of the font's texture mixed with inline sprites.
 * Text is read item by item through TextMarkup::ReadItem, and each item's advance moves a pen. The
 * point functions walk the text once and never wrap, while the rectangle functions first cut it
 * into lines with BreakLine, which measuring and drawing share so that their lines agree. The
 * public methods only bundle the sprite table and choose a scale before calling these workers.
 * Measuring passes false to LookupGlyph and drawing passes true; a glyph that is not found counts
 * as a blank of spaceSize_.
 */
#include "engine/text/glyph_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/graphics_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace Vyr {

using TextMarkup::Item;
using TextMarkup::ItemKind;
using TextMarkup::ReadItem;

namespace {

// Null gives null, so the loops that test p against the end need no separate length.
const char* EndOf(const char* text) { return text ? text + std::strlen(text) : nullptr; }

uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24); }

uint32_t ScaledAlpha(uint32_t alpha, float factor) {
  float a = static_cast<float>(alpha) * factor;
  // Written as a negated test so that a NaN also ends as 0. Both limits are applied before the
  // cast, because converting an out-of-range float to an integer is undefined.
  if (!(a > 0)) return 0;
  return a >= 255.0f ? 255u : static_cast<uint32_t>(a);
}

// How far inside a quad a pixel centre must lie to be drawn for certain, in pixels: more than the
// rasteriser's rounding of edges, so that an edge exactly on a centre counts as missing it.
constexpr float kCentreMargin = 1.0f / 64;

// One axis of a quad, [low, high) in drawing coordinates, on the pixel grid given by scale and offset.
// When it spans no pixel centre for certain, it becomes the pixel around the centre nearest its
// middle, whose centre then samples the quad's middle.
bool WidenToPixel(float& low, float& high, float scale, float offset) {
  // An empty or reversed extent is left alone, and a zero scale would divide by zero below.
  if (!(high > low) || scale == 0) return false;
  float a = low * scale + offset, b = high * scale + offset;
  if (a > b) std::swap(a, b);
  // Pixel centres lie on whole numbers here. With scale 1 and offset 0, the extent 2.2 to 3.1
  // holds centre 3 with margin to spare and stays as it is; 2.2 to 2.8 holds none and goes on.
  if (std::ceil(a + kCentreMargin) + kCentreMargin < b) return false;
  // For 2.2 to 2.8 the middle is 2.5, the nearest centre is taken as 3, and the extent becomes 2.5
  // to 3.5. The edges are mapped back to drawing coordinates, where a negative scale swaps them,
  // hence the min and max.
  const float centre = std::floor((a + b) * 0.5f + 0.5f);
  const float first = (centre - 0.5f - offset) / scale, second = (centre + 0.5f - offset) / scale;
  low = std::min(first, second);
  high = std::max(first, second);
  return true;
}

}  // namespace

// ---- shared helpers ----

float GlyphRendererFontHelperBase::Reveal::Next() {
  // Each call uses up one position, so DrawInRect has to call it once for every item that
  // CountVisibleChars counts. Items before the front are fully shown and those after it fade out
  // over the fade length: with front 2.5 and fade 4, item 2 gives 1, item 4 gives 0.625 and item 7
  // gives 0.
  float i = static_cast<float>(index++);
  if (!on) return 1;
  if (fade <= 0) return i <= front ? 1.0f : 0.0f;
  if (front > i) return 1;
  return std::clamp(1.0f - (i - front) / fade, 0.0f, 1.0f);
}

const SpriteInfo* GlyphRendererFontHelperBase::ValidSprite(uint32_t id, const Table& table) {
  // The other methods use the returned entry's texture and sprite record without further tests, so
  // the checks for a table, an id in range, a texture and an existing sprite all belong here. The
  // result points into the caller's table.
  if (id == TextMarkup::kInvalidSprite || !table.entries || id >= table.count) return nullptr;
  const SpriteInfo& entry = table.entries[id];
  if (!entry.texture || entry.sprite >= entry.texture->GetSpriteCount()) return nullptr;
  return &entry;
}

float GlyphRendererFontHelperBase::SpriteRoom(const SpriteInfo& entry) {
  // Takes an entry that ValidSprite accepted. Only the image is scaled, not the padding, and the
  // text's own scale plays no part: a width of 20 at 0.5 with pads of 2 and 3 takes 15.
  return static_cast<float>(entry.texture->GetSprite(entry.sprite).width) * entry.scale + entry.padBefore +
         entry.padAfter;
}

void GlyphRendererFontHelperBase::SetGlyphTexturePointer(Texture* texture) {
  // No reference is counted here; FreeTypeFont::SetTexture takes and releases its own around this
  // call.
  glyphTexture_ = texture;
  glyphTextureAlive_.Assign(texture);
}

void GlyphRendererFontHelperBase::DrawGlyph(const GlyphInfo& glyph, float penX, float penY, float z, uint32_t colour,
                                            float scale, bool scaled, const DX8::PixelMapping2D& grid) {
  Texture* texture = GetGlyphTexture();
  if (!texture) return;
  // Unscaled text is put on whole coordinates so that its texels are not smeared between pixels.
  // Only the drawn position is cut, never the caller's pen, so fractions from inline sprites do
  // not add up to an error.
  const float x = scaled ? penX + glyph.offsetX * scale : std::trunc(penX + glyph.offsetX);
  const float y = scaled ? penY + glyph.offsetY * scale : std::trunc(penY + glyph.offsetY);
  const float size = scaled ? scale : 1.0f;
  // Below the design size a stroke one texel thin (a minus, a bar) may shrink under a pixel and fall
  // between two pixel centres, leaving nothing drawn: such a glyph is stretched over the one pixel
  // nearest it. Glyphs that cover a pixel centre are drawn exactly as placed.
  if (glyph.sprite < texture->GetSpriteCount()) {
    const SpriteRecord& record = texture->GetSprite(glyph.sprite);
    if (grid.valid && record.width > 0 && record.height > 0) {
      // The draw call places the sprite's hot point, so the quad's corner lies back from it by the
      // scaled hot point.
      float left = x - size * record.hotX, top = y - size * record.hotY;
      float right = left + size * record.width, bottom = top + size * record.height;
      // Both axes are computed before the test below, because a short-circuited call would leave
      // the second axis unwidened.
      const bool wider = WidenToPixel(left, right, grid.scaleX, grid.offsetX);
      const bool taller = WidenToPixel(top, bottom, grid.scaleY, grid.offsetY);
      if (wider || taller) {
        // The axes get separate scales, since often just one was stretched. A stroke one texel
        // wide at scale 0.6 becomes a full pixel wide on a 1:1 grid, so sx is 1 while sy stays
        // 0.6. The hot point is added back with the new scales, which puts the corner exactly at
        // left and top.
        const float sx = (right - left) / record.width, sy = (bottom - top) / record.height;
        texture->DrawRotatedScaled(glyph.sprite, left + sx * record.hotX, top + sy * record.hotY, 0, sx, sy, z,
                                   colour);
        return;
      }
    }
  }
  if (scaled)
    texture->DrawRotatedScaled(glyph.sprite, x, y, 0, scale, scale, z, colour);
  else
    texture->DrawSingle(glyph.sprite, x, y, z, colour);
}

void GlyphRendererFontHelperBase::DrawInlineSprite(const SpriteInfo& entry, float penX, float penY, float z,
                                                   uint32_t currentColour, float revealFactor, bool rounded) {
  const SpriteRecord& record = entry.texture->GetSprite(entry.sprite);
  float x = penX + entry.padBefore + record.hotX * entry.scale + entry.offsetX;
  float y = penY - record.hotY * entry.scale + entry.offsetY;
  if (rounded) {
    x = std::trunc(x);
    y = std::trunc(y);
  }
  // A negative entry alpha means that the sprite follows the alpha of the text around it;
  // otherwise its own factor is used. Either one multiplies the alpha already in the entry's
  // colour.
  float factor = entry.alpha >= 0 ? entry.alpha : static_cast<float>(currentColour >> 24) / 255.0f;
  uint32_t alpha = ScaledAlpha(entry.colour >> 24, factor);
  if (revealFactor != 1.0f) alpha = ScaledAlpha(alpha, revealFactor);
  entry.texture->DrawRotatedScaled(entry.sprite, x, y, entry.rotation, entry.scale, entry.scale, z,
                                   WithAlpha(entry.colour, alpha));
}

// Counts what DrawInRect gives a reveal position: code points, blanks among them, backslashes and
// sprites, even sprites missing from the table. Colour items and line breaks do not count. If the
// two disagreed, a reveal would finish too early or too late.
uint32_t GlyphRendererFontHelperBase::CountVisibleChars(const char* text) {
  const char* end = EndOf(text);
  uint32_t n = 0;
  Item item;
  for (const char* p = text; p && p < end; p = item.next) {
    ReadItem(p, end, item);
    if (item.kind == ItemKind::CodePoint || item.kind == ItemKind::Backslash || item.kind == ItemKind::Sprite) ++n;
  }
  return n;
}

// ---- line breaking and measuring ----

GlyphRendererFontHelperBase::LineBreak GlyphRendererFontHelperBase::BreakLine(const char* start, const char* end,
                                                                              float width, bool wrap,
                                                                              uint32_t spriteCount,
                                                                              const SpriteInfo* sprites, float scale) {
  // Walks one line and remembers the latest run of blanks as the place to cut. The width and blank
  // count from before that run are kept with the position after it, so the blanks at a cut belong
  // to neither line. With letters 10 wide, a space of 5 and a width of 35, "ab cd" overflows at d
  // with 45; the line gets width 20 and no blanks, and the next one starts at c.
  const Table table{spriteCount, sprites};
  const float space = static_cast<float>(spaceSize_) * scale;
  LineBreak line;
  float w = 0;
  int32_t k = 0, breaks = 0;
  bool inBlanks = false;
  float candidateWidth = 0;
  int32_t candidateBlanks = 0;
  const char* afterBlank = nullptr;
  Item item;
  const char* p = start;
  while (true) {
    if (p >= end) {
      line.next = end;
      // Blanks at the end of the text or before an explicit break stay in the width and the count,
      // unlike those at a wrap.
      line.width = w;
      line.blanks = k;
      break;
    }
    ReadItem(p, end, item);
    if (item.IsLineBreak()) {
      line.next = item.next;
      line.width = w;
      line.blanks = k;
      line.endedByBreak = true;
      if (item.kind == ItemKind::SpacedLine) line.lineFactor = item.lineFactor;
      break;
    }
    float advance = 0;
    bool solid = false;  // takes room and may be cut
    switch (item.kind) {
      case ItemKind::CodePoint:
        if (const GlyphInfo* glyph = LookupGlyph(item.value, false)) {
          advance = glyph->advance * scale;
          solid = true;
        } else {
          // A code point without a glyph is a blank. Only the first of a run records the
          // candidate, while afterBlank follows the last, so several blanks in a row are skipped
          // together. A blank never triggers the wrap itself, even when it passes the width.
          afterBlank = item.next;
          if (!inBlanks) {
            ++breaks;
            candidateWidth = w;
            candidateBlanks = k;
            inBlanks = true;
          }
          ++k;
          w += space;
        }
        break;
      case ItemKind::Backslash: {
        const GlyphInfo* glyph = LookupGlyph('\\', false);
        advance = glyph ? glyph->advance * scale : space;
        solid = true;
        break;
      }
      case ItemKind::Sprite:
        if (const SpriteInfo* entry = ValidSprite(item.value, table)) {
          advance = SpriteRoom(*entry);
          solid = true;
        } else {
          // A sprite that is not in the table takes no room, yet it parts the blanks before it
          // from those after it.
          inBlanks = false;
        }
        break;
      default:
        break;
    }
    if (solid) {
      w += advance;
      if (wrap && w > width) {
        if (breaks > 0) {
          line.width = candidateWidth;
          line.blanks = candidateBlanks;
          line.next = afterBlank;
        } else {
          // A word longer than the line has no blank to cut at, so it is split before the item
          // that no longer fits, and that item's advance is taken back.
          line.width = w - advance;
          line.blanks = k;
          line.next = item.start;
        }
        // Callers loop from one line's next to the following line, so returning the start
        // unchanged would keep them there for ever.
        if (line.next == start) {
          // The line's first item is wider than the width: it stands alone.
          line.next = item.next;
          line.width = w;
        }
        return line;
      }
      inBlanks = false;
    }
    p = item.next;
  }
  return line;
}

float GlyphRendererFontHelperBase::HeightInRect(const TextRect& rect, uint32_t flags, const char* text, float scale,
                                                float lineSpacing, const Table& table) {
  // The rectangle's width matters only for wrapping, apart from a zero width, which yields no
  // height at all.
  if (rect.right - rect.left == 0 || !text) return 0;
  const char* end = EndOf(text);
  float lines = 0;
  Item item;
  if (flags & TEXT_WRAP) {
    bool lastEnded = false;
    for (const char* p = text; p < end;) {
      LineBreak line = BreakLine(p, end, rect.right - rect.left, true, table.count, table.entries, scale);
      lines += line.lineFactor;
      lastEnded = line.endedByBreak;
      p = line.next;
    }
    // A break at the very end of the text opens one more line, which has no characters and so gets
    // no pass through the loop.
    if (lastEnded) lines += 1;
  } else {
    // Without wrapping only explicit breaks make lines, so the count starts at the first line and
    // grows by one, or by the item's own factor, at each break.
    lines = 1;
    for (const char* p = text; p < end; p = item.next) {
      ReadItem(p, end, item);
      if (item.kind == ItemKind::LineFeed || item.kind == ItemKind::LineEscape) lines += 1;
      if (item.kind == ItemKind::SpacedLine) lines += item.lineFactor;
    }
  }
  // Line spacing applies between lines and not after the last one. Three lines with a spacing of
  // 1.5, a font height of 20 and a bearing of 4 below give (2 * 1.5 + 1) * 20 + 4 = 84 at scale 1.
  return ((lines - 1) * lineSpacing + 1) * scale * static_cast<float>(fontHeight_) +
         static_cast<float>(maxBearingYDown_) * scale;
}

Point2D<float> GlyphRendererFontHelperBase::EndInRect(const TextRect& rect, const char* text, float scale,
                                                      float lineSpacing, const Table& table) {
  float lastWidth = 0, lines = 1;
  const char* end = EndOf(text);
  // The end is computed as wrapped text, whatever flags the text is drawn with. Empty or null text
  // keeps the starting values, which put the end on the first line at the left edge.
  if (rect.right - rect.left != 0 && text && text < end) {
    lines = 0;
    for (const char* p = text; p < end;) {
      LineBreak line = BreakLine(p, end, rect.right - rect.left, true, table.count, table.entries, scale);
      lines += line.lineFactor;
      lastWidth = line.width;
      if (line.endedByBreak) {
        // After a break the end is at the start of a new line. If text follows, the next pass
        // supplies its width; if not, the empty last line is counted here.
        lastWidth = 0;
        if (line.next >= end) lines += 1;
      }
      p = line.next;
    }
  }
  // The end lies one unit right of the last line's width: with left at 10 and a width of 40 it is
  // 51.
  return {rect.left + lastWidth + 1, rect.top + ((lines - 1) * lineSpacing + 1) * static_cast<float>(fontHeight_) * scale -
                                         static_cast<float>(maxBearingYDown_) * scale};
}

float GlyphRendererFontHelperBase::GetTextHeightInRect(const TextRect& rect, float, uint32_t flags, const char* text,
                                                       float lineSpacing, uint32_t spriteCount,
                                                       const SpriteInfo* sprites) {
  // The unnamed float parameter has no influence on the height.
  return HeightInRect(rect, flags, text, 1.0f, lineSpacing, {spriteCount, sprites});
}

float GlyphRendererFontHelperBase::GetTextHeightInRectScaled(const TextRect& rect, float, uint32_t flags,
                                                             const char* text, float scale, float lineSpacing,
                                                             uint32_t spriteCount, const SpriteInfo* sprites) {
  return HeightInRect(rect, flags, text, scale, lineSpacing, {spriteCount, sprites});
}

Point2D<float> GlyphRendererFontHelperBase::GetTextEndInRect(const TextRect& rect, const char* text,
                                                             float lineSpacing, uint32_t spriteCount,
                                                             const SpriteInfo* sprites) {
  return EndInRect(rect, text, 1.0f, lineSpacing, {spriteCount, sprites});
}

Point2D<float> GlyphRendererFontHelperBase::GetTextEndInRectScaled(const TextRect& rect, const char* text,
                                                                   float scale, float lineSpacing,
                                                                   uint32_t spriteCount, const SpriteInfo* sprites) {
  return EndInRect(rect, text, scale, lineSpacing, {spriteCount, sprites});
}

// ---- point layouts ----

void GlyphRendererFontHelperBase::PointRect(TextRect& out, float x, float y, const char* text, float scale,
                                            uint32_t maxChars, const Table& table) {
  // The box starts as one empty line at the pen, so null or empty text still has a height. For y
  // 100, a maxBearingY of -16 and a font height of 20 it runs from 84 to 104, and a line feed
  // moves the bottom on by 30 to 134.
  const float height = static_cast<float>(fontHeight_) * scale;
  out.left = out.right = x;
  out.top = y + static_cast<float>(maxBearingY_) * scale;
  out.bottom = out.top + height;
  if (!text) return;
  const char* end = EndOf(text);
  // A maxChars of 0 means no limit.
  const uint32_t limit = maxChars ? maxChars : kNoLimit;
  float penX = x;
  uint32_t count = 0;
  Item item;
  for (const char* p = text; p < end && count < limit; p = item.next) {
    ReadItem(p, end, item);
    switch (item.kind) {
      case ItemKind::LineFeed:
        penX = x;
        out.bottom += 1.5f * height;
        break;
      case ItemKind::SpacedLine:
        penX = x;
        out.bottom += std::trunc(item.lineFactor * 1.5f * height);
        break;
      case ItemKind::CodePoint:
      case ItemKind::Backslash: {
        const GlyphInfo* glyph = LookupGlyph(item.value, false);
        penX += glyph ? glyph->advance * scale : static_cast<float>(spaceSize_) * scale;
        // The pen returns to x at each break, so the maximum keeps the widest line's end.
        out.right = std::max(out.right, penX);
        ++count;
        break;
      }
      case ItemKind::Sprite:
        if (const SpriteInfo* entry = ValidSprite(item.value, table)) {
          penX += SpriteRoom(*entry);
          out.right = std::max(out.right, penX);
          const SpriteRecord& record = entry->texture->GetSprite(entry->sprite);
          // A sprite taller than the line can raise the top. The test uses y, the first line's
          // position, for a sprite on any line.
          out.top = std::min(out.top, y + entry->offsetY - record.height * entry->scale);
          ++count;
        }
        break;
      default:
        break;
    }
  }
}

void GlyphRendererFontHelperBase::GetTextRect(TextRect& out, float x, float y, const char* text, uint32_t maxChars,
                                              uint32_t spriteCount, const SpriteInfo* sprites) {
  PointRect(out, x, y, text, 1.0f, maxChars, {spriteCount, sprites});
}

void GlyphRendererFontHelperBase::GetTextRectScaled(TextRect& out, float x, float y, const char* text, float scale,
                                                    uint32_t maxChars, uint32_t spriteCount,
                                                    const SpriteInfo* sprites) {
  PointRect(out, x, y, text, scale, maxChars, {spriteCount, sprites});
}

// Follows the same pen steps as PointRect but records where the wanted table entry appears. One
// entry can occur several times in the text, and each occurrence adds a position, in text order.
std::vector<Point2D<float>> GlyphRendererFontHelperBase::PointSprites(float x, float y, const char* text, float scale,
                                                                      const Table& table, uint32_t entryId,
                                                                      uint32_t maxChars) {
  std::vector<Point2D<float>> positions;
  if (!text) return positions;
  const char* end = EndOf(text);
  const uint32_t limit = maxChars ? maxChars : kNoLimit;
  const float height = static_cast<float>(fontHeight_) * scale;
  float penX = x, penY = y;
  uint32_t count = 0;
  Item item;
  for (const char* p = text; p < end && count < limit; p = item.next) {
    ReadItem(p, end, item);
    switch (item.kind) {
      case ItemKind::LineFeed:
        penX = x;
        penY += 1.5f * height;
        break;
      case ItemKind::SpacedLine:
        penX = x;
        penY += item.lineFactor * 1.5f * height;
        break;
      case ItemKind::CodePoint:
      case ItemKind::Backslash: {
        const GlyphInfo* glyph = LookupGlyph(item.value, false);
        penX += glyph ? glyph->advance * scale : static_cast<float>(spaceSize_) * scale;
        ++count;
        break;
      }
      case ItemKind::Sprite:
        if (const SpriteInfo* entry = ValidSprite(item.value, table)) {
          ++count;
          if (item.value == entryId) {
            const SpriteRecord& record = entry->texture->GetSprite(entry->sprite);
            // Taken before the pen moves on, so it is the sprite's own place and not that of the
            // item after it.
            positions.push_back({penX + entry->padBefore + record.hotX * entry->scale,
                                 penY - record.hotY * entry->scale + entry->offsetY});
          }
          penX += SpriteRoom(*entry);
        }
        break;
      default:
        break;
    }
  }
  return positions;
}

std::vector<Point2D<float>> GlyphRendererFontHelperBase::GetSpritePositions(float x, float y, const char* text,
                                                                            uint32_t spriteCount,
                                                                            const SpriteInfo* sprites,
                                                                            uint32_t spriteEntry, uint32_t maxChars) {
  return PointSprites(x, y, text, 1.0f, {spriteCount, sprites}, spriteEntry, maxChars);
}

std::vector<Point2D<float>> GlyphRendererFontHelperBase::GetSpritePositionsScaled(float x, float y, const char* text,
                                                                                  float scale, uint32_t spriteCount,
                                                                                  const SpriteInfo* sprites,
                                                                                  uint32_t spriteEntry,
                                                                                  uint32_t maxChars) {
  return PointSprites(x, y, text, scale, {spriteCount, sprites}, spriteEntry, maxChars);
}

int GlyphRendererFontHelperBase::CountCharsBeyondWidth(float width, const char* text, float scale,
                                                       float letterSpacing, uint32_t spriteCount,
                                                       const SpriteInfo* sprites) {
  // Counts the items whose right end passes the width, measured afresh after each line feed. With
  // a width of 25, letters 10 wide and a spacing of 2, the ends are 10, 22 and 34, so the third
  // letter is the first to count.
  if (!text) return 0;
  const Table table{spriteCount, sprites};
  const char* end = EndOf(text);
  int counted = 0;
  float position = 0;
  bool spriteCounted = false;
  Item item;
  for (const char* p = text; p < end; p = item.next) {
    ReadItem(p, end, item);
    float advance;
    bool isSprite = false;
    switch (item.kind) {
      case ItemKind::LineFeed:
        position = 0;
        spriteCounted = false;
        continue;
      case ItemKind::CodePoint:
      case ItemKind::Backslash: {
        const GlyphInfo* glyph = LookupGlyph(item.value, false);
        advance = glyph ? glyph->advance * scale : static_cast<float>(spaceSize_) * scale;
        break;
      }
      case ItemKind::Sprite: {
        const SpriteInfo* entry = ValidSprite(item.value, table);
        if (!entry) continue;
        advance = SpriteRoom(*entry);
        isSprite = true;
        break;
      }
      default:
        continue;
    }
    // Once a sprite has crossed the width, the items after it count without being measured, until
    // a line feed starts over.
    if (spriteCounted) {
      ++counted;
      continue;
    }
    float endsAt = position + advance;
    if (endsAt > width) {
      ++counted;
      if (isSprite) spriteCounted = true;
    }
    // The spacing is added after the test, so the gap behind a letter cannot push that letter over
    // the width.
    position = endsAt + letterSpacing;
  }
  return counted;
}

// ---- drawing from a point ----

void GlyphRendererFontHelperBase::PointText(float x, float y, float z, const char* text, float scale, bool scaled,
                                            uint32_t colour, uint32_t maxChars, const Table& table) {
  if (!text) return;
  const char* end = EndOf(text);
  const uint32_t limit = maxChars ? maxChars : kNoLimit;
  const float step = 1.5f * static_cast<float>(fontHeight_) * scale;
  float penX = x, penY = y;
  uint32_t current = colour;
  uint32_t count = 0;
  // The mapping is fetched once because z is the same for the whole text; DrawGlyph needs it to
  // find glyphs thinner than a pixel.
  const DX8::PixelMapping2D grid = DX8::CurrentPixelMapping2D(z);
  Item item;
  for (const char* p = text; p < end && count < limit; p = item.next) {
    ReadItem(p, end, item);
    switch (item.kind) {
      case ItemKind::LineFeed:
        penX = x;
        // Unscaled text moves down by whole units, so its lines stay on the same grid as its
        // glyphs.
        penY += scaled ? step : std::trunc(step);
        // A line break uses up one of maxChars here, as a character does.
        ++count;
        break;
      case ItemKind::SpacedLine:
        penX = x;
        penY += scaled ? item.lineFactor * step : std::trunc(item.lineFactor * step);
        ++count;
        break;
      case ItemKind::CodePoint:
      case ItemKind::Backslash:
        // A missing glyph draws nothing but still moves the pen, so the text after it keeps its
        // place.
        if (const GlyphInfo* glyph = LookupGlyph(item.value, true)) {
          DrawGlyph(*glyph, penX, penY, z, current, scale, scaled, grid);
          penX += glyph->advance * scale;
        } else {
          penX += static_cast<float>(spaceSize_) * scale;
        }
        ++count;
        break;
      case ItemKind::Sprite:
        if (const SpriteInfo* entry = ValidSprite(item.value, table)) {
          DrawInlineSprite(*entry, penX, penY, z, current, 1.0f, !scaled);
          penX += SpriteRoom(*entry);
          ++count;
        }
        break;
      case ItemKind::Colour:
        // The escape brings only red, green and blue, and the alpha stays the caller's: 0x80FFFFFF
        // with the value 0xFF0000 becomes 0x80FF0000. With escapes disabled the item is still
        // consumed, so its characters are not drawn as text.
        if (colorEscapesEnabled_) current = (colour & 0xFF000000u) | item.value;
        break;
      case ItemKind::ColourReset:
        if (colorEscapesEnabled_) current = colour;
        break;
      default:
        break;
    }
  }
}

void GlyphRendererFontHelperBase::RenderText(float x, float y, float z, const char* text, uint32_t colour,
                                             uint32_t maxChars, uint32_t spriteCount, const SpriteInfo* sprites) {
  PointText(x, y, z, text, 1.0f, false, colour, maxChars, {spriteCount, sprites});
}

void GlyphRendererFontHelperBase::RenderTextScaled(float x, float y, float z, const char* text, float scale,
                                                   uint32_t colour, uint32_t maxChars, uint32_t spriteCount,
                                                   const SpriteInfo* sprites) {
  PointText(x, y, z, text, scale, true, colour, maxChars, {spriteCount, sprites});
}

// ---- drawing in a rectangle ----

void GlyphRendererFontHelperBase::DrawInRect(const TextRect& rect, float z, uint32_t flags, const char* text,
                                             float scale, bool scaled, uint32_t colour, float lineSpacing,
                                             const Table& table, bool reveal, float progress, uint32_t fadeLength) {
  const float width = rect.right - rect.left;
  // Returning here comes before the clip rectangle is touched, so there is nothing to restore.
  if (width == 0 || !text) return;
  const char* end = EndOf(text);
  const float height = static_cast<float>(fontHeight_) * scale;
  const float bearing = static_cast<float>(maxBearingY_) * scale;
  const float space = static_cast<float>(spaceSize_) * scale;
  const float step = height * lineSpacing;

  float penY;
  // Centring wins if both vertical flags are set. The pen is the first line's baseline: in a
  // rectangle from 0 to 100, with a font height of 20, a bearing of -16 above and 4 below, one
  // line has h 24 and penY 56, so the line fills 40 to 60.
  if (flags & TEXT_VCENTER) {
    float h = HeightInRect(rect, flags, text, scale, lineSpacing, table);
    penY = rect.top + ((rect.bottom - rect.top) - (h - (height + bearing))) * 0.5f - bearing;
  } else if (flags & TEXT_BOTTOM) {
    float h = HeightInRect(rect, flags, text, scale, lineSpacing, table);
    // The last line ends at the bottom edge. In the same rectangle a single line with h 24 gets
    // its pen at 96, leaving 4 for what hangs below the baseline.
    penY = rect.top + (rect.bottom - rect.top) + height - h;
  } else {
    penY = rect.top - bearing;
  }

  auto& state = DX8::GraphicsState;
  bool clip = (flags & TEXT_CLIP) != 0;
  bool hadClip = false;
  float saved[4] = {};
  if (clip) {
    saved[0] = state.clipX1;
    saved[1] = state.clipY1;
    saved[2] = state.clipX2;
    saved[3] = state.clipY2;
    // Horizontal limits of zero stand for no clipping, so there is no earlier rectangle to combine
    // with.
    hadClip = !state.clipPlanesKept && (saved[0] != 0 || saved[2] != 0);
    float x1 = rect.left, y1 = rect.top, x2 = rect.right, y2 = rect.bottom;
    if (hadClip) {
      x1 = std::max(x1, saved[0]);
      y1 = std::max(y1, saved[1]);
      // Limiting the far edge by the near one gives an empty rectangle, not a reversed one, when
      // the two do not meet: text from 0 to 50 inside a clip from 80 to 120 ends as 80 to 80.
      x2 = std::max(x1, std::min(x2, saved[2]));
      y2 = std::max(y1, std::min(y2, saved[3]));
    }
    DX8::SetClipRect(x1, y1, x2, y2);
  }

  Reveal fade;
  if (reveal) {
    fade.on = true;
    fade.fade = static_cast<float>(fadeLength);
    // The front runs from minus the fade length to the number of items, so the first item is still
    // invisible at progress 0 and the last fully shown at 1. With 10 items and a fade of 4 it goes
    // from -4 to 10 and stands at 3 halfway.
    fade.front = progress * (fade.fade + static_cast<float>(CountVisibleChars(text))) - fade.fade;
  }

  const bool wrap = (flags & TEXT_WRAP) != 0;
  // Kept outside the line loop, so a colour set on one line lasts into the next.
  uint32_t current = colour;
  const DX8::PixelMapping2D grid = DX8::CurrentPixelMapping2D(z);
  Item item;
  for (const char* p = text; p < end;) {
    LineBreak line = BreakLine(p, end, width, wrap, table.count, table.entries, scale);
    float blankAdvance = space, offset = 0;
    bool widen = false;
    // The flags are tried in this order and the first one set decides. TEXT_JUSTIFY leaves the
    // last line and lines ended by a break at their natural width, while TEXT_JUSTIFY_ALL
    // stretches those too.
    if (flags & TEXT_JUSTIFY)
      widen = width > line.width && !line.endedByBreak && line.next < end;
    else if (flags & TEXT_JUSTIFY_ALL)
      widen = width > line.width;
    else if (flags & TEXT_CENTER)
      offset = (width - line.width) * 0.5f;
    else if (flags & TEXT_RIGHT)
      offset = width - line.width;
    // The room left over is shared among the blanks that BreakLine counted. A width of 100, a line
    // of 88, 4 blanks and a space of 5 give blanks of 8; a line without blanks keeps its width.
    if (widen && line.blanks > 0) blankAdvance = space + (width - line.width) / static_cast<float>(line.blanks);

    // This line starts at or below the bottom edge and later ones lie lower still, so the walk
    // ends. It leaves only the loop, and the clip is still restored afterwards.
    if (rect.bottom <= penY - height) break;
    // A line whose baseline is above the rectangle is not drawn, but the pen still moves past it.
    if (penY >= rect.top) {
      float penX = rect.left + offset;
      // The range up to line.next includes the blanks dropped at a wrap. They draw nothing
      // visible, but reading them keeps the reveal positions equal to CountVisibleChars.
      for (const char* q = p; q < line.next; q = item.next) {
        ReadItem(q, end, item);
        if (item.IsLineBreak()) break;
        switch (item.kind) {
          case ItemKind::CodePoint:
          case ItemKind::Backslash: {
            // Taken before the glyph is looked up, because a blank uses up a reveal position as
            // well.
            float factor = fade.Next();
            if (const GlyphInfo* glyph = LookupGlyph(item.value, true)) {
              // The faded alpha goes into a copy, so current keeps its full alpha for the next
              // item.
              uint32_t c = fade.on ? WithAlpha(current, ScaledAlpha(current >> 24, factor)) : current;
              DrawGlyph(*glyph, penX, penY, z, c, scale, scaled, grid);
              penX += glyph->advance * scale;
            } else {
              // A backslash without a glyph keeps the plain space, since BreakLine did not count
              // it among the blanks. Widening it as well would push a justified line past the
              // right edge.
              penX += item.kind == ItemKind::CodePoint ? blankAdvance : space;
            }
            break;
          }
          case ItemKind::Sprite: {
            float factor = fade.Next();
            if (const SpriteInfo* entry = ValidSprite(item.value, table)) {
              DrawInlineSprite(*entry, penX, penY, z, current, factor, !scaled);
              penX += SpriteRoom(*entry);
            }
            break;
          }
          case ItemKind::Colour:
            if (colorEscapesEnabled_) current = (colour & 0xFF000000u) | item.value;
            break;
          case ItemKind::ColourReset:
            if (colorEscapesEnabled_) current = colour;
            break;
          default:
            break;
        }
      }
    }
    penY += line.lineFactor * step;
    p = line.next;
  }

  if (clip) {
    // Puts back the exact rectangle found on entry, or switches clipping off with zeros if there
    // was none.
    if (hadClip)
      DX8::SetClipRect(saved[0], saved[1], saved[2], saved[3]);
    else
      DX8::SetClipRect(0, 0, 0, 0);
  }
}

void GlyphRendererFontHelperBase::RenderTextInRect(const TextRect& rect, float z, uint32_t flags, const char* text,
                                                   uint32_t colour, float lineSpacing, uint32_t spriteCount,
                                                   const SpriteInfo* sprites) {
  // Unscaled drawing is more than a scale of 1: the false flag also puts glyphs and inline sprites
  // on whole coordinates.
  DrawInRect(rect, z, flags, text, 1.0f, false, colour, lineSpacing, {spriteCount, sprites}, false, 0, 0);
}

void GlyphRendererFontHelperBase::RenderTextInRectReveal(const TextRect& rect, float z, uint32_t flags,
                                                         const char* text, float progress, uint32_t fadeLength,
                                                         uint32_t colour, float lineSpacing, uint32_t spriteCount,
                                                         const SpriteInfo* sprites) {
  DrawInRect(rect, z, flags, text, 1.0f, false, colour, lineSpacing, {spriteCount, sprites}, true, progress,
             fadeLength);
}

void GlyphRendererFontHelperBase::RenderTextInRectScaled(const TextRect& rect, float z, uint32_t flags,
                                                         const char* text, float scale, uint32_t colour,
                                                         float lineSpacing, uint32_t spriteCount,
                                                         const SpriteInfo* sprites) {
  // With the true flag positions keep their fractions, even at a scale of 1.
  DrawInRect(rect, z, flags, text, scale, true, colour, lineSpacing, {spriteCount, sprites}, false, 0, 0);
}

void GlyphRendererFontHelperBase::RenderTextInRectScaledReveal(const TextRect& rect, float z, uint32_t flags,
                                                               const char* text, float progress, uint32_t fadeLength,
                                                               float scale, uint32_t colour, float lineSpacing,
                                                               uint32_t spriteCount, const SpriteInfo* sprites) {
  DrawInRect(rect, z, flags, text, scale, true, colour, lineSpacing, {spriteCount, sprites}, true, progress,
             fadeLength);
}

}  // namespace Vyr
