// Generated sounds encoded as Ogg Vorbis: short tones, or any mono samples.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "tools/content_builder/content_parts.h"

namespace Vyr::Content {

namespace {
// A fixed stream serial number keeps the bytes the same from build to build.
constexpr int kSerial = 0x44564B31;

// Ogg hands out a page as two separate buffers that belong to the stream and hold good only until
// its next call, so both are copied at once.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

std::vector<float> Samples(const Tone& tone) {
  const int count = int(tone.seconds * kSoundRate);
  std::vector<float> samples(size_t(count), 0.0f);
  double phase = 0, phase2 = 0;
  for (int i = 0; i < count; ++i) {
    double t = double(i) / kSoundRate;
    double progress = double(i) / count;
    double frequency = tone.startHz + (tone.endHz - tone.startHz) * progress;
    // The phase is summed step by step because the frequency glides: multiplying the current
    // frequency by the elapsed time would sweep too far. The second phase runs at 1.5 times the
    // pitch, a fifth above.
    phase += 2 * M_PI * frequency / kSoundRate;
    phase2 += 2 * M_PI * frequency * 1.5 / kSoundRate;
    // Ramps of 4 ms at the start and 10 ms at the end keep the wave from jumping to or from zero,
    // which would be heard as a click. At t = 0.002 the attack is 0.5.
    double attack = std::min(1.0, t / 0.004);
    double release = std::min(1.0, (tone.seconds - t) / 0.01);
    double envelope = attack * release * std::exp(-tone.decay * t);
    // The weights 0.75 and 0.25 add up to 1, so the two sines together never exceed the envelope
    // times the volume.
    samples[size_t(i)] = float(tone.volume * envelope * (0.75 * std::sin(phase) + 0.25 * std::sin(phase2)));
  }
  return samples;
}
}  // namespace

bool BuildTone(const Tone& tone, std::vector<uint8_t>& ogg, std::string& error) {
  return EncodeVorbis(Samples(tone), ogg, error);
}

bool EncodeVorbis(const std::vector<float>& samples, std::vector<uint8_t>& ogg, std::string& error) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kSoundRate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    error = "the Vorbis encoder refused its settings";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  ogg.clear();
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing closes the header pages even when they are not full, since Vorbis in Ogg needs the
  // audio to begin on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, ogg);

  constexpr size_t kChunk = 1024;
  bool ended = false;
  for (size_t offset = 0; !ended;) {
    // 2500 samples go in as 1024, 1024 and 452, and then a round with n = 0 tells the encoder that
    // the input is over. Empty input goes straight to that round.
    size_t n = std::min(kChunk, samples.size() - offset);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, int(n));
      std::copy(samples.begin() + long(offset), samples.begin() + long(offset + n), buffer[0]);
      offset += n;
    }
    // A write of zero samples marks the end of the stream.
    vorbis_analysis_wrote(&dsp, int(n));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, ogg);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Ends the loop even if the last page has not come out yet; the flush below then writes what
    // the stream still holds.
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, ogg);

  // Torn down in reverse order of setup: the block refers to the encoder state, and that state
  // refers to the info, which therefore goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

}  // namespace Vyr::Content
