/*
 * Chooses and opens the main menu's Twitch window, and holds two small helpers for frame classes.
 * OpenTwitchLinkWindow reads the stored link text and the Twitch flag from the game data. With the
 * flag set, it starts the claim window on that text; otherwise it builds the e-mail window and
 * prefills its box.
 */
#include "game/screens/run_screens/twitch_windows.h"

#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/input_box.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/twitch_claim_window.h"
#include "game/screens/run_screens/twitch_email_window.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "game/screens/services/twitch_drops_api.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace DskTwitchWindowsShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// The frame is dereferenced at once, so it must not be null.
void ImportFrameFile(Vyr::GUIFrame* frame, const char* name) {
  DskGUIHelpers::ImportFrameFile(*frame, name);
}

}  // namespace DskTwitchWindowsShared

// ---- claim window ----

Vyr::GUIFrame* OpenTwitchLinkWindow(IDskGame* game, OrvProfile* profile) {
  // Without a game the text is empty and the flag test below fails, so the e-mail window opens.
  const std::string stored = game ? game->GetDuskvaneData().twitchLink : std::string();
  if (game && game->GetDuskvaneData().twitchFlag) {
    auto* claim = new DskTwitchClaimWindow("Twitch link");
    // This reference belongs to the caller, who has to release it. It is taken before Start, so
    // the window is already owned while Start runs.
    claim->AddRef();
    claim->Start(stored);
    return claim;
  }
  auto* email = new DskTwitchEmailWindow("Twitch link");
  email->AddRef();
  // The stored address wins over the profile's. With neither, SetEmail is not called and the box
  // keeps its initial content.
  if (!stored.empty())
    email->SetEmail(stored);
  else if (profile && !profile->GetEmail().empty())
    email->SetEmail(profile->GetEmail());
  return email;
}
