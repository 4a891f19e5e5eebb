#include "game/rules/blocks/card_select_blocks.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/action_fx_spawn.h"

using namespace DskBlockSupport;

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

void DskHandNeighbourSelectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using H = DskHandNeighbourSelectCardBlock;
  AddBlockGroup(cls, "Blocks", H::BLOCKS);
  Vyr::AddMemberField(cls, "Count", &H::count, &H::SetCount);
  Vyr::AddMemberField(cls, "Direction", &H::direction);
}

namespace {

// Held while the children run: a child may move or drop a picked card.
std::vector<Vyr::StrongRef<DskCardInstance>> Hold(const std::vector<DskCardInstance*>& cards) {
  return {cards.begin(), cards.end()};
}

// The context a child sees for a picked card; CardSelect also names the picked card's class.
DskCardContext PointedAt(DskCardContext context, DskCardInstance* card, bool takeClass) {
  context.params = &card->Params();
  if (takeClass) context.cardClass = card->GetCardClass();
  return context;
}

bool PrepareForEach(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards,
                    Vyr::StdVectorDynGroup<DskCardBlockBase>& blocks, const DskCardContext& context, uint32_t flags,
                    bool takeClass) {
  for (const auto& card : cards)
    if (!PrepareAll(blocks, PointedAt(context, card.Get(), takeClass), flags)) return false;
  return true;
}

void ExecuteForEach(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards,
                    Vyr::StdVectorDynGroup<DskCardBlockBase>& blocks, const DskCardContext& context,
                    const DskCardBlockBase::EffectOrigin& origin, bool takeClass) {
  for (const auto& card : cards) ExecuteAll(blocks, PointedAt(context, card.Get(), takeClass), origin);
}

}  // namespace

VYR_CLASS(DskCardSelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCardSelectCardBlock)
VYR_CLASS(DskHandNeighbourSelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHandNeighbourSelectCardBlock)

// ---- CardSelect ----

DskCardSelectCardBlock::DskCardSelectCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  effects_.flags = kOwnedAndSaved;
  blocks_.flags = kOwnedAndSaved;
  SetGroupCount(2);
  SetGroup(EFFECTS_ON_SOURCE, &effects_);
  SetGroup(BLOCKS, &blocks_);
}

DskCardSelectCardBlock::~DskCardSelectCardBlock() { RemoveAllGroups(true); }

bool DskCardSelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return DskCardBlockBase::Serialize(s) && SerializeVersionUpTo(s, kVersion, kVersion, version) &&
         DskRecord::SerializeByte(s, sourcePile) && DskRecord::SerializeByte(s, count) &&
         DskRecord::SerializeByte(s, channel) && DskRecord::SerializeByte(s, placement) &&
         DskRecord::SerializeFloat(s, countMultiplier) && SerializeFilter(s);
}

Vyr::RandomEngine DskCardSelectCardBlock::SeededEngine(const DskCardContext& context, int16_t counter) {
  return Vyr::RandomEngine(DskBlockSupport::ContextHash(context, static_cast<uint32_t>(static_cast<int32_t>(counter))));
}

std::vector<DskCardInstance*> DskCardSelectCardBlock::SelectCards(const DskCardContext& context,
                                                                  Vyr::RandomEngine& engine) const {
  DskCharacterDungeonComponent* piles = DskInfluenceSupport::PilesOf(context.character);
  std::vector<DskCardInstance*> candidates = CollectFromPiles(piles, sourcePile, context);
  const int32_t n =
      ComputeBlockCount(count, channel, countMultiplier, context, static_cast<int32_t>(candidates.size()), piles);
  if (n <= 0 || candidates.empty()) return {};
  switch (placement) {
    case FROM_FRONT: break;
    case FROM_BACK: std::reverse(candidates.begin(), candidates.end()); break;
    case AT_RANDOM: Vyr::Shuffle(engine, candidates.begin(), candidates.end()); break;
    default: return {};  // not a placement: nothing is picked
  }
  if (static_cast<size_t>(n) < candidates.size()) candidates.resize(static_cast<size_t>(n));
  return candidates;
}

bool DskCardSelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const int16_t counter = context.params ? context.params->GetCachedValue(GetId()).value_or(0) : 0;
  Vyr::RandomEngine engine = SeededEngine(context, counter);
  return PrepareForEach(Hold(SelectCards(context, engine)), blocks_, context, prepareFlags, true);
}

void DskCardSelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  DskCharacterObj* figure = context.character;
  if (figure && context.dungeon) {
    std::vector<DskActionFXBase*> effects(effects_.Members().begin(), effects_.Members().end());
    DskActionFX::SpawnEffectList(effects, context.dungeon, figure);
  }
  if (!figure || !figure->authoritative) return;
  const int16_t counter = context.params ? context.params->GetCachedValue(GetId()).value_or(0) : 0;
  if (context.params) context.params->SetCachedValue(GetId(), static_cast<int16_t>(counter + 1));
  Vyr::RandomEngine engine = SeededEngine(context, counter);
  ExecuteForEach(Hold(SelectCards(context, engine)), blocks_, context, effectOrigin, true);
}

void DskCardSelectCardBlock::CollectResources(DskResourceList& list) {
  for (DskActionFXBase* effect : effects_.Members()) effect->CollectResources(list);
  CollectAll(blocks_, list);
}

// ---- HandNeighbourSelect ----

DskHandNeighbourSelectCardBlock::DskHandNeighbourSelectCardBlock(std::string name)
    : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskHandNeighbourSelectCardBlock::~DskHandNeighbourSelectCardBlock() { RemoveAllGroups(true); }

bool DskHandNeighbourSelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeI32(s, count) ||
      !DskRecord::SerializeByte(s, direction))
    return false;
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
  const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  const int64_t n = static_cast<int64_t>(hand.size());
  const int64_t p = *context.params->handPosition;
  if (p < 0) return picked;
  const int64_t wanted = std::max<int64_t>(count, 1);
  if (direction == TOWARDS_FRONT) {
    const int64_t s = std::min(p, n) - 1;
    for (int64_t i = s; i >= std::max<int64_t>(s - wanted + 1, 0); --i) picked.push_back(hand[static_cast<size_t>(i)]);
  } else {
    const int64_t s = std::min(p, n);
    for (int64_t i = s; i < std::min(s + wanted, n); ++i) picked.push_back(hand[static_cast<size_t>(i)]);
  }
  return picked;
}

bool DskHandNeighbourSelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareForEach(Hold(SelectNeighbours(context)), blocks_[BLOCKS], context, prepareFlags, false);
}

void DskHandNeighbourSelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  if (!context.character || !context.character->authoritative) return;
  ExecuteForEach(Hold(SelectNeighbours(context)), blocks_[BLOCKS], context, effectOrigin, false);
}

void DskHandNeighbourSelectCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
