#pragma once
// The bar's fill: the sprite cut at `fillWidth` from the left.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_sprite_widget.h"

class DskUnlockBarFill : public Vyr::GUISpriteWidget {
  VYR_DECLARE_CLASS(DskUnlockBarFill)
 public:
  explicit DskUnlockBarFill(std::string name = "unnamed");
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  float fillWidth = 0;
  float fullWidth = 100.0f;
};
