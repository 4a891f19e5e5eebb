#pragma once
// One emote of the almanac's emote grid: its icon and rarity when unlocked, a silhouette when locked.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskEmoticonClass;

class DskAlmanacEmoteWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacEmoteWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_emote_item_widget.vyr";
  explicit DskAlmanacEmoteWidget(std::string name = "unnamed");
  ~DskAlmanacEmoteWidget() override;
  void LoadWidgetFile();
  void ShowUnlocked(DskEmoticonClass* emote);
  void ShowLocked(DskEmoticonClass* emote);
};
