#pragma once
// What the features a monster's death sets off share (each has a header of its own in this folder):
// the common effect played where an influence is handed out and the figures things are handed to.
#include <cstdint>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"

class DskCharacterObj;
class DskDungeon;
class DskMonsterObj;
class EmwDungObj;

// The common effect played at a receiver of an influence: kinds 1 to 7, none for the others.
class DskInfluenceDefaultEffects {
 public:
  // The common effect's name for the kind, or null.
  static const char* EffectName(uint8_t kind);
  void SpawnDefaultEffect(EmwDungeonBase* dungeon, EmwDungObj* target) const;

  uint8_t defaultEffectKind = 0;
};

// The figures death features and monster influences hand things to.
namespace DskDeathReceivers {
// The killer when it is a hero figure.
DskCharacterObj* Killer(EmwDungObj* killer);
// The living hero in the monster's sector.
DskCharacterObj* SectorCharacter(DskDungeon* dungeon, DskMonsterObj* monster);
// Every living hero, in the character map's order.
std::vector<DskCharacterObj*> LivingCharacters(DskDungeon* dungeon);
}  // namespace DskDeathReceivers

namespace DskMonsterDeathFeaturesShared {

constexpr uint32_t kOwnedGroup = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

}  // namespace DskMonsterDeathFeaturesShared
