#pragma once
// The one application object of the program, the launcher and the game both run inside it: the
// engine's application with the launcher's per-frame housekeeping (web services, Discord, lighting,
// pad source, hotkeys, settings broadcast, cursor and tooltip timing), the launcher cursor, the
// application events, the side buttons, the music and the restart of the game object.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/app/app.h"
#include "engine/core/singleton.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/services/supporters_manager.h"

class OrvMusicTrack;

// Event kinds of the launcher's application (compared by address).
extern const char OrvEventUISettingsChanged;
extern const char OrvEventDisplayChanged;

class OrvApp : public Vyr::App, public Vyr::SingletonEx<OrvApp> {
  VYR_DECLARE_CLASS(OrvApp)
 public:
  static constexpr int kDefaultCursorSprite = 9;
  static constexpr const char* kGuiTextureName = "textures\\launcher_gui.tex";
  // Virtual-key codes of the hotkeys.
  static constexpr int kKeyEnter = 13, kKeyShift = 16, kKeyControl = 17, kKeyAlt = 18, kKeyF4 = 115, kKeyR = 82;

  explicit OrvApp(std::string name = "unnamed");
  ~OrvApp() override;

  int Update(Vyr::VyrTime dt) override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;
  void DrawCursor() override;
  // A window the application shows once a run: inserted (default group) only while no window of
  // its class was shown before; false, and nothing inserted, when one was.
  bool InsertSingleInstanceWindow(Vyr::Object* window);
  void SetCursorSuppressed(bool on) { cursorSuppressed_ = on; }
  bool IsCursorSuppressed() const { return cursorSuppressed_; }

  // Music plays in volume group 1, or in group 0 (that of the sound effects) when asked.
  void PlayMusic(const char* name, float position, Vyr::Object* owner, bool playOnce, float fadeIn, float fadeOut,
                 bool effectsGroup = false);
  void SetCursorSprite(int sprite);
  void CreateNewsletterButton();
  int NotifyActiveLayers(Vyr::VyrEvent* event);
  void RebuildStringTables();
  void Restart();

  static void SetSaveSystemEnabled(bool on);
  static bool IsSaveSystemEnabled();
  static void ApplyDisplaySettings();
  static void LeaveExclusiveFullscreen();

  int GetCursorSprite() const { return cursorSprite_; }
  const std::string& GetVersionText() const { return versionText_; }
  void SetVersionText(std::string text) { versionText_ = std::move(text); }
  const std::string& GetMusicName() const { return musicName_; }
  OrvMusicTrack* GetMusic() const { return music_.get(); }
  float musicVolume = 1.0f;
  void SetFeedbackButton(Vyr::Object* button) { feedbackButton_ = Vyr::WeakRef(button); }
  Vyr::Object* GetFeedbackButton() const { return feedbackButton_.GetAs<Vyr::Object>(); }
  Vyr::Object* GetNewsletterButton() const { return newsletterButton_.GetAs<Vyr::Object>(); }
  bool GetSteamInputPad() const { return steamInputPad_; }
  // The gamepad drives the interface: the gamepad controller copies the input state's flag here every
  // frame, and screens that want the pad's looks raise it.
  bool gamepad = false;
  bool IsHalloween() const { return halloween_; }
  OrvSupportersManager* GetSupporters() { return supporters_ ? &*supporters_ : nullptr; }
  int32_t pendingSurvey = 0;
  // The first always-on-top layer, held weakly, and its counter, which others raise and lower while
  // that layer lives; a new layer starts from 0.
  void SetTopLayer(Vyr::Object* layer) {
    topLayer_ = Vyr::WeakRef(layer);
    topLayerCounter = 0;
  }
  Vyr::Object* GetTopLayer() const { return topLayer_.GetAs<Vyr::Object>(); }
  int32_t topLayerCounter = 0;
  // The main menu's direct start ran once in this process.
  bool autoStartDone = false;
  // The game's invite listener has handled the invite given on the command line.
  bool startupInviteConsumed = false;
  // An invitation the launcher menu received before the game existed (the lobby's 64-bit id in
  // decimal, empty when none); the game's invite listener takes it at start.
  void SetPendingInvite(std::string text) { pendingInvite_ = std::move(text); }
  const std::string& GetPendingInvite() const { return pendingInvite_; }

 private:
  void UpdateTooltipTiming(Vyr::VyrTime dt);
  void RaiseSideButton(Vyr::Object* button, Vyr::Object* inserted, Vyr::Object* other);

  std::shared_ptr<OrvMusicTrack> music_;
  // The launcher's web services, made with the application and ended first when it goes.
  std::optional<OrvSupportersManager> supporters_;
  Vyr::Object* guiTexture_ = nullptr;  // one reference
  int cursorSprite_ = kDefaultCursorSprite;
  bool cursorSuppressed_ = false;
  std::set<const Vyr::Class*> singleInstanceClasses_;
  std::string musicName_;
  std::string versionText_;
  std::string pendingInvite_;
  Vyr::WeakRef feedbackButton_;
  Vyr::WeakRef newsletterButton_;
  Vyr::WeakRef topLayer_;
  bool steamInputPad_ = false;
  bool halloween_ = false;
  bool settingsChanged_ = false;
};
