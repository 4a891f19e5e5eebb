#pragma once
// The bytes a gzip or zlib stream packs, for tests that read what a client compressed; empty when the
// stream is damaged or cut short.
#include <zlib.h>

#include <string>

namespace VyrTest {

inline std::string Inflate(const std::string& packed) {
  z_stream stream{};
  // 15 window bits, plus 32: the header tells gzip from zlib.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return {};
  std::string out;
  char buffer[4096];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string();
}

}  // namespace VyrTest
