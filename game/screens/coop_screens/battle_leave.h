#pragma once
// The way out of a running co-op battle to the party screen, for a teammate's retreat after a lost
// connection and for a newcomer who waits at the party: one screen transition with the standard fades.
#include <functional>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/common/gui_screen_transition.h"

class DskBattleControllerMulti;

// From the battle to the co-op party screen. At the switch: `first`, then the marker run event and a save of the
// local hero (a killed game keeps every event up to here), the battle told it is ending, the party screen bound to
// the local hero's lobby connection in place of the battle's screens with the town behind it, the pause window
// closed, then `last`. Queued on the navigator when there is one; returned either way.
Vyr::StrongRef<DskGUIScreenTransition> DskQueueLeaveBattleForParty(DskBattleControllerMulti* battle,
                                                                   std::string marker, std::function<void()> first,
                                                                   std::function<void()> last);
// The game's notice box with only its confirm button, inserted into the application.
void DskShowBattleNotice(const char* title, const char* text);
// Takes the pause window out of the game's GUI layer, when one is open.
void DskClosePauseWindow();
