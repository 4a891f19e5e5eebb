#include "game/coop_net/coop_screen_edges.h"

// The edges live to process end: a battle or lobby destroyed at exit may still call through them.
namespace DskCoopEdges {

OrvHook<Vyr::StrongRef<Vyr::AppObject>()>& ConnectingScreen() { return OrvKeptEdge<"coop: connecting screen">(); }

OrvHook<LeaveBattleForParty>& QueueLeaveBattleForParty() { return OrvKeptEdge<"coop: leave battle for party">(); }

OrvHook<void(const char*, const char*)>& ShowBattleNotice() { return OrvKeptEdge<"coop: battle notice">(); }

OrvHook<void()>& ClosePauseWindow() { return OrvKeptEdge<"coop: close pause window">(); }

OrvHook<ConnectionLost>& MakeConnectionLostTransition() { return OrvKeptEdge<"coop: connection lost transition">(); }

}  // namespace DskCoopEdges
