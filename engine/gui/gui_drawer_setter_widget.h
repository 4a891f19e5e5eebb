#pragma once
// A container whose subtree is updated and drawn with a drawer of its own choosing.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class IGUIDrawer;

class GUIDrawerSetterWidget : public GUIWidget {
  VYR_DECLARE_CLASS(GUIDrawerSetterWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit GUIDrawerSetterWidget(std::string name = "unnamed", Point3D<float> position = {300, 200, 0},
                                 uint8_t eventId = 1, bool useTable = false);
  ~GUIDrawerSetterWidget() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  // The drawer of that class name becomes the custom drawer; an empty name drops it and makes the
  // drawer that was current before the last switch current again.
  void SetCustomDrawer(const std::string& name);
  std::string GetCustomDrawer() const { return customDrawerName_; }
  IGUIDrawer* GetCustomDrawerObject() const { return customDrawer_; }
  // Switch to the custom drawer (remembering the current one) and back.
  void ApplyCustomDrawer();
  void RestoreDrawer();

 private:
  void SetCustomDrawerObject(IGUIDrawer* drawer);
  void SetRememberedDrawer(IGUIDrawer* drawer);

  IGUIDrawer* remembered_ = nullptr;  // one reference held
  std::string customDrawerName_;
  IGUIDrawer* customDrawer_ = nullptr;  // one reference held
};

}  // namespace Vyr
