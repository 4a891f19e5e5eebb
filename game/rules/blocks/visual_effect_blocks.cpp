/*
 * Holds the seed handling and missile data shared by visual effect blocks. A seed lives in the
 * card's value cache under the block's id: Choose fills an empty entry, and TakeForExecute reads
 * it and moves it on.
 */
#include "game/rules/blocks/visual_effect_blocks.h"

#include <cstdint>
#include <vector>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/projectile_logic_obj.h"

namespace DskVisualEffectBlocksShared {

std::vector<DskActionFXBase*> MembersOf(Vyr::StdVectorDynGroup<DskActionFXBase>& group) {
  return {group.Members().begin(), group.Members().end()};
}

// Scales a 32-bit draw by 2^-32, so 0x80000000 gives 0.5. The largest draws round up to exactly 1
// in float.
float Unit(uint32_t draw) { return static_cast<float>(static_cast<double>(draw) * (1.0 / 4294967296.0)); }

Vyr::RandomEngine SeededEngine(int16_t seed) {
  // The sign is extended first, so a seed of -1 becomes 0xFFFFFFFF.
  return Vyr::RandomEngine(static_cast<uint32_t>(static_cast<int32_t>(seed)));
}

}  // namespace DskVisualEffectBlocksShared

// ---- seeds ----

void DskBlockSeed::Choose(const DskCardContext& context, int32_t blockId) {
  // An existing seed is kept, so preparing again does not change it.
  if (!context.params || context.params->GetCachedValue(blockId)) return;
  // The mask keeps the seed between 0 and 32767, which fits int16_t without turning negative.
  context.params->SetCachedValue(blockId, static_cast<int16_t>(Vyr::SharedRandomEngine().Next() & 0x7FFF));
}

int16_t DskBlockSeed::TakeForExecute(const DskCardContext& context, int32_t blockId) {
  if (!context.params) return 0;
  const int16_t seed = context.params->GetCachedValue(blockId).value_or(0);
  // Storing the next number gives a repeated Execute another seed without a new shared draw.
  context.params->SetCachedValue(blockId, static_cast<int16_t>(seed + 1));
  return seed;
}

// ---- Projectile ----

bool DskMissilePropsHelper::SerializeMissile(Vyr::ObjectSerializator* s) {
  return DskRecord::SerializeI32(s, missileKind) && DskRecord::SerializeI32(s, missileVariant) &&
         DskRecord::SerializeI32(s, missileFlags) && DskRecord::SerializeBool(s, noMissileView) &&
         s->SerializeString(effectPath);
}

void DskMissilePropsHelper::FillMissile(DskProjectileParams& params) const {
  params.kind = missileKind;
  params.variant = missileVariant;
  params.missileFlags = missileFlags;
  params.noView = noMissileView;
  params.effectPath = effectPath;
}
