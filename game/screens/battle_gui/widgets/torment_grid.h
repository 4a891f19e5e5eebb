#pragma once
// A hero's torment icons in a grid; once there are so many that the grid has shrunk them well below
// the room an icon should have, one combined icon stands for all of them and lists them in its
// tooltip.
#include <string>

#include "engine/core/dyn_group.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "launcher/gui/widget_grid.h"

class DskCharacterInstanceBase;

class DskTormentGrid : public OrvWidgetGrid {
  VYR_DECLARE_CLASS(DskTormentGrid)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { ITEMS = 0, SECOND = 1, COMBINED_ICON = 2 };
  static constexpr uint32_t kComboSprite = 816;
  // The room an icon should have, as a share of the lesser of "Max item size" and the height.
  static constexpr float kCombineShare = 0.8f;

  explicit DskTormentGrid(std::string name = "unnamed");
  ~DskTormentGrid() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  Vyr::Point2D<float> GetContentSize() override;

  // Replaces the icons with the hero's run torments followed by its battle torments.
  void ShowTormentsOf(DskCharacterInstanceBase* hero, int32_t tooltipMode);

  // Where the combined icon sits inside the grid by the horizontal alignment.
  Vyr::Point3D<float> GetCombinedIconOffset();
  bool IsCombined() const { return combined_; }
  DskTormentWidget* GetCombinedIcon() const { return combinedIcon_.Get(); }

 private:
  bool combined_ = false;
  Vyr::SingleObjectDynGroup<DskTormentWidget> combinedIcon_;
};
