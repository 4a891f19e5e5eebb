// The start-up logos: a dusk sky with a low sun, a title and a line under it.
#include "engine/storage/vector_file.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"

namespace Vyr::Content {

// The caller's tga is assigned only after the save succeeds, so on a false return it keeps its old
// content and error says why.
bool BuildLogoPicture(const std::string& ttfPath, LogoStyle style, const std::string& title,
                      const std::string& subtitle, std::vector<uint8_t>& tga, std::string& error) {
  constexpr uint32_t kWidth = 800, kHeight = 400;
  GlyphRasterizer big, small;
  if (!big.Open(ttfPath, 84) || !small.Open(ttfPath, 26)) {
    error = "cannot open the font " + ttfPath;
    return false;
  }
  Canvas canvas(kWidth, kHeight);
  if (style == LogoStyle::kMaker) {
    // A gold ring with a vane-like diamond over the name, on night blue.
    canvas.FillRoundRectGradient(0, 0, kWidth, kHeight, 0, 0xFF0C0618u, 0xFF1C1030u);
    canvas.Glow(400, 110, 110, 110, 0x60E8BC82u);
    canvas.StrokeCircle(400, 110, 62, 5, 0xFFE8BC82u);
    canvas.FillPolygon({{400, 58}, {426, 110}, {400, 162}, {374, 110}}, 0xFFFFE2A8u);
    // The smaller diamond takes the gradient's end colour and covers the middle of the gold one,
    // which leaves a gold frame.
    canvas.FillPolygon({{400, 80}, {412, 110}, {400, 140}, {388, 110}}, 0xFF1C1030u);
    big.DrawCentred(canvas, 400, 262, title, 0xFFFFF4E0u);
    small.DrawCentred(canvas, 400, 332, subtitle, 0xFFE8BC82u);
  } else {
    canvas.FillRoundRectGradient(0, 0, kWidth, kHeight, 0, 0xFF1A1040u, 0xFF8A3C28u);
    canvas.Glow(400, 330, 300, 120, 0x90FFB060u);
    // Half a sun: the disc has radius 90 about (400, 330), but the box ends at y 330, so just the
    // upper half is filled. The blend runs from 0 at the top, y 240, to 1 at the horizon; y 285
    // gives 0.5.
    canvas.FillShape(
        300, 230, 500, 330, [](float x, float y) { return (x - 400) * (x - 400) + (y - 330) * (y - 330) <= 90 * 90; },
        [](float, float y) { return Mix(0xFFFFE2A8u, 0xFFE07A30u, (y - 240) / 90); });
    // Painted after the glow centred on the horizon, so the ground hides its lower half.
    canvas.FillRect(0, 330, kWidth, kHeight, 0xFF140A04u);
    canvas.StrokeLine(120, 330, 680, 330, 2, 0xFFE8BC82u);
    // The shadow, 1 right and 3 down, has to come before the title or it would darken the letters.
    big.DrawCentred(canvas, 401, 133, title, 0xA0000000u);
    big.DrawCentred(canvas, 400, 130, title, 0xFFFFF4E0u);
    small.DrawCentred(canvas, 400, 205, subtitle, 0xFFE8BC82u);
  }
  StrongRef<VectorFile> file(new VectorFile());
  if (!canvas.Image().SaveTGA(file.Get())) {
    error = "cannot write the logo " + title;
    return false;
  }
  tga = file->Bytes();
  return true;
}

}  // namespace Vyr::Content
