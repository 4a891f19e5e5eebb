#pragma once
// The launcher's profile window: it asks for a name to create a profile, create a beta profile or
// rename one, and shows a broken name rule as a short-lived red warning under the name box.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUIInputbox;
class GUITextWidget;
}  // namespace Vyr
class OrvProfile;

class OrvWindowProfile : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowProfile)
 public:
  static constexpr const char* kFrameFile = "frames\\profile.proto_frm";
  enum Mode : int { MODE_NEW = 0, MODE_NEW_BETA = 1, MODE_RENAME = 2 };
  enum Events : int32_t { EV_CANCEL = 1, EV_OK = 2, EV_NAME = 3 };
  static constexpr uint32_t kMaxNameLength = 16;
  static constexpr float kWarningSeconds = 4.0f;
  static constexpr uint32_t kWarningColour = 0xFFFF4040u;

  explicit OrvWindowProfile(std::string name = "unnamed");
  ~OrvWindowProfile() override;

  void Setup(int mode, OrvProfile* profile, Vyr::Object* listener);
  void Confirm();
  void ShowWarning(const std::string& stringId, float seconds);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  using GUIFrame::Import;
  bool Import(int type, const std::string& path) override;

  int GetMode() const { return mode_; }
  float GetWarningTimer() const { return warningTimer_; }
  Vyr::GUIInputbox* GetNameBox() const { return nameBox_; }
  Vyr::GUITextWidget* GetMessage() const { return message_; }
  // The warning label, or null.
  Vyr::GUITextWidget* GetWarning();

 private:
  void ClearControls();
  void RemoveWarning();
  void Finish();

  int mode_ = MODE_NEW;
  Vyr::WeakRef profile_;
  Vyr::Object* listener_ = nullptr;  // one reference held
  float warningTimer_ = -1;
  Vyr::GUIButton* cancel_ = nullptr;  // no references: the frame's children own them
  Vyr::GUIButton* ok_ = nullptr;
  Vyr::GUITextWidget* message_ = nullptr;
  Vyr::GUIInputbox* nameBox_ = nullptr;
};
