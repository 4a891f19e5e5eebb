#pragma once
// Run event: the players the hero stayed in a co-op party with.
#include <cstdint>
#include <vector>

#include "engine/online/peer_id.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskStayedInPartyEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskStayedInPartyEvent, TYPE_STAYED_IN_PARTY)
  // Lists of this version or below store bare 64-bit ids.
  static constexpr uint8_t kPeerIdThreshold = 2;
  std::vector<Vyr::VariantId> players;
};
