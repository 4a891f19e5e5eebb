#pragma once
// Run event: a co-op location action of another party member reached this hero: its floor, who acted,
// whose location it was and the action.
#include <cstdint>
#include <string>

#include "engine/online/peer_id.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskMultiplayerLocationActionEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskMultiplayerLocationActionEvent, TYPE_MULTIPLAYER_LOCATION_ACTION)
  uint16_t floor = 0;
  Vyr::VariantId from = Vyr::NoPeerId();
  Vyr::VariantId locationOwner = Vyr::NoPeerId();
  std::string action;
};
