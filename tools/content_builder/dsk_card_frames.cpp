// The card sheet: frames by kind with a window for the art, the back, title banners, the cost gem,
// stat badges, rarity corners and plaque backgrounds, at the sprite ids the card renderers name.
#include <map>
#include <utility>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kSheetWidth = 1024;
constexpr uint32_t kRecordCount = 172;  // up to stat badge 171
constexpr uint32_t kPlaceholder = 5;    // a transparent speck for ids no element names
// Frames are stored at half the card's 346 x 512.
constexpr int kFrameWidth = 173, kFrameHeight = 256;

constexpr uint32_t kParchment = 0xFFE8D8B0u;
constexpr uint32_t kInk = 0xFF2A1E14u;

// A frame: a rounded border in the kind's colour, the art window left clear, a parchment field for
// the description and a darker rim.
SpriteArt Frame(uint32_t colour) {
  SpriteArt art{kFrameWidth, kFrameHeight, -1, -1, [colour](Canvas& c) {
                  const float w = kFrameWidth, h = kFrameHeight;
                  // Everything but the art window, which stays clear so that the art drawn before the
                  // frame shows through.
                  const uint32_t top = Mix(colour, 0xFFFFFFFFu, 0.15f), bottom = Mix(colour, kInk, 0.4f);
                  c.FillShape(0, 0, w, h, [w](float x, float y) { return x < 14 || x > w - 14 || y < 34 || y > 124; },
                              [top, bottom, h](float, float y) { return Mix(top, bottom, y / h); });
                  c.StrokeRoundRect(1, 1, w - 1, h - 1, 10, 2, Mix(colour, kInk, 0.6f));
                  c.FillRoundRect(12, 134, w - 12, h - 16, 6, kParchment);
                  c.StrokeRoundRect(12, 134, w - 12, h - 16, 6, 1.5f, Mix(colour, kInk, 0.5f));
                }};
  art.drawnScale = 2;
  return art;
}

SpriteArt SameAs(uint32_t id) {
  SpriteArt art;
  art.sameAs = id;
  return art;
}

SpriteArt Back() {
  SpriteArt art{kFrameWidth, kFrameHeight, -1, -1, [](Canvas& c) {
                  const float w = kFrameWidth, h = kFrameHeight;
                  c.FillRoundRectGradient(0, 0, w, h, 10, 0xFF3A2A4Au, 0xFF140C1Cu);
                  c.StrokeRoundRect(6, 6, w - 6, h - 6, 8, 2, 0xFFD8A850u);
                  c.StrokeCircle(w / 2, h / 2, 40, 3, 0xFFD8A850u);
                  c.FillPolygon({{w / 2, h / 2 - 30}, {w / 2 + 18, h / 2}, {w / 2, h / 2 + 30}, {w / 2 - 18, h / 2}},
                                0xFFFFD070u);
                }};
  art.drawnScale = 2;
  return art;
}

SpriteArt Banner(uint32_t colour) {
  return {300, 60, -1, -1, [colour](Canvas& c) {
            c.FillPolygon({{0, 12}, {300, 12}, {286, 30}, {300, 48}, {0, 48}, {14, 30}}, Mix(colour, kInk, 0.3f));
            c.FillRoundRectGradient(18, 8, 282, 52, 6, Mix(colour, 0xFFFFFFFFu, 0.3f), colour);
          }};
}

SpriteArt Disc(int size, uint32_t colour) {
  return {size, size, -1, -1, [size, colour](Canvas& c) {
            const float r = size / 2.0f;
            c.FillCircle(r, r, r - 1, Mix(colour, kInk, 0.5f));
            c.FillCircle(r, r, r - 5, colour);
            c.Glow(r * 0.8f, r * 0.7f, r * 0.5f, r * 0.4f, Fade(0xFFFFFFFFu, 0.4f));
          }};
}

