#pragma once
// A framed panel inside a window; its look and per-frame hook belong to the current drawer.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class GUIInnerFrame : public GUIWidget {
  VYR_DECLARE_CLASS(GUIInnerFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit GUIInnerFrame(std::string name = "unnamed");

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  Color GetColor() const { return colour; }
  void SetColor(Color c) { colour = c; }

  Color colour{0xFFFFFFFFu};
};

}  // namespace Vyr
