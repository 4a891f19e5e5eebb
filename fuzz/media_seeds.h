#pragma once
// Seeds of the image, font, clip and peer-to-peer targets, made in code: images written with the
// image libraries (and the engine's TGA writer), a TrueType font written table by table, clips from
// the clip encoder, operation runs of the peer-to-peer target; each with cut and bit-flipped copies
// where a reader's refusals matter. Each seed's first byte is the target's form byte.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/render/rgba_image.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "tests/support/encoded_images.h"
#include "tools/theora_clip/theora_clip.h"

namespace VyrFuzz {

using SeedBytes = std::vector<uint8_t>;

struct Seed {
  std::string target, name;
  SeedBytes bytes;
  int form = -1;
};

// A cut copy (the first half) and one with a byte flipped at `flipAt`.
inline void AddDamaged(std::vector<Seed>& seeds, const std::string& target, const std::string& name,
                       const SeedBytes& bytes, int form, size_t flipAt) {
  seeds.push_back({target, name + "_cut", SeedBytes(bytes.begin(), bytes.begin() + bytes.size() / 2), form});
  SeedBytes flipped = bytes;
  if (flipAt < flipped.size()) flipped[flipAt] ^= 0x41;
  seeds.push_back({target, name + "_flipped", flipped, form});
}

// A 24-bit or 8-bit grey TGA, bottom row first, raw or run-length (each row a run of its first
// half, then a raw packet of the rest).
inline SeedBytes Tga(bool rle, bool grey, uint16_t width, uint16_t height) {
  SeedBytes out(18, 0);
  out[2] = static_cast<uint8_t>(grey ? (rle ? 11 : 3) : (rle ? 10 : 2));
  out[12] = static_cast<uint8_t>(width), out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = static_cast<uint8_t>(height), out[15] = static_cast<uint8_t>(height >> 8);
  out[16] = grey ? 8 : 24;
  const size_t bpp = grey ? 1 : 3;
  for (uint16_t y = 0; y < height; ++y) {
    const uint16_t half = static_cast<uint16_t>(width / 2);
    uint16_t x = 0;
    if (rle && half > 0) {
      out.push_back(static_cast<uint8_t>(0x80 | (half - 1)));
      for (size_t c = 0; c < bpp; ++c) out.push_back(static_cast<uint8_t>(40 * y + 60 * c));
      x = half;
    }
    if (rle && x < width) out.push_back(static_cast<uint8_t>(width - x - 1));
    for (; x < width; ++x)
      for (size_t c = 0; c < bpp; ++c) out.push_back(static_cast<uint8_t>(x * 30 + y * 7 + c * 90));
  }
  return out;
}

// Pixels of a few shades, so that the rows compress to something.
inline SeedBytes Shades(size_t count) {
  SeedBytes pixels(count);
  for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint8_t>(i * 37);
  return pixels;
}

inline SeedBytes Png(uint32_t width, uint32_t height, uint32_t format) {
  return VyrTest::EncodePng(width, height, format, Shades(size_t(width) * height * PNG_IMAGE_PIXEL_SIZE(format)));
}

inline SeedBytes Jpeg(int width, int height, int components, bool progressive) {
  return VyrTest::EncodeJpeg(width, height, components, Shades(size_t(width) * height * components), 75, progressive);
}

inline std::vector<Seed> ImageSeeds() {
  // The form byte: bit 0 forces 32-bit texels, bits 1-2 add mip levels.
  std::vector<Seed> seeds;
  Vyr::RgbaImage image(5, 3);
  for (uint32_t i = 0; i < 15; ++i) {
    uint8_t* p = image.pixels + i * 4;
    p[0] = static_cast<uint8_t>(i * 16), p[1] = 200, p[2] = 7, p[3] = static_cast<uint8_t>(255 - i * 8);
  }
  Vyr::StrongRef<Vyr::VectorFile> tga(new Vyr::VectorFile);
  if (image.SaveTGA(tga.Get())) {
    seeds.push_back({"texture_decode", "rgba.tga", tga->Bytes(), 0});
    AddDamaged(seeds, "texture_decode", "rgba.tga", tga->Bytes(), 0, 12);
  }
  const SeedBytes rle = Tga(true, false, 9, 4);
  seeds.push_back({"texture_decode", "rle_rgb.tga", rle, 2});
  AddDamaged(seeds, "texture_decode", "rle_rgb.tga", rle, 2, 14);
  seeds.push_back({"texture_decode", "grey.tga", Tga(false, true, 4, 4), 1});
  seeds.push_back({"texture_decode", "rle_grey.tga", Tga(true, true, 6, 2), 4});
  const SeedBytes png = Png(6, 4, PNG_FORMAT_BGRA);
  seeds.push_back({"texture_decode", "bgra.png", png, 0});
  AddDamaged(seeds, "texture_decode", "bgra.png", png, 0, 18);
  seeds.push_back({"texture_decode", "grey.png", Png(8, 8, PNG_FORMAT_GRAY), 3});
  seeds.push_back({"texture_decode", "rgb.png", Png(3, 5, PNG_FORMAT_RGB), 6});
  const SeedBytes jpeg = Jpeg(16, 8, 3, false);
  seeds.push_back({"texture_decode", "rgb.jpg", jpeg, 0});
  AddDamaged(seeds, "texture_decode", "rgb.jpg", jpeg, 0, 170);
  seeds.push_back({"texture_decode", "grey.jpg", Jpeg(8, 8, 1, false), 2});
  seeds.push_back({"texture_decode", "progressive.jpg", Jpeg(24, 16, 3, true), 1});
  return seeds;
}

// A TrueType font of three glyphs (an empty .notdef, a triangle with a curved side, a square with a
// square hole) mapped by a format 4 character map: only the tables a face needs, big-endian.
inline SeedBytes TinyTrueType() {
  struct Writer {
    SeedBytes b;
    void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) { U8(v >> 8), U8(v); }
    void U32(uint32_t v) { U16(v >> 16), U16(v); }
    void Pad() {
      while (b.size() % 4) U8(0);
    }
  };
  struct Point {
    int x, y;
    bool on;
  };
  // A simple glyph: every flag a plain on- or off-curve point, every coordinate a 16-bit step.
  auto glyph = [](const std::vector<std::vector<Point>>& contours) {
    Writer w;
    int xmin = 10000, ymin = 10000, xmax = -10000, ymax = -10000;
    for (const auto& c : contours)
      for (const Point& p : c)
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    w.U16(static_cast<uint32_t>(contours.size()));
    w.U16(static_cast<uint16_t>(xmin)), w.U16(static_cast<uint16_t>(ymin));
    w.U16(static_cast<uint16_t>(xmax)), w.U16(static_cast<uint16_t>(ymax));
    int end = -1;
    for (const auto& c : contours) w.U16(static_cast<uint32_t>(end += static_cast<int>(c.size())));
    w.U16(0);  // no instructions
    for (const auto& c : contours)
      for (const Point& p : c) w.U8(p.on ? 1 : 0);
    int last = 0;
    for (const auto& c : contours)
      for (const Point& p : c) w.U16(static_cast<uint16_t>(p.x - last)), last = p.x;
    last = 0;
    for (const auto& c : contours)
      for (const Point& p : c) w.U16(static_cast<uint16_t>(p.y - last)), last = p.y;
    if (w.b.size() % 2) w.U8(0);
    return w.b;
  };
  const std::vector<SeedBytes> glyphs = {
      SeedBytes{},
      glyph({{{50, 0, true}, {700, 0, true}, {600, 400, false}, {375, 700, true}}}),
      glyph({{{100, -150, true}, {100, 600, true}, {650, 600, true}, {650, -150, true}},
             {{250, 0, true}, {500, 0, true}, {500, 450, true}, {250, 450, true}}}),
  };
  const uint16_t count = static_cast<uint16_t>(glyphs.size());
  std::map<std::string, SeedBytes> tables;  // in tag order, as the directory wants them
  Writer glyf, loca;
  for (const SeedBytes& g : glyphs) {
    loca.U16(static_cast<uint32_t>(glyf.b.size() / 2));
    glyf.b.insert(glyf.b.end(), g.begin(), g.end());
  }
  loca.U16(static_cast<uint32_t>(glyf.b.size() / 2));
  tables["glyf"] = glyf.b;
  tables["loca"] = loca.b;
  Writer head;
  head.U32(0x00010000), head.U32(0x00010000), head.U32(0), head.U32(0x5F0F3CF5), head.U16(0x000B), head.U16(1024);
  for (int i = 0; i < 4; ++i) head.U32(0);  // created, modified
  head.U16(50), head.U16(static_cast<uint16_t>(-150)), head.U16(700), head.U16(700);
  head.U16(0), head.U16(8), head.U16(2), head.U16(0), head.U16(0);  // short offsets in loca
  tables["head"] = head.b;
  Writer hhea;
  hhea.U32(0x00010000), hhea.U16(800), hhea.U16(static_cast<uint16_t>(-200)), hhea.U16(0), hhea.U16(800);
  hhea.U16(50), hhea.U16(50), hhea.U16(700), hhea.U16(1), hhea.U16(0), hhea.U16(0);
  for (int i = 0; i < 4; ++i) hhea.U16(0);
  hhea.U16(0), hhea.U16(count);
  tables["hhea"] = hhea.b;
  Writer hmtx;
  for (uint16_t i = 0; i < count; ++i) hmtx.U16(i == 0 ? 500 : 800), hmtx.U16(i == 0 ? 0 : 50);
  tables["hmtx"] = hmtx.b;
  Writer maxp;
  maxp.U32(0x00010000), maxp.U16(count), maxp.U16(8), maxp.U16(2), maxp.U16(0), maxp.U16(0), maxp.U16(2);
  for (int i = 0; i < 8; ++i) maxp.U16(0);
  tables["maxp"] = maxp.b;
  // '0', 'A', 'g' and U+00E9, a segment each, then the closing segment.
  const uint16_t codes[] = {0x30, 0x41, 0x67, 0xE9, 0xFFFF};
  const uint16_t mapped[] = {2, 1, 2, 1, 0};
  const uint16_t segments = 5;
  Writer cmap;
  cmap.U16(0), cmap.U16(1), cmap.U16(3), cmap.U16(1), cmap.U32(12);
  cmap.U16(4), cmap.U16(16 + 8u * segments), cmap.U16(0), cmap.U16(2u * segments);
  cmap.U16(8), cmap.U16(2), cmap.U16(2u * segments - 8);
  for (uint16_t c : codes) cmap.U16(c);
  cmap.U16(0);
  for (uint16_t c : codes) cmap.U16(c);
  for (int i = 0; i < segments; ++i) cmap.U16(static_cast<uint16_t>(mapped[i] - codes[i]));
  for (int i = 0; i < segments; ++i) cmap.U16(0);
  tables["cmap"] = cmap.b;

