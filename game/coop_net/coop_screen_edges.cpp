/*
 * Gives access to the screens' edges, one accessor per edge. Each returns a reference, so binding
 * and calling reach the same kept object; the name in the template argument is what an accessor
 * uses to pick its edge.
 */
#include "game/coop_net/coop_screen_edges.h"

// The edges live to process end: a battle or lobby destroyed at exit may still call through them.
namespace DskCoopEdges {

OrvEdgeSlot<IDskCoopShell>& Shell() { return OrvKeptEdge<"coop: game and screens around the party">(); }

OrvEdgeSlot<IDskCoopFrames>& Frames() { return OrvKeptEdge<"coop: frames over the screens">(); }

OrvEdgeSlot<IDskCoopAnalytics>& Analytics() { return OrvKeptEdge<"coop: analytics">(); }

OrvEdgeSlot<IDskCommunicationDisplay>& CommunicationDisplay() { return OrvKeptEdge<"coop: communication rose">(); }

// From here on the edges are hooks, each a single function signature, where the slots above stand
// for a whole interface.
OrvHook<Vyr::StrongRef<Vyr::AppObject>()>& ConnectingScreen() { return OrvKeptEdge<"coop: connecting screen">(); }

OrvHook<LeaveBattleForParty>& QueueLeaveBattleForParty() { return OrvKeptEdge<"coop: leave battle for party">(); }

OrvHook<void(const char*, const char*)>& ShowBattleNotice() { return OrvKeptEdge<"coop: battle notice">(); }

OrvHook<void()>& ClosePauseWindow() { return OrvKeptEdge<"coop: close pause window">(); }

OrvHook<ConnectionLost>& QueueConnectionLostTransition() { return OrvKeptEdge<"coop: connection lost transition">(); }

}  // namespace DskCoopEdges
