/*
 * Builds one hero class's outfit section inside its constructor, from a list of outfits paired
 * with their unlock states. CollectGroup makes that list from the look manager and creates no
 * widget, so collecting can happen apart from building; the hero class constructor simply chains
 * the two. The group constructor loads the frame, adds one cell per outfit in the group's order
 * and finally sizes the section to its grid.
 */
#include "game/screens/almanac/almanac_outfits_section_widget.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_cosmetics_widget.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_outfit_widget.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacCosmetics;
using namespace DskAlmanacContent;
using namespace DskAlmanacCosmeticsWidgetShared;

VYR_CLASS(DskAlmanacOutfitsSectionWidget, Vyr::GUIWidget)

DskAlmanacOutfitsSectionWidget::DskAlmanacOutfitsSectionWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacOutfitsSectionWidget::DskAlmanacOutfitsSectionWidget(DskCharacterClass* heroClass)
    : DskAlmanacOutfitsSectionWidget(CollectGroup(heroClass)) {}

// The group's heroClass must be set, since the heading's text key starts with its utfPrefix; an
// empty outfit list is fine and leaves a heading over an empty grid.
DskAlmanacOutfitsSectionWidget::DskAlmanacOutfitsSectionWidget(const DskAlmanacOutfitGroup& group)
    : Vyr::GUIWidget("Outfits") {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  grid_ = Vyr::AdoptRef(GridChild(this));
  SetChildLabel(this, "sep", OrvLocalizedText(group.heroClass->utfPrefix + "_disp_name"));
  for (const auto& [outfit, unlocked] : group.outfits) {
    // A new widget starts without a reference, so this one is wrapped rather than adopted. The
    // local reference ends with each pass, and from then on the grid keeps the cell alive.
    Vyr::StrongRef<DskAlmanacOutfitWidget> item(new DskAlmanacOutfitWidget("Outfit"));
    if (unlocked)
      item->ShowUnlocked(outfit);
    else
      item->ShowLocked(outfit);
    grid_->InsertObject(item.Get(), WIDGETS, 1);
  }
  // Comes after the loop because the height has to be that of the filled grid.
  SizeTo(this, grid_.Get(), GridHeight(grid_.Get()), 100, 200);
}

DskAlmanacOutfitsSectionWidget::~DskAlmanacOutfitsSectionWidget() = default;

DskAlmanacOutfitGroup DskAlmanacOutfitsSectionWidget::CollectGroup(const DskCharacterClass* heroClass) {
  std::vector<DskCharacterLook*> outfits;
  // Without a manager the list stays empty, and the group still names its class.
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance())
    outfits = looks->GetLooksOfClass(heroClass->GetName());
  SortByRarity(outfits);
  // Erasing keeps the order of what remains, so the rarity sort above still holds: sorted A, B, C
  // with B hidden becomes A, C.
  std::erase_if(outfits, [](const DskCharacterLook* outfit) { return outfit->rarity == kHiddenOutfitRarity; });
  return {heroClass, Shown(outfits, OUTFIT_UNLOCK)};
}
