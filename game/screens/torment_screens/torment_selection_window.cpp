#include "game/screens/torment_screens/torment_selection_window.h"

#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/gui/frame.h"
#include "engine/gui/inner_frame.h"
#include "engine/gui/rectangle_widget.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/sprite_widget.h"
#include "engine/gui/text_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/torments.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

namespace DskTormentSelectionWindowShared {

void RegisterTormentSelectionWindowProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

void SetLabelText(Vyr::GUITextWidget* label, const std::string& text) {
  label->SetUseTable(false);
  label->SetLabel(text);
}

}  // namespace DskTormentSelectionWindowShared

const char DskTormentEventChosen::kKind = 0;

const char DskTormentEventSavePreset::kKind = 0;

// ---- row

// ---- window
