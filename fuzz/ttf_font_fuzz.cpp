// TrueType font files over arbitrary bytes, through the font's set-up from a package file and a few
// glyphs looked up, rasterised into the cache and drawn on the recording device. The first byte
// chooses the settings: bits 0-1 the size (8, 16, 33 or 64), bit 2 an outline, bit 3 a shadow,
// bit 4 a cache of only four cells, so that glyphs take each other's cells.
#include <cstdint>

#include "engine/text/ttf_font.h"
#include "engine/text/ttf_free_type_font.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/render_support.h"

namespace {
bool g_started = false;
VyrTest::MemoryPackage* g_package = nullptr;
constexpr const char* kFile = "fonts\\fuzz.ttf";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_started = VyrFuzz::StartRecordingRenderer();
  g_package = VyrFuzz::MountMemoryPackage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_started || size < 1) return 0;
  static const uint32_t kSizes[4] = {8, 16, 33, 64};
  const uint8_t settings = data[0];
  g_package->files[kFile].assign(data + 1, data + size);
  Vyr::StrongRef<Vyr::TTFFreeTypeFont> font(new Vyr::TTFFreeTypeFont("fuzz ttf"));
  Vyr::TTFFreeTypeFontGlyphProvider& glyphs = font->Provider();
  if (settings & 4) glyphs.outlineWidth = 1.5f;
  if (settings & 8) glyphs.shadowX = 2, glyphs.shadowY = -3;
  const uint32_t fontSize = kSizes[settings & 3];
  const int32_t cache = (settings & 16) ? 2 * (fontSize + 12) : 256;
  if (font->Init(kFile, fontSize, cache, cache, 0, 0)) {
    font->SetSpaceSize(static_cast<int32_t>(fontSize / 2));
    font->SetFontHeight(static_cast<int32_t>(fontSize * 3 / 2));
    static const uint32_t kCodePoints[] = {'A', 'g', '0', 0xE9, 0x20AC, 0x4E2D, 0xFFFD, 0x1F600, 0};
    for (uint32_t c : kCodePoints) {
      glyphs.FindGlyph(c, false);
      glyphs.FindGlyph(c, true);
    }
    const char* text = "Fuzz \xC3\xA9\xE2\x82\xAC gA0 \xE4\xB8\xAD\n\xF0\x9F\x98\x80 again";
    Vyr::TextRect rect;
    font->GetTextRect(rect, 0, 0, text, 0xFFFFFFFFu, 0, nullptr);
    font->RenderText(10, 20, 0, text, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, nullptr);
  }
  g_package->files.erase(kFile);
  return 0;
}
