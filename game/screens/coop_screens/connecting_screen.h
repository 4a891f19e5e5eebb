#pragma once
// The black screen with one game tip shown while a battle is set up: its tip picker and its showing
// and hiding by the battle start's notices.
#include <string>

struct DskConnectingScreenNotice;

// A random tip of the string table, its pad variant when a pad is the active input; the fixed
// fallback text without a usable "game_tip_total".
std::string DskPickGameTip();

// A battle start's connecting screen, kept while the start wants it: made (and shown over the
// application's screens) as it is wanted, taken off and let go as it is no longer.
void DskShowConnectingScreen(const DskConnectingScreenNotice& notice);
