#pragma once
// What the card block classes share: registering their fields and child groups, their version
// byte, and running a child group in order.
#include <cstdint>

#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

class DskInfluenceController;
class EmwDungObj;

namespace DskBlockSupport {

// Children owned by the block and saved with it.
constexpr uint32_t kOwnedAndSaved = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

inline void AddBlockGroup(Vyr::CppClass* cls, const char* name, Vyr::VyrGroup index) {
  cls->AddGroupProperty(new Vyr::GroupProperty(name, index, DskCardBlockBase::StaticClass()));
}

inline void AddEffectGroup(Vyr::CppClass* cls, const char* name, Vyr::VyrGroup index) {
  cls->AddGroupProperty(new Vyr::GroupProperty(name, index, DskActionFXBase::StaticClass()));
}

// Gives the block its action-effect list at that index; the list owns and saves its members.
void InstallEffectGroup(DskCardBlockBase& block, Vyr::VyrGroup index, Vyr::StdVectorDynGroup<DskActionFXBase>& effects);
// Plays the list on a figure of the arena; nothing without the figure or the arena.
void SpawnEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, DskDungeon* arena, EmwDungObj* figure);
void CollectEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, DskResourceList& list);

// A 32-bit hash of the seed, the target ids and the card's values except the cost. Peers and the
// two passes of a play key their per-target choices with it, so it must not change between them.
uint32_t ContextHash(const DskCardContext& context, uint32_t seed);
// The battle's influence controller, or null without an arena or a controller.
DskInfluenceController* InfluencesOf(const DskCardContext& context);
// The value a channel selector names; without a parameter block the constants still read.
int16_t ChannelOf(const DskCardContext& context, uint8_t selector);

// The id of a block's single receiver: the first of the list, 0 when there is none or it is gone.
uint32_t FirstReceiverId(const std::vector<DskMultiplayerObj*>& receivers);

// The block's version byte: written as `current`; a read value above `newest` fails the record.
bool SerializeVersionUpTo(Vyr::ObjectSerializator* s, uint8_t current, uint8_t newest, uint8_t& stored);
// A stored version other than 1 fails the record.
bool SerializeVersionOne(Vyr::ObjectSerializator* s);

// Prepares the group's blocks in order; false at the first refusal.
bool PrepareAll(Vyr::StdVectorDynGroup<DskCardBlockBase>& group, const DskCardContext& context, uint32_t flags);
void ExecuteAll(Vyr::StdVectorDynGroup<DskCardBlockBase>& group, const DskCardContext& context,
                const DskCardBlockBase::EffectOrigin& origin);
// The card blocks among a group's members, in order, for objects that hold a block but not its type.
std::vector<DskCardBlockBase*> CardBlocksOf(DskCardBlockBase* block, Vyr::VyrGroup group);
void CollectAll(Vyr::StdVectorDynGroup<DskCardBlockBase>& group, DskResourceList& list);

// A channel selector's value times a multiplier, floored and held in the 32-bit range (NaN gives 0).
// Without a parameter block the selectors beyond the channels still read their constants.
int32_t ScaledChannel(const DskCardParams* params, uint8_t selector, float multiplier);

// Gives the groups to the block: each owns and saves its members.
template <size_t N>
void InstallGroups(DskCardBlockBase& block, Vyr::StdVectorDynGroup<DskCardBlockBase> (&groups)[N]) {
  block.SetGroupCount(N);
  for (size_t i = 0; i < N; ++i) {
    groups[i].flags = kOwnedAndSaved;
    block.SetGroup(static_cast<Vyr::VyrGroup>(i), &groups[i]);
  }
}

}  // namespace DskBlockSupport
