/*
 * Stateless helpers that the card blocks build on: they pass work to the children of a group, read
 * common values from a context and check the version byte. PrepareAll and ExecuteAll mirror the
 * two passes of a play, the first stopping at a refusal and the second running every child in
 * order. Lookups accept a context without a dungeon or parameters and fall back to null or to the
 * constants.
 */
#include "game/rules/blocks/block_support.h"

#include <cmath>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/presentation/action_fx_spawn.h"

namespace {
// Weights for ContextHash, so that the same number counts differently by position. From the 22nd
// position on they repeat.
constexpr uint32_t kPrimes[21] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73};
}  // namespace

namespace DskBlockSupport {

void InstallEffectGroup(DskCardBlockBase& block, Vyr::VyrGroup index, Vyr::StdVectorDynGroup<DskActionFXBase>& effects) {
  effects.flags = kOwnedAndSaved;
  block.SetGroup(index, &effects);
}

void SpawnEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, DskDungeon* arena, EmwDungObj* figure) {
  DskMonsterActionRules::SpawnEffects(effects, arena, figure);
}

void CollectEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, DskResourceList& list) {
  for (DskActionFXBase* effect : effects.Members()) effect->CollectResources(list);
}

uint32_t ContextHash(const DskCardContext& context, uint32_t seed) {
  // Unsigned throughout: the sum wraps at 32 bits on every peer alike.
  uint32_t hash = seed != 0 ? 2u * seed : 0u;
  // A seed uses up the first prime, which shifts the weights of what follows. Seed 5 and one
  // target with id 7, without parameters, give 2*5 + 7*3 = 31; with seed 0 the target takes the
  // first prime and the result is 7*2 = 14.
  uint32_t index = seed != 0 ? 1u : 0u;
  for (DskMultiplayerObj* target : context.targets) {
    // A null target adds nothing but still takes its prime, so the targets after it keep their
    // weights. The order of the targets matters for the result.
    const uint32_t id = target ? target->id : 0u;
    hash += id * kPrimes[index++ % 21];
  }
  if (context.params)
    for (int value = 0; value < DskCardParams::kValueCount; ++value) {
      if (value == DskCardParams::kCostChannel) continue;
      // Widening through int32_t keeps the sign before the wrap: a value of -1 takes one prime off
      // the sum modulo 2^32.
      hash += kPrimes[index++ % 21] * static_cast<uint32_t>(static_cast<int32_t>(context.params->values[value]));
    }
  return hash;
}

DskInfluenceController* InfluencesOf(const DskCardContext& context) {
  return context.dungeon ? context.dungeon->GetInfluenceController() : nullptr;
}

int16_t ChannelOf(const DskCardContext& context, uint8_t selector) {
  return context.params ? context.params->ReadChannel(selector) : DskCardParams::ReadChannel({}, selector);
}

uint32_t FirstReceiverId(const std::vector<DskMultiplayerObj*>& receivers) {
  // Only the first entry is looked at: a null in front gives 0 even when a live receiver follows.
  return !receivers.empty() && receivers.front() ? receivers.front()->id : 0;
}

bool SerializeVersionUpTo(Vyr::ObjectSerializator* s, uint8_t current, uint8_t newest, uint8_t& stored) {
  // Older versions pass, and the caller can use the stored number to decide which fields to
  // expect.
  return DskRecord::SerializeVersion(s, current, stored) && stored <= newest;
}

bool SerializeVersionOne(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return DskRecord::SerializeVersion(s, 1, version) && version == 1;
}

bool PrepareAll(Vyr::StdVectorDynGroup<DskCardBlockBase>& group, const DskCardContext& context, uint32_t flags) {
  // An empty group agrees. When a later block refuses, the earlier ones have already been prepared
  // and nothing here undoes that.
  for (DskCardBlockBase* block : group.Members())
    if (!block->Prepare(context, flags)) return false;
  return true;
}

void ExecuteAll(Vyr::StdVectorDynGroup<DskCardBlockBase>& group, const DskCardContext& context,
                const DskCardBlockBase::EffectOrigin& origin) {
  for (DskCardBlockBase* block : group.Members()) block->Execute(context, origin);
}

std::vector<DskCardBlockBase*> CardBlocksOf(DskCardBlockBase* block, Vyr::VyrGroup group) {
  return block ? block->ChildBlocks(group) : std::vector<DskCardBlockBase*>();
}

void CollectAll(Vyr::StdVectorDynGroup<DskCardBlockBase>& group, DskResourceList& list) {
  for (DskCardBlockBase* block : group.Members()) block->CollectResources(list);
}

int32_t ScaledChannel(const DskCardParams* params, uint8_t selector, float multiplier) {
  const int16_t value = params ? params->ReadChannel(selector) : DskCardParams::ReadChannel({}, selector);
  // Floor rounds towards minus infinity: 5 times 0.5 gives 2, but -5 times 0.5 gives -3.
  return DskSaturate<int32_t>(std::floor(static_cast<double>(static_cast<float>(value) * multiplier)));
}

}  // namespace DskBlockSupport
