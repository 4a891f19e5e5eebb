#pragma once
// The options window inside the game: camera sensitivity and edge scrolling, tutorials, the text,
// card and battle interface sizes, analytics, fast monster turns, pinging while targetting and
// skipping the launcher. A button leads to the launcher's options (volumes, display, language) and
// Ctrl + click on the version label copies it. Game settings are saved with the progress file at
// the game's next update; the two launcher switches are saved at once.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
class DskComboWidget;

class DskOptionsWindow : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskOptionsWindow)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayout = "frames\\options_menu\\options_menu.proto_frm";
  static constexpr const char* kName = "Dsk Options";
  enum EventId : int32_t {
    ID_VAL = 100,
    ID_SKIP_LAUNCHER = 101,
    ID_CAMERA_SENSITIVITY = 102,
    ID_CAMERA_SCREEN_EDGE = 103,
    ID_TUTORIALS = 104,
    ID_RESET_TUTORIALS = 105,
    ID_INTERFACE_SIZE = 106,
    ID_ANALYTICS = 107,
    ID_FAST_MONSTER_TURN = 108,
    ID_PING_WHILE_TARGETTING = 109,
    ID_BACK = 110,
  };
  // Choice ids of the size combos: 200 + the size.
  static constexpr int32_t kChoiceBase = 200;
  static constexpr uint32_t kSliderResolution = 81;
  enum Combo : int { TEXT_COMBO, CARD_COMBO, BATTLE_COMBO, kComboCount };

  explicit DskOptionsWindow(std::string name = "unnamed");
  // The common GUI hears that the window closed.
  ~DskOptionsWindow() override;

  void Build();
  // Looks the rows up (a row missing from the layout stays empty, with one error line, and its
  // handler does nothing), gives them their event ids and builds the three combos.
  void BindRows();
  // Shows the settings; combo choices are set without events.
  void Refresh();
  void RebuildPadPoints(DskComboWidget* openCombo);
  // The first of the text, card and battle combos whose list is open, or null.
  DskComboWidget* GetOpenCombo() const;
  void AddPadPointForWidget(Vyr::GUIWidget* widget, bool current);
  void CopyVersionToClipboard();
  void SetAnalytics(bool on);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // "ver." with the version and the revisions in grey, as the label shows it.
  static std::string GetVersionLabel();
  // The version and the revisions as copied to the clipboard.
  static std::string GetVersionText();

  Vyr::GUIButton* GetValButton() const { return val_.GetAs<Vyr::GUIButton>(); }
  Vyr::GUICheckbox* GetSkipLauncher() const { return skipLauncher_.GetAs<Vyr::GUICheckbox>(); }
  Vyr::GUISlider* GetCameraSensitivity() const { return cameraSensitivity_.GetAs<Vyr::GUISlider>(); }
  Vyr::GUICheckbox* GetCameraScreenEdge() const { return cameraScreenEdge_.GetAs<Vyr::GUICheckbox>(); }
  Vyr::GUICheckbox* GetTutorials() const { return tutorials_.GetAs<Vyr::GUICheckbox>(); }
  Vyr::GUIButton* GetResetTutorials() const { return resetTutorials_.GetAs<Vyr::GUIButton>(); }
  DskComboWidget* GetCombo(Combo combo) const;
  Vyr::GUICheckbox* GetAnalytics() const { return analytics_.GetAs<Vyr::GUICheckbox>(); }
  Vyr::GUICheckbox* GetFastMonsterTurn() const { return fastMonsterTurn_.GetAs<Vyr::GUICheckbox>(); }
  Vyr::GUICheckbox* GetPingWhileTargetting() const { return pingWhileTargetting_.GetAs<Vyr::GUICheckbox>(); }
  Vyr::GUIButton* GetBack() const { return back_.GetAs<Vyr::GUIButton>(); }
  Vyr::GUITextWidget* GetVersion() const { return version_.GetAs<Vyr::GUITextWidget>(); }
  bool IsReloadPending() const { return reloadPending_; }

 private:
  // Imports the layout for the current text size and binds, places and fills it.
  void LoadLayout();
  void BuildCombo(Combo combo, const char* name, std::initializer_list<uint8_t> sizes);
  // Event 106: the three sizes from the combos, applied.
  void ApplyInterfaceSizes();
  void ResetTutorials();
  void OnActivated(int32_t id);

  Vyr::WeakRef val_, skipLauncher_, cameraSensitivity_, cameraScreenEdge_, tutorials_, resetTutorials_;
  Vyr::WeakRef combos_[kComboCount];
  Vyr::WeakRef analytics_, fastMonsterTurn_, pingWhileTargetting_, back_, version_;
  Vyr::WeakRef openCombo_;
  bool reloadPending_ = false;
};
