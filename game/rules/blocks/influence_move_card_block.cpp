/*
 * Reorders the playing hero's influences by moving those that match a class name or tag to one end
 * of their group. CollectMatches serves both passes, so the preview activates influences chosen by
 * the same rule that Execute uses for the move. Prepare changes nothing outside a preview and
 * never refuses the play.
 */
#include "game/rules/blocks/influence_move_card_block.h"

#include <algorithm>
#include <utility>

#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/influence_edit_blocks.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"

using namespace DskBlockSupport;
using namespace DskInfluenceEditBlocksShared;

VYR_CLASS(DskInfluenceMoveCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskInfluenceMoveCardBlock)

void DskInfluenceMoveCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskInfluenceMoveCardBlock;
  Vyr::AddMemberField(cls, "Influence Id or Tag", &M::influenceIdOrTag);
  Vyr::AddMemberField(cls, "Mode", &M::mode);
  Vyr::AddMemberField(cls, "Target Position", &M::targetPosition);
  Vyr::AddMemberField(cls, "Count", &M::count);
}

DskInfluenceMoveCardBlock::DskInfluenceMoveCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskInfluenceMoveCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && s->SerializeString(influenceIdOrTag) &&
         DskRecord::SerializeByte(s, mode) && DskRecord::SerializeByte(s, targetPosition) &&
         DskRecord::SerializeI16(s, count);
}

bool DskInfluenceMoveCardBlock::Matches(DskInfluenceInstanceBase* influence) const {
  // The same string is compared as a full class name or looked up as a tag, depending on mode; any
  // other mode matches nothing.
  if (mode == MODE_NAME) return influence->GetInfluenceClassName() == influenceIdOrTag;
  if (mode == MODE_TAG) return HasTag(influence, influenceIdOrTag);
  return false;
}

std::vector<DskInfluenceInstanceBase*> DskInfluenceMoveCardBlock::CollectMatches(DskInfluenceGroup* group) const {
  std::vector<DskInfluenceInstanceBase*> matches;
  if (!group) return matches;
  // A negative count becomes 0 and selects nothing; cast directly, -1 would turn into a huge
  // limit.
  const size_t limit = static_cast<size_t>(std::max<int16_t>(count, 0));
  // Walks in group order, so the earliest matches win: with count 2 and the order A, B, A, A, a
  // search for A takes the first and third.
  for (DskInfluenceInstanceBase* influence : group->Influences()) {
    if (matches.size() >= limit) break;
    if (Matches(influence)) matches.push_back(influence);
  }
  return matches;
}

bool DskInfluenceMoveCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  if (prepareFlags & kPreview)
    for (DskInfluenceInstanceBase* influence : CollectMatches(CharacterGroup(context))) influence->SetActive(true);
  return true;
}

void DskInfluenceMoveCardBlock::Execute(DskCardContext context, EffectOrigin) {
  // The machine that decides the hero moves them; the group's sync carries the order.
  if (!context.character || !context.character->authoritative) return;
  DskInfluenceGroup* group = CharacterGroup(context);
  if (!group) return;
  // Keeps the group alive until the move has finished, whatever the call sets off.
  Vyr::StrongRef<DskInfluenceGroup> held(group);
  // The matches are gathered into a separate list first, so the group is not reordered while it is
  // being walked. Any target position other than POSITION_FRONT passes false.
  group->MoveInfluences(CollectMatches(group), targetPosition == POSITION_FRONT);
}
