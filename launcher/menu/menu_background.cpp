/*
 * Runs the backdrop as a one-way sequence. Setup opens the players and starts the sounds, Update
 * advances them and takes Paused on the intro player as its end, and Render draws the intro first
 * and the loop over it. Three flags order the hand-over: loopPhase_ switches music and updating to
 * the loop, loopStarted_ lets the loop be drawn, and loopShown_, set while rendering, starts the
 * countdown that frees the intro players. SkipIntro sets the phase but not the video, so StartLoop
 * has to follow it before the loop appears.
 */
#include "launcher/menu/menu_background.h"

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/render/graphics_state.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "engine/storage/controller.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/root.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "launcher/gui/message_box2.h"
#include "launcher/menu/menu_hooks.h"

VYR_CLASS(OrvMenuBackground, Vyr::AppObject)

namespace {
// Gives null while audio is not ready, so the three stream members may be null and are tested
// before use.
Vyr::SoundStream* LookUpStream(const char* file, const void* owner) {
  if (!Vyr::Audio::IsReady()) return nullptr;
  return Vyr::SoundManager::Instance()->GetStream(file, owner, false, true);
}

// Serves both directions: 0 to 1 brings a stream in, an end value of 0 takes it out. A null stream
// is ignored.
void Fade(Vyr::SoundStream* stream, float seconds, float from, float to) {
  if (stream) Vyr::SoundManager::Instance()->StopStream(stream, seconds, from, to);
}

// The display mode, not the design size the interface is laid out in.
int32_t DisplayHeight() { return Vyr::Root::Get()->GetSettings().height; }
}  // namespace

OrvMenuBackground::OrvMenuBackground(std::string name) : Vyr::AppObject(std::move(name)) {
  introMusic_ = LookUpStream(kIntroMusic, this);
  loopMusic_ = LookUpStream(kLoopMusic, this);
  narration_ = LookUpStream(kNarration, this);
}

OrvMenuBackground::~OrvMenuBackground() {
  subtitles_.reset();
  for (Vyr::SoundStream* stream : {introMusic_, loopMusic_, narration_})
    if (stream) stream->Release();
}

// Returns a player even if the file could not be opened, so a non-null pointer does not prove
// there is a picture; StartLoop and Render also test GetClip().
Vyr::StrongRef<Vyr::VyrVideoPlayer2> OrvMenuBackground::OpenPlayer(const char* path, int precached, bool wait) {
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> player(new Vyr::VyrVideoPlayer2("player"));
  if (Vyr::File* file = Vyr::Root::Get()->OpenFile(path)) player->Open(file, false, precached, wait);
  return player;
}

void OrvMenuBackground::PlayLoopMusic(float fadeSeconds) {
  if (!loopMusic_) return;
  loopMusic_->Play(true, 1);
  if (fadeSeconds > 0.0f) Fade(loopMusic_, fadeSeconds, 0.0f, 1.0f);
}

void OrvMenuBackground::Setup(bool skipIntro, bool noVideo) {
  loopPath_ = kLoop;
  // The limit is inclusive: a display 768 high gets the ordinary videos, one 769 high the
  // high-definition ones.
  highDefinition_ = DisplayHeight() >= kHDMinHeight;
  if (skipIntro) {
    // noVideo counts only together with skipIntro; on its own the intro still plays. With both set
    // no player exists and loopPhase_ stays false, so Update and Render have almost nothing to do.
    if (!noVideo) {
      loop_ = OpenPlayer(highDefinition_ ? kLoopHD : kLoop, 4, true);
      loop_->Playing = true;
      loopStarted_ = true;
      PlayLoopMusic(0.0f);
      loopPhase_ = true;
    } else {
      highDefinition_ = false;
    }
  } else {
    if (highDefinition_) {
      intro_ = OpenPlayer(kIntroHD, 25, true);
      // The ordinary intro decodes alongside, without reaching the texture, as the fallback.
      backup_ = OpenPlayer(kIntro, 25, true);
      backup_->SetBackground(true);
      backup_->HoldLastFrame = true;
      // Started together with the main intro so that it is at about the same point when Update has
      // to swap it in.
      backup_->Playing = true;
    } else {
      intro_ = OpenPlayer(kIntro, 25, true);
    }
    intro_->HoldLastFrame = true;
    intro_->Playing = true;
    // Opened now but left unstarted, so the end of the intro need not wait for a file to open;
    // StartLoop sets it going.
    loop_ = OpenPlayer(highDefinition_ ? kLoopHD : kLoop, 4, true);
    if (introMusic_) introMusic_->Play(false, 1);
    if (narration_) narration_->Play(false, 0);
    subtitles_ = std::make_unique<Vyr::VyrSubtitles>();
    subtitles_->Load("intro");
    subtitles_->Playing = true;
  }
  UpdateLayout();
}

