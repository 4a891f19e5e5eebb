#pragma once
// The single-player hero, with the companions that fight beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/online/peer_id.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"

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
