/*
 * Exercises the video player from stream bytes to delivered pixels. Clips are encoded in memory,
 * wrapped in a data source and given to a Manager, whose clips queue decoded frames until the
 * timer makes them due. A Manager with workers decodes in the background, so those tests wait for
 * frames before they count them. Manager(0) decodes on the test's own thread inside Update or
 * DecodeOneStep, which makes exact queue counts predictable. Frame numbers are checked against
 * pixels through FrameColour, and a frame lasts a quarter second at the default rate of 4 per
 * second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/theoraplayer/theoraplayer.h"
#include "tests/platform/theoraplayer/test_clip.h"

namespace {

using theoraplayer::Manager;
using theoraplayer::MemoryDataSource;
using theoraplayer::OutputMode;
using theoraplayer::VideoClip;
using theoraplayer::VideoFrame;
using VyrTest::ClipShape;
using VyrTest::EncodeClip;
using VyrTest::FrameColour;

// A generous bound for the worker threads; no test measures time.
constexpr int kWaitMs = 20000;

// The tests pass the new object straight to CreateClip and do not delete it themselves.
MemoryDataSource* Source(const std::vector<uint8_t>& bytes, const char* name = "clip.ogv") {
  return new MemoryDataSource(bytes, name);
}

// The pixel at (x, y) as 0xAARRGGBB.
uint32_t PixelAt(const VideoFrame* frame, int x, int y) {
  // Rows are packed without padding, four bytes a pixel. In a 40x24 frame the pixel (39, 23)
  // starts at (23 * 40 + 39) * 4 = 3836, the last four of 3840 bytes.
  const uint8_t* p = frame->GetBuffer() + (static_cast<size_t>(y) * frame->GetWidth() + x) * 4;
  // Memory order is B, G, R, A. The top byte is widened before the shift because 0xFF << 24 does
  // not fit a signed int.
  return static_cast<uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
}

// Theora is lossy, so the channels are compared one by one with some slack: 0xFFFF0000 against
// 0xFFF40B00 differs by 11 in red and in green and passes. The top byte is compared too, so a BGRX
// frame must carry about 0xFF there.
void ExpectNear(uint32_t want, uint32_t got, int tolerance = 12) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (want >> shift) & 0xFF, b = (got >> shift) & 0xFF;
    EXPECT_LE(std::abs(a - b), tolerance) << std::hex << "want " << want << " got " << got;
  }
}

TEST(TheoraPlayerTest, ClipReportsItsStreamAndDeliversFramesOnTheTimer) {
  ClipShape shape;
  shape.width = 40;  // not a multiple of 16: the picture region is smaller than the coded frame
  shape.height = 24;
  shape.frames = 4;
  Manager manager(1);
  VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape)), OutputMode::BGRX, 8, false);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetWidth(), 40);
  EXPECT_EQ(clip->GetHeight(), 24);
  EXPECT_FALSE(clip->HasAlpha());
  EXPECT_EQ(clip->GetFrameCount(), 4);
  EXPECT_FLOAT_EQ(clip->GetFps(), 4.f);
  EXPECT_FLOAT_EQ(clip->GetDuration(), 1.f);
  EXPECT_EQ(clip->GetName(), "clip.ogv");
  // All four frames fit the queue of eight, so the loop below finds each one decoded and depends
  // on the timer alone.
  ASSERT_TRUE(clip->WaitForReadyFrames(4, kWaitMs));
  // A worker notices the end only when it reads on after the last frame, so both states are
  // accepted here.
  EXPECT_TRUE(clip->IsEndOfFile() || clip->GetReadyFrameCount() == 4);

  // Frame f is due at f * 0.25 seconds. The timer starts at 0, so frame 0 is due without an
  // update, and each pass ends by moving the timer to the next frame's time.
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    VideoFrame* frame = clip->GetNextFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameNumber(), f);
    EXPECT_FLOAT_EQ(frame->GetDisplayTime(), f * 0.25f);
    EXPECT_EQ(frame->GetWidth(), 40);
    ExpectNear(FrameColour(f), PixelAt(frame, 0, 0));
    // The last pixel of the picture: a wrong crop from the larger coded frame or a wrong row
    // length would show here.
    ExpectNear(FrameColour(f), PixelAt(frame, 39, 23));
    clip->PopFrame();
    // The next frame is not due before the timer reaches it.
    EXPECT_EQ(clip->GetNextFrame(), nullptr);
    manager.Update(0.25f);
  }
  // Nothing is left to decode, so the wait may return without a frame; the end flag then has to be
  // set.
  ASSERT_TRUE(clip->WaitForReadyFrames(1, kWaitMs) || clip->IsEndOfFile());
  EXPECT_TRUE(clip->IsEndOfFile());
  EXPECT_EQ(clip->GetReadyFrameCount(), 0);
  manager.DestroyClip(clip);
  EXPECT_EQ(manager.GetClipCount(), 0u);
}

TEST(TheoraPlayerTest, LateFramesAreDroppedAndAPausedTimerHoldsTime) {
  ClipShape shape;
  shape.frames = 6;
  Manager manager(2);
  VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape)), OutputMode::BGRX, 6, false);
  ASSERT_NE(clip, nullptr);
  // With the whole clip queued first, the counts below do not depend on how fast the workers are.
  ASSERT_TRUE(clip->WaitForReadyFrames(6, kWaitMs));
  clip->GetTimer()->Pause();
  // Ten seconds is far beyond the 1.5 seconds of this clip, so a timer that ignored the pause
  // would be noticed.
  manager.Update(10.f);
  EXPECT_FLOAT_EQ(clip->GetTimer()->GetTime(), 0.f);
  clip->GetTimer()->Play();
  manager.Update(0.75f);
  VideoFrame* frame = clip->GetNextFrame();
  ASSERT_NE(frame, nullptr);
  // At 0.75 seconds frame 3 is due (3 * 0.25). Frames 0 to 2 are late and are dropped, which
  // leaves 3, 4 and 5 in the queue.
  EXPECT_EQ(frame->GetFrameNumber(), 3);
  // GetNextFrame hands out the head of the queue without removing it; PopFrame does that.
  EXPECT_EQ(clip->GetFirstReadyFrame(), frame);
  EXPECT_EQ(clip->GetReadyFrameCount(), 3);
  manager.DestroyClip(clip);
}

TEST(TheoraPlayerTest, SeekRestartsDecodingAtTheFrameAndPastTheEndEndsTheClip) {
  ClipShape shape;
  shape.frames = 5;
  Manager manager(1);
  VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape)), OutputMode::BGRX, 2, false);
  ASSERT_NE(clip, nullptr);
  clip->SeekToFrame(3);
  // The seek moves the timer at once, before any frame is decoded: 3 * 0.25 = 0.75. Frame 3 is
  // therefore due as soon as it is ready, with no Update.
  EXPECT_FLOAT_EQ(clip->GetTimer()->GetTime(), 0.75f);
  // Frames 3 and 4 are all that remain of the five, and they just fill the queue of two.
  ASSERT_TRUE(clip->WaitForReadyFrames(2, kWaitMs));
  VideoFrame* frame = clip->GetNextFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetFrameNumber(), 3);
  // Theora frames may build on earlier ones, so the right number alone would not prove that the
  // right picture was decoded.
  ExpectNear(FrameColour(3), PixelAt(frame, 5, 5));

  clip->SeekToFrame(100);  // clamped to the frame count
  // Five frames put the clamped position at 5 * 0.25 = 1.25 seconds, one frame past the last.
  EXPECT_FLOAT_EQ(clip->GetTimer()->GetTime(), 1.25f);
  // No frame can come, so the result is not checked; the call only gives the worker time to reach
  // the end.
  clip->WaitForReadyFrames(1, kWaitMs);
  EXPECT_TRUE(clip->IsEndOfFile());
  EXPECT_EQ(clip->GetReadyFrameCount(), 0);
  EXPECT_EQ(clip->GetFirstReadyFrame(), nullptr);
  manager.DestroyClip(clip);
}

// Plays the clip from where it stands to its end on the timer, without workers, a quarter second (one
// frame) a step: the numbers of the frames shown, each checked against its colour.
std::vector<int> PlayToEnd(Manager& manager, VideoClip* clip) {
  std::vector<int> shown;
  // The end of the file is not enough to stop, since decoded frames may still be queued. The 64
  // steps keep a clip that does not end from hanging the test.
  for (int step = 0; step < 64 && !(clip->IsEndOfFile() && clip->GetReadyFrameCount() == 0); ++step) {
    // Without workers this decodes up to the queue's length and leaves the timer where it is, so
    // the frame due now can be fetched.
    manager.Update(0);
    if (VideoFrame* frame = clip->GetNextFrame()) {
      shown.push_back(frame->GetFrameNumber());
      ExpectNear(FrameColour(frame->GetFrameNumber()), PixelAt(frame, 3, 3));
      clip->PopFrame();
    }
    manager.Update(0.25f);
  }
  return shown;
}

// Follows the picture memory of a clip with a queue of two through stop, replay and a seek past
// the end. One picture takes 40 * 24 * 4 = 3840 bytes, and GetFrameBytes must be a whole number of
// them.
TEST(TheoraPlayerTest, AStoppedClipOrOneHeldAtItsEndHoldsNoPicturesAndPlaysEveryFrameAgainAfterASeek) {
  ClipShape shape;
  shape.width = 40;
  shape.height = 24;
  shape.frames = 4;
  const size_t frameBytes = 40 * 24 * 4;
  Manager manager(0);
  VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape)), OutputMode::BGRX, 2, false);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetFrameBytes(), 0u) << "pictures are made as they are decoded";
  manager.Update(0);
  EXPECT_EQ(clip->GetReadyFrameCount(), 2);
  EXPECT_EQ(clip->GetFrameBytes(), 2 * frameBytes);

  clip->Stop();
  EXPECT_EQ(clip->GetReadyFrameCount(), 0);
  // A stopped clip reports the end of the file although none of its frames was shown.
  EXPECT_TRUE(clip->IsEndOfFile());
  EXPECT_EQ(clip->GetFrameBytes(), 0u);
  manager.Update(0.25f);
  EXPECT_FALSE(manager.DecodeOneStep()) << "a stopped clip decodes nothing";
  EXPECT_EQ(clip->GetReadyFrameCount(), 0);

  // The first round starts from the stopped clip, the second from one that played to its end.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    clip->SeekToFrame(0);
    EXPECT_EQ(PlayToEnd(manager, clip), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(clip->IsEndOfFile());
    // Three pictures for a queue of two: the spare one lets decoding go on without reusing the
    // frame just popped.
    EXPECT_EQ(clip->GetFrameBytes(), 3 * frameBytes) << "a clip that may come round again keeps its pictures";
  }

  // A clip holding its last frame seeks past the end: it keeps nothing for that.
  clip->SeekToFrame(1);
  manager.Update(0);
  ASSERT_NE(clip->GetFirstReadyFrame(), nullptr);
  EXPECT_EQ(clip->GetFirstReadyFrame()->GetFrameNumber(), 1);
  EXPECT_EQ(clip->GetFrameBytes(), 3 * frameBytes);
  // The frame count, 4, is one past the last frame. Unlike playing to the end, which keeps the
  // three pictures, this seek gives them up.
  clip->SeekToFrame(clip->GetFrameCount());
  manager.Update(0);
  EXPECT_TRUE(clip->IsEndOfFile());
  EXPECT_EQ(clip->GetFrameBytes(), 0u);
  // The clip stays usable after losing its pictures: it makes new ones and plays the two frames
  // left.
  clip->SeekToFrame(2);
  EXPECT_EQ(PlayToEnd(manager, clip), (std::vector<int>{2, 3}));
  manager.DestroyClip(clip);
}

// Stop may arrive while a worker is in the middle of a frame, and that frame must not turn up in
// the queue or in the byte count afterwards. The larger picture makes each decode last longer, and
// the eight attempts vary the moment of the stop.
TEST(TheoraPlayerTest, AClipStoppedWhileAWorkerDecodesItKeepsNothing) {
  ClipShape shape;
  shape.width = 320;
  shape.height = 240;
  shape.frames = 12;
  const std::vector<uint8_t> bytes = EncodeClip(shape);
  Manager manager(2);
  for (int attempt = 0; attempt < 8; ++attempt) {
    SCOPED_TRACE(attempt);
    VideoClip* clip = manager.CreateClip(Source(bytes), OutputMode::BGRX, 6, false);
    ASSERT_NE(clip, nullptr);
    // The attempts wait for 0, 1 or 2 frames in turn, so Stop meets both an empty and a partly
    // filled queue.
    clip->WaitForReadyFrames(attempt % 3, kWaitMs);  // stopped at once or with frames queued
    clip->Stop();
    EXPECT_EQ(clip->GetReadyFrameCount(), 0);
    EXPECT_EQ(clip->GetFrameBytes(), 0u);
    // Time moving on must not bring a stopped clip back to decoding; only the seek below does.
    manager.Update(1.0f);
    EXPECT_EQ(clip->GetReadyFrameCount(), 0);
    EXPECT_EQ(clip->GetFrameBytes(), 0u);
    clip->SeekToFrame(0);
    ASSERT_TRUE(clip->WaitForReadyFrames(1, kWaitMs));
    EXPECT_EQ(clip->GetFirstReadyFrame()->GetFrameNumber(), 0);
    manager.DestroyClip(clip);
  }
}

// In BGRA mode the coded picture holds colour on the left and alpha as brightness on the right, so
// a delivered frame is half as wide as the clip: GetWidth is 64 for the clip and 32 for the frame.
TEST(TheoraPlayerTest, AlphaClipCarriesItsAlphaInTheRightHalf) {
  ClipShape shape;
  shape.width = 64;
  shape.height = 16;
  shape.frames = 1;
  // Left half red; right half white over the top rows (opaque), black below (transparent).
  shape.colour = [](int, int x, int y) -> uint32_t {
    if (x < 32) return 0xFFFF0000;
    return y < 8 ? 0xFFFFFFFF : 0xFF000000;
  };
  Manager manager(1);
  VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape)), OutputMode::BGRA, 1, false);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->HasAlpha());
  EXPECT_EQ(clip->GetWidth(), 64);
  ASSERT_TRUE(clip->WaitForReadyFrames(1, kWaitMs));
  VideoFrame* frame = clip->GetNextFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetWidth(), 32);
  // Pixel (4, 2) takes its alpha from (36, 2), which is white, and (4, 13) from (36, 13), which is
  // black. Both rows keep away from the edge at row 8, where compression can blur the two. The red
  // stays even where the alpha is 0.
  ExpectNear(0xFFFF0000, PixelAt(frame, 4, 2));
  ExpectNear(0x00FF0000, PixelAt(frame, 4, 13));
  manager.DestroyClip(clip);
}

TEST(TheoraPlayerTest, WithoutWorkersTheUpdateDecodes) {
  ClipShape shape;
  shape.frames = 3;
  Manager manager(0);
  VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape)), OutputMode::BGRX, 3, false);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetReadyFrameCount(), 0);
  // One update fills the whole queue of three and does not stop after a single frame.
  manager.Update(0);
  EXPECT_EQ(clip->GetReadyFrameCount(), 3);
  // The queue is full, so the decoder has not yet read on past the last frame; it meets the end in
  // the update after the pops.
  EXPECT_FALSE(clip->IsEndOfFile());
  clip->PopFrame();
  clip->PopFrame();
  clip->PopFrame();
  manager.Update(0);
  EXPECT_TRUE(clip->IsEndOfFile());
  manager.DestroyClip(clip);
}

// Single decode steps show which clip is served next. The waiting flag comes before the
// priorities, and a clip whose queue is full takes no steps.
TEST(TheoraPlayerTest, TheDecodersShareByPriorityAndAWaitingClipGoesFirst) {
  ClipShape shape;
  // More frames than either clip decodes here (13 at most: three popped and ten queued), so the
  // end of the stream does not disturb the counts.
  shape.frames = 20;
  const std::vector<uint8_t> bytes = EncodeClip(shape);
  Manager manager(0);
  VideoClip* background = manager.CreateClip(Source(bytes), OutputMode::BGRX, 10, false);
  VideoClip* shown = manager.CreateClip(Source(bytes), OutputMode::BGRX, 10, false);
  ASSERT_NE(background, nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_FLOAT_EQ(shown->GetPriority(), 1.0f);
  background->SetPriority(0.5f);
  // Priorities 1.0 and 0.5 split nine steps two to one: six and three.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(manager.DecodeOneStep());
  EXPECT_EQ(shown->GetReadyFrameCount(), 6);
  EXPECT_EQ(background->GetReadyFrameCount(), 3) << "half the share";
  // Equal priorities take turns.
  background->SetPriority(1.0f);
  // Three pops level both queues at three, so the two steps below must go one to each clip.
  shown->PopFrame();
  shown->PopFrame();
  shown->PopFrame();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(manager.DecodeOneStep());
  EXPECT_EQ(shown->GetReadyFrameCount(), 4);
  EXPECT_EQ(background->GetReadyFrameCount(), 4);
  // Whoever waits for frames is served before any share.
  background->SetPriority(0.01f);
  background->SetWaitingForCache(true);
  // At priority 0.01 the background clip would hardly get a turn, so a step that reaches it comes
  // from the waiting flag.
  ASSERT_TRUE(manager.DecodeOneStep());
  EXPECT_EQ(background->GetReadyFrameCount(), 5);
  background->SetWaitingForCache(false);
  // Runs until a step finds nothing to do, which is when both queues hold their ten frames.
  while (manager.DecodeOneStep()) {
  }
  EXPECT_EQ(shown->GetReadyFrameCount(), 10);
  EXPECT_EQ(background->GetReadyFrameCount(), 10);
  manager.DestroyClip(background);
  manager.DestroyClip(shown);
}

// A caller may still be using the picture it has just popped, for instance to draw it. With a
// queue of one, the update after the pop decodes at once, so a clip that owned a single picture
// would overwrite it.
TEST(TheoraPlayerTest, AFrameJustPoppedIsNeverTheNextOneFilled) {
  ClipShape shape;
  shape.frames = 4;
  Manager manager(0);
  VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape)), OutputMode::BGRX, 1, false);
  ASSERT_NE(clip, nullptr);
  const VideoFrame* previous = nullptr;
  for (int f = 0; f < 4; ++f) {
    manager.Update(f == 0 ? 0.f : 0.25f);
    VideoFrame* frame = clip->GetNextFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameNumber(), f);
    // Only the addresses are compared; the old frame is not read. For frame 0 the comparison is
    // with null.
    EXPECT_NE(frame, previous);
    previous = frame;
    clip->PopFrame();
  }
  manager.DestroyClip(clip);
}

// The log function is a free function with no object to write to, so the messages are kept in a
// global.
std::vector<std::string> g_messages;
void KeepMessage(const std::string& message) { g_messages.push_back(message); }

// The last argument of CreateClip limits the sides of the delivered picture to 32 pixels. In BGRA
// mode half the coded width counts: 64 gives 32 and passes, 66 gives 33 and is refused.
TEST(TheoraPlayerTest, PicturesLargerThanTheLimitAreRefusedBeforeFramesAreMade) {
  theoraplayer::SetLogFunction(&KeepMessage);
  g_messages.clear();
  struct Case {
    int width, height;
    OutputMode mode;
    bool accepted;
  };
  const Case cases[] = {
      {32, 16, OutputMode::BGRX, true},  {33, 16, OutputMode::BGRX, false}, {32, 48, OutputMode::BGRX, false},
      {64, 16, OutputMode::BGRA, true},  // the delivered frame is the left half
      {66, 16, OutputMode::BGRA, false},
  };
  Manager manager(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    ClipShape shape;
    shape.width = c.width;
    shape.height = c.height;
    shape.frames = 1;
    VideoClip* clip = manager.CreateClip(Source(EncodeClip(shape), "big.ogv"), c.mode, 2, false, 32);
    EXPECT_EQ(clip != nullptr, c.accepted);
    // The expectation above does not end the test, so the pointer may be null here even for an
    // accepted size.
    if (clip) manager.DestroyClip(clip);
  }
  EXPECT_EQ(manager.GetClipCount(), 0u);
  // Has to hold before the first message is read. Three of the five cases are refused, one message
  // each, and the 33x16 case comes first.
  ASSERT_EQ(g_messages.size(), 3u);
  // The coded width is the picture's rounded up to a multiple of 16: 33 becomes 48.
  EXPECT_EQ(g_messages[0], "theoraplayer: clip big.ogv refused: picture 33x16 (coded 48x16) is larger than 32 pixels a side");
  // Keeps the tests that run later from writing to this list.
  theoraplayer::SetLogFunction(nullptr);
}

TEST(TheoraPlayerTest, WhatIsNoTheoraStreamGivesNoClip) {
  Manager manager(1);
  std::vector<uint8_t> junk(5000, 0x42);
  EXPECT_EQ(manager.CreateClip(Source(junk), OutputMode::BGRX, 4, false), nullptr);
  EXPECT_EQ(manager.CreateClip(Source({}), OutputMode::BGRX, 4, false), nullptr);
  EXPECT_EQ(manager.CreateClip(nullptr, OutputMode::BGRX, 4, false), nullptr);
  // Headers cut short.
  std::vector<uint8_t> clip = EncodeClip(ClipShape{});
  // The first Ogg page of a Theora stream takes 70 bytes (27 of header, 1 for the segment table,
  // 42 for the identification header), so 60 bytes end inside it.
  clip.resize(60);
  EXPECT_EQ(manager.CreateClip(Source(clip), OutputMode::BGRX, 4, false), nullptr);
  // A refused source must leave no entry behind in the manager.
  EXPECT_EQ(manager.GetClipCount(), 0u);
}

TEST(TheoraPlayerTest, ATruncatedStreamEndsEarlyWithoutHarm) {
  ClipShape shape;
  shape.width = 64;
  shape.height = 64;
  // Green changes with every pixel step and with the frame number, so the later frames carry real
  // data and the cut below falls among them.
  shape.colour = [](int f, int x, int y) -> uint32_t { return 0xFF000000u | ((x * 37 + y * 11 + f * 53) & 0xFF) << 8; };
  shape.frames = 1;
  size_t headersAndOneFrame = EncodeClip(shape).size();
  shape.frames = 8;
  std::vector<uint8_t> bytes = EncodeClip(shape);
  // The size of the one-frame clip marks roughly where the first frame ends; half of what follows
  // is kept. With sizes of 3000 and 10000 bytes the cut would be at 6500.
  bytes.resize(headersAndOneFrame + (bytes.size() - headersAndOneFrame) / 2);
  Manager manager(1);
  VideoClip* clip = manager.CreateClip(Source(bytes), OutputMode::BGRX, 8, false);
  ASSERT_NE(clip, nullptr);
  EXPECT_LE(clip->GetFrameCount(), 8);
  // Fewer than eight frames may arrive, so the result is not checked.
  clip->WaitForReadyFrames(8, kWaitMs);
  EXPECT_TRUE(clip->IsEndOfFile());
  EXPECT_LE(clip->GetReadyFrameCount(), 8);
  manager.DestroyClip(clip);
}

// Four clips share three workers, so the first one is likely to be destroyed while it or its
// neighbours are being decoded. Clips 2 and 3 may still be at work when the manager goes.
TEST(TheoraPlayerTest, ClipsDestroyedWhileDecodingAndAtShutdown) {
  ClipShape shape;
  shape.width = 96;
  shape.height = 64;
  shape.frames = 12;
  std::vector<uint8_t> bytes = EncodeClip(shape);
  auto manager = std::make_unique<Manager>(3);
  EXPECT_EQ(manager->GetWorkerCount(), 3);
  std::vector<VideoClip*> clips;
  for (int i = 0; i < 4; ++i) clips.push_back(manager->CreateClip(Source(bytes), OutputMode::BGRX, 12, false));
  for (VideoClip* c : clips) ASSERT_NE(c, nullptr);
  manager->DestroyClip(clips[0]);
  manager->DestroyClip(clips[0]);  // no longer known: ignored
  // Shows that the workers go on serving the other clips after one was removed.
  ASSERT_TRUE(clips[1]->WaitForReadyFrames(12, kWaitMs));
  EXPECT_EQ(manager->GetClipCount(), 3u);
  manager.reset();  // frees the remaining clips
}

// A second Init changes nothing while a manager exists, so the worker count stays 2 and not 5. The
// manager is shared by the process, so the test needs to start without one and removes its own at
// the end.
TEST(TheoraPlayerTest, ProcessWideManager) {
  EXPECT_EQ(theoraplayer::GetManager(), nullptr);
  theoraplayer::Init(2);
  Manager* first = theoraplayer::GetManager();
  ASSERT_NE(first, nullptr);
  theoraplayer::Init(5);
  EXPECT_EQ(theoraplayer::GetManager(), first);
  EXPECT_EQ(first->GetWorkerCount(), 2);
  theoraplayer::Destroy();
  EXPECT_EQ(theoraplayer::GetManager(), nullptr);
}

// The fifth argument is false in the other tests; asking for it gives no clip, even for a stream
// that is otherwise accepted.
TEST(TheoraPlayerTest, PowerOfTwoRowsAreNotOffered) {
  Manager manager(0);
  EXPECT_EQ(manager.CreateClip(Source(EncodeClip(ClipShape{})), OutputMode::BGRX, 2, true), nullptr);
}

}  // namespace
