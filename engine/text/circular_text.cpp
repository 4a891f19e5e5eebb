// Text laid once around a circle, centred on its top and running clockwise.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/graphics_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "engine/text/glyph_renderer.h"

namespace Vyr {

using TextMarkup::Item;
using TextMarkup::ItemKind;
using TextMarkup::ReadItem;

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// The quad offsets that shear and bend one glyph of curved text, corners in drawing order.
struct CurveOffsets {
  // Corner order is top left, top right, bottom right, bottom left.
  float dx[4];
  float dy[4];
};

// Adds to the corner positions already in the vertices and leaves their other fields alone.
void ApplyCurve(DX8::Vertex* vertices, void* user) {
  const auto* offsets = static_cast<const CurveOffsets*>(user);
  for (int i = 0; i < 4; ++i) {
    vertices[i].x += offsets->dx[i];
    vertices[i].y += offsets->dy[i];
  }
}

}  // namespace

// The arguments of one layout pass, shared by the drawing, measuring and position calls. `rect`
// must be set for the Rect operation. Without a table, sprite items are skipped and take no room.
struct GlyphRendererFontHelperBase::CircleJob {
  CircleOp op;
  float x, y, z, radius, scale, spacing, bend;
  const char* text;
  uint32_t colour;
  const Table* table;  // position queries only
  uint32_t spriteEntry;
  TextRect* rect;
  std::vector<Point2D<float>>* positions;

  // The anchor of an item at angle theta, lowered by d toward the centre.
  Point2D<float> Anchor(float theta, float d) const {
    // The circle's top is (x, y) and its centre (x, y + radius). Theta 0 gives (x, y + d), and a
    // quarter turn with d = 0 gives (x + radius, y + radius). A negative radius puts the centre
    // above, so the text runs left to right along the circle's bottom.
    return {x + (radius - d) * std::sin(theta), y + radius - (radius - d) * std::cos(theta)};
  }
};

// The first pass: counts the items that go once around the circle and sums their arc length, which
// the layout needs beforehand to centre the text.
GlyphRendererFontHelperBase::Fit GlyphRendererFontHelperBase::FitOnCircle(const char* text, const char* end,
                                                                          float radius, float scale, float spacing,
                                                                          const Table* table) {
  Fit fit;
  const float circumference = std::fabs(kTwoPi * radius);
  const float space = static_cast<float>(spaceSize_) * scale;
  Item item;
  // The room is tested before an item is measured. With a circumference of 62.8, a space of 5 and
  // advances of 10, items are taken while the arc is below 57.8, which makes six with an arc of
  // 60. A wide last item can go beyond the circumference.
  for (const char* p = text; p < end && circumference > space + fit.arc; p = item.next) {
    ReadItem(p, end, item);
    if (item.kind == ItemKind::CodePoint || item.kind == ItemKind::Backslash) {
      const GlyphInfo* glyph = LookupGlyph(item.value, false);
      float width = (glyph ? glyph->advance * scale : space) + spacing;
      ++fit.count;
      // Strongly negative spacing can make an item's width zero or less; it is still counted but
      // does not shorten the arc.
      if (width > 0) fit.arc += width;
    } else if (item.kind == ItemKind::Sprite && table) {
      if (const SpriteInfo* entry = ValidSprite(item.value, *table)) {
        ++fit.count;
        fit.arc += SpriteRoom(*entry) + spacing;
      }
    }
  }
  return fit;
}

