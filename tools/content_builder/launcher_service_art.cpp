// The icons of the launcher's service windows and the news pictures, drawn in code.
#include <cmath>
#include <functional>
#include <utility>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"
#include "tools/content_builder/launcher_service_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// Draws small icons and news pictures from plain shapes and packs them into two sprite sheets. A
// drawing function paints one sprite on the canvas it is handed; BuildServiceTextures files these
// functions under sprite ids, together with the sprite sizes, and passes the lot to the sheet
// builder. Each sheet comes back as a descriptor, an image and a sprite table, stored in the
// caller's map under fixed names. The two name functions list those same six keys, so they have to
// change together with the builder.
constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kBrightGold = 0xFFFFE2A8u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;


void Spinner(Canvas& c) {
  const float r = c.Width() / 2.0f;
  // Twelve dots fading round the circle: turning, it reads as a spinner.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
    // The ring lies 6 units inside the edge: on the 56 unit canvas used below its radius is 22, so
    // a dot reaches 26.2 of the 28 available. The strength climbs from 0.2 for the first dot to
    // about 0.99 for the twelfth (0.2 + 11 / 14).
    c.FillCircle(r + std::cos(a) * (r - 6), r + std::sin(a) * (r - 6), 4.2f, Fade(kBrightGold, 0.2f + i / 14.0f));
  }
}

void SendArrow(Canvas& c) {
  c.FillPolygon({{4, 6}, {52, 24}, {4, 42}, {12, 24}}, kBrightGold);
  // Painted second, over the lower half of the bright dart, so that the arrow looks folded along
  // its middle line y = 24.
  c.FillPolygon({{12, 24}, {52, 24}, {4, 42}}, kGold);
}

void QuestionMark(Canvas& c, GlyphRasterizer& font) {
  const float r = c.Width() / 2.0f;
  c.FillCircle(r, r, r - 1, 0xFF3A2010u);
  c.StrokeCircle(r, r, r - 2, 2.2f, kGold);
  font.DrawCentred(c, r, r, "?", kBrightGold);
}

void CommunityMark(Canvas& c) {
  c.FillRoundRect(2, 2, 46, 30, 9, 0xFF7289DAu);
  // The bubble's tail starts at y = 28, two units above the body's lower edge at 30, so no gap
  // shows between the two shapes.
  c.FillPolygon({{12, 28}, {22, 28}, {10, 38}}, 0xFF7289DAu);
  c.FillCircle(15, 16, 3.5f, kWhite);
  c.FillCircle(33, 16, 3.5f, kWhite);
}

