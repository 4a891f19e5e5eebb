/*
 * Generates Ogg Vorbis sine tones in memory, so tests need no sound files, and can rewrite the
 * sample rate that such a stream declares. The encoder feeds samples through libvorbis into
 * packets, and libogg packs these into pages that are appended to a string. Loading this code also
 * selects OpenAL's null driver, unless the environment already names one.
 */
#include "tests/engine/audio/ogg_tone.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

namespace VyrTest {

namespace {
// OpenAL reads its driver list when it is first used: tests always get the null device, also when
// they are started without the test environment.
const bool kNullAudioDriver [[maybe_unused]] = (setenv("ALSOFT_DRIVERS", "null", 0), true);
}  // namespace

// Changes only the declared rate and leaves the audio data as it is. Input that is too short,
// doesn't start with an Ogg page or has a cut-off first page comes back unchanged.
std::string WithSampleRate(std::string ogg, uint32_t rate) {
  // The first page holds the identification packet alone: its 27-byte header, the segment table,
  // then 1, "vorbis", the version (4 bytes), the channel count (1) and the rate (4, little-endian).
  if (ogg.size() < 27 || ogg.compare(0, 4, "OggS") != 0) return ogg;
  size_t segments = static_cast<uint8_t>(ogg[26]);
  // The page length is the header, the segment table and the sum of the table's entries. With one
  // segment of 30 bytes it is 27 + 1 + 30 = 58, and the rate starts at byte 40.
  size_t pageSize = 27 + segments;
  for (size_t i = 0; i < segments && 27 + i < ogg.size(); ++i) pageSize += static_cast<uint8_t>(ogg[27 + i]);
  size_t at = 27 + segments + 1 + 6 + 4 + 1;
  if (pageSize > ogg.size() || at + 4 > pageSize) return ogg;
  // Low byte first: 22050 is 0x5622, stored as 22 56 00 00.
  for (int b = 0; b < 4; ++b) ogg[at + b] = static_cast<char>(rate >> (8 * b));
  // Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, unreflected, over the page with the
  // checksum field zero.
  for (int b = 0; b < 4; ++b) ogg[22 + b] = 0;
  // The checksum covers the rate, so it must be computed again or a decoder would reject the page.
  uint32_t crc = 0;
  for (size_t i = 0; i < pageSize; ++i) {
    crc ^= static_cast<uint32_t>(static_cast<uint8_t>(ogg[i])) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  for (int b = 0; b < 4; ++b) ogg[22 + b] = static_cast<char>(crc >> (8 * b));
  return ogg;
}

// Returns the whole stream, or an empty string if the encoder refuses the settings. Channel c
// carries (c + 1) times the frequency at half amplitude, so channels can be told apart.
std::string MakeOggTone(int channels, int rate, float seconds, float frequency) {
  std::string out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_page page;
  ogg_packet packet;
  // Copies at once, because a page only points into the stream's buffers, which later calls reuse.
  auto writePage = [&out](const ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  // The three headers are flushed below rather than left to fill a page, since Vorbis audio must
  // begin on a fresh page.
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  // The fraction is dropped: 0.5 s at 22050 Hz is 11025 samples, written as ten steps of 1024 and
  // one of 785.
  const long total = static_cast<long>(seconds * static_cast<float>(rate));
  const long step = 1024;
  bool ended = false;
  for (long done = 0; !ended;) {
    long count = std::min(step, total - done);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (int c = 0; c < channels; ++c)
        for (long i = 0; i < count; ++i)
          buffer[c][i] = 0.5f * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(c + 1) *
                                         static_cast<float>(done + i) / static_cast<float>(rate));
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    } else {
      // Zero samples mark the end of the input, which lets the encoder release its last blocks and
      // flag the final packet.
      vorbis_analysis_wrote(&dsp, 0);
    }
    // One write may yield no block or several, so each stage is drained before more samples go in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          writePage(page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Ends the loop even if no page with the end flag came out, after writing whatever is still
    // buffered.
    if (count <= 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) writePage(page);
      ended = true;
    }
  }
  // The info goes last because the encoder state refers to it until it is cleared.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace VyrTest
