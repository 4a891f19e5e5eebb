/*
 * Prints and saves a party member's location action as an entry of the run log; executing the
 * event does nothing, so it only keeps a record.
 */
#include "game/rules/run/multiplayer_location_action_event.h"

#include "engine/core/object_serializator.h"
#include "game/rules/run/stayed_in_party_event.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskMultiplayerLocationActionEvent, "DskMultiplayerLocationActionEvent", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMultiplayerLocationActionEvent>, nullptr, nullptr,
                    VYR_BASE(DskMultiplayerLocationActionEvent, DskRunEvent))

std::string DskMultiplayerLocationActionEvent::ToString(DskCharacterInstanceBase*) {
  return "MULTIPLAYER_ACTION (floor=" + std::to_string(floor) + ", action=" + action +
         ", from=" + Vyr::PeerIdToString(from) + ", loc_owner=" + Vyr::PeerIdToString(locationOwner) + ")";
}

// The base fields come first, then floor, acting peer, location owner and action, and the first
// failure stops the chain. Both peer ids are given the record's version and the same threshold as
// the stayed-in-party event, so that their stored form is chosen alike.
bool DskMultiplayerLocationActionEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U16(s, floor) &&
         Vyr::SerializePeerId(s, from, version, DskStayedInPartyEvent::kPeerIdThreshold) &&
         Vyr::SerializePeerId(s, locationOwner, version, DskStayedInPartyEvent::kPeerIdThreshold) &&
         s->SerializeString(action);
}

void DskMultiplayerLocationActionEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}
