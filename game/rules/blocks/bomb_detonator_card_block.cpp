/*
 * Sets off the aimed bomb by sending it a BombDetonated event; the payload is not run from here.
 * Prepare is the rehearsal: it rebuilds the planting card's context, finds the planting block in
 * that card's class and asks the block's subsector children whether they accept this card's
 * targets. Execute relies on nothing from Prepare and looks the bomb up again.
 */
#include "game/rules/blocks/bomb_detonator_card_block.h"

#include <optional>

#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/bomb_blocks.h"
#include "game/rules/blocks/plant_bomb_card_block.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/bomb_influence.h"

using namespace DskBlockSupport;
using namespace DskBombBlocksShared;

VYR_CLASS(DskBombDetonatorCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskBombDetonatorCardBlock)

void DskBombDetonatorCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Check if there is a bomb in a targettet subsector", &DskBombDetonatorCardBlock::checkBomb);
}

bool DskBombDetonatorCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeBool(s, checkBomb);
}

bool DskBombDetonatorCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  if (!context.targetPosition || !checkBomb) return true;
  DskBombInfluence* bomb = BombAt(context);
  if (!bomb) return false;
  // Holds the bomb while its children are prepared, so the pointer stays valid whatever they
  // release.
  Vyr::StrongRef<DskBombInfluence> held(bomb);
  std::optional<DskCardContext> stored = bomb->cardContext.CreateContext(true);
  // Without the planting card there is no payload to check.
  if (!stored || !stored->cardClass) return true;
  auto* planting = Vyr::Cast<DskPlantBombCardBlock>(
      stored->cardClass->FindObject(nullptr, DskPlantBombCardBlock::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  if (!planting) return true;
  Vyr::StrongRef<DskPlantBombCardBlock> heldBlock(planting);
  // Set before the children are asked, so the bomb is active even when one of them then refuses.
  bomb->SetActive(true);
  // Only the targets and the aim come from the current card; everything else, such as the card
  // values, stays that of the planting card.
  DskCardContext preview = *stored;
  preview.targets = context.targets;
  preview.targetPosition = context.targetPosition;
  for (DskCardBlockBase* child : CardBlocksOf(planting, DskPlantBombCardBlock::ON_TARGET_SUBSECTOR))
    if (!child->Prepare(preview, prepareFlags)) return false;
  return true;
}

void DskBombDetonatorCardBlock::Execute(DskCardContext context, EffectOrigin) {
  // Peers other than the server leave here without a warning.
  if (!context.dungeon || !context.dungeon->IsServer() || !context.targetPosition) return;
  // With checkBomb off a play can arrive with no bomb at the aim, and then nothing happens.
  if (DskBombInfluence* bomb = BombAt(context)) {
    Vyr::Event detonate(&BombDetonated, 0, nullptr);
    bomb->ProcessEvent(&detonate);
  }
}
