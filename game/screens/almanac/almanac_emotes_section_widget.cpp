/*
 * Turns the loaded emoticons into a grid of cells. CollectGroup filters, sorts and marks the
 * emotes without touching a widget; the group constructor then loads the layout, binds the grid,
 * sets the heading and has Fill make one cell per entry. With the two steps apart, the data can be
 * gathered earlier than the widgets, while the bool constructor runs both in one go.
 */
#include "game/screens/almanac/almanac_emotes_section_widget.h"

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
#include "game/screens/almanac/almanac_emote_widget.h"
#include "game/screens/almanac/almanac_gui.h"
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

VYR_CLASS(DskAlmanacEmotesSectionWidget, Vyr::GUIWidget)

DskAlmanacEmotesSectionWidget::DskAlmanacEmotesSectionWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

// CollectGroup is static, so it can run here before the object is constructed.
DskAlmanacEmotesSectionWidget::DskAlmanacEmotesSectionWidget(bool battle)
    : DskAlmanacEmotesSectionWidget(CollectGroup(battle)) {}

DskAlmanacEmotesSectionWidget::DskAlmanacEmotesSectionWidget(const DskAlmanacEmoteGroup& group)
    : Vyr::GUIWidget("Emotes") {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  // Bound before Fill, which uses grid_ without a check. The constructor that takes a name leaves
  // grid_ null.
  grid_ = Vyr::AdoptRef(GridChild(this));
  SetChildLabel(this, "sep", OrvLocalizedText(group.battle ? "dungeon_disp_name" : "universal_disp_name"));
  Fill(group);
}

DskAlmanacEmotesSectionWidget::~DskAlmanacEmotesSectionWidget() = default;

// Without a manager the group comes back empty, and the section then shows just its heading.
DskAlmanacEmoteGroup DskAlmanacEmotesSectionWidget::CollectGroup(bool battle) {
  std::vector<DskEmoticonClass*> emotes;
  if (DskEmoticonManager* manager = DskEmoticonManager::Instance())
    for (DskEmoticonClass* emote : manager->Emoticons().Members())
      if (emote && emote->isBattle == battle) emotes.push_back(emote);
  // Highest rarity first. Shown keeps this order while it drops entries. Emotes of equal rarity
  // come in no guaranteed order, since std::sort isn't stable.
  SortByRarity(emotes);
  return {battle, Shown(emotes, EMOTE_UNLOCK)};
}

// Adds to whatever the grid already holds; nothing is cleared first.
void DskAlmanacEmotesSectionWidget::Fill(const DskAlmanacEmoteGroup& group) {
  for (const auto& [emote, unlocked] : group.emotes) {
    Vyr::StrongRef<DskAlmanacEmoteWidget> item(new DskAlmanacEmoteWidget("Emote"));
    if (unlocked)
      item->ShowUnlocked(emote);
    else
      item->ShowLocked(emote);
    grid_->InsertObject(item.Get(), WIDGETS, 1);
  }
  // Comes last because the height is taken from the filled grid.
  SizeTo(this, grid_.Get(), GridHeight(grid_.Get()), 70, 70);
}