// The second pass: walks the same items as FitOnCircle, turning theta by each item's width over
// the radius and carrying out the job's operation at each glyph or sprite.
void GlyphRendererFontHelperBase::LayOnCircle(CircleJob& job) {
  // Starts as a point at (x, y), which is the result for empty text. The rectangle only grows from
  // there, so it always contains that point.
  if (job.rect) *job.rect = TextRect{job.x, job.y, job.x, job.y};
  // A zero radius has to leave here because lengths are divided by it below.
  if (!job.text || job.radius == 0) return;
  const char* end = job.text + std::strlen(job.text);
  if (job.op == CircleOp::Curve && end > job.text && end[-1] == '\\')
    Log(LOG_WARNING,
        "GlyphRendererFontHelper<GlyphProvider>::RenderCurvedTextScale(): Wrong format - text ends with '\\'");
  const float s = job.scale, r = job.radius, g = job.spacing;
  const float space = static_cast<float>(spaceSize_) * s;
  const Fit fit = FitOnCircle(job.text, end, r, s, g, job.table);
  const bool drawing = job.op == CircleOp::Draw || job.op == CircleOp::Curve;
  // The spacing after the last item is left out so that the visible text is centred. Three
  // advances of 10 with spacing 2 give an arc of 36; at radius 100 the text starts at -0.17 and
  // ends at 0.17.
  float theta = -(fit.arc - g) / (2 * r);
  uint32_t current = job.colour;
  int32_t handled = 0;
  Item item;
  // `handled` must count exactly the items FitOnCircle counts. Colour codes are in neither count.
  for (const char* p = job.text; p < end && handled < fit.count; p = item.next) {
    ReadItem(p, end, item);
    switch (item.kind) {
      case ItemKind::Colour:
        // The code changes the colour but keeps the caller's alpha: 0x80FFFFFF with the code value
        // 0x00FF0000 gives 0x80FF0000.
        if (colorEscapesEnabled_) current = (job.colour & 0xFF000000u) | item.value;
        break;
      case ItemKind::ColourReset:
        if (colorEscapesEnabled_) current = job.colour;
        break;
      case ItemKind::Sprite: {
        const SpriteInfo* entry = job.table ? ValidSprite(item.value, *job.table) : nullptr;
        if (!entry) break;
        ++handled;
        // The text scale applies neither to a sprite's room nor to its offset, here as in
        // FitOnCircle.
        float span = SpriteRoom(*entry) / r;
        if (job.positions && item.value == job.spriteEntry) {
          const SpriteRecord& record = entry->texture->GetSprite(entry->sprite);
          // Reports the middle of the sprite's room along the arc, lowered by its offset less the
          // scaled hot spot.
          job.positions->push_back(job.Anchor(theta + span / 2, entry->offsetY - record.hotY * entry->scale));
        }
        theta += g / r + span;
        break;
      }
      case ItemKind::CodePoint:
      case ItemKind::Backslash: {
        ++handled;
        const GlyphInfo* glyph = LookupGlyph(item.value, drawing);
        if (!glyph) {
          // A missing glyph takes the width of a space, as it did when the text was fitted.
          theta += (space + g) / r;
          break;
        }
        // Shifts only where this glyph is placed; theta itself moves on by the advance below.
        const float thetaGlyph = theta + glyph->offsetX * s / r;
        const Point2D<float> anchor = job.Anchor(thetaGlyph, glyph->offsetY * s);
        Texture* texture = GetGlyphTexture();
        // Curve and Rect read the sprite's record, so its index must be checked first.
        const bool hasSprite = texture && glyph->sprite < texture->GetSpriteCount();
        switch (job.op) {
          case CircleOp::Draw:
            // Drawn at size 1 because the only Draw job, from RenderCircularText, has scale 1.
            if (texture) texture->DrawRotatedScaled(glyph->sprite, anchor.x, anchor.y, thetaGlyph, 1, 1, job.z, current);
            break;
          case CircleOp::Curve:
            if (hasSprite) {
              const SpriteRecord& record = texture->GetSprite(glyph->sprite);
              // Spreads the top corners away from x in proportion to their distance: with bend 10
              // and radius 100, a corner 50 to the right moves 5 further right. The bottom corners
              // keep their x.
              const float k = job.bend / r;
              const float left = anchor.x - record.hotX * s;
              const float right = left + record.width * s;
              const float sine = std::sin(thetaGlyph);
              // The second row slopes the glyph along the circle: with a sine of 0.5, a right edge
              // 8 from the anchor drops by 4.
              CurveOffsets offsets{{(left - job.x) * k, (right - job.x) * k, 0, 0},
                                   {(left - anchor.x) * sine, (right - anchor.x) * sine, (right - anchor.x) * sine,
                                    (left - anchor.x) * sine}};
              // The angle is 0 because the offsets slope the glyph instead of a rotation. They
              // live only for this step, so the callback has to run within this call.
              texture->DrawExCallback(glyph->sprite, anchor.x, anchor.y, 0, s, s, job.z, current, &ApplyCurve,
                                      &offsets);
            }
            break;
          case CircleOp::Rect:
            if (hasSprite) {
              const SpriteRecord& record = texture->GetSprite(glyph->sprite);
              const float w = record.width * s, h = record.height * s, hx = record.hotX * s, hy = record.hotY * s;
              // Corners relative to the hot spot, which sits on the anchor. They are turned by the
              // glyph's angle, and since a turned rectangle has its extremes at its corners, these
              // four bound it.
              const float us[4] = {-hx, w - hx, w - hx, -hx};
              const float vs[4] = {-hy, -hy, h - hy, h - hy};
              const float c = std::cos(thetaGlyph), sn = std::sin(thetaGlyph);
              for (int i = 0; i < 4; ++i) {
                float px = anchor.x + us[i] * c - vs[i] * sn;
                float py = anchor.y + us[i] * sn + vs[i] * c;
                job.rect->left = std::min(job.rect->left, px);
                job.rect->right = std::max(job.rect->right, px);
                job.rect->top = std::min(job.rect->top, py);
                job.rect->bottom = std::max(job.rect->bottom, py);
              }
            }
            break;
          // Position queries need glyphs only for their advance.
          case CircleOp::Sprites:
            break;
        }
        theta += (glyph->advance * s + g) / r;
        break;
      }
      default:
        break;
    }
  }
}

