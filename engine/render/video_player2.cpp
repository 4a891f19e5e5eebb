/*
 * Plays a video clip into a texture and draws that texture fitted to the design screen. Open
 * creates the clip and a texture large enough for its picture, Update takes the due frame from the
 * clip, uploads it and detects the end, and Draw shows whatever the texture holds. The flags
 * Opened, Playing and Paused steer Update, while decoding is left to the video kit, which
 * VideoManager starts.
 */
#include "engine/render/video_player2.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/video_manager.h"
#include "engine/render/video_player.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_CLASS(VyrVideoPlayer2, Object)

VyrVideoPlayer2::VyrVideoPlayer2(std::string name) : DynGroupHelper<Object>(std::move(name)) {}

VyrVideoPlayer2::~VyrVideoPlayer2() {
  if (clip_) {
    // Creates the manager if there is none, since its constructor starts the kit that is asked for
    // next.
    VideoManager::Instance();
    if (theoraplayer::Manager* manager = theoraplayer::GetManager()) manager->DestroyClip(clip_);
    clip_ = nullptr;
  }
  if (texture_) texture_->Release();
  texture_ = nullptr;
}

bool VyrVideoPlayer2::Open(File* file, bool alpha, int precachedFrames, bool waitForCache) {
  VideoManager::Instance();
  theoraplayer::Manager* manager = theoraplayer::GetManager();
  if (!manager || !file) return false;
  // A clip opened before is released with its decoder and frames.
  if (clip_) {
    manager->DestroyClip(clip_);
    clip_ = nullptr;
    // The pointer belonged to the destroyed clip. Left in place, it could equal the address of a
    // new clip's frame, and Update would skip that upload.
    currentFrame_ = nullptr;
    Opened = false;
  }
  alpha_ = alpha;
  // The texture is the power of two above each side of the picture and must fit the device.
  uint32_t textureLimit = DX8::MaxTextureSide();
  // The texture side is strictly larger than the picture, so the limit is one less: with 4096 a
  // picture of 4095 still fits, while 4096 would need 8192. The cap at 2^30 keeps the value within
  // int.
  int pictureLimit = textureLimit > 1 ? static_cast<int>(std::min<uint32_t>(textureLimit, 1u << 30)) - 1
                                      : theoraplayer::kDefaultMaxPictureSide;
  clip_ = manager->CreateClip(new TheoraVyrFileDataSource(file),
                              alpha ? theoraplayer::OutputMode::BGRA : theoraplayer::OutputMode::BGRX,
                              precachedFrames, false, pictureLimit);
  if (!clip_) return false;

  if (waitForCache) {
    theoraplayer::Timer* timer = clip_->GetTimer();
    bool wasRunning = !timer->IsPaused();
    clip_->SetWaitingForCache(true);
    // The timer stands still during the wait, so that playback time does not run ahead while
    // frames are being cached. It is started again only if it was running before.
    if (wasRunning) timer->Pause();
    // A short clip cannot fill the queue: with 5 frames and a capacity of 16, 5 are awaited. The
    // wait is bounded by kCacheWaitMs, and Open goes on whatever its outcome.
    int wanted = std::min(clip_->GetFrameCount(), clip_->GetQueueCapacity());
    clip_->WaitForReadyFrames(wanted, kCacheWaitMs);
    if (wasRunning) timer->Play();
    clip_->SetWaitingForCache(false);
  }
  Opened = true;

  if (!texture_) {
    texture_ = new Texture(kTextureName);
    texture_->AddRef();
  }
  // With alpha, the shown picture is half as wide as the clip: 2560 gives 1280.
  frameWidth_ = alpha ? clip_->GetWidth() / 2 : clip_->GetWidth();
  frameHeight_ = clip_->GetHeight();
  // The smallest power of two strictly above each side.
  auto above = [](int v) {
    // An exact power moves up as well: 1000 gives 1024, but 1024 gives 2048.
    uint32_t p = 1;
    while (p <= static_cast<uint32_t>(v)) p <<= 1;
    return p;
  };
  uint32_t textureWidth = above(frameWidth_), textureHeight = above(frameHeight_);
  if (!texture_->CreateEmpty(textureWidth, textureHeight)) {
    texture_->Release();
    texture_ = nullptr;
    return false;
  }
  texture_->AddSpriteEx(0, 0, frameWidth_, frameHeight_, frameWidth_ / 2, frameHeight_ / 2);
  RgbaImage clear(textureWidth, textureHeight);
  clear.Fill(0);
  // Uploads cover no more than the picture area, so the texels around it keep this zero, and
  // nothing is visible before the first frame.
  DX8::DrawImageOnTexture(texture_->GetDeviceTexture(), clear, 0, 0);
  return true;
}

int VyrVideoPlayer2::Update(VyrTime) {
  if (!Opened || !clip_) return 1;
  if (!Playing || Paused) return 1;
  if (theoraplayer::VideoFrame* frame = clip_->GetNextFrame()) {
    // The clip can offer the frame already shown, which needs no second upload.
    if (frame != currentFrame_) {
      currentFrame_ = frame;
      if (!SkipFrameUpload) UploadFrame(frame);
    }
    // Popped after the upload, because the pixels are read from the frame's own buffer. With
    // SkipFrameUpload set frames are still popped, so playback moves on unseen.
    clip_->PopFrame();
  }
  if (!clip_->IsEndOfFile()) return 1;
  // The end of the file may be reached while decoded frames still wait. As long as the next one is
  // due before the clip's duration, playback is not over.
  if (theoraplayer::VideoFrame* next = clip_->GetFirstReadyFrame())
    if (next->GetDisplayTime() < clip_->GetDuration()) return 1;
  // Holding keeps the clip playing but paused at its end; otherwise it counts as stopped.
  if (HoldLastFrame) {
    clip_->SeekToFrame(clip_->GetFrameCount());
    if (Opened && Playing && !Paused) {
      clip_->GetTimer()->Pause();
      Paused = true;
    }
  } else if (Opened && Playing) {
    Playing = false;
    Paused = false;
  }
  return 1;
}

