/*
 * Turns a colour callback into a complete Ogg Theora byte string held in memory. Header packets go
 * out first; then each frame is sampled, converted to Y'CbCr planes and given to the encoder,
 * whose packets pass through one Ogg stream into pages appended to the result.
 */
#include "tools/theora_clip/theora_clip.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>

namespace Vyr::Tools {

namespace {

// A page only points into the stream's own buffers, so its bytes are copied out before the next
// call on that stream.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

uint8_t ToByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::vector<uint8_t> EncodeTheoraClip(const ClipShape& shape) {
  if (!shape.colour) return {};
  th_info info;
  th_info_init(&info);
  // Theora codes whole 16x16 macroblocks, so the frame is rounded up while the picture keeps the
  // requested size: width 20 gives (20 + 15) & ~15 = 32.
  info.frame_width = static_cast<uint32_t>((shape.width + 15) & ~15);
  info.frame_height = static_cast<uint32_t>((shape.height + 15) & ~15);
  info.pic_width = static_cast<uint32_t>(shape.width);
  info.pic_height = static_cast<uint32_t>(shape.height);
  info.pic_x = 0;
  info.pic_y = 0;
  info.fps_numerator = static_cast<uint32_t>(shape.fpsNumerator);
  info.fps_denominator = static_cast<uint32_t>(shape.fpsDenominator);
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.quality = 63;
  info.target_bitrate = 0;
  th_enc_ctx* enc = th_encode_alloc(&info);
  if (!enc) return {};

  ogg_stream_state stream;
  // A constant serial number keeps the output repeatable.
  ogg_stream_init(&stream, 0x5eed);
  std::vector<uint8_t> out;
  ogg_page page;
  ogg_packet packet;
  th_comment comment;
  th_comment_init(&comment);
  // The first header packet alone on the first page, the other two after it.
  bool first = true;
  // The encoder takes no frame until all its headers have been drained.
  while (th_encode_flushheader(enc, &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    if (first) {
      while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);
      first = false;
    }
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);
  th_comment_clear(&comment);

  int fw = static_cast<int>(info.frame_width), fh = static_cast<int>(info.frame_height);
  std::vector<uint8_t> y(static_cast<size_t>(fw) * fh), cb(static_cast<size_t>(fw / 2) * (fh / 2)),
      cr(cb.size());
  for (int f = 0; f < shape.frames; ++f) {
    std::vector<double> sumB(cb.size()), sumR(cb.size());
    for (int row = 0; row < fh; ++row) {
      for (int col = 0; col < fw; ++col) {
        // Padding beyond the picture repeats its last column and row, so the callback never sees
        // coordinates past the edge.
        int sx = std::min(col, shape.width - 1), sy = std::min(row, shape.height - 1);
        uint32_t c = shape.colour(f, sx, sy);
        double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        // Video range luma: black gives 16, white 16 + 219 = 235.
        y[static_cast<size_t>(row) * fw + col] = ToByte(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
        // Four pixels share one chroma sample: row 3, col 5 adds to chroma row 1, column 2.
        size_t ci = static_cast<size_t>(row / 2) * (fw / 2) + col / 2;
        sumB[ci] += 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255;
        sumR[ci] += 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255;
      }
    }
    for (size_t i = 0; i < cb.size(); ++i) {
      cb[i] = ToByte(sumB[i] / 4);
      cr[i] = ToByte(sumR[i] / 4);
    }
    th_ycbcr_buffer planes;
    planes[0] = {fw, fh, fw, y.data()};
    planes[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
    planes[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
    th_encode_ycbcr_in(enc, planes);
    // Flags the final packet as end of stream.
    int last = f == shape.frames - 1;
    while (th_encode_packetout(enc, last, &packet) > 0) ogg_stream_packetin(&stream, &packet);
    while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);
  ogg_stream_clear(&stream);
  th_encode_free(enc);
  return out;
}

}  // namespace Vyr::Tools
