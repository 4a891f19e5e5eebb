/*
 * Turns execution into a move request that the hero's dungeon component processes; the block
 * itself does not touch the piles. The block's name is derived from the destination: SetDestPile
 * updates both together, and Validate reads the name to tell whether the destination is
 * acceptable. Changing destPile directly would leave the two out of step.
 */
#include "game/rules/blocks/card_move_card_block.h"

#include <random>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/pile_blocks.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskBlockSupport;
using namespace DskPileBlocksShared;

VYR_CLASS(DskCardMoveCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCardMoveCardBlock)

void DskCardMoveCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCardMoveCardBlock;
  // Registered with the setter so that a change made through the property also renames the block.
  Vyr::AddMemberField(cls, "Dest pile", &M::destPile, &M::SetDestPile);
  Vyr::AddMemberField(cls, "Dest pos", &M::destPos);
  Vyr::AddMemberField(cls, "Default effects", &M::defaultEffects);
}

DskCardMoveCardBlock::DskCardMoveCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // Replaces the name passed to the constructor with "Discard".
  SetDestPile(PILE_DISCARD);
}

const char* DskCardMoveCardBlock::PileName(uint8_t pile) {
  switch (pile) {
    case PILE_HAND: return "Hand";
    case PILE_DRAW: return "Draw";
    case PILE_DISCARD: return "Discard";
    case PILE_EXHAUST: return "Exhaust";
    case PILE_VOID: return "Void";
    // PILE_PLAYED has no case of its own, so Validate rejects it as a destination just like a
    // number that is no pile.
    default: return kUnknownPile;
  }
}

void DskCardMoveCardBlock::SetDestPile(uint8_t pile) {
  destPile = pile;
  SetName(PileName(pile));
}

bool DskCardMoveCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t pile = destPile;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, pile) ||
      !DskRecord::SerializeByte(s, destPos) || !DskRecord::SerializeBool(s, defaultEffects))
    return false;
  // Runs after the base part has been serialized, so the name again follows from the pile.
  SetDestPile(pile);
  return true;
}

void DskCardMoveCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskCharacterObj* figure = context.character;
  if (!figure || !figure->authoritative) return;
  if (!IsPile(destPile)) {
    return Vyr::Fail<void>("DskCardMoveCardBlock -> destination pile %d is not a pile", int(destPile));
  }
  // Only the discard pile has an effect to spawn, and exhaust is passed over silently. Other piles
  // log a warning, but the card is still moved.
  if (defaultEffects) {
    if (destPile == PILE_DISCARD)
      DskCommonEffectsManager::Spawn("discard", context.dungeon, figure);
    else if (destPile != PILE_EXHAUST)
      Vyr::Log(Vyr::LOG_WARNING,
               "DskCardMoveCardBlock::Execute -> Not implemented for piles other than discard");
  }
  DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
  if (!piles) return;
  // The request lives on the stack, so the pointer given to ProcessEvent is valid only until this
  // function returns.
  DskEventCardMoveRequest request(piles, context, destPile, InsertMode(destPos));
  piles->ProcessEvent(&request);
}

bool DskCardMoveCardBlock::Validate() { return GetName() != kUnknownPile; }
