/*
 * Declares the almanac's widget for one outfit, which names its own layout file and has separate
 * calls for showing a look as unlocked or as locked.
 */
#pragma once
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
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
