/*
 * Supplies the toast's two texts and draws its sprites in code. The bar is made of three pieces, a
 * flat middle and two rounded caps, which share one height and one set of colours so that they
 * join without a visible step. Each sprite is stored in the caller's map with a function that
 * paints it on a canvas, and an entry already under the same id is replaced.
 */
#include "tools/content_builder/dsk_input_toast_content.h"

#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr SampleString kTexts[] = {
    {"notif_input_gamepad", "Controller"},
    {"notif_input_mouse_keyboard", "Mouse and keyboard"},
};

constexpr uint32_t kBarInk = 0xE0201A16u, kRim = 0xFFD8B878u, kIconInk = 0xFFF0E6D0u;
constexpr int kBarHeight = 56, kCapWidth = 28, kBarLength = 200;

// A cap of the bar: a rounded end facing outwards, rimmed.
SpriteArt Cap(bool left, bool glow) {
  // The two values after the size match the middle of the cap's inner edge: 28, 28 for the left
  // cap and 0, 28 for the right. The painter captures its flags by copy because it is kept after
  // this call returns.
  return {kCapWidth, kBarHeight, left ? kCapWidth : 0, kBarHeight / 2, [left, glow](Canvas& c) {
            // The shape is twice the cap's width, from 0 to 56 on the left or -28 to 28 on the
            // right. Half of it falls outside the canvas, which leaves one round end and a
            // straight, unrimmed edge towards the bar.
            const float w = float(kCapWidth), h = float(kBarHeight), x0 = left ? 0 : -w, x1 = left ? 2 * w : w;
            if (glow) {
              c.Glow(left ? w : 0, h / 2, w, h / 2, 0x90FFE0A0u);
              return;
            }
            c.FillRoundRect(x0, 2, x1, h - 2, h / 2 - 2, kBarInk);
            c.StrokeRoundRect(x0 + 1, 3, x1 - 1, h - 3, h / 2 - 3, 2, kRim);
          }};
}

}  // namespace

std::string DskInputToastTexts() { return SampleTextLines("# The input-changed toast.\n", kTexts); }

void AddInputToastArt(std::map<uint32_t, SpriteArt>& art) {
  art[kToastGlowSprite] = {64, 64, -1, -1, [](Canvas& c) { c.Glow(32, 32, 32, 20, 0x70000000u); }};
  art[kToastBarSprite] = {kBarLength, kBarHeight, 0, kBarHeight / 2, [](Canvas& c) {
                            const float w = float(kBarLength), h = float(kBarHeight);
                            // The body spans 2 to 54 in height, as in the caps, and the ends carry
                            // no rim.
                            c.FillRect(0, 2, w, h - 2, kBarInk);
                            c.FillRect(0, 3, w, 5, kRim);
                            c.FillRect(0, h - 5, w, h - 3, kRim);
                          }};
  art[kToastLeftCapSprite] = Cap(true, false);
  art[kToastRightCapSprite] = Cap(false, false);
  art[kToastLeftCapGlowSprite] = Cap(true, true);
  art[kToastRightCapGlowSprite] = Cap(false, true);
  // A pad: a rounded body with two grips, a cross and four buttons.
  art[kToastGamepadSprite] = {48, 32, -1, -1, [](Canvas& c) {
                                c.FillRoundRect(4, 6, 44, 24, 8, kIconInk);
                                c.FillCircle(10, 24, 6, kIconInk);
                                c.FillCircle(38, 24, 6, kIconInk);
                                c.FillRect(10, 13, 18, 16, kBarInk);
                                c.FillRect(12.5f, 10.5f, 15.5f, 18.5f, kBarInk);
                                // The buttons sit 4 pixels around (34, 15). The first pair names
                                // its type so that the braced ones after it can follow.
                                for (auto [x, y] : {std::pair{34.0f, 11.0f}, {38.0f, 15.0f}, {34.0f, 19.0f}, {30.0f, 15.0f}})
                                  c.FillCircle(x, y, 1.8f, kBarInk);
                              }};
  // A mouse beside a key.
  art[kToastMouseSprite] = {48, 32, -1, -1, [](Canvas& c) {
                              c.FillRoundRect(4, 8, 24, 26, 3, kIconInk);
                              c.FillRect(7, 11, 21, 14, kBarInk);
                              c.FillRoundRect(30, 4, 44, 28, 7, kIconInk);
                              c.StrokeLine(37, 5, 37, 14, 1.5f, kBarInk);
                            }};
}

}  // namespace Vyr::Content
