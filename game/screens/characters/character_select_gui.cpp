/*
 * Gives the character select screens null-tolerant access to two singletons, the app and the
 * navigator. Screens enter and leave the app through the first two helpers, and a finished
 * transition goes to the navigator through the third. When the singleton does not exist, each
 * helper does nothing and reports nothing, so callers cannot tell that a request was dropped.
 */
#include "game/screens/characters/character_select_gui.h"

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_details_single_frame.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/pause_window.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/run_screens/run_screens_edges.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"

namespace DskCharacterSelectGuiShared {

void InsertIntoApp(Vyr::AppObject* screen) {
  // A null screen is ignored here, so a caller may pass the result of a failed creation straight
  // in.
  if (OrvApp* app = OrvApp::Instance(); app && screen) app->InsertObject(screen);
}

void RemoveFromApp(Vyr::Object* screen) {
  // Unlike InsertIntoApp, this passes the screen on without checking it, so the caller has to
  // supply a real one.
  if (OrvApp* app = OrvApp::Instance()) app->RemoveObject(screen, Vyr::VYR_GROUP_MULTIPLE);
}

void Queue(DskGUIScreenTransition* transition) {
  // Callers pass a transition fresh from new. Holding it here means that one no navigator takes is
  // released on return, together with whatever its callbacks captured. For the same reason a
  // caller sets the callbacks and the fade before queueing and does not touch the transition
  // afterwards.
  Vyr::StrongRef<DskGUIScreenTransition> held(transition);
  if (DskGUINavigator* navigator = DskGUINavigator::Instance()) navigator->QueueTransition(transition);
}

}  // namespace DskCharacterSelectGuiShared

// The interface has nothing but pure virtual methods, so its registration is all there is to
// implement; the behaviour comes from the screens that derive from it.
VYR_IMPLEMENT_INTERFACE(ICharacterSelectGUI, "ICharacterSelectGUI", nullptr)

// ---- base

// ---- single player
