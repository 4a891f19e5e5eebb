/*
 * Gives the reward choice offers one common property registration, so that the classes using it
 * expose their controls to the class system in the same way.
 */
#include "game/screens/run_screens/reward_choice_window.h"

#include "dungeon/scene/sound_output.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/input_box.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map_boss_sync.h"
#include "game/rules/run/torment_instance.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/reward_layout.h"
#include "launcher/gui/gui_utils.h"

namespace DskRewardChoiceWindowShared {

// Adds a single group property, "Controls", that accepts GUIWidget objects. The second argument is
// the group index, the place where DskRewardGUI passes its CONTROLS constant; here it is a plain
// 0, so a class registered through this function needs its widget group at index 0. If the groups
// of such a class are reordered, this number has to change with them. The function is meant to be
// called with the class description being registered and uses cls without a null test. The
// property is created with new and handed to cls, and no pointer to it is kept here.
void RegisterRewardChoiceWindowProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskRewardChoiceWindowShared

// ---- the card offer

// ---- the companion offer
