/*
 * Registers the widget group that the rewards widgets expose as "Controls" and loads their widget
 * files, with a warning in the log when a file cannot be opened.
 */
#include "game/screens/run_screens/rewards_summary_frame.h"

#include <string>

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/reward_option.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/run_screens/reward_gui.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace DskRewardsSummaryFrameShared {

// Maps the property name "Controls" to the WIDGETS group, with GUIWidget as the member class.
void RegisterRewardsSummaryFrameProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// The result is whatever OpenWidgetFile returns, so it is null when the file cannot be opened. A
// caller must test it before use; the logged warning is the only other sign of the failure.
Vyr::GUIWidget* LoadFromPackages(const std::string& path) {
  Vyr::GUIWidget* widget = DskGUIHelpers::OpenWidgetFile(path);
  if (!widget)
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", path.c_str());
  return widget;
}

}  // namespace DskRewardsSummaryFrameShared

// ---- a row

// ---- the frame
