#pragma once
// Run event: the hero lost an artifact or used it up.
#include <cstdint>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskRemoveArtifactEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskRemoveArtifactEvent, TYPE_REMOVE_ARTIFACT)
  enum Kind : uint8_t { LOSE = 0, USE = 1 };
  DskRemoveArtifactEvent() = default;
  DskRemoveArtifactEvent(uint16_t id, uint8_t kind_) : instanceId(id), kind(kind_) {}
  uint16_t instanceId = 0;
  uint8_t kind = LOSE;
};
