// The drawer base's frame and button painters: corner, edge and ornament sprites of the GUI atlas
// composed through the tiled runs.
#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "engine/gui/proto_shapes.h"
#include "engine/render/graphics.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

using namespace EmwDrawerLook;

namespace {

// Bit `corner` of a corner-flags word.
bool Flag(int corners, int corner) { return (corners >> corner) & 1; }

}  // namespace

// Places three layers of sprites on each corner at double size, then stretches four edge sprites
// between them. Ids count on clockwise from the top left: corner 2, bottom right, takes 13 + 6, so
// 19 to 21.
void EmwGUIDrawerBase::DrawScaledCornerFrame(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!texture) return;
  auto piece = [&](int id, float x, float y, float sx, float sy) {
    texture->DrawEx(static_cast<uint32_t>(id), x, y, 0, sx, sy, z, colour);
  };
  const float cornerX[4] = {x0 + 1, x1 - 1, x1 - 1, x0 + 1}, cornerY[4] = {y0 + 1, y0 + 1, y1 - 1, y1 - 1};
  for (int corner = 0; corner < 4; ++corner)
    for (int layer = 0; layer < 3; ++layer) piece(13 + corner * 3 + layer, cornerX[corner], cornerY[corner], 2, 2);
  // The corner groups take 41 units at each end; the edge sprites are 10 units long. A box narrower
  // than both groups gives a negative scale, passed on as it is.
  const float sx = (x1 - x0 - 82) / 10, sy = (y1 - y0 - 82) / 10;
  piece(25, x0 + 41, y0 + 1, sx, 2);
  piece(26, x1 - 1, y0 + 41, 2, sy);
  piece(27, x0 + 41, y1 - 1, sx, 2);
  piece(28, x0 + 1, y0 + 41, 2, sy);
}

// Draws the corners whose bits are set, the edges between them and two rules in the title area.
// Bits run clockwise from the top left. Checking id 42, the highest used, covers the lower ids
// too.
void EmwGUIDrawerBase::DrawPaperBorder(float x0, float y0, float x1, float y1, float z, uint32_t colour,
                                       int corners) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!HasSprites(texture, 42)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  const float cornerX[4] = {x0, x1, x1, x0}, cornerY[4] = {y0, y0, y1, y1};
  for (int corner = 0; corner < 4; ++corner)
    if (Flag(corners, corner))
      texture->DrawEx(static_cast<uint32_t>(29 + corner), cornerX[corner], cornerY[corner], 0, 1, 1, z, colour);
  // A missing corner shortens the horizontal edges by the vertical edge's thickness instead.
  float from = x0 + (Flag(corners, 0) ? W(s[29]) : W(s[36])), to = x1 - (Flag(corners, 1) ? W(s[30]) : W(s[34]));
  // With both corners set and 40 wide, a box 300 wide gets a run of 220 starting 40 in. Without
  // the left corner and with a left edge 6 wide, the run starts 6 in and is 254 long.
  DrawTiledSprite(texture, 33, from, y0, to - from, z, 0, 1, colour, colour);
  from = y0 + (Flag(corners, 1) ? H(s[30]) : 0), to = y1 - (Flag(corners, 2) ? H(s[31]) : 0);
  DrawTiledSpriteVertical(texture, 34, x1, from, to - from, z, 0, 1, colour, colour);
  from = x0 + (Flag(corners, 3) ? W(s[32]) : W(s[36])), to = x1 - (Flag(corners, 2) ? W(s[31]) : W(s[34]));
  DrawTiledSprite(texture, 35, from, y1, to - from, z, 0, 0, colour, colour);
  from = y0 + (Flag(corners, 0) ? H(s[29]) : 0), to = y1 - (Flag(corners, 3) ? H(s[32]) : 0);
  DrawTiledSpriteVertical(texture, 36, x0, from, to - from, z, 0, 0, colour, colour);
  // Two title rules in half alpha.
  const uint32_t half = TimesAlpha(colour, 0.5f);
  // A left end, a tiled middle and a right end, from three ids in a row. At width 400 with inset
  // 81 and ends 10 wide, the middle is 400 - (10 + 10 + 162) = 218 long.
  auto rule = [&](int first, float y, float inset) {
    const float wl = W(s[first]), wr = W(s[first + 2]);
    texture->DrawEx(static_cast<uint32_t>(first), x0 + inset, y, 0, 1, 1, z, half);
    DrawTiledSprite(texture, first + 1, x0 + inset + wl, y, (x1 - x0) - (wr + wl + inset + inset), z, 0, 0, half,
                    half);
    texture->DrawEx(static_cast<uint32_t>(first + 2), x1 - inset - wr, y, 0, 1, 1, z, half);
  };
  // These heights go with DrawFrameBody, which centres the title between 20 and 84 below the top,
  // and with the style 0 band for children, which starts 83 down.
  rule(37, y0 + 19, 81);
  rule(40, y0 + 83, 33);
}

