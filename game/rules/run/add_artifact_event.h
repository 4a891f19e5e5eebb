#pragma once
// Run event: the hero gained an artifact of a class, from a named source.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/artifact_class.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskAddArtifactEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskAddArtifactEvent, TYPE_ADD_ARTIFACT)
  DskAddArtifactEvent() = default;
  DskAddArtifactEvent(DskArtifactClass* cls, std::string source_, uint16_t id)
      : artifactClass(cls), instanceId(id), source(std::move(source_)) {}
  Vyr::StrongRef<DskArtifactClass> artifactClass;
  uint16_t instanceId = 0;
  std::string source;
};
