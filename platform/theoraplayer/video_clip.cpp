/*
 * Turns an Ogg Theora byte source into timed 32-bit pictures. Bytes go from the source into the
 * Ogg sync layer, come out as pages, then as packets, and the Theora decoder makes pictures of
 * them that are converted into frames. A frame circulates between the free list, one decoding step
 * and the queue, and the clip's mutex guards those moves. Playback calls only take frames or leave
 * requests such as a seek; DecodeStep carries them out on whichever thread holds the busy mark.
 * Decoding itself runs without the mutex, so results are checked against newer requests before
 * they are published.
 */
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <libyuv/convert_argb.h>
#include <sys/mman.h>

#include "platform/theoraplayer/theoraplayer.h"

namespace theoraplayer {

// Defined in manager.cpp; the shared header does not declare it.
void Log(const std::string& message);

namespace {
constexpr int kReadChunk = 4096;
// The coded frame may exceed the picture by the picture's offset (at most 255) and the padding to
// whole 16-pixel blocks.
constexpr uint32_t kFrameMargin = 255 + 16;
// How much of the end of a stream is searched for the last frame's position before the whole
// stream is scanned.
constexpr int kTailScanBytes = 64 * 1024;
}  // namespace

// The Ogg and Theora state of one clip; only the thread that holds the clip's busy mark touches it.
struct ClipDecoder {
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  // Tells whether `stream` holds memory that Reset must clear.
  bool streamReady = false;
  int serial = 0;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  // Set when the source yields no more bytes, so that packets already buffered are still used up
  // before the end is reported. Reset clears it.
  bool inputEnded = false;

  ClipDecoder() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~ClipDecoder() { Reset(); ogg_sync_clear(&sync); }

  // Reset, and the sync layer's buffer given back too: a stream that has ended reads nothing more
  // until it starts again.
  void Release() {
    Reset();
    ogg_sync_clear(&sync);
    ogg_sync_init(&sync);
  }

  // Brings the state back to that of a fresh decoder but keeps the sync buffer for reuse. It can
  // be called at any stage, even after headers were only partly read, because each part is freed
  // only if present.
  void Reset() {
    if (decoder) th_decode_free(decoder);
    decoder = nullptr;
    if (setup) th_setup_free(setup);
    setup = nullptr;
    if (streamReady) ogg_stream_clear(&stream);
    streamReady = false;
    th_comment_clear(&comment);
    th_info_clear(&info);
    th_info_init(&info);
    th_comment_init(&comment);
    ogg_sync_reset(&sync);
    inputEnded = false;
  }
};

// ---- Timer ----

float Timer::GetTime() const {
  std::lock_guard lock(mutex_);
  return time_;
}
bool Timer::IsPaused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}
void Timer::Play() {
  std::lock_guard lock(mutex_);
  paused_ = false;
}
void Timer::Pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}
void Timer::Update(float elapsed) {
  std::lock_guard lock(mutex_);
  if (!paused_) time_ += elapsed;
}
void Timer::SetTime(float time) {
  std::lock_guard lock(mutex_);
  time_ = time;
}

// ---- MemoryDataSource ----

MemoryDataSource::MemoryDataSource(std::vector<uint8_t> bytes, std::string description)
    : bytes_(std::move(bytes)), description_(std::move(description)) {}

