#pragma once
// The options window of the launcher and of the game: the three volumes, the language, resolution,
// display-mode and extras windows, screen scaling, vertical sync, the large interface, skipping the
// launcher, and the program's version.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class Sound;
}

class OrvWindowOptions : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowOptions> {
  VYR_DECLARE_CLASS(OrvWindowOptions)
 public:
  static constexpr const char* kFrameFile = "frames\\options_menu_launcher.proto_frm";
  static constexpr const char* kVoiceSample = "sound\\wa_030.ogg";
  static constexpr const char* kEffectsSample = "sound\\btn_click.ogg";
  static constexpr const char* kPeripheralFile = "peripheral.txt";
  // Height the controls below the extras button move up by when there is no extras button.
  static constexpr float kExtrasRowHeight = 70;

  enum EventId : int32_t {
    ID_OK = 1,
    ID_CLOSE = 2,
    ID_SFX = 3,
    ID_MUSIC = 4,
    ID_LANGUAGE = 5,
    ID_RESOLUTION = 6,
    ID_DISPLAY = 7,
    ID_FIX_SCREEN = 8,
    ID_VSYNC = 9,
    ID_EXTRAS = 12,
    ID_VO = 13,
    ID_UI_SCHEME = 14,
    ID_SKIP_LAUNCHER = 15,
  };
  // The controls of the frame file, in the order Init looks them up.
  enum Control : int {
    SFX,
    MUSIC,
    VO,
    LANGUAGE,
    EXTRAS,
    RESOLUTION,
    DISPLAY,
    SEPARATOR,
    FIX_SCREEN,
    VSYNC,
    UI_SCHEME,
    SKIP_LAUNCHER,
    OK,
    SEPARATOR_BOTTOM,
    VERSION,
    kControlCount
  };
  static const char* ControlName(Control control);

  explicit OrvWindowOptions(std::string name = "unnamed");
  ~OrvWindowOptions() override;

  // A new window named "Options", filled; the caller inserts or swaps it in.
  static OrvWindowOptions* Open();
  void Init();
  void RefreshCaptions();
  void RefreshState();
  void Apply();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // Ignored while the language selection window is open.
  void SwapBack(bool force) override;
  bool Import(int type, const std::string& path) override;

  void RebuildPadTargets();
  void UpdatePadSliders();

  static std::string GetVersionText();
  static std::string GetTitleText();
  // Whether "peripheral.txt" lies in the working folder, asked once per run; tests forget it.
  static bool PeripheralFileExists();
  static void ForgetPeripheralFile();

  Vyr::GUIWidget* GetControl(Control control) const;
  bool GetPendingScaling() const { return pendingScaling_; }
  bool GetPendingVSync() const { return pendingVSync_; }
  bool GetPendingBigUI() const { return pendingBigUI_; }
  Vyr::GUIFrame* GetLanguageWindow() const;

 private:
  void ResetPending();
  // Sends this window {activated, id, this}.
  void Activate(int32_t id);
  void PlayRequestedSamples();
  void SetCaption(Control control, const std::string& text);

  Vyr::WeakRef controls_[kControlCount];
  Vyr::WeakRef languageWindow_;
  Vyr::Sound* voice_ = nullptr;  // one reference
  int32_t voiceInstance_ = -1;
  bool pendingScaling_ = false;
  bool pendingVSync_ = true;
  bool pendingBigUI_ = false;
  bool playEffects_ = false;
  bool playVoice_ = false;
  bool stickDeflected_ = false;
};
