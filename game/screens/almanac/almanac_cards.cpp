/*
 * Defines the identity of the sort-button event and makes the cards section as a plain widget, so
 * that callers need not know its class.
 */
#include "game/screens/almanac/almanac_cards.h"

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_cards_widget.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/almanac/card_sort.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/scrollable_widget_card_grid.h"
#include "launcher/gui/gui_utils.h"

// Only the address matters: senders put it in an event's kind and receivers compare the pointer,
// so the value 0 is never read. The extern declaration in the header gives this const external
// linkage; without it each source file would have its own copy and the comparison would fail.
const char DskAlmanacEventSortButton = 0;

Vyr::GUIWidget* DskAlmanacContent::BuildCardsSection(const DskAlmanacCardLists& lists, DskCharacterClass* heroClass) {
  // The position and size are the shared ones of a section's area, which the widget passes on to
  // each grid it makes.
  auto* cards = new DskAlmanacCardsWidget(lists, heroClass, kSectionAreaPosition, kSectionAreaSize);
  // This count belongs to the caller, who has to adopt or release it.
  cards->AddRef();
  return cards;
}