// Gives fewer bytes than asked near the end: with 10 bytes held and the position at 8, a request
// for 4 returns 2 and the next returns 0.
int MemoryDataSource::Read(void* buffer, int count) {
  if (count <= 0 || position_ >= bytes_.size()) return 0;
  size_t n = std::min<size_t>(static_cast<size_t>(count), bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return static_cast<int>(n);
}

void MemoryDataSource::Seek(uint64_t byteIndex) { position_ = std::min<uint64_t>(byteIndex, bytes_.size()); }

// ---- FramePixels ----

bool FramePixels::Allocate(size_t bytes) {
  // An earlier mapping is given back first, so a failed call leaves the object empty rather than
  // with its old memory.
  Free();
  // mmap refuses a length of zero, so an empty request succeeds without a mapping.
  if (bytes == 0) return true;
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  data_ = static_cast<uint8_t*>(mapped);
  size_ = bytes;
  return true;
}

void FramePixels::Free() {
  if (data_) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

void FramePixels::Swap(FramePixels& other) {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
}

// ---- VideoClip ----

VideoClip::VideoClip() = default;
// Defined here, where ClipDecoder is complete; the header only declares it, and the unique_ptr to
// it could not be destroyed there.
VideoClip::~VideoClip() = default;

namespace {

// Feeds the next chunk of the source into the sync layer; false at the end of the source.
bool FeedSync(DataSource& source, ogg_sync_state& sync) {
  char* buffer = ogg_sync_buffer(&sync, kReadChunk);
  if (!buffer) return false;
  int n = source.Read(buffer, kReadChunk);
  // A negative result from the source counts as its end too.
  if (n <= 0) return false;
  ogg_sync_wrote(&sync, n);
  return true;
}

}  // namespace

// Rewinds the source and rebuilds the decoder up to the first picture packet, which stays in the
// stream for DecodeNextFrame. It does not reset nextFrameNumber_; callers do that. After a false
// return there may be no Theora decoder, so no frame may be decoded until a later restart
// succeeds.
bool VideoClip::RestartStream() {
  ClipDecoder& d = *decoder_;
  d.Reset();
  source_->Seek(0);
  bool haveStream = false;
  int headers = 0;
  ogg_page page;
  // Find the first Theora stream and read its three header packets; other streams are ignored.
  while (true) {
    if (haveStream) {
      ogg_packet packet;
      // Peeked before being taken, so a packet that is no header ends the attempt before it
      // reaches the header parser.
      while (headers < 3 && ogg_stream_packetpeek(&d.stream, &packet) == 1) {
        if (!th_packet_isheader(&packet)) return false;
        ogg_stream_packetout(&d.stream, &packet);
        if (th_decode_headerin(&d.info, &d.comment, &d.setup, &packet) <= 0) return false;
        ++headers;
      }
      if (headers == 3) break;
    }
    if (ogg_sync_pageout(&d.sync, &page) != 1) {
      if (!FeedSync(*source_, d.sync)) return false;
      continue;
    }
    if (!haveStream) {
      // Only a page that begins a logical stream can carry the identification header, so other
      // pages are passed over until a stream is chosen.
      if (!ogg_page_bos(&page)) continue;
      ogg_stream_state probe;
      ogg_stream_init(&probe, ogg_page_serialno(&page));
      ogg_stream_pagein(&probe, &page);
      ogg_packet first;
      bool theora = false;
      // The trial parse uses throwaway structures and only peeks, so the same packet is still
      // there to be read into the clip's own headers on the next turn of the loop.
      if (ogg_stream_packetpeek(&probe, &first) == 1) {
        th_info info;
        th_comment comment;
        th_setup_info* setup = nullptr;
        th_info_init(&info);
        th_comment_init(&comment);
        theora = th_decode_headerin(&info, &comment, &setup, &first) > 0;
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
      }
      if (!theora) {
        ogg_stream_clear(&probe);
        continue;
      }
      // The struct copy hands the probe's buffers to the clip's decoder, so the probe must not be
      // cleared on this path.
      d.stream = probe;
      d.streamReady = true;
      d.serial = ogg_page_serialno(&page);
      haveStream = true;
    } else if (ogg_page_serialno(&page) == d.serial) {
      ogg_stream_pagein(&d.stream, &page);
    }
  }
  // The decoder allocates its reference frames from the header's sizes.
  if (!FitsLimit()) return false;
  d.decoder = th_decode_alloc(&d.info, d.setup);
  return d.decoder != nullptr;
}

bool VideoClip::FitsLimit() {
  const th_info& info = decoder_->info;
  // Computed in 64 bits so that doubling cannot overflow. With the default of 8192 an alpha clip
  // may be 16384 wide, as only half of it is delivered, and its coded width may reach 16384 + 271
  // = 16655. A negative limit counts as 0.
  uint64_t maxWidth = static_cast<uint64_t>(std::max(maxPictureSide_, 0)) * (mode_ == OutputMode::BGRA ? 2 : 1);
  uint64_t maxHeight = static_cast<uint64_t>(std::max(maxPictureSide_, 0));
  if (info.pic_width <= maxWidth && info.pic_height <= maxHeight && info.frame_width <= maxWidth + kFrameMargin &&
      info.frame_height <= maxHeight + kFrameMargin)
    return true;
  Log("theoraplayer: clip " + name_ + " refused: picture " + std::to_string(info.pic_width) + "x" +
      std::to_string(info.pic_height) + " (coded " + std::to_string(info.frame_width) + "x" +
      std::to_string(info.frame_height) + ") is larger than " + std::to_string(maxPictureSide_) + " pixels a side");
  return false;
}

// Finds the highest frame position marked on the stream's pages instead of decoding. It needs the
// decoder from RestartStream to read those marks, and it moves the source's position, so the
// stream has to be restarted before decoding.
int VideoClip::CountFrames() {
  ClipDecoder& d = *decoder_;
  uint64_t size = source_->GetSize();
  auto scan = [&](uint64_t from) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    source_->Seek(from);
    int64_t last = -1;
    ogg_page page;
    while (true) {
      // A positive result is a whole page, a negative one the number of bytes skipped to find a
      // page, and zero a call for more input. Skipping matters because the tail scan usually
      // starts in the middle of a page.
      long r = ogg_sync_pageseek(&sync, &page);
      if (r > 0) {
        // A page on which no packet ends has position -1 and says nothing about frames.
        if (ogg_page_serialno(&page) == d.serial && ogg_page_granulepos(&page) >= 0) {
          int64_t frame = th_granule_frame(d.decoder, ogg_page_granulepos(&page));
          last = std::max(last, frame);
        }
        continue;
      }
      if (r < 0) continue;  // skipped bytes before a page
      if (!FeedSync(*source_, sync)) break;
    }
    ogg_sync_clear(&sync);
    return last;
  };
  int64_t last = -1;
  // A source of 1,000,000 bytes is first searched from byte 934,464. If no usable page of this
  // stream lies there, the whole source is scanned.
  if (size > static_cast<uint64_t>(kTailScanBytes)) last = scan(size - kTailScanBytes);
  if (last < 0) last = scan(0);
  if (last < 0) return 0;
  // The position is a zero-based index, so a last frame of 299 means 300 frames.
  return static_cast<int>(std::min<int64_t>(last + 1, 0x7fffffff));
}

// Reads the headers, counts the frames and restarts the stream, since counting has moved the
// source. It must finish before the clip is registered with the manager, as it touches decoder and
// lists without locking. On false the clip is only fit to be deleted.
bool VideoClip::Open(std::unique_ptr<DataSource> source, OutputMode mode, int precached, int maxPictureSide) {
  source_ = std::move(source);
  if (!source_) return false;
  name_ = source_->GetDescription();
  mode_ = mode;
  maxPictureSide_ = maxPictureSide;
  decoder_ = std::make_unique<ClipDecoder>();
  if (!RestartStream()) return false;
  const th_info& info = decoder_->info;
  width_ = static_cast<int>(info.pic_width);
  height_ = static_cast<int>(info.pic_height);
  if (width_ <= 0 || height_ <= 0) return false;
  // An alpha clip one pixel wide would have a left half of zero width.
  if (mode_ == OutputMode::BGRA && width_ < 2) return false;
  // A zero frame rate never divides a time.
  if (info.fps_numerator == 0 || info.fps_denominator == 0) return false;
  fps_ = static_cast<float>(static_cast<double>(info.fps_numerator) / info.fps_denominator);
  frameCount_ = CountFrames();
  if (!RestartStream()) return false;
  capacity_ = std::max(1, precached);
  // An odd width rounds down: 641 coded pixels give 320 delivered ones.
  int outWidth = mode_ == OutputMode::BGRA ? width_ / 2 : width_;
  // One frame more than the queue holds, reused oldest first: a frame just popped is never the next
  // one to be filled, so a frame's address tells it apart from the previous frame. Its pixels are
  // allocated when it is first filled.
  for (int i = 0; i <= capacity_; ++i) {
    auto frame = std::make_unique<VideoFrame>();
    frame->width_ = outWidth;
    frame->height_ = height_;
    free_.push_back(frame.get());
    frames_.push_back(std::move(frame));
  }
  nextFrameNumber_ = 0;
  return true;
}

float VideoClip::GetDuration() const { return fps_ > 0 ? static_cast<float>(frameCount_ / static_cast<double>(fps_)) : 0.f; }

// Works from the inside out: packets already in the stream first, then buffered pages, then new
// bytes from the source. Only when all three are used up does it return false. The caller must
// hold the busy mark, not the mutex.
bool VideoClip::DecodeNextFrame(VideoFrame* into) {
  ClipDecoder& d = *decoder_;
  while (true) {
    ogg_packet packet;
    int got = ogg_stream_packetout(&d.stream, &packet);
    if (got == 1) {
      if (th_packet_isheader(&packet)) continue;
      ogg_int64_t granule = -1;
      int r = th_decode_packetin(d.decoder, &packet, &granule);
      // TH_DUPFRAME means the picture repeats the previous one; it still counts as a frame and
      // takes up its time. A packet that fails to decode gets no number, so the following frames
      // move up by one.
      if (r != 0 && r != TH_DUPFRAME) continue;  // a damaged packet is skipped
      int number = nextFrameNumber_++;
      if (into) {
        ConvertPicture(*into);
        into->frameNumber_ = number;
        const th_info& info = d.info;
        // Taken from the header's exact fraction rather than the rounded fps_, so no error builds
        // up over a long clip: frame 30 at 30000/1001 is due at 1.001 seconds.
        into->displayTime_ =
            static_cast<float>(static_cast<double>(number) * info.fps_denominator / info.fps_numerator);
      }
      return true;
    }
    if (got < 0) continue;  // a gap in the stream
    if (d.inputEnded) return false;
    ogg_page page;
    if (ogg_sync_pageout(&d.sync, &page) == 1) {
      if (ogg_page_serialno(&page) == d.serial) ogg_stream_pagein(&d.stream, &page);
      continue;
    }
    // The loop goes round once more after this, and only finding no packet then ends the stream.
    if (!FeedSync(*source_, d.sync)) d.inputEnded = true;
  }
}

void VideoClip::ConvertPicture(VideoFrame& into) {
  ClipDecoder& d = *decoder_;
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(d.decoder, planes) != 0) return;
  const th_info& info = d.info;
  int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
  // The visible picture starts at an offset inside the coded frame. The chroma planes are half
  // size both ways in 4:2:0 and only across in 4:2:2, so their offsets shrink likewise: a
  // horizontal offset of 8 becomes 4.
  int cx = px, cy = py;
  if (info.pixel_fmt == TH_PF_420) {
    cx = px / 2;
    cy = py / 2;
  } else if (info.pixel_fmt == TH_PF_422) {
    cx = px / 2;
  }
  const uint8_t* y = planes[0].data + static_cast<ptrdiff_t>(py) * planes[0].stride + px;
  const uint8_t* u = planes[1].data + static_cast<ptrdiff_t>(cy) * planes[1].stride + cx;
  const uint8_t* v = planes[2].data + static_cast<ptrdiff_t>(cy) * planes[2].stride + cx;
  // The width is that of the delivered frame, so for an alpha clip only the left half is converted
  // to colour.
  int w = into.width_, h = into.height_;
  uint8_t* out = into.pixels_.Data();
  int outStride = w * 4;
  switch (info.pixel_fmt) {
    case TH_PF_444:
      libyuv::I444ToARGB(y, planes[0].stride, u, planes[1].stride, v, planes[2].stride, out, outStride, w, h);
      break;
    case TH_PF_422:
      libyuv::I422ToARGB(y, planes[0].stride, u, planes[1].stride, v, planes[2].stride, out, outStride, w, h);
      break;
    default:
      libyuv::I420ToARGB(y, planes[0].stride, u, planes[1].stride, v, planes[2].stride, out, outStride, w, h);
      break;
  }
  if (mode_ != OutputMode::BGRA) return;
  // The right half's brightness, from video range to 0..255, becomes the alpha of the left half.
  for (int row = 0; row < h; ++row) {
    // Starts w pixels further right, at the alpha half. It reads the decoder's luma plane, since
    // the right half was never converted.
    const uint8_t* luma = y + static_cast<ptrdiff_t>(row) * planes[0].stride + w;
    uint8_t* pixel = out + static_cast<size_t>(row) * outStride;
    for (int x = 0; x < w; ++x) {
      int a = (static_cast<int>(luma[x]) - 16) * 255;
      // Adding 109, half of 219, rounds to the nearest value: luma 16 gives 0, 126 gives 128 and
      // 235 gives 255. Values outside that range, such as 0 or 255, are caught by the clamp.
      a = (a + 109) / 219;
      pixel[x * 4 + 3] = static_cast<uint8_t>(std::clamp(a, 0, 255));
    }
  }
}

