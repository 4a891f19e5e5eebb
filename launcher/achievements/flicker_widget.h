#pragma once
// Makes its sprite children flicker: their alpha follows a noise over time.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class OrvFlickerWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvFlickerWidget)
 public:
  explicit OrvFlickerWidget(std::string name = "unnamed");
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The alpha at that time and phase, 0 to 255.
  static uint32_t AlphaAt(float time, float phase);

  float time = 0;
  float phase = 0;
  uint32_t colour = 0xFFFFFFFFu;
};
