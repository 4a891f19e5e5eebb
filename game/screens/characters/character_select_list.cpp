/*
 * Defines the identities of the list's two events and the rule for which heroes may start a run.
 */
#include "game/screens/characters/character_select_list.h"

#include <ctime>

#include "engine/core/log_fail.h"
#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/rules/run/character_instance_base.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "launcher/core/date_time.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

// Events are told apart by the address of these objects, not by their value, so both can be zero.
const char DskCharacterSelectedEvent = 0;
const char DskCharacterListCheckboxEvent = 0;

// Null is tested first and gives false. A hero with pending 0 passes, unless earlierEndless is
// set.
bool DskIsHeroUsable(DskCharacterInstanceBase* hero) {
  return hero && hero->locationState.pending == 0 && !hero->earlierEndless;
}

// ---- item

// ---- list