// Builds the style 1 look: the outer frame in the full colour, then two rules, a header line and
// an inner panel in half alpha. The insets recur in the run lengths, so the two have to change
// together.
void EmwGUIDrawerBase::DrawOrnateFrame(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!HasSprites(texture, 80)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  const float right = x1 + 1, cx = (x0 + right) / 2, half = (right - x0) / 2;
  auto piece = [&](int id, float x, float y, uint32_t c) {
    texture->DrawEx(static_cast<uint32_t>(id), x, y, 0, 1, 1, z, c);
  };
  auto run = [&](int id, float x, float y, float length, uint32_t c) {
    DrawTiledSprite(texture, id, x, y, length, z, 0, 0, c, c);
  };
  auto column = [&](int id, float x, float y, float length, uint32_t c) {
    DrawTiledSpriteVertical(texture, id, x, y, length, z, 0, 0, c, c);
  };
  piece(45, x0, y0, colour);
  piece(46, right, y0, colour);
  piece(47, right, y1, colour);
  piece(48, x0, y1, colour);
  piece(49, cx, y0, colour);
  piece(50, cx, y1, colour);
  // The top and bottom edges break around their middle ornaments.
  const float topSplit = cx - HX(s[49]), topResume = cx + W(s[49]) - HX(s[49]);
  // The edge stops at the left side of the middle ornament and resumes at its right side. An
  // ornament 60 wide with its hot spot at 30, centred at 200, leaves a gap from 170 to 230.
  run(51, x0 + W(s[45]), y0, topSplit - (x0 + W(s[45])), colour);
  run(51, topResume, y0, right - W(s[46]) - topResume, colour);
  const float footSplit = cx - HX(s[50]), footResume = cx + W(s[50]) - HX(s[50]);
  run(53, x0 + W(s[48]), y1, footSplit - (x0 + W(s[48])), colour);
  run(53, footResume, y1, right - W(s[47]) - footResume, colour);
  column(52, right, y0 + H(s[46]), (y1 - H(s[47])) - (y0 + H(s[46])), colour);
  column(54, x0, y0 + H(s[45]), (y1 - H(s[48])) - (y0 + H(s[45])), colour);

  const uint32_t faint = TimesAlpha(colour, 0.5f);
  // Seven ids from first make one rule, with two runs around three middle pieces. Counted from x0
  // with half = 200, the length is 88: the left run goes from 82 to 170, which is cx - 30, and the
  // right one from 230 to 318, which is right - 82.
  auto rule = [&](int first, float y) {
    const float length = half - 82 - 30;
    piece(first, x0 + 82, y, faint);
    run(first + 1, x0 + 82, y, length, faint);
    piece(first + 2, cx - 30, y, faint);
    piece(first + 3, cx, y, faint);
    piece(first + 4, cx + 30, y, faint);
    run(first + 5, cx + 30, y, length, faint);
    piece(first + 6, right - 82, y, faint);
  };
  rule(55, y0 + 21);
  rule(62, y1 - 22);

  const float xl = x0 + 20, xr = right - 20, header = y0 + 83;
  piece(69, xl, header, faint);
  piece(70, xl, header, faint);
  piece(72, xr, header, faint);
  piece(73, xr, header, faint);
  // The 40 is the inset of 20 on both sides, so the run ends at xr less the width of sprite 72.
  run(71, xl + W(s[70]), header, (right - x0) - W(s[70]) - W(s[72]) - 40, faint);

  // The inner panel has no bottom edge run.
  const float panelTop = y0 + 86, panelBottom = y1 - 82;
  piece(74, xl, panelTop, faint);
  piece(75, xr, panelTop, faint);
  piece(76, xr, panelBottom, faint);
  piece(77, xl, panelBottom, faint);
  run(78, xl + W(s[74]), panelTop, (right - x0) - W(s[74]) - W(s[75]) - 40, faint);
  // Runs down to panelBottom itself, as just the upper corner's height is taken off.
  column(79, xr, panelTop + H(s[75]), (panelBottom - panelTop) - H(s[75]), faint);
  column(80, xl, panelTop + H(s[74]), (panelBottom - panelTop) - H(s[74]), faint);
}

