#pragma once
// Pixel edits of a texture from scripts: a modifier holds a copy of the pixels, sprite ranges
// select sprites of the texture, and the image operations change the selected pixels until Commit
// writes the copy back.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"

namespace Vyr {

class RgbaImage;
class SpriteRange;
class Texture;

struct HslColour {
  float h = 0, s = 0, l = 0;
};
// Channels in 0..1.
HslColour RgbToHsl(float r, float g, float b);
void HslToRgb(float h, float s, float l, float& r, float& g, float& b);

class TextureModifier : public RefObj {
  VYR_DECLARE_CLASS(TextureModifier)
 public:
  // Copies the texture's pixels; without a texture every operation does nothing.
  TextureModifier(Texture* texture, uint32_t margin);
  ~TextureModifier() override;

  // A range over the sprites the text names ("1-3; 5"); no text means the whole image.
  SpriteRange* Sprites(const char* text, bool skipComposites);
  // Writes the changed pixel copy into the texture.
  void Commit();

  // Pixel rectangle (left, top, right, bottom; right and bottom exclusive) of a sprite with the
  // margin, kept inside the texture.
  std::array<int, 4> GetSpriteRect(uint32_t index) const;

  Texture* GetTexture() const { return texture_.Get(); }
  RgbaImage* GetPixels() const { return pixels_.get(); }
  uint16_t GetMargin() const { return margin_; }
  bool IsChanged() const { return changed_ != 0; }
  void MarkChanged() { changed_ = 1; }

 private:
  std::list<StrongRef<SpriteRange>> ranges_;
  StrongRef<Texture> texture_;
  std::unique_ptr<RgbaImage> pixels_;
  uint16_t margin_ = 0;
  uint8_t changed_ = 0;
};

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
