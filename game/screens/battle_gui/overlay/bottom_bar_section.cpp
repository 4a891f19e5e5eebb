/*
 * Exposes the child widgets of a bar section or heart gauge as a property group named "Controls".
 * It is a free function that takes the class being registered, so separate widget classes can
 * offer the same group without a common base of their own.
 */
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"

#include "engine/core/property.h"
#include "engine/gui/widget.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/edges/communication_events.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace DskBottomBarSectionShared {

// Meant to be called from a class's own property registration. Each call creates a new group
// property, so one call per class is enough. The class passed in must have the WIDGETS group of
// Vyr::GUIWidget, because the property refers to its members by that group number.
void RegisterSectionProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskBottomBarSectionShared

// ---- heart

// ---- section