// Tiles four edges that fade out towards their ends, then puts the flagged corners on top. The
// fades soften the place where an edge goes under a corner or meets the next edge, and phase
// shifts the patterns between frames.
void EmwGUIDrawerBase::DrawDecorationFrame(float x0, float y0, float x1, float y1, float z, float phase,
                                           uint32_t colour, int corners) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!HasSprites(texture, 12)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  const uint32_t clear = WithAlpha(colour, 0);
  // One edge from `from` to `to` along its axis. At a flagged end the fade covers half the corner and
  // starts half a corner in; at a bare end it covers the perpendicular edge's thickness from the box.
  struct End {
    int corner;        // flag bit and corner sprite (bit + 1)
    float thickness;   // of the perpendicular edge at that end
  };
  auto edge = [&](int sprite, bool vertical, float from, float to, float across, float offset, End first,
                  End last) {
    auto along = [&](int id) { return vertical ? H(s[id]) : W(s[id]); };
    float start = from, fadeIn = first.thickness, fadeOut = last.thickness, end = to;
    // On an edge from 0 to 300 with both corners flagged and 40 long, the fades are 20 each, start
    // is 20 and end 280. The pattern fades in up to 40, is full to 260 and is gone at 280.
    if (Flag(corners, first.corner)) fadeIn = along(first.corner + 1) / 2, start = from + fadeIn;
    if (Flag(corners, last.corner)) fadeOut = along(last.corner + 1) / 2, end = to - fadeOut;
    const float middle = (end - start) - fadeIn - fadeOut;
    // The negated test also refuses NaN. An edge too short for both fades is left out, while its
    // flagged corners are still drawn.
    if (!(middle > 0)) return;
    auto run = [&](float at, float length, float runOffset, uint32_t c0, uint32_t c1) {
      if (vertical)
        DrawTiledSpriteVertical(texture, sprite, across, at, length, z, runOffset, 0, c0, c1);
      else
        DrawTiledSprite(texture, sprite, at, across, length, z, runOffset, 0, c0, c1);
    };
    // The offset grows by the length already laid, so the pattern runs on across the three pieces
    // without a jump.
    run(start, fadeIn, offset, clear, colour);
    run(start + fadeIn, middle, offset + fadeIn, colour, colour);
    run(start + fadeIn + middle, fadeOut, offset + fadeIn + middle, colour, clear);
  };
  edge(9, false, x0, x1, y0, (1 - phase) * W(s[9]), {0, W(s[12])}, {1, W(s[10])});
  edge(10, true, y0, y1, x1, phase * H(s[10]), {1, H(s[9])}, {2, H(s[11])});
  // Edges are laid left to right and top to bottom, so here the first end is corner 3, bottom
  // left, and the last is corner 2.
  edge(11, false, x0, x1, y1, (1.3f - phase) * W(s[11]), {3, W(s[12])}, {2, W(s[10])});
  edge(12, true, y0, y1, x0, phase * H(s[12]), {0, H(s[9])}, {3, H(s[11])});
  const float cornerX[4] = {x0, x1, x1, x0}, cornerY[4] = {y0, y0, y1, y1};
  for (int corner = 0; corner < 4; ++corner)
    if (Flag(corners, corner))
      texture->DrawEx(static_cast<uint32_t>(1 + corner), cornerX[corner], cornerY[corner], 0, 1, 1, z, colour);
}

