/*
 * Builds a right-aligned strip of small avatar icons, one per call to AddPlayerIcon. The
 * constructor fixes the grid's size, alignment and cell size, so AddPlayerIcon just loads an icon
 * widget, fills in its image and tooltip and inserts it, leaving the placement to the grid base
 * class.
 */
#include "game/screens/artifact_screens/location_option_player_icons.h"

#include <utility>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action_type.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/run/location_screen_state.h"
#include "game/screens/artifact_screens/location_text_helpers.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/item_tooltips.h"
#include "launcher/gui/localized_text.h"

VYR_CLASS(DskLocationOptionPlayerIcons, OrvWidgetGrid)

DskLocationOptionPlayerIcons::DskLocationOptionPlayerIcons(std::string name)
    : OrvWidgetGrid(std::move(name), {0, 0, 0}, 250, 250) {
  // Three 32-wide cells with 4 between them take 3 * 32 + 2 * 4 = 104 of the 120 width, while a
  // fourth would need 140.
  SetSize({120, 34});
  SetDirection(ROWS_FIRST);
  SetHorizontalAlignment(2);
  SetVerticalAlignment(1);
  SetSpacing(4, 4);
  // Equal minimum and maximum pin the cells at 32 whatever the number of icons.
  SetMinCellSize(32);
  SetMaxCellSize(32);
}

void DskLocationOptionPlayerIcons::AddPlayerIcon(Vyr::Texture* texture, uint32_t spriteId,
                                                 const std::string& playerName) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kIconFile, true));
  Vyr::StrongRef<Vyr::GUIWidget> icon = Vyr::AdoptRef(DskGUIHelpers::LoadWidgetFromFile(file.Get()));
  if (!icon) icon = new Vyr::GUIWidget("player_icon");
  auto* image =
      Vyr::Cast<Vyr::GUISpriteWidget>(icon->FindObjectByPath("button/image", '/', Vyr::GUISpriteWidget::StaticClass()));
  if (image) {
    image->SetTexture(texture);
    image->SetSpriteId(spriteId);
  }
  icon->SetTooltipText(playerName);
  InsertObject(icon.Get(), WIDGETS, 1);
}
