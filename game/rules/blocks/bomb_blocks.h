#pragma once
// What the bomb card blocks share: finding, counting and planting bombs, and the bomb at a context's
// aim. Bombs are planted and detonated only by the player who runs the battle; the others learn of
// them with the influences.
#include <cstdint>

#include "game/rules/content/card_context.h"

class DskBombInfluence;
class DskDungeon;
class DskPlantBombCardBlock;

namespace DskBombHelpers {
// The bomb of the point's subsector; none outside the rings.
DskBombInfluence* FindBomb(DskDungeon* dungeon, float x, float y);
uint16_t CountBombs(DskDungeon* dungeon);
// Plants a bomb of the block's influence class at the context's target position, keeping the
// context and the block's id. A taken subsector, a point outside the rings or a class that is not
// a bomb plants nothing, with a warning.
void PlantBomb(const DskCardContext& context, DskPlantBombCardBlock* block);
}  // namespace DskBombHelpers

namespace DskBombBlocksShared {

DskBombInfluence* BombAt(const DskCardContext& context);

}  // namespace DskBombBlocksShared
