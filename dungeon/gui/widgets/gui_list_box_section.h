#pragma once
// One section of a list box: its contents, clipped to the list where the list last drew them.
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class EmwGUIListBoxSection : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUIListBoxSection)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit EmwGUIListBoxSection(std::string name = "unnamed", Vyr::Point3D<float> position = {0, 0, 0},
                                Vyr::Point2D<float> size = {250, 250});

  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // A render inside the list: the contents clipped to `clip`.
  int RenderClipped(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param, const Vyr::GUIRect& clip);

  bool IsClipValid() const { return clipValid_; }
  const Vyr::GUIRect& GetClipRect() const { return clipRect_; }
  Vyr::Point3D<float> GetLastParentPosition() const { return lastParent_; }

  // The clip of the section that holds `widget`, when the list last drew that section.
  static const Vyr::GUIRect* ClipOf(Vyr::GUIWidget* widget);

 private:
  Vyr::Point3D<float> lastParent_{0, 0, 0};
  Vyr::GUIRect clipRect_{};
  bool clipValid_ = false;
};
