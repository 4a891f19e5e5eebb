#pragma once
// Two small layout widgets: one that passes its size on to every child (sprite children, whose size
// is their drawing scale, scale with it), and a row that places its children left to right and shares
// the width the fixed children leave among the first kind.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskHorizontalLayout : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskHorizontalLayout)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskHorizontalLayout(std::string name = "unnamed");

  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  void SetSize(Vyr::Point2D<float> size) override;

  // Children left to right as tall as the layout; the scalable ones share the width the others leave
  // (none when they leave none), the others keep their widths.
  void Arrange();
};

namespace DskHorizontalLayoutShared {

void RegisterChildren(Vyr::CppClass* cls);
std::vector<Vyr::GUIWidget*> Children(Vyr::GUIWidget& owner);

}  // namespace DskHorizontalLayoutShared
