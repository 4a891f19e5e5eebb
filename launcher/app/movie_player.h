#pragma once
// A full-screen movie layer: one clip letterboxed to 16:9 across the screen width, black bars above
// and below, optional subtitles, up to two accompanying sound streams faded out at the end, a
// one-second fade-in and a one-second fade-out after the clip ends. A second clip can take over
// seamlessly when the first has played out.
#include <memory>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"

namespace Vyr {
class Font;
class VyrSubtitles;
class VyrVideoPlayer2;
}  // namespace Vyr

class OrvMoviePlayer : public Vyr::AppObject, public Vyr::SingletonEx<OrvMoviePlayer> {
  VYR_DECLARE_CLASS(OrvMoviePlayer)
 public:
  static constexpr const char* kFontName = "fonts\\tiresias18pt.vyr_fnt";

  explicit OrvMoviePlayer(std::string name = "unnamed");
  ~OrvMoviePlayer() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  void UpdateLayout();

  // Starts a playback: takes references on the clips and streams, owns the subtitles, clears the
  // finished flag and stops the end countdown. A next clip is switched in once the current one has
  // run dry; its frame upload stays off until then.
  void Play(Vyr::VyrVideoPlayer2* clip, Vyr::VyrVideoPlayer2* next = nullptr,
            std::unique_ptr<Vyr::VyrSubtitles> subtitles = nullptr, Vyr::RefObj* sound1 = nullptr,
            Vyr::RefObj* sound2 = nullptr);

  // Opacity of the picture: the fade-in, or the fade-out while the end countdown runs.
  float GetOpacity() const;

  Vyr::VyrVideoPlayer2* GetClip() const { return clip_; }
  Vyr::VyrVideoPlayer2* GetNextClip() const { return next_; }
  Vyr::VyrSubtitles* GetSubtitles() const { return subtitles_.get(); }
  int GetPictureHeight() const { return pictureHeight_; }
  int GetBarHeight() const { return barHeight_; }
  float GetElapsed() const { return elapsed_; }
  float GetEndCountdown() const { return endCountdown_; }
  bool IsFinished() const { return finished_; }
  bool IsSwitchPending() const { return switchPending_; }
  bool IsPaused() const { return paused_; }
  // Also holds the clips' own timers, which the video manager advances every frame.
  void SetPaused(bool paused);

 private:
  void SetRef(Vyr::RefObj*& slot, Vyr::RefObj* object);

  Vyr::VyrVideoPlayer2* clip_ = nullptr;  // one reference held
  Vyr::VyrVideoPlayer2* next_ = nullptr;  // one reference held
  Vyr::RefObj* sound1_ = nullptr;         // one reference held
  Vyr::RefObj* sound2_ = nullptr;         // one reference held
  Vyr::Font* font_ = nullptr;             // one reference held
  std::unique_ptr<Vyr::VyrSubtitles> subtitles_;
  int pictureHeight_ = 0;
  int barHeight_ = 0;
  float elapsed_ = 0;
  float endCountdown_ = -1;
  bool paused_ = false;
  bool finished_ = true;
  bool switchPending_ = false;
};
