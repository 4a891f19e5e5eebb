// The dungeon drawer's GUI atlas ("textures\\gui_emw.tex"): frame corners, tiled edges, rules,
// button ends and glows, and the tooltip's shadow, border and faded frame, at the ids the drawer
// names. The drawer tints them, so the art is white on transparent (the shadow black); tiles run
// the whole sprite so that their pieces join without seams.
#include "tools/content_builder/emw_gui_atlas.h"

#include <cmath>
#include <map>
#include <random>

#include "game/screens/almanac/run_history_widget.h"
#include "tools/content_builder/dsk_input_toast_content.h"
#include "tools/content_builder/dsk_statistics_layouts.h"
#include "tools/content_builder/pad_glyph_art.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kPlaceholder = 5;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kInk = 0xFF000000u;
// The faded frame over tooltips is drawn in white: its own art carries the parchment's tone.
constexpr uint32_t kParchment = 0xFFD9C9A3u;

// Which way a sprite's art runs.
enum class Run { ALONG_X, ALONG_Y };

// A tile of a run: a line across its middle with a faint halo; the line's ends reach the sprite's
// ends so that tiles join.
SpriteArt Tile(Run run, int length, int thickness, int hotX, int hotY, uint32_t ink = kWhite) {
  const bool along = run == Run::ALONG_X;
  SpriteArt art{along ? length : thickness, along ? thickness : length, hotX, hotY, nullptr};
  art.draw = [along, thickness, ink](Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    const float t = float(thickness);
    const float core = std::max(1.0f, t * 0.4f);
    c.FillRect(0, 0, w, h, Fade(ink, 0.25f));
    if (along)
      c.FillRect(0, (t - core) / 2, w, (t + core) / 2, ink);
    else
      c.FillRect((t - core) / 2, 0, (t + core) / 2, h, ink);
  };
  return art;
}

// The four edge tiles of a frame from `first`: top, right, bottom, left. Their hot spots put the
// line inside the box's edge, or centred on it.
enum class EdgeHot { INSIDE, CENTRED };
void Edges(std::map<uint32_t, SpriteArt>& art, uint32_t first, int length, int thickness, EdgeHot hot,
           uint32_t ink = kWhite) {
  const int t = thickness, mid = thickness / 2;
  const bool inside = hot == EdgeHot::INSIDE;
  art[first] = Tile(Run::ALONG_X, length, t, 0, inside ? 0 : mid, ink);
  art[first + 1] = Tile(Run::ALONG_Y, length, t, inside ? t : mid, 0, ink);
  art[first + 2] = Tile(Run::ALONG_X, length, t, 0, inside ? t : mid, ink);
  art[first + 3] = Tile(Run::ALONG_Y, length, t, inside ? 0 : mid, 0, ink);
}

// A corner or ornament: a diamond with a ring.
SpriteArt Ornament(int width, int height, int hotX = -1, int hotY = -1, uint32_t ink = kWhite) {
  return {width, height, hotX, hotY, [ink](Canvas& c) {
            const float w = float(c.Width()), h = float(c.Height());
            c.FillPolygon({{w / 2, 0.5f}, {w - 0.5f, h / 2}, {w / 2, h - 0.5f}, {0.5f, h / 2}}, Fade(ink, 0.6f));
            c.StrokeCircle(w / 2, h / 2, std::min(w, h) * 0.3f, 1.0f, ink);
            c.FillCircle(w / 2, h / 2, std::min(w, h) * 0.12f, ink);
          }};
}

// A corner bracket of a frame: two arms along the sprite's outer edges, meeting at the corner the
// hot spot marks (0 top left, 1 top right, 2 bottom right, 3 bottom left).
SpriteArt Bracket(int size, int corner, int thickness) {
  const int hx = corner == 1 || corner == 2 ? size : 0, hy = corner >= 2 ? size : 0;
  return {size, size, hx, hy, [corner, thickness](Canvas& c) {
            const float s = float(c.Width()), t = float(thickness);
            const bool right = corner == 1 || corner == 2, bottom = corner >= 2;
            const float x0 = right ? s - t : 0, y0 = bottom ? s - t : 0;
            c.FillRect(0, y0, s, y0 + t, kWhite);
            c.FillRect(x0, 0, x0 + t, s, kWhite);
            c.FillCircle(right ? s - t * 2 : t * 2, bottom ? s - t * 2 : t * 2, t, kWhite);
          }};
}

// A button end: a rounded cap opening towards the button's middle.
SpriteArt ButtonEnd(int width, int height, bool left, int hotX, int hotY) {
  return {width, height, hotX, hotY, [left](Canvas& c) {
            const float w = float(c.Width()), h = float(c.Height());
            const float r = h / 2;
            c.FillCircle(left ? r : w - r, r, r - 0.5f, kWhite);
            c.FillRect(left ? r : 0, 0.5f, left ? w : w - r, h - 0.5f, kWhite);
          }};
}

