#pragma once
// A GUI widget that shows one hierarchy as a live figure: character previews in frames and editor
// panels. It updates the figure at an adjustable speed, turns it with the mouse wheel, draws its
// three passes inside its own rectangle and can play a mover named by class on it; a colorizer tints
// and flashes the figure when it is loaded.
#include <memory>
#include <string>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {

class HierHierarchy;
class HierMover;
class HierMoverColorizer;

class HierHierarchyWidget : public GUIWidget {
  VYR_DECLARE_CLASS(HierHierarchyWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  // The direction a new preview faces.
  static constexpr uint8_t kStartDirection = 8;

  explicit HierHierarchyWidget(std::string name = "unnamed");
  ~HierHierarchyWidget() override;

  bool Serialize(ObjectSerializator* serializator) override;
  int UpdateWidget(VyrTime dt, Point3D<float> offset) override;
  int RenderWidget(VyrTime dt, Point3D<float> offset, int param) override;

  // Loads the hierarchy of that file and makes a new figure of it facing direction 8.
  void SetHierarchyPath(const std::string& path);
  const std::string& GetHierarchyPath() const { return hierarchy_path; }
  // Replaces the played mover by a new one of that class; a name that names no mover class is
  // cleared with a warning.
  void SetMoverName(const std::string& name);
  const std::string& GetMoverName() const { return mover_name; }
  // The figure's requested direction (0 without a figure).
  int32_t GetDirection() const;
  void SetDirection(int32_t direction);
  void SetColor(Color value);
  void SetColorizeColor(Color value);

  HierHierarchyInstance* GetInstance() const { return instance.get(); }
  HierHierarchy* GetHierarchy() const { return hierarchy; }
  HierMover* GetNamedMover() const;
  HierMoverColorizer* GetColorizer() const { return colorizer; }

  Color color{0xFFFFFFFFu};
  Color colorize_color{0x00FF0000u};
  float idle_speed = 1.0f;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  bool mouse_rotate = true;

 private:
  // A mover of the named class made by its default factory, or null when the name names no concrete
  // mover class.
  HierMover* CreateNamedMover() const;
  // Replaces the figure by a new one of the path's hierarchy, which the widget then holds; false
  // when the path gives none.
  bool MakeFigure();
  // Puts the colorizer first in the figure's mover list, made on first use.
  void AttachColorizer();
  // A new figure of the hierarchy facing `direction`, with the named mover and the colorizer as a
  // load gives them.
  void Rebuild(uint8_t direction);

  std::unique_ptr<HierHierarchyInstance> instance;
  HierHierarchy* hierarchy = nullptr;       // one reference
  HierMoverColorizer* colorizer = nullptr;  // one reference
  WeakRef named_mover;                      // held by the figure's mover list only
  std::string hierarchy_path;
  std::string mover_name;
};

}  // namespace Vyr
