/*
 * Keeps a list of player ids in the run's events, where it can be printed and saved. It is a pure
 * record: executing it changes nothing on the hero.
 */
#include "game/rules/run/stayed_in_party_event.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/stream_serializator.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskStayedInPartyEvent, "DskStayedInPartyEvent", nullptr, &Vyr::UnnamedFactoryOf<DskStayedInPartyEvent>,
                    nullptr, nullptr, VYR_BASE(DskStayedInPartyEvent, DskRunEvent))

std::string DskStayedInPartyEvent::ToString(DskCharacterInstanceBase*) {
  std::string text = "STAYED_IN_PARTY (";
  for (size_t i = 0; i < players.size(); ++i) {
    if (i) text += ", ";
    text += Vyr::PeerIdToString(players[i]);
  }
  return text + ")";
}

bool DskStayedInPartyEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  uint32_t count = static_cast<uint32_t>(players.size());
  if (!DskRunEvent::Serialize(s, version) || !U32(s, count)) return false;
  if (s->IsLoading()) {
    // Every stored id takes at least 8 bytes.
    if (!Vyr::CountFits(s, count, 8)) return false;
    // Sizing the list first lets the loop below serve both directions: it overwrites these
    // placeholders on loading and writes the real ids on saving.
    players.assign(count, Vyr::NoPeerId());
  }
  // The record's version is passed along so that old lists are read in the bare 64-bit form.
  for (Vyr::VariantId& player : players)
    if (!Vyr::SerializePeerId(s, player, version, kPeerIdThreshold)) return false;
  return true;
}

void DskStayedInPartyEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}
