#pragma once
// Run event: a card of a class joined the hero's deck, as a starting card or bound to an artifact.
#include <cstdint>

#include "game/rules/content/card_class.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskAddCardEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskAddCardEvent, TYPE_ADD_CARD)
  DskAddCardEvent() = default;
  DskAddCardEvent(DskCardClass* cls, uint16_t id, bool starting) : instanceId(id), cardClass(cls), startingCard(starting) {}
  uint16_t instanceId = 65535;
  Vyr::StrongRef<DskCardClass> cardClass;
  bool startingCard = false;
  bool artifactBound = false;
};
