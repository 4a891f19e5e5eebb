/*
 * Tracks who occupies or may fill the three places of a party, and reads and writes the message
 * that changes one of them. Init and Reassign both start from the member's own hero in place 0 and
 * then settle places 1 and 2; Reassign does so through FillEmptyRemoteSlots and UpdateEmptySlots.
 * A received change goes through Read, which checks its ranges, before ChangeState turns it into
 * SetState and, with a target, ReserveForPeer. The shared state is the slots array plus two flags,
 * changed and reinitRequested, which are only raised here and never cleared.
 */
#include "game/rules/coop_net/lobby_slots.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/coop_net/steam_helpers.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"

namespace {

// A missing hero maps to NoPeerId, so callers get an id to compare without a null check of their
// own.
Vyr::VariantId PlayerOf(const DskCharacterInstanceMulti* hero) { return hero ? hero->GetPlayerId() : Vyr::NoPeerId(); }

// An empty place matches nobody, not even NoPeerId, because the instance is tested first.
bool HoldsPlayer(const DskLobbySlot& slot, const Vyr::VariantId& player) {
  return slot.instance && slot.instance->GetPlayerId() == player;
}

}  // namespace

// ---- change fields ----

void DskLobbySlotChange::Write(Vyr::File* stream) const {
  // The field order and widths must stay in step with Read, which takes the same five fields in
  // the same sequence.
  stream->WriteU32Array(&index, 1);
  DskLobbyWire::WriteByte(stream, fromState);
  DskLobbyWire::WriteByte(stream, toState);
  DskLobbyWire::WriteBool(stream, hasTarget);
  // The target goes out even without the flag, as NoPeerId, because Read consumes a peer id in
  // either case.
  Vyr::WritePeerId(hasTarget ? target : Vyr::NoPeerId(), stream);
}

// Fields are collected in a local copy and moved over at the end, so a rejected message leaves
// this object as it was.
bool DskLobbySlotChange::Read(Vyr::File* stream, const char* reader) {
  DskLobbySlotChange read;
  if (!DskLobbyWire::ReadU32(stream, read.index) || !DskLobbyWire::ReadByte(stream, read.fromState) ||
      !DskLobbyWire::ReadByte(stream, read.toState) || !DskLobbyWire::ReadBool(stream, read.hasTarget) ||
      !DskLobbyWire::ReadPeerId(stream, read.target)) {
    Vyr::Log(Vyr::LOG_WARNING, "%s -> Ignoring, malformed slot change", reader);
    return false;
  }
  // Read literally, an index past the three places would write beyond them.
  if (read.index >= static_cast<uint32_t>(DskLobbySlots::kCount)) {
    Vyr::Log(Vyr::LOG_WARNING, "%s -> Ignoring, slot index %u out of range", reader, read.index);
    return false;
  }
  // Both states arrive as plain bytes, so values from 7 up fit the field but name no state.
  if (read.fromState >= kLobbySlotStateCount || read.toState >= kLobbySlotStateCount) {
    Vyr::Log(Vyr::LOG_WARNING, "%s -> Ignoring, slot state out of range (%u, %u)", reader, read.fromState,
             read.toState);
    return false;
  }
  *this = std::move(read);
  return true;
}

// ---- the places ----

void DskLobbySlots::Place(int index, uint8_t state, DskCharacterInstanceMulti* instance) {
  // The changed flag is left to the callers. Resetting pending here means a place that gets a new
  // role does not inherit an acknowledgement from its former one.
  slots[index].state = state;
  slots[index].pending = false;
  slots[index].instance = instance;
}

// The id list is taken by value because reserved places consume it from the back. With no remote
// heroes, one friends-only place and one reserved id, place 1 becomes friends-only and place 2
// reserved; with two remote heroes neither request has any effect.
void DskLobbySlots::Init(int32_t openFriendsOnly, int32_t openNormal, std::vector<Vyr::VariantId> reservedIds,
                         DskCharacterInstanceMultiLocal* local, const Remotes& remotes) {
  Place(0, SLOT_OCCUPIED, local);
  int next = 1;
  for (DskCharacterInstanceMultiRemote* remote : remotes) {
    // Heroes beyond the second remote one get no place.
    if (next >= kCount) break;
    Place(next++, SLOT_OCCUPIED, remote);
  }
  for (; next < kCount; ++next) {
    if (openFriendsOnly > 0) {
      --openFriendsOnly;
      Place(next, SLOT_OPEN_FRIENDS_ONLY, nullptr);
    } else if (openNormal > 0) {
      --openNormal;
      Place(next, SLOT_OPEN, nullptr);
    } else if (!reservedIds.empty()) {
      // The local strong reference holds the placeholder until the slot takes its own in Place.
      Vyr::StrongRef<DskCharacterInstanceMultiRemote> placeholder(
          DskCharacterInstanceMultiRemote::CreateForPlayer(reservedIds.back()));
      reservedIds.pop_back();
      Place(next, SLOT_RESERVED, placeholder.Get());
    } else {
      Place(next, SLOT_CLOSED, nullptr);
    }
  }
  changed = true;
}

