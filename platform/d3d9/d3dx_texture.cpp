// Texture creation, image decoding from memory, mip filtering and surface copies.
#include <png.h>
#include <setjmp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "platform/d3d9/d3dx.h"
#include "platform/d3d9/pixel_format.h"

namespace d3d9 {

// Turns PNG, JPEG and TGA bytes in memory into Direct3D 9 textures, and does mip filtering and
// surface copies on the CPU. Decode picks a decoder by the leading bytes, and the decoder fills a
// DecodedImage with 4-byte B, G, R, A pixels whatever the file held, or stops after the header
// when only size and format are wanted. Texture creation decodes, creates the texture, writes
// level 0 and then runs D3DXFilterTexture, which builds each smaller level from the one above it.
// Filtering and copying also work in that byte layout, so surface formats matter only when pixels
// are read or stored.
HRESULT D3DXCreateEffect(IDirect3DDevice9* device, const void* source, UINT length, const void*, void*, DWORD, void*,
                         ID3DXEffect** effect, ID3DXBuffer** errors) {
  if (errors) *errors = nullptr;
  if (!device || !source || !effect) return D3DERR_INVALIDCALL;
  return device->CreateEffect(static_cast<const char*>(source), length, effect, errors);
}

namespace {

// Maps a requested format to one a texture is created with. R8G8B8 and the unknown format widen to
// 32-bit X8R8G8B8, and a format for which BytesPerPixel gives 0 falls back to A8R8G8B8.
D3DFORMAT SupportedFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R8G8B8:
    case D3DFMT_UNKNOWN:
      return D3DFMT_X8R8G8B8;
    default:
      return BytesPerPixel(format) ? format : D3DFMT_A8R8G8B8;
  }
}

// A decoded image: B, G, R, A bytes, rows top first.
struct DecodedImage {
  UINT width = 0, height = 0;
  // Describes the file's own pixels, for image queries and for choosing a texture format; bgra
  // keeps four bytes a pixel whatever this says.
  D3DFORMAT format = D3DFMT_UNKNOWN;
  D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_PNG;
  // Stays empty after a header-only decode; otherwise holds width * height * 4 bytes with no
  // padding between rows.
  std::vector<uint8_t> bgra;
};

// Larger images are refused before anything is allocated.
constexpr UINT kMaxImageSide = 16384;
// Deflate expands a byte into at most this many, so a PNG's rows (a filter byte and at least a bit a
// pixel each) cannot take more than this many times the file's bytes.
constexpr size_t kMaxDeflateRatio = 1032;