void VyrVideoPlayer2::UploadFrame(theoraplayer::VideoFrame* frame) {
  if (!texture_ || !texture_->GetDeviceTexture() || !frame) return;
  d3d9::IDirect3DTexture9* texture = texture_->GetDeviceTexture();
  int w = std::min(frameWidth_, frame->GetWidth()), h = std::min(frameHeight_, frame->GetHeight());
  d3d9::D3DSURFACE_DESC desc;
  d3d9::RECT rect{0, 0, w, h};
  // The whole upload holds the lock, so it never overlaps a pixel transfer on another thread.
  std::lock_guard lock(DX8::TextureLockMutex);
  if (d3d9::FAILED(texture->GetLevelDesc(0, &desc))) {
    return Vyr::Fail<void>("Failed to get level desc...");
  }
  // The locked area must lie inside the texture level, so the size is limited by the level as well
  // as by the picture and the frame.
  w = std::min<int>(w, static_cast<int>(desc.Width));
  h = std::min<int>(h, static_cast<int>(desc.Height));
  rect = {0, 0, w, h};
  d3d9::D3DLOCKED_RECT locked;
  if (d3d9::FAILED(texture->LockRect(0, &locked, &rect, 0))) return;
  const uint8_t* source = frame->GetBuffer();
  size_t sourcePitch = static_cast<size_t>(frame->GetWidth()) * 4;
  // Copied row by row, because the pitch of the locked texture may be larger than the frame's row
  // of 4 bytes per pixel.
  for (int row = 0; row < h; ++row)
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                source + row * sourcePitch, static_cast<size_t>(w) * 4);
  texture->UnlockRect(0);
  texture->AddDirtyRect(&rect);
}

void VyrVideoPlayer2::SetBackground(bool background) {
  SkipFrameUpload = background;
  if (clip_) clip_->SetPriority(background ? kBackgroundDecodingPriority : 1.0f);
}

int VyrVideoPlayer2::GetReadyFrameCount() { return clip_ ? clip_->GetReadyFrameCount() : 0; }

void VyrVideoPlayer2::GetFitRect(int fitMode, float (&rect)[4]) {
  float W = static_cast<float>(DX8::DesignWidth()), H = static_cast<float>(DX8::DesignHeight());
  float a = 1;
  if (clip_ && frameHeight_ > 0) a = static_cast<float>(frameWidth_) / static_cast<float>(frameHeight_);
  switch (fitMode) {
    case 0: {
      // Full width at the picture's own aspect, centred vertically. On a 1280 × 960 screen a 16:9
      // picture is 720 high, so b = 120 and it covers 120 to 840. A picture taller than the screen
      // makes b negative and overhangs at top and bottom.
      float b = (H - W / a) / 2;
      rect[0] = 0;
      rect[1] = b;
      rect[2] = W;
      rect[3] = H - b;
      break;
    }
    case 1: {
      // Full height, with the surplus width overhanging equally: at 1280 × 960 a 16:9 picture is
      // about 1707 wide, so e is about 213. A narrower picture gives e = 0 and is stretched to the
      // screen's width.
      float e = std::max(0.f, (a * H - W) / 2);
      rect[0] = -e;
      rect[1] = 0;
      rect[2] = W + e;
      rect[3] = H;
      break;
    }
    case 2:
      rect[0] = 0;
      rect[1] = 0;
      rect[2] = W;
      rect[3] = W / 1.6f;
      break;
    default:
      // Unknown modes fill the screen.
      rect[0] = 0;
      rect[1] = 0;
      rect[2] = W;
      rect[3] = H;
      break;
  }
}

void VyrVideoPlayer2::DrawLetterbox(int fitMode) {
  float rect[4];
  GetFitRect(0, rect);
  float W = static_cast<float>(DX8::DesignWidth()), H = static_cast<float>(DX8::DesignHeight());
  float b = rect[1];
  DX8::SetTexture(nullptr);
  DrawRect(0, 0, W, b, 0, 0xFF000000u, 0, 0, 1, 1);
  DrawRect(0, H - b, W, H, 0, 0xFF000000u, 0, 0, 1, 1);
}

int VyrVideoPlayer2::Draw(int fitMode, float opacity) {
  // The bars come before the texture check, so they are drawn even when there is no picture yet.
  if (fitMode == 0) DrawLetterbox(fitMode);
  if (!texture_ || !texture_->GetDeviceTexture()) return 1;
  float rect[4];
  GetFitRect(fitMode, rect);
  DX8::SetTexture(texture_->GetDeviceTexture());
  // Opacity belongs in 0..1: 0.5 gives 127 and 1 gives 255, while larger values wrap in the mask.
  // The white colour leaves the picture's own colours unchanged.
  uint32_t alpha = static_cast<uint32_t>(static_cast<int>(opacity * 255.f)) & 0xFFu;
  uint32_t colour = alpha << 24 | 0x00FFFFFFu;
  // The sprite added by Open covers just the picture, which keeps the unused rest of the
  // power-of-two texture off the screen.
  const SpriteRecord& s = texture_->GetSprite(texture_->GetSpriteCount() > 1 ? 1 : 0);
  DrawRect(rect[0], rect[1], rect[2], rect[3], 0, colour, s.left, s.top, s.right, s.bottom);
  return 1;
}

}  // namespace Vyr
