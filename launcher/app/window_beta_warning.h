#pragma once
// The warning window of a beta build, with accept and reject buttons (which both only close it for
// now).
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

class OrvWindowBetaWarning : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowBetaWarning)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\beta_warning.proto_frm";
  enum Events : int32_t { EV_REJECT = 1, EV_ACCEPT = 2 };

  explicit OrvWindowBetaWarning(std::string name = "unnamed");
  ~OrvWindowBetaWarning() override;

  void Initialize();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  using GUIFrame::Import;
  bool Import(int type, const std::string& path) override;

 private:
  Vyr::GUITextWidget* message_ = nullptr;
  Vyr::GUIButton* accept_ = nullptr;
  Vyr::GUIButton* reject_ = nullptr;
};
