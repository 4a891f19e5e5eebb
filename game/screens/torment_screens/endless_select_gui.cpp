/*
 * Gives the events of the modifier choice their identities and holds two helpers, one registering
 * the Controls group and one reaching the input state.
 */
#include "game/screens/torment_screens/endless_select_gui.h"

#include "dungeon/scene/sound_output.h"
#include "engine/core/property.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_look.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/endless.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"

namespace DskEndlessSelectGuiShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// Returns a reference, so a field written through it changes the root's state and not a copy.
Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

}  // namespace DskEndlessSelectGuiShared

// Serves only as an address: the constructor hands &kKind to the base event, so kinds are told
// apart by pointer. The value 0 is the same for all three events and carries no meaning. Because
// the address is taken, the member needs exactly one definition in the program, which is why it
// stands here and not in the header.
const char DskEndlessEventModifierChosen::kKind = 0;

const char DskEndlessEventSelectionClosed::kKind = 0;

const char DskEndlessEventWidgetClicked::kKind = 0;

// ---- card

// ---- screen
