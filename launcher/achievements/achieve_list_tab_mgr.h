#pragma once
// The row of game tabs: its children clipped to its rectangle.
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class OrvAchieveListTabMgr : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvAchieveListTabMgr)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit OrvAchieveListTabMgr(std::string name = "unnamed");
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
};
