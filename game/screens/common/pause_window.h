#pragma once
// The pause menu over the current screen: the player's avatar, awards, options, leaving or
// abandoning the run, quitting and resuming. The screen that opens it decides whether abandoning is
// allowed.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}
class OrvAvatarButton;

class DskPauseWindow : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskPauseWindow)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayout = "frames\\pause_menu\\pause_menu.proto_frm";
  static constexpr const char* kName = "Dsk Pause";
  enum EventId : int32_t { AVATAR = 0, AWARDS = 1, OPTIONS = 2, ABANDON = 3, LEAVE = 4, EXIT = 5, RESUME = 6 };
  // The feedback tab stays out this long after each frame of the window.
  static constexpr float kFeedbackShownTime = 1.0f;
  static constexpr float kLeaveFade = 0.6f;

  explicit DskPauseWindow(bool abandonAllowed = true);
  // Factories: any given name builds a window that allows abandoning.
  explicit DskPauseWindow(std::string name);
  ~DskPauseWindow() override;

  void Build(bool abandonAllowed);
  // Binds the seven controls by path (a missing one becomes a detached placeholder that never sends
  // its event), gives them their ids and enables the abandon button as told.
  void BindButtons(bool abandonAllowed);
  // The confirmed retirement of the common overlay's hero: its run is closed and the run summary
  // follows; the window closes in any case.
  void RetireCharacter();

  // The feedback tab kept out, the resume button's pad label and pressed look; the pad's Start
  // resumes while the mouse input is not taken.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // The button of the id, or null for the avatar, which is no button.
  Vyr::GUIButton* GetButton(EventId id) const;
  // Any of the seven controls.
  Vyr::GUIWidget* GetControl(EventId id) const;
  OrvAvatarButton* GetAvatarButton() const { return avatar_.Get(); }

 private:
  void OpenRetirePrompt(int32_t mode);
  // To the main menu: the screens give way to the town and a new main menu.
  void Leave();
  // Imports the layout for the current interface size; the window keeps its own name.
  void ImportLayout();

  Vyr::StrongRef<OrvAvatarButton> avatar_;
  // Indexed by event id; the avatar's slot stays empty.
  Vyr::StrongRef<Vyr::GUIButton> buttons_[7];
};
