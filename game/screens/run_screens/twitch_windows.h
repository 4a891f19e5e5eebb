#pragma once
// The main menu's two "Twitch link" windows: one asks for the e-mail address of the player's drops
// account, the other links the account, waits for the player to confirm the link by mail, fetches
// the drops and turns those whose cosmetics are still locked into unlocks reported back as fulfilled.
#include <cstdint>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/services/twitch_drops_api.h"

class IDskGame;
class OrvProfile;

enum DskTwitchClaimState : int32_t {
  TWITCH_CLAIM_IDLE = 0,
  TWITCH_CLAIM_WAITING_FOR_DEVICE = 1,
  TWITCH_CLAIM_AWAITING_CONFIRMATION = 2,
  TWITCH_CLAIM_WAITING_FOR_DROPS = 3,
  TWITCH_CLAIM_FINISHED = 4,
};

// The window the main menu's Twitch button opens: the claim window, started, for a linked player;
// else the e-mail window filled with the stored address or the launcher profile's. One reference
// is held for the caller.
Vyr::GUIFrame* OpenTwitchLinkWindow(IDskGame* game, OrvProfile* profile);

namespace DskTwitchWindowsShared {

void RegisterControls(Vyr::CppClass* cls);
void ImportFrameFile(Vyr::GUIFrame* frame, const char* name);

}  // namespace DskTwitchWindowsShared
