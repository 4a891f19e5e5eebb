#pragma once
// The co-op hero of the player at this computer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/online/peer_id.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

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
