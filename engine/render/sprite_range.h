#pragma once
// A selection of sprites of a texture modifier's texture ("3; 5-9"), and the pixel operations
// that change the selected sprites' pixels.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/render/texture_modifier.h"

namespace Vyr {

class SpriteRange : public RefObj {
  VYR_DECLARE_CLASS(SpriteRange)
 public:
  SpriteRange(TextureModifier* modifier, bool skipComposites);
  ~SpriteRange() override;

  // Pieces separated by ";": "a-b" (swapped when b < a) or a single number; others are ignored.
  void Parse(const char* text);
  std::string ToString() const;
  const std::vector<std::pair<uint32_t, uint32_t>>& Pairs() const { return pairs_; }

  // Every operation returns the range itself so calls can be chained.
  SpriteRange* AdjustContrastAndBrightness(float contrast, float brightness);
  SpriteRange* AdjustIntensity(float intensity);
  SpriteRange* AdjustGamma(float gamma);
  SpriteRange* GrayScale();
  SpriteRange* BlackAndWhite(uint8_t threshold);
  SpriteRange* AdjustHSL(float dh, float ds, float dl);
  SpriteRange* AddNoiseLightness(float amount, float probability);
  SpriteRange* AddNoiseIntensity(float amount, float probability);
  SpriteRange* ColorBalance(float shadowsRed, float shadowsGreen, float shadowsBlue, float midtonesRed,
                            float midtonesGreen, float midtonesBlue, float highlightsRed, float highlightsGreen,
                            float highlightsBlue, bool preserveLightness);

  // The pixel rectangles the range selects (the whole image for a range without pairs).
  std::vector<std::array<int, 4>> SelectedRects() const;

 private:
  using Table = std::array<uint8_t, 256>;
  using PixelOp = void (*)(uint8_t* bgra, void* context);
  // Runs the operation over every selected pixel of the modifier's copy.
  void ForEachPixel(PixelOp op, void* context);
  void ApplyTable(const Table& table);
  void ApplyTables(const Table& red, const Table& green, const Table& blue);
  void ApplyTablesKeepLightness(const Table& red, const Table& green, const Table& blue);

  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
  WeakRef modifier_;
  uint8_t skipComposites_ = 1;
};

}  // namespace Vyr