// Safe to repeat: once the loop phase has begun, just the cursor flag is refreshed. Without a loop
// player the phase is not entered.
void OrvMenuBackground::SkipIntro() {
  if (!loopPhase_) {
    intro_ = nullptr;
    backup_ = nullptr;
    if (loop_) {
      Fade(introMusic_, 0.5f, -1.0f, 0.0f);
      Fade(narration_, 0.5f, -1.0f, 0.0f);
      PlayLoopMusic(0.5f);
      subtitles_.reset();
      loopPhase_ = true;
    }
  }
  GetOrvMenuHooks().setCursorHidden(Vyr::Root::Get()->GetInputState().IsPadCursor());
}

void OrvMenuBackground::StartLoop() {
  if (!loop_) return;
  if (theoraplayer::VideoClip* clip = loop_->GetClip()) {
    // Rewinding the clip and restarting its timer lets the same method serve the first start and
    // each later repeat.
    clip->SeekToFrame(0);
    clip->GetTimer()->Play();
  }
  loop_->Paused = false;
  loop_->Playing = true;
  loopStarted_ = true;
}

void OrvMenuBackground::StopSounds(float seconds) {
  for (Vyr::SoundStream* stream : {introMusic_, loopMusic_, narration_}) Fade(stream, seconds, -1.0f, 0.0f);
}

void OrvMenuBackground::UpdateLayout() {
  const int32_t w = DX8::DesignWidth(), h = DX8::DesignHeight();
  // Fits a 16:9 band to the full width: at 1024 by 768 it is 576 high and starts at 96. On a
  // screen wider than 16:9 the top becomes negative and the picture overhangs equally above and
  // below.
  bandHeight_ = w * 9 / 16;
  bandTop_ = (h - bandHeight_) / 2;
  if (subtitles_) subtitles_->PlaceUnderPicture(w, h, bandTop_, bandHeight_);
}

int OrvMenuBackground::Update(Vyr::VyrTime dt) {
  UpdateLayout();
  // The intro stays beneath the loop for about one more second after the loop is first rendered,
  // then both intro players are freed.
  if (loopShown_ && intro_) {
    introReleaseTimer_ -= dt;
    if (introReleaseTimer_ < 0.0f) {
      intro_ = nullptr;
      backup_ = nullptr;
    }
  }
  if (loopPhase_ && !Vyr::Audio::IsReady() && !audioWarningShown_) {
    // Set before the box is built, so the warning appears at most once.
    audioWarningShown_ = true;
    Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("no_audio_wrn_tit"));
    box->Setup(this, Vyr::Root::Get()->GetStringTable().GetString("no_audio_wrn_emw"), ORV_MSGBOX_BTN_OK, true, false,
               true);
    GetOrvMenuHooks().insertIntoApp(box.Get());
  }
  if (intro_) intro_->Update(dt);
  if (intro_ || loopPhase_) {
    if (loopPhase_ && loop_) {
      loop_->Update(dt);
      // A clip stops at its end; the background's loop comes round again from its first frame.
      if (loopStarted_ && !loop_->Playing) StartLoop();
    }
    if (subtitles_) subtitles_->Update(dt);
    if (!loopPhase_ && intro_) {
      // A high-definition intro whose decoder cannot keep up: the ordinary one has played along.
      if (loop_ && highDefinition_ && backup_ && intro_->Playing && !intro_->Paused &&
          intro_->GetReadyFrameCount() == 0) {
        Vyr::Log(Vyr::LOG_INFO, "OrvMenuBackground::Update()->Entering fallback");
        // Clearing this flag and moving backup_ away both keep the fallback from being entered a
        // second time.
        highDefinition_ = false;
        intro_ = std::move(backup_);
        intro_->SetBackground(false);
        // loopPath_ holds the ordinary loop, which replaces the high-definition player opened in
        // Setup.
        loop_ = OpenPlayer(loopPath_.c_str(), 4, false);
      }
      if (intro_->Paused) {
        PlayLoopMusic(0.2f);
        Fade(narration_, 0.5f, 0.0f, 1.0f);
        StartLoop();
        loopPhase_ = true;
        GetOrvMenuHooks().setCursorHidden(false);
      }
    }
  }
  if (backup_) backup_->Update(dt);
  return 1;
}

int OrvMenuBackground::Render(Vyr::VyrTime) {
  // A player without a clip draws nothing, not even its bars.
  if (intro_ && intro_->GetClip()) intro_->Draw(0, 1.0f);
  // Between the loop's end and its first frame again the texture still holds the last one.
  if (loop_ && loopStarted_) {
    // Set even when the loop has no clip, so a missing loop file does not keep the intro players
    // alive.
    loopShown_ = true;
    if (loop_->GetClip()) loop_->Draw(0, 1.0f);
  }
  if (subtitles_) subtitles_->Render();
  return 1;
}