// Stored as given; the manager applies its lower bound when it compares clips.
void VideoClip::SetPriority(float priority) {
  std::lock_guard lock(mutex_);
  priority_ = priority;
}

float VideoClip::GetPriority() {
  std::lock_guard lock(mutex_);
  return priority_;
}

// The frame objects stay in the list, and DecodeStep maps new memory when it next fills one.
// Queued frames are untouched.
void VideoClip::ReleaseFreeFrames() {
  for (VideoFrame* frame : free_) frame->pixels_.Free();
}

// Called with mutex_ held. A busy clip is refused because its decoder may be used by one thread at
// a time. A pending seek counts as work even with a full queue or an ended stream.
bool VideoClip::NeedsWork() {
  if (closing_ || busy_) return false;
  if (seekPending_) return true;
  return !endOfFile_ && static_cast<int>(queue_.size()) < capacity_ && !free_.empty();
}

// Performs either one pending seek or the decoding of one frame. TakeWork has set busy_
// beforehand; both ways out clear it and notify, because Stop and DestroyClip wait for that.
void VideoClip::DecodeStep() {
  int seekTo = -1;
  VideoFrame* slot = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (seekPending_) {
      seekTo = seekTarget_;
    } else if (!endOfFile_ && static_cast<int>(queue_.size()) < capacity_ && !free_.empty()) {
      // While being filled the frame is in neither list, so playback calls cannot hand it out or
      // recycle it.
      slot = free_.front();
      free_.erase(free_.begin());
    }
  }
  if (seekTo >= 0) {
    // Decoding starts again at the first frame and steps over the frames before the target.
    bool ended = seekTo >= frameCount_ || !RestartStream();
    nextFrameNumber_ = 0;
    // Frames build on earlier ones, so a seek to 50 decodes frames 0 to 49 without converting
    // them, and the next step delivers 50. The cost therefore grows with the target.
    while (!ended && nextFrameNumber_ < seekTo) {
      if (!DecodeNextFrame(nullptr)) ended = true;
    }
    // At the end (a clip holding its last frame seeks there) the next seek starts the stream anew.
    if (ended) decoder_->Release();
    std::lock_guard lock(mutex_);
    // The lock was not held during the seek. If SeekToFrame named another target meanwhile, the
    // request stays pending and the next step serves it; if Stop cancelled it, the clip stays
    // ended.
    if (seekPending_ && seekTarget_ == seekTo) {
      seekPending_ = false;
      endOfFile_ = ended;
      if (ended) ReleaseFreeFrames();
    }
    busy_ = false;
    readyChanged_.notify_all();
    return;
  }
  bool madePixels = true;
  if (slot && slot->pixels_.Empty()) {
    // Made outside the lock, put in under it: the frame's size is read under the lock.
    FramePixels pixels;
    madePixels = pixels.Allocate(static_cast<size_t>(slot->width_) * slot->height_ * 4);
    std::lock_guard lock(mutex_);
    slot->pixels_.Swap(pixels);
  }
  if (!madePixels) Log("theoraplayer: clip " + name_ + " ended: no memory for its next frame");
  bool decoded = slot && madePixels && DecodeNextFrame(slot);
  std::lock_guard lock(mutex_);
  if (slot) {
    // A seek requested during decoding makes this picture stale, so the frame goes back unused.
    // Otherwise a failure, whether of memory or for want of packets, ends the clip.
    if (seekPending_ || !decoded) {
      free_.push_back(slot);
      if (!seekPending_) endOfFile_ = true;
    } else {
      queue_.push_back(slot);
    }
  }
  busy_ = false;
  readyChanged_.notify_all();
}