  Writer font;
  const uint16_t n = static_cast<uint16_t>(tables.size());
  font.U32(0x00010000), font.U16(n), font.U16(64), font.U16(2), font.U16(n * 16u - 64);
  uint32_t offset = 12 + 16u * n;
  for (auto& [tag, bytes] : tables) {
    Writer padded{bytes};
    padded.Pad();
    uint32_t sum = 0;
    for (size_t i = 0; i < padded.b.size(); i += 4)
      sum += static_cast<uint32_t>(padded.b[i]) << 24 | static_cast<uint32_t>(padded.b[i + 1]) << 16 |
             static_cast<uint32_t>(padded.b[i + 2]) << 8 | padded.b[i + 3];
    for (char c : tag) font.U8(static_cast<uint8_t>(c));
    font.U32(sum), font.U32(offset), font.U32(static_cast<uint32_t>(bytes.size()));
    offset += static_cast<uint32_t>(padded.b.size());
  }
  for (auto& [tag, bytes] : tables) {
    font.b.insert(font.b.end(), bytes.begin(), bytes.end());
    font.Pad();
  }
  return font.b;
}

inline std::vector<Seed> FontSeeds() {
  // The form byte: bits 0-1 the size, bit 2 an outline, bit 3 a shadow, bit 4 a small cache.
  std::vector<Seed> seeds;
  const SeedBytes font = TinyTrueType();
  seeds.push_back({"ttf_font", "three_glyphs.ttf", font, 1});
  seeds.push_back({"ttf_font", "three_glyphs_outlined.ttf", font, 2 | 4 | 8});
  seeds.push_back({"ttf_font", "three_glyphs_small_cache.ttf", font, 3 | 16});
  // The flipped byte is in the directory's record of the first table.
  AddDamaged(seeds, "ttf_font", "three_glyphs.ttf", font, 1, 12 + 8);
  return seeds;
}

