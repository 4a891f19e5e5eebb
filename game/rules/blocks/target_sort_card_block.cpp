/*
 * Sorts a context's targets by one stat, cuts them to a maximum and gives the changed context to
 * the child blocks. Prepare and Execute both go through SortTargets, which works on a copy, so the
 * caller's context stays as it was and each pass derives its list anew. SortKeyOf supplies the
 * compared stat.
 */
#include "game/rules/blocks/target_sort_card_block.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/target_select_blocks.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;
using namespace DskTargetSelectBlocksShared;

VYR_CLASS(DskTargetSortCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskTargetSortCardBlock)

void DskTargetSortCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskTargetSortCardBlock;
  AddBlockGroup(cls, "Blocks", C::BLOCKS);
  Vyr::AddMemberField(cls, "Sort by", &C::sortBy);
  Vyr::AddMemberField(cls, "Order", &C::order);
  Vyr::AddMemberField(cls, "Max Targets (channel)", &C::maxTargetsChannel);
  Vyr::AddMemberField(cls, "Max Targets (multiplier)", &C::maxTargetsMultiplier, &C::SetMaxTargetsMultiplier);
}

DskTargetSortCardBlock::DskTargetSortCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskTargetSortCardBlock::~DskTargetSortCardBlock() { RemoveAllGroups(true); }

void DskTargetSortCardBlock::SetMaxTargetsMultiplier(float value) { maxTargetsMultiplier = PositiveOrZero(value); }

bool DskTargetSortCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, sortBy) ||
      !DskRecord::SerializeByte(s, order) || !DskRecord::SerializeByte(s, maxTargetsChannel) ||
      !DskRecord::SerializeFloat(s, maxTargetsMultiplier))
    return false;
  // The stream fills the field directly, so the setter is applied afterwards to turn negative
  // values and NaN into 0.
  if (s->IsLoading()) SetMaxTargetsMultiplier(maxTargetsMultiplier);
  return true;
}

// Strength exists for monsters only, so heroes and null sort as 0 under that key. The other keys
// go through HealthOf, and a figure it refuses also sorts as 0.
int32_t DskTargetSortCardBlock::SortKeyOf(DskMultiplayerObj* figure, uint8_t key) {
  if (key == SORT_STRENGTH) {
    auto* monster = Vyr::Cast<DskMonsterObj>(figure);
    return monster ? monster->strength : 0;
  }
  int32_t hp = 0, maxHp = 0, block = 0;
  if (!figure || !HealthOf(figure, hp, maxHp, block)) return 0;
  switch (key) {
    case SORT_HP: return hp;
    case SORT_MAX_HP: return maxHp;
    case SORT_BLOCK: return block;
    // A figure with 30 of 80 HP gets the key 50, so descending order puts the most wounded first.
    case SORT_MISSING_HP: return maxHp - hp;
    default: return 0;
  }
}

DskCardContext DskTargetSortCardBlock::SortTargets(const DskCardContext& context) const {
  DskCardContext sorted = context;
  const float product =
      static_cast<float>(DskCardParams::ReadChannel(ValuesOf(context), maxTargetsChannel)) * maxTargetsMultiplier;
  // A negative product is raised to 0 before the conversion to unsigned. A channel value of 3 with
  // a multiplier of 0.5 gives a limit of 1.
  const uint32_t n = DskSaturate<uint32_t>(std::floor(std::max(product, 0.0f)));
  std::vector<DskMultiplayerObj*>& targets = sorted.targets;
  // A limit of 0 does not empty the list: the targets come back unsorted and uncut. SORT_NONE
  // skips the cut as well.
  if (sortBy == SORT_NONE || targets.empty() || n == 0) return sorted;
  if (sortBy <= SORT_MISSING_HP) {
    const uint8_t key = sortBy;
    const bool descending = order != 0;
    // The stable sort keeps figures with equal keys in their incoming order, in both directions.
    std::stable_sort(targets.begin(), targets.end(), [key, descending](DskMultiplayerObj* a, DskMultiplayerObj* b) {
      const int32_t ka = SortKeyOf(a, key), kb = SortKeyOf(b, key);
      return descending ? kb < ka : ka < kb;
    });
  }
  // The cut follows the sort, so it keeps the leading figures: HP of 40, 10 and 25 in ascending
  // order with a limit of 2 leaves 10 and 25.
  if (n < targets.size()) targets.resize(n);
  return sorted;
}

bool DskTargetSortCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareAll(blocks_[BLOCKS], SortTargets(context), prepareFlags);
}

void DskTargetSortCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteAll(blocks_[BLOCKS], SortTargets(context), effectOrigin);
}

void DskTargetSortCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