// Draws four corners and the faded edges between them; DrawFrameBody uses it as the border of
// style 12. Unlike in DrawDecorationFrame, a cleared flag changes the corner's design and does not
// remove it. Where corners overlap along an edge, they are cut by a temporary clip.
void EmwGUIDrawerBase::DrawButtonFrame(float x, float y, float width, float height, float z, uint32_t colour,
                                       int corners) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!HasSprites(texture, 297)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  const float x1 = x + width, y1 = y + height;
  // Each corner has two designs; its flag picks the first.
  int corner[4];
  // With flags 0 and 2 set, the sprites are 286, 291, 288 and 293.
  for (int i = 0; i < 4; ++i) corner[i] = Flag(corners, i) ? 286 + i : 290 + i;
  const uint32_t clear = WithAlpha(colour, 0);
  bool clipped = false;
  auto edge = [&](int sprite, bool vertical, float from, float length, float across, int first, int last) {
    auto halfOf = [&](int id) { return (vertical ? H(s[id]) : W(s[id])) / 2; };
    // The edge starts and ends half a corner in, and each fade is as long as that half. With
    // length 100 and corners 20 and 30, inner is 50: fade in from 10 to 20, full to 70, fade out
    // to 85.
    const float a = halfOf(first), b = halfOf(last), inner = length - 2 * a - 2 * b;
    auto run = [&](float at, float runLength, float offset, uint32_t c0, uint32_t c1) {
      if (vertical)
        DrawTiledSpriteVertical(texture, sprite, across, at, runLength, z, offset, 0, c0, c1);
      else
        DrawTiledSprite(texture, sprite, at, across, runLength, z, offset, 0, c0, c1);
    };
    if (inner >= 0) {
      run(from + a, a, 0, clear, colour);
      run(from + 2 * a, inner, a, colour, colour);
      run(from + 2 * a + inner, b, a + inner, colour, clear);
    } else if (a + b <= length) {
      // Too short for a full-strength middle: fade up to a peak and back. The peak divides by both
      // half sizes, so a corner without size gives no fade run.
      if (!(a > 0 && b > 0)) return;
      // With length 40, a = 10 and b = 15, piece is 7.5 and the factor 0.5 * (0.5 + 0.75) = 0.625,
      // so a colour of alpha 255 peaks at 159.
      const float piece = (length - a - b) / 2;
      const uint32_t peak =
          WithAlpha(colour, ByteOf(0.5f * (piece / b + piece / a) * static_cast<float>(colour >> 24)));
      run(from + a, piece, 0, clear, peak);
      run(from + a + piece, piece, piece, peak, clear);
    } else {
      clipped = true;
    }
  };
  edge(294, false, x, width, y, corner[0], corner[1]);
  edge(295, true, y, height, x1, corner[1], corner[2]);
  edge(296, false, x, width, y1, corner[3], corner[2]);
  edge(297, true, y, height, x, corner[0], corner[3]);

  auto drawCorners = [&] {
    const float cornerX[4] = {x, x1, x1, x}, cornerY[4] = {y, y, y1, y1};
    for (int i = 0; i < 4; ++i)
      texture->DrawEx(static_cast<uint32_t>(corner[i]), cornerX[i], cornerY[i], 0, 1, 1, z, colour);
  };
  if (!clipped) {
    drawCorners();
    return;
  }
  // Corners that overlap are cut to the button, widened by a unit above and below, inside the clip
  // in force; that clip is put back as it was.
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  const float saved[4] = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  float clip[4] = {x, y - 1, x1, y1 + 1};
  // Left and right both zero mean that no clip is in force, and intersecting with that could leave
  // an empty rectangle. The button's own rectangle is then used alone, as it is when
  // clipPlanesKept is set.
  if (!g.clipPlanesKept && (saved[0] != 0 || saved[2] != 0)) {
    clip[0] = std::max(clip[0], saved[0]);
    clip[1] = std::max(clip[1], saved[1]);
    clip[2] = std::min(clip[2], saved[2]);
    clip[3] = std::min(clip[3], saved[3]);
  }
  // Edges may still be batched and must go out under the old clip; the corners are flushed in turn
  // before that clip is put back.
  DX8::FlushBatch(false);
  DX8::SetClipRect(clip[0], clip[1], clip[2], clip[3]);
  drawCorners();
  DX8::FlushBatch(false);
  DX8::SetClipRect(saved[0], saved[1], saved[2], saved[3]);
}

