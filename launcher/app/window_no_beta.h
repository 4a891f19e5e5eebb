#pragma once
// The window that says there is no beta of the product, with a button that closes it.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

class OrvWindowNoBeta : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowNoBeta)
 public:
  static constexpr const char* kFrameFile = "frames\\no_beta.proto_frm";
  // The frame's closing button.
  static constexpr const char* kCloseButton = "btnClose";
  enum Events : int32_t { EV_CLOSE = 1 };

  explicit OrvWindowNoBeta(std::string name = "unnamed");
  ~OrvWindowNoBeta() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
};
