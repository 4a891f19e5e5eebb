#pragma once
// What the card blocks that decide which figures the blocks below them act on share: the candidate
// filters, and running the children per chosen target. Each pick depends on the card context alone,
// so both passes of a play and every co-op peer choose alike.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"
#include "game/rules/monsters/monster_obj.h"

class DskDungeon;
class DskMonsterObj;

// The state and place tests of a candidate. A value of 2 passes always; the values each filter
// names are listed with its field.
class DskTargetSelectFilters {
 public:
  static constexpr uint8_t kAny = 2;
  // Compares with the subsector number in the filter channel (sector x 10 + ring).
  static constexpr uint8_t kFromChannel = 3;

  // Whether the candidate passes every filter, tested in a fixed order.
  bool Matches(DskDungeon* dungeon, DskMultiplayerObj* character, const int16_t (&values)[DskCardParams::kValueCount],
               DskMultiplayerObj* candidate) const;

  uint8_t rangeRingFilter = kAny;  // 0/1: that ring; 3: the channel's ring
  uint8_t frozenFilter = kAny;     // 0: frozen; 1: not
  uint8_t stunnedFilter = kAny;    // 0: stunned; 1: not; 3: heroes and monsters that can be stunned
  uint8_t damagedFilter = kAny;    // 0: HP below the maximum; 1: not
  uint8_t blockFilter = kAny;      // 0: some block; 1: none
  uint8_t summonedFilter = kAny;   // 0: heroes and summoned monsters; 1: heroes and the others
  std::string intentFilter;        // a monster's intent holds that action class
  uint8_t sectorFilter = kAny;     // 0: the playing hero's sector; 1: another; 3: the channel's sector
  uint8_t filterChannel = 4;
  bool includeDead = false;
  uint8_t bossFilter = kAny;  // 0: heroes and bosses; 1: heroes and the others

 private:
  static bool IntentHolds(DskMonsterObj* monster, const std::string& className);
};

namespace DskTargetSelectBlocksShared {

float PositiveOrZero(float value);
const int16_t (&ValuesOf(const DskCardContext& context))[DskCardParams::kValueCount];
// Runs the first group once per chosen target and the second once with the whole choice.
bool PrepareChosen(Vyr::StdVectorDynGroup<DskCardBlockBase> (&groups)[2], DskCardContext context,
                   const std::vector<DskMultiplayerObj*>& chosen, uint32_t flags);
void ExecuteChosen(Vyr::StdVectorDynGroup<DskCardBlockBase> (&groups)[2], DskCardContext context,
                   const std::vector<DskMultiplayerObj*>& chosen, const DskCardBlockBase::EffectOrigin& origin);
// Hero or monster values; false for other figures.
bool HealthOf(DskMultiplayerObj* figure, int32_t& hp, int32_t& maxHp, int32_t& block);
float SquaredDistance(Vyr::Point2D<float> a, Vyr::Point2D<float> b);

}  // namespace DskTargetSelectBlocksShared
