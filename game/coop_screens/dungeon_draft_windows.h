#pragma once
// What the party's way into the endless dungeon shows (game/coop_net/dungeon_transition_controller.h):
// the showcase of the party's picks while the party settles the draft, and the error when it did not.
#include "game/coop_net/dungeon_transition_controller.h"

namespace DskDungeonDraftWindows {

// The showcase, started, over the screens until the closed notice of its number.
void ShowShowcase(const DskDungeonDraftShowcaseNotice& notice);
void CloseShowcase(const DskDungeonDraftShowcaseClosedNotice& notice);
// The battle's error frame with the notice's code, over the screens.
void ShowUnsettled(const DskDungeonDraftUnsettledNotice& notice);

}  // namespace DskDungeonDraftWindows
