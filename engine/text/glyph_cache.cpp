// The TrueType glyph cache: glyphs are rasterised with their shadow, outline and gradient into the
// cells of the font's cache texture on first drawing, and cells are reused least recently used first.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "engine/text/ttf_font.h"

namespace Vyr {

namespace {

// A horizontal run of pixels of one coverage. The coordinates are FreeType's, with y growing
// upwards; RasteriseGlyph flips them when it places the run in the image.
struct Span {
  int x, y, length;
  uint8_t coverage;
};

void CollectSpans(int y, int count, const FT_Span* spans, void* user) {
  auto* out = static_cast<std::vector<Span>*>(user);
  for (int i = 0; i < count; ++i) out->push_back({spans[i].x, y, spans[i].len, spans[i].coverage});
}

// With the direct flag FreeType fills no bitmap but hands its runs to CollectSpans, so a shape can
// be gathered once and then coloured in several layers. Runs are appended to the list, so callers
// pass an empty one.
void RenderSpans(FT_Library library, FT_Outline* outline, std::vector<Span>& out) {
  FT_Raster_Params params{};
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
  params.gray_spans = &CollectSpans;
  params.user = &out;
  FT_Outline_Render(library, outline, &params);
}

uint32_t Alpha(uint32_t colour) { return colour >> 24; }

uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24); }

// The image pixel at (column, row), or null outside the image: nothing is ever written past it.
uint8_t* PixelAt(RgbaImage& image, int column, int row) {
  if (column < 0 || row < 0 || column >= static_cast<int>(image.width) || row >= static_cast<int>(image.height))
    return nullptr;
  return image.pixels + (static_cast<size_t>(row) * image.width + static_cast<size_t>(column)) * 4;
}

// Writing single bytes fixes the order in memory, the colour's low byte first and alpha last,
// whatever the host's byte order.
void SetPixel(uint8_t* pixel, uint32_t colour) {
  pixel[0] = static_cast<uint8_t>(colour);
  pixel[1] = static_cast<uint8_t>(colour >> 8);
  pixel[2] = static_cast<uint8_t>(colour >> 16);
  pixel[3] = static_cast<uint8_t>(colour >> 24);
}

}  // namespace

// The colour channels move towards the new colour by its alpha, while the alphas are added and
// capped at 255. A channel of 100 under a colour of 200 with alpha 128 becomes 150. The pixel's
// own alpha has no say in the mix, so even the colour of a fully transparent pixel shows through,
// which is why GetBackgroundColor matters.
void BlendColorOver(uint8_t* pixel, uint32_t colour) {
  const float a = static_cast<float>(Alpha(colour));
  for (int channel = 0; channel < 3; ++channel) {
    float c = static_cast<float>((colour >> (8 * channel)) & 0xFF);
    float p = pixel[channel];
    pixel[channel] = static_cast<uint8_t>(static_cast<int>((c - p) * a / 255.0f + p));
  }
  pixel[3] = static_cast<uint8_t>(std::min<uint32_t>(pixel[3] + Alpha(colour), 255u));
}

// An end of the list moves only when the entry really is that end, so an entry that is not linked
// leaves the list as it was.
void TTFFreeTypeFontGlyphProvider::Unlink(TTFGlyphEntry* entry) {
  if (entry->older)
    entry->older->newer = entry->newer;
  else if (leastRecent == entry)
    leastRecent = entry->newer;
  if (entry->newer)
    entry->newer->older = entry->older;
  else if (mostRecent == entry)
    mostRecent = entry->older;
  entry->newer = entry->older = nullptr;
}

// The entry must not be in the list: its links are overwritten without mending its neighbours,
// which is why TouchGlyph unlinks first.
void TTFFreeTypeFontGlyphProvider::AppendMostRecent(TTFGlyphEntry* entry) {
  entry->older = mostRecent;
  entry->newer = nullptr;
  if (mostRecent) mostRecent->newer = entry;
  mostRecent = entry;
  if (!leastRecent) leastRecent = entry;
}

