#pragma once
// A font that draws nothing and records each rectangle text it is asked to draw, with the inline
// image table it was given and the scales that table's records had at that moment.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite_info.h"
#include "engine/text/font.h"

namespace DungeonGuiTest {

class InlineImageFont : public Vyr::Font {
 public:
  struct Text {
    Vyr::TextRect rect;
    uint32_t flags = 0;
    std::string text;
    float scale = 1;
    uint32_t colour = 0;
    float lineSpacing = 0;
    const Vyr::SpriteInfo* images = nullptr;
    std::vector<float> imageScales;
  };
  explicit InlineImageFont(std::string name = "fonts\\inline_images.vyr_fnt") : Font(std::move(name)) {}

  void RenderTextInRect(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, uint32_t colour,
                        float lineSpacing, uint32_t imageCount, const Vyr::SpriteInfo* images) override {
    Record(rect, flags, text, 1.0f, colour, lineSpacing, imageCount, images);
  }
  void RenderTextInRectScaled(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, float scale,
                              uint32_t colour, float lineSpacing, uint32_t imageCount,
                              const Vyr::SpriteInfo* images) override {
    Record(rect, flags, text, scale, colour, lineSpacing, imageCount, images);
  }

  std::vector<Text> texts;

 private:
  void Record(const Vyr::TextRect& rect, uint32_t flags, const char* text, float scale, uint32_t colour,
              float lineSpacing, uint32_t imageCount, const Vyr::SpriteInfo* images) {
    Text t{rect, flags, text, scale, colour, lineSpacing, images, {}};
    for (uint32_t i = 0; i < imageCount; ++i) t.imageScales.push_back(images[i].scale);
    texts.push_back(std::move(t));
  }
};

}  // namespace DungeonGuiTest