// Uses libpng's simplified API in two steps: begin reads the header, finish decodes the pixels.
// The result is written only after the size checks pass.
bool DecodePng(const uint8_t* data, size_t size, bool headerOnly, DecodedImage* out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  // One bit a pixel is the least a row can cost: an 800 × 600 image needs 600 * (1 + 100) = 60600
  // bytes of rows, so a file under 59 bytes cannot hold it.
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide ||
      size_t(image.height) * (1 + (size_t(image.width) + 7) / 8) > kMaxDeflateRatio * size) {
    png_image_free(&image);
    return false;
  }
  out->width = image.width;
  out->height = image.height;
  out->fileFormat = D3DXIFF_PNG;
  // Has to run before image.format is overwritten below, because libpng reports the file's layout
  // in the same field that later names the wanted one. Alpha is tested first, so grey with alpha
  // becomes A8R8G8B8, not L8.
  if (image.format & PNG_FORMAT_FLAG_ALPHA) out->format = D3DFMT_A8R8G8B8;
  else if (!(image.format & PNG_FORMAT_FLAG_COLOR)) out->format = D3DFMT_L8;
  else out->format = D3DFMT_X8R8G8B8;
  if (headerOnly) {
    png_image_free(&image);
    return true;
  }
  image.format = PNG_FORMAT_BGRA;
  out->bgra.resize(size_t(image.width) * image.height * 4);
  // A row stride of 0 asks for tightly packed rows, which matches the buffer size above. This call
  // also releases libpng's state, so the success path needs no png_image_free.
  if (!png_image_finish_read(&image, nullptr, out->bgra.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to it, and JpegFail casts that
  // pointer to the whole JpegError.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// libjpeg forbids error_exit to return, and its default ends the process. Jumping back into
// DecodeJpeg turns a bad file into a false result instead.
void JpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}

bool DecodeJpeg(const uint8_t* data, size_t size, bool headerOnly, DecodedImage* out) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  // setjmp gives 0 at first and 1 when JpegFail jumps back, so an error in the libjpeg calls below
  // lands in this branch. The jump buffer must be filled before any of them runs.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  // Partial blocks at the edges count as whole ones. An 800 × 600 image has 100 * 75 = 7500
  // blocks, so fewer than 938 bytes are refused.
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
      info.image_width > kMaxImageSide || info.image_height > kMaxImageSide ||
      // Each 8 × 8 block of the full-resolution component costs at least a bit.
      size_t((info.image_width + 7) / 8) * ((info.image_height + 7) / 8) > 8 * size) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  out->width = info.image_width;
  out->height = info.image_height;
  out->fileFormat = D3DXIFF_JPG;
  out->format = info.num_components == 1 ? D3DFMT_L8 : D3DFMT_X8R8G8B8;
  if (headerOnly) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  // Must come after jpeg_read_header, which sets a default here, and before jpeg_start_decompress,
  // which acts on it. The value is a libjpeg-turbo extension that gives the byte order of
  // DecodedImage directly.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  out->bgra.resize(size_t(out->width) * out->height * 4);
  // libjpeg advances output_scanline as it delivers rows, so the counter both ends the loop and
  // places the next row.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->bgra.data() + size_t(info.output_scanline) * out->width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // JPEG carries no alpha, so each pixel's fourth byte is made opaque.
  for (size_t i = 3; i < out->bgra.size(); i += 4) out->bgra[i] = 255;
  return true;
}

