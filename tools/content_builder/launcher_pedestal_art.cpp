// The pedestals' and the launcher logo's art, drawn in code to fit the menu's slot layout.
#include <algorithm>
#include <cmath>
#include <string>

#include "launcher/menu/pedestal_slots.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"
#include "tools/content_builder/launcher_pedestal_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kBrightGold = 0xFFFFE2A8u;
constexpr float kPi = 3.14159265f;

// A book style: cover colour and spine colour.
struct BookStyle {
  uint32_t cover, spine;
};

// A closed book lying on the column, seen slightly from above; `alternative` adds a price tag.
void ClosedBook(Canvas& c, BookStyle style, bool alternative) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.FillRoundRect(6, h * 0.45f, w - 6, h - 4, 6, 0xFFF1E6CCu);  // the pages' edge
  c.FillRoundRect(2, 4, w - 2, h * 0.62f, 8, style.cover);
  c.StrokeRoundRect(2, 4, w - 2, h * 0.62f, 8, 2.5f, kGold);
  c.FillRect(w * 0.47f, 4, w * 0.53f, h * 0.62f, style.spine);
  c.FillCircle(w / 2, h * 0.33f, h * 0.14f, kBrightGold);
  if (alternative) {
    c.FillRoundRect(w * 0.72f, h * 0.1f, w * 0.95f, h * 0.42f, 4, 0xFF3E8E4Au);
    c.StrokeRoundRect(w * 0.72f, h * 0.1f, w * 0.95f, h * 0.42f, 4, 1.5f, kBrightGold);
  }
}

// The open book of the last played product: two pages over the cover.
void OpenBook(Canvas& c, BookStyle style, bool alternative) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.FillRoundRect(2, h * 0.25f, w - 2, h - 4, 6, style.cover);
  c.FillPolygon({{8, h * 0.3f}, {w / 2, h * 0.42f}, {w / 2, h - 8}, {8, h - 14}}, 0xFFF6EEDAu);
  c.FillPolygon({{w - 8, h * 0.3f}, {w / 2, h * 0.42f}, {w / 2, h - 8}, {w - 8, h - 14}}, 0xFFEDE1C6u);
  for (int line = 0; line < 4; ++line) {
    const float y = h * 0.5f + line * h * 0.1f;
    c.StrokeLine(w * 0.12f, y, w * 0.42f, y + 3, 1.2f, 0x60503A20u);
    c.StrokeLine(w * 0.58f, y + 3, w * 0.88f, y, 1.2f, 0x60503A20u);
  }
  if (alternative) c.FillCircle(w * 0.8f, h * 0.3f, h * 0.12f, 0xFF3E8E4Au);
}

// The stone column under the book (drawn at twice its size); the open variant's top glows.
void Column(Canvas& c, bool lit) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  if (lit) c.Glow(w / 2, 16, w * 0.55f, 22, 0x90FFE0A0u);
  c.FillRoundRect(4, 12, w - 4, 24, 3, 0xFF6F6A72u);  // the slab
  c.FillRoundRectGradient(w * 0.22f, 24, w * 0.78f, h - 12, 2, 0xFF5A5560u, 0xFF34303Au);
  for (float x = w * 0.3f; x < w * 0.75f; x += w * 0.12f) c.StrokeLine(x, 28, x, h - 16, 1.0f, 0x40000000u);
  c.FillRoundRect(8, h - 14, w - 8, h - 2, 3, 0xFF4A4650u);  // the base
}

void Rays(Canvas& c, uint32_t tint) {
  const float r = static_cast<float>(c.Width()) / 2.0f;
  c.Glow(r, r, r * 0.7f, r * 0.7f, Fade(tint, 0.5f));
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6.0f;
    c.StrokeLine(r + std::cos(a) * r * 0.2f, r + std::sin(a) * r * 0.2f, r + std::cos(a) * (r - 2),
                 r + std::sin(a) * (r - 2), 2.0f, Fade(tint, 0.6f));
  }
}

void Tentacles(Canvas& c) {
  const float w = static_cast<float>(c.Width());
  for (int t = 0; t < 5; ++t) {
    float x = w * (0.15f + 0.175f * t), y = 4;
    for (int s = 0; s < 14; ++s) {
      const float nx = x + std::sin(s * 0.6f + t) * 4.0f, ny = y + 5.0f;
      c.StrokeLine(x, y, nx, ny, 7.0f - s * 0.4f, 0xFF3A1848u);
      x = nx;
      y = ny;
    }
  }
}

// A product logo plate with its title; the glow copy is a soft halo of the same size, at half scale.
void LogoPlate(Canvas& c, GlyphRasterizer& font, const std::string& title, uint32_t tint) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.FillRoundRectGradient(4, 14, w - 4, h - 4, 12, Mix(tint, 0xFF000000u, 0.35f), Mix(tint, 0xFF000000u, 0.75f));
  c.StrokeRoundRect(4, 14, w - 4, h - 4, 12, 2.5f, kGold);
  c.FillCircle(w / 2, 14, 10, kBrightGold);
  font.DrawCentred(c, w / 2, h * 0.58f, title, 0xFFFFF4E0u);
}

