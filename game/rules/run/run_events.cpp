/*
 * Small helpers that the event kinds use to store their fields, post to the game and find an
 * artifact's forced-card behaviours. The field helpers read or write according to the serializator
 * they are given and return whether it worked, so an event can chain them with && and stop at the
 * first failure. The order of such a chain is the stored layout.
 */
#include "game/rules/run/run_events.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object_serializator.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/class_unlock_record.h"
#include "game/rules/content/content_record.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/force_starting_card_behaviour.h"

namespace DskRunEventsShared {

int Post(Vyr::VyrEvent* event) {
  IDskGame* game = DskGameEdges::Game();
  // Without a game nothing is posted and the result is 1.
  return game ? game->ProcessEvent(event) : 1;
}

bool Bool(Vyr::ObjectSerializator* s, bool& value) { return DskRecord::SerializeBool(s, value); }

bool Byte(Vyr::ObjectSerializator* s, uint8_t& value) { return s->SerializeBytes(&value, 1); }

bool U16(Vyr::ObjectSerializator* s, uint16_t& value) { return s->Serialize16(&value, 1); }

bool U32(Vyr::ObjectSerializator* s, uint32_t& value) { return s->Serialize32(&value, 1); }

bool I32(Vyr::ObjectSerializator* s, int32_t& value) { return DskRecord::SerializeI32(s, value); }

// A null object gives an empty name, so callers need no check.
std::string Name(const Vyr::Object* object) { return object ? object->GetName() : std::string(); }

// A null class gives an empty list. The pointers are plain ones and add no reference, so they are
// for use while the class keeps its behaviours.
std::vector<DskForceStartingCardBehaviour*> ForcedCardBehaviours(DskArtifactClass* cls) {
  std::vector<DskForceStartingCardBehaviour*> result;
  if (cls)
    for (DskArtifactBehaviour* behaviour : cls->Behaviours().Members())
      if (auto* forced = Vyr::Cast<DskForceStartingCardBehaviour>(behaviour)) result.push_back(forced);
  return result;
}

}  // namespace DskRunEventsShared
