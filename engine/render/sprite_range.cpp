/*
 * Turns a list of sprite numbers into pixel rectangles and rewrites the pixels inside them, in
 * place, in the modifier's copy of the image. An operation prepares lookup tables or a small
 * context, and ForEachPixel carries it over the rectangles and then marks the modifier as changed.
 * The rectangles are worked out anew for each operation, from the pairs and the texture's sprites
 * as they stand. Operations in a chain build on each other's result, so their order matters. The
 * alpha byte is left alone throughout.
 */
#include "engine/render/sprite_range.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/class_registry.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
// Text past this length is dropped before it is cut into pieces.
constexpr size_t kMaxRangeText = 255;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// The cast drops the fraction instead of rounding, so 0.5 gives 127.
uint8_t ToChannel(float v01) { return static_cast<uint8_t>(std::clamp(static_cast<int>(v01 * 255.f), 0, 255)); }

struct NoiseArgs {
  float amount;
  float probability;
};

// One draw per pixel; the change in -1..1 when the pixel is picked.
bool NoiseDraw(const NoiseArgs& a, float& change) {
  // The remainder decides whether the pixel is picked, the quotient how far it moves. With
  // probability 0.25, a draw of 750100 leaves 100, which is not above 250, so the pixel is picked;
  // 750100 / 500 = 1500 then makes the change 0.5 times the amount.
  uint32_t r = VisualRandomEngine().Next() % 1000001u;
  if (static_cast<float>(r % 1000) > a.probability * 1000) return false;
  change = ((static_cast<float>(r / 500) - 1000) / 1000) * a.amount;
  return true;
}
}  // namespace

VYR_IMPLEMENT_CLASS(SpriteRange, "SpriteRange", nullptr, nullptr, nullptr, nullptr, VYR_BASE(SpriteRange, RefObj))

SpriteRange::SpriteRange(TextureModifier* modifier, bool skipComposites)
    : modifier_(modifier), skipComposites_(skipComposites ? 1 : 0) {}

SpriteRange::~SpriteRange() = default;

// Null, or text without a readable piece, leaves no pairs, which SelectedRects takes as the whole
// image.
void SpriteRange::Parse(const char* text) {
  pairs_.clear();
  if (!text) return;
  std::string all(text, strnlen(text, kMaxRangeText));
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::string piece = all.substr(start, end - start);
    start = end + 1;
    int a = 0, b = 0;
    unsigned n = 0;
    // Catches a character after a single number: "3x" then scans as two items and is dropped.
    // Blanks before a number are skipped by the scan, so "3; 5-9" reads as two pieces.
    char extra = 0;
    if (std::sscanf(piece.c_str(), "%d-%d", &a, &b) == 2) {
      if (b < a) std::swap(a, b);
      pairs_.emplace_back(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
    } else if (std::sscanf(piece.c_str(), "%u%c", &n, &extra) == 1) {
      pairs_.emplace_back(n, n);
    }
  }
}

// Equal ends are written as one number, so the text is in the form Parse reads.
std::string SpriteRange::ToString() const {
  std::string out;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (i) out += "; ";
    out += std::to_string(pairs_[i].first);
    if (pairs_[i].second != pairs_[i].first) out += "-" + std::to_string(pairs_[i].second);
  }
  return out;
}

// Rectangles are not merged: a sprite named by two pairs is listed twice, and an operation then
// runs over its pixels twice.
std::vector<std::array<int, 4>> SpriteRange::SelectedRects() const {
  std::vector<std::array<int, 4>> rects;
  auto* modifier = modifier_.GetAs<TextureModifier>();
  if (!modifier || !modifier->GetPixels()) return rects;
  Texture* texture = modifier->GetTexture();
  if (pairs_.empty()) {
    rects.push_back({0, 0, static_cast<int>(modifier->GetPixels()->width),
                     static_cast<int>(modifier->GetPixels()->height)});
    return rects;
  }
  uint32_t count = texture ? texture->GetSpriteCount() : 0;
  for (const auto& [first, last] : pairs_) {
    // Ruling out a count of 0 here keeps count - 1 below from wrapping. With 8 sprites, the pair
    // 5-9 is cut to 5-7.
    if (count == 0 || first >= count) continue;
    uint32_t end = std::min(last, count - 1);
    for (uint32_t i = first; i <= end; ++i) {
      const SpriteRecord& s = texture->GetSprite(i);
      if (!s.composite) {
        rects.push_back(modifier->GetSpriteRect(i));
        continue;
      }
      if (skipComposites_) continue;
      // A run that starts beyond the table or runs backwards is skipped. Parts are taken as plain
      // sprites, so composites are followed one level deep.
      if (s.firstPart >= count || s.firstPart > s.lastPart) continue;
      uint32_t partEnd = std::min(s.lastPart, count - 1);
      for (uint32_t p = s.firstPart; p <= partEnd; ++p) rects.push_back(modifier->GetSpriteRect(p));
    }
  }
  return rects;
}

