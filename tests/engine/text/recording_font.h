#pragma once
// A font that draws nothing and records the scaled rectangle texts it is asked to draw, for tests of
// what a widget or figure writes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/font.h"

namespace TextTest {

class RecordingFont : public Vyr::Font {
 public:
  struct Text {
    Vyr::TextRect rect;
    uint32_t flags;
    std::string text;
    float scale;
    uint32_t colour;
    float lineSpacing;
    uint32_t spriteCount;
  };
  explicit RecordingFont(std::string name = "fonts\\recording.vyr_fnt") : Font(std::move(name)) {}
  void RenderTextInRectScaled(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, float scale,
                              uint32_t colour, float lineSpacing, uint32_t spriteCount,
                              const Vyr::SpriteInfo*) override {
    texts.push_back({rect, flags, text, scale, colour, lineSpacing, spriteCount});
  }
  // A line written from (x, y): its rectangle is that point.
  void RenderText(float x, float y, float, const char* text, uint32_t colour, uint32_t, uint32_t spriteCount,
                  const Vyr::SpriteInfo*) override {
    Vyr::TextRect at{};
    at.left = at.right = x;
    at.top = at.bottom = y;
    texts.push_back({at, 0, text, 1.0f, colour, 1.0f, spriteCount});
  }
  void RenderTextInRect(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, uint32_t colour,
                        float lineSpacing, uint32_t spriteCount, const Vyr::SpriteInfo*) override {
    texts.push_back({rect, flags, text, 1.0f, colour, lineSpacing, spriteCount});
  }
  std::vector<Text> texts;
};

}  // namespace TextTest