// The button's rim: faint lines along its top and bottom edges, clear between them, so the outline
// drawn at the button's middle height leaves its caption readable.
constexpr int kRimHeight = 40;
SpriteArt RimPiece(int width) {
  return {width, kRimHeight, 0, kRimHeight / 2, [](Canvas& c) {
            const float w = float(c.Width()), h = float(c.Height());
            c.FillRect(0, 0, w, 1.5f, Fade(kWhite, 0.55f));
            c.FillRect(0, h - 1.5f, w, h, Fade(kWhite, 0.55f));
          }};
}
// A pointed end of the rim, its hot spot where the rim's run meets it.
SpriteArt RimEnd(int width, bool left, float lineWidth = 1.5f, float opacity = 0.55f) {
  return {width, kRimHeight, left ? width - 1 : 1, kRimHeight / 2, [left, lineWidth, opacity](Canvas& c) {
            const float w = float(c.Width()), h = float(c.Height()), half = lineWidth / 2;
            const float tip = left ? half : w - half, base = left ? w : 0.0f;
            c.StrokeLine(base, half, tip, h / 2, lineWidth, Fade(kWhite, opacity));
            c.StrokeLine(tip, h / 2, base, h - half, lineWidth, Fade(kWhite, opacity));
          }};
}
// The caps: a band along the top and bottom edges (`inset` 0), or a fine line just inside it.
SpriteArt CapPiece(int width, float thickness, float inset) {
  return {width, kRimHeight, 0, kRimHeight / 2, [thickness, inset](Canvas& c) {
            const float w = float(c.Width()), h = float(c.Height());
            c.FillRect(0, inset, w, inset + thickness, kWhite);
            c.FillRect(0, h - inset - thickness, w, h - inset, kWhite);
          }};
}

// A soft glow filling the sprite.
SpriteArt GlowPiece(int width, int height, int hotX = -1, int hotY = -1) {
  return {width, height, hotX, hotY, [](Canvas& c) {
            const float w = float(c.Width()), h = float(c.Height());
            c.FillRect(0, 0, w, h, Fade(kWhite, 0.35f));
            c.Glow(w / 2, h / 2, w / 2, h / 2, kWhite);
          }};
}

// The tooltip's shadow pieces: black fading away from the box's corner or edge.
SpriteArt ShadowCorner() {
  return {8, 8, 0, 0, [](Canvas& c) { c.Glow(0, 0, 8, 8, kInk); }};
}
SpriteArt ShadowStrip(Run run) {
  const bool down = run == Run::ALONG_Y;  // the right strip runs down the box's side
  return {down ? 8 : 16, down ? 16 : 8, down ? 0 : 16, down ? 16 : 0, [down](Canvas& c) {
            const int w = int(c.Width()), h = int(c.Height());
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < w; ++x) {
                const float across = down ? float(x) / float(w) : float(y) / float(h);
                c.Blend(x, y, kInk, (1 - across) * (1 - across));
              }
          }};
}

}  // namespace

