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
  auto writePage = [&out](const ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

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
      vorbis_analysis_wrote(&dsp, 0);
    }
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
    if (count <= 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) writePage(page);
      ended = true;
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace VyrTest
