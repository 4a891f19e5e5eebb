#pragma once
// What the co-op rules and the battle's start ask of the screens above them. Each edge is named,
// bound once at start-up by the co-op screens (DskCoopScreens::BindRulesEdges) and required: a call
// through an unbound one is an error line, and the wiring check lists it.
#include <functional>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/edges.h"

namespace Vyr {
class AppObject;
}  // namespace Vyr

class DskBattleControllerMulti;
class DskGUIScreenTransition;
class DskLobbyConnection;
class DskMultiplayerCheck;

namespace DskCoopEdges {

// The screen shown while a battle's board is generated and its party connects.
OrvHook<Vyr::StrongRef<Vyr::AppObject>()>& ConnectingScreen();

// From a running co-op battle to the party screen: `first`, the marker, the party screen, `last`;
// queued on the navigator when there is one.
using LeaveBattleForParty = Vyr::StrongRef<DskGUIScreenTransition>(DskBattleControllerMulti* battle,
                                                                   std::string marker, std::function<void()> first,
                                                                   std::function<void()> last);
OrvHook<LeaveBattleForParty>& QueueLeaveBattleForParty();
// The game's notice box with only its confirm button, by the string table's title and text.
OrvHook<void(const char* title, const char* text)>& ShowBattleNotice();
// Closes the pause window when one is open.
OrvHook<void()>& ClosePauseWindow();

// The way out of the co-op screens to the main menu once connectivity is lost.
using ConnectionLost = Vyr::StrongRef<DskGUIScreenTransition>(DskMultiplayerCheck* check,
                                                              DskLobbyConnection* connection);
OrvHook<ConnectionLost>& MakeConnectionLostTransition();

}  // namespace DskCoopEdges
