#pragma once
// What the party's way into the endless dungeon shows (game/rules/coop_net/dungeon_transition_controller.h)
// when the party did not settle its draft in time. The showcase of the party's picks meanwhile is the
// draft's own (game/screens/torment_screens/endless_draft_screens.h).
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"

namespace DskDungeonDraftWindows {

// The battle's error frame with the notice's code, over the screens.
void ShowUnsettled(const DskDungeonDraftUnsettledNotice& notice);

}  // namespace DskDungeonDraftWindows
