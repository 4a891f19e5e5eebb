#pragma once
// A plain coloured rectangle that draws itself, the same under every drawer, then its children.
#include <cstdint>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class GUIRectWidget : public GUIWidget {
  VYR_DECLARE_CLASS(GUIRectWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit GUIRectWidget(std::string name = "unnamed");

  bool Serialize(ObjectSerializator* serializator) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  Color GetColor() const { return colour_; }
  void SetColor(Color colour) { colour_ = colour; }

 private:
  Color colour_{0xFFFFFFFFu};
};

}  // namespace Vyr
