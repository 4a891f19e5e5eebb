#pragma once
// The launcher's hand-over to the game: the game's intro movie with its sound and subtitles, skipped
// by holding any input, its last second faded to black; then the launcher's packages go, the product
// is recorded in the profile and the game starts. On a tall display the high-definition movie plays
// while the standard one decodes behind it, taking over once if the first cannot keep up.
#include <memory>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"

namespace Vyr {
class Font;
class SoundStream;
class VyrSubtitles;
class VyrVideoPlayer2;
}  // namespace Vyr

// The "skip_intro" hint and the hold ring in the lower left corner, shared by the menu's opening.
void OrvDrawSkipHint(float hintAlpha, float holdProgress);

class OrvGameIntroPlayer : public Vyr::AppObject, public Vyr::SingletonEx<OrvGameIntroPlayer> {
  VYR_DECLARE_CLASS(OrvGameIntroPlayer)
 public:
  static constexpr const char* kFontName = "fonts\\tiresias18pt.vyr_fnt";
  // Displays taller than this play the high-definition movie.
  static constexpr int kHDMinHeight = 769;

  explicit OrvGameIntroPlayer(std::string name = "unnamed");
  ~OrvGameIntroPlayer() override;

  // A launch with a movie: the product's movies package is mounted and the movie chosen by the
  // display height. `ignored` is kept for the callers' argument list.
  void Setup(const std::string& productId, const std::string& hdMovie, const std::string& movie,
             const std::string& ignored, const std::string& soundFile, const std::string& subtitleFile);
  // A launch without a movie.
  void SetProductOnly(const std::string& productId);
  // Ends the launcher and starts the product; runs once.
  void LaunchProduct();
  // Takes the launcher's own packages (and the game's movies) out of the root, when mounted: the
  // game does not read them, and the launcher mounts them again when it takes control back.
  static void UnmountLauncherPackages();
  // Draws the part of the current movie frame that lies under the screen rectangle.
  void DrawVideoInRect(float x1, float y1, float x2, float y2, uint32_t colour = 0xFFFFFFFFu);
  void UpdateLayout();

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // A movie is playing (not skipped, not without one).
  bool IsPlayingMovie() const { return player_.Get() != nullptr; }
  Vyr::VyrVideoPlayer2* GetPlayer() const { return player_.Get(); }
  Vyr::VyrVideoPlayer2* GetFallbackPlayer() const { return fallback_.Get(); }
  Vyr::VyrSubtitles* GetSubtitles() const { return subtitles_.get(); }
  const std::string& GetProductId() const { return productId_; }
  bool IsHighResolution() const { return highResolution_; }
  bool IsLaunched() const { return launched_; }
  bool IsEndFadeStarted() const { return endFadeStarted_; }
  bool HasNoMovie() const { return noMovie_; }
  float GetHoldProgress() const { return holdProgress_; }
  float GetHintAlpha() const { return hintAlpha_; }
  float GetPictureAlpha() const { return pictureAlpha_; }
  int GetVideoHeight() const { return videoHeight_; }
  int GetBand() const { return band_; }

  // Seconds before the movie starts (the pedestal's launch delay); counted down by both the update
  // and the drawing.
  float startDelay = 0.0f;

 private:
  void LoadFont();
  // Seconds of the player's clip played and its length.
  float CurrentTime() const;
  float Duration() const;

  Vyr::StrongRef<Vyr::VyrVideoPlayer2> player_;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> fallback_;
  std::unique_ptr<Vyr::VyrSubtitles> subtitles_;
  int videoHeight_ = 0;
  int band_ = 0;
  float holdProgress_ = 0.0f;
  float hintAlpha_ = 0.0f;
  Vyr::SoundStream* sound_ = nullptr;  // one reference
  float pictureAlpha_ = 0.0f;
  Vyr::Font* font_ = nullptr;  // one reference
  std::string productId_;
  bool noMovie_ = false;
  bool launched_ = false;
  bool highResolution_ = false;
  bool endFadeStarted_ = false;
};
