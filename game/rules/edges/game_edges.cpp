#include "game/rules/edges/game_edges.h"

#include "engine/core/log_fail.h"
#include "engine/core/object.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"

namespace DskGameEvents {

namespace {
// Kept to process end: objects destroyed at exit may still post. Held weakly, so it is an edge of
// the registry of its own rather than a slot: optional, as the game object exists only while a game
// runs (the launcher's menus post nothing).
Vyr::WeakRef& Handler() {
  static Vyr::WeakRef* handler = [] {
    auto* created = new Vyr::WeakRef;
    Vyr::Edges::Register(created, "game: event handler", Vyr::Edges::OPTIONAL, [](const void* edge) {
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

// Kept to process end: run state destroyed at exit may still call through the edges.
DskGameEdges& GetDskGameEdges() { return Vyr::Edges::Kept<DskGameEdges>(); }

IDskGame* DskGameEdges::Game() { return GetDskGameEdges().GameObject(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskGameEdges(), true);
}  // namespace
