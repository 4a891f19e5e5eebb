#include "game/artifacts/artifact_screen_edges.h"

// The edges live to process end: a battle destroyed at exit may still call through them.
namespace DskArtifactEdges {

OrvEdgeSlot<IDskArtifactConvertView>& ConvertView() {
  static auto* edge = new OrvEdgeSlot<IDskArtifactConvertView>("artifacts: convert view");
  return *edge;
}

OrvEdgeSlot<IDskLocationWindows>& LocationWindows() {
  static auto* edge = new OrvEdgeSlot<IDskLocationWindows>("artifacts: location windows");
  return *edge;
}

OrvEdgeSlot<IDskDeckNotices>& DeckNotices() {
  static auto* edge = new OrvEdgeSlot<IDskDeckNotices>("artifacts: deck notices");
  return *edge;
}

OrvEdgeSlot<IDskLocationAnalytics>& LocationAnalytics() {
  static auto* edge = new OrvEdgeSlot<IDskLocationAnalytics>("artifacts: location analytics");
  return *edge;
}

OrvHook<TransitionToLobby>& LobbyTransition() {
  static auto* edge = new OrvHook<TransitionToLobby>("artifacts: transition to lobby");
  return *edge;
}

}  // namespace DskArtifactEdges
