#include "game/artifacts/artifact_screen_edges.h"

// The edges live to process end: a battle destroyed at exit may still call through them.
namespace DskArtifactEdges {

OrvEdgeSlot<IDskArtifactConvertView>& ConvertView() { return OrvKeptEdge<"artifacts: convert view">(); }

OrvEdgeSlot<IDskLocationWindows>& LocationWindows() { return OrvKeptEdge<"artifacts: location windows">(); }

OrvEdgeSlot<IDskDeckNotices>& DeckNotices() { return OrvKeptEdge<"artifacts: deck notices">(); }

OrvEdgeSlot<IDskLocationAnalytics>& LocationAnalytics() { return OrvKeptEdge<"artifacts: location analytics">(); }

OrvHook<TransitionToLobby>& LobbyTransition() { return OrvKeptEdge<"artifacts: transition to lobby">(); }

}  // namespace DskArtifactEdges
