/*
 * Defines the objects whose addresses serve as event kinds for the join popups; the quick-play
 * selector, for one, passes the address of its marker as the kind of the event it sends.
 */
#include "game/screens/coop_screens/join_popups.h"

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/coop_net/lobby_advanced_search.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

// The value 0 carries no meaning, since an event kind is a pointer. The extern declarations in the
// included header give these const objects external linkage; without them each would be local to
// this source file.
const char DskJoinPopupCancelEvent = 0;
const char DskJoinPopupPlayAndSearchEvent = 0;
const char DskLobbyQuickplaySelectedEvent = 0;

// ---- base

// ---- custom game and join by id

// ---- lobby entry

// ---- quick play with the lobby list
