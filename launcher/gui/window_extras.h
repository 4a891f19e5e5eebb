#pragma once
// The extras window: one check box per lighting peripheral make. OK stores the three flags and
// starts the lighting of a make switched on that does not run yet.
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUICheckbox;
}

class OrvWindowExtras : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowExtras)
 public:
  static constexpr const char* kFrameFile = "frames\\wnd_extras.proto_frm";
  enum Make : int { RAZER, LOGITECH, STEELSERIES, kMakeCount };

  explicit OrvWindowExtras(std::string name = "unnamed");
  ~OrvWindowExtras() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Stores the flags of the boxes present and starts what was switched on.
  void Apply();
  Vyr::GUICheckbox* GetBox(Make make) const;

 private:
  Vyr::WeakRef boxes_[kMakeCount];
};