VideoFrame* VideoClip::GetNextFrame() {
  bool dropped = false;
  VideoFrame* due = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (seekPending_) return nullptr;
    float now = timer_.GetTime();
    // Drops the first frame only if its successor is due as well. With frames at 0.00, 0.04 and
    // 0.08 and the timer at 0.05, the first is dropped and the one at 0.04 is returned.
    while (queue_.size() >= 2 && queue_[1]->displayTime_ <= now) {
      free_.push_back(queue_.front());
      queue_.erase(queue_.begin());
      dropped = true;
    }
    if (!queue_.empty() && queue_.front()->displayTime_ <= now) due = queue_.front();
  }
  // Called after the clip's lock is released: workers lock the manager first and the clip second,
  // and the opposite order here could deadlock.
  if (dropped && manager_) manager_->Wake();
  return due;
}

// Does nothing on an empty queue. The frame goes to the back of the free list and keeps its pixel
// memory for reuse.
void VideoClip::PopFrame() {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    free_.push_back(queue_.front());
    queue_.erase(queue_.begin());
  }
  if (manager_) manager_->Wake();
}

VideoFrame* VideoClip::GetFirstReadyFrame() {
  std::lock_guard lock(mutex_);
  if (seekPending_ || queue_.empty()) return nullptr;
  return queue_.front();
}

