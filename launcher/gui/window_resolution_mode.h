#pragma once
// The display-mode dialog: window, full screen or borderless, applied at once.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr

class OrvWindowResolutionMode : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowResolutionMode> {
  VYR_DECLARE_CLASS(OrvWindowResolutionMode)
 public:
  static constexpr const char* kFrameFile = "frames\\graphics_mode_dialog.proto_frm";
  // The buttons' event ids are the window modes they choose.
  enum EventId : int32_t { ID_WINDOW = 0, ID_FULLSCREEN = 1, ID_BORDERLESS = 2, ID_CLOSE = 100 };

  explicit OrvWindowResolutionMode(std::string name = "unnamed");
  ~OrvWindowResolutionMode() override;

  // Shows the current mode's button pressed.
  void RefreshButtons();
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // The button of window mode 0, 1 or 2, or null.
  Vyr::GUIButton* GetModeButton(int mode) const;

 private:
  Vyr::WeakRef buttons_[3];
};
