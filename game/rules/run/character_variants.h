#pragma once
// The concrete heroes: the single-player hero, and the co-op heroes of the player at this computer
// and of the other players (kept in step from their state and never saved).
#include <cstdint>
#include <string>

#include "engine/online/peer_id.h"
#include "game/rules/run/character_instance_base.h"

// Sent to the parents when a companion joined a single-player hero.
extern const char DskCharacterCompanionAdded;

class DskCharacterInstanceSingle : public DskCharacterInstanceBase {
  VYR_DECLARE_CLASS(DskCharacterInstanceSingle)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskCharacterInstanceSingle(std::string name);
  ~DskCharacterInstanceSingle() override;

  // A companion class becomes the companion made for this hero, levelled to its floor, inserted
  // into "Companions", announced and given a colour of its own.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* extra = nullptr) override;
  // A colour that neither the hero nor another companion has.
  void AssignCompanionSectorColor(DskCharacterInstanceBase* companion);
  // Each companion in turn takes the hero's path choices, the other companions being its party.
  void SyncCompanionBosses();

  // Before-save stores the time; every other event goes to all parents.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // A new run: the base start, the run map, both adventure maps, the starting equipment and five
  // companion map changes.
  bool ReInit() override;
  void InitGroups() override;
  // Standard game: slot 3 alive, 4 dead; endless: 11 and 12; earlier endless heroes die into 8.
  void SaveContinuingRun() override;
  void SaveFinishedRun() override;
  // Version byte 2, the base record, both adventure maps and the companion map changes.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  std::vector<Vyr::Object*> GetCompanions() override;
  // The companions, which fight beside the hero with influence groups of their own.
  std::vector<Vyr::Object*> GetTeammates() override { return GetCompanions(); }

  uint8_t companionMapChanges = 0;

 private:
  Vyr::StdVectorDynGroup<DskCharacterInstanceBase, 6> companions_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceBase, 7> pastCompanions_;
};

class DskCharacterInstanceMulti : public DskCharacterInstanceBase {
  VYR_DECLARE_CLASS(DskCharacterInstanceMulti)
 public:
  explicit DskCharacterInstanceMulti(std::string name);
  ~DskCharacterInstanceMulti() override;
  Vyr::VariantId GetPlayerId() const { return playerId_; }
  void SetPlayerId(const Vyr::VariantId& playerId) { playerId_ = playerId; }
  // IDskInfluenceCharacter: the peer that plays this hero.
  std::optional<Vyr::VariantId> GetPlayerId() override { return playerId_; }

 protected:
  Vyr::VariantId playerId_ = Vyr::NoPeerId();
};

class DskCharacterInstanceMultiLocal : public DskCharacterInstanceMulti {
  VYR_DECLARE_CLASS(DskCharacterInstanceMultiLocal)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The hero plays as the platform's local user: with the game's multiplayer service it takes that user's id as its
  // player id and owner id text, and the user's display name.
  explicit DskCharacterInstanceMultiLocal(std::string name);
  ~DskCharacterInstanceMultiLocal() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool ReInit() override;
  void InitGroups() override;
  // Standard game: slot 1 alive; endless: 9 and 10; other dead heroes go to 2, earlier endless to 6.
  void SaveContinuingRun() override;
  void SaveFinishedRun() override;
  // The base record and both adventure maps.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // An endless hero drops the endless modifiers of floors not yet reached: the draft offers them again.
  void AfterLoad() override;
  // The other players' heroes of "Teammates", in group order.
  std::vector<Vyr::Object*> GetTeammates() override;

  uint8_t unusedByte = 0;

 private:
  Vyr::StdVectorDynGroup<DskCharacterInstanceBase, 6> teammates_;
};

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

namespace Vyr {
class Object;
}  // namespace Vyr

// True for a hero the player at this computer plays: the single-player hero or the local co-op hero
// (not a companion, not a teammate's hero). False for null.
bool DskIsLocalHero(const Vyr::Object* object);