// Fills a box whose ends can taper to points within x0 to x1. From 0 to 100 with both points 10,
// the rectangle covers 10 to 90 and the triangles reach 0 and 100 at half height; a point of 0
// leaves that end square.
void EmwGUIDrawerBase::DrawButtonBox(float x0, float y0, float x1, float y1, float z, uint32_t colour,
                                     float leftPoint, float rightPoint) {
  if (DX8::IsDeviceUsable()) DX8::SetTexture(nullptr);
  Vyr::DrawRect(x0 + leftPoint, y0, x1 - rightPoint, y1, z, colour);
  const float cy = (y0 + y1) / 2;
  if (leftPoint > 0) Vyr::ProtoShapes::Triangle(x0 + leftPoint, y0, x0 + leftPoint, y1, x0, cy, colour, z);
  if (rightPoint > 0) Vyr::ProtoShapes::Triangle(x1 - rightPoint, y0, x1, cy, x1 - rightPoint, y1, colour, z);
}

// Lays an end sprite on each side and stretches a middle one between them, with the height scaled
// by 4. Shape 2 can pull its ends inwards by an extension, shape 3 has fixed ends, shape 4 is a
// single centred sprite, and other shapes draw nothing.
void EmwGUIDrawerBase::DrawButtonBanner(float x0, float y0, float x1, float y1, float z, int shape, uint32_t colour,
                                        float leftExtension, float rightExtension) {
  if ((colour >> 24) == 0) return;
  Vyr::Texture* texture = GetGuiTexture();
  const float cy = (y0 + y1) / 2;
  auto piece = [&](int id, float x, float sx) {
    texture->DrawEx(static_cast<uint32_t>(id), x, cy, 0, sx, 4, z, colour);
  };
  if (shape == 2 && HasSprites(texture, 85)) {
    const Vyr::SpriteRecord* s = &texture->GetSprite(0);
    const bool extendLeft = leftExtension > 0, extendRight = rightExtension > 0;
    const int left = extendLeft ? 81 : 83, right = extendRight ? 82 : 84;
    const float l = extendLeft ? x0 + leftExtension : x0, r = extendRight ? x1 - rightExtension : x1;
    piece(left, l, 4);
    piece(right, r, 4);
    // The inner sides of the two ends at scale 4: a left sprite 10 wide with its hot spot at 4
    // reaches 4 * 6 = 24 past l. The middle is then stretched to fill a to b.
    const float a = l + 4 * (W(s[left]) - HX(s[left])), b = r - 4 * HX(s[right]);
    piece(85, a, (b - a) / W(s[85]));
  } else if (shape == 3 && HasSprites(texture, 88)) {
    const Vyr::SpriteRecord* s = &texture->GetSprite(0);
    piece(86, x0, 4);
    piece(87, x1, 4);
    const float a = x0 + 4 * (W(s[86]) - HX(s[86])), b = x1 - 4 * HX(s[87]);
    piece(88, a, (b - a) / W(s[88]));
  } else if (shape == 4 && texture) {
    texture->DrawEx(89, (x0 + x1) / 2, cy, 0, 4, 4, z, colour);
  }
}