// Uncompressed and run-length true-colour and grey TGA images of 8, 16, 24 or 32 bits.
bool DecodeTga(const uint8_t* data, size_t size, bool headerOnly, DecodedImage* out) {
  // The fixed TGA header takes 18 bytes, and its sizes are little-endian: bytes 0x20, 0x03 give a
  // width of 0x320 = 800.
  if (size < 18) return false;
  uint8_t idLength = data[0], mapType = data[1], type = data[2];
  UINT width = data[12] | (data[13] << 8), height = data[14] | (data[15] << 8);
  uint8_t bits = data[16], descriptor = data[17];
  bool grey = type == 3 || type == 11, rle = type == 10 || type == 11;
  // Types 2 and 10 are true colour, 3 and 11 grey; 10 and 11 are run-length coded. These checks
  // also turn away data of no known kind, since Decode sends everything without a PNG or JPEG
  // signature here.
  if (mapType != 0 || !(type == 2 || type == 3 || type == 10 || type == 11)) return false;
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  if (grey ? bits != 8 : (bits != 16 && bits != 24 && bits != 32)) return false;
  out->width = width;
  out->height = height;
  out->fileFormat = D3DXIFF_TGA;
  out->format = grey ? D3DFMT_L8 : bits == 32 ? D3DFMT_A8R8G8B8 : bits == 24 ? D3DFMT_R8G8B8 : D3DFMT_X8R8G8B8;
  if (headerOnly) return true;
  // An optional identification field of idLength bytes sits between the header and the pixels.
  size_t pos = 18 + size_t(idLength);
  size_t bpp = bits / 8, count = size_t(width) * height;
  if (pos > size) return false;
  // Each pixel takes bytes of the file (a run packet at least 1 + bpp bytes for at most 128), so a
  // header claiming more than the rest can hold is refused before its pixels are allocated.
  const size_t left = size - pos;
  // With 40 bytes left and 24-bit pixels, raw data can hold 40 / 3 = 13 pixels and run-length data
  // 40 / 4 * 128 = 1280.
  if (count > (rle ? left / (1 + bpp) * 128 : left / bpp)) return false;
  std::vector<uint8_t> pixels(count * 4);
  // Expands one file pixel to B, G, R, A. The 16-bit case scales each 5-bit channel to the full
  // range, so 31 becomes 255 and 16 becomes 131; its top bit is ignored and alpha set opaque.
  auto convert = [&](const uint8_t* p, uint8_t* d) {
    if (bpp == 1) {
      d[0] = d[1] = d[2] = p[0], d[3] = 255;
    } else if (bpp == 2) {
      uint32_t v = p[0] | (p[1] << 8);
      d[0] = uint8_t(((v & 31) * 255) / 31);
      d[1] = uint8_t((((v >> 5) & 31) * 255) / 31);
      d[2] = uint8_t((((v >> 10) & 31) * 255) / 31);
      d[3] = 255;
    } else {
      d[0] = p[0], d[1] = p[1], d[2] = p[2], d[3] = bpp == 4 ? p[3] : 255;
    }
  };
  size_t done = 0;
  // Progress is counted in pixels of the whole image, not per row, so a packet may run on from one
  // row into the next.
  while (done < count) {
    if (!rle) {
      if (pos + bpp > size) return false;
      convert(data + pos, &pixels[done * 4]);
      pos += bpp;
      ++done;
      continue;
    }
    if (pos >= size) return false;
    uint8_t header = data[pos++];
    // The low seven bits hold the length less one and the top bit the kind: 0x83 repeats one pixel
    // four times, 0x03 is followed by four separate pixels.
    size_t run = (header & 0x7F) + 1;
    // A packet reaching past the last pixel would write beyond the buffer, so the file is refused.
    if (run > count - done) return false;
    if (header & 0x80) {
      if (pos + bpp > size) return false;
      for (size_t i = 0; i < run; ++i) convert(data + pos, &pixels[(done + i) * 4]);
      pos += bpp;
    } else {
      if (pos + run * bpp > size) return false;
      for (size_t i = 0; i < run; ++i, pos += bpp) convert(data + pos, &pixels[(done + i) * 4]);
    }
    done += run;
  }
  bool topFirst = descriptor & 0x20, rightToLeft = descriptor & 0x10;
  out->bgra.resize(count * 4);
  for (UINT y = 0; y < height; ++y) {
    // The pixels are still in file order here. Without the top-first bit, row 0 of a 4-row image
    // comes from file row 3.
    UINT sy = topFirst ? y : height - 1 - y;
    for (UINT x = 0; x < width; ++x) {
      UINT sx = rightToLeft ? width - 1 - x : x;
      std::memcpy(&out->bgra[(size_t(y) * width + x) * 4], &pixels[(size_t(sy) * width + sx) * 4], 4);
    }
  }
  return true;
}

// TGA has no signature at its start, so it is tried last, after the formats that can be
// recognised. Null or empty data fails before any byte is read.
bool Decode(const void* data, UINT size, bool headerOnly, DecodedImage* out) {
  auto* bytes = static_cast<const uint8_t*>(data);
  if (!bytes || size == 0) return false;
  if (size >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
    return DecodePng(bytes, size, headerOnly, out);
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return DecodeJpeg(bytes, size, headerOnly, out);
  return DecodeTga(bytes, size, headerOnly, out);
}

bool IsDefaultSize(UINT v) { return v == 0 || v == D3DX_DEFAULT || v == D3DX_DEFAULT_NONPOW2; }

}  // namespace

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture) {
  if (!device || !texture) return D3DERR_INVALIDCALL;
  // Zero and D3DX_DEFAULT both mean 256 here, whereas loading from a file takes such sizes from
  // the image. Zero levels ask Direct3D 9 for the full mip chain.
  if (width == 0 || width == D3DX_DEFAULT) width = 256;
  if (height == 0 || height == D3DX_DEFAULT) height = 256;
  if (levels == D3DX_DEFAULT) levels = 0;
  return device->CreateTexture(width, height, levels, usage, SupportedFormat(format), pool, texture, nullptr);
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, UINT size, D3DXIMAGE_INFO* info) {
  DecodedImage image;
  // Decodes the header only, so no pixel memory is allocated, and info is left untouched on
  // failure.
  if (!info || !Decode(data, size, true, &image)) return D3DXERR_INVALIDDATA;
  *info = D3DXIMAGE_INFO{};
  info->Width = image.width;
  info->Height = image.height;
  info->Format = image.format;
  info->ImageFileFormat = image.fileFormat;
  return D3D_OK;
}

