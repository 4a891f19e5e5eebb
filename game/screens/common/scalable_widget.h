#pragma once
// A layout widget that passes its size on to every child; sprite children, whose size is their
// drawing scale, scale with it.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"

class DskScalableWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskScalableWidget)
 public:
  explicit DskScalableWidget(std::string name = "unnamed");

  // Every child takes the widget's size too.
  void SetSize(Vyr::Point2D<float> size) override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

 private:
  void PassSizeOn();
};
