#include "game/run/game_edges.h"

#include "engine/core/log_fail.h"
#include "engine/core/object.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"

namespace DskGameEvents {

namespace {
// Kept to process end: objects destroyed at exit may still post. Held weakly, so it is an edge of
// the registry of its own rather than a slot: optional, as the game object exists only while a game
// runs (the launcher's menus post nothing).
Vyr::WeakRef& Handler() {
  static Vyr::WeakRef* handler = [] {
    auto* created = new Vyr::WeakRef;
    OrvEdges::Register(created, "game: event handler", OrvEdges::OPTIONAL, [](const void* edge) {
      return static_cast<const Vyr::WeakRef*>(edge)->GetAs<Vyr::Object>() != nullptr;
    });
    return created;
  }();
  return *handler;
}

// In the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (Handler(), true);
}  // namespace

void BindHandler(Vyr::Object* handler) { Handler() = Vyr::WeakRef(handler); }

int Post(Vyr::VyrEvent* event) {
  Vyr::Object* handler = Handler().GetAs<Vyr::Object>();
  if (!handler) {
    return Vyr::Fail("DskGameEvents::Post -> no game event handler bound");
  }
  return handler->ProcessEvent(event);
}

}  // namespace DskGameEvents

// The edges live to process end: run state destroyed at exit may still call through them.
namespace DskGameEdges {

OrvHook<IDskGame*()>& GameObject() { return OrvKeptEdge<"game: game object">(); }

IDskGame* Game() { return GameObject()(); }

OrvEdgeSlot<IDskCommonGUI>& CommonGUI() { return OrvKeptEdge<"game: common screen">(); }

OrvEdgeSlot<IDskRunAnalytics>& RunAnalytics() { return OrvKeptEdge<"game: run analytics">(); }

OrvHook<void(uint8_t, float, bool)>& CardRenderersSize() { return OrvKeptEdge<"game: card renderers size">(); }

OrvHook<void(DskCharacterInstanceBase*)>& RetiredRunSummary() { return OrvKeptEdge<"game: retired run summary">(); }

}  // namespace DskGameEdges

// ---- The navigator ----

namespace DskGameEdges {

OrvEdgeSlot<IDskNavigator>& Navigator() { return OrvKeptEdge<"game: navigator">(); }

}  // namespace DskGameEdges