void Halo(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.Glow(w / 2, h / 2, w / 2, h / 2, 0xA0FFE2A8u);
}

void Emblem(Canvas& c) {
  const float r = static_cast<float>(c.Width()) / 2.0f;
  c.StrokeCircle(r, r, r - 3, 4, kGold);
  c.StrokeCircle(r, r, r * 0.62f, 2, kBrightGold);
  c.FillPolygon({{r, r * 0.25f}, {r * 1.35f, r}, {r, r * 1.75f}, {r * 0.65f, r}}, kGold);
  c.FillCircle(r, r, r * 0.16f, 0xFF2A1606u);
}

void Streak(Canvas& c, uint32_t colour) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.Glow(w / 2, h / 2, w / 2, h / 2, colour);
}

void SoftGlow(Canvas& c, uint32_t colour) { Streak(c, colour); }

// A shaft of light falling onto the book from above: bright at the bottom.
void Shaft(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.FillShape(0, 0, w, h, [](float, float) { return true; }, [w, h](float x, float y) {
    const float across = 1.0f - std::fabs(x - w / 2) / (w / 2);
    const float along = y / h;
    return Fade(0xFFFFF0D0u, std::max(0.0f, across) * along * along * 0.8f);
  });
}

void Ribbon(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.FillPolygon({{2, 0}, {w - 2, 0}, {w - 2, h}, {w / 2, h - 14}, {2, h}}, 0xFFB0282Cu);
  c.StrokeLine(w / 2, 4, w / 2, h - 18, 1.5f, kBrightGold);
}

}  // namespace

std::vector<std::string> PedestalTextureNames() {
  return {kOrvLogoTexture, kOrvLogoTable, kPedestalTexture, kPedestalTable};
}
std::vector<std::string> PedestalTextureImages() { return {kOrvLogoImage, kPedestalImage}; }

