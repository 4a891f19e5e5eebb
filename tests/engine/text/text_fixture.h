#pragma once
// A fresh root on the recording device with an in-memory package, and a bitmap font of box glyphs
// with round metrics, so that every position a layout computes can be checked by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/text/font_manager.h"
#include "engine/text/free_type_font.h"
#include "tests/engine/render/texture_fixture.h"

namespace TextTest {

// The DejaVu font every TrueType test draws with (Debian's fonts-dejavu-core).
constexpr const char* kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::vector<uint8_t> ReadDiskFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A drawn quad: its top-left corner, size and colour.
struct DrawnQuad {
  float x, y, width, height;
  uint32_t colour;
  float u;
};

class TextFixture : public TextureTest::RenderFixture {
 protected:
  // Box font metrics: letters 10 wide (W 20), glyph boxes 8 high sitting on the pen line, space 5,
  // line height 10, first pen line 8 below a rectangle's top.
  static constexpr int kAdvance = 10;
  static constexpr int kSpace = 5;
  static constexpr int kHeight = 10;
  static constexpr int kBearing = -8;

  void SetUp() override {
    RenderFixture::SetUp();
    glyphs = new Vyr::Texture("boxes");
    glyphs->AddRef();
    ASSERT_TRUE(glyphs->CreateEmpty(512, 64));
    font = new Vyr::FreeTypeFont("box.vyr");
    font->AddRef();
    font->SetTexture(glyphs);
    font->SetSpaceSize(kSpace);
    font->SetMaxBearingY(kBearing);
    font->SetMaxBearingYDown(2);
    font->SetFontHeight(kHeight);
    int x = 0;
    auto add = [&](uint32_t c, int advance) {
      uint16_t sprite = static_cast<uint16_t>(glyphs->AddSpriteEx(x, 0, x + advance, 8, 0, 0));
      font->Glyphs()[c] = Vyr::GlyphInfo{sprite, 0, -8, static_cast<int16_t>(advance)};
      x += advance;
    };
    for (uint32_t c = 'a'; c <= 'z'; ++c) add(c, kAdvance);
    for (uint32_t c = '0'; c <= '9'; ++c) add(c, kAdvance);
    add('W', 20);
    add(0xE9, kAdvance);  // é, two bytes in UTF-8
    device->ClearLog();
  }
  void TearDown() override {
    sprites.Resize(0);
    if (font) font->Release();
    if (glyphs) glyphs->Release();
    RenderFixture::TearDown();
  }

  // An inline-sprite table of one entry: a sprite of the glyph texture, 6 × 4 with hot spot (1, 2).
  void MakeSpriteTable(float scale = 1, float padBefore = 2, float padAfter = 3) {
    uint32_t sprite = static_cast<uint32_t>(glyphs->AddSpriteEx(400, 0, 406, 4, 1, 2));
    sprites.Resize(1);
    sprites[0].SetTexture(glyphs);
    sprites[0].sprite = sprite;
    sprites[0].scale = scale;
    sprites[0].padBefore = padBefore;
    sprites[0].padAfter = padAfter;
    sprites[0].colour = 0x80FFFFFFu;
    device->ClearLog();
  }

  std::vector<DrawnQuad> Quads() {
    std::vector<d3d9::RecordedVertex> v = Drawn();
    std::vector<DrawnQuad> quads;
    for (size_t i = 0; i + 3 < v.size(); i += 4)
      quads.push_back({v[i].x, v[i].y, v[i + 1].x - v[i].x, v[i + 3].y - v[i].y, v[i].color, v[i].u});
    return quads;
  }

  static Vyr::TextRect Rect(float l, float t, float r, float b) { return Vyr::TextRect{l, t, r, b}; }

  Vyr::Texture* glyphs = nullptr;
  Vyr::FreeTypeFont* font = nullptr;
  Vyr::SpriteInfoArray sprites;
};

}  // namespace TextTest
