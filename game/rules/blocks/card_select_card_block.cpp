/*
 * Collects the filtered cards of a pile, orders them by placement, cuts the list to the count and
 * runs the child blocks on each card left. Prepare and Execute both read the use counter cached
 * under this block's id, seed an engine from it and go through SelectCards. Only Execute advances
 * the counter, so preparing repeatedly does not use up a pick.
 */
#include "game/rules/blocks/card_select_card_block.h"

#include <algorithm>
#include <utility>

#include "game/rules/blocks/block_count.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/card_select_blocks.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/action_fx_spawn.h"

using namespace DskBlockSupport;
using namespace DskCardSelectBlocksShared;

VYR_CLASS(DskCardSelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCardSelectCardBlock)

void DskCardSelectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCardSelectCardBlock;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on Source", C::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  AddBlockGroup(cls, "Blocks", C::BLOCKS);
  Vyr::AddMemberField(cls, "Source pile", &C::sourcePile);
  Vyr::AddMemberField(cls, "Count", &C::count);
  Vyr::AddMemberField(cls, "Channel", &C::channel);
  Vyr::AddMemberField(cls, "Count Multiplier", &C::countMultiplier);
  Vyr::AddMemberField(cls, "Placement", &C::placement);
}

DskCardSelectCardBlock::DskCardSelectCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  effects_.flags = kOwnedAndSaved;
  blocks_.flags = kOwnedAndSaved;
  SetGroupCount(2);
  SetGroup(EFFECTS_ON_SOURCE, &effects_);
  SetGroup(BLOCKS, &blocks_);
}

// Runs while both group members still exist; the base destructor runs only after they are gone.
DskCardSelectCardBlock::~DskCardSelectCardBlock() { RemoveAllGroups(true); }

bool DskCardSelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // This order is the record's layout and differs from the property order: placement comes before
  // countMultiplier. The first failing step skips the rest.
  return DskCardBlockBase::Serialize(s) && SerializeVersionUpTo(s, kVersion, kVersion, version) &&
         DskRecord::SerializeByte(s, sourcePile) && DskRecord::SerializeByte(s, count) &&
         DskRecord::SerializeByte(s, channel) && DskRecord::SerializeByte(s, placement) &&
         DskRecord::SerializeFloat(s, countMultiplier) && SerializeFilter(s);
}

Vyr::RandomEngine DskCardSelectCardBlock::SeededEngine(const DskCardContext& context, int16_t counter) {
  // The counter is sign-extended before hashing: -1 becomes 0xFFFFFFFF, not 0x0000FFFF.
  return Vyr::RandomEngine(DskBlockSupport::ContextHash(context, static_cast<uint32_t>(static_cast<int32_t>(counter))));
}

std::vector<DskCardInstance*> DskCardSelectCardBlock::SelectCards(const DskCardContext& context,
                                                                  Vyr::RandomEngine& engine) const {
  DskCharacterDungeonComponent* piles = DskInfluenceSupport::PilesOf(context.character);
  std::vector<DskCardInstance*> candidates = CollectFromPiles(piles, sourcePile, context);
  // The candidate total passed in is the one after filtering, not the pile's size.
  const int32_t n =
      ComputeBlockCount(count, channel, countMultiplier, context, static_cast<int32_t>(candidates.size()), piles);
  if (n <= 0 || candidates.empty()) return {};
  switch (placement) {
    case FROM_FRONT: break;
    // Reversed before the cut: from A, B, C, D with a count of 2 the children run on D, then C.
    case FROM_BACK: std::reverse(candidates.begin(), candidates.end()); break;
    // The whole list is shuffled before the cut, so cards from any position can be picked.
    case AT_RANDOM: Vyr::Shuffle(engine, candidates.begin(), candidates.end()); break;
    default: return {};  // not a placement: nothing is picked
  }
  // A count above the number of candidates keeps them all. The cast relies on the check above
  // having turned away negative counts.
  if (static_cast<size_t>(n) < candidates.size()) candidates.resize(static_cast<size_t>(n));
  return candidates;
}

bool DskCardSelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Without params or a cached value the counter is taken as 0, the same fallback Execute uses.
  const int16_t counter = context.params ? context.params->GetCachedValue(GetId()).value_or(0) : 0;
  Vyr::RandomEngine engine = SeededEngine(context, counter);
  return PrepareForEach(Hold(SelectCards(context, engine)), blocks_, context, prepareFlags, true);
}

void DskCardSelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  DskCharacterObj* figure = context.character;
  // Effects come before the authority check, so machines that do not run the hero show them too.
  // They appear even if no card ends up picked.
  if (figure && context.dungeon) {
    std::vector<DskActionFXBase*> effects(effects_.Members().begin(), effects_.Members().end());
    DskActionFX::SpawnEffectList(effects, context.dungeon, figure);
  }
  if (!figure || !figure->authoritative) return;
  const int16_t counter = context.params ? context.params->GetCachedValue(GetId()).value_or(0) : 0;
  // Stores the next play's counter while this pick still uses the old one: the first play seeds
  // with 0 and stores 1, so the next Prepare seeds with 1. Without params nothing is stored and
  // the counter stays 0.
  if (context.params) context.params->SetCachedValue(GetId(), static_cast<int16_t>(counter + 1));
  Vyr::RandomEngine engine = SeededEngine(context, counter);
  ExecuteForEach(Hold(SelectCards(context, engine)), blocks_, context, effectOrigin, true);
}

void DskCardSelectCardBlock::CollectResources(DskResourceList& list) {
  for (DskActionFXBase* effect : effects_.Members()) effect->CollectResources(list);
  CollectAll(blocks_, list);
}