int VideoClip::GetReadyFrameCount() {
  std::lock_guard lock(mutex_);
  return seekPending_ ? 0 : static_cast<int>(queue_.size());
}

size_t VideoClip::GetFrameBytes() {
  std::lock_guard lock(mutex_);
  size_t bytes = 0;
  // Goes through all frame objects, so a frame that is being decoded and sits in neither list is
  // counted too.
  for (const auto& frame : frames_) bytes += frame->pixels_.Size();
  return bytes;
}

// Can be true while decoded frames still wait in the queue; playback is over only when those are
// used up as well.
bool VideoClip::IsEndOfFile() {
  std::lock_guard lock(mutex_);
  return endOfFile_ && !seekPending_;
}

// Only records the request and empties the queue; a later DecodeStep does the decoding. Until then
// the ready-frame calls report nothing, so frames from the old position are not shown.
void VideoClip::SeekToFrame(int frame) {
  {
    std::lock_guard lock(mutex_);
    // The frame count itself is allowed and means the end: DecodeStep then releases the decoder
    // instead of decoding.
    seekTarget_ = std::clamp(frame, 0, frameCount_);
    seekPending_ = true;
    endOfFile_ = false;
    for (VideoFrame* f : queue_) free_.push_back(f);
    queue_.clear();
  }
  // Frame 50 at 25 frames a second sets the timer to 2.0 seconds.
  timer_.SetTime(static_cast<float>(seekTarget_ / static_cast<double>(fps_)));
  if (manager_) manager_->Wake();
}