inline std::vector<Seed> ClipSeeds() {
  // The form byte: bit 0 the alpha layout, bits 1-2 the queue's length, bit 3 a seek back.
  std::vector<Seed> seeds;
  Vyr::Tools::ClipShape shape;
  shape.colour = [](int frame, int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(frame * 60) << 16 | static_cast<uint32_t>(x * 8) << 8 |
           static_cast<uint32_t>(y * 16);
  };
  const SeedBytes small = Vyr::Tools::EncodeTheoraClip(shape);
  seeds.push_back({"theora_clip", "four_frames.ogv", small, 2});
  AddDamaged(seeds, "theora_clip", "four_frames.ogv", small, 2, small.size() / 3);
  shape.width = 40;
  shape.height = 24;
  shape.frames = 6;
  seeds.push_back({"theora_clip", "six_frames_seek.ogv", Vyr::Tools::EncodeTheoraClip(shape), 8 | 6});
  shape.width = 64;
  shape.height = 16;
  shape.frames = 2;
  seeds.push_back({"theora_clip", "alpha_halves.ogv", Vyr::Tools::EncodeTheoraClip(shape), 1});
  return seeds;
}

inline std::vector<Seed> P2PSeeds() {
  // Operation bytes: kind | slot << 3 | argument << 5 (see the target).
  auto op = [](int kind, int slot, int a) { return static_cast<uint8_t>(kind | slot << 3 | a << 5); };
  auto packet = [&](int slot, int channel, const std::string& text, uint8_t kind = 0) {
    SeedBytes b{op(1, slot, channel), static_cast<uint8_t>(text.size() + 1), kind};
    b.insert(b.end(), text.begin(), text.end());
    return b;
  };
  auto join = [](std::initializer_list<SeedBytes> parts) {
    SeedBytes out;
    for (const SeedBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  std::vector<Seed> seeds;
  const SeedBytes request{op(0, 0, 0), op(7, 0, 0)};
  seeds.push_back({"p2p_packets", "accepted_then_closed_by_peer.bin",
                   join({request, {op(4, 0, 0)}, packet(0, 0, "hello"), packet(0, 1, "unreliable"),
                         {op(7, 0, 0), op(5, 0, 3)}, {op(2, 0, 1 | 2 << 1), op(7, 0, 0)}})});
  const SeedBytes refused{op(0, 0, 1), op(0, 1, 2), op(0, 2, 3), op(0, 3, 4), op(7, 0, 0), op(0, 1, 0), op(7, 0, 0)};
  seeds.push_back({"p2p_packets", "refused_requests.bin", refused});
  const SeedBytes flood = join({request, {op(3, 0, 0), 130, op(7, 0, 0), op(5, 0, 7)}});
  seeds.push_back({"p2p_packets", "flood_until_closed.bin", flood});
  const SeedBytes oversized = join({request, {op(3, 0, 7), 1, op(7, 0, 0), op(5, 0, 0)}});
  seeds.push_back({"p2p_packets", "oversized_messages.bin", oversized});
  seeds.push_back({"p2p_packets", "kinds_timeout_and_linger.bin",
                   join({request, packet(0, 0, "", 1), packet(0, 0, "odd kind", 9), SeedBytes{op(1, 0, 0), 0},
                         {op(0, 1, 0), op(7, 0, 0)}, packet(1, 1, "second"),
                         {op(2, 1, 0), op(7, 0, 0), op(6, 1, 0), op(6, 0, 1), op(7, 0, 0)}})});
  return seeds;
}

}  // namespace VyrFuzz
