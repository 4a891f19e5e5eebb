#pragma once
// What the card blocks that put a card's effect on the board share: the block-local seed kept in the
// card's value cache, so every co-op peer draws the same bends and speeds, and the missile look of a
// launch.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/dyn_group.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/projectile_logic_obj.h"

// The seed kept for a block in the card's value cache: Prepare chooses one from the shared
// generator when there is none; Execute uses it and stores the next one.
namespace DskBlockSeed {
void Choose(const DskCardContext& context, int32_t blockId);
int16_t TakeForExecute(const DskCardContext& context, int32_t blockId);
}  // namespace DskBlockSeed

struct DskProjectileParams;

// The missile look a launch carries: view kind, variant and flags, whether it has a view at all
// and the trailing particle effect.
struct DskMissilePropsHelper {
  bool SerializeMissile(Vyr::ObjectSerializator* serializator);
  void FillMissile(DskProjectileParams& params) const;

  int32_t missileKind = 0;
  int32_t missileVariant = 0;
  int32_t missileFlags = 0;
  bool noMissileView = false;
  std::string effectPath;
};

namespace DskVisualEffectBlocksShared {

std::vector<DskActionFXBase*> MembersOf(Vyr::StdVectorDynGroup<DskActionFXBase>& group);
float Unit(uint32_t draw);
Vyr::RandomEngine SeededEngine(int16_t seed);

}  // namespace DskVisualEffectBlocksShared
