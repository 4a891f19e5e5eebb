/*
 * Adapts vorbisfile to the engine's File so that compressed sound can be pulled out as PCM. Open
 * hands the library callbacks that read, seek and tell on the caller's file, and open_ then gates
 * the stream calls: without an open stream, queries and reads give 0 or false and seeks give
 * OV_EINVAL. The static helpers need no open stream; they choose the OpenAL format and put
 * six-channel samples in its order.
 */
#include "engine/audio/ogg_decoder.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/storage/file.h"

namespace Vyr {

namespace {
size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
  if (size == 0 || size > static_cast<size_t>(INT_MAX)) return 0;
  // Whole items only, and never more than one read can take.
  size_t items = std::min(count, static_cast<size_t>(INT_MAX) / size);
  // A short read is rounded down to whole items: with size 4, 22 bytes count as 5 items. The end
  // and an error both report 0.
  int bytes = static_cast<File*>(source)->Read(ptr, static_cast<int>(items * size));
  return bytes <= 0 ? 0 : static_cast<size_t>(bytes) / size;
}
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  return OggDecoder::SeekFile(static_cast<File*>(source), offset, whence);
}
long TellCallback(void* source) { return static_cast<File*>(source)->Seek(0, File::SEEK_FROM_CURRENT); }
// The caller owns the file.
int CloseCallback(void*) { return 0; }
}  // namespace

struct OggDecoder::State {
  OggVorbis_File file;
};

OggDecoder::OggDecoder() : state_(std::make_unique<State>()) {}
OggDecoder::~OggDecoder() { Close(); }

bool OggDecoder::Open(File* file) {
  Close();
  if (!file) return false;
  ov_callbacks callbacks{&ReadCallback, &SeekCallback, &CloseCallback, &TellCallback};
  if (ov_open_callbacks(file, &state_->file, nullptr, 0, callbacks) != 0) return false;
  // Set after success alone, so Close never runs ov_clear on a stream that failed to open.
  open_ = true;
  return true;
}

void OggDecoder::Close() {
  if (!open_) return;
  ov_clear(&state_->file);
  open_ = false;
}

bool OggDecoder::HasInfo() { return open_ && ov_info(&state_->file, -1) != nullptr; }

double OggDecoder::TotalTime() {
  if (!open_) return 0;
  double total = ov_time_total(&state_->file, -1);
  return total < 0 ? 0 : total;
}

int OggDecoder::Channels() {
  vorbis_info* info = open_ ? ov_info(&state_->file, -1) : nullptr;
  return info ? info->channels : 0;
}

uint32_t OggDecoder::Rate() {
  vorbis_info* info = open_ ? ov_info(&state_->file, -1) : nullptr;
  return info && info->rate > 0 && info->rate <= static_cast<long>(kMaxRate) ? static_cast<uint32_t>(info->rate) : 0;
}

int64_t OggDecoder::TotalFrames() {
  if (!open_) return 0;
  ogg_int64_t frames = ov_pcm_total(&state_->file, -1);
  return frames < 0 ? 0 : frames;
}

int OggDecoder::Read(char* buffer, int size) {
  if (!open_) return 0;
  int filled = 0;
  int section = 0;
  while (filled < size) {
    // One call yields at most a packet's worth of samples, so the loop goes on until the buffer is
    // full. The end and an error code both stop it, and the bytes filled so far are returned.
    long got = ov_read(&state_->file, buffer + filled, size - filled, 0, 2, 1, &section);
    if (got <= 0) break;
    filled += static_cast<int>(got);
  }
  return filled;
}

int OggDecoder::SeekTime(double seconds) { return open_ ? ov_time_seek(&state_->file, seconds) : OV_EINVAL; }

int OggDecoder::Rewind() { return open_ ? ov_raw_seek(&state_->file, 0) : OV_EINVAL; }

// The target is worked out in 64 bits; one outside the file, or a move the file did not make, is a
// failed seek, which the decoder is told of.
int OggDecoder::SeekFile(File* file, int64_t offset, int whence) {
  if (!file) return -1;
  int64_t base = 0;
  if (whence == SEEK_CUR)
    base = file->Seek(0, File::SEEK_FROM_CURRENT);
  else if (whence == SEEK_END)
    base = file->GetSize();
  else if (whence != SEEK_SET)
    return -1;
  // The sum is checked before it is made: base is not negative by the second test, so neither
  // comparison can overflow.
  if (base < 0 || offset > INT64_MAX - base || offset < -base) return -1;
  int64_t target = base + offset;
  if (target > file->GetSize()) return -1;
  file->Seek(static_cast<int>(target), File::SEEK_FROM_START);
  // Seek's own result is not used; asking for the position afterwards shows whether the file
  // really moved.
  return file->Seek(0, File::SEEK_FROM_CURRENT) == target ? 0 : -1;
}

int32_t OggDecoder::FormatFor(int channels) {
  switch (channels) {
    case 1: return AL_FORMAT_MONO16;
    case 2: return AL_FORMAT_STEREO16;
    case 4: {
      // An unknown name may come back as 0 or -1; both end up as 0.
      ALenum format = alGetEnumValue("AL_FORMAT_QUAD16");
      return format == -1 ? 0 : format;
    }
    case 6: {
      ALenum format = alGetEnumValue("AL_FORMAT_51CHN16");
      return format == -1 ? 0 : format;
    }
    default: return 0;
  }
}

void OggDecoder::ReorderSurround(int16_t* samples, size_t frames) {
  for (size_t i = 0; i < frames; ++i) {
    int16_t* f = samples + i * 6;
    int16_t in[6];
    // The frame is rewritten in place, so its samples are copied first: 1 2 3 4 5 6 becomes 1 3 2
    // 6 4 5.
    std::memcpy(in, f, sizeof in);
    f[0] = in[0];
    f[1] = in[2];
    f[2] = in[1];
    f[3] = in[5];
    f[4] = in[3];
    f[5] = in[4];
  }
}

}  // namespace Vyr
