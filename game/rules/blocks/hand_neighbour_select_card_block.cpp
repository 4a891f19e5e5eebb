/*
 * Takes up to count cards beside the played card's recorded hand position and passes them to the
 * shared for-each helpers together with the child blocks. Prepare and Execute each make the
 * selection afresh, so a hand that changed between the two passes can yield other cards. The
 * recorded position is clamped to the hand's current size, which lets it point past the end.
 */
#include "game/rules/blocks/hand_neighbour_select_card_block.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/card_select_blocks.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_support.h"

using namespace DskBlockSupport;
using namespace DskCardSelectBlocksShared;

VYR_CLASS(DskHandNeighbourSelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHandNeighbourSelectCardBlock)

void DskHandNeighbourSelectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using H = DskHandNeighbourSelectCardBlock;
  AddBlockGroup(cls, "Blocks", H::BLOCKS);
  Vyr::AddMemberField(cls, "Count", &H::count, &H::SetCount);
  Vyr::AddMemberField(cls, "Direction", &H::direction);
}

DskHandNeighbourSelectCardBlock::DskHandNeighbourSelectCardBlock(std::string name)
    : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskHandNeighbourSelectCardBlock::~DskHandNeighbourSelectCardBlock() { RemoveAllGroups(true); }

bool DskHandNeighbourSelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeI32(s, count) ||
      !DskRecord::SerializeByte(s, direction))
    return false;
  // A loaded count takes the same path as an edited one, so a stored 0 or -3 becomes 1.
  if (s->IsLoading()) SetCount(count);
  return true;
}

void DskHandNeighbourSelectCardBlock::SetCount(int32_t value) { count = value < 2 ? 1 : value; }

std::vector<DskCardInstance*> DskHandNeighbourSelectCardBlock::SelectNeighbours(const DskCardContext& context) const {
  std::vector<DskCardInstance*> picked;
  if (!context.params || !context.params->handPosition) {
    Vyr::Log(Vyr::LOG_ERROR, "DskHandNeighbourSelectCardBlock::SelectNeighbours -> Played card has no position set");
    return picked;
  }
  DskCharacterDungeonComponent* piles = DskInfluenceSupport::PilesOf(context.character);
  if (!piles) return picked;
  // A copy of the list, so the picking below does not depend on later changes to the pile.
  const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  // Signed 64-bit values let the index arithmetic below drop under zero without wrapping, even
  // with a very large count.
  const int64_t n = static_cast<int64_t>(hand.size());
  const int64_t p = *context.params->handPosition;
  if (p < 0) return picked;
  // The field is public and can be set without SetCount, so the lower bound is applied again here.
  const int64_t wanted = std::max<int64_t>(count, 1);
  if (direction == TOWARDS_FRONT) {
    // Starts at the card before the position and walks down. With 5 cards, position 3 and count 2,
    // s is 2 and the picks are 2 and 1; an empty hand gives s = -1 and no picks.
    const int64_t s = std::min(p, n) - 1;
    for (int64_t i = s; i >= std::max<int64_t>(s - wanted + 1, 0); --i) picked.push_back(hand[static_cast<size_t>(i)]);
  } else {
    // Starts at the position itself, where the following card lies once the played one has left
    // the hand. With 5 cards, position 3 and count 2 the picks are 3 and 4; position 5 picks none.
    const int64_t s = std::min(p, n);
    for (int64_t i = s; i < std::min(s + wanted, n); ++i) picked.push_back(hand[static_cast<size_t>(i)]);
  }
  return picked;
}

bool DskHandNeighbourSelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareForEach(Hold(SelectNeighbours(context)), blocks_[BLOCKS], context, prepareFlags, false);
}

void DskHandNeighbourSelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  // Prepare has no such test, so the children are prepared on other machines too but executed only
  // on the authoritative one.
  if (!context.character || !context.character->authoritative) return;
  ExecuteForEach(Hold(SelectNeighbours(context)), blocks_[BLOCKS], context, effectOrigin, false);
}

void DskHandNeighbourSelectCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
