#pragma once
// A co-op party's three places as one member sees them: place 0 always holds the member's own hero, places 1 and 2
// the other members' heroes or say how they may be filled. Indices differ between members, so a change of a place
// travels as the place's state (lobby messages 6 and 7), and every member applies it where its own places match.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"

namespace Vyr {
class File;
}
class DskCharacterInstanceMulti;
class DskCharacterInstanceMultiLocal;
class DskCharacterInstanceMultiRemote;

enum DskLobbySlotState : uint8_t {
  SLOT_OPEN_FRIENDS_ONLY = 0,
  SLOT_OPEN = 1,
  SLOT_CLOSED = 2,
  // A place that offers no action; the unlock makes it closed. Only the party screens' widgets start in it.
  SLOT_CLOSED_LOCKED = 3,
  SLOT_OCCUPIED = 4,
  // The local place while an acknowledgement lock is in force.
  SLOT_OCCUPIED_LOCKED = 5,
  // Kept for a member who dropped out without a leave notice; holds a placeholder hero for that player.
  SLOT_RESERVED = 6,
};
inline constexpr uint8_t kLobbySlotStateCount = 7;

struct DskLobbySlot {
  uint8_t state = SLOT_CLOSED_LOCKED;
  // Open while a join acknowledgement is in progress; recomputed by the connection every update.
  bool pending = false;
  // The occupant, or the placeholder of a reserved place.
  Vyr::StrongRef<DskCharacterInstanceMulti> instance;
};

// The fields a place change carries after the type byte (message 6) or after the requester (message 7).
struct DskLobbySlotChange {
  uint32_t index = 0;
  uint8_t fromState = SLOT_CLOSED;
  uint8_t toState = SLOT_CLOSED;
  bool hasTarget = false;
  Vyr::VariantId target = Vyr::NoPeerId();

  void Write(Vyr::File* stream) const;
  // False, with a warning under `reader`'s name, when a field is short or out of range: an index past the three
  // places, a state outside 0-6, a flag other than 0 or 1.
  bool Read(Vyr::File* stream, const char* reader);
};

class DskLobbySlots {
 public:
  static constexpr int kCount = 3;
  using Remotes = std::vector<DskCharacterInstanceMultiRemote*>;

  // Lays all three places out from scratch: the local hero, the remote heroes in order, then friends-only places,
  // open places, and reserved places for the ids from the back of the list; the rest closed.
  void Init(int32_t openFriendsOnly, int32_t openNormal, std::vector<Vyr::VariantId> reservedIds,
            DskCharacterInstanceMultiLocal* local, const Remotes& remotes);
  // Keeps occupants where they are, places the newcomers, closes the places of heroes gone and hands out the
  // requested open places.
  void Reassign(int32_t openFriendsOnly, int32_t openNormal, const std::vector<Vyr::VariantId>& reservedIds,
                DskCharacterInstanceMultiLocal* local, const Remotes& remotes);
  // Places remote heroes that have no place: into their player's place, a friend first into a friends-only place,
  // anyone into an open place, else into a friends-only place.
  void FillEmptyRemoteSlots(const Remotes& remotes);
  // Hands the requested open places to the places of 1 and 2 not occupied or reserved; too few ask for a
  // re-initialisation. The reserved ids only appear in the log line.
  void UpdateEmptySlots(int32_t openFriendsOnly, int32_t openNormal, const std::vector<Vyr::VariantId>& reservedIds);
  // The players the reserved places wait for, in place order.
  std::vector<Vyr::VariantId> GetReservedIds() const;
  // A reserved place lets its placeholder go.
  void SetState(uint8_t state, int index);
  // The place waits for that player, with a new placeholder unless its hero is already that player's.
  void ReserveForPeer(int index, const Vyr::VariantId& peer);
  // Message 7: the requester changes its own place at that index, any other member its first place in the
  // from-state; a target then reserves that place. False, with an error line, when no place is in the from-state.
  bool ChangeState(const Vyr::VariantId& requester, const DskLobbySlotChange& change, const Vyr::VariantId& localPeer);

  // The acknowledgement lock marks the first occupied place (always the local one); the unlock frees it and turns
  // locked closed places into closed ones.
  void Lock();
  void Unlock();

  int Count(uint8_t state) const;
  // Whether some place is in that state.
  bool Has(uint8_t state) const { return Count(state) > 0; }
  // The states of the three places, for log lines and checks.
  std::vector<uint8_t> States() const;

  DskLobbySlot slots[kCount];
  bool reinitRequested = false;
  bool changed = false;

 private:
  void Place(int index, uint8_t state, DskCharacterInstanceMulti* instance);
};
