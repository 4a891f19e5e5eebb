#pragma once
// The almanac cosmetics section's grid of one hero class's outfits, sorted by rarity, with locked ones
// as silhouettes and hidden or locked seasonal ones left out.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"

class DskCharacterClass;
class OrvWidgetGrid;

class DskAlmanacOutfitsSectionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacOutfitsSectionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_outfit_section_widget.vyr";
  explicit DskAlmanacOutfitsSectionWidget(std::string name = "unnamed");
  explicit DskAlmanacOutfitsSectionWidget(DskCharacterClass* heroClass);
  explicit DskAlmanacOutfitsSectionWidget(const DskAlmanacOutfitGroup& group);
  ~DskAlmanacOutfitsSectionWidget() override;
  // The class's outfits sorted by rarity with unlock states, hidden and locked seasonal ones left out.
  static DskAlmanacOutfitGroup CollectGroup(const DskCharacterClass* heroClass);
  OrvWidgetGrid* GetGrid() const { return grid_.Get(); }

 private:
  Vyr::StrongRef<OrvWidgetGrid> grid_;
};
