/*
 * Records the floor of a finished battle and the classes of its teammates. Serialize writes a
 * count and then three names per teammate, turning the names back into classes on loading.
 * Carrying out the event does nothing, so the data serves the text and the stored record.
 */
#include "game/rules/run/battle_finished_event.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/location_manager.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskBattleFinishedEvent, "DskBattleFinishedEvent", nullptr, &Vyr::UnnamedFactoryOf<DskBattleFinishedEvent>,
                    nullptr, nullptr, VYR_BASE(DskBattleFinishedEvent, DskRunEvent))

std::string DskBattleFinishedEvent::ToString(DskCharacterInstanceBase*) {
  std::string text = "BATTLE_FINISHED (floor: " + std::to_string(floor);
  if (!teammates.empty()) {
    text += ", teammates:";
    for (size_t i = 0; i < teammates.size(); ++i) {
      if (i) text += ", ";
      const Teammate& t = teammates[i];
      text += "[" + Name(t.characterClass.Get()) + ", " + Name(t.locationClass.Get()) + ", " +
              Name(t.monsterClass.Get()) + "]";
    }
  }
  return text + ")";
}

bool DskBattleFinishedEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  uint32_t count = static_cast<uint32_t>(teammates.size());
  // On saving, count is the real size; on loading it is replaced by the stream's number, which is
  // checked before it sizes the vector.
  if (!DskRunEvent::Serialize(s, version) || !U16(s, floor) || !U32(s, count)) return false;
  if (s->IsLoading()) {
    // Every teammate takes at least its three name lengths.
    if (!Vyr::CountFits(s, count, 12)) return false;
    // Fills the vector with blank teammates so that the one loop below serves both directions.
    teammates.assign(count, Teammate());
  }
  for (Teammate& t : teammates) {
    std::string character = Name(t.characterClass.Get());
    std::string location = Name(t.locationClass.Get());
    std::string monster = Name(t.monsterClass.Get());
    // The stream order is character, location, monster, which differs from the order of the
    // struct's members; keep it when editing either.
    if (!s->SerializeString(character) || !s->SerializeString(location) || !s->SerializeString(monster)) return false;
    if (s->IsLoading()) {
      // No check follows these searches, so a name without a class does not fail the load as it
      // does in the card and artifact events.
      t.characterClass = DskCharacterManager::FindByName(character);
      t.locationClass = DskLocationManager::FindByName(location);
      DskMonsterManager* monsters = DskMonsterManager::Instance();
      // Without a monster manager the class is left null.
      t.monsterClass = monsters ? monsters->FindByName(monster.c_str()) : nullptr;
    }
  }
  return true;
}

void DskBattleFinishedEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}
