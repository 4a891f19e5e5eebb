#pragma once
// The full-screen video behind the launcher main menu: on a first entry an intro with its music,
// narration and subtitles, which holds its last frame and hands over to a looping video with looping
// music. Large displays use the high-definition videos, with the ordinary intro decoding behind the
// high-definition one: when that decoder starves, the ordinary intro and loop take over, once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/app_object.h"

namespace Vyr {
class SoundStream;
class VyrSubtitles;
class VyrVideoPlayer2;
}  // namespace Vyr

class OrvMenuBackground : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvMenuBackground)
 public:
  static constexpr const char* kIntro = "movies\\intro.ogv";
  static constexpr const char* kIntroHD = "movies\\intro_hd.ogv";
  static constexpr const char* kLoop = "movies\\loop.ogv";
  static constexpr const char* kLoopHD = "movies\\loop_hd.ogv";
  static constexpr const char* kIntroMusic = "sound\\intro_music.ogg";
  static constexpr const char* kLoopMusic = "sound\\loop_music.ogg";
  static constexpr const char* kNarration = "sound\\intro_narration.ogg";
  // Displays taller than this use the high-definition videos.
  static constexpr int32_t kHDMinHeight = 769;

  explicit OrvMenuBackground(std::string name = "unnamed");
  ~OrvMenuBackground() override;

  // Called once right after construction: the loop at once (`skipIntro`), nothing at all (`noVideo`
  // with it), or the intro.
  void Setup(bool skipIntro, bool noVideo);
  // Drops the intro for the loop; the main menu starts the loop player afterwards.
  void SkipIntro();
  // Starts the loop video from the top (after a skip).
  void StartLoop();
  void UpdateLayout();

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // The intro has ended or was skipped.
  bool IsLoopPhase() const { return loopPhase_; }
  bool IsHighDefinition() const { return highDefinition_; }
  bool WasAudioWarningShown() const { return audioWarningShown_; }
  bool IsLoopShown() const { return loopShown_; }
  Vyr::VyrVideoPlayer2* GetIntroPlayer() const { return intro_.Get(); }
  Vyr::VyrVideoPlayer2* GetBackupPlayer() const { return backup_.Get(); }
  Vyr::VyrVideoPlayer2* GetLoopPlayer() const { return loop_.Get(); }
  Vyr::VyrSubtitles* GetSubtitles() const { return subtitles_.get(); }
  Vyr::SoundStream* GetIntroMusic() const { return introMusic_; }
  Vyr::SoundStream* GetLoopMusic() const { return loopMusic_; }
  Vyr::SoundStream* GetNarration() const { return narration_; }
  int32_t GetBandHeight() const { return bandHeight_; }
  int32_t GetBandTop() const { return bandTop_; }
  // Fades the three streams out (a launch leaves the menu).
  void StopSounds(float seconds);

 private:
  // A player opening `path` from the packages; a missing file leaves it without a clip.
  static Vyr::StrongRef<Vyr::VyrVideoPlayer2> OpenPlayer(const char* path, int precached, bool wait);
  void PlayLoopMusic(float fadeSeconds);

  Vyr::StrongRef<Vyr::VyrVideoPlayer2> intro_;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> backup_;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> loop_;
  std::unique_ptr<Vyr::VyrSubtitles> subtitles_;
  std::string loopPath_;
  Vyr::SoundStream* introMusic_ = nullptr;  // one reference each
  Vyr::SoundStream* loopMusic_ = nullptr;
  Vyr::SoundStream* narration_ = nullptr;
  int32_t bandHeight_ = 0;
  int32_t bandTop_ = 0;
  float introReleaseTimer_ = 1.0f;
  bool loopPhase_ = false;
  bool loopShown_ = false;
  bool loopStarted_ = false;  // the loop player was started and repeats from then on
  bool highDefinition_ = false;
  bool audioWarningShown_ = false;
};
