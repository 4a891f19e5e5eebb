#pragma once
// The notice shown on the first arrival at the main menu: one button closes it, the other opens the
// invitation page of the game's community chat server in the browser.
#include <string>

#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIButton;
}

class DskDisclaimerWindow : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskDisclaimerWindow)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayout = "frames\\misc\\disclaimer_ea.proto_frm";
  static constexpr int32_t kExitEventId = 101;
  static constexpr int32_t kCommunityEventId = 102;

  explicit DskDisclaimerWindow(std::string name = "unnamed");
  ~DskDisclaimerWindow() override;

  // Imports the layout and binds the two buttons, made as placeholders when the layout lacks them.
  void Build(const std::string& frameFile);
  // The exit button closes the window and lets the event go on; the community button opens the
  // invitation page and keeps the event.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetExitButton() const { return exit_; }
  Vyr::GUIButton* GetCommunityButton() const { return community_; }

  // The invitation page: the configured community link, read when the window is made; empty unless
  // configured, and then the community button is not shown.
  const std::string& GetInviteAddress() const { return invite_; }
  // Opens the page and marks this frame's input as used. An empty address only logs a warning.
  void OpenInvitePage();

 private:
  void DropButtons();

  std::string invite_;
  Vyr::GUIButton* community_ = nullptr;  // one reference each
  Vyr::GUIButton* exit_ = nullptr;
};
