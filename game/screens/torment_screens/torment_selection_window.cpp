/*
 * Holds what the torment selection's widgets share: the registration of their child group, a
 * helper that puts finished text into a label, and the storage that gives the two window events
 * their identity.
 */
#include "game/screens/torment_screens/torment_selection_window.h"

#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

namespace DskTormentSelectionWindowShared {

// The row class passes this function to its class registration, which makes its child widgets
// known as the group "Controls".
void RegisterTormentSelectionWindowProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

void SetLabelText(Vyr::GUITextWidget* label, const std::string& text) {
  // The text is already final, a localized name or a number such as "3", so the string table is
  // switched off before the label is set.
  label->SetUseTable(false);
  label->SetLabel(text);
}

}  // namespace DskTormentSelectionWindowShared

// Each event type needs its own definition: both hold 0, but receivers compare the address, and
// that differs.
const char DskTormentEventChosen::kKind = 0;

const char DskTormentEventSavePreset::kKind = 0;

// ---- row

// ---- window
