/*
 * Plays a clip letterboxed to 16:9 with subtitles and sound, fading in and out. Play stores the
 * references and resets the state; Update then advances the clips, swaps in the next one when the
 * current has run dry, and starts a one-second end countdown when the clip stops. GetOpacity turns
 * elapsed_ and endCountdown_ into one opacity that Render applies to picture, bars and subtitles.
 * A negative endCountdown_ means that no fade-out is running.
 */
#include "launcher/app/movie_player.h"

#include <algorithm>

#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "engine/text/font.h"
#include "engine/text/font_alias.h"
#include "engine/text/font_manager.h"
#include "launcher/app/device_edges.h"

VYR_CLASS(OrvMoviePlayer, Vyr::AppObject)

namespace {

// ARGB with the opacity scaled by 255 and truncated.
uint32_t WithOpacity(uint32_t rgb, float opacity) {
  // An opacity of 0.5 gives 127.5, truncated to 127 (0x7F); 1.0 gives 0xFF.
  uint32_t alpha = static_cast<uint32_t>(static_cast<int>(opacity * 255.0f)) & 0xFFu;
  return alpha << 24 | (rgb & 0x00FFFFFFu);
}

}  // namespace

OrvMoviePlayer::OrvMoviePlayer(std::string name) : AppObject(std::move(name)) {
  if (Vyr::FontManager* fonts = Vyr::FontManager::Get()) font_ = fonts->GetFont(kFontName, true);
}

OrvMoviePlayer::~OrvMoviePlayer() {
  subtitles_.reset();
  if (font_) font_->Release();
  font_ = nullptr;
  SetRef(sound1_, nullptr);
  SetRef(sound2_, nullptr);
  if (clip_) clip_->Release();
  if (next_) next_->Release();
  clip_ = next_ = nullptr;
}

void OrvMoviePlayer::SetRef(Vyr::RefObj*& slot, Vyr::RefObj* object) {
  // AddRef comes before Release so that storing the object already in the slot does not free it.
  if (object) object->AddRef();
  if (slot) slot->Release();
  slot = object;
}

void OrvMoviePlayer::Play(Vyr::VyrVideoPlayer2* clip, Vyr::VyrVideoPlayer2* next,
                          std::unique_ptr<Vyr::VyrSubtitles> subtitles, Vyr::RefObj* sound1, Vyr::RefObj* sound2) {
  // Both new clips are referenced before the old ones are released, because a caller may pass a
  // clip that is already held here.
  if (clip) clip->AddRef();
  if (next) next->AddRef();
  if (clip_) clip_->Release();
  if (next_) next_->Release();
  clip_ = clip;
  next_ = next;
  // The next clip decodes in the background; its frames reach the texture once it takes over.
  if (next_) next_->SetBackground(true);
  switchPending_ = next_ != nullptr;
  subtitles_ = std::move(subtitles);
  SetRef(sound1_, sound1);
  SetRef(sound2_, sound2);
  finished_ = false;
  endCountdown_ = -1;
  // Every playback fades in from black.
  elapsed_ = 0;
}

void OrvMoviePlayer::SetPaused(bool paused) {
  paused_ = paused;
  // Either pointer may be null, and a player may have no clip yet; both are skipped.
  for (Vyr::VyrVideoPlayer2* player : {clip_, next_}) {
    theoraplayer::VideoClip* clip = player ? player->GetClip() : nullptr;
    if (!clip) continue;
    if (paused)
      clip->GetTimer()->Pause();
    else
      clip->GetTimer()->Play();
  }
}

void OrvMoviePlayer::UpdateLayout() {
  int w = DX8::DesignWidth(), h = DX8::DesignHeight();
  // A width of 1280 gives 1280 * 9 / 16 = 720, so a height of 800 leaves bars of 40. A screen
  // wider than 16:9 makes the bar negative: 2560 x 1080 gives 1440 and -180, and the picture runs
  // off the top and bottom equally.
  pictureHeight_ = static_cast<int>(static_cast<float>(static_cast<int>(static_cast<float>(w) * 9.0f)) * 0.0625f);
  barHeight_ = (h - pictureHeight_) / 2;
  if (!subtitles_) return;
  subtitles_->PlaceUnderPicture(w, h, barHeight_, pictureHeight_);
}