void TTFFreeTypeFontGlyphProvider::TouchGlyph(TTFGlyphEntry* entry) {
  if (entry == mostRecent) return;
  Unlink(entry);
  AppendMostRecent(entry);
}

void TTFFreeTypeFontGlyphProvider::ClearEntries() {
  for (auto& [codePoint, entry] : glyphs) delete entry;
  glyphs.clear();
  leastRecent = mostRecent = nullptr;
}

// Chooses the colour, with alpha 0, that lies under the glyph image. Soft edges are blended
// against it, so it follows the lowest layer to keep a foreign tint out of them. Shadow and
// outline together are multiplied per channel and divided by 256: 255 and 128 give 127.
uint32_t TTFFreeTypeFontGlyphProvider::GetBackgroundColor() const {
  uint32_t colour;
  if (shadowX != 0 || shadowY != 0) {
    if (outlineWidth > 0) {
      colour = 0;
      for (int channel = 0; channel < 3; ++channel) {
        uint32_t o = (outlineColor >> (8 * channel)) & 0xFF, s = (shadowColor >> (8 * channel)) & 0xFF;
        colour |= ((o * s) / 256) << (8 * channel);
      }
    } else {
      colour = shadowColor;
    }
  } else {
    colour = outlineWidth > 0 ? outlineColor : primaryColor;
  }
  return colour & 0x00FFFFFFu;
}

// A known glyph can lack a cell, because it was only measured so far or because its cell went to
// another glyph. Measuring is content with the stored metrics, but drawing loads the character
// again, since RasteriseGlyph works on the outline in the face's glyph slot.
TTFGlyphEntry* TTFFreeTypeFontGlyphProvider::FindGlyph(uint32_t codePoint, bool forDrawing) {
  if (codePoint == 32 || !face) return nullptr;
  TTFGlyphEntry* entry = nullptr;
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) {
    entry = it->second;
    if (entry->cell >= 0) {
      TouchGlyph(entry);
      return entry;
    }
    if (!forDrawing) return entry;
  }
  if (FT_Load_Char(face, codePoint, FT_LOAD_NO_BITMAP) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  if (!entry) {
    entry = new TTFGlyphEntry();
    entry->sprite = 0;
    entry->offsetX = static_cast<int16_t>(slot->bitmap_left);
    // FreeType counts bitmap_top upwards from the baseline while y runs down here, hence the sign.
    // The advance is in 1/64 pixels, so 640 becomes 10.
    entry->offsetY = static_cast<int16_t>(-slot->bitmap_top);
    entry->advance = static_cast<int16_t>(slot->advance.x / 64);
    glyphs[codePoint] = entry;
  }
  // Sprite 0 means that none was made yet. A glyph that lost its cell keeps its sprite number, and
  // that record is rewritten when it is drawn again.
  if (entry->sprite == 0 && cacheTexture)
    entry->sprite = static_cast<uint16_t>(cacheTexture->AddSprite(0, 0, static_cast<int>(slot->bitmap.width),
                                                                   static_cast<int>(slot->bitmap.rows)));
  if (forDrawing && !RasteriseGlyph(entry)) return nullptr;
  return entry;
}

