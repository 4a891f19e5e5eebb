/*
 * Checks an aimed spot while the card is prepared and plants a bomb there on execution. Prepare
 * can refuse the play; Execute doesn't repeat that check and acts on the server alone. The block
 * passes itself to the planting helper, since its child blocks belong to the explosion and are
 * neither prepared nor run here.
 */
#include "game/rules/blocks/plant_bomb_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/bomb_blocks.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;
using namespace DskBombBlocksShared;

namespace {
// The caller must have checked that targetPosition is set. Without a dungeon every position counts
// as outside, as does range ring 2.
bool OutsideTheRings(const DskCardContext& context) {
  const Vyr::Point2D<float> at = *context.targetPosition;
  return !context.dungeon || context.dungeon->GetSpace().GetRangeRing(at.x, at.y) == 2;
}
}  // namespace

VYR_CLASS(DskPlantBombCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskPlantBombCardBlock)

void DskPlantBombCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskPlantBombCardBlock;
  AddBlockGroup(cls, "Blocks on target subsector", C::ON_TARGET_SUBSECTOR);
  Vyr::AddMemberField(cls, "Check if bomb can be placed", &C::checkPlacement);
  Vyr::AddMemberField(cls, "Bomb influence name", &C::bombInfluenceName);
}

DskPlantBombCardBlock::DskPlantBombCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskPlantBombCardBlock::~DskPlantBombCardBlock() { RemoveAllGroups(true); }

bool DskPlantBombCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeBool(s, checkPlacement) &&
         s->SerializeString(bombInfluenceName);
}

bool DskPlantBombCardBlock::Prepare(DskCardContext context, uint32_t) {
  // A play without an aimed position passes here, and Execute then plants nothing.
  if (!context.targetPosition || !checkPlacement) return true;
  return !BombAt(context) && !OutsideTheRings(context);
}

void DskPlantBombCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (context.dungeon && context.dungeon->IsServer() && context.targetPosition)
    DskBombHelpers::PlantBomb(context, this);
}

// The child blocks run later, but their resources are needed from the card all the same.
void DskPlantBombCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[0], list); }