// A corner ornament, turned per corner: 0 top-right, 1 bottom-right, 2 bottom-left.
SpriteArt Corner(uint32_t colour, int corner) {
  return {40, 40, -1, -1, [colour, corner](Canvas& c) {
            const float a = corner == 2 ? 0 : 40, b = corner == 0 ? 0 : 40;
            c.FillPolygon({{a, b}, {a == 0 ? 28.0f : 12.0f, b}, {a, b == 0 ? 28.0f : 12.0f}}, colour);
            c.StrokeLine(a == 0 ? 4.0f : 36.0f, b == 0 ? 4.0f : 36.0f, 20, 20, 2, Mix(colour, kInk, 0.5f));
          }};
}

SpriteArt Plaque(int width, uint32_t colour) {
  return {width, 50, -1, -1, [width, colour](Canvas& c) {
            c.FillRoundRectGradient(0, 4, float(width), 46, 10, Mix(colour, 0xFFFFFFFFu, 0.5f), colour);
            c.StrokeRoundRect(1, 5, float(width) - 1, 45, 10, 2, Mix(colour, kInk, 0.5f));
          }};
}

}  // namespace

bool BuildCardSheet(AtlasFiles& out, std::string& error) {
  constexpr uint32_t kAttack = 0xFFA83428u, kInfluence = 0xFF3A8A3Au, kSkill = 0xFF2E5AA8u, kStatus = 0xFF7A7470u,
                     kOther = 0xFF3A3430u;
  constexpr uint32_t kBasic = 0xFF8A6A44u, kCommon = 0xFFB8BCC4u, kRare = 0xFFE0B040u, kEpic = 0xFF9050C0u,
                     kSummoned = 0xFF40B0A8u;
  std::map<uint32_t, SpriteArt> art;
  art[kPlaceholder] = {4, 4, -1, -1, [](Canvas&) {}};
  // Frames: one picture per family; the rarity and large variants share it.
  art[20] = Frame(kAttack);
  art[18] = Frame(kInfluence);
  art[22] = Frame(kSkill);
  art[66] = Frame(kStatus);
  art[24] = Frame(kOther);
  for (uint32_t id : {21u, 71u, 116u, 117u, 121u}) art[id] = SameAs(20);
  for (uint32_t id : {19u, 61u, 114u, 115u, 120u}) art[id] = SameAs(18);
  for (uint32_t id : {23u, 77u, 118u, 119u, 122u}) art[id] = SameAs(22);
  art[72] = Back();
  // Title banners by rarity.
  const std::pair<uint32_t, uint32_t> banners[] = {{1, kBasic}, {87, kCommon}, {2, kRare}, {3, kEpic},
                                                   {82, kSummoned}, {81, kStatus}, {4, kOther}};
  for (const auto& [id, colour] : banners) art[id] = Banner(colour);
  art[8] = Disc(72, 0xFF3070D0u);  // the cost gem
  const std::pair<uint32_t, uint32_t> badges[] = {{65, 0xFFC04030u}, {76, 0xFF4080C0u}, {171, 0xFF50A050u},
                                                  {70, 0xFFC0A040u}};
  for (const auto& [id, colour] : badges) art[id] = Disc(66, colour);
  // Corners: the first id of each rarity is the top-right corner, the next two follow downwards.
  const std::pair<uint32_t, uint32_t> corners[] = {{11, kCommon}, {14, kRare}, {17, kEpic}, {86, kSummoned},
                                                   {90, kStatus}};
  for (const auto& [first, colour] : corners)
    for (int corner = 0; corner < 3; ++corner) art[first - uint32_t(corner)] = Corner(colour, corner);
  // Plaques: narrow, middle and wide by family.
  const std::pair<uint32_t, uint32_t> plaques[] = {{78, kAttack}, {67, kInfluence}, {73, kSkill}, {62, kStatus},
                                                   {105, kSummoned}};
  const int widths[3] = {140, 190, 260};
  for (const auto& [first, colour] : plaques)
    for (uint32_t i = 0; i < 3; ++i) art[first + i] = Plaque(widths[i], colour);
  return BuildSpriteSheet(art, kSheetWidth, kRecordCount, kPlaceholder, kCardSheetImage, kCardSheetTable, out,
                          error);
}

}  // namespace Vyr::Content
