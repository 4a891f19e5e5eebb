#pragma once
// Draws its children in greyscale while `shaded` is set and the device has shaders.
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class OrvShadingWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvShadingWidget)
 public:
  explicit OrvShadingWidget(std::string name = "unnamed");
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  bool shaded = false;
};