void GlyphRendererFontHelperBase::RenderCircularText(float x, float y, float z, float radius, const char* text,
                                                     uint32_t colour, float letterSpacing) {
  CircleJob job{CircleOp::Draw, x, y, z, radius, 1.0f, letterSpacing, 0, text, colour, nullptr, 0, nullptr, nullptr};
  LayOnCircle(job);
}

void GlyphRendererFontHelperBase::GetCircularTextRect(TextRect& out, float x, float y, float radius, const char* text,
                                                      float letterSpacing) {
  // Depth and colour are 0 because measuring uses neither.
  CircleJob job{CircleOp::Rect, x, y, 0, radius, 1.0f, letterSpacing, 0, text, 0, nullptr, 0, &out, nullptr};
  LayOnCircle(job);
}

void GlyphRendererFontHelperBase::RenderCurvedTextScale(float x, float y, float z, float radius, const char* text,
                                                        float scale, uint32_t colour, float letterSpacing,
                                                        float bend) {
  CircleJob job{CircleOp::Curve, x, y, z, radius, scale, letterSpacing, bend, text, colour, nullptr, 0, nullptr,
                nullptr};
  LayOnCircle(job);
}

// Bounds the glyphs as turned rectangles at the given scale; the bend and slope of curved text are
// not included.
void GlyphRendererFontHelperBase::GetCircularTextRectScaled(TextRect& out, float x, float y, float radius,
                                                            const char* text, float scale, float letterSpacing) {
  CircleJob job{CircleOp::Rect, x, y, 0, radius, scale, letterSpacing, 0, text, 0, nullptr, 0, &out, nullptr};
  LayOnCircle(job);
}

// One point for each occurrence of `spriteEntry` that fits on the circle, in text order; empty
// when there is none.
std::vector<Point2D<float>> GlyphRendererFontHelperBase::GetCircularSpritePositions(
    float x, float y, float radius, const char* text, float letterSpacing, uint32_t spriteCount,
    const SpriteInfo* sprites, uint32_t spriteEntry) {
  std::vector<Point2D<float>> positions;
  const Table table{spriteCount, sprites};
  CircleJob job{CircleOp::Sprites, x, y, 0, radius, 1.0f, letterSpacing, 0, text, 0, &table, spriteEntry, nullptr,
                &positions};
  LayOnCircle(job);
  return positions;
}

// The scale changes glyph and space widths, and so where the sprites land, but not the sprites'
// own room.
std::vector<Point2D<float>> GlyphRendererFontHelperBase::GetCircularSpritePositionsScaled(
    float x, float y, float radius, const char* text, float scale, float letterSpacing, uint32_t spriteCount,
    const SpriteInfo* sprites, uint32_t spriteEntry) {
  std::vector<Point2D<float>> positions;
  const Table table{spriteCount, sprites};
  CircleJob job{CircleOp::Sprites, x, y, 0, radius, scale, letterSpacing, 0, text, 0, &table, spriteEntry, nullptr,
                &positions};
  LayOnCircle(job);
  return positions;
}

}  // namespace Vyr
