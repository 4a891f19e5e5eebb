// Theora clips over arbitrary bytes, through the clip reader: the clip opens from a memory source and
// its frames are decoded until the stream ends (at most 64 steps), each frame taken off the queue as
// a player would. Decoding runs on the calling thread (a manager without workers), so an input
// plays the same way every time. The first byte chooses the reading: bit 0 the alpha layout, bits
// 1-2 the queue's length (1 to 4 frames), bit 3 a seek back to frame 1 after the third frame.
// Pictures are limited to 256 pixels a side, as a small device's texture limit would.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/theoraplayer/theoraplayer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  using theoraplayer::OutputMode;
  const uint8_t reading = data[0];
  const OutputMode mode = (reading & 1) ? OutputMode::BGRA : OutputMode::BGRX;
  const int queue = 1 + ((reading >> 1) & 3);
  theoraplayer::Manager manager(0);
  auto* source = new theoraplayer::MemoryDataSource(std::vector<uint8_t>(data + 1, data + size), "fuzz.ogv");
  theoraplayer::VideoClip* clip = manager.CreateClip(source, mode, queue, false, 256);
  if (!clip) return 0;
  int taken = 0;
  bool sought = false;
  for (int step = 0; step < 64 && !clip->IsEndOfFile(); ++step) {
    if (!manager.DecodeOneStep() && clip->GetReadyFrameCount() == 0) break;
    while (theoraplayer::VideoFrame* frame = clip->GetFirstReadyFrame()) {
      // A player reads every row of what it shows.
      const uint8_t* pixels = frame->GetBuffer();
      const size_t bytes = static_cast<size_t>(frame->GetWidth()) * frame->GetHeight() * 4;
      volatile uint8_t sum = 0;
      for (size_t i = 0; i < bytes; i += 61) sum = static_cast<uint8_t>(sum + pixels[i]);
      if (bytes > 0) sum = static_cast<uint8_t>(sum + pixels[bytes - 1]);
      clip->PopFrame();
      ++taken;
    }
    if ((reading & 8) && !sought && taken >= 3) {
      sought = true;
      clip->SeekToFrame(1);
    }
  }
  manager.DestroyClip(clip);
  return 0;
}
