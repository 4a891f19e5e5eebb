#pragma once
// Ogg Vorbis decoding through vorbisfile over the engine's files, shared by sounds and streams.
#include <cstdint>
#include <memory>

namespace Vyr {

class File;

class OggDecoder {
 public:
  static constexpr uint32_t kMaxRate = 192000;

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
  // The sample rate, or 0 when the header's rate is not one the program plays (0 or above kMaxRate):
  // buffer sizes are computed from it.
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
  // The decoder's seek on an engine file, with the C library's origins: 0 when the file moved to the
  // wanted position, -1 when that lies outside the file or the file did not get there.
  static int SeekFile(File* file, int64_t offset, int whence);

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool open_ = false;
};

}  // namespace Vyr