int OrvMoviePlayer::Update(Vyr::VyrTime dt) {
  float t = static_cast<float>(dt);
  UpdateLayout();
  // Counted even while paused, as is the end countdown below, so pausing holds the clips and
  // subtitles but not the fades.
  elapsed_ += t;
  if (!paused_) {
    if (clip_) {
      clip_->Update(dt);
      // The test for a negative countdown starts it once; without it, each frame after the end
      // would set it back to one second.
      if (!clip_->Playing && endCountdown_ < 0) endCountdown_ = 1.0f;
    }
    if (subtitles_) subtitles_->Update(t);
    // Our clips do not loop, so a playing clip is never at a loop point.
    if (switchPending_ && clip_ && clip_->Playing && next_ && clip_->GetReadyFrameCount() == 0) {
      switchPending_ = false;
      clip_->Release();
      // The reference held by next_ moves to clip_, so no AddRef is needed, but next_ must be
      // cleared or it would be released twice.
      clip_ = next_;
      next_ = nullptr;
      clip_->SetBackground(false);
    }
    if (next_) next_->Update(dt);
  }
  if (finished_) return 1;
  if (endCountdown_ >= 0) {
    endCountdown_ -= t;
    if (endCountdown_ <= 0) {
      // Held at zero, not below: a negative countdown reads as "not running" and would bring the
      // picture back at full opacity after the fade-out.
      endCountdown_ = 0;
      finished_ = true;
      if (sound1_ || sound2_) {
        if (OrvSoundDevice* sound = OrvDevices::Sound()) {
          if (sound1_) sound->FadeOutStream(sound1_, 0.5f);
          if (sound2_) sound->FadeOutStream(sound2_, 0.5f);
        }
      }
    }
  }
  return 1;
}

float OrvMoviePlayer::GetOpacity() const {
  if (endCountdown_ < 0) return std::clamp(elapsed_, 0.0f, 1.0f);
  // An ease-in-out curve in two parabolas that meet at 0.5: a countdown of 1 gives d = 2 and
  // opacity 1, 0.5 gives d = 1 and 0.5, 0.25 gives d = 0.5 and 0.125, and 0 gives 0.
  float d = 2 * endCountdown_;
  if (d < 1) return d * d / 2;
  return -((d - 1) * (d - 3) - 1) / 2;
}

int OrvMoviePlayer::Render(Vyr::VyrTime) {
  float a = GetOpacity();
  if (a <= 0) return 1;
  float w = static_cast<float>(DX8::DesignWidth()), h = static_cast<float>(DX8::DesignHeight());
  if (clip_) {
    DX8::SetTexture(nullptr);
    // The black backdrop moves at twice the speed of the time value, so it is opaque after half a
    // second of fade-in and starts to clear in the last half second of fade-out. Between the fades
    // no backdrop is drawn.
    if (elapsed_ < 1)
      Vyr::DrawRect(0, 0, w, h, 0, WithOpacity(0, std::min(2 * elapsed_, 1.0f)));
    else if (endCountdown_ >= 0)
      Vyr::DrawRect(0, 0, w, h, 0, WithOpacity(0, std::min(2 * endCountdown_, 1.0f)));
    float bar = static_cast<float>(barHeight_), picture = static_cast<float>(pictureHeight_);
    if (barHeight_ > 0) {
      Vyr::DrawRect(0, 0, w, bar, 0, WithOpacity(0, a));
      Vyr::DrawRect(0, bar + picture, w, h, 0, WithOpacity(0, a));
    }
    Vyr::Texture* texture = clip_->GetTexture();
    // A clip without a frame texture is not drawn.
    if (texture && texture->GetDeviceTexture()) {
      DX8::SetTexture(texture->GetDeviceTexture());
      const Vyr::SpriteRecord& s = texture->GetSprite(texture->GetSpriteCount() > 1 ? 1 : 0);
      Vyr::DrawRect(0, bar, w, bar + picture, 0, WithOpacity(0xFFFFFF, a), s.left, s.top, s.right, s.bottom);
    }
  }
  if (subtitles_) {
    subtitles_->colour = WithOpacity(0xFFFFFF, a);
    subtitles_->Render();
  }
  return 1;
}
