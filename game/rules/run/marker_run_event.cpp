/*
 * Gives the marker event its log text, its saved form and an empty execution, so it leaves the
 * hero unchanged.
 */
#include "game/rules/run/marker_run_event.h"

#include <cstdint>

#include "engine/core/object_serializator.h"

VYR_IMPLEMENT_CLASS(DskMarkerRunEvent, "DskMarkerRunEvent", nullptr, &Vyr::UnnamedFactoryOf<DskMarkerRunEvent>, nullptr,
                    nullptr, VYR_BASE(DskMarkerRunEvent, DskRunEvent))

std::string DskMarkerRunEvent::ToString(DskCharacterInstanceBase*) { return "MARKER (" + text + ")"; }

// The text follows the base event's fields and is skipped if those fail.
bool DskMarkerRunEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && s->SerializeString(text);
}

void DskMarkerRunEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}
