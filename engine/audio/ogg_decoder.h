#pragma once
// Ogg Vorbis decoding through vorbisfile over the engine's files, shared by sounds and streams.
#include <cstdint>
#include <memory>

namespace Vyr {

class File;

class OggDecoder {
 public:
  OggDecoder();
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // Opens the decoder on the file; the caller keeps the file alive and releases it.
  bool Open(File* file);
  void Close();
  bool IsOpen() const { return open_; }
  // False when the stream information cannot be read.
  bool HasInfo();
  double TotalTime();
  int Channels();
  uint32_t Rate();
  int64_t TotalFrames();
  // Decodes 16-bit signed little-endian PCM until `size` bytes or the end; returns the bytes.
  int Read(char* buffer, int size);
  // 0 on success, else vorbisfile's code.
  int SeekTime(double seconds);
  int Rewind();

  // The OpenAL format for a channel count (the named multi-channel ones looked up by name); 0 when
  // the count or the format is unknown.
  static int32_t FormatFor(int channels);
  // Reorders six-channel frames from the decoder's order (FL, C, FR, RL, RR, LFE) to the buffer
  // format's (FL, FR, C, LFE, RL, RR).
  static void ReorderSurround(int16_t* samples, size_t frames);

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool open_ = false;
};

}  // namespace Vyr
