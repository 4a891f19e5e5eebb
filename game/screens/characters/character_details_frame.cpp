/*
 * Sets up two things the details panels share: the property that exposes a panel's child widgets,
 * and the storage behind the two events its buttons send. The single-player panel passes the
 * registration function to its class macro, while the events are used through their addresses.
 */
#include "game/screens/characters/character_details_frame.h"

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/screens/common/companion_select_screen_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/companion_select_screen_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/gui/gui_utils.h"

namespace DskCharacterDetailsFrameShared {

// Has the signature the class macro expects of a registration callback, so a panel class can pass
// its address instead of writing its own.
void RegisterCharacterDetailsFrameProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskCharacterDetailsFrameShared

// Both constants hold 0, so only their addresses tell the events apart and comparing values would
// match either one. The extern declarations in the header give these const objects external
// linkage; without them each would be private to its translation unit.
const char DskShowCharacterDetailsEvent = 0;
const char DskRetireCharacterRequestedEvent = 0;

// ---- base

// ---- single player

// ---- co-op
