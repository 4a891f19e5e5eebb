#include "game/screens/coop_screens/disconnect_display.h"

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/gui/gui_utils.h"

// Only the co-op screens' widget is made: no factories.
VYR_CLASS(DskDisconnectDisplay, Vyr::GUIFrame)