// Follows DrawButtonBanner's layout by shape at the sprites' own size, but tiles the middle
// instead of stretching it, with two sprites laid over the same stretch.
void EmwGUIDrawerBase::DrawButtonCaps(float x0, float y0, float x1, float y1, float z, int shape, uint32_t colour,
                                      float leftExtension, float rightExtension) {
  Vyr::Texture* texture = GetGuiTexture();
  const float cy = (y0 + y1) / 2;
  auto piece = [&](int id, float x) { texture->DrawEx(static_cast<uint32_t>(id), x, cy, 0, 1, 1, z, colour); };
  auto runs = [&](int first, float a, float b) {
    DrawTiledSprite(texture, first, a, cy, b - a, z, 0, 0, colour, colour);
    DrawTiledSprite(texture, first + 1, a, cy, b - a, z, 0, 0, colour, colour);
  };
  if (shape == 2 && HasSprites(texture, 95)) {
    const Vyr::SpriteRecord* s = &texture->GetSprite(0);
    const bool extendLeft = leftExtension > 0, extendRight = rightExtension > 0;
    const int left = extendLeft ? 90 : 92, right = extendRight ? 91 : 93;
    const float l = extendLeft ? x0 + leftExtension : x0, r = extendRight ? x1 - rightExtension : x1;
    piece(left, l);
    piece(right, r);
    runs(94, l + W(s[left]) - HX(s[left]), r - HX(s[right]));
  } else if (shape == 3 && HasSprites(texture, 99)) {
    const Vyr::SpriteRecord* s = &texture->GetSprite(0);
    piece(96, x0);
    piece(97, x1);
    runs(98, x0 + W(s[96]) - HX(s[96]), x1 - HX(s[97]));
  } else if (shape == 4 && texture) {
    texture->DrawEx(100, (x0 + x1) / 2, cy, 0, 1, 1, z, colour);
  }
}

// Places its ends as DrawButtonCaps does, but hands the runs to DrawFadedRun, where phase shifts
// the pattern along the line; changing it between draws moves the glow.
void EmwGUIDrawerBase::DrawButtonGlowLine(float x0, float y0, float x1, float y1, float z, float phase, int shape,
                                          uint32_t colour, float leftExtension, float rightExtension) {
  Vyr::Texture* texture = GetGuiTexture();
  const float cy = (y0 + y1) / 2;
  auto piece = [&](int id, float x) { texture->DrawEx(static_cast<uint32_t>(id), x, cy, 0, 1, 1, z, colour); };
  auto glow = [&](int first, int left, int right, float l, float r) {
    const Vyr::SpriteRecord* s = &texture->GetSprite(0);
    piece(left, l);
    piece(right, r);
    const float a = l + W(s[left]) - HX(s[left]), b = r - HX(s[right]);
    // Both sprites cover a to b, and each fade reaches half an end sprite's width outwards over
    // that end.
    for (int id = first; id <= first + 1; ++id)
      DrawFadedRun(id, a, cy, W(s[left]) / 2, W(s[right]) / 2, b - a, z, phase, colour);
  };
  if (shape == 2 && HasSprites(texture, 108)) {
    const bool extendLeft = leftExtension > 0, extendRight = rightExtension > 0;
    glow(107, extendLeft ? 103 : 105, extendRight ? 104 : 106, extendLeft ? x0 + leftExtension : x0,
         extendRight ? x1 - rightExtension : x1);
  } else if (shape == 3 && HasSprites(texture, 112)) {
    glow(111, 109, 110, x0, x1);
  } else if (shape == 4 && texture) {
    texture->DrawEx(113, (x0 + x1) / 2, cy, 0, 1, 1, z, colour);
  }
}

// The fades lie outside the run: x = 100, runLength 80 and fades of 10 cover 90 to 190 in total,
// with full strength from 100 to 180.
void EmwGUIDrawerBase::DrawFadedRun(int sprite, float x, float y, float fadeIn, float fadeOut, float runLength,
                                    float z, float phase, uint32_t colour) {
  Vyr::Texture* texture = GetGuiTexture();
  const Vyr::SpriteRecord* s = SpriteIn(texture, sprite);
  if (!s) return;
  const uint32_t clear = WithAlpha(colour, 0);
  // Phase counts in sprite widths: 0.25 on a sprite 64 wide is an offset of 16. Each later piece
  // adds the length before it, which keeps the pattern unbroken.
  const float offset = W(*s) * phase;
  DrawTiledSprite(texture, sprite, x - fadeIn, y, fadeIn, z, offset, 0, clear, colour);
  DrawTiledSprite(texture, sprite, x, y, runLength, z, offset + fadeIn, 0, colour, colour);
  DrawTiledSprite(texture, sprite, x + runLength, y, fadeOut, z, offset + fadeIn + runLength, 0, colour, clear);
}
