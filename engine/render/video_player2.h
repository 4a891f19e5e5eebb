#pragma once
// The movie player: copies due frames of its clip into its texture and draws it fitted to the screen.
#include <string>

#include "engine/core/dyn_group.h"
#include "platform/theoraplayer/theoraplayer.h"

namespace Vyr {

class File;
class Texture;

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