// Blocks until a running decode step is over. Frame pointers obtained earlier lose their pixel
// buffers here.
void VideoClip::Stop() {
  std::unique_lock lock(mutex_);
  // Taken for ended at once, so that no worker takes the clip up again meanwhile.
  seekPending_ = false;
  endOfFile_ = true;
  readyChanged_.wait(lock, [&] { return !busy_; });
  // Emptied after the wait, because the step that was still running may have queued its frame
  // meanwhile.
  for (VideoFrame* f : queue_) free_.push_back(f);
  queue_.clear();
  ReleaseFreeFrames();
  // No worker touches the decoder of a clip that has ended.
  decoder_->Release();
  readyChanged_.notify_all();
}

// TakeWork looks at this flag in its first pass, ahead of priorities and queue fill.
void VideoClip::SetWaitingForCache(bool waiting) {
  std::lock_guard lock(mutex_);
  waitingForCache_ = waiting;
}

bool VideoClip::IsWaitingForCache() {
  std::lock_guard lock(mutex_);
  return waitingForCache_;
}

bool VideoClip::WaitForReadyFrames(int count, int timeoutMs) {
  std::unique_lock lock(mutex_);
  auto done = [&] {
    // Lets waiting threads go when DestroyClip closes the clip, even with a seek pending.
    if (closing_) return true;
    if (seekPending_) return false;
    return static_cast<int>(queue_.size()) >= count || endOfFile_;
  };
  readyChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
  // Judged afresh from the queue, so an ended stream is not a success by itself: waiting for 5
  // frames when the stream ended with 3 queued returns false.
  return !seekPending_ && static_cast<int>(queue_.size()) >= count;
}

}  // namespace theoraplayer
