#include "game/run/game_edges.h"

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
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskGameEvents::Post -> no game event handler bound");
    return 0;
  }
  return handler->ProcessEvent(event);
}

}  // namespace DskGameEvents

// The edges live to process end: run state destroyed at exit may still call through them.
namespace DskGameEdges {

OrvHook<IDskGame*()>& GameObject() {
  static auto* edge = new OrvHook<IDskGame*()>("game: game object");
  return *edge;
}

IDskGame* Game() { return GameObject()(); }

OrvEdgeSlot<IDskCommonGUI>& CommonGUI() {
  static auto* edge = new OrvEdgeSlot<IDskCommonGUI>("game: common screen");
  return *edge;
}

OrvEdgeSlot<IDskRunAnalytics>& RunAnalytics() {
  static auto* edge = new OrvEdgeSlot<IDskRunAnalytics>("game: run analytics");
  return *edge;
}

OrvHook<void(uint8_t, float, bool)>& CardRenderersSize() {
  static auto* edge = new OrvHook<void(uint8_t, float, bool)>("game: card renderers size");
  return *edge;
}

OrvHook<void(DskCharacterInstanceBase*)>& RetiredRunSummary() {
  static auto* edge = new OrvHook<void(DskCharacterInstanceBase*)>("game: retired run summary");
  return *edge;
}

}  // namespace DskGameEdges

// ---- The navigator ----

namespace DskGameEdges {

OrvEdgeSlot<IDskNavigator>& Navigator() {
  static auto* edge = new OrvEdgeSlot<IDskNavigator>("game: navigator");
  return *edge;
}

}  // namespace DskGameEdges
