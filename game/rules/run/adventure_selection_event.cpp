/*
 * Keeps a record of which action was chosen at which location. Serialize stores the location class
 * by name followed by the action, and looks the class up again on loading. Carrying out the event
 * changes nothing.
 */
#include "game/rules/run/adventure_selection_event.h"

#include <cstdint>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "game/rules/run/location_manager.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskAdventureSelectionEvent, "DskAdventureSelectionEvent", nullptr,
                    &Vyr::UnnamedFactoryOf<DskAdventureSelectionEvent>, nullptr, nullptr,
                    VYR_BASE(DskAdventureSelectionEvent, DskRunEvent))

std::string DskAdventureSelectionEvent::ToString(DskCharacterInstanceBase*) {
  // Without a class the action is left out of the text too.
  if (!locationClass) return "ADVENTURE (unknown)";
  return "ADVENTURE (" + locationClass->GetName() + ", " + chosenAction + ")";
}

bool DskAdventureSelectionEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  if (!DskRunEvent::Serialize(s, version)) return false;
  if (!s->IsLoading() && !locationClass) {
    return Vyr::Fail("DskAdventureSelectionEvent::Serialize -> Serializing event with nullptr location class");
  }
  std::string name = Name(locationClass.Get());
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    // The found class replaces the old one before the check, so a failed load leaves the event
    // without a location.
    locationClass = DskLocationManager::FindByName(name);
    if (!locationClass) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskAdventureSelectionEvent::Serialize -> Deserialized location class (%s) does not exist",
               name.c_str());
      return false;
    }
  }
  return s->SerializeString(chosenAction);
}

// Empty because the event only records the choice; a replay passes over it without touching the
// hero.
void DskAdventureSelectionEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}