// The six moods: happy, sad, angry, screaming, thinking and crazy.
void Face(Canvas& c, int mood, bool grey) {
  // The mood indexes this table directly, so it must stay within 0 to 5; the switch below would
  // draw any other number as crazy.
  const uint32_t fills[6] = {0xFFF2C94Cu, 0xFF7FA7D9u, 0xFFE0603Fu, 0xFFF08A3Cu, 0xFFB9A06Au, 0xFFB879D6u};
  const uint32_t fill = grey ? 0xFF5A5048u : fills[mood];
  const uint32_t ink = grey ? 0xFF2A241Eu : 0xFF2A1606u;
  const float r = 30, cx = 32, cy = 32;
  c.FillCircle(cx, cy, r, fill);
  c.StrokeCircle(cx, cy, r, 2.0f, grey ? 0xFF7A7068u : kGold);
  // A positive dy moves the eyes down, since y grows downwards; angry uses 2 to make room for the
  // brows.
  auto eyes = [&](float dy, float size) {
    c.FillCircle(cx - 10, cy - 8 + dy, size, ink);
    c.FillCircle(cx + 10, cy - 8 + dy, size, ink);
  };
  switch (mood) {
    case 0:  // happy
      eyes(0, 3.2f);
      c.StrokeLine(cx - 12, cy + 8, cx, cy + 14, 3, ink);
      c.StrokeLine(cx, cy + 14, cx + 12, cy + 8, 3, ink);
      break;
    case 1:  // sad
      eyes(0, 3.2f);
      c.StrokeLine(cx - 12, cy + 15, cx, cy + 9, 3, ink);
      c.StrokeLine(cx, cy + 9, cx + 12, cy + 15, 3, ink);
      c.FillCircle(cx - 11, cy + 2, 2.2f, grey ? 0xFF8A8078u : 0xFF9FD0FFu);
      break;
    case 2:  // angry
      eyes(2, 3.0f);
      c.StrokeLine(cx - 16, cy - 16, cx - 5, cy - 10, 3, ink);
      c.StrokeLine(cx + 16, cy - 16, cx + 5, cy - 10, 3, ink);
      c.StrokeLine(cx - 11, cy + 13, cx + 11, cy + 13, 3, ink);
      break;
    case 3:  // screaming
      eyes(-2, 3.6f);
      c.FillCircle(cx, cy + 12, 8, ink);
      break;
    case 4:  // thinking
      eyes(0, 3.0f);
      c.StrokeLine(cx - 8, cy + 12, cx + 10, cy + 9, 3, ink);
      c.FillCircle(cx + 20, cy + 20, 4, ink);
      break;
    default:  // crazy
      c.FillCircle(cx - 10, cy - 8, 5, kWhite);
      c.FillCircle(cx - 10, cy - 8, 2.4f, ink);
      c.FillCircle(cx + 10, cy - 10, 3, kWhite);
      c.FillCircle(cx + 10, cy - 10, 1.6f, ink);
      c.StrokeLine(cx - 12, cy + 10, cx - 4, cy + 14, 3, ink);
      c.StrokeLine(cx - 4, cy + 14, cx + 4, cy + 10, 3, ink);
      c.StrokeLine(cx + 4, cy + 10, cx + 12, cy + 14, 3, ink);
      break;
  }
}

// A news picture: a dusk sky over hills with one motif per picture (a card, a tower, a moon).
void NewsPicture(Canvas& c, int picture) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  // One pair of gradient colours per picture; a fourth picture needs a row here as well as a motif
  // below.
  const uint32_t skies[3][2] = {{0xFF2B1D4Au, 0xFFD9824Au}, {0xFF13233Fu, 0xFF7A5A8Cu}, {0xFF0E0A1Cu, 0xFF3A2A5Au}};
  c.FillRoundRectGradient(0, 0, w, h, 10, skies[picture][0], skies[picture][1]);
  c.Glow(w * 0.72f, h * 0.62f, w * 0.35f, h * 0.5f, 0x60FFD9A0u);
  c.FillPolygon({{0, h}, {0, h * 0.7f}, {w * 0.3f, h * 0.55f}, {w * 0.6f, h * 0.75f}, {w, h * 0.6f}, {w, h}},
                0xFF1A0E14u);
  switch (picture) {
    case 0:  // a card standing on the hill
      c.FillRoundRect(w * 0.42f, h * 0.18f, w * 0.58f, h * 0.78f, 8, 0xFF3A2010u);
      c.StrokeRoundRect(w * 0.42f, h * 0.18f, w * 0.58f, h * 0.78f, 8, 3, kGold);
      c.FillCircle(w * 0.5f, h * 0.42f, h * 0.1f, kBrightGold);
      break;
    case 1:  // a tower
      c.FillRect(w * 0.46f, h * 0.2f, w * 0.54f, h * 0.75f, 0xFF22141Cu);
      c.FillPolygon({{w * 0.44f, h * 0.22f}, {w * 0.5f, h * 0.06f}, {w * 0.56f, h * 0.22f}}, 0xFF22141Cu);
      c.FillRect(w * 0.49f, h * 0.32f, w * 0.51f, h * 0.38f, kBrightGold);
      break;
    default:  // a moon over the hills
      c.FillCircle(w * 0.25f, h * 0.3f, h * 0.16f, 0xFFF4E8C8u);
      // A smaller disc in the first sky colour covers the moon's upper right and leaves a
      // crescent. At 320 x 100 the moon is centred on (80, 30) with radius 16, the covering disc
      // on (89.6, 27) with radius 14.
      c.FillCircle(w * 0.28f, h * 0.27f, h * 0.14f, skies[picture][0]);
      break;
  }
  c.StrokeRoundRect(1, 1, w - 1, h - 1, 10, 2, kGold);
}

}  // namespace

