#pragma once
// The main menu's first "Twitch link" window: it asks for the e-mail address of the player's drops
// account, and Select is enabled only while the box holds an address.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"

class DskTwitchEmailWindow : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskTwitchEmailWindow)
 public:
  static constexpr const char* kFrameFile = "frames\\twitch\\twitch_link_1.proto_frm";
  enum ButtonId : int32_t { ABOUT = 101, BACK = 102, SELECT = 103 };
  static constexpr uint32_t kMaxEmailLength = 256;
  // The key that sends the address (virtual-key code 0x1E).
  static constexpr int kSendKey = 0x1E;

  explicit DskTwitchEmailWindow(std::string name = "unnamed");
  ~DskTwitchEmailWindow() override;

  void SetEmail(const std::string& text);
  // Select is enabled exactly while the box holds an e-mail address.
  void ValidateEmail();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIInputbox* GetInputBox() const { return inputBox_.Get(); }
  Vyr::GUIButton* GetSelectButton() const { return selectButton_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIInputbox> inputBox_;
  Vyr::StrongRef<Vyr::GUIButton> selectButton_;
};
