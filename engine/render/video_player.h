#pragma once
// Movies played into a texture: the video kit's manager, a data source over engine files, and the
// player that copies due frames into its texture and draws it fitted to the screen.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "platform/theoraplayer/theoraplayer.h"

namespace Vyr {

class File;
class Texture;

// Feeds a clip from an engine file, which it holds a reference on.
class TheoraVyrFileDataSource : public theoraplayer::DataSource {
 public:
  explicit TheoraVyrFileDataSource(File* file);
  ~TheoraVyrFileDataSource() override;
  std::string GetFormatName() override { return "Theora"; }
  uint64_t GetSize() override;
  uint64_t GetPosition() override;
  int Read(void* buffer, int count) override;
  void Seek(uint64_t byteIndex) override;
  std::string GetDescription() override;

 private:
  File* file_;
};

// Owns the video kit for the process and advances it once a frame.
class VideoManager : public AppObject, public Singleton<VideoManager> {
  VYR_DECLARE_CLASS(VideoManager)
 public:
  // The manager, created on first use and kept in the root's "Update" group.
  static VideoManager* Instance();
  // The video kit's decoding threads at most, however many cores the machine has.
  static constexpr int kMostWorkers = 4;

  explicit VideoManager(std::string name);
  ~VideoManager() override;
  int Update(VyrTime elapsed) override;
};

class VyrVideoPlayer2 : public DynGroupHelper<Object> {
  VYR_DECLARE_CLASS(VyrVideoPlayer2)
 public:
  static constexpr const char* kTextureName = "VyrVideoPlayer_TEX";
  // How long Open waits for the first frames at most.
  static constexpr int kCacheWaitMs = 1000;

  explicit VyrVideoPlayer2(std::string name);
  ~VyrVideoPlayer2() override;

  // Opens the clip of the file (which passes to the clip); false when it holds no playable clip or
  // the texture cannot be made.
  bool Open(File* file, bool alpha, int precachedFrames, bool waitForCache);
  // Takes the due frame into the texture; the clip's own timer decides which frame is due.
  int Update(VyrTime elapsed) override;
  // Fit modes: 0 the width (with black bars), 1 the height (sides cropped), 2 a 1.6 aspect band.
  int Draw(int fitMode, float opacity);
  // Decoded frames ready; 0 without a clip or while it seeks.
  int GetReadyFrameCount();
  // The rectangle the picture is drawn into (left, top, right, bottom).
  void GetFitRect(int fitMode, float (&rect)[4]);
  void DrawLetterbox(int fitMode);

  theoraplayer::VideoClip* GetClip() const { return clip_; }
  // A clip decoded behind the one shown (as its fallback, or the one to come) keeps its frames off the
  // texture and takes this share of the decoders; shown, it uploads them and takes a full share.
  static constexpr float kBackgroundDecodingPriority = 0.7f;
  void SetBackground(bool background);
  Texture* GetTexture() const { return texture_; }
  // The size of the picture in the texture (the clip's, halved in width for an alpha clip).
  int GetFrameWidth() const { return frameWidth_; }
  int GetFrameHeight() const { return frameHeight_; }

  bool Opened = false;
  bool Playing = false;
  bool Paused = false;
  bool HoldLastFrame = false;
  bool SkipFrameUpload = false;

 private:
  void UploadFrame(theoraplayer::VideoFrame* frame);

  theoraplayer::VideoClip* clip_ = nullptr;
  Texture* texture_ = nullptr;
  // Compared by address only, never read.
  const theoraplayer::VideoFrame* currentFrame_ = nullptr;
  bool alpha_ = false;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
};

}  // namespace Vyr