// The unnamed filter, mip filter and colour key arguments have no effect: the image is copied
// unscaled and mips are box filtered.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD, DWORD, D3DCOLOR, D3DXIMAGE_INFO* info, void*,
                                            IDirect3DTexture9** texture) {
  if (!device || !texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  DecodedImage image;
  if (!Decode(data, size, false, &image)) return D3DXERR_INVALIDDATA;
  if (IsDefaultSize(width)) width = image.width;
  if (IsDefaultSize(height)) height = image.height;
  if (levels == D3DX_DEFAULT) levels = 0;
  // An unknown request follows the file's format, which SupportedFormat may still widen: a 24-bit
  // TGA reports R8G8B8 and gets an X8R8G8B8 texture.
  D3DFORMAT textureFormat = SupportedFormat(format == D3DFMT_UNKNOWN ? image.format : format);
  IDirect3DTexture9* t = nullptr;
  HRESULT hr = device->CreateTexture(width, height, levels, usage, textureFormat, pool, &t, nullptr);
  if (FAILED(hr)) return hr;
  IDirect3DSurface9* level0 = t->Level(0);
  if (level0->HasMemory()) {
    // Without filtering the image lands at the top-left, cut to the texture's size.
    UINT columns = std::min(width, image.width), rows = std::min(height, image.height);
    for (UINT y = 0; y < rows; ++y)
      PixelsFromBgra(textureFormat, &image.bgra[size_t(y) * image.width * 4], level0->Memory() + size_t(y) * level0->Pitch(),
                     columns);
    level0->Touch();
  } else {
    // WriteSurfacePixels expects rows packed to the rectangle's width, so the visible part is
    // copied out first. For a 300 × 200 image and a 256 × 256 texture that is 256 × 200 pixels,
    // read at a stride of 300.
    RECT r{0, 0, LONG(std::min(width, image.width)), LONG(std::min(height, image.height))};
    std::vector<uint8_t> cut(size_t(r.right) * r.bottom * 4);
    for (LONG y = 0; y < r.bottom; ++y)
      std::memcpy(&cut[size_t(y) * r.right * 4], &image.bgra[size_t(y) * image.width * 4], size_t(r.right) * 4);
    device->WriteSurfacePixels(level0, r, cut.data());
  }
  // Level 0 must be complete by now, since the smaller levels are computed from it.
  if (t->GetLevelCount() > 1) D3DXFilterTexture(t, nullptr, 0, D3DX_FILTER_BOX);
  t->fromFile.store(true);
  if (info) {
    *info = D3DXIMAGE_INFO{};
    // Reports the size and format of the file, which may differ from those of the texture.
    info->Width = image.width;
    info->Height = image.height;
    info->Format = image.format;
    info->ImageFileFormat = image.fileFormat;
  }
  *texture = t;
  return D3D_OK;
}

HRESULT D3DXFilterTexture(IDirect3DBaseTexture9* base, const void*, UINT sourceLevel, DWORD) {
  auto* texture = dynamic_cast<IDirect3DTexture9*>(base);
  if (!texture) return D3DERR_INVALIDCALL;
  if (sourceLevel == D3DX_DEFAULT) sourceLevel = 0;
  if (sourceLevel >= texture->GetLevelCount()) return D3DERR_INVALIDCALL;
  // Without pixels in memory there is nothing to average here, so the texture is only marked as
  // having stale mips and the call succeeds.
  if (!texture->Level(sourceLevel)->HasMemory()) {
    texture->mipsStale = true;
    return D3D_OK;
  }
  D3DFORMAT format = texture->GetFormat();
  // Goes from large to small, because each level reads the one just written before it.
  for (UINT level = sourceLevel + 1; level < texture->GetLevelCount(); ++level) {
    IDirect3DSurface9* src = texture->Level(level - 1);
    IDirect3DSurface9* dst = texture->Level(level);
    D3DSURFACE_DESC sd, dd;
    src->GetDesc(&sd);
    dst->GetDesc(&dd);
    const uint8_t* from = src->Memory();
    uint8_t* to = dst->Memory();
    if (!from || !to) return D3DERR_INVALIDCALL;
    std::vector<uint8_t> s(size_t(sd.Width) * sd.Height * 4), d(size_t(dd.Width) * dd.Height * 4);
    for (UINT y = 0; y < sd.Height; ++y)
      PixelsToBgra(format, from + size_t(y) * src->Pitch(), &s[size_t(y) * sd.Width * 4], sd.Width);
    for (UINT y = 0; y < dd.Height; ++y)
      for (UINT x = 0; x < dd.Width; ++x)
        for (int c = 0; c < 4; ++c) {
          // Each target pixel averages a 2 × 2 block, clamped at the edges. In a source one pixel
          // wide, x0 and x1 are both 0, so only the rows are averaged.
          UINT x0 = std::min(2 * x, sd.Width - 1), x1 = std::min(2 * x + 1, sd.Width - 1);
          UINT y0 = std::min(2 * y, sd.Height - 1), y1 = std::min(2 * y + 1, sd.Height - 1);
          UINT sum = s[(size_t(y0) * sd.Width + x0) * 4 + c] + s[(size_t(y0) * sd.Width + x1) * 4 + c] +
                     s[(size_t(y1) * sd.Width + x0) * 4 + c] + s[(size_t(y1) * sd.Width + x1) * 4 + c];
          // Adding 2 rounds to nearest: 10, 11, 11, 11 sum to 43 and give 11, where plain division
          // would give 10.
          d[(size_t(y) * dd.Width + x) * 4 + c] = uint8_t((sum + 2) / 4);
        }
    for (UINT y = 0; y < dd.Height; ++y)
      PixelsFromBgra(format, &d[size_t(y) * dd.Width * 4], to + size_t(y) * dst->Pitch(), dd.Width);
    dst->Touch();
  }
  return D3D_OK;
}

// Copies through a B, G, R, A buffer, so the formats may differ. The read finishes before the
// write starts, which lets source and destination be the same surface.
HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* dest, const void*, const RECT* destRect,
                                   IDirect3DSurface9* source, const void*, const RECT* sourceRect, DWORD, D3DCOLOR) {
  if (!dest || !source) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC sd, dd;
  source->GetDesc(&sd);
  dest->GetDesc(&dd);
  RECT sr = sourceRect ? *sourceRect : RECT{0, 0, LONG(sd.Width), LONG(sd.Height)};
  RECT dr = destRect ? *destRect : RECT{0, 0, LONG(dd.Width), LONG(dd.Height)};
  // Empty rectangles are refused as well as those outside the surface, so the scaling below never
  // divides by zero.
  auto valid = [](const RECT& r, const D3DSURFACE_DESC& d) {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= LONG(d.Width) &&
           r.bottom <= LONG(d.Height);
  };
  if (!valid(sr, sd) || !valid(dr, dd)) return D3DERR_INVALIDCALL;
  UINT sw = UINT(sr.right - sr.left), sh = UINT(sr.bottom - sr.top);
  UINT dw = UINT(dr.right - dr.left), dh = UINT(dr.bottom - dr.top);
  std::vector<uint8_t> pixels(size_t(sw) * sh * 4);
  HRESULT hr = source->GetDevice()->ReadSurfacePixels(source, sr, pixels.data());
  if (FAILED(hr)) return hr;
  if (sw != dw || sh != dh) {
    std::vector<uint8_t> scaled(size_t(dw) * dh * 4);
    // Scales by nearest pixel, rounding down: going from 2 columns to 4 reads columns 0, 0, 1, 1,
    // and from 4 to 2 reads columns 0 and 2.
    for (UINT y = 0; y < dh; ++y)
      for (UINT x = 0; x < dw; ++x)
        std::memcpy(&scaled[(size_t(y) * dw + x) * 4], &pixels[(size_t(y * sh / dh) * sw + x * sw / dw) * 4], 4);
    pixels.swap(scaled);
  }
  return dest->GetDevice()->WriteSurfacePixels(dest, dr, pixels.data());
}

}  // namespace d3d9
