/*
 * Carries a launch from the chosen product to its start. Setup opens the movies, sound and
 * subtitles, or SetProductOnly records just the product. Update then moves the movie on, measures
 * how long an input is held and calls LaunchProduct when the movie has paused at its end or
 * player_ is null. A null player_ is the shared signal: a skip, a movie that did not open and a
 * launch without one all reach the launch through it. LaunchProduct unmounts packages, starts the
 * game layer for the products it names and detaches the menu.
 */
#include "launcher/menu/game_intro_player.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "engine/storage/input_state.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/core/game_layer.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/services/side_button.h"

VYR_CLASS(OrvGameIntroPlayer, Vyr::AppObject)

namespace {
constexpr uint32_t kHoldRingColor = 0x80FFFFFFu;
constexpr float kPi = 3.14159265f;

// The main menu among the object's parents, their parents and so on.
Vyr::Object* FindMenuAbove(const Vyr::Object* object) {
  // An object can have several parents, so each link is followed upwards, depth first, and the
  // first menu met is returned.
  for (const Vyr::ParentLink* link = object->FirstParentLink(); link; link = link->next) {
    if (Vyr::Cast<OrvMainMenu>(link->parent)) return link->parent;
    if (Vyr::Object* menu = FindMenuAbove(link->parent)) return menu;
  }
  return nullptr;
}

std::string MoviesPackage(const std::string& productId) { return productId + "_movies"; }

void RemovePackage(const std::string& name) {
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::Object* package = root->FindObject(name.c_str(), Vyr::Package::StaticClass(), Vyr::Root::PACKAGES);
  if (!package) return;
  // This reference keeps the package alive while the root takes it out; it is dropped on return.
  Vyr::StrongRef<Vyr::Object> held(package);
  root->RemoveObject(package, Vyr::VYR_GROUP_MULTIPLE);
}

// The feedback and newsletter tabs stay in while an intro plays.
void HideSideButtons(int change) {
  // A count and not a flag: the constructor adds one and the destructor takes it back, so another
  // user of hideCount is not overruled. The clamp keeps an unmatched decrement from going below
  // zero.
  OrvMenuHooks& hooks = GetOrvMenuHooks();
  for (OrvSideButton* button : {hooks.getFeedbackButton(), hooks.getNewsletterButton()})
    if (button) button->hideCount = std::max(0, button->hideCount + change);
}

// `opened` is set when the file was found and opened.
Vyr::StrongRef<Vyr::VyrVideoPlayer2> OpenMovie(const std::string& path, bool wait, bool& opened) {
  // A player is returned even if the file is missing or does not open. `opened` is set to true but
  // not cleared here, which lets Setup pass one flag through two calls and learn whether either
  // movie opened.
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> player(new Vyr::VyrVideoPlayer2("player"));
  if (Vyr::File* file = Vyr::Root::Get()->OpenFile(path))
    if (player->Open(file, false, 25, wait)) opened = true;
  // Rewound and paused at the end, which is how the end is told.
  player->HoldLastFrame = true;
  player->Playing = true;
  return player;
}
}  // namespace

void OrvDrawSkipHint(float hintAlpha, float holdProgress) {
  const float h = static_cast<float>(DX8::DesignHeight());
  Vyr::Font* font = OrvGUIDrawer::Instance() ? OrvGUIDrawer::Instance()->GetFont(1) : nullptr;
  if (hintAlpha > 0.0f && font) {
    const std::string& hint = Vyr::Root::Get()->GetStringTable().GetString("skip_intro");
    // The opacity goes into the top byte over white: 0.5 becomes 127, or 0x7FFFFFFF.
    const auto alpha = static_cast<uint32_t>(hintAlpha * 255.0f);
    font->RenderTextInRectScaled(Vyr::TextRect{60, h - 60, 360, h}, 0, 4, hint.c_str(), 1.2f,
                                 (alpha << 24) | 0x00FFFFFFu, 1.0f, 0, nullptr);
  }
  // The ring's sweep follows the hold: a progress of 0.25 draws a quarter of the circle, 1 a full
  // one.
  if (holdProgress > 0.0f)
    Vyr::DrawRingSegment(30, h - 30, 0, 15, 20, 0, holdProgress * 2.0f * kPi, kHoldRingColor, kHoldRingColor, 1.0f);
}

OrvGameIntroPlayer::OrvGameIntroPlayer(std::string name) : Vyr::AppObject(std::move(name)) {
  LoadFont();
  HideSideButtons(+1);
}

OrvGameIntroPlayer::~OrvGameIntroPlayer() {
  player_ = nullptr;
  fallback_ = nullptr;
  subtitles_.reset();
  if (font_) font_->Release();
  // Undoes the increment Update made when the end fade began. Without the flag's test a movie that
  // was skipped early would lower a count it had not raised.
  if (endFadeStarted_) --Vyr::GUIFrame::PostProcessCount;
  HideSideButtons(-1);
  // A gamepad without a menu keeps the pointer hidden.
  Vyr::Root* root = Vyr::Root::Get();
  if (!root || !root->GetInputState().activePad || root->GetInputState().cursorUsers != 0)
    GetOrvMenuHooks().setCursorHidden(false);
  if (sound_) sound_->Release();
}

