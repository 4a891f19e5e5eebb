/*
 * Turns a number from a channel into a hit point price for playing the card. The price goes
 * through GetHPCost, which lets influences change it, and then through IsAffordable, whose answer
 * Prepare stores as 1 or 0 under this block's id. Execute works the price out again but takes its
 * branch from the stored answer, because the hero's hit points may have changed since. The payment
 * is pushed as a controller before the child groups run.
 */
#include "game/rules/blocks/hp_loss_card_block.h"

#include <optional>
#include <utility>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_hook_calls.h"

using namespace DskBlockSupport;

namespace {
// Gives 0 without a figure or battle component, so there even a cost of 0 counts as not
// affordable.
int16_t CurrentHP(const DskCardContext& context) {
  DskCharacterDungeonComponent* values = context.character ? context.character->GetBattleComponent() : nullptr;
  return values ? values->hitPoints : 0;
}
}  // namespace

VYR_CLASS(DskHPLossCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHPLossCardBlock)

void DskHPLossCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using H = DskHPLossCardBlock;
  AddBlockGroup(cls, "Blocks executed always", H::BLOCKS_ALWAYS);
  AddBlockGroup(cls, "Blocks on enough hp", H::BLOCKS_ENOUGH);
  AddBlockGroup(cls, "Blocks on not enough hp", H::BLOCKS_NOT_ENOUGH);
  Vyr::AddMemberField(cls, "HP Channel", &H::hpChannel);
  Vyr::AddMemberField(cls, "HP subtraction mode", &H::subtractionMode);
  Vyr::AddMemberField(cls, "HP cost visibility", &H::costVisibility);
  Vyr::AddMemberField(cls, "Suppress play", &H::suppressPlay);
}

DskHPLossCardBlock::DskHPLossCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskHPLossCardBlock::~DskHPLossCardBlock() { RemoveAllGroups(true); }

bool DskHPLossCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Stream order differs from property order: suppressPlay comes before costVisibility, and saved
  // data depends on it.
  return DskCardBlockBase::Serialize(s) && SerializeVersionUpTo(s, kVersion, kVersion, version) &&
         DskRecord::SerializeByte(s, hpChannel) && DskRecord::SerializeByte(s, subtractionMode) &&
         DskRecord::SerializeBool(s, suppressPlay) && DskRecord::SerializeByte(s, costVisibility);
}

int16_t DskHPLossCardBlock::GetHPCost(const DskCardContext& context) const {
  const int16_t cost = ChannelOf(context, hpChannel);
  DskInfluenceController* influences = InfluencesOf(context);
  Vyr::Object* hero = context.character ? context.character->GetCharacterInstance() : nullptr;
  // Without influences or a hero instance the channel's number is the final cost.
  if (!influences || !hero) return cost;
  return DskInfluenceHooks::ModifyHPLossCost(influences->GetGroup(hero), context, cost);
}

// With 5 hit points, a cost of 4 passes and a cost of 5 does not.
bool DskHPLossCardBlock::IsAffordable(const DskCardContext& context, int16_t cost) const {
  // Paying every remaining hit point is not affordable.
  return cost < CurrentHP(context);
}

bool DskHPLossCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const bool enough = IsAffordable(context, GetHPCost(context));
  // Stored before the refusal below, so the answer is there even when the play is turned down.
  if (context.params) context.params->SetCachedValue(GetId(), enough ? 1 : 0);
  // With suppressPlay off, a card the hero cannot pay for still goes ahead and uses the not-enough
  // group.
  if (!enough && suppressPlay) return false;
  // If the first group refuses, the second is not prepared at all.
  return PrepareAll(blocks_[BLOCKS_ALWAYS], context, prepareFlags) &&
         PrepareAll(blocks_[enough ? BLOCKS_ENOUGH : BLOCKS_NOT_ENOUGH], context, prepareFlags);
}

void DskHPLossCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  const int16_t cost = GetHPCost(context);
  const std::optional<int16_t> cached = GetCachedValue(context);
  // Without a stored answer the test is made now, before the payment below can affect it.
  const bool enough = cached ? *cached != 0 : IsAffordable(context, cost);
  DskCharacterObj* figure = context.character;
  // Only the payment is limited to the authoritative machine; the child groups below run on every
  // machine that gets here.
  if (figure && figure->authoritative) {
    int16_t loss = cost;
    // This checks the current hit points, not the stored answer. If a cost of 6 was affordable at
    // 10 HP but only 5 remain, nothing is lost, yet the enough group still runs.
    if (subtractionMode == LOSE_WHEN_AFFORDABLE && !IsAffordable(context, cost)) loss = 0;
    Vyr::StrongRef<DskCharacterHPController> controller(new DskCharacterHPController());
    // A loss is a negative change, so a cost of 3 gives -3. Widening before the negation keeps
    // even -32768 in range.
    controller->change = -static_cast<int32_t>(loss);
    controller->defaultEffect = false;
    controller->keepAlive = subtractionMode == KEEP_ONE_HP;
    controller->startTime = context.dungeon ? context.dungeon->battleClock : 0;
    controller->sourceId = figure->id;
    // Pushed only after all its fields are set; the local reference holds the controller until
    // then.
    figure->PushController(controller.Get());
  }
  // Same order as in Prepare: the common group first, then the one that depends on the answer.
  ExecuteAll(blocks_[BLOCKS_ALWAYS], context, effectOrigin);
  ExecuteAll(blocks_[enough ? BLOCKS_ENOUGH : BLOCKS_NOT_ENOUGH], context, effectOrigin);
}

void DskHPLossCardBlock::CollectResources(DskResourceList& list) {
  // All three groups are collected because the answer is not known in advance.
  for (auto& group : blocks_) CollectAll(group, list);
}
