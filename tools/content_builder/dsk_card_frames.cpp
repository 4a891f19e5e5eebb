// The card sheet: frames by kind with a window for the art, the back, title banners, the cost gem,
// stat badges, rarity corners and plaque backgrounds, at the sprite ids the card renderers name.
#include <cmath>
#include <map>
#include <utility>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kSheetWidth = 1024;
constexpr uint32_t kRecordCount = 174;  // up to the marker, 173
constexpr uint32_t kPlaceholder = 25;   // a transparent speck for ids no element names
// Frames are stored at half the card's 346 x 512.
constexpr int kFrameWidth = 173, kFrameHeight = 256;

constexpr uint32_t kInk = 0xFF2A1E14u;

// Where a frame leaves the art showing and where it lays the dark field the description is written
// on (the card renderers write it in white), in frame pixels: half the card's, from its top left.
// The art window lies just inside the art the renderers place there; the field takes the text and
// runs down behind the type plaque, as far as the renderers may write.
struct FrameLayout {
  float artLeft, artTop, artRight, artBottom;
  float textLeft, textTop, textRight, textBottom;
};
// Normal fronts: attack art is centred 70 above the card's middle, the others' 20 lower, with their
// icon marks at its lower right; the text below.
constexpr FrameLayout kNormalAttack{13, 38, 160, 148, 12, 167, 161, 248};
constexpr FrameLayout kNormalOther{13, 48, 160, 158, 12, 170, 161, 248};
// Large fronts: a picture high up and a larger field of bigger text.
constexpr FrameLayout kLargeAttack{13, 28, 160, 118, 7, 120, 168, 248};
constexpr FrameLayout kLargeOther{13, 30, 160, 120, 7, 122, 168, 248};