bool BuildEmwGuiAtlas(AtlasFiles& out, std::string& error, const std::string& ttfPath) {
  PadGlyphFonts padFonts;
  if (!padFonts.Open(ttfPath, error)) return false;
  std::map<uint32_t, SpriteArt> art;
  art[kPlaceholder] = Ornament(8, 8);
  // Decoration frame: corners 1 to 4, edges 9 (top), 10 (right), 11 (bottom), 12 (left).
  for (uint32_t id = 1; id <= 4; ++id) art[id] = Ornament(16, 16);
  Edges(art, 9, 16, 4, EdgeHot::CENTRED);
  // Scaled corner frame: three layers per corner group, edges 10 units long.
  for (uint32_t corner = 0; corner < 4; ++corner)
    for (uint32_t layer = 0; layer < 3; ++layer)
      art[13 + corner * 3 + layer] =
          layer == 0 ? Bracket(20, int(corner), 3)
                     : SpriteArt{20, 20, corner == 1 || corner == 2 ? 20 : 0, corner >= 2 ? 20 : 0, nullptr};
  for (uint32_t corner = 0; corner < 4; ++corner)
    for (uint32_t layer = 1; layer < 3; ++layer) {
      const float inset = layer == 1 ? 6.0f : 10.0f;
      art[13 + corner * 3 + layer].draw = [inset](Canvas& c) { c.FillCircle(inset, inset, 1.5f, Fade(kWhite, 0.7f)); };
    }
  Edges(art, 25, 10, 3, EdgeHot::INSIDE);
  // Paper border: corners 29 to 32, edges 33 to 36, title rules 37 to 42.
  for (uint32_t corner = 0; corner < 4; ++corner) art[29 + corner] = Bracket(12, int(corner), 3);
  Edges(art, 33, 16, 4, EdgeHot::INSIDE);
  for (uint32_t first : {37u, 40u}) {
    art[first] = Ornament(8, 8, 0, 4);
    art[first + 1] = Tile(Run::ALONG_X, 16, 2, 0, 1);
    art[first + 2] = Ornament(8, 8, 0, 4);
  }
  // Ornate frame: corners 45 to 48, middle ornaments 49 and 50, edges 51 to 54, rules 55 to 68,
  // header strip 69 to 73, inner panel 74 to 80.
  for (uint32_t corner = 0; corner < 4; ++corner) art[45 + corner] = Bracket(16, int(corner), 4);
  art[49] = Ornament(20, 12, 10, 6);
  art[50] = Ornament(20, 12, 10, 6);
  Edges(art, 51, 16, 4, EdgeHot::INSIDE);
  for (uint32_t first : {55u, 62u})
    for (uint32_t i = 0; i < 7; ++i)
      art[first + i] = i == 1 || i == 5 ? Tile(Run::ALONG_X, 16, 2, 0, 1) : Ornament(8, 8, 4, 4);
  art[69] = Ornament(8, 8, 0, 4);
  art[70] = Ornament(8, 8, 0, 4);
  art[71] = Tile(Run::ALONG_X, 16, 2, 0, 1);
  art[72] = Ornament(8, 8, 8, 4);
  art[73] = Ornament(8, 8, 8, 4);
  for (uint32_t corner = 0; corner < 4; ++corner) art[74 + corner] = Bracket(8, int(corner), 2);
  art[78] = Tile(Run::ALONG_X, 16, 2, 0, 0);
  art[79] = Tile(Run::ALONG_Y, 16, 2, 2, 0);
  art[80] = Tile(Run::ALONG_Y, 16, 2, 0, 0);
  // Button banners (81 to 89, drawn at scale 4), caps (90 to 100), glow lines (103 to 113) and the
  // wide banners (114 to 125, drawn at scale 2).
  auto ends = [&](uint32_t leftId, uint32_t rightId, int w, int h) {
    art[leftId] = ButtonEnd(w, h, true, w - 1, h / 2);
    art[rightId] = ButtonEnd(w, h, false, 1, h / 2);
  };
  ends(81, 82, 4, 8);
  ends(83, 84, 4, 8);
  art[85] = GlowPiece(8, 8, 0, 4);
  ends(86, 87, 4, 8);
  art[88] = GlowPiece(8, 8, 0, 4);
  art[89] = GlowPiece(16, 8);
  // The caps edge the button above and below its caption, never across it.
  for (uint32_t id : {90u, 92u, 96u}) art[id] = RimEnd(12, true, 3.0f, 1.0f);
  for (uint32_t id : {91u, 93u, 97u}) art[id] = RimEnd(12, false, 3.0f, 1.0f);
  for (uint32_t id : {94u, 98u}) art[id] = CapPiece(16, 2.5f, 0);
  for (uint32_t id : {95u, 99u}) art[id] = CapPiece(16, 1, 4);
  art[100] = CapPiece(24, 2.5f, 0);
  for (uint32_t id : {103u, 105u, 109u}) art[id] = RimEnd(12, true);
  for (uint32_t id : {104u, 106u, 110u}) art[id] = RimEnd(12, false);
  for (uint32_t id : {107u, 108u, 111u, 112u}) art[id] = RimPiece(16);
  art[113] = RimPiece(24);
  ends(114, 115, 6, 12);
  ends(116, 117, 6, 12);
  for (uint32_t id = 118; id <= 121; ++id) art[id] = GlowPiece(8, 12, 0, 6);
  ends(122, 123, 6, 12);
  art[124] = GlowPiece(8, 12, 0, 6);
  art[125] = GlowPiece(24, 12);
  // The game's slider: its track tile 60 above, its knob's corners 138 to 141 and edges 144 to 147.
  for (uint32_t corner = 0; corner < 4; ++corner) art[138 + corner] = Bracket(6, int(corner), 2);
  art[144] = Tile(Run::ALONG_X, 8, 2, 4, 1);
  art[145] = Tile(Run::ALONG_Y, 8, 2, 1, 4);
  art[146] = Tile(Run::ALONG_X, 8, 2, 4, 1);
  art[147] = Tile(Run::ALONG_Y, 8, 2, 1, 4);
  // The selection screens' border.
  art[242] = Bracket(16, 0, 3);
  // Button frame: two corner designs (286 to 289 and 290 to 293) and edges 294 to 297.
  for (uint32_t corner = 0; corner < 4; ++corner) {
    art[286 + corner] = Ornament(12, 12);
    art[290 + corner] = Bracket(10, int(corner), 2);
    art[290 + corner].hotX = art[290 + corner].hotY = 5;
  }
  Edges(art, 294, 16, 3, EdgeHot::CENTRED);
  // Tooltip: border corners 298 to 301 and edges 302 to 305, the faded frame's corners 306 to 309
  // and edges 310 to 313, the shadow 314 to 316.
  for (uint32_t corner = 0; corner < 4; ++corner) art[298 + corner] = Bracket(6, int(corner), 2);
  Edges(art, 302, 16, 2, EdgeHot::INSIDE);
  for (uint32_t corner = 0; corner < 4; ++corner) art[306 + corner] = Ornament(16, 16, -1, -1, kParchment);
  Edges(art, 310, 16, 4, EdgeHot::CENTRED, kParchment);
  art[314] = ShadowCorner();
  art[315] = ShadowStrip(Run::ALONG_Y);
  art[316] = ShadowStrip(Run::ALONG_X);
  // Four-colour corner frame: corners 319 to 322, edges 323 to 326.
  for (uint32_t corner = 0; corner < 4; ++corner) art[319 + corner] = Bracket(8, int(corner), 2);
  Edges(art, 323, 8, 2, EdgeHot::INSIDE);
  // Tab row: the baseline's ends 338 and 339 and its middle 340, a tab's top edge 341 (its sides are
  // the inner panel's 80 and 79), the selected and the other tabs' backgrounds 353 and 354.
  art[338] = Ornament(8, 8, 0, 0);
  art[339] = Ornament(8, 8, 0, 0);
  art[340] = Tile(Run::ALONG_X, 16, 3, 0, 0);
  art[341] = Tile(Run::ALONG_X, 16, 2, 0, 0);
  // The backgrounds are dark under their tint, so that the labels' light ink reads on them.
  art[353] = {16, 16, 0, 0, [](Canvas& c) { c.FillRect(0, 0, 16, 16, 0xFF505050u); }};
  art[354] = {16, 16, 0, 0, [](Canvas& c) { c.FillRect(0, 0, 16, 16, 0xFF383838u); }};
  // A ping's brackets on the board: top left, top right, bottom left, bottom right, each held at its
  // inner end so that it lies outside the point it is drawn at.
  const int pingCorners[4] = {0, 1, 3, 2};
  for (uint32_t i = 0; i < 4; ++i) {
    SpriteArt bracket = Bracket(8, pingCorners[i], 2);
    bracket.hotX = 8 - bracket.hotX;
    bracket.hotY = 8 - bracket.hotY;
    art[700 + i] = bracket;
  }
  AddInputToastArt(art);
  static_assert(DskRunHistoryWidget::kWonIconSprite < kEmwGuiSpriteCount);
  AddRunWonIconArt(art);
  if (!AddPadGlyphArt(art, padFonts, error)) return false;
  return BuildSpriteSheet(art, 512, kEmwGuiSpriteCount, kPlaceholder, kEmwGuiImage, kEmwGuiTable, out, error);
}

