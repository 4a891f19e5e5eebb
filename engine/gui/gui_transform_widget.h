#pragma once
// A container whose children are drawn through a 2D transform of their own: translation, scale,
// rotation about its centre, shears and a taper. Input and hover do not follow the transform.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class GUITransformWidget : public GUIWidget {
  VYR_DECLARE_CLASS(GUITransformWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit GUITransformWidget(std::string name = "unnamed");

  bool Serialize(ObjectSerializator* serializator) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  Point2D<float> translation{0, 0};
  Point2D<float> scale{1, 1};
  // x: horizontal shear angle, y: vertical shear angle, radians.
  Point2D<float> skew{0, 0};
  float taper = 1;
  float rotation = 0;
  bool taperRight = false;
};

}  // namespace Vyr
