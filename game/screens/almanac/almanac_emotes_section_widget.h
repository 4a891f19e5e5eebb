#pragma once
// The almanac cosmetics section's grid of the battle or the universal emotes, sorted by rarity, with
// locked ones as silhouettes and locked seasonal ones left out.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"

class OrvWidgetGrid;

class DskAlmanacEmotesSectionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacEmotesSectionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_emote_section_widget.vyr";
  explicit DskAlmanacEmotesSectionWidget(std::string name = "unnamed");
  explicit DskAlmanacEmotesSectionWidget(bool battle);
  explicit DskAlmanacEmotesSectionWidget(const DskAlmanacEmoteGroup& group);
  ~DskAlmanacEmotesSectionWidget() override;
  // The battle or universal emotes sorted by rarity with unlock states, locked seasonal ones left out.
  static DskAlmanacEmoteGroup CollectGroup(bool battle);
  void Fill(const DskAlmanacEmoteGroup& group);
  OrvWidgetGrid* GetGrid() const { return grid_.Get(); }

 private:
  Vyr::StrongRef<OrvWidgetGrid> grid_;
};
