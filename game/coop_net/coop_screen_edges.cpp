#include "game/coop_net/coop_screen_edges.h"

// The edges live to process end: a battle or lobby destroyed at exit may still call through them.
namespace DskCoopEdges {

OrvEdgeSlot<IDskCoopShell>& Shell() {
  static auto* edge = new OrvEdgeSlot<IDskCoopShell>("coop: game and screens around the party");
  return *edge;
}

OrvEdgeSlot<IDskCoopFrames>& Frames() {
  static auto* edge = new OrvEdgeSlot<IDskCoopFrames>("coop: frames over the screens");
  return *edge;
}

OrvEdgeSlot<IDskCoopAnalytics>& Analytics() {
  static auto* edge = new OrvEdgeSlot<IDskCoopAnalytics>("coop: analytics");
  return *edge;
}

OrvEdgeSlot<IDskCommunicationDisplay>& CommunicationDisplay() {
  static auto* edge = new OrvEdgeSlot<IDskCommunicationDisplay>("coop: communication rose");
  return *edge;
}

OrvHook<Vyr::StrongRef<Vyr::AppObject>()>& ConnectingScreen() {
  static auto* edge = new OrvHook<Vyr::StrongRef<Vyr::AppObject>()>("coop: connecting screen");
  return *edge;
}

OrvHook<LeaveBattleForParty>& QueueLeaveBattleForParty() {
  static auto* edge = new OrvHook<LeaveBattleForParty>("coop: leave battle for party");
  return *edge;
}

OrvHook<void(const char*, const char*)>& ShowBattleNotice() {
  static auto* edge = new OrvHook<void(const char*, const char*)>("coop: battle notice");
  return *edge;
}

OrvHook<void()>& ClosePauseWindow() {
  static auto* edge = new OrvHook<void()>("coop: close pause window");
  return *edge;
}

OrvHook<ConnectionLost>& QueueConnectionLostTransition() {
  static auto* edge = new OrvHook<ConnectionLost>("coop: connection lost transition");
  return *edge;
}

}  // namespace DskCoopEdges
