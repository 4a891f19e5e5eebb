#pragma once
// One outfit of the almanac's outfit grid: its portrait and rarity when unlocked, a silhouette when
// locked.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCharacterLook;

class DskAlmanacOutfitWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacOutfitWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_outfit_item_widget.vyr";
  explicit DskAlmanacOutfitWidget(std::string name = "unnamed");
  ~DskAlmanacOutfitWidget() override;
  void LoadWidgetFile();
  void ShowUnlocked(DskCharacterLook* outfit);
  void ShowLocked(DskCharacterLook* outfit);
};
