/*
 * Finds the living monsters near the first target, which must itself be a monster, and runs two
 * groups of child blocks on them. Prepare and Execute each call SelectTargets and pass the list to
 * the shared helpers. The list isn't kept between passes, so monsters that moved or died in the
 * meantime can change it.
 */
#include "game/rules/blocks/get_targets_in_proximity_select_card_block.h"

#include <utility>

#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/target_select_blocks.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/card_target_types.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;
using namespace DskTargetSelectBlocksShared;

VYR_CLASS(DskGetTargetsInProximitySelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGetTargetsInProximitySelectCardBlock)

void DskGetTargetsInProximitySelectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskGetTargetsInProximitySelectCardBlock;
  AddBlockGroup(cls, "Blocks for each target", C::FOR_EACH_TARGET);
  AddBlockGroup(cls, "Blocks on changed context", C::ON_CHANGED_CONTEXT);
  Vyr::AddMemberField(cls, "Proximity size", &C::proximitySize);
}

DskGetTargetsInProximitySelectCardBlock::DskGetTargetsInProximitySelectCardBlock(std::string name)
    : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskGetTargetsInProximitySelectCardBlock::~DskGetTargetsInProximitySelectCardBlock() { RemoveAllGroups(true); }

bool DskGetTargetsInProximitySelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, proximitySize);
}

std::vector<DskMultiplayerObj*> DskGetTargetsInProximitySelectCardBlock::SelectTargets(
    const DskCardContext& context) const {
  std::vector<DskMultiplayerObj*> chosen;
  if (context.targets.empty() || !context.dungeon) return chosen;
  auto* first = Vyr::Cast<DskMonsterObj>(context.targets.front());
  // Without a monster to measure from, the list stays empty.
  if (!first) return chosen;
  const int type = kProximityTargetType + int(proximitySize);
  // The sum is an int, so it can't wrap round to another target type: size 1 gives type 10, while
  // size 250 gives 259 and a radius of 0.
  const float radius = type <= 255 ? DskCardTargetTypes::GetAreaRadius(static_cast<uint8_t>(type)) : 0.0f;
  const Vyr::Point2D<float> centre = first->GetPos();
  for (const auto& [id, ref] : context.dungeon->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    // The first target is at distance 0 and so joins the list, but if dead it serves only as the
    // centre.
    if (!monster || monster->IsDead()) continue;
    const float reach = radius + monster->radius;
    // Comparing squares avoids a root. With radius 3 and a monster of radius 0.5, reach is 3.5, so
    // a distance of 3.4 counts (11.56 against 12.25).
    if (SquaredDistance(monster->GetPos(), centre) <= reach * reach) chosen.push_back(monster);
  }
  return chosen;
}

bool DskGetTargetsInProximitySelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareChosen(blocks_, context, SelectTargets(context), prepareFlags);
}

void DskGetTargetsInProximitySelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteChosen(blocks_, context, SelectTargets(context), effectOrigin);
}

void DskGetTargetsInProximitySelectCardBlock::CollectResources(DskResourceList& list) {
  // Both groups are collected whatever targets a play may find.
  for (auto& group : blocks_) CollectAll(group, list);
}
