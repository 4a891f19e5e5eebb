#pragma once
// The way out of the co-op screens when connectivity is lost: back to the main menu, which then shows what went
// missing in the connectivity check's message box.
#include "engine/core/ref_obj.h"

struct DskConnectionLostNotice;
class DskGUIScreenTransition;
class DskLobbyConnection;
class DskMessageBox;
class DskMultiplayerCheck;

// The message box the game shows back in its main menu after a lost connection, saying what went missing; one
// reference is held for the caller.
DskMessageBox* DskCreateConnectionLostBox(const DskMultiplayerCheck& check);

// From the navigator's current screen to the main menu, with the standard fades. When it starts: the bottom bar is
// refreshed, the connection (when it still exists) leaves the application and the lost service is reported to
// analytics. At its switch: the application's active screens go except the town, a main menu that checks for a
// reconnection comes, and the check's connection-lost box over it.
Vyr::StrongRef<DskGUIScreenTransition> DskMakeConnectionLostTransition(DskMultiplayerCheck* check,
                                                                       DskLobbyConnection* connection);

// Queues that way on the navigator for the connection once; again only when the navigator let go of
// it without running it.
void DskQueueConnectionLostTransition(const DskConnectionLostNotice& notice);
