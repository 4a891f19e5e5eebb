#pragma once
// Keeps a party's run maps on the same road: the target hero takes the source hero's path choices.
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

  const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>>& GetTeammates() const { return teammates_; }

 private:
  Vyr::StrongRef<DskCharacterInstanceBase> target_;
  Vyr::StrongRef<DskCharacterInstanceBase> source_;
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> teammates_;
};