// A frame: a rounded border in the kind's colour with a darker rim, the art window left clear and
// the description field.
SpriteArt Frame(uint32_t colour, const FrameLayout& l) {
  SpriteArt art{kFrameWidth, kFrameHeight, -1, -1, [colour, l](Canvas& c) {
                  const float w = kFrameWidth, h = kFrameHeight;
                  // Everything but the art window, which stays clear so that the art drawn before the
                  // frame shows through.
                  const uint32_t top = Mix(colour, 0xFFFFFFFFu, 0.15f), bottom = Mix(colour, kInk, 0.4f);
                  c.FillShape(0, 0, w, h,
                              [l](float x, float y) {
                                return x < l.artLeft || x > l.artRight || y < l.artTop || y > l.artBottom;
                              },
                              [top, bottom, h](float, float y) { return Mix(top, bottom, y / h); });
                  c.StrokeRoundRect(1, 1, w - 1, h - 1, 10, 2, Mix(colour, kInk, 0.6f));
                  c.StrokeRoundRect(l.artLeft - 1, l.artTop - 1, l.artRight + 1, l.artBottom + 1, 2, 1.5f,
                                    Mix(colour, kInk, 0.6f));
                  c.FillRoundRectGradient(l.textLeft, l.textTop, l.textRight, l.textBottom, 6,
                                          Mix(colour, kInk, 0.72f), Mix(colour, kInk, 0.86f));
                  c.StrokeRoundRect(l.textLeft, l.textTop, l.textRight, l.textBottom, 6, 1.5f,
                                    Mix(colour, 0xFFFFFFFFu, 0.25f));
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

// A title banner bent along the arc the card renderers write the title on (a radius of 375 about a
// point below), in front of a wider band with notched ends. Dark enough for the white title; the
// rarity's colour on its rim. The hot spot is the middle of the banner's crown.
SpriteArt Banner(uint32_t colour) {
  return {300, 80, -1, 30, [colour](Canvas& c) {
            constexpr float kRadius = 375, kHalf = 132, kThick = 44, kTop = 8, kTail = 36;
            auto drop = [](float dx) { return kRadius - std::sqrt(kRadius * kRadius - dx * dx); };
            // Depth into the band at (x, y), negative above it.
            auto depth = [drop](float x, float y, float top) { return y - (top + drop(x - 150)); };
            c.FillShape(0, 0, 300, 80,
                        [=](float x, float y) {
                          const float t = depth(x, y, kTop + 4);
                          const float edge = 136 + 14 * std::fabs(t - kTail / 2) / (kTail / 2);
                          return t >= 0 && t <= kTail && std::fabs(x - 150) <= edge;
                        },
                        [colour](float, float) { return Mix(colour, kInk, 0.65f); });
            const uint32_t top = Mix(colour, kInk, 0.35f), bottom = Mix(colour, kInk, 0.6f);
            c.FillShape(0, 0, 300, 80,
                        [=](float x, float y) {
                          const float t = depth(x, y, kTop);
                          return t >= 0 && t <= kThick && std::fabs(x - 150) <= kHalf;
                        },
                        [=](float x, float y) {
                          const float t = depth(x, y, kTop);
                          const bool rim = t < 2 || t > kThick - 2 || std::fabs(x - 150) > kHalf - 2;
                          return rim ? colour : Mix(top, bottom, t / kThick);
                        });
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
            // The sprite is centred on the card's corner: the ornament fills the card's side of it,
            // squaring off the frame's rounded corner.
            const float sx = corner == 2 ? 1.0f : -1.0f, sy = corner == 0 ? 1.0f : -1.0f;
            c.FillPolygon({{20, 20}, {20 + 20 * sx, 20}, {20, 20 + 20 * sy}}, colour);
            c.StrokeLine(20 + 14 * sx, 20 + 2 * sy, 20 + 2 * sx, 20 + 14 * sy, 2, Mix(colour, kInk, 0.5f));
          }};
}

// A bookmark ribbon hanging from the card's top edge, its end cut in a notch.
SpriteArt Marker(uint32_t colour) {
  return {36, 56, -1, -1, [colour](Canvas& c) {
            c.FillPolygon({{2, 0}, {34, 0}, {34, 54}, {18, 42}, {2, 54}}, Mix(colour, kInk, 0.35f));
            c.FillPolygon({{6, 0}, {30, 0}, {30, 46}, {18, 37}, {6, 46}}, colour);
          }};
}

SpriteArt Plaque(int width, uint32_t colour) {
  // Low enough to stay clear of the description text above it. Hung from a point near its top: the
  // renderers draw it 5 above the middle of the type text, which sits low on the card's bottom edge.
  return {width, 30, -1, 8, [width, colour](Canvas& c) {
            c.FillRoundRectGradient(0, 1, float(width), 29, 8, Mix(colour, 0xFFFFFFFFu, 0.5f), colour);
            c.StrokeRoundRect(1, 2, float(width) - 1, 28, 8, 2, Mix(colour, kInk, 0.5f));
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
  // Frames: one picture per family and front size; the rarity variants share it. Status and other
  // cards have one frame for both sizes.
  art[20] = Frame(kAttack, kNormalAttack);
  art[18] = Frame(kInfluence, kNormalOther);
  art[22] = Frame(kSkill, kNormalOther);
  art[66] = Frame(kStatus, kNormalOther);
  art[24] = Frame(kOther, kNormalOther);
  art[116] = Frame(kAttack, kLargeAttack);
  art[114] = Frame(kInfluence, kLargeOther);
  art[118] = Frame(kSkill, kLargeOther);
  for (uint32_t id : {21u, 71u}) art[id] = SameAs(20);
  for (uint32_t id : {19u, 61u}) art[id] = SameAs(18);
  for (uint32_t id : {23u, 77u}) art[id] = SameAs(22);
  for (uint32_t id : {117u, 121u}) art[id] = SameAs(116);
  for (uint32_t id : {115u, 120u}) art[id] = SameAs(114);
  for (uint32_t id : {119u, 122u}) art[id] = SameAs(118);
  art[72] = Back();
  // Title banners by rarity.
  const std::pair<uint32_t, uint32_t> banners[] = {{1, kBasic}, {87, kCommon}, {2, kRare}, {3, kEpic},
                                                   {82, kSummoned}, {81, kStatus}, {4, kOther}};
  for (const auto& [id, colour] : banners) art[id] = Banner(colour);
  art[8] = Disc(72, 0xFF3070D0u);  // the cost gem
  // Rarity gems of the three rarities, and the marker of a marked card.
  const std::pair<uint32_t, uint32_t> gems[] = {{5, kCommon}, {6, kRare}, {7, kEpic}};
  for (const auto& [id, colour] : gems) art[id] = Disc(34, colour);
  art[173] = Marker(0xFFC03030u);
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
