#include "game/screens/torment_screens/endless_select_gui.h"

#include "dungeon/scene/sound_output.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/sprite_widget.h"
#include "engine/gui/text_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/character_instance.h"
#include "game/rules/run/endless.h"
#include "game/rules/run/torments.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"

namespace DskEndlessSelectGuiShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

}  // namespace DskEndlessSelectGuiShared

const char DskEndlessEventModifierChosen::kKind = 0;

const char DskEndlessEventSelectionClosed::kKind = 0;

const char DskEndlessEventWidgetClicked::kKind = 0;

// ---- card

// ---- screen
