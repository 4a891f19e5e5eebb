/*
 * Fills one outfit cell from its widget file, then adapts the loaded children to the outfit's
 * state. Both show methods load the file first, because the steps after it find the portrait, name
 * and rarity by child name. An unlocked outfit gets its localized name and rarity, while a locked
 * one keeps the same portrait in black with a placeholder name and no rarity.
 */
#include "game/screens/almanac/almanac_outfit_widget.h"

#include <utility>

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
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacContent;
using namespace DskAlmanacCosmeticsWidgetShared;

namespace {
// The returned pointer carries a reference that the caller must take over, which both show methods
// do with AdoptRef.
DskCharacterWidget* ShowOutfitAnim(Vyr::GUIWidget* item, DskCharacterLook* outfit) {
  auto* anim = GetWidgetOrCreate<DskCharacterWidget>(item, "Anim", "DskCharacterWidget");
  anim->SetAnimObjPath(outfit->animObj);
  return anim;
}
}  // namespace

VYR_CLASS(DskAlmanacOutfitWidget, Vyr::GUIWidget)

DskAlmanacOutfitWidget::DskAlmanacOutfitWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacOutfitWidget::~DskAlmanacOutfitWidget() = default;

void DskAlmanacOutfitWidget::LoadWidgetFile() { DskAlmanacContent::LoadWidgetFile(this, kFile); }

// Meant to run once per widget, with a non-null outfit: a second call would load the file's
// children again beside the ones already there.
void DskAlmanacOutfitWidget::ShowUnlocked(DskCharacterLook* outfit) {
  LoadWidgetFile();
  Vyr::StrongRef<DskCharacterWidget> anim = Vyr::AdoptRef(ShowOutfitAnim(this, outfit));
  // The text key is built from the outfit's name, so an outfit named "red" reads
  // "outfit_red_name".
  SetChildLabel(this, "Name", OrvLocalizedText("outfit_" + outfit->GetName() + "_name"));
  SetRarityLabel(this, "Rarity", outfit->rarity, "");
}

void DskAlmanacOutfitWidget::ShowLocked(DskCharacterLook* outfit) {
  LoadWidgetFile();
  Vyr::StrongRef<DskCharacterWidget> anim = Vyr::AdoptRef(ShowOutfitAnim(this, outfit));
  // The portrait is set up exactly as for an unlocked outfit; this state alone makes the
  // difference.
  anim->currentState = DskCharacterWidget::STATE_BLACK;
  SetChildLabel(this, "Name", "???");
  RemoveChild(this, "Rarity");
}
