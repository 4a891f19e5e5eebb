// Textures the game's start and its effects load by fixed name: the loader's logo (sprite 1 the
// outline, 2 the filling the progress reveals, 3 the glow behind), the gamepad glyph sheet (sprite n
// the glyph of input origin n) and the lightning beam (across: a bright core fading to the edges).
#include "tools/content_builder/dsk_screen_textures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

constexpr float kPi = 3.14159265f;

// A sun half sunk below the horizon under a weather vane's arrow, as one outline.
void DuskEmblem(Canvas& c, bool filled) {
  const float w = float(c.Width()), h = float(c.Height());
  const float cx = w * 0.5f, horizon = h * 0.62f, r = w * 0.28f;
  const uint32_t ink = filled ? 0xFFF0A040u : 0xFFFFFFFFu;
  if (filled) {
    c.FillShape(cx - r, horizon - r, cx + r, horizon, [&](float x, float y) {
      return (x - cx) * (x - cx) + (y - horizon) * (y - horizon) <= r * r && y <= horizon;
    }, [](float, float y) { return Mix(0xFFF8D070u, 0xFFD05020u, std::clamp(y / 120.0f, 0.0f, 1.0f)); });
  } else {
    for (int i = 0; i <= 48; ++i) {
      const float a0 = kPi + kPi * float(i) / 49.0f, a1 = kPi + kPi * float(i + 1) / 49.0f;
      c.StrokeLine(cx + std::cos(a0) * r, horizon + std::sin(a0) * r, cx + std::cos(a1) * r,
                   horizon + std::sin(a1) * r, 3.0f, ink);
    }
  }
  c.StrokeLine(w * 0.1f, horizon, w * 0.9f, horizon, 3.0f, ink);
  for (int i = 1; i <= 3; ++i)
    c.StrokeLine(w * (0.1f + 0.08f * float(i)), horizon + h * 0.07f * float(i), w * (0.9f - 0.08f * float(i)),
                 horizon + h * 0.07f * float(i), 2.0f, Fade(ink, 1.0f - 0.25f * float(i)));
  // The vane: a mast with an arrow across its top.
  const float top = horizon - r - h * 0.2f;
  c.StrokeLine(cx, horizon - r, cx, top, 3.0f, ink);
  c.StrokeLine(cx - w * 0.18f, top + h * 0.04f, cx + w * 0.18f, top + h * 0.04f, 3.0f, ink);
  const float mid = top + h * 0.04f, above = top - h * 0.01f, below = top + h * 0.09f;
  c.FillPolygon({{cx + w * 0.24f, mid}, {cx + w * 0.15f, above}, {cx + w * 0.15f, below}}, ink);
  c.FillPolygon({{cx - w * 0.18f, above}, {cx - w * 0.12f, mid}, {cx - w * 0.18f, below}, {cx - w * 0.23f, mid}}, ink);
}

bool BuildLoaderLogo(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[1] = {192, 192, -1, -1, [](Canvas& c) { DuskEmblem(c, false); }};
  art[2] = {192, 192, -1, -1, [](Canvas& c) { DuskEmblem(c, true); }};
  art[3] = {64, 64, -1, -1, [](Canvas& c) { c.Glow(32, 32, 32, 32, 0x80F0A050u); }};
  return BuildSpriteSheet(art, 512, 4, 3, kLoaderLogoImage, kLoaderLogoTable, out, error);
}

// Every origin shows a pad button: a dark disc with a light ring and a dot. The origins' own
// pictures come from the platform's input layer when it has them.
bool BuildControllerGlyphs(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[1] = {32, 32, -1, -1, [](Canvas& c) {
              c.FillCircle(16, 16, 14, 0xFF2A2E36u);
              c.StrokeCircle(16, 16, 13, 2.0f, 0xFFD8DCE4u);
              c.FillCircle(16, 16, 4, 0xFFD8DCE4u);
            }};
  return BuildSpriteSheet(art, 1024, kControllerGlyphCount, 1, kControllerGlyphImage, kControllerGlyphTable, out,
                          error);
}

bool BuildBeam(AtlasFiles& out, std::string& error) {
  constexpr uint32_t kWidth = 64, kHeight = 256;
  Canvas canvas(kWidth, kHeight);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const float across = std::fabs((float(x) + 0.5f) / float(kWidth) * 2 - 1);
      // Faint bands along the beam, so that scrolling it shows the flow; whole periods, so it tiles.
      const float band = 0.85f + 0.15f * std::sin(float(y) / float(kHeight) * 2 * kPi * 4);
      const float core = std::clamp(1.0f - across / 0.25f, 0.0f, 1.0f);
      const float halo = std::pow(std::clamp(1.0f - across, 0.0f, 1.0f), 2.0f);
      canvas.Blend(int(x), int(y), 0xFFFFFFFFu, std::clamp((0.6f * halo + core) * band, 0.0f, 1.0f));
    }
  return BuildSinglePicture(canvas, kBeamImage, out, error);
}

}  // namespace

bool BuildDskScreenTextures(const std::string& dskFolder, std::string& error) {
  const fs::path folder(dskFolder);
  AtlasFiles logo, glyphs, beam;
  if (!BuildLoaderLogo(logo, error) || !BuildControllerGlyphs(glyphs, error) || !BuildBeam(beam, error)) return false;
  const std::pair<const char*, const std::vector<uint8_t>*> files[] = {
      {kLoaderLogoTexture, &logo.descriptor},       {kLoaderLogoImage, &logo.image},
      {kLoaderLogoTable, &logo.spriteTable},        {kControllerGlyphTexture, &glyphs.descriptor},
      {kControllerGlyphImage, &glyphs.image},       {kControllerGlyphTable, &glyphs.spriteTable},
      {kBeamTexture, &beam.descriptor},             {kBeamImage, &beam.image}};
  for (const auto& file : files)
    if (!WriteNamedFile(folder, file.first, *file.second, error)) return false;
  return true;
}

}  // namespace Vyr::Content