bool TTFFreeTypeFontGlyphProvider::RasteriseGlyph(TTFGlyphEntry* entry) {
  // 1. A cell: the next free one, else the least recently used glyph's.
  const int freeAtEntry = freeCells;
  int16_t cell;
  if (freeCells > 0) {
    // Cells are handed out in ascending order: with 64 cells and 64 free the first glyph gets 0,
    // the next 1.
    cell = static_cast<int16_t>(cellCount - freeCells);
    --freeCells;
    AppendMostRecent(entry);
  } else {
    TTFGlyphEntry* oldest = leastRecent;
    if (!oldest || oldest == entry) return Vyr::Fail("Error in glyphs: %d", freeAtEntry);
    // Quads of the cell's former glyph may still wait in the batch: they are drawn before the cell
    // is overwritten, so none of them shows the new glyph.
    auto& state = DX8::GraphicsState;
    if (state.queuedCount > 0 && cacheTexture && cacheTexture->GetDeviceTexture() &&
        state.currentTexture == cacheTexture->GetDeviceTexture())
      DX8::FlushBatch(false);
    cell = oldest->cell;
    // The evicted entry stays in glyphs with cell -1, so its metrics remain at hand and FindGlyph
    // knows to rasterise it again.
    oldest->cell = -1;
    Unlink(oldest);
    AppendMostRecent(entry);
  }
  entry->cell = cell;
  if (cell < 0) return Vyr::Fail("Error in glyphs: %d", freeAtEntry);

  // 2.-4. The body's spans and, with an outline, the stroked border's.
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  FT_Library library = VyrFreeType::Get()->GetLibrary();
  std::vector<Span> body, border;
  RenderSpans(library, &slot->outline, body);
  if (body.empty()) return false;
  if (outlineWidth > 0) {
    FT_Glyph glyph = nullptr;
    // FT_Get_Glyph makes a copy, so stroking leaves the slot's outline as it is. The radius is in
    // 1/64 pixels, 1.5 becoming 96, and the outer border alone gives a grown, filled letter. The
    // stroker replaces the copy in place, so one FT_Done_Glyph frees whichever glyph is left.
    if (FT_Get_Glyph(slot, &glyph) == 0) {
      FT_Stroker stroker = nullptr;
      if (FT_Stroker_New(library, &stroker) == 0) {
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlineWidth * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
        if (glyph->format == FT_GLYPH_FORMAT_OUTLINE)
          RenderSpans(library, &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, border);
        FT_Stroker_Done(stroker);
      }
      FT_Done_Glyph(glyph);
    }
  }

  // 5.-6. Bounds and placement in the glyph image.
  int xmin = body[0].x, xmax = body[0].x + body[0].length - 1, ymin = body[0].y, ymax = body[0].y;
  for (const auto* list : {&body, &border})
    for (const Span& s : *list) {
      xmin = std::min(xmin, s.x);
      xmax = std::max(xmax, s.x + s.length - 1);
      ymin = std::min(ymin, s.y);
      ymax = std::max(ymax, s.y);
    }
  const int pad = static_cast<int>(std::ceil(outlineWidth));
  // Room before the glyph is needed only for a shadow that falls left or up. With a pad of 1 and a
  // shadowX of -3 the shape starts at column 3 and its shadow at column 0.
  const int padX = std::max(pad, -shadowX), padY = std::max(pad, -shadowY);
  auto coverage = [&](const Span& s) { return std::pow(s.coverage / 255.0f, aliasingPower); };
  auto column = [&](int x) { return x - xmin + padX; };
  auto row = [&](int y) { return ymax - y + padY; };

  // 7. Background.
  glyphImage.Fill(GetBackgroundColor());

  // 8. Shadow.
  if ((shadowX != 0 || shadowY != 0) && Alpha(shadowColor) != 0) {
    // As the lowest layer the shadow replaces background pixels outright; with an outline it takes
    // the shape of the grown border.
    for (const Span& s : outlineWidth > 0 ? border : body) {
      uint32_t colour = WithAlpha(shadowColor, static_cast<uint32_t>(Alpha(shadowColor) * coverage(s)));
      for (int i = 0; i < s.length; ++i)
        if (uint8_t* pixel = PixelAt(glyphImage, column(s.x + i) + shadowX, row(s.y) + shadowY))
          SetPixel(pixel, colour);
    }
  }

  // 9. Outline.
  if (outlineWidth > 0 && Alpha(outlineColor) != 0) {
    for (const Span& s : border) {
      uint32_t colour = WithAlpha(outlineColor, static_cast<uint32_t>(Alpha(outlineColor) * coverage(s)));
      for (int i = 0; i < s.length; ++i)
        if (uint8_t* pixel = PixelAt(glyphImage, column(s.x + i), row(s.y))) BlendColorOver(pixel, colour);
    }
  }

  // 10. Body, flat or with a vertical gradient.
  if (Alpha(primaryColor) != 0 || Alpha(secondaryColor) != 0) {
    const bool flat = primaryColor == secondaryColor;
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int descent = static_cast<int>(static_cast<double>(metrics.descender) / 26.6);
    const int lineHeight = std::max(1, static_cast<int>(metrics.height / 64));
    for (const Span& s : body) {
      uint32_t colour = primaryColor;
      if (!flat) {
        // t grows downwards and the curve eases both ends: 0 gives the primary colour, 0.25 a
        // share of 0.125 for the secondary, 0.5 one half and 1 the secondary alone. Alpha runs
        // through the same blend.
        float t = std::clamp(static_cast<float>(row(s.y) + entry->offsetY - descent) / lineHeight, 0.0f, 1.0f);
        float t2 = 2 * t;
        float e = t2 < 1 ? 0.5f * t2 * t2 : -0.5f * ((t2 - 1) * (t2 - 3) - 1);
        colour = 0;
        for (int channel = 0; channel < 4; ++channel) {
          float sc = static_cast<float>((secondaryColor >> (8 * channel)) & 0xFF);
          float pc = static_cast<float>((primaryColor >> (8 * channel)) & 0xFF);
          colour |= (static_cast<uint32_t>(e * sc + (1 - e) * pc) & 0xFF) << (8 * channel);
        }
      }
      colour = WithAlpha(colour, static_cast<uint32_t>(Alpha(colour) * coverage(s)));
      for (int i = 0; i < s.length; ++i)
        if (uint8_t* pixel = PixelAt(glyphImage, column(s.x + i), row(s.y))) BlendColorOver(pixel, colour);
    }
  }

  // 11. Into the cell.
  const int cellX = (cell % columns) * cellWidth, cellY = (cell / columns) * cellHeight;
  if (cacheTexture && cacheTexture->GetDeviceTexture())
    DX8::DrawImageOnTexture(cacheTexture->GetDeviceTexture(), glyphImage, cellX, cellY);

  // 12. The glyph's sprite: its box with padding, kept inside its cell.
  if (cacheTexture && entry->sprite < cacheTexture->GetSpriteCount()) {
    int right = cellX + (xmax - xmin + 1) + pad + std::max(pad, std::abs(shadowX));
    int bottom = cellY + (ymax - ymin + 1) + pad + std::max(pad, std::abs(shadowY));
    // Cutting the box at the cell's edge keeps an oversized glyph from showing part of the next
    // cell.
    right = std::min(right, cellX + cellWidth);
    bottom = std::min(bottom, cellY + cellHeight);
    SpriteRecord& record = cacheTexture->GetSprite(entry->sprite);
    record.composite = 0;
    record.width = static_cast<uint16_t>(std::abs(right - cellX)) & 0x7FFF;
    record.height = static_cast<uint16_t>(std::abs(bottom - cellY));
    // The pad counts twice, once for the border inside the bounds and once for the margin around
    // them: with a pad of 1 and no shadow the hot point is 2.
    record.hotX = static_cast<int16_t>(shadowX < 0 ? 2 * pad - shadowX : 2 * pad);
    record.hotY = static_cast<int16_t>(shadowY < 0 ? 2 * pad - shadowY : 2 * pad);
    const float w = static_cast<float>(cacheTexture->GetWidth()), h = static_cast<float>(cacheTexture->GetHeight());
    record.left = w > 0 ? cellX / w : 0;
    record.right = w > 0 ? right / w : 0;
    record.top = h > 0 ? cellY / h : 0;
    record.bottom = h > 0 ? bottom / h : 0;
  }
  return true;
}

}  // namespace Vyr