// Newcomers are placed before the places of departed heroes close. That lets a new hero object of
// a player who is already seated take over the old one's place; closing first would make it look
// for an open one.
void DskLobbySlots::Reassign(int32_t openFriendsOnly, int32_t openNormal, const std::vector<Vyr::VariantId>& reservedIds,
                             DskCharacterInstanceMultiLocal* local, const Remotes& remotes) {
  Place(0, SLOT_OCCUPIED, local);
  FillEmptyRemoteSlots(remotes);
  for (int i = 1; i < kCount; ++i) {
    DskLobbySlot& slot = slots[i];
    // Reserved places are passed over, since their placeholders are not among the remote heroes
    // and would otherwise count as gone.
    if (slot.state != SLOT_OCCUPIED && slot.state != SLOT_OCCUPIED_LOCKED) continue;
    const bool present = std::any_of(remotes.begin(), remotes.end(), [&slot](DskCharacterInstanceMultiRemote* remote) {
      return remote == slot.instance.Get();
    });
    if (!present) Place(i, SLOT_CLOSED, nullptr);
  }
  // This comes last so that places closed just above count as free when the open ones are handed
  // out.
  UpdateEmptySlots(openFriendsOnly, openNormal, reservedIds);
  changed = true;
}

void DskLobbySlots::FillEmptyRemoteSlots(const Remotes& remotes) {
  for (DskCharacterInstanceMultiRemote* remote : remotes) {
    if (!remote) continue;
    const Vyr::VariantId player = PlayerOf(remote);
    int found = -1;
    for (int i = 0; i < kCount && found < 0; ++i)
      if (slots[i].instance.Get() == remote || HoldsPlayer(slots[i], player)) found = i;
    if (found >= 0) {
      // A hero that already sits somewhere keeps its place, which makes repeated calls harmless.
      if (slots[found].instance.Get() == remote) continue;
      // The player's placeholder or an older hero of the same player gives way.
      Vyr::StrongRef<DskCharacterInstanceMulti> old = slots[found].instance;
      // The strong reference keeps the old hero alive through the detach and until the slot has
      // let go of it.
      old->DetachFromParents();
      Place(found, SLOT_OCCUPIED, remote);
      changed = true;
      continue;
    }
    // The search starts at 1 because place 0 belongs to the local hero.
    auto firstIn = [this](uint8_t state) {
      for (int i = 1; i < kCount; ++i)
        if (slots[i].state == state) return i;
      return -1;
    };
    int place = DskSteamHelpers::IsImmediateFriend(player) ? firstIn(SLOT_OPEN_FRIENDS_ONLY) : -1;
    if (place < 0) place = firstIn(SLOT_OPEN);
    // Friends-only places are the fallback for anyone.
    if (place < 0) place = firstIn(SLOT_OPEN_FRIENDS_ONLY);
    // Closed places and those reserved for other players are not used, so the hero stays without a
    // place until a later call finds an open one.
    if (place < 0) {
      Vyr::Log(Vyr::LOG_ERROR, "DskLobbySlots::FillEmptyRemoteSlots -> Failed to assign slot");
      continue;
    }
    Place(place, SLOT_OCCUPIED, remote);
    changed = true;
  }
}

