/*
 * Holds the two definitions shared by the location column and its helpers: inserting a child with
 * a logged warning on failure, and the tag that identifies an option's choice.
 */
#include "game/screens/artifact_screens/location_widgets.h"

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/drawer.h"
#include "engine/gui/widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "dungeon/gui/scoped_sprite_info.h"
#include "game/rules/run/location_action_type.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/artifact_screens/location_text_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/run/location_screen_state.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/item_tooltips.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"

namespace DskLocationWidgetsShared {

// A refused insertion is logged and otherwise swallowed. The caller gets no result, so SetLocation
// carries on laying out a child that has no place in the tree.
void InsertChild(Vyr::Object* parent, Vyr::Object* child) {
  if (parent->InsertObject(child, Vyr::GUIWidget::WIDGETS, 1) == Vyr::VYR_GROUP_NONE)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
}

}  // namespace DskLocationWidgetsShared

// The address is the event's identity, compared as a pointer with event->kind; the value 0 is not
// read for this. The header's extern declaration must be seen first, since a const at namespace
// scope otherwise has internal linkage and other files would fail to link against it.
const char DskLocationEventOptionChosen = 0;