bool BuildPedestalTextures(const std::string& ttfPath, std::map<std::string, std::vector<uint8_t>>& files,
                           std::string& error) {
  GlyphRasterizer title, letters;
  if (!title.Open(ttfPath, 22) || !letters.Open(ttfPath, 52)) {
    error = "cannot open the font " + ttfPath;
    return false;
  }
  std::map<uint32_t, SpriteArt> art;
  // Book styles of eight sprites: book, closed and open column, alternative book, then the same four
  // for the open-book variant.
  const struct {
    uint32_t first;
    BookStyle style;
  } styles[] = {{1, {0xFF7A1E22u, 0xFF4A0E12u}}, {9, {0xFF1E4A6Au, 0xFF0E2A42u}}, {54, {0xFF3A1848u, 0xFF1E0A28u}}};
  for (const auto& s : styles) {
    const BookStyle style = s.style;
    for (uint32_t variant = 0; variant < 2; ++variant) {
      const uint32_t base = s.first + 4 * variant;
      const bool opened = variant == 1;
      auto book = [style, opened](bool alternative) {
        return [style, opened, alternative](Canvas& c) {
          opened ? OpenBook(c, style, alternative) : ClosedBook(c, style, alternative);
        };
      };
      art[base] = SpriteArt{170, 64, -1, -1, book(false)};
      art[base + 1] = SpriteArt{110, 180, 55, 6, [](Canvas& c) { Column(c, false); }};
      art[base + 2] = SpriteArt{110, 180, 55, 6, [](Canvas& c) { Column(c, true); }};
      art[base + 3] = SpriteArt{170, 64, -1, -1, book(true)};
    }
  }
  // The launcher logo: underline, emblem, underscore, the twelve letters, glints.
  // The underline is drawn from 120 units below the logo's top, as high as this sprite: its line lies
  // at the foot, under the letters, and fades out towards both ends.
  art[17] = SpriteArt{400, 248, 0, 0, [](Canvas& c) {
    c.FillShape(
        0, 240, 400, 246, [](float, float) { return true; },
        [](float x, float) { return Fade(kGold, std::clamp(std::min(x, 400 - x) / 60.0f, 0.0f, 1.0f)); });
  }};
  art[18] = SpriteArt{64, 64, -1, -1, &Emblem};
  art[19] = SpriteArt{120, 10, -1, -1, [](Canvas& c) { c.FillRoundRect(0, 2, 120, 8, 3, kBrightGold); }};
  for (uint32_t k = 0; k < 12; ++k) {
    const std::string letter(1, kOrvLogoWord[k]);
    // The seventh, between the words, rings the emblem: drawn from (415, 300) of the logo, its middle
    // meets the emblem's at (455, 332).
    if (letter == "+")
      art[20 + k] = SpriteArt{80, 64, 0, 0, [](Canvas& c) {
        c.StrokeCircle(40, 32, 30, 1.5f, kGold);
        for (float dx : {-36.0f, 36.0f}) c.FillPolygon({{40 + dx, 27}, {44 + dx, 32}, {40 + dx, 37}, {36 + dx, 32}}, kGold);
      }};
    else
      art[20 + k] = SpriteArt{48, 60, 0, 0, [&letters, letter](Canvas& c) { letters.DrawCentred(c, 24, 30, letter, kBrightGold); }};
  }
  for (uint32_t ray : {32u, 33u, 34u, 35u, 62u, 63u}) {
    const uint32_t tint = ray == 33 || ray == 35 || ray == 63 ? 0xFFFFD890u : 0xFFFFF4E0u;
    art[ray] = SpriteArt{64, 64, -1, -1, [tint](Canvas& c) { Rays(c, tint); }};
  }
  art[36] = SpriteArt{64, 16, -1, -1, [](Canvas& c) { Streak(c, 0xE0FFFFFFu); }};
  art[37] = SpriteArt{48, 48, -1, -1, [](Canvas& c) { SoftGlow(c, 0xE0FFF0D0u); }};
  const struct {
    uint32_t sprite;
    const char* name;
    uint32_t tint;
  } logos[] = {{40, "EMBERWAKE", 0xFF8A3A1Eu}, {42, "ORVENHALL", 0xFF2E5A7Au}, {44, "DUSKVANE", 0xFF5A2A6Au}};
  for (const auto& l : logos) {
    const std::string name = l.name;
    const uint32_t tint = l.tint;
    art[l.sprite] = SpriteArt{190, 96, 95, 8, [&title, name, tint](Canvas& c) { LogoPlate(c, title, name, tint); }};
    art[l.sprite + 1] = SpriteArt{110, 56, 55, 4, &Halo};
  }
  art[64] = SpriteArt{160, 80, 80, 0, &Tentacles};
  AtlasFiles logoFiles;
  if (!BuildSpriteSheet(art, 1024, kOrvLogoSpriteCount, 36, kOrvLogoImage, kOrvLogoTable, logoFiles, error))
    return false;
  files[kOrvLogoTexture] = std::move(logoFiles.descriptor);
  files[kOrvLogoImage] = std::move(logoFiles.image);
  files[kOrvLogoTable] = std::move(logoFiles.spriteTable);

  // Pedestal texture: each slot's highlight, shaft and ribbon, anchored so that drawn at the slot's
  // points they stand on its column.
  std::map<uint32_t, SpriteArt> pedestal;
  for (const OrvPedestalSlot& slot : kOrvPedestalSlots) {
    const float px = slot.pos[0], py = slot.pos[1];
    SpriteArt highlight{220, 420, 0, 0, [](Canvas& c) { SoftGlow(c, 0xB0FFFFFFu); }};
    highlight.hotX = static_cast<int>(slot.highlight[0] - (px - 110));
    highlight.hotY = static_cast<int>(slot.highlight[1] - (py - 60));
    highlight.exactHot = true;
    pedestal[slot.highlightSprite] = highlight;
    // Four times its size: it ends just below the book.
    pedestal[slot.shaftSprite] = SpriteArt{40, 120, 20, 114, &Shaft};
    SpriteArt ribbon{30, 100, 0, 0, &Ribbon};
    ribbon.hotX = static_cast<int>(kOrvRibbonPoint[0] - (px + 40));
    ribbon.hotY = static_cast<int>(kOrvRibbonPoint[1] - (py + 24));
    ribbon.exactHot = true;
    pedestal[static_cast<uint32_t>(slot.ribbon)] = ribbon;
  }
  AtlasFiles pedestalFiles;
  if (!BuildSpriteSheet(pedestal, 1024, kPedestalSpriteCount, 2, kPedestalImage, kPedestalTable, pedestalFiles, error))
    return false;
  files[kPedestalTexture] = std::move(pedestalFiles.descriptor);
  files[kPedestalImage] = std::move(pedestalFiles.image);
  files[kPedestalTable] = std::move(pedestalFiles.spriteTable);
  return true;
}

std::vector<std::string> PedestalSoundNames() {
  return {"sound\\book_selected.ogg",   "sound\\book_thump.ogg",     "sound\\book_start.ogg",
          "sound\\dsk_intro_start.ogg", "sound\\pedestal_fall.ogg",  "sound\\pedestal_whoosh.ogg",
          "sound\\pedestal_choir.ogg",  "sound\\pedestal_land.ogg"};
}

bool BuildPedestalSounds(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  // In the order of PedestalSoundNames.
  const Tone tones[] = {{0.4f, 520, 780, 0.35f, 6},  {0.25f, 110, 70, 0.6f, 14},  {0.6f, 330, 990, 0.35f, 4},
                        {1.2f, 90, 180, 0.45f, 2},   {0.8f, 900, 200, 0.3f, 3},   {0.5f, 300, 1200, 0.25f, 5},
                        {1.5f, 440, 466, 0.25f, 1.5f}, {0.3f, 160, 90, 0.5f, 10}};
  const std::vector<std::string> names = PedestalSoundNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (!BuildTone(tones[i], files[names[i]], error)) return false;
  return true;
}

}  // namespace Vyr::Content
