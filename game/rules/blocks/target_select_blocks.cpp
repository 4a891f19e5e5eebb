/*
 * Helpers for blocks that select targets, and the test that decides whether one figure qualifies.
 * Matches checks a candidate against the filters one after another and rejects it at the first
 * that fails, using HealthOf and IntentHolds for what it can't read directly. PrepareChosen and
 * ExecuteChosen then hand a finished selection to two child groups, first target by target and
 * then as a whole. None of it keeps state between calls.
 */
#include "game/rules/blocks/target_select_blocks.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;

using namespace DskTargetSelectBlocksShared;

namespace {
bool IsDeadFigure(DskMultiplayerObj* figure) { return figure->IsDead(); }
}  // namespace

namespace DskTargetSelectBlocksShared {

// NaN also gives 0, since it fails the comparison.
float PositiveOrZero(float value) { return value > 0.0f ? value : 0.0f; }

// Returns a reference to the full array, so the caller can read any channel without checking for
// params. The static zeros outlive the call.
const int16_t (&ValuesOf(const DskCardContext& context))[DskCardParams::kValueCount] {
  static const int16_t kNone[DskCardParams::kValueCount] = {};
  return context.params ? context.params->values : kNone;
}

// For three chosen targets, group 0 is prepared three times with one target each, then group 1
// once with all three. The first refusal ends it. An empty selection still reaches group 1, with
// no targets.
bool PrepareChosen(Vyr::StdVectorDynGroup<DskCardBlockBase> (&groups)[2], DskCardContext context,
                   const std::vector<DskMultiplayerObj*>& chosen, uint32_t flags) {
  for (DskMultiplayerObj* target : chosen) {
    context.targets = {target};
    if (!PrepareAll(groups[0], context, flags)) return false;
  }
  context.targets = chosen;
  return PrepareAll(groups[1], context, flags);
}

// Must keep the same order and contexts as PrepareChosen, so that children execute with the
// targets they were prepared for.
void ExecuteChosen(Vyr::StdVectorDynGroup<DskCardBlockBase> (&groups)[2], DskCardContext context,
                   const std::vector<DskMultiplayerObj*>& chosen, const DskCardBlockBase::EffectOrigin& origin) {
  for (DskMultiplayerObj* target : chosen) {
    context.targets = {target};
    ExecuteAll(groups[0], context, origin);
  }
  context.targets = chosen;
  ExecuteAll(groups[1], context, origin);
}

// A false result leaves the three outputs untouched. That happens for other objects and for a hero
// without a battle component.
bool HealthOf(DskMultiplayerObj* figure, int32_t& hp, int32_t& maxHp, int32_t& block) {
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    hp = monster->hitPoints;
    maxHp = monster->maxHitPoints;
    block = monster->block;
    return true;
  }
  if (auto* hero = Vyr::Cast<DskCharacterObj>(figure)) {
    DskCharacterDungeonComponent* values = hero->GetBattleComponent();
    if (!values) return false;
    hp = values->hitPoints;
    maxHp = values->maxHitPoints;
    block = values->block;
    return true;
  }
  return false;
}

// Spares the square root, so compare it with squared lengths: (0, 0) to (3, 4) gives 25, not 5.
float SquaredDistance(Vyr::Point2D<float> a, Vyr::Point2D<float> b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace DskTargetSelectBlocksShared

// ---- filters ----

bool DskTargetSelectFilters::IntentHolds(DskMonsterObj* monster, const std::string& className) {
  // Follows the intent down through the first child of each nested action; siblings are not
  // searched. The class name must match exactly, so a derived class does not count.
  Vyr::Object* action = monster->GetIntent();
  while (action) {
    if (action->GetClass() && action->GetClass()->GetName() == className) return true;
    auto* holder = Vyr::Cast<DskMonsterActionBase>(action);
    if (!holder || holder->GetGroupCount() == 0) return false;
    action = holder->FindObject(nullptr, DskMonsterActionBase::StaticClass(), 0);
  }
  return false;
}

// In the yes or no filters, 0 demands the property, another value demands its absence, and kAny
// skips the test. Boss, summoned and intent filters let heroes through, whereas the frozen filter
// treats a hero as not frozen, so 0 rejects heroes there.
bool DskTargetSelectFilters::Matches(DskDungeon* dungeon, DskMultiplayerObj* character,
                                     const int16_t (&values)[DskCardParams::kValueCount],
                                     DskMultiplayerObj* candidate) const {
  if (!candidate) return false;
  auto* monster = Vyr::Cast<DskMonsterObj>(candidate);
  const Vyr::Point2D<float> at = candidate->GetPos();
  // One channel serves both place filters: 31 means sector 3 for the sector filter and ring 1 for
  // the ring filter.
  const int16_t channel = DskCardParams::ReadChannel(values, filterChannel);

  if (!includeDead && IsDeadFigure(candidate)) return false;
  if (bossFilter != kAny && monster && monster->IsBoss() != (bossFilter == 0)) return false;
  if (rangeRingFilter == 0 || rangeRingFilter == 1 || rangeRingFilter == kFromChannel) {
    // Without a board the ring counts as 2, which neither fixed ring filter accepts.
    const int ring = dungeon ? dungeon->GetSpace().GetRangeRing(at.x, at.y) : 2;
    const int wanted = rangeRingFilter == kFromChannel ? channel % 10 : rangeRingFilter;
    if (ring != wanted) return false;
  }
  if (frozenFilter != kAny && (monster && monster->IsFrozen()) != (frozenFilter == 0)) return false;
  if (stunnedFilter == 0 || stunnedFilter == 1) {
    if ((monster && monster->IsStunned()) != (stunnedFilter == 0)) return false;
  } else if (stunnedFilter == kFromChannel) {
    // Here the channel setting reads no channel: it asks whether a monster can be stunned at all,
    // and heroes pass.
    if (monster && !monster->CanBeStunned(dungeon)) return false;
  }
  int32_t hp = 0, maxHp = 0, block = 0;
  const bool hasHealth = HealthOf(candidate, hp, maxHp, block);
  // A figure with 30 of 40 hit points counts as damaged. One without health values passes this
  // filter and the block filter.
  if (damagedFilter != kAny && hasHealth && (hp < maxHp) != (damagedFilter == 0)) return false;
  if (summonedFilter != kAny && monster && monster->IsSummoned() != (summonedFilter == 0)) return false;
  if (blockFilter != kAny && hasHealth && (block > 0) != (blockFilter == 0)) return false;
  if (!intentFilter.empty() && monster && !IntentHolds(monster, intentFilter)) return false;
  if (sectorFilter != kAny) {
    if (!dungeon) return false;
    const DskDungeonSpace& space = dungeon->GetSpace();
    const int32_t sector = space.GetSectorIndex(at.x, at.y);
    // Returns at once, so a filter added after this block would be skipped in channel mode.
    if (sectorFilter == kFromChannel) return sector == channel / 10;
    // Without a playing figure no sector is the hero's.
    const int32_t own = character ? space.GetSectorIndex(character->GetPos().x, character->GetPos().y) : -1;
    if ((sector == own) != (sectorFilter == 0)) return false;
  }
  return true;
}
