/*
 * Passes game events from anywhere in the battle code to the single handler bound last.
 */
#include "game/content/influence_battle_hooks.h"

#include "engine/core/object.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"

VYR_IMPLEMENT_INTERFACE(IDskInfluenceCharacter, "IDskInfluenceCharacter", nullptr)

namespace DskGameEvents {

namespace {
// Kept to process end: objects destroyed at exit may still post.
Vyr::WeakRef& Handler() {
  static auto* handler = new Vyr::WeakRef;
  return *handler;
}
}  // namespace

// The reference is weak, so binding doesn't keep the handler alive. Once the handler is destroyed,
// Post logs an error and returns 0.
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