void SpriteRange::ForEachPixel(PixelOp op, void* context) {
  auto* modifier = modifier_.GetAs<TextureModifier>();
  if (!modifier || !modifier->GetPixels()) return;
  RgbaImage& image = *modifier->GetPixels();
  int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  for (const auto& r : SelectedRects()) {
    // Right and bottom are exclusive. Clipping to the image keeps writes inside the buffer, whose
    // rows follow each other without padding at four bytes a pixel.
    int right = std::min(r[2], width), bottom = std::min(r[3], height);
    for (int y = std::max(r[1], 0); y < bottom; ++y)
      for (int x = std::max(r[0], 0); x < right; ++x) op(image.pixels + (static_cast<size_t>(y) * width + x) * 4, context);
  }
  modifier->MarkChanged();
}

void SpriteRange::ApplyTable(const Table& table) { ApplyTables(table, table, table); }

void SpriteRange::ApplyTables(const Table& red, const Table& green, const Table& blue) {
  // Ordered like the bytes of a pixel: blue, green, red. The array travels through the context
  // pointer because a plain function pointer cannot capture.
  const Table* tables[3] = {&blue, &green, &red};
  ForEachPixel(
      [](uint8_t* p, void* c) {
        auto* t = static_cast<const Table**>(c);
        p[0] = (*t[0])[p[0]];
        p[1] = (*t[1])[p[1]];
        p[2] = (*t[2])[p[2]];
      },
      tables);
}

void SpriteRange::ApplyTablesKeepLightness(const Table& red, const Table& green, const Table& blue) {
  const Table* tables[3] = {&blue, &green, &red};
  ForEachPixel(
      [](uint8_t* p, void* c) {
        auto* t = static_cast<const Table**>(c);
        // The lightness is taken from the pixel before it is overwritten: for channels 200, 100
        // and 50 it is (200 + 50) / 2 / 255, about 0.49. It replaces the mapped colour's own
        // lightness, so only hue and saturation follow the tables.
        float oldMax = std::max({p[0], p[1], p[2]}) / 255.f, oldMin = std::min({p[0], p[1], p[2]}) / 255.f;
        float lightness = (oldMax + oldMin) / 2;
        float b = (*t[0])[p[0]] / 255.f, g = (*t[1])[p[1]] / 255.f, r = (*t[2])[p[2]] / 255.f;
        HslColour hsl = RgbToHsl(r, g, b);
        HslToRgb(hsl.h, hsl.s, lightness, r, g, b);
        p[0] = ToChannel(b);
        p[1] = ToChannel(g);
        p[2] = ToChannel(r);
      },
      tables);
}

SpriteRange* SpriteRange::AdjustContrastAndBrightness(float contrast, float brightness) {
  Table table;
  for (int i = 0; i < 256; ++i) {
    // Contrast pivots on 128. With contrast 2 and brightness 0.1, 100 becomes -56 + 128 + 25.5 =
    // 97.5, stored as 97.
    float v = (static_cast<float>(i) - 128) * contrast + 128 + brightness * 255;
    table[i] = static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
  }
  ApplyTable(table);
  return this;
}

// An intensity of 0 changes nothing; 0.5 turns 100 into 150 and caps 200 at 255.
SpriteRange* SpriteRange::AdjustIntensity(float intensity) {
  Table table;
  // Below -1 the factor would turn negative; it stops at 0.
  float factor = std::max(intensity + 1, 0.f);
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(std::min(static_cast<float>(i) * factor, 255.f));
  ApplyTable(table);
  return this;
}

// A gamma above 1 brightens the middle and keeps 0 and 255: with 2, 64 becomes about 127.7, stored
// as 127.
SpriteRange* SpriteRange::AdjustGamma(float gamma) {
  Table table;
  for (int i = 0; i < 256; ++i) {
    // A gamma of 0 never divides: it leaves the channel as it is.
    float v = gamma != 0 ? std::pow(static_cast<float>(i) / 255.f, 1.f / gamma) * 255.f : static_cast<float>(i);
    table[i] = static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
  }
  ApplyTable(table);
  return this;
}

SpriteRange* SpriteRange::GrayScale() {
  ForEachPixel(
      [](uint8_t* p, void*) {
        uint8_t grey = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
        p[0] = p[1] = p[2] = grey;
      },
      nullptr);
  return this;
}

