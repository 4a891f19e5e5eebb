/*
 * Holds the small pieces that the profile windows share: registration of their child widgets as a
 * property group, one save call with fixed flags, and the definition of the creation event.
 */
#include "launcher/app/profile_windows.h"

#include "engine/app/app_hooks.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/input_box.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "engine/text/font_alias.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/app/window_support.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"

namespace OrvProfileWindowsShared {

// Exposes the WIDGETS group of the given class under the name "Controls", with GUIWidget as the
// element class.
void RegisterControlsProperty(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

void SaveEverything() { Vyr::SaveManager2::Get()->SaveBlock(kWindowSaveFlags); }

}  // namespace OrvProfileWindowsShared

// A const at namespace scope has internal linkage by default; the extern declaration in the header
// is what makes this one definition visible to other sources.
const char OrvEventBetaProfileCreated = 0;

// ---------------------------------------------------------------------------------------------
// Management window

// ---------------------------------------------------------------------------------------------
// Profile window
