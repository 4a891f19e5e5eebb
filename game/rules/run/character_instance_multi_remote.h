#pragma once
// Another player's co-op hero, kept in step from its player's state and never saved here.
#include <cstdint>
#include <string>

#include "engine/online/peer_id.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

class DskCharacterInstanceMultiRemote : public DskCharacterInstanceMulti {
  VYR_DECLARE_CLASS(DskCharacterInstanceMultiRemote)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskCharacterInstanceMultiRemote(std::string name);
  ~DskCharacterInstanceMultiRemote() override;

  // A new hero (unreferenced, as `new` gives it) named "Unknown" for that player, with a
  // "Lobby Component" in group 2.
  static DskCharacterInstanceMultiRemote* CreateForPlayer(const Vyr::VariantId& playerId);

  // Passes the event to the parents that are not heroes.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void InitGroups() override;
  // Another player's hero is never saved here: both only log.
  void SaveContinuingRun() override;
  void SaveFinishedRun() override;
  // The base record and a version byte, written 2; a version-1 record carries one dropped value.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Another player's hero: its cards are played on that player's machine.
  bool HoldsLocalPiles() override { return false; }
  // Played on that player's machine too.
  bool IsLocal() override { return false; }

  uint8_t unusedByte = 0;
  // The player said it leaves (lobby message 5): its place is closed rather than kept for its return.
  bool leaveNotice = false;
};