std::vector<std::string> ServiceTextureNames() {
  return {kServiceIcons, kServiceIconsTable, kNewsPictures, kNewsPicturesTable};
}

std::vector<std::string> ServiceTextureImages() { return {kServiceIconsImage, kNewsPicturesImage}; }

bool BuildServiceTextures(const std::string& ttfPath, std::map<std::string, std::vector<uint8_t>>& files,
                          std::string& error) {
  GlyphRasterizer font;
  // The font comes first, so a missing one fails before any entry is stored.
  if (!font.Open(ttfPath, 30)) {
    error = "cannot open the font " + ttfPath;
    return false;
  }
  std::map<uint32_t, SpriteArt> icons;
  icons[kSpinnerIcon] = SpriteArt{56, 56, -1, -1, &Spinner};
  icons[kSendIcon] = SpriteArt{56, 48, -1, -1, &SendArrow};
  // The callback keeps a reference to the local font, so the icon map must not be used beyond this
  // function.
  icons[kQuestionIcon] = SpriteArt{40, 40, -1, -1, [&font](Canvas& c) { QuestionMark(c, font); }};
  icons[kCommunityIcon] = SpriteArt{48, 40, -1, -1, &CommunityMark};
  // The coloured and grey faces fill two runs of six consecutive ids in the same mood order; the
  // mood is captured by value because the callbacks run after the loop has moved on.
  for (int mood = 0; mood < 6; ++mood) {
    icons[kFirstMoodIcon + mood] = SpriteArt{64, 64, -1, -1, [mood](Canvas& c) { Face(c, mood, false); }};
    icons[kFirstGreyMoodIcon + mood] = SpriteArt{64, 64, -1, -1, [mood](Canvas& c) { Face(c, mood, true); }};
  }
  // Ids without a role take the spinner's art.
  AtlasFiles iconFiles;
  if (!BuildSpriteSheet(icons, 512, kServiceIconCount, kSpinnerIcon, kServiceIconsImage, kServiceIconsTable, iconFiles,
                        error))
    return false;
  files[kServiceIcons] = std::move(iconFiles.descriptor);
  files[kServiceIconsImage] = std::move(iconFiles.image);
  files[kServiceIconsTable] = std::move(iconFiles.spriteTable);

  std::map<uint32_t, SpriteArt> pictures;
  for (int picture = 0; picture < static_cast<int>(kNewsPictureCount); ++picture)
    // Stored at half resolution: a picture of 640 x 200 on screen.
    pictures[1 + picture] = SpriteArt{320, 100, -1, -1, [picture](Canvas& c) { NewsPicture(c, picture); }, 2};
  AtlasFiles pictureFiles;
  // The ids start at 1, hence the count plus one, and id 0 falls back to the first picture. If
  // this sheet fails, the icon files are already in the map.
  if (!BuildSpriteSheet(pictures, 512, kNewsPictureCount + 1, 1, kNewsPicturesImage, kNewsPicturesTable,
                        pictureFiles, error))
    return false;
  files[kNewsPictures] = std::move(pictureFiles.descriptor);
  files[kNewsPicturesImage] = std::move(pictureFiles.image);
  files[kNewsPicturesTable] = std::move(pictureFiles.spriteTable);
  return true;
}

}  // namespace Vyr::Content
