#pragma once
// A font that draws nothing, measures every character 8 units wide and 10 high, and records each
// text it is asked to draw with the 2-D transform in force at that moment.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/transform.h"
#include "engine/text/font.h"

namespace DungeonGuiTest {

class MeasuredTextFont : public Vyr::Font {
 public:
  static constexpr float kCharWidth = 8, kHeight = 10;
  struct Text {
    std::string text;
    Vyr::TextRect rect;  // the box of a rectangle text; left and top hold the point of a plain one
    uint32_t flags = 0;
    uint32_t colour = 0;
    float lineSpacing = 0;
    bool inRect = false;
    d3d9::D3DXMATRIX transform;
  };
  explicit MeasuredTextFont(std::string name = "fonts\\measured.vyr_fnt") : Font(std::move(name)) {}

  void GetTextRect(Vyr::TextRect& out, float x, float y, const char* text, uint32_t, uint32_t,
                   const Vyr::SpriteInfo*) override {
    out = {x, y, x + kCharWidth * static_cast<float>(std::string(text).size()), y + kHeight};
  }
  void RenderText(float x, float y, float, const char* text, uint32_t colour, uint32_t, uint32_t,
                  const Vyr::SpriteInfo*) override {
    texts.push_back({text, {x, y, x, y}, 0, colour, 0, false, DX8::GetTransform()});
  }
  void RenderTextInRect(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, uint32_t colour,
                        float lineSpacing, uint32_t, const Vyr::SpriteInfo*) override {
    texts.push_back({text, rect, flags, colour, lineSpacing, true, DX8::GetTransform()});
  }

  std::vector<Text> texts;
};

}  // namespace DungeonGuiTest
