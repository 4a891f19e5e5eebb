/*
 * Describes, stores and reports the place a hero entered. Only the lobby and the dungeon have an
 * effect when the event runs, and that effect is a call to run analytics; the hero is not changed
 * here by any place.
 */
#include "game/rules/run/enter_location_event.h"

#include <string>

#include "engine/core/object_serializator.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskEnterLocationEvent, "DskEnterLocationEvent", nullptr, &Vyr::UnnamedFactoryOf<DskEnterLocationEvent>,
                    nullptr, nullptr, VYR_BASE(DskEnterLocationEvent, DskRunEvent))

std::string DskEnterLocationEvent::ToString(DskCharacterInstanceBase*) {
  // Indexed by the Place value, so the order has to follow the enum.
  static const char* const kPlaces[] = {"Lobby", "Dungeon", "Prize Select", "Location Screen", "Matchmaking",
                                        "Character Change"};
  // The place is a raw byte that may come from a stream, so it is checked before it indexes the
  // table.
  if (place > CHARACTER_CHANGE) return "ENTER_LOCATION (unknown)";
  return std::string("ENTER_LOCATION (") + kPlaces[place] + ")";
}

bool DskEnterLocationEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && Byte(s, place);
}

void DskEnterLocationEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  // A replayed event must not report to analytics a second time.
  if (replay || !hero) return;
  if (place == LOBBY) {
    if (IDskRunAnalytics* analytics = GetDskGameEdges().RunAnalytics.Get())
      analytics->ChangeCharacter(hero->GetCharacterClass(), hero->SumTormentPoints(), hero->creationNumber);
  } else if (place == DUNGEON) {
    if (IDskRunAnalytics* analytics = GetDskGameEdges().RunAnalytics.Get()) analytics->BattleStart(hero);
  }
}
