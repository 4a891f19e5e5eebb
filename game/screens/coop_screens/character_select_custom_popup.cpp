/*
 * Builds the popup from its own frame file through the base class's Build, then centres the cancel
 * button across the popup's width.
 */
#include "game/screens/coop_screens/character_select_custom_popup.h"

#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/coop_net/lobby_advanced_search.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

VYR_CLASS(DskCharacterSelectCustomPopup, DskCharacterSelectJoinPopup)

DskCharacterSelectCustomPopup::DskCharacterSelectCustomPopup(std::string name)
    : DskCharacterSelectJoinPopup(std::move(name)) {
  Build(kFrameFile, "wnd_btn_cancel", "play_and_search", "lbl");
  if (Vyr::GUIButton* cancel = GetCancelButton()) {
    // Only x is replaced, so the button keeps its vertical place. With a popup 400 wide and a
    // button 100 wide, x becomes 200 - 50 = 150. A frame without a cancel button is left as built.
    Vyr::Point3D<float> at = cancel->GetPosition();
    at.x = GetSize().x / 2 - cancel->GetSize().x / 2;
    cancel->SetPosition(at);
  }
}
