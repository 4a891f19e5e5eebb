#pragma once
// The confirmation window that keeps a new display setting or, after eight seconds or on "btnNo",
// restores the saved one.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

class OrvWindowResolutionConfirm : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowResolutionConfirm)
 public:
  static constexpr const char* kFrameFile = "frames\\confirm_resolution.proto_frm";
  static constexpr float kCountdown = 8.0f;
  // Below this the countdown has run out and is not counted any more.
  static constexpr float kExpired = -999.0f;
  enum EventId : int32_t { ID_NO = 1, ID_YES = 2 };

  explicit OrvWindowResolutionConfirm(std::string name = "unnamed");
  ~OrvWindowResolutionConfirm() override;

  // A new window named "Confirm Resolution", counting; the caller swaps it in.
  static OrvWindowResolutionConfirm* Open();

  void RefreshText();
  // Reads the saved settings back and shows them everywhere.
  void Revert();
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  bool Import(int type, const std::string& path) override;

  float GetRemaining() const { return remaining_; }
  int32_t GetShownSeconds() const { return shown_; }
  Vyr::GUITextWidget* GetRevertingLabel() const { return reverting_; }
  Vyr::GUIButton* GetYesButton() const { return yes_; }
  Vyr::GUIButton* GetNoButton() const { return no_; }

 private:
  // Loads the saved settings back and applies them; the windows that show them follow.
  void RestoreSavedMode();
  void ResetCountdown();

  float remaining_ = kCountdown;
  int32_t shown_ = 8;
  // Owned by the frame's child groups.
  Vyr::GUITextWidget* reverting_ = nullptr;
  Vyr::GUIButton* yes_ = nullptr;
  Vyr::GUIButton* no_ = nullptr;
};
