#pragma once
// Pixel edits of a texture from scripts: a modifier holds a copy of the pixels, sprite ranges
// select sprites of the texture, and the image operations change the selected pixels until Commit
// writes the copy back.
#include <array>
#include <cstdint>
#include <list>
#include <memory>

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

}  // namespace Vyr