void OrvGameIntroPlayer::LoadFont() {
  // The new font is fetched before the old one is released, so loading the same font again does
  // not give up its reference in between.
  Vyr::Font* font = Vyr::FontManager::Get() ? Vyr::FontManager::Get()->GetFont(kFontName, true) : nullptr;
  if (font_) font_->Release();
  font_ = font;
}

void OrvGameIntroPlayer::Setup(const std::string& productId, const std::string& hdMovie, const std::string& movie,
                               const std::string&, const std::string& soundFile, const std::string& subtitleFile) {
  productId_ = productId;
  Vyr::Root::Get()->LoadPackage(MoviesPackage(productId), false, true);
  if (Vyr::Audio::IsReady() && !soundFile.empty())
    sound_ = Vyr::SoundManager::Instance()->GetStream(soundFile.c_str(), this, false, true);
  // The display mode decides, not the design size the interface is laid out in.
  bool opened = false;
  // The limit itself belongs to the tall side: 769 lines open both movies, 768 only the standard
  // one.
  if (Vyr::Root::Get()->GetSettings().height >= kHDMinHeight) {
    highResolution_ = true;
    player_ = OpenMovie(hdMovie, false, opened);
    fallback_ = OpenMovie(movie, true, opened);
    fallback_->SetBackground(true);
  } else {
    player_ = OpenMovie(movie, true, opened);
  }
  // Without any of its movies the product starts at once, as a launch without an intro does.
  if (!opened) {
    Vyr::Log(Vyr::LOG_WARNING, "OrvGameIntroPlayer::Setup -> no intro movie for %s", productId.c_str());
    player_ = nullptr;
    fallback_ = nullptr;
    highResolution_ = false;
    noMovie_ = true;
  }
  if (!subtitleFile.empty()) {
    subtitles_ = std::make_unique<Vyr::VyrSubtitles>();
    // Subtitles are optional: a failed load drops the object, so the null checks elsewhere are
    // enough and the movie plays on without them.
    if (!subtitles_->Load(subtitleFile)) {
      Vyr::Log(Vyr::LOG_ERROR, "Subtitles init failed %s", subtitleFile.c_str());
      subtitles_.reset();
    } else {
      subtitles_->Playing = true;
    }
  }
  if (sound_) sound_->Play(false, 1);
  GetOrvMenuHooks().setCursorHidden(true);
  UpdateLayout();
  LoadFont();
}

// Leaves player_ null, so the first Update goes straight to LaunchProduct.
void OrvGameIntroPlayer::SetProductOnly(const std::string& productId) {
  productId_ = productId;
  UpdateLayout();
  LoadFont();
  noMovie_ = true;
}

// Fits a 16:9 picture to the design's width and centres it vertically. A design of 1024 by 768
// gives a height of 576 and a band of 96 above and below; band_ turns negative if the design is
// wider than 16:9.
void OrvGameIntroPlayer::UpdateLayout() {
  const int w = DX8::DesignWidth(), h = DX8::DesignHeight();
  videoHeight_ = w * 9 / 16;
  band_ = (h - videoHeight_) / 2;
  if (subtitles_) subtitles_->PlaceUnderPicture(w, h, band_, videoHeight_);
}

float OrvGameIntroPlayer::CurrentTime() const {
  theoraplayer::VideoClip* clip = player_ ? player_->GetClip() : nullptr;
  return clip ? clip->GetTimer()->GetTime() : 0.0f;
}

float OrvGameIntroPlayer::Duration() const {
  theoraplayer::VideoClip* clip = player_ ? player_->GetClip() : nullptr;
  return clip ? clip->GetDuration() : 0.0f;
}