bool BuildPaperTreatTexture(AtlasFiles& out, std::string& error) {
  constexpr uint32_t kSide = 128;
  Canvas canvas(kSide, kSide);
  canvas.FillRect(0, 0, kSide, kSide, 0xFFF4EEE2u);
  // Fibres and blotches from a fixed seed; each is drawn again one side over so the picture wraps.
  std::minstd_rand random(7);
  auto next = [&](uint32_t range) { return float(random() % range); };
  for (int i = 0; i < 70; ++i) {
    const float x = next(kSide), y = next(kSide), dx = next(21) - 10, dy = next(7) - 3;
    for (float ox : {-float(kSide), 0.0f, float(kSide)})
      for (float oy : {-float(kSide), 0.0f, float(kSide)})
        canvas.StrokeLine(x + ox, y + oy, x + dx + ox, y + dy + oy, 0.8f, 0x30A08C6Cu);
  }
  for (int i = 0; i < 8; ++i) {
    const float x = next(kSide), y = next(kSide), r = 10 + next(14);
    for (float ox : {-float(kSide), 0.0f, float(kSide)})
      for (float oy : {-float(kSide), 0.0f, float(kSide)}) canvas.Glow(x + ox, y + oy, r, r * 0.8f, 0x18907A58u);
  }
  return BuildSinglePicture(canvas, kPaperTreatImage, out, error);
}

}  // namespace Vyr::Content