SpriteRange* SpriteRange::BlackAndWhite(uint8_t threshold) {
  ForEachPixel(
      [](uint8_t* p, void* c) {
        uint8_t t = *static_cast<uint8_t*>(c);
        int grey = (p[0] + p[1] + p[2]) / 3;
        // A grey equal to the threshold turns white, so a threshold of 0 whitens every selected
        // pixel.
        p[0] = p[1] = p[2] = grey >= t ? 255 : 0;
      },
      &threshold);
  return this;
}

SpriteRange* SpriteRange::AdjustHSL(float dh, float ds, float dl) {
  float deltas[3] = {dh, ds, dl};
  ForEachPixel(
      [](uint8_t* p, void* c) {
        auto* d = static_cast<float*>(c);
        HslColour hsl = RgbToHsl(p[2] / 255.f, p[1] / 255.f, p[0] / 255.f);
        float r, g, b;
        // Each sum is clamped, hue included: 0.9 + 0.2 stops at 1 and does not wrap round.
        HslToRgb(Clamp01(hsl.h + d[0]), Clamp01(hsl.s + d[1]), Clamp01(hsl.l + d[2]), r, g, b);
        p[0] = ToChannel(b);
        p[1] = ToChannel(g);
        p[2] = ToChannel(r);
      },
      deltas);
  return this;
}

SpriteRange* SpriteRange::AddNoiseLightness(float amount, float probability) {
  NoiseArgs args{amount, probability};
  ForEachPixel(
      [](uint8_t* p, void* c) {
        float change = 0;
        // An unpicked pixel returns here unchanged, without the rounding of a trip through HSL.
        if (!NoiseDraw(*static_cast<NoiseArgs*>(c), change)) return;
        HslColour hsl = RgbToHsl(p[2] / 255.f, p[1] / 255.f, p[0] / 255.f);
        float r, g, b;
        HslToRgb(hsl.h, hsl.s, Clamp01(hsl.l + change), r, g, b);
        p[0] = ToChannel(b);
        p[1] = ToChannel(g);
        p[2] = ToChannel(r);
      },
      &args);
  return this;
}

SpriteRange* SpriteRange::AddNoiseIntensity(float amount, float probability) {
  NoiseArgs args{amount, probability};
  ForEachPixel(
      [](uint8_t* p, void* c) {
        float change = 0;
        if (!NoiseDraw(*static_cast<NoiseArgs*>(c), change)) return;
        // The factor stops at 0, so a channel never turns negative.
        float factor = std::max(change + 1, 0.f);
        // One factor for the three channels keeps their proportions until one hits the cap: a
        // change of 0.5 turns 60, 120, 200 into 90, 180, 255.
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::min(static_cast<float>(p[i]) * factor, 255.f));
      },
      &args);
  return this;
}

SpriteRange* SpriteRange::ColorBalance(float shadowsRed, float shadowsGreen, float shadowsBlue, float midtonesRed,
                                       float midtonesGreen, float midtonesBlue, float highlightsRed,
                                       float highlightsGreen, float highlightsBlue, bool preserveLightness) {
  float shadows[256], midtones[256], highlights[256];
  // The weight is 1.785 up to level 1, half that at 64, and 0 from 127 on. Highlights mirror it,
  // and midtones peak at 127 and 128 and fade to 0 at levels 1 and 254.
  auto shadow = [](int i) { return Clamp01(0.5f - (static_cast<float>(i) - 64) / 126) * 1.785f; };
  for (int i = 0; i < 256; ++i) {
    shadows[i] = shadow(i);
    highlights[i] = shadow(255 - i);
    midtones[i] = Clamp01(0.5f - (static_cast<float>(i) + 64 - 255) / 126) *
                  Clamp01((static_cast<float>(i) - 64) / 126 + 0.5f) * 1.785f;
  }
  auto build = [&](float s, float m, float h) {
    Table t;
    s *= 100;
    m *= 100;
    h *= 100;
    for (int i = 0; i < 256; ++i) {
      // Each share is cut to a whole number before it is added. With shadows at 0.5 and the others
      // 0, level 64 gains 50 * 0.8925 = 44.6, so it becomes 108.
      int v = i + static_cast<int>(m * midtones[i]) + static_cast<int>(h * highlights[i]) +
              static_cast<int>(s * shadows[i]);
      t[i] = static_cast<uint8_t>(std::clamp(v, 0, 255));
    }
    return t;
  };
  Table red = build(shadowsRed, midtonesRed, highlightsRed);
  Table green = build(shadowsGreen, midtonesGreen, highlightsGreen);
  Table blue = build(shadowsBlue, midtonesBlue, highlightsBlue);
  if (preserveLightness)
    ApplyTablesKeepLightness(red, green, blue);
  else
    ApplyTables(red, green, blue);
  return this;
}

}  // namespace Vyr
