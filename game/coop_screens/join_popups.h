#pragma once
// The status popups of a running join on the co-op selection: Cancel, and when the flow allows it a
// second choice (host now and stay open). Quick play of tormented heroes uses a larger popup that
// also lists up to four open lobbies the player may pick.
#include "game/coop_screens/join_popups/join_popups_shared.h"
#include "game/coop_screens/join_popups/character_select_join_popup.h"
#include "game/coop_screens/join_popups/character_select_custom_popup.h"
#include "game/coop_screens/join_popups/lobby_quickplay_selector.h"
#include "game/coop_screens/join_popups/character_select_quickplay_popup.h"
