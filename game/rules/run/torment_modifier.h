#pragma once
// One effect of a torment: settings only; what a hero's torment keeps lives in its instance.
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"

class DskCharacterInstanceBase;
class DskMonsterObj;

class DskTormentModifier : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskTormentModifier)
 public:
  explicit DskTormentModifier(std::string name = "unnamed") : DynGroupHelper(std::move(name)) {}
  // Whether the modifier acts on that monster of the battle, placed for hero A's share with the
  // torment held by hero B, or summoned by `summoner`; the battle's monster tooltip lists the
  // torments for which some modifier answers yes.
  virtual bool AffectsMonster(DskMonsterObj* monster, DskCharacterInstanceBase* heroA, DskCharacterInstanceBase* heroB,
                              DskMonsterObj* summoner) {
    return false;
  }
};