int OrvGameIntroPlayer::Update(Vyr::VyrTime dt) {
  // LaunchProduct can detach the menu this player belongs to; the reference keeps the object alive
  // until the call returns.
  Vyr::StrongRef<OrvGameIntroPlayer> self(this);
  UpdateLayout();
  if (player_) {
    GetOrvMenuHooks().setCursorHidden(true);
    // Zero still counts as waiting, so the movie starts only once the delay is negative. Until
    // then the return also holds back the skip, the fade and the launch check.
    if (startDelay >= 0.0f) {
      startDelay -= dt;
      return 1;
    }
    player_->Update(dt);
    if (subtitles_) subtitles_->Update(dt);
    // A high-definition movie that cannot keep up: the standard one has decoded alongside.
    if (highResolution_ && player_->Playing && !player_->Paused && fallback_ && player_->GetReadyFrameCount() == 0) {
      highResolution_ = false;
      player_ = std::move(fallback_);
      player_->SetBackground(false);
    }
  }
  if (fallback_) fallback_->Update(dt);

  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!noMovie_) {
    if (input.IsAnyDown()) {
      // The hold fills at 2 per second, so half a second skips the movie, and it drains at the
      // same rate when released. The hint appears within an eighth of a second but takes a full
      // second to fade.
      holdProgress_ = std::min(1.0f, holdProgress_ + 2.0f * dt);
      hintAlpha_ = std::min(1.0f, hintAlpha_ + 8.0f * dt);
      if (holdProgress_ >= 1.0f) {
        // Dropping both players is the skip itself: the check further down finds player_ null and
        // launches in this same call.
        player_ = nullptr;
        fallback_ = nullptr;
      }
    } else {
      hintAlpha_ = std::max(0.0f, hintAlpha_ - dt);
      holdProgress_ = std::max(0.0f, holdProgress_ - 2.0f * dt);
    }
    input.blocked = 1;
  }
  if ((player_ && player_->Paused) || !player_) {
    LaunchProduct();
    return 1;
  }
  // A movie of 60 seconds starts its fade just after second 59. The flag lets the shared count
  // rise once, to be matched by the destructor.
  if (!endFadeStarted_ && CurrentTime() > Duration() - 1.0f) {
    endFadeStarted_ = true;
    ++Vyr::GUIFrame::PostProcessCount;
  }
  pictureAlpha_ = std::min(1.0f, pictureAlpha_ + dt);
  return 1;
}

int OrvGameIntroPlayer::Render(Vyr::VyrTime dt) {
  if (player_) {
    if (startDelay >= 0.0f) {
      startDelay -= dt;
      return 1;
    }
    player_->Draw(0, pictureAlpha_);
    if (endFadeStarted_) {
      // The darkness is one minus the seconds left: at 59.25 of 60 seconds f is 0.25, an alpha of
      // 63.
      const float f = std::clamp(1.0f - (Duration() - CurrentTime()), 0.0f, 1.0f);
      if (f > 0.0f) Vyr::FillScreen(true, 0.0f, static_cast<uint32_t>(f * 255.0f) << 24);
    }
  }
  if (subtitles_) subtitles_->Render();
  OrvDrawSkipHint(hintAlpha_, holdProgress_);
  return 1;
}

void OrvGameIntroPlayer::LaunchProduct() {
  if (launched_) return;
  launched_ = true;
  // Detaching the menu below may drop the last outside reference to this player.
  Vyr::StrongRef<OrvGameIntroPlayer> self(this);
  RemovePackage(MoviesPackage(productId_));
  UnmountLauncherPackages();
  OrvProfile* profile = OrvProfile::GetCurrent();
  if (profile) profile->SetLastPlayedGame(productId_);
  if (productId_ == "dsk" || productId_ == "emw") {
    if (profile) profile->SetGamePlayedEmw(true);
    // A movie that ran to its end still has its player, so its texture goes to the game layer;
    // after a skip or without a movie the argument is null.
    OrvGameLayer::Start(player_ ? player_->GetTexture() : nullptr);
    if (player_ && sound_) Vyr::SoundManager::Instance()->StopStream(sound_, 10.0f, -1.0f, 0.0f);
  }
  // The menu that launched it goes (and with it this player); a player already handed to the
  // application leaves it.
  Vyr::Object* menu = FindMenuAbove(this);
  if (!menu) menu = OrvMainMenu::Instance();
  if (menu)
    menu->DetachFromParents();
  else
    DetachFromParents();
}

void OrvGameIntroPlayer::UnmountLauncherPackages() {
  for (const char* name : {"launcher_memstr", "launcher", "launcher_memstr.pac", "dsk_movies"}) RemovePackage(name);
}

// Turns design coordinates into the movie sprite's texture coordinates. With a width of 1024, a
// band of 96 and a picture height of 576, the point (512, 384) gives 0.5 on both axes, the middle
// of the picture. Rectangles should stay inside the picture, since a y within the band maps
// outside the sprite.
void OrvGameIntroPlayer::DrawVideoInRect(float x1, float y1, float x2, float y2, uint32_t colour) {
  Vyr::Texture* texture = player_ ? player_->GetTexture() : nullptr;
  if (!texture || !texture->GetDeviceTexture() || videoHeight_ <= 0) return;
  const float w = static_cast<float>(DX8::DesignWidth());
  const Vyr::SpriteRecord& s = texture->GetSprite(texture->GetSpriteCount() > 1 ? 1 : 0);
  auto u = [&](float x) { return s.left + (s.right - s.left) * (x / w); };
  auto v = [&](float y) { return s.top + (s.bottom - s.top) * ((y - band_) / videoHeight_); };
  DX8::SetTexture(texture->GetDeviceTexture());
  Vyr::DrawRect(x1, y1, x2, y2, 0, colour, u(x1), v(y1), u(x2), v(y2));
  DX8::SetTexture(nullptr);
}