// Changes as few places as it can. With place 1 closed and place 2 open, a request for one
// friends-only and one open place turns place 1 friends-only and leaves place 2 untouched.
void DskLobbySlots::UpdateEmptySlots(int32_t openFriendsOnly, int32_t openNormal,
                                     const std::vector<Vyr::VariantId>& reservedIds) {
  Vyr::Log(Vyr::LOG_INFO, "DskLobbySlots::UpdateEmptySlots (open friends only: %d, open normal: %d, reconnect: %d)",
           openFriendsOnly, openNormal, static_cast<int>(reservedIds.size()));
  std::vector<int> free;
  for (int i = 1; i < kCount; ++i)
    if (slots[i].state != SLOT_OCCUPIED && slots[i].state != SLOT_OCCUPIED_LOCKED && slots[i].state != SLOT_RESERVED)
      free.push_back(i);
  // Negative counts are treated as zero, and friends-only requests are served before open ones.
  std::vector<uint8_t> wanted(static_cast<size_t>(std::max(openFriendsOnly, 0)), SLOT_OPEN_FRIENDS_ONLY);
  wanted.insert(wanted.end(), static_cast<size_t>(std::max(openNormal, 0)), SLOT_OPEN);
  for (uint8_t state : wanted) {
    if (free.empty()) {
      Vyr::Log(Vyr::LOG_ERROR, "DskLobbySlots::UpdateEmptySlots -> Too few non-occupied slots!");
      reinitRequested = true;
      return;
    }
    // A place already in the wanted state is the first choice, then a closed one, then whichever
    // is left.
    auto pick = std::find_if(free.begin(), free.end(), [&](int i) { return slots[i].state == state; });
    if (pick == free.end())
      pick = std::find_if(free.begin(), free.end(), [&](int i) { return slots[i].state == SLOT_CLOSED; });
    if (pick == free.end()) pick = free.begin();
    // Skipping a place that already matches also preserves its pending flag, which Place would
    // reset.
    if (slots[*pick].state != state) Place(*pick, state, nullptr);
    free.erase(pick);
  }
  for (int i : free) Place(i, SLOT_CLOSED, nullptr);
  changed = true;
}

// A place can be reserved without a placeholder, when SetState was called with no ReserveForPeer
// after it; it has no player to report and is skipped.
std::vector<Vyr::VariantId> DskLobbySlots::GetReservedIds() const {
  std::vector<Vyr::VariantId> ids;
  for (const DskLobbySlot& slot : slots)
    if (slot.state == SLOT_RESERVED && slot.instance) ids.push_back(PlayerOf(slot.instance.Get()));
  return ids;
}

// The index is not checked here; one that came through DskLobbySlotChange::Read is already within
// 0 to 2.
void DskLobbySlots::SetState(uint8_t state, int index) {
  DskLobbySlot& slot = slots[index];
  if (slot.state == SLOT_RESERVED && slot.instance) {
    // The slot is emptied before the placeholder detaches, so it no longer refers to the hero
    // while that runs.
    Vyr::StrongRef<DskCharacterInstanceMulti> placeholder = std::move(slot.instance);
    slot.instance.Reset();
    placeholder->DetachFromParents();
  }
  slot.state = state;
  changed = true;
}

// Sets only the occupant. The state has to be set separately, as ChangeState does beforehand.
void DskLobbySlots::ReserveForPeer(int index, const Vyr::VariantId& peer) {
  DskLobbySlot& slot = slots[index];
  if (!HoldsPlayer(slot, peer)) {
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> placeholder(DskCharacterInstanceMultiRemote::CreateForPlayer(peer));
    slot.instance = placeholder.Get();
  }
  changed = true;
}

// If the requester closes its open place 2 while another member's open place is 1, that member
// closes its place 1, since it searches by fromState and ignores the index.
bool DskLobbySlots::ChangeState(const Vyr::VariantId& requester, const DskLobbySlotChange& change,
                                const Vyr::VariantId& localPeer) {
  int index = -1;
  if (requester == localPeer) {
    index = static_cast<int>(change.index);
  } else {
    for (int i = 0; i < kCount && index < 0; ++i)
      if (slots[i].state == change.fromState) index = i;
    if (index < 0) return Vyr::Fail("DskLobbySlots::ChangeState -> slot in state %d not found", change.fromState);
  }
  // The state must change before the reservation: on a place that is already reserved, SetState
  // drops the current placeholder and would discard a new one made earlier.
  SetState(change.toState, index);
  if (change.hasTarget) ReserveForPeer(index, change.target);
  return true;
}

// Locked places count as a match too, so a second Lock stops at the same place instead of moving
// on to the next occupied one.
void DskLobbySlots::Lock() {
  for (DskLobbySlot& slot : slots)
    if (slot.state == SLOT_OCCUPIED || slot.state == SLOT_OCCUPIED_LOCKED) {
      slot.state = SLOT_OCCUPIED_LOCKED;
      break;
    }
  changed = true;
}

void DskLobbySlots::Unlock() {
  for (DskLobbySlot& slot : slots) {
    if (slot.state == SLOT_CLOSED_LOCKED) slot.state = SLOT_CLOSED;
    if (slot.state == SLOT_OCCUPIED_LOCKED) slot.state = SLOT_OCCUPIED;
  }
  changed = true;
}

int DskLobbySlots::Count(uint8_t state) const {
  return static_cast<int>(std::count_if(std::begin(slots), std::end(slots),
                                        [state](const DskLobbySlot& slot) { return slot.state == state; }));
}

std::vector<uint8_t> DskLobbySlots::States() const {
  std::vector<uint8_t> states;
  for (const DskLobbySlot& slot : slots) states.push_back(slot.state);
  return states;
}
