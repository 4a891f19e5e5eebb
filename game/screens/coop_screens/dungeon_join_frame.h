#pragma once
// The questions of the join controller (game/rules/coop_net/dungeon_join_controller.h) on screen by
// ticket: the frame that asks the server's player whether to let a newcomer in, shown and closed by
// the controller's notices.
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"

// The join controller's questions on screen: the first notice of a ticket puts its frame over the
// screens, the next ones tell it of a newcomer who left or of another one, the closed notice takes it away.
namespace DskDungeonJoinWindows {
void Show(const DskDungeonJoinNotice& notice);
void Close(const DskDungeonJoinClosedNotice& notice);
// On a peer that is not the server, at the switch to the party screen: the notice box telling the server
// let a newcomer in.
void ShowTakenToParty(const DskDungeonJoinTakenToPartyNotice& notice);
}  // namespace DskDungeonJoinWindows
