#pragma once
// Keeps a party's heroes in step with the party's lead (in co-op the lobby owner's hero): the target hero takes the
// source hero's path choices, its endless floor and a colour of its own.
#include <vector>

#include "engine/core/ref_obj.h"

class DskCharacterInstanceBase;

class DskRunMapBossSync {
 public:
  // The target follows the source; teammates are the party's other heroes.
  DskRunMapBossSync(DskCharacterInstanceBase* target, DskCharacterInstanceBase* source);
  void AddTeammate(DskCharacterInstanceBase* teammate);

  // On every floor that has a choice in both maps, up to the shorter map, the target's chosen path
  // becomes the source's when it differs. True when anything changed.
  bool Apply();
  // Endless heroes only: a target on another stored floor than the source moves to the source's floor through a
  // floor run event. True when the target's floor changed.
  bool AlignEndlessProgress();
  // The target takes a sector colour that neither the source nor a teammate wears, keeping its own when that is free.
  // True when its colour changed.
  bool AlignWithOwner();

  const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>>& GetTeammates() const { return teammates_; }

 private:
  Vyr::StrongRef<DskCharacterInstanceBase> target_;
  Vyr::StrongRef<DskCharacterInstanceBase> source_;
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> teammates_;
};
